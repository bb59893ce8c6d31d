// The player as a whole program with sound and save files: what a run hears in its captured
// audio, and a save written by the data tool continued from the title.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "audio/WaveBytes.h"
#include "common/FileIo.h"
#include "support/PlayerRun.h"
#include "support/TitleGame.h"

namespace zenval {
namespace {

// The title's window is ready from frame 26 with no logo and no title picture.
const std::vector<std::string> kTitleAtOnce = {"TestPlay", "HideTitle"};

PlayerResult Play(const TempFolder& game, const std::string& script, std::vector<std::string> extra,
                  const PlayerEnvironment& environment = {}) {
  game.Write("script.txt", script);
  std::vector<std::string> args = {"--headless", "--game", game.Path(), "--script", "script.txt"};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunPlayer(args, game.Path(), environment);
}

// The left channel of a 48 kHz stereo 16-bit capture at millisecond ms.
int LeftAt(const std::vector<uint8_t>& wav, double ms) {
  const size_t at = 44 + static_cast<size_t>(ms * 48) * 4;
  if (at + 1 >= wav.size()) return 0;
  return static_cast<int16_t>(wav[at] | wav[at + 1] << 8);
}

// The title game with the system sound `sound` a constant level for `frames` samples at 48 kHz,
// played with the script; what it captured.
std::vector<uint8_t> Hear(const TempFolder& game, const std::string& sound, int16_t level,
                          size_t frames, const std::string& script,
                          std::vector<std::string> extra = {},
                          const PlayerEnvironment& environment = {}) {
  WriteTitleGame(game);
  WriteFileAtomically(game.File("Sound/" + sound + ".wav"), ConstantWave(level, frames));
  std::vector<std::string> args = kTitleAtOnce;
  args.insert(args.end(), {"--audio-out", "out.wav"});
  args.insert(args.end(), extra.begin(), extra.end());
  const PlayerResult result = Play(game, script, args, environment);
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
  return game.ReadBytes("out.wav");
}

TEST(SaveLoadTest, ThePlayersSoundVolumeScalesTheSoundsAndTheOptionBeatsTheSetting) {
  constexpr int kLevel = 8000;
  const struct {
    const char* Name;
    std::vector<std::string> Options;
    const char* Settings;  // the settings file's text, or none
    int Heard;
  } cases[] = {
      {"the default", {}, nullptr, kLevel},
      {"the option", {"--sound-volume", "50"}, nullptr, kLevel / 2},
      {"the setting", {}, "[zenval]\nSoundVolume=25\n", kLevel / 4},
      {"the option over the setting",
       {"--sound-volume=50"},
       "[zenval]\nSoundVolume=25\n",
       kLevel / 2},
      {"music's volume leaves the sounds alone", {"--music-volume", "0"}, nullptr, kLevel},
  };
  for (const auto& c : cases) {
    TempFolder game;
    PlayerEnvironment environment;
    if (c.Settings) {
      std::filesystem::create_directories(game.File("config/zenval"));
      game.Write("config/zenval/zenval.ini", c.Settings);
      environment.emplace_back("XDG_CONFIG_HOME", game.File("config"));
    }
    const std::vector<uint8_t> wav =
        Hear(game, "Cursor", kLevel, 24000, "40 tap Down\n80 quit\n", c.Options, environment);
    double onset = 0;
    while (onset < 3000 && LeftAt(wav, onset) == 0) onset += 1.0 / 48;
    ASSERT_LT(onset, 3000) << c.Name << ": the cursor sound was never heard";
    EXPECT_NEAR(LeftAt(wav, onset + 100), c.Heard, 100) << c.Name;
  }
}

TEST(SaveLoadTest, ACursorSoundPlayedTwiceTenFramesApartOverlapsAndTheCopiesAdd) {
  // Half a second of a constant level: one copy shows the level, two overlapping copies twice it.
  constexpr int kLevel = 6000;
  TempFolder game;
  const std::vector<uint8_t> wav =
      Hear(game, "Cursor", kLevel, 24000, "40 tap Down\n50 tap Down\n120 quit\n");

  double onset = 0;
  while (onset < 3000 && LeftAt(wav, onset) == 0) onset += 1.0 / 48;
  ASSERT_LT(onset, 3000) << "the cursor sound was never heard";
  const double frames10 = 10 * 1000.0 / 60;
  const auto near = [](int value, int expected) { return std::abs(value - expected) < 100; };
  for (const double ms : {10.0, 100.0, 150.0})
    EXPECT_TRUE(near(LeftAt(wav, onset + ms), kLevel)) << "one copy at +" << ms << " ms";
  for (const double ms : {frames10 + 10, 300.0, 480.0})
    EXPECT_TRUE(near(LeftAt(wav, onset + ms), 2 * kLevel)) << "two copies at +" << ms << " ms";
  for (const double ms : {520.0, 650.0})
    EXPECT_TRUE(near(LeftAt(wav, onset + ms), kLevel)) << "the second alone at +" << ms << " ms";
  EXPECT_EQ(LeftAt(wav, onset + frames10 + 520), 0) << "both over";
}

TEST(SaveLoadTest, WithoutASaveContinueOnlySoundsTheBuzzer) {
  constexpr int kLevel = 5000;
  TempFolder game;
  const std::vector<uint8_t> wav = Hear(
      game, "Buzzer", kLevel, 4800, "30 tap Down\n40 tap Return\n80 dump title.json\n81 quit\n");
  EXPECT_NE(game.Read("title.json").find("\"scene\": 6,"), std::string::npos)
      << game.Read("title.json");
  int loudest = 0;
  for (double ms = 0; ms < 1400; ms += 0.5) loudest = std::max(loudest, LeftAt(wav, ms));
  EXPECT_EQ(loudest, kLevel) << "the buzzer, once";
}

// Saves are found whatever the case of their names, as games copied from Windows have them.
TEST(SaveLoadTest, ASaveBuiltByTheDataToolIsContinuedFromTheTitle) {
  for (const char* name : {"Save03.lsd", "SAVE03.LSD", "save03.Lsd"}) {
    SCOPED_TRACE(name);
    TempFolder game;
    WriteTitleGame(game);
    game.Write("save.json",
               R"({"Type": "save",
                 "Header": {"SaveTime": 36526.5, "LeaderName": "Alex", "LeaderLevel": 3},
                 "System": {"SwitchCount": 5, "Switches": [0, 0, 0, 0, 1], "VariableCount": 3,
                            "Variables": [0, 0, 0, 0, 0, 0, 0, 0, 254, 255, 255, 255]}})");
    const PlayerResult built = RunDataTool({"build", "save.json", name}, game.Path());
    ASSERT_EQ(built.ExitCode, 0) << built.Stderr;

    // Continue is lit and chosen; the load screen opens on slot 3, the only save, so that one
    // Decide loads it (on an empty slot it would only buzz).
    const PlayerResult result = Play(game,
                                     "40 tap Down\n"
                                     "50 tap Return\n"
                                     "100 dump load.json\n"
                                     "110 tap Return\n"
                                     "300 dump field.json\n"
                                     "301 quit\n",
                                     kTitleAtOnce);
    ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
    EXPECT_NE(game.Read("load.json").find("\"scene\": 5,"), std::string::npos)
        << game.Read("load.json");
    const std::string field = game.Read("field.json");
    EXPECT_NE(field.find("\"scene\": 0,"), std::string::npos) << field;
    EXPECT_NE(field.find("\"switches\": {\"5\": true}"), std::string::npos) << field;
    EXPECT_NE(field.find("\"variables\": {\"3\": -2}"), std::string::npos) << field;
  }
}

}  // namespace
}  // namespace zenval
