// The map and character commands over a real map, hero and teleport list: teleports in the
// foreground and in parallel scripts, positions from variables, what stands on a tile, move
// routes, the view and the map's settings.

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeScriptWorld.h"
#include "data/DataBaseObj.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "files/ResourceLookup.h"
#include "interpreter/LGD_Scripter.h"
#include "support/HeadlessForm.h"
#include "support/TestGlyphSource.h"
#include "world/SaveData.h"

namespace zenval {
namespace {

using Lines = std::vector<TLcfEventScriptLine>;

constexpr int32_t kTerrainTile = 5002;  // lower chip 20

// Map 1 (40 × 30) with event 1 at (5, 5) and event 2 at (7, 7), the tile (3, 4) of terrain 7
// and the others of terrain 1; map 2 (30 × 20); map 3 (20 × 15) looping both ways with event 1
// at (0, 0). The hero starts at (10, 8) of map 1.
class MapCommands : public testing::Test {
 protected:
  MapCommands() {
    TLcfChipSetItem& chips = DataBase.ChipSets.ItemById(1);
    chips.Terrain[0] = 1;
    chips.Terrain[20] = 7;
    DataBase.ChipSets.ItemById(2);
    MapTree.StartPosition.PartyMap = 1;
    MapTree.StartPosition.PartyX = 10;
    MapTree.StartPosition.PartyY = 8;
    TLcfMap first;
    first.Width = 40;
    first.Height = 30;
    first.ChipSet = 1;
    first.LowerLayer.Resize(40, 30);
    first.LowerLayer.SetTile(3, 4, kTerrainTile);
    for (const int32_t id : {1, 2}) {
      TLcfEventItem& event = first.Events.ItemById(id);
      event.X = event.Y = 3 + 2 * id;
      event.Pages.ItemById(1);
    }
    WriteMap(1, first);
    TLcfMap second;
    second.Width = 30;
    second.Height = 20;
    second.ChipSet = 1;
    WriteMap(2, second);
    TLcfMap looping;
    looping.ChipSet = 1;
    looping.SetScrollType(3);
    looping.Events.ItemById(1).Pages.ItemById(1);
    WriteMap(3, looping);
    SaveData.NewGame();
    World.Save = &SaveData;
  }

  void WriteMap(int32_t id, TLcfMap& map) {
    MapTree.ItemById(id);
    map.SaveToFile(Game.File(MapFileName(id)));
  }

  // One foreground frame of the script, started for event eventId (0: a common event).
  void RunForeground(const Lines& lines, int32_t eventId = 0) {
    SaveData.Interpreter.Push(eventId, MakeScript(lines));
    TLcfgScripter(SaveData.Interpreter, World).FrameStep();
  }

  // The message of what one foreground frame of the script raises; empty when nothing.
  std::string ErrorOf(const Lines& lines, int32_t eventId = 0) {
    try {
      RunForeground(lines, eventId);
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return "";
  }

  TLcfgEventItem& Event(int32_t id) { return *SaveData.Map.Events.Find(id); }
  int32_t Var(int32_t id) const { return World.GetVariable(id); }

  TempFolder Game;
  TResourceLookup Resources{Game.Path(), Game.Path()};
  TLcfDataBase DataBase;
  TTestGlyphSource Glyphs;
  TLcfMapTree MapTree;
  TLcfgSaveData SaveData{DataBase, MapTree,           Resources,
                         Glyphs,   Game.Path() + "/", [] { return 1.0; }};
  TFakeScriptWorld World;
};

// Lines by what they do.
TLcfEventScriptLine TeleportTo(int32_t map, int32_t x, int32_t y, int32_t direction = 0) {
  return L(10810, 0, {map, x, y, direction});
}
TLcfEventScriptLine MemorizeIn(int32_t mapVar, int32_t xVar, int32_t yVar) {
  return L(10820, 0, {mapVar, xVar, yVar});
}
const TLcfEventScriptLine kWaitASecond = L(11410, 0, {10});

TEST_F(MapCommands, AForegroundTeleportMovesTheHeroBeforeTheNextLineRuns) {
  RunForeground({TeleportTo(2, 5, 6, 3), MemorizeIn(1, 2, 3), kWaitASecond});
  EXPECT_EQ(Var(1), 2);
  EXPECT_EQ(Var(2), 5);
  EXPECT_EQ(Var(3), 6);
  EXPECT_EQ(SaveData.Hero.Direction, kDirDown);
  EXPECT_EQ(SaveData.Map.MapId(), 2);
  EXPECT_FALSE(World.PendingTeleport);
}

TEST_F(MapCommands, AParallelTeleportStopsTheScriptUntilTheFieldHasMovedTheHero) {
  TLcfgBaseScripter parallel;
  parallel.StartScript(0, MakeScript({TeleportTo(2, 5, 6), MemorizeIn(1, 2, 3), kWaitASecond}));
  TLcfgRegularScripter(parallel, World, "common").ParallelStep();
  EXPECT_EQ(SaveData.Hero.MapId, 1) << "not before the frame's end";
  EXPECT_EQ(Var(1), 0) << "the next line waits for the next frame";
  ASSERT_TRUE(World.PendingTeleport);

  World.DoTeleport();  // the end of the frame
  TLcfgRegularScripter(parallel, World, "common").ParallelStep();
  EXPECT_EQ(Var(1), 2);
  EXPECT_EQ(Var(2), 5);
  EXPECT_EQ(Var(3), 6);
}

TEST_F(MapCommands, AfterATeleportToAnotherMapThisEventNamesNoEvent) {
  const TLcfEventScriptLine routeOfThisEvent = L(11330, 0, {10005, 4, 0, 0, 12});
  EXPECT_EQ(ErrorOf({TeleportTo(1, 12, 12), routeOfThisEvent, kWaitASecond}, 1), "")
      << "on the same map the frame keeps its event";
  EXPECT_TRUE(Event(1).ForcedRouteActive);
  SaveData.Interpreter.Clear();

  EXPECT_EQ(ErrorOf({TeleportTo(2, 5, 6), kWaitASecond}, 1), "");
  ASSERT_NE(SaveData.Interpreter.Top(), nullptr);
  EXPECT_EQ(SaveData.Interpreter.Top()->EventId, 0);
  SaveData.Interpreter.Clear();
  EXPECT_EQ(ErrorOf({TeleportTo(1, 5, 6), routeOfThisEvent}, 2), kInvalidEventMessage);
}

TEST_F(MapCommands, ReturningToAMemorizedPositionRestoresTheMapAndTile) {
  RunForeground(
      {MemorizeIn(4, 5, 6), TeleportTo(2, 1, 1), L(10830, 0, {4, 5, 6, 4}), kWaitASecond});
  EXPECT_EQ(SaveData.Hero.MapId, 1);
  EXPECT_EQ(SaveData.Hero.X, 10);
  EXPECT_EQ(SaveData.Hero.Y, 8);
  EXPECT_EQ(SaveData.Hero.Direction, kDirLeft);
  EXPECT_EQ(SaveData.Map.MapId(), 1);
}

TEST_F(MapCommands, ATeleportToMapZeroRaisesTheMapsErrorAndTheHeroStays) {
  World.SetVariable(1, 0);
  EXPECT_EQ(ErrorOf({TeleportTo(0, 5, 6)}), kInvalidMapMessage);
  SaveData.Interpreter.Clear();
  EXPECT_EQ(ErrorOf({L(10830, 0, {1, 2, 3})}), kInvalidMapMessage);
  EXPECT_EQ(SaveData.Hero.MapId, 1);
  EXPECT_EQ(SaveData.Hero.X, 10);
  EXPECT_FALSE(World.PendingTeleport);
}

TEST_F(MapCommands, AnEventIsPlacedAtTheTileOfConstantsOrVariablesKeptOnTheMap) {
  const struct {
    const char* What;
    int32_t Map;
    TLcfEventScriptLine Line;
    int32_t X, Y;
  } cases[] = {
      {"constants", 1, L(10860, 0, {1, 0, 12, 13}), 12, 13},
      {"variables", 1, L(10860, 0, {1, 1, 1, 2}), 17, 3},
      {"past the edges, clamped", 1, L(10860, 0, {1, 1, 3, 4}), 39, 0},
      {"past the edges of a looping map, wrapped", 3, L(10860, 0, {1, 1, 3, 4}), 19, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    SaveData.Interpreter.Clear();
    SaveData.Hero.Place(c.Map, 0, 0);
    World.Variables = {{1, 17}, {2, 3}, {3, 9999999}, {4, -9999999}};
    RunForeground({c.Line});
    EXPECT_EQ(Event(1).X, c.X);
    EXPECT_EQ(Event(1).Y, c.Y);
  }
}

// Map 2 is not loaded while the hero is on map 1: its size is not known there.
TEST_F(MapCommands, AVehicleIsPlacedOnTheMapAndTileOfConstantsOrVariablesKeptInBounds) {
  const struct {
    const char* What;
    int32_t HeroMap;
    TLcfEventScriptLine Line;
    int32_t Map, X, Y;
  } cases[] = {
      {"constants", 1, L(10850, 0, {1, 0, 1, 12, 13}), 1, 12, 13},
      {"variables", 1, L(10850, 0, {1, 1, 5, 1, 2}), 1, 17, 3},
      {"past the edges of the hero's map, clamped", 1, L(10850, 0, {1, 1, 5, 3, 4}), 1, 39, 0},
      {"past the edges of a looping map, wrapped", 3, L(10850, 0, {1, 1, 6, 3, 4}), 3, 19, 6},
      {"on a map not loaded, within the largest map", 1, L(10850, 0, {1, 1, 7, 3, 4}), 2, 16383, 0},
      {"on no map", 1, L(10850, 0, {1, 1, 8, 1, 2}), 0, 17, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    SaveData.Interpreter.Clear();
    SaveData.Hero.Place(c.HeroMap, 0, 0);
    World.Variables = {{1, 17}, {2, 3}, {3, 9999999}, {4, -9999999},
                       {5, 1},  {6, 3}, {7, 2},       {8, -4}};
    RunForeground({c.Line});
    EXPECT_EQ(SaveData.Vehicle2.MapId, c.Map);
    EXPECT_EQ(SaveData.Vehicle2.X, c.X);
    EXPECT_EQ(SaveData.Vehicle2.Y, c.Y);
  }
}

TEST_F(MapCommands, AVehiclePositionTakesADirectionFromConstantsAndOnlyNamesThreeVehicles) {
  RunForeground({L(10850, 0, {0, 0, 2, 4, 5, 1}), L(10850, 0, {2, 0, 1, 6, 7, 2})});
  EXPECT_EQ(SaveData.Vehicle1.MapId, 2);
  EXPECT_EQ(SaveData.Vehicle1.Direction, kDirUp);
  EXPECT_EQ(SaveData.Vehicle1.Facing, kDirUp);
  EXPECT_EQ(SaveData.Vehicle3.X, 6);
  EXPECT_EQ(SaveData.Vehicle3.Direction, kDirRight);
  EXPECT_EQ(SaveData.Vehicle2.Direction, kDirLeft) << "the ship was not named";

  const std::vector<uint8_t> before = SaveData.SaveToBytes();
  SaveData.Interpreter.Clear();
  RunForeground({L(10850, 0, {3, 0, 1, 1, 1}), L(10850, 0, {-1, 0, 1, 1, 1}), L(10650, 0, {3, 0}),
                 L(10650, 0, {-2147483647 - 1, 0})});
  SaveData.Interpreter.Clear();
  EXPECT_EQ(SaveData.SaveToBytes(), before);
}

TEST_F(MapCommands, AVehicleGraphicIsStoredUnlessItIsTheDatabasesOwn) {
  DataBase.System.AirshipName = "Vessels";
  DataBase.System.AirshipIndex = 7;
  const auto graphic = [](std::string name, int32_t index) {
    return TLcfEventScriptLine{10650, 0, std::move(name), {2, index}};
  };
  RunForeground({graphic("Balloon", 3)});
  EXPECT_EQ(SaveData.Vehicle3.GraphicOverrideName, "Balloon");
  EXPECT_EQ(SaveData.Vehicle3.GraphicOverrideIndex, 3);
  EXPECT_EQ(SaveData.Vehicle3.GraphicName, "Balloon");
  EXPECT_EQ(SaveData.Vehicle3.GraphicIndex, 3);
  EXPECT_EQ(SaveData.Vehicle1.GraphicOverrideName, "") << "only the airship was named";

  SaveData.Interpreter.Clear();
  RunForeground({graphic("Vessels", 7)});
  EXPECT_EQ(SaveData.Vehicle3.GraphicOverrideName, "");
  EXPECT_EQ(SaveData.Vehicle3.GraphicOverrideIndex, 0);
  EXPECT_EQ(SaveData.Vehicle3.GraphicName, "Vessels");
  EXPECT_EQ(SaveData.Vehicle3.GraphicIndex, 7);
}

TEST_F(MapCommands, EventPositionsTakeADirectionFromConstantsAndSwapTiles) {
  RunForeground({L(10860, 0, {1, 0, 12, 13, 4}), L(10870, 0, {1, 2})});
  EXPECT_EQ(Event(1).Direction, kDirLeft);
  EXPECT_EQ(Event(1).X, 7);
  EXPECT_EQ(Event(1).Y, 7);
  EXPECT_EQ(Event(2).X, 12);
  EXPECT_EQ(Event(2).Y, 13);
  EXPECT_EQ(Event(2).MapId, 0) << "placed as the command places events";
  SaveData.Interpreter.Clear();
  EXPECT_EQ(ErrorOf({L(10870, 0, {1, 99})}), kInvalidEventMessage);
}

TEST_F(MapCommands, TheTerrainAndTheEventOfATileGoIntoAVariable) {
  World.Variables = {{1, 7}, {2, 7}};
  RunForeground({
      L(10910, 0, {0, 3, 4, 11}),   // the terrain chip
      L(10910, 0, {0, 0, 0, 12}),   // another
      L(10910, 0, {0, 40, 0, 13}),  // off the map
      L(10920, 0, {0, 5, 5, 14}),   // event 1
      L(10920, 0, {1, 1, 2, 15}),   // event 2, at the variables' tile
      L(10920, 0, {0, 6, 6, 16}),   // nobody
  });
  EXPECT_EQ(Var(11), 7);
  EXPECT_EQ(Var(12), 1);
  EXPECT_EQ(Var(13), 0);
  EXPECT_EQ(Var(14), 1);
  EXPECT_EQ(Var(15), 2);
  EXPECT_EQ(Var(16), 0);
}

TEST_F(MapCommands, AMoveRouteStartsOnTheCharacterWithItsFrequencyInTheTable) {
  // Two steps right, then a change of graphic whose name runs past the parameters: dropped.
  RunForeground({L(11330, 0, {1, 12, 1, 0, 1, 1, 34, 9, 'a'}), L(11330, 0, {10001, 0, 0, 1, 3})});
  const TLcfgEventItem& event = Event(1);
  EXPECT_TRUE(event.ForcedRouteActive);
  ASSERT_EQ(event.ForcedRoute.Commands.size(), 2u);
  EXPECT_EQ(event.ForcedRoute.Commands[1].Code, 1);
  EXPECT_TRUE(event.ForcedRoute.Repeat);
  EXPECT_FALSE(event.ForcedRoute.SkipBlocked);
  EXPECT_EQ(event.Frequency, 8);
  const TLcfgParty& hero = SaveData.Hero;
  EXPECT_TRUE(hero.ForcedRouteActive);
  EXPECT_TRUE(hero.ForcedRoute.SkipBlocked);
  EXPECT_EQ(hero.Frequency, 1);

  SaveData.Interpreter.Clear();
  RunForeground({L(11350, 0)});
  EXPECT_FALSE(Event(1).ForcedRouteActive);
  EXPECT_FALSE(SaveData.Hero.ForcedRouteActive);
  SaveData.Interpreter.Clear();
  EXPECT_EQ(ErrorOf({L(11330, 0, {99, 4, 0, 0, 1})}), kInvalidEventMessage);
  SaveData.Interpreter.Clear();
  EXPECT_EQ(ErrorOf({L(11330, 0, {10002, 4, 0, 0, 1}), L(11320, 0, {10003, 31, 0, 0, 20, 5})}), "")
      << "a vehicle the hero does not ride is left alone";
}

TEST_F(MapCommands, WaitingForAllMovementHoldsTheNextLineWhileARouteRuns) {
  World.RoutesRunning = true;
  RunForeground({L(11340, 0), SetVar(0, 1, 1)});
  EXPECT_TRUE(SaveData.Interpreter.WaitForMoves);
  TLcfgScripter(SaveData.Interpreter, World).FrameStep();
  EXPECT_EQ(Var(1), 0);
  World.RoutesRunning = false;
  TLcfgScripter(SaveData.Interpreter, World).FrameStep();
  EXPECT_EQ(Var(1), 1);
}

TEST_F(MapCommands, ScrollingTheViewSetsTheTargetAndWaitsItsFrames) {
  const struct {
    const char* What;
    TLcfEventScriptLine Line;
    int32_t OffsetX;  // where the view stands when the line runs
    int32_t TargetX, TargetY, Speed, Wait;
    bool Follows;
  } cases[] = {
      {"right 5 tiles at speed 3", L(11060, 0, {2, 1, 5, 3, 1}), 2304, 1024, 1792, 16, 80, true},
      {"up 2 tiles, no wait", L(11060, 0, {2, 0, 2, 6, 0}), 2304, 2304, 2304, 128, 0, true},
      {"speed 9 taken as 6", L(11060, 0, {2, 2, 1, 9, 1}), 2304, 2304, 1536, 128, 2, true},
      {"a direction that is none", L(11060, 0, {2, 7, 5, 3, 1}), 2304, 2304, 1792, 16, 0, true},
      {"back over the hero", L(11060, 0, {3, 0, 0, 1, 1}), 1280, 2304, 1792, 4, 256, true},
      {"already there", L(11060, 0, {3, 0, 0, 1, 1}), 2304, 2304, 1792, 4, 0, true},
      {"the camera let go", L(11060, 0, {0}), 2304, 2304, 1792, 16, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    SaveData.Interpreter.Clear();
    World.Variables.clear();
    TLcfgParty& hero = SaveData.Hero;
    hero.ScreenOffsetX = hero.TargetOffsetX = c.OffsetX;
    hero.TargetOffsetY = hero.ScreenOffsetY = kHeroScreenOffsetY;
    hero.ScrollSpeed = 16;
    hero.CameraFollows = true;
    RunForeground({c.Line, SetVar(0, 9, 1)});
    EXPECT_EQ(hero.TargetOffsetX, c.TargetX);
    EXPECT_EQ(hero.TargetOffsetY, c.TargetY);
    EXPECT_EQ(hero.ScrollSpeed, c.Speed);
    EXPECT_EQ(hero.CameraFollows, c.Follows);
    int frames = 0;
    for (TLcfgScripter foreground(SaveData.Interpreter, World); Var(9) == 0 && frames < 1000;)
      foreground.FrameStep(), ++frames;
    EXPECT_EQ(frames, c.Wait) << "the frames before the next line";
  }
}

TEST_F(MapCommands, AFlashLastsTenthsOfASecondAndMayBeWaitedFor) {
  RunForeground(
      {L(11320, 0, {10001, 31, 10, 5, 20, 5, 1}), L(11320, 0, {2, 1, 2, 3, 4, INT32_MAX})});
  const TLcfgParty& hero = SaveData.Hero;
  EXPECT_EQ(hero.FlashRed, 31);
  EXPECT_EQ(hero.FlashBlue, 5);
  EXPECT_EQ(hero.FlashStrength, 20.0);
  EXPECT_EQ(hero.FlashFrames, 30);
  EXPECT_EQ(SaveData.Interpreter.WaitFrames, 29) << "the next line runs 30 frames later";
  TLcfgScripter foreground(SaveData.Interpreter, World);
  for (int frame = 0; frame < 30; ++frame) foreground.FrameStep();
  EXPECT_EQ(Event(2).FlashFrames, INT32_MAX) << "long flashes end at the counter's limit";
}

TEST_F(MapCommands, TheHeroHidesAndShowsItself) {
  RunForeground({L(11310, 0, {0})});
  EXPECT_TRUE(SaveData.Hero.Hidden);
  SaveData.Interpreter.Clear();
  RunForeground({L(11310, 0, {1})});
  EXPECT_FALSE(SaveData.Hero.Hidden);
}

TEST_F(MapCommands, TheMapsChipsetEncounterStepsAndSubstitutionsChange) {
  RunForeground({L(11710, 0, {2}), L(11740, 0, {33}), L(11750, 0, {0, 2, 5}),
                 L(11750, 0, {1, 3, 144}), L(11750, 0, {1, -1, 5}), L(11750, 0, {2, 3, 5})});
  const TLcfgMap& map = SaveData.Map;
  EXPECT_EQ(map.ChipSetId, 2);
  EXPECT_EQ(map.ChipSet(), &DataBase.ChipSets.Get(2));
  EXPECT_EQ(map.EncounterSteps, 33);
  EXPECT_EQ(map.LowerSubstitution[2], 5);
  EXPECT_EQ(map.LowerTile(3, 4), 5005);
  for (int chip = 0; chip < kUpperTileCount; ++chip)
    EXPECT_EQ(map.UpperSubstitution[chip], chip) << "chips outside the table change nothing";

  SaveData.Interpreter.Clear();
  EXPECT_EQ(ErrorOf({L(11710, 0, {9})}), kInvalidChipSetMessage);
  EXPECT_EQ(map.ChipSetId, 2) << "a chipset that does not exist is not stored";
}

TEST_F(MapCommands, TeleportPointsAreSetAndRemovedAndTheEscapePointSet) {
  RunForeground({L(11810, 0, {0, 2, 5, 6, 1, 9}), L(11810, 0, {0, 3, 1, 1, 0, 0}),
                 L(11810, 0, {1, 3}), L(11830, 0, {2, 7, 8, 1, 4})});
  const TLcfgTeleport& points = SaveData.Teleports;
  ASSERT_EQ(points.Count(), 2u);
  const TLcfgTeleportItem& point = points.Point(1);
  EXPECT_EQ(point.Id(), 2);
  EXPECT_EQ(point.X, 5);
  EXPECT_EQ(point.Y, 6);
  EXPECT_TRUE(point.SwitchOnArrival);
  EXPECT_EQ(point.Switch, 9);
  const TLcfgTeleportItem& escape = points.EscapePoint();
  EXPECT_EQ(escape.MapId, 2);
  EXPECT_EQ(escape.X, 7);
  EXPECT_EQ(escape.Y, 8);
  EXPECT_TRUE(escape.SwitchOnArrival);
  EXPECT_EQ(escape.Switch, 4);
}

}  // namespace
}  // namespace zenval
