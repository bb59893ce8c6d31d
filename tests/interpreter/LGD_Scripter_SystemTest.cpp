// The system, scene and sound commands on a fake world with a real game-system state, whose
// audio is recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FakeScriptWorld.h"
#include "audio/Cadenza.h"
#include "interpreter/LGD_Scripter.h"
#include "support/CatalogBytes.h"
#include "support/PlayerRun.h"
#include "support/RecordingAudio.h"
#include "support/TestGlyphSource.h"

namespace zenval {
namespace {

using Lines = std::vector<TLcfEventScriptLine>;

TLcfEventScriptLine Named(int32_t code, std::string text, std::vector<int32_t> params) {
  return TLcfEventScriptLine{code, 0, std::move(text), std::move(params)};
}

class SystemCommands : public testing::Test {
 protected:
  SystemCommands() {
    std::filesystem::create_directory(Game.File("Music"));
    std::filesystem::create_directory(Game.File("Sound"));
    for (const char* file : {"Music/town.wav", "Music/cave.wav", "Sound/beep.wav"})
      Game.Write(file, "RIFF");
    DataBase.BattleStartEraseTransition = 7;
    RecordAudioInstead(Calls);
    World.SystemState = &System;
  }
  ~SystemCommands() override { AudioFinalize(); }

  // Runs the lines on the foreground in one frame; false when they did not all run.
  bool Run(const Lines& lines) {
    TLcfgBaseScripter state;
    state.Push(0, MakeScript(lines));
    TLcfgScripter(state, World).FrameStep();
    return !state.IsRunning();
  }
  bool Called(const std::string& call) const {
    return std::ranges::find(Calls, call) != Calls.end();
  }

  TempFolder Game;
  TResourceLookup Resources{Game.Path(), Game.Path()};
  TLcfSystem DataBase;
  TTestGlyphSource Glyphs;
  TLcfgSystem System{DataBase, Resources, Glyphs};
  std::vector<std::string> Calls;
  TFakeScriptWorld World;
};

TEST_F(SystemCommands, SystemMusicAndSoundGoToTheSlotTheirFirstParameterNames) {
  ASSERT_TRUE(Run({
      Named(10660, "Over", {6, 500, 80, 90, 40}),
      Named(10660, "Fight", {0, 0, 100, 100, 50}),
      Named(10670, "Ding", {11, 70, 110, 30}),
      Named(10670, "Click", {0, 100, 100, 50}),
  }));
  const TLcfMusic& over = System.SystemMusic(ESystemMusic::GameOver);
  EXPECT_EQ(over.Name, "Over");
  EXPECT_EQ(over.FadeIn, 500);
  EXPECT_EQ(over.Volume, 80);
  EXPECT_EQ(over.Tempo, 90);
  EXPECT_EQ(over.Balance, 40);
  EXPECT_EQ(System.SystemMusic(ESystemMusic::Battle).Name, "Fight");
  const TLcfSound& item = System.SystemSound(ESystemSound::Item);
  EXPECT_EQ(item.Name, "Ding");
  EXPECT_EQ(item.Volume, 70);
  EXPECT_EQ(item.Tempo, 110);
  EXPECT_EQ(item.Balance, 30);
  EXPECT_EQ(System.SystemSound(ESystemSound::Cursor).Name, "Click");
}

// A selector from a script that names no slot changes nothing, and the script goes on.
TEST_F(SystemCommands, SelectorsOutsideTheirTablesAreIgnored) {
  const Bytes before = Saved(System);
  ASSERT_TRUE(Run({
      Named(10660, "X", {7, 0, 100, 100, 50}),
      Named(10660, "X", {-1, 0, 100, 100, 50}),
      Named(10670, "X", {12, 100, 100, 50}),
      Named(10670, "X", {-2147483647 - 1, 100, 100, 50}),
      Named(10690, "", {6, 3}),
      Named(10690, "", {-1, 3}),
      Named(10690, "", {0, 256}),
      Named(10690, "", {0, -1}),
  }));
  EXPECT_EQ(Saved(System), before);
}

TEST_F(SystemCommands, ATransitionEqualToTheDatabasesFallsBackToItAndOthersAreStored) {
  ASSERT_TRUE(Run({Named(10690, "", {1, 4}), Named(10690, "", {2, 3})}));
  EXPECT_EQ(System.Transition(1), 4);
  EXPECT_EQ(System.Transition(2), 3);
  ASSERT_TRUE(Run({Named(10690, "", {2, 7})}));
  EXPECT_EQ(System.Transition(2), 7);
  TLcfgSystem loaded(DataBase, Resources, Glyphs);
  DataBase.BattleStartEraseTransition = 9;
  Load(loaded, Saved(System));
  EXPECT_EQ(loaded.Transition(2), 9) << "the slot holds the database's mark, not 7";
}

TEST_F(SystemCommands, ThePermissionCommandsSetTheirFlagAndOnlyTheirs) {
  const struct {
    int32_t Code;
    bool TLcfgSystem::*Flag;
  } cases[] = {
      {11820, &TLcfgSystem::TeleportAllowed},
      {11840, &TLcfgSystem::EscapeAllowed},
      {11930, &TLcfgSystem::SaveAllowed},
      {11960, &TLcfgSystem::MenuAllowed},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Run({L(c.Code, 0, {0})}));
    for (const auto& other : cases)
      EXPECT_EQ(System.*other.Flag, other.Code != c.Code) << c.Code << " then " << other.Code;
    ASSERT_TRUE(Run({L(c.Code, 0, {5})}));
    EXPECT_TRUE(System.*c.Flag) << c.Code;
  }
}

TEST_F(SystemCommands, MusicPlaysFadesAndComesBackFromMemoryWithoutItsFadeIn) {
  const std::string town = Game.File("Music/town.wav");
  ASSERT_TRUE(Run({
      Named(11510, "town", {1500, 90, 100, 50}),
      L(11530, 0),
      Named(11510, "cave", {0, 100, 100, 50}),
  }));
  EXPECT_TRUE(Called("play " + town));
  EXPECT_TRUE(Called("fadein 1500"));
  EXPECT_EQ(System.MemorizedMusic.Name, "town");
  EXPECT_EQ(System.MemorizedMusic.FadeIn, 1500);
  EXPECT_EQ(System.CurrentMusic.Name, "cave");

  Calls.clear();
  ASSERT_TRUE(Run({L(11520, 0, {700}), L(11520, 0, {700})}));
  EXPECT_EQ(Calls, std::vector<std::string>{"fadeout 700"}) << "a second fade asks nothing";
  EXPECT_TRUE(System.MusicStopped);

  Calls.clear();
  ASSERT_TRUE(Run({L(11540, 0)}));
  const auto played = std::ranges::find(Calls, "play " + town);
  EXPECT_EQ(std::vector<std::string>(played, Calls.end()),
            (std::vector<std::string>{"play " + town, "fadein 0", "volume 90", "tempo 100",
                                      "balance 50"}));
  EXPECT_EQ(System.CurrentMusic.Name, "town");
  EXPECT_EQ(System.MemorizedMusic.FadeIn, 1500) << "the memory keeps its own fade-in";
}

TEST_F(SystemCommands, ASoundPlaysAndTheSilentNameStopsEverySound) {
  ASSERT_TRUE(Run({Named(11550, "beep", {100, 100, 50})}));
  EXPECT_TRUE(Called("sound " + Game.File("Sound/beep.wav")));
  EXPECT_TRUE(World.SceneCalls.empty());
  Calls.clear();
  ASSERT_TRUE(Run({Named(11550, kSilenceName, {100, 100, 50})}));
  EXPECT_EQ(World.SceneCalls, std::vector<std::string>{"stop sounds"});
  EXPECT_TRUE(Calls.empty()) << "nothing is played";
}

// Names from scripts never reach files by a path of their own, even files of the game.
TEST_F(SystemCommands, MusicAndSoundsNamedByAPathOfTheirOwnAreNotFound) {
  for (const std::string& name : {std::string("../Music/town"), Game.File("Music/town")}) {
    Calls.clear();
    ASSERT_TRUE(Run({Named(11510, name, {0, 100, 100, 50}), Named(11550, name, {100, 100, 50})}));
    for (const std::string& call : Calls) {
      EXPECT_NE(call.rfind("play", 0), 0u) << name << ": " << call;
      EXPECT_NE(call.rfind("sound", 0), 0u) << name << ": " << call;
    }
    EXPECT_TRUE(Called("stop")) << name << ": a piece found nowhere stops the music";
  }
}

// Each scene call leaves the script waiting at its next line until the field comes back.
TEST_F(SystemCommands, SceneCallsAskTheWorldAndTheScriptGoesOnOnlyAfterTheSceneReturns) {
  const struct {
    int32_t Code;
    const char* Call;
  } cases[] = {
      {11910, "save screen"},
      {11950, "main menu"},
      {12420, "game over"},
      {12510, "title"},
  };
  for (const auto& c : cases) {
    World.SceneCalls.clear();
    World.Variables.clear();
    World.Scene = 0;
    TLcfgBaseScripter state;
    state.Push(0, MakeScript({L(c.Code, 0), SetVar(0, 1, 1)}));
    TLcfgScripter foreground(state, World);
    foreground.FrameStep();
    EXPECT_EQ(World.SceneCalls, std::vector<std::string>{c.Call}) << c.Code;
    EXPECT_EQ(World.GetVariable(1), 0) << c.Code << ": the next line waits";
    World.Scene = 0;
    foreground.FrameStep();
    EXPECT_EQ(World.GetVariable(1), 1) << c.Code;
  }
}

}  // namespace
}  // namespace zenval
