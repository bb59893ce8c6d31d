// The map as a whole program: a new game from the title shows the party's start map, the view
// placed around the party and held within the map or wrapped around it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/MidiTestSupport.h"
#include "data/DataBaseObj.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "shell/Scenes.h"
#include "support/HeadlessForm.h"
#include "support/PlayerRun.h"
#include "support/TitleGame.h"
#include "world/SaveData.h"

namespace zenval {
namespace {

// With no logo and no title picture the window is ready from frame 26; New Game is its first
// command, and the map has faded in well before frame 200.
constexpr const char* kNewGameScript = "30 tap Return\n200 dump field.json\n201 quit\n";

TEST(FieldTest, ANewGameShowsTheStartMapWithTheViewAroundTheParty) {
  const struct {
    const char* What;
    int32_t Width, Height;
    uint8_t ScrollType;
    int32_t X, Y;
    const char* View;
  } cases[] = {
      {"nine tiles left of the party and seven above", 40, 30, 0, 10, 8,
       R"("view": {"x": 256, "y": 256})"},
      {"held at the far edges", 40, 30, 0, 39, 29, R"("view": {"x": 5120, "y": 3840})"},
      {"a map of the view's size", 20, 15, 0, 10, 8, R"("view": {"x": 0, "y": 0})"},
      {"wrapped around a looping map", 40, 30, 3, 2, 1, R"("view": {"x": 8448, "y": 6144})"},
  };
  for (const auto& c : cases) {
    TempFolder game;
    WriteTitleGame(game);
    TLcfMapTree tree;
    tree.ItemById(1).Name = "MAP0001";
    tree.TreeOrder = {1};
    tree.StartPosition.PartyMap = 1;
    tree.StartPosition.PartyX = c.X;
    tree.StartPosition.PartyY = c.Y;
    tree.SaveToFile(game.File(kMapTreeFileName));
    TLcfMap map;
    map.Width = c.Width;
    map.Height = c.Height;
    map.SetScrollType(c.ScrollType);
    // Found whatever the case of its name.
    std::filesystem::remove(game.File(MapFileName(1)));
    map.SaveToFile(game.File("map0001.lmu"));
    game.Write("script.txt", kNewGameScript);
    const PlayerResult result = RunPlayer(
        {"--headless", "--game", game.Path(), "--script", "script.txt", "TestPlay", "HideTitle"},
        game.Path());
    ASSERT_EQ(result.ExitCode, 0) << c.What << ": " << result.Stderr;
    const std::string dump = game.Read("field.json");
    EXPECT_NE(dump.find(R"("scene": 0)"), std::string::npos) << c.What << ": " << dump;
    EXPECT_NE(dump.find(c.View), std::string::npos) << c.What << ": " << dump;
  }
}

// The title game on a map of the size, looping as scrollType says, open everywhere but the
// walls (upper chip 1, closed on every side), with the party starting at (x, y).
void WriteFieldGame(const TempFolder& game, int32_t width, int32_t height, uint8_t scrollType,
                    int32_t x, int32_t y, const std::vector<std::pair<int32_t, int32_t>>& walls) {
  WriteTitleGame(game);
  TLcfDataBase dataBase;
  dataBase.LoadFromFile(game.File(kDataBaseFileName));
  dataBase.ChipSets.ItemById(1).UpperPassage[1] = 0;
  dataBase.SaveToFile(game.File(kDataBaseFileName));
  TLcfMapTree tree;
  tree.LoadFromFile(game.File(kMapTreeFileName));
  tree.StartPosition.PartyX = x;
  tree.StartPosition.PartyY = y;
  tree.SaveToFile(game.File(kMapTreeFileName));
  TLcfMap map;
  map.Width = width;
  map.Height = height;
  map.SetScrollType(scrollType);
  map.UpperLayer.Resize(width, height);
  for (const auto& [wallX, wallY] : walls) map.UpperLayer.SetTile(wallX, wallY, 10001);
  map.SaveToFile(game.File(MapFileName(1)));
}

// Right is held from frame 210 for 80 frames: ten steps of eight frames at the hero's speed 4,
// the view following each one until the map's edge holds it.
TEST(FieldTest, HoldingADirectionWalksTheHeroAndTheViewFollowsWithinTheMap) {
  const struct {
    const char* What;
    int32_t Width, Height;
    uint8_t ScrollType;
    int32_t X, Y;
    std::vector<std::pair<int32_t, int32_t>> Walls;
    const char* Hero;
    const char* View;
  } cases[] = {
      {"ten tiles on open ground",
       40,
       30,
       0,
       10,
       8,
       {},
       R"("hero": {"map": 1, "x": 20, "y": 8, "direction": "right", "moving": false})",
       R"("view": {"x": 2816, "y": 256})"},
      {"a wall ahead only turns it",
       40,
       30,
       0,
       10,
       8,
       {{11, 8}},
       R"("hero": {"map": 1, "x": 10, "y": 8, "direction": "right", "moving": false})",
       R"("view": {"x": 256, "y": 256})"},
      {"the view stops at the right edge while the hero walks on",
       40,
       30,
       0,
       30,
       8,
       {},
       R"("hero": {"map": 1, "x": 39, "y": 8, "direction": "right", "moving": false})",
       R"("view": {"x": 5120, "y": 256})"},
      {"a map of the view's size never scrolls",
       20,
       15,
       0,
       2,
       8,
       {},
       R"("hero": {"map": 1, "x": 12, "y": 8, "direction": "right", "moving": false})",
       R"("view": {"x": 0, "y": 0})"},
      {"a looping map wraps the hero and the view",
       40,
       30,
       2,
       35,
       8,
       {},
       R"("hero": {"map": 1, "x": 5, "y": 8, "direction": "right", "moving": false})",
       R"("view": {"x": 9216, "y": 256})"},
  };
  for (const auto& c : cases) {
    TempFolder game;
    WriteFieldGame(game, c.Width, c.Height, c.ScrollType, c.X, c.Y, c.Walls);
    game.Write("script.txt",
               "30 tap Return\n209 down Right\n289 up Right\n320 dump field.json\n321 quit\n");
    const PlayerResult result = RunPlayer(
        {"--headless", "--game", game.Path(), "--script", "script.txt", "TestPlay", "HideTitle"},
        game.Path());
    ASSERT_EQ(result.ExitCode, 0) << c.What << ": " << result.Stderr;
    const std::string dump = game.Read("field.json");
    EXPECT_NE(dump.find(c.Hero), std::string::npos) << c.What << ": " << dump;
    EXPECT_NE(dump.find(c.View), std::string::npos) << c.What << ": " << dump;
  }
}

// In test play, Ctrl held lets the hero walk through a wall; outside test play it does not.
TEST(FieldTest, CtrlInTestPlayWalksThroughWalls) {
  for (const bool testPlay : {true, false}) {
    TempFolder game;
    WriteFieldGame(game, 40, 30, 0, 10, 8, {{11, 8}});
    // Without test play the logo comes first: the title's window is ready later.
    game.Write("script.txt", testPlay ? "30 tap Return\n205 down Left Ctrl\n209 down Right\n"
                                        "289 up Right\n320 dump field.json\n321 quit\n"
                                      : "400 tap Return\n575 down Left Ctrl\n579 down Right\n"
                                        "659 up Right\n690 dump field.json\n691 quit\n");
    std::vector<std::string> args = {"--headless", "--game", game.Path(), "--script", "script.txt"};
    if (testPlay) args.push_back("TestPlay");
    args.push_back("HideTitle");
    const PlayerResult result = RunPlayer(args, game.Path());
    ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
    const std::string dump = game.Read("field.json");
    const char* hero = testPlay ? R"("hero": {"map": 1, "x": 20, "y": 8)"
                                : R"("hero": {"map": 1, "x": 10, "y": 8)";
    EXPECT_NE(dump.find(hero), std::string::npos) << testPlay << ": " << dump;
  }
}

// On a map where every step brings a battle, Ctrl held in test play walks ten steps without
// one, while without it each step's battle opening holds the hero for dozens of frames. Every
// step is counted, and a state that bites every step takes its points each time.
TEST(FieldTest, CtrlHeldInTestPlayKeepsEncountersAwayWhileEveryStepIsCounted) {
  for (const bool ctrl : {true, false}) {
    THeadlessForm form(
        [](const TempFolder& game) {
          WriteFieldGame(game, 40, 30, 0, 10, 8, {});
          TLcfDataBase dataBase;
          dataBase.LoadFromFile(game.File(kDataBaseFileName));
          dataBase.Troops.ItemById(1);
          TLcfStatusItem& sore = dataBase.States.ItemById(2);
          sore.HpStepInterval = 1;
          sore.HpStepPoints = 2;
          dataBase.SaveToFile(game.File(kDataBaseFileName));
          TLcfMapTree tree;
          tree.LoadFromFile(game.File(kMapTreeFileName));
          TLcfMapTreeItem& item = tree.ItemById(1);
          item.EncounterSteps = 1;
          item.Encounters.ItemById(1).Troop = 1;
          tree.SaveToFile(game.File(kMapTreeFileName));
        },
        {"TestPlay", "HideTitle"});
    int32_t hpBefore = 0;
    const int exitCode = form.Run([&](uint64_t frame) {
      if (frame == 30) form.Key("Return", true);
      if (frame == 32) form.Key("Return", false);
      if (frame == 205) {
        if (ctrl) form.Key("Left Ctrl", true);
        TLcfgPlayerItem& member = *form.Form->SaveData->Party.Member(0);
        member.AddState(2);
        hpBefore = member.Hp;
      }
      if (frame == 209) form.Key("Right", true);
      if (frame == 289) form.Key("Right", false);
      return frame < 320;
    });
    ASSERT_EQ(exitCode, 0);
    const TLcfgSaveData& save = *form.Form->SaveData;
    const int32_t steps = save.Hero.X - 10;
    if (ctrl)
      EXPECT_EQ(steps, 10);
    else
      EXPECT_LT(steps, 5) << "every step brings a battle";
    EXPECT_EQ(save.Party.Steps, steps) << ctrl;
    EXPECT_EQ(save.Party.Member(0)->Hp, std::max(hpBefore - 2 * steps, 1)) << ctrl;
  }
}

// In place of the title: a new game whose leader is down to 1 HP, then a night at the inn, noting
// the frames it took.
class TInnGuest : public TLcfBlankScene {
 public:
  TInnGuest(TFormLcfGameMain& form, const uint64_t& frame)
      : TLcfBlankScene(*form.Game), Form(form), Frame(frame) {}
  void Update() override {
    Form.SaveData->NewGame();
    Form.SaveData->Party.Member(0)->Hp = 1;
    const uint64_t start = Frame;
    Form.Scenes->Field.InnRest();
    Frames = Frame - start;
    Form.SaveData->System.Scene = kSceneField;
  }
  TFormLcfGameMain& Form;
  const uint64_t& Frame;
  uint64_t Frames = 0;
};

// The night lasts as long as the inn's tune before it loops, ten seconds at the most, with a
// fade out and in around it; the party wakes up healed.
TEST(FieldTest, AnInnRestHealsThePartyForAsLongAsTheInnsTuneLastsAtMostTenSeconds) {
  const struct {
    int Seconds;
    uint64_t AtLeast, AtMost;
  } cases[] = {{2, 120, 200}, {30, 600, 680}};
  for (const auto& c : cases) {
    THeadlessForm headless([&c](const TempFolder& game) {
      WriteTitleGame(game);
      TLcfDataBase dataBase;
      dataBase.LoadFromFile(game.File(kDataBaseFileName));
      dataBase.System.InnMusic.Name = "Inn";
      dataBase.SaveToFile(game.File(kDataBaseFileName));
      // One note held for the seconds at 120 beats a minute, 480 ticks a beat.
      TMidiTrackWriter track;
      track.Channel(0, 0x90, 60, 100);
      track.Channel(960 * c.Seconds, 0x80, 60, 0);
      WriteGameFile(game, "Music", "Inn.mid", WriteMidiFile(480, {track.Finish()}));
    });
    uint64_t frame = 0;
    auto guest = std::make_unique<TInnGuest>(*headless.Form, frame);
    TInnGuest& inn = *guest;
    headless.Form->Scenes->Replace(kSceneTitle, std::move(guest));
    headless.Run([&](uint64_t now) {
      frame = now;
      return inn.Frames == 0 && now < 2000;
    });
    EXPECT_GE(inn.Frames, c.AtLeast) << c.Seconds;
    EXPECT_LE(inn.Frames, c.AtMost) << c.Seconds;
    const TLcfgPlayerItem& leader = *headless.Form->SaveData->Party.Member(0);
    EXPECT_EQ(leader.Hp, leader.MaxHp()) << c.Seconds;
  }
}

// At frame 200 a test asks for a teleport to (5, 6) of map 2, facing right; the frame's end
// runs it through the teleport transitions, and the next frames show the other map.
TEST(FieldTest, ARequestedTeleportTakesTheHeroToTheOtherMapAtTheEndOfTheFrame) {
  THeadlessForm headless(
      [](const TempFolder& game) {
        WriteTitleGame(game);
        TLcfMap other;
        other.Width = 30;
        other.Height = 20;
        other.SaveToFile(game.File(MapFileName(2)));
      },
      {"TestPlay", "HideTitle"});
  TFormLcfGameMain& form = *headless.Form;
  std::string before, after;
  headless.Run([&](uint64_t frame) {
    if (frame == 30) headless.Key("Return", true);
    if (frame == 32) headless.Key("Return", false);
    if (frame == 200) {
      before = form.DumpState();
      form.MessageWindow->Start();
      form.MessageWindow->AddLine("Off we go");
      form.Scenes->Field.RequestTeleport(2, 5, 6, 2);
      form.Scenes->Field.RequestTeleport(2, 5, 6, 2);
    }
    if (frame == 300) after = form.DumpState();
    return frame < 300;
  });
  EXPECT_NE(before.find(R"("hero": {"map": 1, "x": 0, "y": 0, "direction": "down")"),
            std::string::npos)
      << before;
  EXPECT_NE(after.find(R"("hero": {"map": 2, "x": 5, "y": 6, "direction": "right")"),
            std::string::npos)
      << after;
  EXPECT_EQ(form.SaveData->Map.MapId(), 2);
  EXPECT_EQ(form.SaveData->Map.Width(), 30);
  EXPECT_FALSE(form.Scenes->Field.TeleportPending);
  EXPECT_NE(after.find(R"("message": {"open": false)"), std::string::npos)
      << "the teleport closed the message: " << after;
}

TEST(FieldTest, ANewGameWithoutItsMapFileEndsWithTheFilesError) {
  TempFolder game;
  WriteTitleGame(game);
  std::filesystem::remove(game.File(MapFileName(1)));
  game.Write("script.txt", kNewGameScript);
  const PlayerResult result = RunPlayer(
      {"--headless", "--game", game.Path(), "--script", "script.txt", "TestPlay", "HideTitle"},
      game.Path());
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_NE(result.Stderr.find("Map0001.lmu"), std::string::npos) << result.Stderr;
}

}  // namespace
}  // namespace zenval
