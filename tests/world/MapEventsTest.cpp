// The map's events in the field: built from the map file on its page, moved and drawn with the
// hero, dumped, and kept by a save.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/DataBaseObj.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "files/ResourceLookup.h"
#include "graphics/AuroraPng.h"
#include "support/HeadlessForm.h"
#include "support/TestGlyphSource.h"
#include "windows/SkinSample.h"
#include "world/LS_Field.h"
#include "world/SaveData.h"

namespace zenval {
namespace {

// Map 1 (40 × 30) with event 1 at (5, 5) on a random walk in "People" (every pixel opaque red;
// the hero's "Walker" is opaque green)
// and event 3 at (7, 7) whose page does not apply; the hero starts at (10, 8), so the view shows
// the map from tile (1, 1).
class MapEvents : public testing::Test {
 protected:
  MapEvents() {
    DataBase.ChipSets.ItemById(1);
    DataBase.Actors.ItemById(1).CharSetName = "Walker";
    MapTree.ItemById(1);
    MapTree.StartPosition.PartyMap = 1;
    MapTree.StartPosition.PartyX = 10;
    MapTree.StartPosition.PartyY = 8;
    WriteMap(true);
    WriteGameFile(Game, "CharSet", "Walker.png", WritePng(Opaque(1)));
    WriteGameFile(Game, "CharSet", "People.png", WritePng(Opaque(0)));
    WriteGameFile(Game, "CharSet", "Blue.png", WritePng(Opaque(2)));
    SaveData.NewGame();
  }

  // A character set whose every pixel is palette entry 1, full red, green or blue.
  static Image8 Opaque(int channel) {
    Image8 image = Blank8(288, 256);
    image.Palette[4 + channel] = 255;
    std::fill(image.Pixels.begin(), image.Pixels.end(), uint8_t{1});
    return image;
  }

  void WriteMap(bool withEvent3) {
    TLcfMap map;
    map.Width = 40;
    map.Height = 30;
    TLcfEventItem& walker = map.Events.ItemById(1);
    walker.X = walker.Y = 5;
    TLcfEventPageItem& page = walker.Pages.ItemById(1);
    page.CharSetName = "People";
    page.MoveType = kMoveRandomly;
    page.MoveFrequency = 8;
    page.MoveSpeed = 4;
    page.Layer = 1;
    if (withEvent3) {
      TLcfEventItem& waiting = map.Events.ItemById(3);
      waiting.X = waiting.Y = 7;
      // Its one page wants switch 1, which is off.
      TLcfEventCondition& condition = waiting.Pages.ItemById(1).Condition;
      condition.Flags = TLcfEventCondition::kSwitchA;
      condition.SwitchA = 1;
    }
    map.SaveToFile(Game.File(MapFileName(1)));
  }

  TLcfgEventItem& Walker() { return *SaveData.Map.Events.Find(1); }

  // The walker's tiles over frames of the character pass.
  std::set<std::pair<int32_t, int32_t>> Walk(int frames) {
    std::set<std::pair<int32_t, int32_t>> tiles;
    for (int frame = 0; frame < frames; ++frame) {
      SaveData.Characters.ClearUpdated();
      SaveData.Characters.UpdateCharacters();
      tiles.insert({Walker().X, Walker().Y});
    }
    return tiles;
  }

  TempFolder Game;
  TResourceLookup Resources{Game.Path(), Game.Path()};
  TLcfDataBase DataBase;
  TTestGlyphSource Glyphs;
  TLcfMapTree MapTree;
  TLcfgSaveData SaveData{DataBase, MapTree,           Resources,
                         Glyphs,   Game.Path() + "/", [] { return 1.0; }};
};

TEST_F(MapEvents, ANewMapBuildsItsEventsOnTheirPagesAndListsThemBeforeTheHero) {
  const TLcfgMapEvents& events = SaveData.Map.Events;
  ASSERT_EQ(events.Count(), 2u);
  EXPECT_EQ(Walker().MapId, 1);
  EXPECT_EQ(Walker().PageNumber(), 1);
  EXPECT_EQ(Walker().GraphicName, "People");
  EXPECT_EQ(Walker().Speed, 4);
  EXPECT_EQ(events.Find(3)->PageNumber(), 0);
  TFieldMap& field = SaveData.Characters;
  EXPECT_EQ(field.EventCount(), 2u);
  ASSERT_EQ(field.CharacterCount(), 3u);
  EXPECT_EQ(&field.Character(0), &Walker());
  EXPECT_EQ(&field.Character(1), events.Find(3));
  EXPECT_EQ(&field.Character(2), &SaveData.Hero);
  EXPECT_THROW(field.Character(3), std::logic_error);

  TJsonObject dump;
  SaveData.DumpState(dump);
  EXPECT_NE(
      dump.Inline().find(R"("events": [{"id": 1, "x": 5, "y": 5, "direction": "down", "page": 1, )"
                         R"("running": false}, {"id": 3, "x": 7, "y": 7, "direction": "down", )"
                         R"("page": 0, "running": false}])"),
      std::string::npos)
      << dump.Inline();
}

TEST_F(MapEvents, PageConditionsReadTheSwitchesVariablesItemsPartyAndTimersOfTheGame) {
  DataBase.Items.ItemById(2);
  SaveData.System.SetSwitch(4, true);
  SaveData.System.SetVariable(5, -7);
  SaveData.Party.AddItem(2, 1);
  SaveData.Party.SetTimer(1, 90);
  const TFieldMap& game = SaveData.Characters;
  EXPECT_TRUE(game.SwitchOn(4));
  EXPECT_FALSE(game.SwitchOn(3));
  EXPECT_EQ(game.Variable(5), -7);
  EXPECT_TRUE(game.HasItem(2));
  EXPECT_FALSE(game.HasItem(3));
  EXPECT_TRUE(game.InParty(1));
  EXPECT_FALSE(game.InParty(2));
  EXPECT_EQ(game.TimerSeconds(1), 0);
  EXPECT_EQ(game.TimerSeconds(2), 90);
  EXPECT_EQ(game.TimerSeconds(3), 0);
}

TEST_F(MapEvents, AnEventOnItsPageIsDrawnAtItsTileAndWalksAtRandom) {
  TAuroraBoard board;
  board.SetSize(320, 240);
  DrawFieldMap(board, SaveData, 0);
  // Tile (5, 5) is (4, 4) in the view: the 24 × 32 sprite stands on it, x 60 … 83, y 48 … 79.
  const auto red = [&board](int x, int y) { return board.ScanLine(y)[x] == 0xF800; };
  EXPECT_TRUE(red(72, 72));
  EXPECT_TRUE(red(60, 48));
  EXPECT_FALSE(red(59, 72));
  EXPECT_FALSE(red(84, 72));
  EXPECT_FALSE(red(72, 80));
  EXPECT_FALSE(red(200, 40));

  const auto tiles = Walk(600);
  EXPECT_GT(tiles.size(), 3u) << "a random walk at frequency 8 leaves its tile often";
  for (const auto& [x, y] : tiles) {
    EXPECT_TRUE(x >= 0 && x < 40 && y >= 0 && y < 30) << x << ", " << y;
    EXPECT_FALSE(x == 10 && y == 8) << "the event never walks into the hero";
  }
}

// The red walker at (72, 72) of the view under the screen's flash and tone.
TEST_F(MapEvents, TheScreensFlashAndToneColourTheCharacters) {
  const auto walkerPixel = [this] {
    TAuroraBoard board;
    board.SetSize(320, 240);
    DrawFieldMap(board, SaveData, 0);
    return board.ScanLine(72)[72];
  };
  EXPECT_EQ(walkerPixel(), 0xF800);
  SaveData.Screen.StartScreenFlash(0, 0, 31, 32, 10, 0);  // full blue
  EXPECT_EQ(walkerPixel(), 0x001F);
  SaveData.Screen.Update();
  EXPECT_NE(walkerPixel(), 0x001F) << "the flash fades";
  SaveData.Screen.ClearScreenFlash();
  SaveData.Screen.ToneRed = 0;
  EXPECT_EQ(walkerPixel(), 0x0000);
}

TEST_F(MapEvents, WhileTheForegroundRunsEventsWalkOnlyWhenTheMessageOptionsLetThem) {
  SaveData.Interpreter.Push(0, std::make_shared<const TLcfEventScriptList>());
  EXPECT_EQ(Walk(600).size(), 1u);
  SaveData.System.MessageKeepsEventsMoving = true;
  EXPECT_GT(Walk(600).size(), 3u);
}

TEST_F(MapEvents, CharactersAreDrawnTopToBottomAndTheHeroOverAnEventOnItsRow) {
  TLcfMap map;
  map.Width = 40;
  map.Height = 30;
  const struct {
    int32_t Id, X, Y;
    const char* Sprite;
  } events[] = {{1, 5, 6, "Blue"}, {2, 5, 5, "People"}, {3, 10, 8, "People"}};
  for (const auto& e : events) {
    TLcfEventItem& event = map.Events.ItemById(e.Id);
    event.X = e.X;
    event.Y = e.Y;
    TLcfEventPageItem& page = event.Pages.ItemById(1);
    page.CharSetName = e.Sprite;
    page.Layer = 1;
  }
  map.SaveToFile(Game.File(MapFileName(1)));
  SaveData.NewGame();
  TAuroraBoard board;
  board.SetSize(320, 240);
  DrawFieldMap(board, SaveData, 0);
  const auto pixel = [&board](int x, int y) { return board.ScanLine(y)[x]; };
  // Event 1 (y 6) covers y 64 … 95 and event 2 (y 5) 48 … 79: the lower one is drawn later,
  // whatever their ids.
  EXPECT_EQ(pixel(72, 56), 0xF800);
  EXPECT_EQ(pixel(72, 70), 0x001F);
  EXPECT_EQ(pixel(72, 90), 0x001F);
  // The hero and event 3 share tile (10, 8), (9, 7) in the view: the hero is drawn last.
  EXPECT_EQ(pixel(150, 110), 0x07E0);
}

// Around the hero at (10, 8), (9, 7) in the view, x 144 … 167, y 96 … 127: an event on the row
// above it overlaps its top half and one on the row below its bottom half.
TEST_F(MapEvents, TheLayerOfTheEventsPageDrawsItBelowWithOrAboveTheHero) {
  const struct {
    const char* What;
    uint8_t Layer;
    int32_t Y;
    int OverlapY;  // a row of the view's pixels that both sprites cover
    uint16_t Shown;
  } cases[] = {
      {"at its level, the row above under the hero", 1, 7, 100, 0x07E0},
      {"at its level, the row below over the hero", 1, 9, 120, 0xF800},
      {"below it, on the row below, under the hero", 0, 9, 120, 0x07E0},
      {"above it, on the row above, over the hero", 2, 7, 100, 0xF800},
  };
  for (const auto& c : cases) {
    TLcfMap map;
    map.Width = 40;
    map.Height = 30;
    TLcfEventItem& event = map.Events.ItemById(1);
    event.X = 10;
    event.Y = c.Y;
    TLcfEventPageItem& page = event.Pages.ItemById(1);
    page.CharSetName = "People";
    page.Layer = c.Layer;
    map.SaveToFile(Game.File(MapFileName(1)));
    SaveData.NewGame();
    TAuroraBoard board;
    board.SetSize(320, 240);
    DrawFieldMap(board, SaveData, 0);
    EXPECT_EQ(board.ScanLine(c.OverlapY)[150], c.Shown) << c.What;
  }
}

TEST_F(MapEvents, ASwitchTurnedOnShowsItsPageOnceThePagesAreRefreshed) {
  TLcfgEventItem& waiting = *SaveData.Map.Events.Find(3);
  SaveData.System.SetSwitch(1, true);
  EXPECT_EQ(waiting.PageNumber(), 0) << "pages are chosen when refreshed, not on every read";
  SaveData.Characters.RefreshPages();
  EXPECT_EQ(waiting.PageNumber(), 1);
  SaveData.System.SetSwitch(1, false);
  SaveData.Characters.RefreshPages();
  EXPECT_EQ(waiting.PageNumber(), 0);
  EXPECT_EQ(Walker().PageNumber(), 1) << "an event whose page still applies keeps it";
  // The menu's switch items and the timers' seconds refresh through the party's hooks.
  SaveData.System.SetSwitch(1, true);
  SaveData.PartyHooks.RefreshEventPages();
  EXPECT_EQ(waiting.PageNumber(), 1);
  // A move route's switch refreshes at once.
  TCharacterMap& routes = SaveData.Characters;
  routes.SetSwitch(1, false);
  EXPECT_EQ(waiting.PageNumber(), 0);
}

TEST_F(MapEvents, AnotherMapMakesEveryInterpretersFramesForgetTheirEvents) {
  MapTree.ItemById(2);
  TLcfMap other;
  other.SaveToFile(Game.File(MapFileName(2)));
  const auto script = std::make_shared<const TLcfEventScriptList>();
  TLcfgBaseScripter& common = SaveData.CommonEvents.Find(1)->Scripter;
  common.Push(3, script);
  SaveData.Interpreter.Push(1, script);
  SaveData.Hero.Place(1, 2, 2);
  EXPECT_EQ(common.Top()->EventId, 3) << "the same map keeps them";
  SaveData.Hero.Place(2, 2, 2);
  EXPECT_EQ(common.Top()->EventId, 0);
  EXPECT_EQ(SaveData.Interpreter.Top()->EventId, 0);
}

// As after a teleport: the common events take a parallel step and every event its update,
// once, whatever this frame's updates did before.
TEST_F(MapEvents, RefreshingTheCharactersStepsTheCommonEventsAndUpdatesEveryEvent) {
  TLcfCommonEventItem& record = DataBase.CommonEvents.ItemById(1);
  record.Trigger = kCommonEventParallel;
  record.Script.Add({11410, 0, "", {10}});
  std::vector<const TLcfgBaseScripter*> stepped;
  SaveData.Characters.RunParallel = [&](TLcfgBaseScripter& s) { stepped.push_back(&s); };
  SaveData.Characters.ClearUpdated();
  SaveData.Characters.UpdateCharacters();
  SaveData.Characters.RefreshCharacters();
  ASSERT_EQ(stepped.size(), 1u);
  EXPECT_EQ(stepped[0], &SaveData.CommonEvents.Find(1)->Scripter);
  EXPECT_TRUE(Walker().Updated);
  EXPECT_FALSE(SaveData.Hero.Updated) << "only the map's events";
}

// Event 3's page waits for timer 1 to show at most 5 seconds: 6 s are 419 frames, so the
// 60th frame of counting crosses into 5 s.
TEST_F(MapEvents, ATimerCrossingASecondLetsAPageThatWaitsForItApply) {
  TLcfMap map;
  map.Width = 40;
  map.Height = 30;
  TLcfEventCondition& condition = map.Events.ItemById(3).Pages.ItemById(1).Condition;
  condition.Flags = TLcfEventCondition::kTimer1;
  condition.Timer1 = 5;
  map.SaveToFile(Game.File(MapFileName(1)));
  SaveData.NewGame();
  TLcfgEventItem& waiting = *SaveData.Map.Events.Find(3);
  SaveData.Party.SetTimer(0, 6);
  SaveData.Party.StartTimer(0, false, false);
  SaveData.Characters.RefreshPages();
  ASSERT_EQ(waiting.PageNumber(), 0) << "6 seconds are too many";
  for (int frame = 1; frame < 60; ++frame) SaveData.Party.UpdateTimers();
  EXPECT_EQ(waiting.PageNumber(), 0);
  SaveData.Party.UpdateTimers();
  EXPECT_EQ(waiting.PageNumber(), 1);
}

TEST_F(MapEvents, ASaveKeepsTheEventsWhereTheyWalkedAndDropsThoseTheMapFileLacks) {
  Walk(300);
  const int32_t x = Walker().X, y = Walker().Y;
  const uint8_t direction = Walker().Direction;
  ASSERT_FALSE(x == 5 && y == 5) << "the walker has moved";
  const std::vector<uint8_t> bytes = SaveData.SaveToBytes();

  SaveData.NewGame();
  ASSERT_EQ(Walker().X, 5);
  SaveData.LoadFromBytes(bytes);
  ASSERT_EQ(SaveData.Map.Events.Count(), 2u);
  EXPECT_EQ(Walker().X, x);
  EXPECT_EQ(Walker().Y, y);
  EXPECT_EQ(Walker().Direction, direction);
  EXPECT_EQ(Walker().PageNumber(), 1);
  EXPECT_EQ(Walker().GraphicName, "People");
  EXPECT_EQ(SaveData.SaveToBytes(), bytes) << "saved again byte for byte";
  EXPECT_GT(Walk(300).size(), 1u) << "the loaded walker walks on";

  WriteMap(false);
  SaveData.LoadFromBytes(bytes);
  ASSERT_EQ(SaveData.Map.Events.Count(), 1u);
  EXPECT_EQ(SaveData.Map.Events.Find(3), nullptr);
  EXPECT_EQ(SaveData.Characters.CharacterCount(), 2u);
  EXPECT_EQ(Walker().X, x);
}

// The map file saved again after the save (its count moved on): the hero and the switches
// come back, the map's events start over where the file puts them and the script that was
// running is gone. The next save names the file's count.
TEST_F(MapEvents, AMapEditedSinceTheSaveRestartsItsEventsAndDropsTheRunningScript) {
  Walk(300);
  ASSERT_FALSE(Walker().X == 5 && Walker().Y == 5);
  SaveData.System.SetSwitch(4, true);
  SaveData.Interpreter.Push(0, std::make_shared<const TLcfEventScriptList>());
  const std::vector<uint8_t> bytes = SaveData.SaveToBytes();
  TLcfMap file;
  file.LoadFromFile(Game.File(MapFileName(1)));
  file.SaveToFile(Game.File(MapFileName(1)));

  SaveData.LoadFromBytes(bytes);
  EXPECT_TRUE(SaveData.System.GetSwitch(4));
  EXPECT_EQ(SaveData.Hero.X, 10);
  EXPECT_EQ(Walker().X, 5);
  EXPECT_EQ(Walker().Y, 5);
  EXPECT_FALSE(SaveData.Interpreter.IsRunning());
  EXPECT_EQ(SaveData.Hero.SavedMapCounter, file.SaveCount);
}

}  // namespace
}  // namespace zenval
