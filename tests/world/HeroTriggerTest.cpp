// The hero's starts: the events on its tile and ahead of it, the action key reaching across
// counters, and the events that walk into it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataBaseObj.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "files/ResourceLookup.h"
#include "support/HeadlessForm.h"
#include "support/TestGlyphSource.h"
#include "world/LGD_Party.h"
#include "world/SaveData.h"

namespace zenval {
namespace {

// An event of the test map: its tile, the trigger and layer of its one page, and whether its
// script does nothing.
struct TEventSpec {
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Trigger = kTriggerActionKey;
  uint8_t Layer = 1;
  bool EndOnly = false;
};

constexpr int32_t kCounterChip = 2;

// Map 1 of 40 × 30 tiles (chipset 1, whose upper chip 2 is a counter) with the hero at (10, 8);
// each case lays its own events and its counters on the hero's row.
class HeroTriggers : public testing::Test {
 protected:
  HeroTriggers() {
    DataBase.ChipSets.ItemById(1).UpperPassage[kCounterChip] = kPassageCounter;
    MapTree.ItemById(1);
    MapTree.StartPosition.PartyMap = 1;
    MapTree.StartPosition.PartyX = 10;
    MapTree.StartPosition.PartyY = 8;
  }

  void NewGame(const std::vector<TEventSpec>& events, const std::vector<int32_t>& counterColumns,
               uint8_t scrollType = 0) {
    TLcfMap map;
    map.Width = 40;
    map.Height = 30;
    map.SetScrollType(scrollType);
    map.UpperLayer.Resize(40, 30);
    for (const int32_t column : counterColumns)
      map.UpperLayer.SetTile(column, 8, 10000 + kCounterChip);
    for (size_t i = 0; i < events.size(); ++i) {
      TLcfEventItem& event = map.Events.ItemById(static_cast<int32_t>(i + 1));
      event.X = events[i].X;
      event.Y = events[i].Y;
      TLcfEventPageItem& page = event.Pages.ItemById(1);
      page.Trigger = events[i].Trigger;
      page.Layer = events[i].Layer;
      page.Script.Clear();
      if (!events[i].EndOnly) page.Script.Add({10220, 0, "", {0, 1, 0, 0, 0, 1}});
      page.Script.Add({0, 0, "", {}});
    }
    map.SaveToFile(Game.File(MapFileName(1)));
    SaveData.NewGame();
  }

  TLcfgEventItem& Event(int32_t id) { return *SaveData.Map.Events.Find(id); }

  TempFolder Game;
  TResourceLookup Resources{Game.Path(), Game.Path()};
  TLcfDataBase DataBase;
  TTestGlyphSource Glyphs;
  TLcfMapTree MapTree;
  TLcfgSaveData SaveData{DataBase, MapTree,           Resources,
                         Glyphs,   Game.Path() + "/", [] { return 1.0; }};
};

// The hero faces right from (10, 8); event 1 is the one looked for.
TEST_F(HeroTriggers, TheActionKeyReachesAcrossCountersUpToFourTilesAhead) {
  const struct {
    const char* What;
    TEventSpec Event;
    std::vector<int32_t> Counters;
    bool Starts;
  } cases[] = {
      {"next to the hero", {11, 8}, {}, true},
      {"behind one counter", {12, 8}, {11}, true},
      {"4 tiles ahead behind 3 counters", {14, 8}, {11, 12, 13}, true},
      {"5 tiles ahead behind 4 counters", {15, 8}, {11, 12, 13, 14}, false},
      {"behind a counter and a plain tile", {13, 8}, {11}, false},
      {"two tiles ahead with no counter", {12, 8}, {}, false},
      {"touch events are not reached across a counter", {12, 8, kTriggerHeroTouch}, {11}, false},
      {"below the hero's layer", {11, 8, kTriggerActionKey, 0}, {}, false},
      {"above the hero's layer", {11, 8, kTriggerActionKey, 2}, {}, false},
      {"a script that does nothing", {11, 8, kTriggerActionKey, 1, true}, {}, false},
  };
  for (const auto& c : cases) {
    NewGame({c.Event}, c.Counters);
    TLcfgParty& hero = SaveData.Hero;
    hero.Direction = kDirRight;
    hero.EncounterPending = true;
    const bool started = hero.TriggerAhead(c.Event.Trigger, true);
    EXPECT_EQ(started, c.Starts) << c.What;
    EXPECT_EQ(Event(1).StartPending, c.Starts) << c.What;
    EXPECT_EQ(Event(1).ByActionKey, c.Starts) << c.What;
    EXPECT_EQ(hero.EncounterPending, !c.Starts) << c.What << ": a start calls the battle off";
  }
}

TEST_F(HeroTriggers, AheadIsTheTileInTheHerosDirectionDiagonalsAndTheMapsSeamIncluded) {
  const struct {
    const char* What;
    uint8_t Direction;
    TEventSpec Event;
    uint8_t ScrollType;
    int32_t HeroX;
    bool Starts;
  } cases[] = {
      {"down-right", kDirDownRight, {11, 9}, 0, 10, true},
      {"up-left", kDirUpLeft, {9, 7}, 0, 10, true},
      {"left is not right", kDirLeft, {11, 8}, 0, 10, false},
      {"across the seam of a looping map", kDirRight, {0, 8}, 2, 39, true},
      {"not across the edge of a map that does not loop", kDirRight, {0, 8}, 0, 39, false},
  };
  for (const auto& c : cases) {
    NewGame({c.Event}, {}, c.ScrollType);
    TLcfgParty& hero = SaveData.Hero;
    hero.X = c.HeroX;
    hero.Direction = c.Direction;
    EXPECT_EQ(hero.TriggerAhead(kTriggerActionKey, true), c.Starts) << c.What;
  }
}

TEST_F(HeroTriggers, HereStartsTheEventsOnTheHerosTileBelowOrAboveItButNotBesideIt) {
  NewGame({{10, 8, kTriggerActionKey, 0},
           {10, 8, kTriggerActionKey, 1},
           {10, 8, kTriggerActionKey, 2},
           {10, 8, kTriggerHeroTouch, 0},
           {11, 8, kTriggerActionKey, 0}},
          {});
  TLcfgParty& hero = SaveData.Hero;
  EXPECT_TRUE(hero.TriggerHere(kTriggerActionKey, false));
  EXPECT_TRUE(Event(1).StartPending);
  EXPECT_FALSE(Event(1).ByActionKey);
  EXPECT_FALSE(Event(2).StartPending) << "on the hero's layer";
  EXPECT_TRUE(Event(3).StartPending);
  EXPECT_FALSE(Event(4).StartPending) << "another trigger";
  EXPECT_FALSE(Event(5).StartPending) << "another tile";
  EXPECT_TRUE(hero.TriggerHere(kTriggerActionKey, false)) << "those waiting count as started";

  Event(4).Active = false;
  EXPECT_FALSE(hero.TriggerHere(kTriggerHeroTouch, false)) << "an erased event";
  Event(4).Active = true;
  hero.Aboard = true;
  hero.Vehicle = kVehicleAirship;
  EXPECT_FALSE(hero.TriggerHere(kTriggerHeroTouch, false)) << "nothing while in the airship";
  EXPECT_FALSE(hero.TriggerAhead(kTriggerActionKey, false));
}

// A layer-1 touch event walking into the hero starts; a layer-0 one only once it stands on the
// hero's tile.
TEST_F(HeroTriggers, AnEventTouchEventStartsWalkingIntoTheHeroOrStandingOnItsTile) {
  NewGame({{11, 8, kTriggerEventTouch, 1},
           {10, 8, kTriggerEventTouch, 0},
           {12, 8, kTriggerEventTouch, 0}},
          {});
  EXPECT_FALSE(Event(2).StartPending);
  Event(2).Update();
  EXPECT_TRUE(Event(2).StartPending) << "standing on the hero's tile";

  Event(1).Step(kDirLeft);
  EXPECT_FALSE(Event(1).Moving()) << "the hero is in the way";
  EXPECT_TRUE(Event(1).StartPending);
  EXPECT_FALSE(Event(1).ByActionKey);
  EXPECT_EQ(Event(1).Facing, kDirLeft) << "toward the hero";

  Event(3).Step(kDirLeft);
  EXPECT_TRUE(Event(3).Moving()) << "below the hero nothing is in its way";
  EXPECT_FALSE(Event(3).StartPending);
}

// The hero does not step while something waits for the foreground interpreter: an auto-start
// common event that its switch lets start, or a started map event.
TEST_F(HeroTriggers, AnAutoStartCommonEventOrAStartedMapEventKeepsTheHeroWaiting) {
  TLcfCommonEventItem& common = DataBase.CommonEvents.ItemById(1);
  common.Trigger = kCommonEventAutoStart;
  common.SwitchCondition = true;
  common.Switch = 3;
  common.Script.Add({10220, 0, "", {0, 1, 0, 0, 0, 1}});
  common.Script.Add({0, 0, "", {}});
  NewGame({{11, 8}}, {});
  const TFieldMap& field = SaveData.Characters;
  EXPECT_FALSE(field.StartWaiting()) << "the switch is off";
  SaveData.System.SetSwitch(3, true);
  EXPECT_TRUE(field.StartWaiting());
  SaveData.System.SetSwitch(3, false);
  SaveData.Hero.Direction = kDirRight;
  ASSERT_TRUE(SaveData.Hero.TriggerAhead(kTriggerActionKey, true));
  EXPECT_TRUE(field.StartWaiting()) << "event 1 waits";
}

}  // namespace
}  // namespace zenval
