// The system, scene and sound commands in whole games: what a script plays is heard and logged,
// the save screen it opens comes back to the map, its game over ends at the title, and its
// return to the title stops the music; the field's game-over check.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/MidiTestSupport.h"
#include "audio/MidiWriter.h"
#include "audio/WaveBytes.h"
#include "data/DataBaseObj.h"
#include "data/LD_CmnEvent.h"
#include "data/LD_Status.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "support/CommonEventGame.h"
#include "support/HeadlessForm.h"
#include "support/PlayerRun.h"
#include "support/TitleGame.h"
#include "world/LGD_System.h"
#include "world/SaveData.h"

namespace zenval {
namespace {

using Lines = std::vector<TLcfEventScriptLine>;

TLcfEventScriptLine Line(int32_t code, std::vector<int32_t> params = {}, std::string text = "") {
  return TLcfEventScriptLine{code, 0, std::move(text), std::move(params)};
}

// After the script, the event waits a second at a time for ever, so that it never starts again.
Lines ThenWaitForEver(Lines lines) {
  lines.insert(lines.end(), {Line(12110, {1}), Line(11410, {10}), Line(12120, {1}), Line(0)});
  return lines;
}

// The title game whose common event 1 starts by itself with the script; change edits the
// database before it is written back.
void WriteScriptGame(const TempFolder& game, const Lines& script,
                     const std::function<void(TLcfDataBase&)>& change = {}) {
  WriteCommonEventGame(game, kCommonEventAutoStart, script, change);
}

PlayerResult Play(const TempFolder& game, const std::string& script,
                  std::vector<std::string> extra = {}) {
  game.Write("script.txt", script);
  std::vector<std::string> args = {"--headless", "--game", game.Path(), "--script", "script.txt"};
  args.insert(args.end(), extra.begin(), extra.end());
  args.insert(args.end(), {"TestPlay", "HideTitle"});
  return RunPlayer(args, game.Path());
}

// The left channel of a 48 kHz stereo 16-bit capture at millisecond ms.
int LeftAt(const std::vector<uint8_t>& wav, double ms) {
  const size_t at = 44 + static_cast<size_t>(ms * 48) * 4;
  if (at + 1 >= wav.size()) return 0;
  return static_cast<int16_t>(wav[at] | wav[at + 1] << 8);
}

// The sound first, the music a second later: the sound is heard alone at its level, and the
// music is logged from a second after the sound began.
TEST(SystemCommandGameTest, PlayMusicAndPlaySoundAreInTheMidiLogAndTheCapturedAudio) {
  constexpr int kLevel = 7000;
  TempFolder game;
  WriteScriptGame(game, ThenWaitForEver({
                            Line(11550, {100, 100, 50}, "Ding"),
                            Line(11410, {10}),
                            Line(11510, {0, 100, 100, 50}, "Song"),
                        }));
  WriteGameFile(game, "Sound", "Ding.wav", ConstantWave(kLevel, 4800));
  TMidiTrackWriter track;
  track.Channel(0, 0x90, 60, 100);
  track.Channel(480, 0x80, 60, 0);
  WriteGameFile(game, "Music", "Song.mid", WriteMidiFile(480, {track.Finish()}));

  const PlayerResult result =
      Play(game, "30 tap Return\n400 quit\n", {"--audio-out", "out.wav", "--midi-log", "midi.txt"});
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::vector<uint8_t> wav = game.ReadBytes("out.wav");
  double onset = 0;
  while (onset < 6000 && LeftAt(wav, onset) == 0) onset += 1.0 / 48;
  ASSERT_LT(onset, 6000) << "the sound was never heard";
  EXPECT_NEAR(LeftAt(wav, onset + 50), kLevel, 100);

  const std::vector<TLoggedMessage> log = ParseMidiLog(game.Read("midi.txt"));
  const auto note = std::ranges::find_if(log, [](const TLoggedMessage& message) {
    return message.Bytes == std::vector<uint8_t>{0x90, 60, 100};
  });
  ASSERT_NE(note, log.end()) << game.Read("midi.txt");
  // The sequencer's first message, which sets the synthesizer up before the note.
  EXPECT_NEAR(static_cast<double>(log.front().Ms) - onset, 1000, 40) << "a second after the sound";
}

// A two-second sound, and half a second later the silent name: the capture falls silent then.
TEST(SystemCommandGameTest, TheSilentSoundNameStopsTheSoundsThatArePlaying) {
  constexpr int kLevel = 6000;
  TempFolder game;
  WriteScriptGame(game, ThenWaitForEver({
                            Line(11550, {100, 100, 50}, "Hum"),
                            Line(11410, {5}),
                            Line(11550, {100, 100, 50}, kSilenceName),
                        }));
  WriteGameFile(game, "Sound", "Hum.wav", ConstantWave(kLevel, 96000));
  const PlayerResult result = Play(game, "30 tap Return\n400 quit\n", {"--audio-out", "out.wav"});
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::vector<uint8_t> wav = game.ReadBytes("out.wav");
  double onset = 0;
  while (onset < 6000 && LeftAt(wav, onset) == 0) onset += 1.0 / 48;
  ASSERT_LT(onset, 6000) << "the sound was never heard";
  EXPECT_NEAR(LeftAt(wav, onset + 400), kLevel, 100) << "still playing";
  for (const double ms : {600.0, 1000.0, 1900.0})
    EXPECT_EQ(LeftAt(wav, onset + ms), 0) << "stopped, at +" << ms << " ms";
}

// The save screen opens on slot 1; two steps down and Decide save in slot 3.
TEST(SystemCommandGameTest, TheSaveScreenOfAScriptSavesInSlotThreeAndReturnsToTheHeroWhereItWas) {
  TempFolder game;
  WriteScriptGame(game, ThenWaitForEver({Line(11910), Line(10220, {0, 1, 0, 0, 0, 1})}));
  TLcfMapTree tree;
  tree.LoadFromFile(game.File(kMapTreeFileName));
  tree.StartPosition.PartyX = 3;
  tree.StartPosition.PartyY = 4;
  tree.SaveToFile(game.File(kMapTreeFileName));

  const PlayerResult result = Play(game,
                                   "30 tap Return\n200 dump screen.json\n250 tap Down\n"
                                   "260 tap Down\n270 tap Return\n400 dump field.json\n401 quit\n");
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string screen = game.Read("screen.json");
  EXPECT_NE(screen.find(R"("scene": 5)"), std::string::npos) << screen;
  EXPECT_EQ(screen.find(R"("variables": {"1")"), std::string::npos) << "the script waits";
  const std::string field = game.Read("field.json");
  EXPECT_NE(field.find(R"("scene": 0)"), std::string::npos) << field;
  EXPECT_NE(field.find(R"("variables": {"1": 1})"), std::string::npos) << field;
  EXPECT_NE(field.find(R"("hero": {"map": 1, "x": 3, "y": 4, "direction": "down")"),
            std::string::npos)
      << field;
  EXPECT_TRUE(std::filesystem::exists(game.File("Save03.lsd")));
  EXPECT_FALSE(std::filesystem::exists(game.File("Save01.lsd")));
}

TEST(SystemCommandGameTest, TheMainMenuOfAScriptComesBackToTheScriptWhenItCloses) {
  TempFolder game;
  WriteScriptGame(
      game, ThenWaitForEver({Line(11960, {0}), Line(11950), Line(10220, {0, 1, 0, 0, 0, 1})}));
  const PlayerResult result =
      Play(game,
           "30 tap Return\n200 dump menu.json\n250 tap Escape\n400 dump field.json\n"
           "401 quit\n");
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string menu = game.Read("menu.json");
  EXPECT_NE(menu.find(R"("scene": 1)"), std::string::npos) << "even while the menu is barred";
  EXPECT_EQ(menu.find(R"("variables": {"1")"), std::string::npos) << "the script waits";
  const std::string field = game.Read("field.json");
  EXPECT_NE(field.find(R"("scene": 0)"), std::string::npos) << field;
  EXPECT_NE(field.find(R"("variables": {"1": 1})"), std::string::npos) << field;
}

TEST(SystemCommandGameTest, AScriptsGameOverFadesOutToTheGameOverSceneAndAKeyThenGoesToTheTitle) {
  TTitleRun run({"TestPlay", "HideTitle"}, [](const TempFolder& game) {
    WriteScriptGame(game, ThenWaitForEver({Line(12420), Line(10220, {0, 1, 0, 0, 0, 1})}),
                    [](TLcfDataBase& dataBase) { dataBase.System.GameOverMusic.Name = "Over"; });
    WriteGameFile(game, "Music", "Over.wav", {'R', 'I', 'F', 'F'});
  });
  uint64_t gameOver = 0;
  run.Tap("Return", 30);
  run.OnFrame = [&](uint64_t frame) {
    if (gameOver != 0 || run.Scene[frame] != kSceneGameOver) return;
    gameOver = frame;
    run.Keep(frame + 100);
    run.Tap("Return", frame + 101);
  };
  ASSERT_EQ(run.Run(900), 0);
  ASSERT_GT(gameOver, 34u) << "the game-over scene never came";
  EXPECT_EQ(run.Levels(gameOver - 34, gameOver - 1), Ramp(97, -3, 34)) << "the field fades out";
  EXPECT_EQ(run.Levels(gameOver, gameOver + 99), Ramp(1, 1, 100));
  EXPECT_EQ(run.Shown[gameOver + 100], Shown565(GameOverScreen()));
  const size_t music = run.Find("play " + run.Headless.Game.File("Music/Over.wav"));
  ASSERT_LT(music, run.Calls.size()) << "the game-over music";
  EXPECT_LE(music, run.CallsBy[gameOver - 34]) << "before the fade";
  EXPECT_EQ(run.Scene[run.LastFrame], kSceneTitle);
  for (uint64_t frame = gameOver; frame <= gameOver + 100; ++frame)
    EXPECT_EQ(run.Scene[frame], kSceneGameOver) << frame;
}

// The music plays for a second, then the title: it stops in the frame of the command, unfaded.
TEST(SystemCommandGameTest, ReturningToTheTitleStopsTheMusicAtOnce) {
  TTitleRun run({"TestPlay", "HideTitle"}, [](const TempFolder& game) {
    WriteScriptGame(game, ThenWaitForEver({Line(11510, {0, 100, 100, 50}, "Title"),
                                           Line(11410, {10}), Line(12510)}));
  });
  run.Tap("Return", 30);
  ASSERT_EQ(run.Run(600), 0);
  const size_t play = run.Find("play " + run.Headless.Game.File("Music/Title.wav"));
  ASSERT_LT(play, run.Calls.size());
  const auto stop = std::find(run.Calls.begin() + static_cast<ptrdiff_t>(play), run.Calls.end(),
                              std::string("stop"));
  ASSERT_NE(stop, run.Calls.end());
  for (auto call = run.Calls.begin() + static_cast<ptrdiff_t>(play); call != stop; ++call)
    EXPECT_NE(call->rfind("fadeout", 0), 0u) << *call;
  // The frames that recorded the play and the stop: a second's wait apart.
  uint64_t playedAt = 0, stoppedAt = 0;
  for (const auto& [frame, calls] : run.CallsBy) {
    if (playedAt == 0 && calls > play) playedAt = frame;
    if (stoppedAt == 0 && calls > static_cast<size_t>(stop - run.Calls.begin())) stoppedAt = frame;
  }
  EXPECT_GE(stoppedAt - playedAt, 60u);
  EXPECT_LE(stoppedAt - playedAt, 61u);
  EXPECT_EQ(run.Scene[stoppedAt], kSceneField) << "stopped before the restart's frames";
  EXPECT_EQ(run.Scene[run.LastFrame], kSceneTitle);
}

// Actors 1 and 2 in the party; state 1 keeps its bearer from acting.
void WritePartyGame(const TempFolder& game) {
  WriteTitleGame(game);
  TLcfDataBase dataBase;
  dataBase.LoadFromFile(game.File(kDataBaseFileName));
  dataBase.Actors.ItemById(1).Name = "Aren";
  dataBase.Actors.ItemById(2).Name = "Mira";
  dataBase.System.PartySize = 2;
  dataBase.System.PartyMembers = {1, 0, 2, 0};
  dataBase.System.GameOverMusic.Name = "Over";
  dataBase.States.ItemById(1).Restriction = kRestrictNoAction;
  dataBase.SaveToFile(game.File(kDataBaseFileName));
}

TEST(SystemCommandGameTest, TheFieldEndsTheGameOnlyWhenNoMemberOfThePartyCanAct) {
  const struct {
    const char* Name;
    std::vector<int32_t> Unable;  // party positions that get the state
    bool Removed;                 // the party is emptied first
    bool Over;
  } cases[] = {
      {"one member still acts", {0}, false, false},
      {"no member acts", {0, 1}, false, true},
      {"an empty party", {}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    THeadlessForm headless(WritePartyGame, {"TestPlay", "HideTitle"});
    TFormLcfGameMain& form = *headless.Form;
    form.SaveData->NewGame();
    TLcfgSystem& system = form.SaveData->System;
    system.Scene = kSceneField;
    TLcfgPartyInfo& party = form.SaveData->Party;
    ASSERT_EQ(party.MemberCount(), 2);
    for (int32_t position : c.Unable) party.Member(position)->AddState(1);
    if (c.Removed)
      for (int32_t actor : {1, 2}) party.RemoveMember(actor);
    form.Draw->Board().SetBrightness(100);
    form.Scenes->Field.CheckGameOver();
    EXPECT_EQ(system.Scene, c.Over ? kSceneGameOver : kSceneField);
    EXPECT_EQ(form.Draw->Board().Brightness(), c.Over ? 0 : 100);
    EXPECT_EQ(system.CurrentMusic.Name == "Over", c.Over);
  }
}

}  // namespace
}  // namespace zenval
