// The player run headless as a whole program: exit codes, messages, screenshots, dumps.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>

#include "data/DataBaseObj.h"
#include "data/LD_MapTree.h"
#include "graphics/AuroraXyz.h"
#include "shell/LogoResource.h"
#include "support/PlayerRun.h"
#include "support/PngDecode.h"
#include "support/TitleGame.h"
#include "world/SaveData.h"

namespace zenval {
namespace {

// The title's window stands still after a fade of five frames (no logo, no title picture), so
// that from frame 26 on the frame loop reads the input every frame.
const std::vector<std::string> kTitleAtOnce = {"TestPlay", "HideTitle"};

// Each test gets a temporary folder with a freshly written minimal game, so tests may delete or
// rename its files.
class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() { WriteTitleGame(Game); }

  // No frame limit is set here, so a script has to quit, or the caller has to add --max-frames,
  // unless the run is expected to end by itself.
  PlayerResult Play(const std::string& script, std::vector<std::string> extra = {}) {
    Game.Write("script.txt", script);
    std::vector<std::string> args = {"--headless", "--game", Game.Path(), "--script", "script.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunPlayer(args, Game.Path());
  }

  TempFolder Game;
};

TEST_F(PlayerTest, AShotOfTheLitLogoIsThe320x240LogoPicture) {
  // TestPlay is left out so that the logo appears; by frame 60 it is fully lit and no fade alters
  // its colours.
  const PlayerResult result = Play("60 shot a.png\n61 quit\n");
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  int width = 0, height = 0;
  const std::vector<uint16_t> pixels = Decode565(Game.ReadBytes("a.png"), width, height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
  EXPECT_EQ(pixels, Shown565(ReadXyz(LogoResource())));
}

TEST_F(PlayerTest, F8WritesTheShownPictureIntoThePicturesFolderAndSaysWhere) {
  Game.Write("script.txt", "60 tap F8 1\n61 shot ref.png\n62 tap F8 1\n70 quit\n");
  const std::string pictures = Game.File("pics");
  const PlayerResult result =
      RunPlayer({"--headless", "--game", Game.Path(), "--script", "script.txt"}, Game.Path(),
                {{"XDG_PICTURES_DIR", pictures}});
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  std::set<std::string> shots;
  for (const auto& entry : std::filesystem::directory_iterator(pictures + "/zenval"))
    shots.insert(entry.path().string());
  ASSERT_EQ(shots.size(), 2u) << result.Stderr;
  const std::string gameName = std::filesystem::path(Game.Path()).filename().string();
  for (const std::string& shot : shots) {
    const std::string name = std::filesystem::path(shot).filename().string();
    EXPECT_EQ(name.rfind(gameName + "-", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".png") << name;
    EXPECT_NE(result.Stderr.find("zenval: screenshot " + shot + "\n"), std::string::npos)
        << result.Stderr;
  }
  std::ifstream first(*shots.begin(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(first)), {});
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), Game.ReadBytes("ref.png"));
}

TEST_F(PlayerTest, HeldTabFastForwardsWhileTheFramesCountOnAsUsual) {
  const PlayerResult result = Play(
      "40 down Tab\n50 dump held.json\n60 up Tab\n70 dump released.json\n71 quit\n", kTitleAtOnce);
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string held = Game.Read("held.json");
  EXPECT_NE(held.find("\"frame\": 50,"), std::string::npos) << held;
  EXPECT_NE(held.find("\"fast_forward\": true"), std::string::npos) << held;
  // Tab is no button of the game's.
  EXPECT_NE(held.find("\"held\": []"), std::string::npos) << held;
  const std::string released = Game.Read("released.json");
  EXPECT_NE(released.find("\"frame\": 70,"), std::string::npos) << released;
  EXPECT_NE(released.find("\"fast_forward\": false"), std::string::npos) << released;
}

TEST_F(PlayerTest, AFolderGivenAsAPositionalArgumentIsTheGame) {
  Game.Write("script.txt", "30 dump state.json\n31 quit\n");
  const TempFolder elsewhere;
  const PlayerResult result = RunPlayer(
      {"--headless", "TestPlay", Game.Path(), "HideTitle", "--script", Game.File("script.txt")},
      elsewhere.Path());
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  // Files named in the script are taken from the folder the player was started in.
  const std::string state = elsewhere.Read("state.json");
  EXPECT_NE(state.find("\"scene\": 6"), std::string::npos) << state;
}

TEST_F(PlayerTest, ExitCodesForTheFrameLimitAndUsageErrors) {
  // Exit code 3 means the frame limit was reached, 2 a usage or script error, and 0 a normal end,
  // which includes --help.
  EXPECT_EQ(Play("", {"--max-frames", "10"}).ExitCode, 3);

  const PlayerResult unknown = RunPlayer({"--no-such-option"}, Game.Path());
  EXPECT_EQ(unknown.ExitCode, 2);
  EXPECT_NE(unknown.Stderr.find("usage: zenval"), std::string::npos) << unknown.Stderr;

  // "press" is no script command, so the script is refused with the number of the bad line,
  // counted from 1.
  const PlayerResult badScript = Play("7 press Z\n");
  EXPECT_EQ(badScript.ExitCode, 2);
  EXPECT_NE(badScript.Stderr.find("script line 1"), std::string::npos) << badScript.Stderr;

  const PlayerResult help = RunPlayer({"--help"}, Game.Path());
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_NE(help.Stdout.find("--max-frames"), std::string::npos);
}

TEST_F(PlayerTest, ShortOptionsAndHelpWhateverElseTheLineHolds) {
  const struct {
    std::vector<std::string> Args;
    int ExitCode;
    const char* Out;  // what standard output begins with
  } cases[] = {
      {{"-h"}, 0, "usage: zenval"},
      {{"--frobnicate", "--max-frames", "0", "--help"}, 0, "usage: zenval"},
      {{"-V"}, 0, "zenval "},
      {{"--version"}, 0, "zenval "},
      {{"-v"}, 2, ""},
      {{"-window", "--headless"}, 2, ""},
  };
  for (const auto& c : cases) {
    const PlayerResult result = RunPlayer(c.Args, Game.Path());
    EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Args.front() << ": " << result.Stderr;
    EXPECT_EQ(result.Stdout.rfind(c.Out, 0), 0u) << c.Args.front() << ": " << result.Stdout;
    if (c.ExitCode == 2) {
      EXPECT_NE(result.Stderr.find("unknown option " + c.Args.front()), std::string::npos)
          << result.Stderr;
    }
  }
  const std::pair<const char*, const char*> toolCases[] = {{"-h", "usage: zenval-data"},
                                                           {"--help", "usage: zenval-data"},
                                                           {"-V", "zenval-data "},
                                                           {"--version", "zenval-data "}};
  for (const auto& [option, out] : toolCases) {
    const PlayerResult tool = RunDataTool({option}, Game.Path());
    EXPECT_EQ(tool.ExitCode, 0) << option << ": " << tool.Stderr;
    EXPECT_EQ(tool.Stdout.rfind(out, 0), 0u) << option << ": " << tool.Stdout;
  }
}

TEST_F(PlayerTest, AnUnusableSoundFontOrNoAudioDeviceIsOneLineAndTheGameStillRuns) {
  Game.Write("broken.sf2", "not a SoundFont");
  std::filesystem::create_directories(Game.File("config/zenval"));
  Game.Write("config/zenval/zenval.ini", "[zenval]\nSoundFont=" + Game.File("gone.sf2") + "\n");
  const std::string missing = "the SoundFont \"" + Game.File("missing.sf2") + "\" does not exist";
  const struct {
    const char* What;
    std::vector<std::string> Args;
    PlayerEnvironment Environment;
    std::string Warning;
  } cases[] = {
      {"--soundfont", {"--headless", "--soundfont", Game.File("missing.sf2")}, {}, missing},
      {"ZENVAL_SOUNDFONT",
       {"--headless"},
       {{"ZENVAL_SOUNDFONT", Game.File("broken.sf2")}},
       "\"" + Game.File("broken.sf2") + "\" is not a SoundFont"},
      {"the setting",
       {"--headless"},
       {{"XDG_CONFIG_HOME", Game.File("config")}},
       "the SoundFont \"" + Game.File("gone.sf2") + "\" does not exist"},
      {"no audio device",
       {"--window"},
       // The dummy driver: offscreen loads EGL, whose libraries leak on unloading, which the
       // sanitizer build would report as this run's.
       {{"SDL_VIDEODRIVER", "dummy"},
        {"SDL_RENDER_DRIVER", "software"},
        {"SDL_AUDIODRIVER", "no-such-driver"}},
       ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"--game", Game.Path(), "--max-frames", "3", "TestPlay"});
    const PlayerResult result = RunPlayer(args, Game.Path(), c.Environment);
    EXPECT_EQ(result.ExitCode, 3) << c.What << ": " << result.Stderr;
    const std::string expected =
        c.Warning.empty()
            ? "zenval: no audio device could be opened; the game plays without sound\n"
            : "zenval: MIDI error: " + c.Warning + "; MIDI music is silent\n";
    EXPECT_EQ(result.Stderr, expected) << c.What;
  }
}

TEST_F(PlayerTest, HotKeysReachTheDisplayThroughTheScript) {
  const PlayerResult result = Play(
      "25 tap F5\n"
      "30 dump zoom.json\n"
      "31 tap F4\n"
      "36 dump mode.json\n"
      "37 down Left Alt\n"
      "38 tap F4\n"
      "42 up Left Alt\n"
      "44 dump altf4.json\n"
      "45 quit\n");
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_EQ(
      Game.Read("zoom.json"),
      "{\n  \"frame\": 30,\n"
      "  \"display\": {\"mode\": \"fullscreen\", \"zoom\": false, \"fast_forward\": false},\n"
      "  \"input\": {\"held\": [], \"pressed\": [], \"repeated\": []},\n"
      "  \"scene\": 6,\n  \"switches\": {},\n  \"variables\": {},\n"
      "  \"party\": [{\"id\": 1, \"name\": \"\", \"level\": 1, \"exp\": 0, \"hp\": 1, "
      "\"maxhp\": 1, \"sp\": 0, \"maxsp\": 0, \"states\": [], \"equipment\": [0, 0, 0, 0, 0]}],\n"
      "  \"gold\": 0,\n  \"items\": {},\n"
      "  \"timers\": [{\"seconds\": 0, \"frames\": 0, \"active\": false, \"visible\": false, "
      "\"battle\": false}, {\"seconds\": 0, \"frames\": 0, \"active\": false, \"visible\": "
      "false, \"battle\": false}],\n"
      "  \"interpreter\": {\"running\": false, \"event\": 0, \"line\": 0, \"depth\": 0},\n"
      "  \"message\": {\"open\": false, \"lines\": []},\n"
      "  \"encoding\": {\"name\": \"932\", \"source\": \"detected\"}\n}\n");
  EXPECT_NE(Game.Read("mode.json").find("\"mode\": \"window\", \"zoom\": false"),
            std::string::npos);
  EXPECT_NE(Game.Read("altf4.json").find("\"mode\": \"window\""), std::string::npos);
}

// Whether the dump's input list `list` ("held", "pressed", "repeated") names the button.
bool InputListHas(const std::string& dump, const std::string& list, const std::string& button) {
  // The search stops at the list's own closing bracket. With "held": [] followed by "pressed":
  // ["down"], asking for "down" in "held" gives false, though the word occurs later in the dump.
  const size_t begin = dump.find("\"" + list + "\": [");
  // A dump without the list counts as not naming the button.
  if (begin == std::string::npos) return false;
  const size_t end = dump.find(']', begin);
  return dump.substr(begin, end - begin).find("\"" + button + "\"") != std::string::npos;
}

TEST_F(PlayerTest, HoldingDownForFortyFramesPressesOnceAndRepeatsByTheRule) {
  // The dumps start four frames before the press is first seen and go on past the release, so both
  // edges of the hold are checked.
  constexpr uint64_t kFirst = 28, kLast = 76;
  std::string script = "30 down Down\n70 up Down\n";
  for (uint64_t frame = kFirst; frame <= kLast; ++frame)
    script += std::to_string(frame) + " dump f" + std::to_string(frame) + ".json\n";
  script += std::to_string(kLast + 1) + " quit\n";
  const PlayerResult result = Play(script, kTitleAtOnce);
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;

  // The key goes down as wait 30 returns and is delivered by the pumps of wait 31; the frame
  // after that reads it, and the dump at the end of that frame is the first to show it.
  constexpr uint64_t kSeen = 32;
  // Held-frame counts at which the button pulses: at once, after a delay at 24, then every 4. With
  // the press seen at frame 32 these are frames 32, 55, 59, 63, 67 and 71.
  const std::set<uint64_t> kPulseCounts = {1, 24, 28, 32, 36, 40};
  for (uint64_t frame = kFirst; frame <= kLast; ++frame) {
    const std::string dump = Game.Read("f" + std::to_string(frame) + ".json");
    // Down at 30 and up at 70 are 40 frames apart, so the button shows as held from frame 32 to
    // 71.
    const bool held = frame >= kSeen && frame < kSeen + 40;
    // Before frame 32 the unsigned subtraction wraps to a huge number; the test of held in the
    // next line keeps that from counting.
    const uint64_t count = frame - kSeen + 1;  // frames held so far
    const bool repeats = held && kPulseCounts.count(count) == 1;
    EXPECT_EQ(InputListHas(dump, "held", "down"), held) << "frame " << frame;
    EXPECT_EQ(InputListHas(dump, "pressed", "down"), frame == kSeen) << "frame " << frame;
    EXPECT_EQ(InputListHas(dump, "repeated", "down"), repeats) << "frame " << frame;
  }
}

TEST_F(PlayerTest, AltEnterTogglesTheDisplayWithoutDecidingWhileAPadButtonCounts) {
  // Alt goes down before Return in the same frame, so Return arrives as part of Alt+Enter. The
  // dump is taken at frame 32, the first to show keys pressed at 30.
  const PlayerResult result = Play(
      "30 down Left Alt\n"
      "30 down Return\n"
      "30 down Pad B\n"
      "32 dump alt.json\n"
      "33 quit\n",
      kTitleAtOnce);
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string dump = Game.Read("alt.json");
  EXPECT_NE(dump.find("\"mode\": \"window\""), std::string::npos) << dump;
  // Matching the complete list shows that Return added no button of its own, while the pad's B
  // still counts as cancel.
  EXPECT_NE(dump.find("\"held\": [\"cancel\"]"), std::string::npos) << dump;
}

TEST_F(PlayerTest, MouseButtonsReachTheGamesInput) {
  const PlayerResult result = Play(
      "30 down Mouse Left\n"
      "30 down Mouse Right\n"
      "32 dump mouse.json\n"
      "33 quit\n",
      kTitleAtOnce);
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string dump = Game.Read("mouse.json");
  EXPECT_NE(dump.find("\"held\": [\"mouse_left\", \"mouse_right\"]"), std::string::npos) << dump;
}

TEST_F(PlayerTest, WithoutADisplayAWindowedRunEndsAtOnceNamingHeadless) {
  TempFolder runtime;
  const PlayerResult result =
      RunPlayer({"--game", Game.Path(), "--max-frames", "5", "TestPlay"}, Game.Path(),
                {{"DISPLAY", ""},
                 {"WAYLAND_DISPLAY", ""},
                 {"XDG_RUNTIME_DIR", runtime.Path()},
                 {"SDL_VIDEODRIVER", ""}});
  EXPECT_EQ(result.ExitCode, 1) << result.Stderr;
  EXPECT_NE(result.Stderr.find("no display"), std::string::npos) << result.Stderr;
  EXPECT_NE(result.Stderr.find("--headless"), std::string::npos) << result.Stderr;
}

TEST_F(PlayerTest, HeadlessSoundIsCapturedReproducibly) {
  std::vector<std::vector<uint8_t>> captures;
  // Two identical runs write to separate files that must match byte for byte, so sound has to
  // follow the frames played and not the real clock.
  for (const char* name : {"a.wav", "b.wav"}) {
    const PlayerResult result = Play("60 quit\n", {"--audio-out", name, "--midi-log", "midi.txt"});
    ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
    captures.push_back(Game.ReadBytes(name));
  }
  // A WAV header of this kind takes 44 bytes, so more than that means samples were captured; it
  // also makes the reads of the first 12 bytes valid.
  ASSERT_GT(captures[0].size(), 44u);
  EXPECT_EQ(std::string(captures[0].begin(), captures[0].begin() + 4), "RIFF");
  EXPECT_EQ(std::string(captures[0].begin() + 8, captures[0].begin() + 12), "WAVE");
  // A second or so of virtual time, as 48 kHz stereo 16-bit frames.
  EXPECT_GT(captures[0].size(), 44u + 48000u * 4u * 9u / 10u);
  // The size check above asks for nine tenths of a second, 172800 bytes, from a run of 60 frames.
  EXPECT_EQ(captures[0], captures[1]);
}

// Nothing that is not a regular file is read: a folder or a FIFO would read as empty or wait
// for a writer for ever.
TEST_F(PlayerTest, AScriptOrGameFileThatIsNoRegularFileIsRefusedAtOnce) {
  std::filesystem::create_directory(Game.File("folder"));
  ASSERT_EQ(mkfifo(Game.File("fifo").c_str(), 0600), 0);
  for (const char* script : {"folder", "fifo"}) {
    const PlayerResult result =
        RunPlayer({"--headless", "--game", Game.Path(), "--script", script}, Game.Path());
    EXPECT_EQ(result.ExitCode, 2) << script;
    EXPECT_NE(result.Stderr.find("not a regular file"), std::string::npos) << result.Stderr;
  }
  for (const char* name : {"ZENVAL_RT.ini", kDataBaseFileName, kMapTreeFileName}) {
    WriteTitleGame(Game);
    std::filesystem::remove(Game.File(name));
    ASSERT_EQ(mkfifo(Game.File(name).c_str(), 0600), 0);
    const PlayerResult result = Play("", {"--max-frames", "5"});
    EXPECT_EQ(result.ExitCode, 1) << name;
    EXPECT_NE(result.Stderr.find(std::string(name) + "\": not a regular file"), std::string::npos)
        << result.Stderr;
    std::filesystem::remove(Game.File(name));
  }
}

TEST_F(PlayerTest, FatalErrorsExitWithOneAndTheirMessage) {
  struct Case {
    std::vector<std::string> Args;
    std::string Message;
  };
  // The group must be a number and all seven arguments present; "abc" and the six-argument row
  // give the same message. The last row passes both checks and stops at the later one.
  const std::vector<Case> cases = {
      {{"BattleTest", "x", "Window", "abc", "0", "0", "0"}, "無効な敵グループが指定されました。"},
      {{"BattleTest", "x", "Window", "1", "0", "0"}, "無効な敵グループが指定されました。"},
      {{"BattleTest", "x", "Window", "1", "0", "0", "0"}, "Battle tests cannot be played yet"},
  };
  for (const Case& c : cases) {
    const PlayerResult result = Play("", c.Args);
    // The group argument labels the failure, so each row needs at least four arguments.
    EXPECT_EQ(result.ExitCode, 1) << c.Args[3];
    EXPECT_NE(result.Stderr.find(c.Message), std::string::npos) << result.Stderr;
  }
}

// The map tree is loaded before the database.
TEST_F(PlayerTest, AMissingOrBrokenDataFileEndsTheRunWithItsMessage) {
  using namespace std::string_literals;
  // Contents to put in place of one of the game's files. The first byte is the signature's length:
  // 0x0A for the 10 letters of LcfMapTree, 0x0B for the 11 of LcfDataBase.
  struct FileCase {
    const char* Name;
    std::optional<std::string> Bytes;  // a string's count, then its bytes; none: no such file
  };
  // Strings with zero bytes need the s suffix, or they would end at the first zero. The cut table
  // announces 5 bytes and has 1; the cut map list announces 2 maps and ends after the first; the
  // last order lists map 5 among no maps.
  const struct {
    const char* What;
    std::vector<FileCase> Files;
    const char* Message;
  } cases[] = {
      {"a database's signature", {{kDataBaseFileName, "\x0ALcfMapTree"}}, "無効なシグネチャです。"},
      {"a table cut short",
       {{kDataBaseFileName, "\x0BLcfDataBase\x17\x05\x01"}},
       "Stream read error"},
      {"no database", {{kDataBaseFileName, std::nullopt}}, "ZENVAL_RT.ldb"},
      {"a map tree's signature", {{kMapTreeFileName, "\x0BLcfDataBase"}}, "無効なシグネチャです。"},
      {"a map list cut short",
       {{kMapTreeFileName, "\x0ALcfMapTree\x02\x01\x00"s}},
       "Stream read error"},
      {"a tree order naming no map",
       {{kMapTreeFileName, "\x0ALcfMapTree\x00\x01\x05"s}},
       "無効なマップが指定されました。"},
      {"no map tree", {{kMapTreeFileName, std::nullopt}}, "ZENVAL_RT.lmt"},
      {"no map tree and no database",
       {{kMapTreeFileName, std::nullopt}, {kDataBaseFileName, std::nullopt}},
       "ZENVAL_RT.lmt"},
  };
  for (const auto& c : cases) {
    // Restores the files that the previous case damaged or removed, so each case differs from a
    // working game only in its own files.
    WriteTitleGame(Game);
    for (const FileCase& file : c.Files) {
      std::filesystem::remove(Game.File(file.Name));
      // Without contents the file stays removed, which is the missing-file case.
      if (file.Bytes) Game.Write(file.Name, *file.Bytes);
    }
    // The small limit ends a run that starts in spite of the damage, and its exit code 3 then
    // fails the check for 1.
    const PlayerResult result = Play("", {"--max-frames", "5"});
    EXPECT_EQ(result.ExitCode, 1) << c.What;
    EXPECT_NE(result.Stderr.find(c.Message), std::string::npos) << c.What << ": " << result.Stderr;
  }
}

// The first line is the system's message, as the message box shows it; the second says where:
// the file relative to the game folder, in UTF-8, and for a data file the chunk.
TEST_F(PlayerTest, ABrokenFileEndsWithTheSystemsMessageThenTheFileAndChunk) {
  const std::string title = "\x83\x5E\x83\x43\x83\x67\x83\x8B";  // タイトル in Shift-JIS
  const struct {
    const char* What;
    std::function<void(const TempFolder&)> Break;
    std::string Script;
    std::vector<std::string> Args;
    std::string Stderr;
  } cases[] = {
      {"a database that ends inside its switches",
       [](const TempFolder& game) { game.Write(kDataBaseFileName, "\x0BLcfDataBase\x17\x05\x01"); },
       "",
       {"--max-frames", "5"},
       "Stream read error\nzenval: in ZENVAL_RT.ldb, at Switches\n"},
      {"a save that ends inside its game-system state",
       [](const TempFolder& game) {
         TLcfgSaveHeader header;
         header.SaveTime = 36526.5;
         TByteWriter save;
         WriteString(save, kSaveSignature);
         TByteWriter record;
         header.SaveToStream(record);
         WriteChunk(save, kSaveHeaderChunk, record.Bytes());
         save.WriteBytes(std::vector<uint8_t>{101, 20, 1});
         WriteFileAtomically(game.File("Save03.lsd"), save.Bytes());
       },
       // Continue, then Decide on the load screen's one save.
       "40 tap Down\n50 tap Return\n110 tap Return\n",
       {"TestPlay", "HideTitle", "--max-frames", "400"},
       "Stream read error\nzenval: in Save03.lsd, at System\n"},
      {"a title picture cut short, named in Shift-JIS on the disk",
       [&title](const TempFolder& game) {
         TLcfDataBase dataBase;
         dataBase.LoadFromFile(game.File(kDataBaseFileName));
         dataBase.System.TitleName = title;
         dataBase.SaveToFile(game.File(kDataBaseFileName));
         game.Write("Title/" + title + ".png", "\x89PNG\r\n\x1a\n broken");
       },
       "",
       {"TestPlay", "--max-frames", "100"},
       "Stream read error\nzenval: in "
       "Title/\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\x88\xE3\x83\xAB.png\n"},
  };
  for (const auto& c : cases) {
    WriteTitleGame(Game);
    c.Break(Game);
    const PlayerResult result = Play(c.Script, c.Args);
    EXPECT_EQ(result.ExitCode, 1) << c.What;
    EXPECT_EQ(result.Stderr, c.Stderr) << c.What;
  }
}

TEST_F(PlayerTest, TheTitlesEndCommandEndsTheProgramWithZero) {
  // Up from the first command round to the last as the window opens, then Decide.
  const PlayerResult result =
      Play("59 tap Up\n61 tap Return\n", {"TestPlay", "--max-frames", "300"});
  // A missed end command would run into the 300-frame limit and exit with 3.
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
}

TEST_F(PlayerTest, AGameWithoutItsTitlePictureEndsWithTheLoadersError) {
  std::filesystem::remove(Game.File("Title/Title.png"));
  // HideTitle is not passed, since with it the picture would not be needed. The error names the
  // path without an extension.
  const PlayerResult result = Play("", {"TestPlay", "--max-frames", "100"});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_NE(result.Stderr.find("Cannot open \"" + Game.File("Title/Title") + "\""),
            std::string::npos)
      << result.Stderr;
}

// The title picture named "../System/Skin.png" would be the skin, opened under its bare name in
// the Title folder; "../Title/Title.png" the title itself. Neither is looked up outside its
// folder: both are missing pictures.
TEST_F(PlayerTest, ATitlePictureNamedOutsideItsFolderIsNotFound) {
  for (const std::string name : {"../System/Skin.png", "../Title/Title.png"}) {
    TLcfDataBase dataBase;
    dataBase.LoadFromFile(Game.File(kDataBaseFileName));
    dataBase.System.TitleName = name;
    dataBase.SaveToFile(Game.File(kDataBaseFileName));
    const PlayerResult result = Play("", {"TestPlay", "--max-frames", "100"});
    EXPECT_EQ(result.ExitCode, 1) << name;
    EXPECT_NE(result.Stderr.find("Cannot open \"" + Game.File("Title/" + name) + "\""),
              std::string::npos)
        << result.Stderr;
  }
}

// A name holding escape and bell bytes reaches the terminal escaped, in the message and in the
// line that says where.
TEST_F(PlayerTest, ControlBytesOfANameAreShownEscapedInTheMessage) {
  TLcfDataBase dataBase;
  dataBase.LoadFromFile(Game.File(kDataBaseFileName));
  dataBase.System.TitleName = "\x1b[31mred\a";
  dataBase.SaveToFile(Game.File(kDataBaseFileName));
  const PlayerResult result = Play("", {"TestPlay", "--max-frames", "100"});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_NE(result.Stderr.find("Title/\\x1b[31mred\\x07\""), std::string::npos) << result.Stderr;
  EXPECT_EQ(result.Stderr.find_first_of("\x1b\a"), std::string::npos) << result.Stderr;
}

TEST_F(PlayerTest, TheDataFilesAreFoundWhateverTheCaseOfTheirNames) {
  std::filesystem::rename(Game.File(kDataBaseFileName), Game.File("zenval_rt.LDB"));
  std::filesystem::rename(Game.File(kMapTreeFileName), Game.File("Zenval_Rt.Lmt"));
  // Exit code 0 shows that both renamed files were found, because a missing one ends the run with
  // 1.
  const PlayerResult result = Play("1 quit\n");
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
}

}  // namespace
}  // namespace zenval
