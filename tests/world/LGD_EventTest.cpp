// Map events and common events: the page conditions, the page change, starting, the triggers,
// the movement types with their random draws, and a load that keeps the saved state.

#include "world/LGD_Event.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/CatalogBytes.h"
#include "support/CharacterMap.h"
#include "support/NamedCase.h"

namespace zenval {
namespace {

struct TTestConditions final : IEventGame {
  void ParallelStep(TLcfgBaseScripter& scripter) override {
    ++Steps[&scripter];
    if (OnStep) OnStep();
  }
  bool SwitchOn(int32_t id) const override { return Switches.count(id) != 0; }
  int32_t Variable(int32_t id) const override {
    const auto it = Variables.find(id);
    return it == Variables.end() ? 0 : it->second;
  }
  bool HasItem(int32_t id) const override { return Items.count(id) != 0; }
  bool InParty(int32_t actorId) const override { return Actors.count(actorId) != 0; }
  int32_t TimerSeconds(int timer) const override { return timer == 1 ? Timer1 : Timer2; }

  std::set<int32_t> Switches;
  std::map<int32_t, int32_t> Variables;
  std::set<int32_t> Items;
  std::set<int32_t> Actors;
  int32_t Timer1 = 0;
  int32_t Timer2 = 0;
  std::map<const TLcfgBaseScripter*, int> Steps;
  std::function<void()> OnStep;
};

// A script that shows a message and ends.
void GiveScript(TLcfBaseEventPageItem& page) {
  page.Script.Clear();
  page.Script.Add({.Code = 10110, .Indent = 0, .Text = "Hello", .Params = {}});
  page.Script.Add({});
}

class EventTest : public testing::Test {
 protected:
  EventTest() : Record(1) {
    Hero.Place(1, 5, 5);
    Map.HeroCharacter = &Hero;
  }
  TLcfEventPageItem& Page(int32_t id) { return Record.Pages.ItemById(id); }
  // The event at (x, y) on the map, listed before the hero.
  TLcfgEventItem& Event(int32_t x, int32_t y) {
    Record.X = x;
    Record.Y = y;
    Owned = std::make_unique<TLcfgEventItem>(Record, Map, Game);
    Map.Characters = {Owned.get(), &Hero};
    Map.Events = 1;
    Owned->Reset(1);
    return *Owned;
  }

  TTestMap Map;
  TTestCharacter Hero{0, Map};
  TTestConditions Game;
  TLcfEventItem Record;
  std::unique_ptr<TLcfgEventItem> Owned;
};

// --- Page conditions ---

struct ConditionCase : TNamedCase {
  uint8_t Flags;
  int32_t Compare;
  std::function<void(TTestConditions&)> Set;
  bool Holds;
};

std::vector<ConditionCase> ConditionCases() {
  using C = TLcfEventCondition;
  std::vector<ConditionCase> cases = {
      {{"NoFlagsHold"}, 0, 0, [](TTestConditions&) {}, true},
      {{"SwitchAOn"}, C::kSwitchA, 0, [](TTestConditions& g) { g.Switches = {3}; }, true},
      {{"SwitchAOff"}, C::kSwitchA, 0, [](TTestConditions& g) { g.Switches = {4}; }, false},
      {{"SwitchBOn"}, C::kSwitchB, 0, [](TTestConditions& g) { g.Switches = {4}; }, true},
      {{"SwitchBOff"}, C::kSwitchB, 0, [](TTestConditions& g) { g.Switches = {3}; }, false},
      {{"ItemHeld"}, C::kItem, 0, [](TTestConditions& g) { g.Items = {6}; }, true},
      {{"ItemMissing"}, C::kItem, 0, [](TTestConditions&) {}, false},
      {{"ActorInParty"}, C::kActor, 0, [](TTestConditions& g) { g.Actors = {2}; }, true},
      {{"ActorAway"}, C::kActor, 0, [](TTestConditions&) {}, false},
      {{"Timer1AtItsLimit"}, C::kTimer1, 0, [](TTestConditions& g) { g.Timer1 = 30; }, true},
      {{"Timer1AboveItsLimit"}, C::kTimer1, 0, [](TTestConditions& g) { g.Timer1 = 31; }, false},
      {{"Timer2AtItsLimit"}, C::kTimer2, 0, [](TTestConditions& g) { g.Timer2 = 40; }, true},
      {{"Timer2AboveItsLimit"}, C::kTimer2, 0, [](TTestConditions& g) { g.Timer2 = 41; }, false},
      // Every flag set: all must hold, and one that fails is enough.
      {{"AllHold"},
       127,
       0,
       [](TTestConditions& g) {
         g.Switches = {3, 4};
         g.Variables = {{5, 10}};
         g.Items = {6};
         g.Actors = {2};
       },
       true},
      {{"AllButTheActor"},
       127,
       0,
       [](TTestConditions& g) {
         g.Switches = {3, 4};
         g.Variables = {{5, 10}};
         g.Items = {6};
       },
       false},
  };
  // The variable (value 10) against a variable one below, equal and one above, by operator:
  // 0 =, 1 ≥, 2 ≤, 3 >, 4 <, 5 ≠.
  const char* names[] = {"Equal", "AtLeast", "AtMost", "Greater", "Less", "Different"};
  const bool holds[6][3] = {{false, true, false}, {false, true, true},  {true, true, false},
                            {false, false, true}, {true, false, false}, {true, false, true}};
  const char* sides[] = {"Below", "Same", "Above"};
  for (int op = 0; op < 6; ++op) {
    for (int side = 0; side < 3; ++side) {
      const int32_t value = 9 + side;
      // The names live as long as the cases: the deque never moves them.
      static std::deque<std::string> caseNames;
      ConditionCase c;
      c.Name = caseNames.emplace_back(std::string("Variable") + names[op] + sides[side]).c_str();
      c.Flags = C::kVariable;
      c.Compare = op;
      c.Set = [value](TTestConditions& g) { g.Variables = {{5, value}}; };
      c.Holds = holds[op][side];
      cases.push_back(std::move(c));
    }
  }
  return cases;
}

class ConditionTest : public testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionTest, HoldsByItsFlagsAndOperator) {
  TLcfEventCondition condition;
  condition.Flags = GetParam().Flags;
  condition.SwitchA = 3;
  condition.SwitchB = 4;
  condition.Variable = 5;
  condition.Value = 10;
  condition.Compare = GetParam().Compare;
  condition.Item = 6;
  condition.Actor = 2;
  condition.Timer1 = 30;
  condition.Timer2 = 40;
  TTestConditions game;
  GetParam().Set(game);
  EXPECT_EQ(ConditionsHold(condition, game), GetParam().Holds);
}

INSTANTIATE_TEST_SUITE_P(Event, ConditionTest, testing::ValuesIn(ConditionCases()), TCaseName());

TEST_F(EventTest, TheHighestPageWhoseConditionsHoldIsShown) {
  Page(1).CharSetName = "first";
  TLcfEventPageItem& second = Page(2);
  second.CharSetName = "second";
  second.Condition.Flags = TLcfEventCondition::kVariable;
  second.Condition.Variable = 1;
  second.Condition.Compare = 3;  // greater
  second.Condition.Value = 5;
  Game.Variables[1] = 6;
  TLcfgEventItem& event = Event(3, 3);
  EXPECT_EQ(event.PageNumber(), 2);
  EXPECT_EQ(event.GraphicName, "second");
  Game.Variables[1] = 5;
  event.SelectPage();
  EXPECT_EQ(event.PageNumber(), 1);
  EXPECT_EQ(event.GraphicName, "first");
}

// --- The page change ---

TEST_F(EventTest, ANewPageAppliesEverySettingAndTheSamePageChangesNothing) {
  Page(1).CharSetName = "old";
  TLcfEventPageItem& page = Page(2);
  page.Condition.Flags = TLcfEventCondition::kSwitchA;
  page.Condition.SwitchA = 1;
  page.CharSetName = "new";
  page.CharSetIndex = 3;
  page.Direction = kDirLeft;
  page.Pattern = 0;
  page.Translucent = 1;
  page.MoveType = kMoveRandomly;
  page.MoveFrequency = 3;  // a move wait of 64
  page.Layer = 2;
  page.NoOverlap = 1;
  page.AnimationType = 4;  // fixed direction, fixed pattern
  page.MoveSpeed = 5;
  page.MoveRoute.SetFromParams(RouteParams({kDirRight}));
  TLcfgEventItem& event = Event(3, 3);
  ASSERT_EQ(event.PageNumber(), 1);
  event.StartPending = event.Running = true;
  event.RouteIndex = 4;

  Game.Switches = {1};
  Map.Draws.Draws = {2};  // the random walker's wait: 64 × (3 + 2) div 5
  event.SelectPage();
  EXPECT_EQ(event.PageNumber(), 2);
  EXPECT_FALSE(event.StartPending);
  EXPECT_FALSE(event.Running);
  EXPECT_EQ(event.GraphicName, "new");
  EXPECT_EQ(event.GraphicIndex, 3);
  EXPECT_EQ(event.Direction, kDirLeft);
  EXPECT_EQ(event.Facing, kDirLeft);
  EXPECT_EQ(event.Pattern, 0);
  EXPECT_EQ(event.Transparency, 3);
  EXPECT_EQ(event.Frequency, 3);
  EXPECT_EQ(event.Layer, 2);
  EXPECT_TRUE(event.ForbidEventOverlap);
  EXPECT_EQ(event.Speed, 5);
  EXPECT_TRUE(event.DirectionFixed);
  EXPECT_EQ(event.MoveWait, 64);
  EXPECT_EQ(event.RouteIndex, 0);

  // The same page again: what changed since stays.
  event.Direction = kDirUp;
  event.StartPending = true;
  event.SelectPage();
  EXPECT_EQ(event.Direction, kDirUp);
  EXPECT_TRUE(event.StartPending);

  // No page: inert and passable.
  Record.Pages.Clear();
  event.SelectPage();
  EXPECT_EQ(event.PageNumber(), 0);
  EXPECT_EQ(event.Trigger(), kTriggerNone);
  EXPECT_FALSE(event.StartPending);
  EXPECT_TRUE(event.ThroughNow);
}

TEST_F(EventTest, ANewPageKeepsTheRouteIndexWhenItsRouteHasTheSameCommands) {
  Page(1).MoveRoute.SetFromParams(RouteParams({kDirRight}));
  TLcfEventPageItem& second = Page(2);
  second.MoveRoute.SetFromParams(RouteParams({kDirRight}));
  second.Condition.Flags = TLcfEventCondition::kSwitchA;
  second.Condition.SwitchA = 1;
  TLcfgEventItem& event = Event(3, 3);
  event.RouteIndex = 1;
  Game.Switches = {1};
  event.SelectPage();
  EXPECT_EQ(event.PageNumber(), 2);
  EXPECT_EQ(event.RouteIndex, 1);
}

// --- Starting ---

TEST_F(EventTest, AScriptThatDoesNothingNeverStarts) {
  TLcfgEventItem& event = Event(5, 4);
  event.Start();  // only the end line
  EXPECT_FALSE(event.StartPending);
  Page(1).Script.Clear();  // stored with no lines at all
  event.Start();
  EXPECT_FALSE(event.StartPending);
  GiveScript(Page(1));
  event.Start();
  EXPECT_TRUE(event.StartPending);
  EXPECT_TRUE(event.Running);
}

TEST_F(EventTest, StartingTurnsTheEventTowardTheHeroButKeepsItsDirection) {
  GiveScript(Page(1));
  Page(1).Direction = kDirUp;
  TLcfgEventItem& event = Event(5, 7);  // below the hero
  event.Start();
  EXPECT_EQ(event.Facing, kDirUp);
  EXPECT_EQ(event.Direction, kDirUp);
  event.Running = event.StartPending = false;
  event.Place(1, 8, 5);  // to the hero's right
  event.Start();
  EXPECT_EQ(event.Facing, kDirLeft);
  EXPECT_EQ(event.Direction, kDirUp);
}

TEST_F(EventTest, AnAutoStartPageStartsAsSoonAsItStands) {
  GiveScript(Page(1));
  Page(1).Trigger = kTriggerAutoStart;
  TLcfgEventItem& event = Event(1, 1);
  Map.Frame();
  EXPECT_TRUE(event.StartPending);
  EXPECT_FALSE(event.ByActionKey);
}

TEST_F(EventTest, ALayerOneTouchEventStartsWalkingIntoTheHeroAndALayerZeroOneOnItsTile) {
  GiveScript(Page(1));
  Page(1).Trigger = kTriggerEventTouch;
  Page(1).Layer = 1;
  Page(1).MoveType = kMoveVertical;
  Page(1).MoveFrequency = 8;             // no wait between moves
  TLcfgEventItem& walker = Event(5, 4);  // above the hero, walking down into it
  Map.Frame();
  EXPECT_TRUE(walker.StartPending);

  Page(1).Layer = 0;
  Page(1).MoveType = kMoveFixed;
  TLcfgEventItem& below = Event(5, 4);
  Map.Frame();
  EXPECT_FALSE(below.StartPending);
  TLcfgEventItem& under = Event(5, 5);
  Map.Frame();
  EXPECT_TRUE(under.StartPending);
}

// --- Movement ---

struct RandomWalkCase : TNamedCase {
  std::deque<int> Draws;
  uint8_t Direction;  // after the decision
  bool Moved;
  int32_t StopCount;
  int32_t MoveWait;
};

class RandomWalkTest : public EventTest, public testing::WithParamInterface<RandomWalkCase> {};

TEST_P(RandomWalkTest, DrawsItsNextMove) {
  Page(1).MoveType = kMoveRandomly;
  Page(1).MoveFrequency = 3;  // a move wait of 64
  Page(1).Direction = kDirDown;
  Map.Draws.Draws = {0};  // the page's first wait: 64 × 3 div 5 = 38
  TLcfgEventItem& event = Event(10, 10);
  ASSERT_EQ(event.MoveWait, 38);
  event.StopCount = 38;
  Map.Draws.Draws = GetParam().Draws;
  event.DecideMove();
  EXPECT_EQ(event.Direction, GetParam().Direction);
  EXPECT_EQ(event.Moving(), GetParam().Moved);
  EXPECT_EQ(event.StopCount, GetParam().StopCount);
  EXPECT_EQ(event.MoveWait, GetParam().MoveWait);
  EXPECT_TRUE(Map.Draws.Draws.empty());
}

INSTANTIATE_TEST_SUITE_P(Event, RandomWalkTest,
                         testing::Values(
                             // r, then after a step the next wait (3 + draw) × 64 div 5.
                             RandomWalkCase{{"ZeroTurnsLeft"}, {0, 3}, kDirRight, true, 38, 76},
                             RandomWalkCase{{"ThreeTurnsRight"}, {3, 0}, kDirLeft, true, 38, 38},
                             RandomWalkCase{{"FourTurnsAround"}, {4, 1}, kDirUp, true, 38, 51},
                             RandomWalkCase{
                                 {"SevenKeepsTheDirection"}, {7, 2}, kDirDown, true, 38, 64},
                             // 8 and 9 rest: the stop count is drawn below the move wait.
                             RandomWalkCase{{"EightRests"}, {8, 20}, kDirDown, false, 20, 38},
                             RandomWalkCase{{"NineRests"}, {9, 37}, kDirDown, false, 37, 38}),
                         TCaseName());

TEST_F(EventTest, ABlockedWalkerTurnsBackUntilSixtyFramesPastItsWait) {
  Page(1).MoveType = kMoveVertical;
  Page(1).MoveFrequency = 3;
  Page(1).Direction = kDirUp;
  Map.SetUpper(10, 9, kWallTile);
  Map.SetUpper(10, 11, kWallTile);
  TLcfgEventItem& event = Event(10, 10);
  event.StopCount = 64;
  event.DecideMove();
  EXPECT_FALSE(event.Moving());
  EXPECT_EQ(event.Direction, kDirUp);  // the failed turn leaves no trace
  EXPECT_EQ(event.StopCount, 64);
  event.StopCount = 64 + 60;
  event.DecideMove();
  EXPECT_EQ(event.StopCount, 0);
}

TEST_F(EventTest, EventsWaitWhileTheInterpreterRunsUnlessTheMessageOptionLetsThemMove) {
  Page(1).MoveType = kMoveVertical;
  Page(1).MoveFrequency = 8;
  TLcfgEventItem& event = Event(10, 10);
  Map.Idle = false;
  event.DecideMove();
  EXPECT_FALSE(event.Moving());
  Map.KeepMoving = true;
  event.DecideMove();
  EXPECT_TRUE(event.Moving());
}

TEST_F(EventTest, AParallelPageStepsOnceAFrameEvenWhenUpdatedEarly) {
  GiveScript(Page(1));
  Page(1).Trigger = kTriggerParallel;
  TLcfgEventItem& event = Event(2, 2);
  Map.ClearUpdated();
  event.Update();
  event.Update();  // as another character's move would
  EXPECT_EQ(Game.Steps[&event.Scripter], 1);
  ASSERT_TRUE(event.Scripter.IsRunning());
  EXPECT_EQ(event.Scripter.Top()->EventId, 1);
  Map.Frame();
  EXPECT_EQ(Game.Steps[&event.Scripter], 2);
}

TEST_F(EventTest, APageChangeDuringItsOwnParallelStepResetsTheScripterAfterTheStep) {
  GiveScript(Page(1));
  Page(1).Trigger = kTriggerParallel;
  TLcfEventPageItem& second = Page(2);
  second.Condition.Flags = TLcfEventCondition::kSwitchA;
  second.Condition.SwitchA = 1;
  TLcfgEventItem& event = Event(2, 2);
  bool runningInStep = false;
  int32_t pageInStep = 0;
  Game.OnStep = [&] {
    Game.Switches = {1};
    event.SelectPage();
    runningInStep = event.Scripter.IsRunning();
    pageInStep = event.PageNumber();
  };
  Map.Frame();
  EXPECT_EQ(event.PageNumber(), 2);
  EXPECT_TRUE(runningInStep);
  EXPECT_EQ(pageInStep, 1) << "the page does not change under its own running script";
  EXPECT_FALSE(event.Scripter.IsRunning());
}

// A command that runs whole frames itself (the game-over check waits so) updates the event
// again inside its own step.
TEST_F(EventTest, AFrameRunInsideAParallelStepNeitherStepsThePageAgainNorChangesItsPage) {
  GiveScript(Page(1));
  Page(1).Trigger = kTriggerParallel;
  TLcfEventPageItem& second = Page(2);
  second.Condition.Flags = TLcfEventCondition::kSwitchA;
  second.Condition.SwitchA = 1;
  TLcfgEventItem& event = Event(2, 2);
  int32_t pageAfterInnerFrame = 0;
  bool inner = false;
  Game.OnStep = [&] {
    if (inner) return;
    inner = true;
    Map.Frame();
    Game.Switches = {1};
    event.SelectPage();
    pageAfterInnerFrame = event.PageNumber();
  };
  Map.Frame();
  EXPECT_EQ(Game.Steps[&event.Scripter], 1);
  EXPECT_EQ(pageAfterInnerFrame, 1) << "still its own step";
  EXPECT_EQ(event.PageNumber(), 2);
}

TEST_F(EventTest, AParallelPageWhoseScriptDoesNothingNeverRuns) {
  Page(1).Trigger = kTriggerParallel;
  Page(1).Script.Clear();
  TLcfgEventItem& event = Event(2, 2);
  Map.Frame();
  EXPECT_FALSE(event.Scripter.IsRunning());
  EXPECT_EQ(Game.Steps[&event.Scripter], 0);
}

TEST_F(EventTest, ALoadKeepsTheSavedStateInsteadOfRedoingTheNewPage) {
  Page(1).MoveType = kMoveRandomly;
  Page(1).Direction = kDirDown;
  Map.Draws.Draws = {1};
  TLcfgEventItem& event = Event(4, 4);
  event.Direction = event.Facing = kDirLeft;
  event.MoveWait = 7;
  event.StartPending = true;
  event.RouteIndex = 2;
  const Bytes bytes = Saved(event);

  TLcfgEventItem loaded(Record, Map, Game);
  Load(loaded, bytes);  // draws nothing: the script of draws is empty
  EXPECT_EQ(loaded.PageNumber(), 1);
  EXPECT_EQ(loaded.Direction, kDirLeft);
  EXPECT_EQ(loaded.MoveWait, 7);
  EXPECT_TRUE(loaded.StartPending);
  EXPECT_EQ(loaded.RouteIndex, 2);
  EXPECT_EQ(Saved(loaded), bytes);
}

// --- Common events ---

TEST(CommonEvent, AutoStartAndParallelStepsWaitForTheirSwitch) {
  TTestConditions game;
  TLcfCommonEvent records;
  TLcfCommonEventItem& record = records.ItemById(1);
  record.SwitchCondition = true;
  record.Switch = 9;
  record.Trigger = kTriggerAutoStart;
  TLcfgCommonEventItem common(1, records, game);
  EXPECT_FALSE(common.WantsAutoStart());  // only an end line
  GiveScript(record);
  EXPECT_FALSE(common.WantsAutoStart());
  game.Switches = {9};
  EXPECT_TRUE(common.WantsAutoStart());

  record.Trigger = kTriggerParallel;
  EXPECT_FALSE(common.WantsAutoStart());
  common.ParallelStep();
  EXPECT_EQ(game.Steps[&common.Scripter], 1);
  game.Switches.clear();
  common.ParallelStep();
  EXPECT_EQ(game.Steps[&common.Scripter], 1);
  // A parallel script stored with no lines never runs.
  record.Script.Clear();
  game.Switches = {9};
  TLcfgCommonEventItem empty(1, records, game);
  empty.ParallelStep();
  EXPECT_FALSE(empty.Scripter.IsRunning());
}

// Database common events 1, 3 and 7: 3 starts by itself while switch 2 is on, 7 always; 1 runs
// in parallel.
struct CommonEvents : testing::Test {
  CommonEvents() {
    for (const int32_t id : {1, 3, 7}) GiveScript(Records.ItemById(id));
    Records.ItemById(1).Trigger = kTriggerParallel;
    Records.ItemById(3).Trigger = kTriggerAutoStart;
    Records.ItemById(3).SwitchCondition = true;
    Records.ItemById(3).Switch = 2;
    Records.ItemById(7).Trigger = kTriggerAutoStart;
    Events.Reset();
  }
  std::vector<int32_t> Ids() const {
    std::vector<int32_t> ids;
    for (size_t i = 0; i < Events.Count(); ++i) ids.push_back(Events.ItemAt(i)->Id());
    return ids;
  }

  TTestConditions Game;
  TLcfCommonEvent Records;
  TLcfgCommonEvent Events{Records, Game};
};

TEST_F(CommonEvents, AreOnePerDatabaseCommonEventNumberedByItsId) {
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 3, 7}));
  for (size_t i = 0; i < Events.Count(); ++i)
    EXPECT_EQ(Events.ItemAt(i)->Record(), Records.Find(Events.ItemAt(i)->Id()));
  ASSERT_NE(Events.FirstAutoStart(), nullptr);
  EXPECT_EQ(Events.FirstAutoStart()->Id(), 7) << "3 waits for its switch";
  Game.Switches = {2};
  EXPECT_EQ(Events.FirstAutoStart()->Id(), 3) << "the first in id order";

  Events.ParallelSteps();
  EXPECT_EQ(Game.Steps[&Events.Find(1)->Scripter], 1);
  EXPECT_EQ(Game.Steps.size(), 1u) << "only the parallel one steps";
  ASSERT_TRUE(Events.Find(1)->Scripter.IsRunning());
  EXPECT_EQ(Events.Find(1)->Scripter.Top()->EventId, 0);
}

TEST_F(CommonEvents, ALoadAddsThoseTheSaveLacksAndKeepsThoseTheDatabaseLacksInert) {
  Events.Find(1)->Scripter.StartScript(
      0, std::make_shared<const TLcfEventScriptList>(Records.ItemById(1).Script));
  Events.Find(1)->Scripter.WaitFrames = 12;
  // A save of common events 1 and 9.
  Events.Remove(3);
  Events.Remove(7);
  Events.ItemById(9);
  const Bytes bytes = Saved(Events);
  Events.Reset();
  Load(Events, bytes);
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 9}));
  Events.AddMissing();
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 3, 7, 9}));
  EXPECT_EQ(Events.Find(1)->Scripter.WaitFrames, 12);
  EXPECT_FALSE(Events.Find(3)->Scripter.IsRunning());

  TLcfgCommonEventItem& stray = *Events.Find(9);
  EXPECT_EQ(stray.Record(), nullptr);
  EXPECT_FALSE(stray.WantsAutoStart());
  stray.ParallelStep();
  EXPECT_EQ(Game.Steps.count(&stray.Scripter), 0u);
  Events.Remove(3);
  Events.Remove(7);
  EXPECT_EQ(Saved(Events), bytes) << "saved back as it was";
}

TEST_F(CommonEvents, FollowTheirTableWhenTheDatabaseIsReadAgain) {
  Records.Clear();
  EXPECT_EQ(Events.FirstAutoStart(), nullptr) << "no record, nothing runs";
  GiveScript(Records.ItemById(7));
  Records.ItemById(7).Trigger = kTriggerParallel;
  Events.ParallelSteps();
  EXPECT_EQ(Game.Steps[&Events.Find(7)->Scripter], 1);
  EXPECT_EQ(Events.Find(7)->Record(), Records.Find(7));
}

}  // namespace
}  // namespace zenval
