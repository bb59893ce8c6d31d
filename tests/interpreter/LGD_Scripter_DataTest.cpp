// The data commands over the fake world: control switches and variables with every target,
// operation and operand, the timers, gold and items, and every condition of the conditional
// branch.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeScriptWorld.h"
#include "interpreter/ScriptHandlers.h"
#include "support/NamedCase.h"
#include "world/LGD_System.h"

namespace zenval {
namespace {

using TSetup = std::function<void(TFakeScriptWorld&)>;

// One interpreter whose top frame belongs to event eventId, started by the action key or not.
struct TDataRun {
  explicit TDataRun(int32_t eventId = 0, bool byActionKey = false) {
    State.Push(eventId, MakeScript({L(0, 0)}), byActionKey);
  }
  void Run(void (*handler)(TLcfgBaseScripterRun&, const TLcfEventScriptLine&),
           const TLcfEventScriptLine& line) {
    handler(Run_, line);
  }
  bool Holds(const TLcfEventScriptLine& line) {
    return script_commands::ConditionHolds(Run_, line);
  }

  TFakeScriptWorld World;
  TLcfgBaseScripter State;

 private:
  TLcfgScripter Run_{State, World};
};

TLcfEventScriptLine Variables(std::vector<int32_t> params) {
  return L(10220, 0, std::move(params));
}

// --- operands × operations ---

struct TOperandCase : TNamedCase {
  TSetup Setup;
  int32_t Kind, P5, P6;
  // v1 = 17 after set, add, subtract, multiply, divide and remainder.
  std::array<int32_t, 6> After;
};

class VariableOperand : public testing::TestWithParam<TOperandCase> {};

TEST_P(VariableOperand, EachOperationOnSeventeenStoresItsResult) {
  const TOperandCase& c = GetParam();
  for (int32_t operation = 0; operation < 6; ++operation) {
    TDataRun run;
    if (c.Setup) c.Setup(run.World);
    run.World.SetVariable(1, 17);
    run.Run(script_commands::ControlVariables, Variables({0, 1, 0, operation, c.Kind, c.P5, c.P6}));
    EXPECT_EQ(run.World.GetVariable(1), c.After[static_cast<size_t>(operation)])
        << "operation " << operation;
    EXPECT_EQ(run.World.Refreshes, 1);
  }
}

TTestCharacter& Place(TFakeScriptWorld& world, int32_t ref, int32_t x, int32_t y, uint8_t facing) {
  TTestCharacter& character = world.AddCharacter(ref);
  character.MapId = 3;
  character.X = x;
  character.Y = y;
  character.Facing = facing;
  return character;
}

INSTANTIATE_TEST_SUITE_P(
    Operands, VariableOperand,
    testing::Values(
        TOperandCase{{"Constant"}, {}, 0, 5, 0, {5, 22, 12, 85, 3, 2}},
        TOperandCase{{"Variable"},
                     [](TFakeScriptWorld& w) { w.SetVariable(2, 5); },
                     1,
                     2,
                     0,
                     {5, 22, 12, 85, 3, 2}},
        TOperandCase{{"VariableOfAVariable"},
                     [](TFakeScriptWorld& w) {
                       w.SetVariable(3, 2);
                       w.SetVariable(2, -5);
                     },
                     2,
                     3,
                     0,
                     {-5, 12, 22, -85, -3, 2}},
        TOperandCase{{"RandomBetweenTheLargerAndTheSmaller"},
                     [](TFakeScriptWorld& w) { w.NextRandom = 3; },
                     3,
                     10,
                     1,
                     {4, 21, 13, 68, 4, 1}},
        TOperandCase{{"ItemsHeld"},
                     [](TFakeScriptWorld& w) { w.Party().AddItem(kPotion, 5); },
                     4,
                     kPotion,
                     0,
                     {5, 22, 12, 85, 3, 2}},
        TOperandCase{{"ItemsEquipped"}, {}, 4, kSword, 1, {1, 18, 16, 17, 17, 0}},
        TOperandCase{{"ItemsOfAnotherKindAreZero"},
                     [](TFakeScriptWorld& w) { w.Party().AddItem(kPotion, 5); },
                     4,
                     kPotion,
                     2,
                     {0, 17, 17, 0, 17, 0}},
        TOperandCase{{"ActorsLevel"}, {}, 5, 2, 0, {3, 20, 14, 51, 5, 2}},
        TOperandCase{{"ActorsExperience"},
                     [](TFakeScriptWorld& w) { w.Actors().Get(1).Exp = 40; },
                     5,
                     1,
                     1,
                     {40, 57, -23, 680, 0, 17}},
        TOperandCase{{"ActorsHp"},
                     [](TFakeScriptWorld& w) { w.Actors().Get(1).Hp = 9; },
                     5,
                     1,
                     2,
                     {9, 26, 8, 153, 1, 8}},
        TOperandCase{{"ActorsMaxHp"}, {}, 5, 1, 4, {110, 127, -93, 1870, 0, 17}},
        TOperandCase{{"ActorsAttackWithItsSword"}, {}, 5, 1, 6, {31, 48, -14, 527, 0, 17}},
        TOperandCase{{"ActorsAgility"}, {}, 5, 1, 9, {13, 30, 4, 221, 1, 4}},
        TOperandCase{{"ActorsFirstEquipmentSlot"}, {}, 5, 1, 10, {2, 19, 15, 34, 8, 1}},
        TOperandCase{{"ActorsLastEquipmentSlot"}, {}, 5, 1, 14, {0, 17, 17, 0, 17, 0}},
        TOperandCase{{"ActorsUnknownField"}, {}, 5, 1, 15, {0, 17, 17, 0, 17, 0}},
        TOperandCase{{"EventsX"},
                     [](TFakeScriptWorld& w) { Place(w, 5, 7, 2, 0); },
                     6,
                     5,
                     1,
                     {7, 24, 10, 119, 2, 3}},
        TOperandCase{{"EventsMap"},
                     [](TFakeScriptWorld& w) { Place(w, 5, 7, 2, 0); },
                     6,
                     5,
                     0,
                     {3, 20, 14, 51, 5, 2}},
        TOperandCase{{"HerosFacingLeftAsFour"},
                     [](TFakeScriptWorld& w) { Place(w, 10001, 1, 1, 3); },
                     6,
                     10001,
                     3,
                     {4, 21, 13, 68, 4, 1}},
        TOperandCase{{"HerosScreenXFromTheTile"},
                     [](TFakeScriptWorld& w) { Place(w, 10001, 2, 1, 0); },
                     6,
                     10001,
                     4,
                     {40, 57, -23, 680, 0, 17}},
        TOperandCase{{"AVehicleTheMapLacksIsZero"}, {}, 6, 10003, 1, {0, 17, 17, 0, 17, 0}},
        TOperandCase{{"Gold"},
                     [](TFakeScriptWorld& w) { w.Party().GainGold(300); },
                     7,
                     0,
                     0,
                     {300, 317, -283, 5100, 0, 17}},
        TOperandCase{{"TimerOneSeconds"},
                     [](TFakeScriptWorld& w) { w.Party().SetTimer(0, 10); },
                     7,
                     1,
                     0,
                     {10, 27, 7, 170, 1, 7}},
        TOperandCase{{"PartySize"}, {}, 7, 2, 0, {2, 19, 15, 34, 8, 1}},
        TOperandCase{{"SavesMade"},
                     [](TFakeScriptWorld& w) { w.System().SaveCount = 9; },
                     7,
                     3,
                     0,
                     {9, 26, 8, 153, 1, 8}},
        TOperandCase{{"Battles"},
                     [](TFakeScriptWorld& w) { w.Party().Battles = 4; },
                     7,
                     4,
                     0,
                     {4, 21, 13, 68, 4, 1}},
        TOperandCase{{"Victories"},
                     [](TFakeScriptWorld& w) { w.Party().Victories = 6; },
                     7,
                     5,
                     0,
                     {6, 23, 11, 102, 2, 5}},
        TOperandCase{{"Defeats"},
                     [](TFakeScriptWorld& w) { w.Party().Defeats = 8; },
                     7,
                     6,
                     0,
                     {8, 25, 9, 136, 2, 1}},
        TOperandCase{{"Escapes"},
                     [](TFakeScriptWorld& w) { w.Party().Escapes = 3; },
                     7,
                     7,
                     0,
                     {3, 20, 14, 51, 5, 2}},
        TOperandCase{{"MusicPosition"},
                     [](TFakeScriptWorld& w) { w.MusicMs = 1234; },
                     7,
                     8,
                     0,
                     {1234, 1251, -1217, 20978, 0, 17}},
        TOperandCase{{"TimerTwoSeconds"},
                     [](TFakeScriptWorld& w) { w.Party().SetTimer(1, 3); },
                     7,
                     9,
                     0,
                     {3, 20, 14, 51, 5, 2}},
        TOperandCase{{"AnotherValueIsZero"}, {}, 7, 10, 0, {0, 17, 17, 0, 17, 0}},
        TOperandCase{{"EnemiesOutsideABattleAreZero"}, {}, 8, 1, 0, {0, 17, 17, 0, 17, 0}},
        TOperandCase{{"AnUnknownOperandIsZero"}, {}, 9, 5, 0, {0, 17, 17, 0, 17, 0}}),
    TCaseName());

// --- arithmetic edges ---

struct TArithmeticCase : TNamedCase {
  int32_t Start, Operation, Operand, After;
};

class VariableArithmetic : public testing::TestWithParam<TArithmeticCase> {};

TEST_P(VariableArithmetic, TheResultIsComputedWideAndClamped) {
  const TArithmeticCase& c = GetParam();
  TDataRun run;
  run.World.SetVariable(1, c.Start);
  run.World.SetVariable(2, c.Operand);
  run.Run(script_commands::ControlVariables, Variables({0, 1, 0, c.Operation, 1, 2}));
  EXPECT_EQ(run.World.GetVariable(1), c.After);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, VariableArithmetic,
    testing::Values(
        TArithmeticCase{{"SetAboveTheLimit"}, 0, 0, 10000000, 9999999},
        TArithmeticCase{{"MultiplyPastTheLimit"}, 9999999, 3, 10, 9999999},
        TArithmeticCase{{"SubtractBelowTheLimit"}, -9999999, 2, 5, -9999999},
        TArithmeticCase{{"AddTwoLargestIntegers"}, INT32_MAX, 1, INT32_MAX, 9999999},
        TArithmeticCase{{"MultiplyTwoSmallestIntegers"}, INT32_MIN, 3, INT32_MIN, 9999999},
        TArithmeticCase{{"DivideTheSmallestByMinusOne"}, INT32_MIN, 4, -1, 9999999},
        TArithmeticCase{{"DivideByZeroDividesByOne"}, 1234, 4, 0, 1234},
        TArithmeticCase{{"RemainderByZeroIsZero"}, 1234, 5, 0, 0},
        TArithmeticCase{{"DivisionTruncatesTowardZero"}, -7, 4, 2, -3},
        TArithmeticCase{{"RemainderTakesTheDividendsSign"}, -7, 5, 3, -1},
        TArithmeticCase{{"RemainderOfAPositiveByANegative"}, 7, 5, -3, 1},
        TArithmeticCase{{"AnUnknownOperationChangesNothing"}, INT32_MAX, 6, 3, INT32_MAX}),
    TCaseName());

TEST(ControlVariables, ARandomSpanAcrossTheWholeRangeStaysWithinItsEnds) {
  const struct {
    int32_t Low, High, Draw, Value;
  } wide[] = {{INT32_MAX, INT32_MIN, 0, kVariableMin},
              {-5, INT32_MAX, INT32_MAX - 1, kVariableMax}};
  for (const auto& c : wide) {
    TDataRun run;
    run.World.NextRandom = c.Draw;
    run.Run(script_commands::ControlVariables, Variables({0, 1, 0, 0, 3, c.Low, c.High}));
    EXPECT_EQ(run.World.GetVariable(1), c.Value) << c.Low << " … " << c.High;
  }
  for (const int32_t draw : {0, 9, 10}) {
    TDataRun run;
    run.World.NextRandom = draw;
    run.Run(script_commands::ControlVariables, Variables({0, 1, 0, 0, 3, 10, 1}));
    EXPECT_EQ(run.World.GetVariable(1), draw % 10 + 1);
  }
}

TEST(ControlVariables, ARangeEvaluatesItsOperandAgainForEachVariable) {
  TDataRun run;
  run.World.SetVariable(1, 1);
  run.Run(script_commands::ControlVariables, Variables({1, 1, 3, 1, 1, 1}));  // v1..v3 += v1
  EXPECT_EQ(run.World.Variables, (std::map<int32_t, int32_t>{{1, 2}, {2, 2}, {3, 2}}));
}

TEST(ControlVariables, TargetsBelowOneOrAboveTheCapAndBackwardRangesChangeNothing) {
  TDataRun run;
  run.Run(script_commands::ControlVariables, Variables({1, 5, 3, 0, 0, 8}));
  run.Run(script_commands::ControlVariables, Variables({2, 9, 0, 0, 0, 8}));  // v[v9] = v[0]
  run.Run(script_commands::ControlVariables, Variables({1, INT32_MIN, 0, 0, 0, 8}));
  run.Run(script_commands::ControlVariables, Variables({0, kMaxSwitchVariableId + 1, 0, 0, 0, 8}));
  EXPECT_TRUE(run.World.Variables.empty());
  EXPECT_EQ(run.World.Refreshes, 4) << "the refresh still happens";
  run.Run(script_commands::ControlVariables, Variables({1, -3, 2, 0, 0, 8}));
  EXPECT_EQ(run.World.Variables, (std::map<int32_t, int32_t>{{1, 8}, {2, 8}}));
}

TEST(ControlVariables, ARangeToTheLargestIntegerStopsAtTheCap) {
  TDataRun run;
  run.Run(script_commands::ControlVariables,
          Variables({1, kMaxSwitchVariableId - 1, INT32_MAX, 0, 0, 8}));
  EXPECT_EQ(run.World.Variables,
            (std::map<int32_t, int32_t>{{kMaxSwitchVariableId - 1, 8}, {kMaxSwitchVariableId, 8}}));
}

TEST(ControlVariables, AMissingMapEventOrActorRaisesItsTablesMessage) {
  const struct {
    TLcfEventScriptLine Line;
    const char* Message;
  } cases[] = {
      {Variables({0, 1, 0, 0, 6, 99, 1}), kInvalidEventMessage},
      {Variables({0, 1, 0, 0, 6, 10005, 1}), kInvalidEventMessage},  // a common event's own
      {Variables({0, 1, 0, 0, 5, 9, 0}), kInvalidActorMessage},
  };
  for (const auto& c : cases) {
    TDataRun run;
    try {
      run.Run(script_commands::ControlVariables, c.Line);
      ADD_FAILURE() << "no error for " << c.Message;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.Message);
    }
    EXPECT_TRUE(run.World.Variables.empty());
  }
}

TEST(ControlVariables, ThisEventIsTheEventOfTheFrame) {
  TDataRun run(5);
  Place(run.World, 5, 7, 2, 0);
  run.Run(script_commands::ControlVariables, Variables({0, 1, 0, 0, 6, 10005, 2}));
  EXPECT_EQ(run.World.GetVariable(1), 2);
}

// --- switches ---

TEST(ControlSwitches, OnOffAndToggleBySingleRangeAndVariable) {
  TDataRun run;
  TFakeScriptWorld& world = run.World;
  world.SetSwitch(2, true);
  run.Run(script_commands::ControlSwitches, L(10210, 0, {1, 1, 3, 2}));  // toggle 1..3
  EXPECT_EQ(world.Switches, (std::map<int32_t, bool>{{1, true}, {2, false}, {3, true}}));
  run.Run(script_commands::ControlSwitches, L(10210, 0, {0, 3, 0, 1}));  // 3 off
  world.SetVariable(7, 4);
  run.Run(script_commands::ControlSwitches, L(10210, 0, {2, 7, 0, 0}));  // s[v7] on
  run.Run(script_commands::ControlSwitches, L(10210, 0, {0, 1, 0, 3}));  // unknown: nothing
  EXPECT_EQ(world.Switches,
            (std::map<int32_t, bool>{{1, true}, {2, false}, {3, false}, {4, true}}));
  EXPECT_EQ(world.Refreshes, 4);
}

TEST(ControlSwitches, AVariableHoldingZeroOrABackwardRangeChangesNothing) {
  TDataRun run;
  run.Run(script_commands::ControlSwitches, L(10210, 0, {2, 7, 0, 0}));
  run.Run(script_commands::ControlSwitches, L(10210, 0, {1, 9, 4, 2}));
  EXPECT_TRUE(run.World.Switches.empty());
  EXPECT_EQ(run.World.Refreshes, 2);
}

TEST(ControlSwitches, ARangeFromTheSmallestIntegerStartsAtOne) {
  TDataRun run;
  run.Run(script_commands::ControlSwitches, L(10210, 0, {1, INT32_MIN, 2, 0}));
  EXPECT_EQ(run.World.Switches, (std::map<int32_t, bool>{{1, true}, {2, true}}));
}

// --- timers, gold, items ---

TEST(ControlTimer, SetStartAndStopEitherTimer) {
  TDataRun run;
  TLcfgPartyInfo& party = run.World.Party();
  run.World.SetVariable(4, 3);
  run.Run(script_commands::ControlTimer, L(10230, 0, {0, 0, 10, 0, 0, 0}));  // timer 1: 10 s
  run.Run(script_commands::ControlTimer, L(10230, 0, {0, 1, 4, 0, 0, 1}));   // timer 2: v4 s
  run.Run(script_commands::ControlTimer, L(10230, 0, {1, 0, 0, 1, 0, 0}));   // start 1, shown
  run.Run(script_commands::ControlTimer, L(10230, 0, {1, 0, 0, 0, 1, 1}));   // start 2, battle
  EXPECT_EQ(party.Timer1Frames, 659);
  EXPECT_EQ(party.Timer2Frames, 239);
  EXPECT_TRUE(party.Timer1Active && party.Timer1Visible && !party.Timer1InBattle);
  EXPECT_TRUE(party.Timer2Active && !party.Timer2Visible && party.Timer2InBattle);
  run.Run(script_commands::ControlTimer, L(10230, 0, {2, 0, 0, 0, 0, 1}));  // stop 2
  run.Run(script_commands::ControlTimer, L(10230, 0, {1, 0, 0, 1, 1, 2}));  // no timer 3
  EXPECT_FALSE(party.Timer2Active || party.Timer2Visible || party.Timer2InBattle);
  EXPECT_TRUE(party.Timer1Active);
  EXPECT_EQ(run.World.Refreshes, 6);
}

TEST(ControlTimer, SecondsBeyondTheLimitOrBelowZeroAreBounded) {
  const struct {
    int32_t Seconds, Frames;
  } cases[] = {{INT32_MAX, kMaxTimerFrames}, {6000, kMaxTimerFrames}, {-5, 0}, {INT32_MIN, 0}};
  for (const auto& c : cases) {
    TDataRun run;
    run.World.SetVariable(1, c.Seconds);
    run.Run(script_commands::ControlTimer, L(10230, 0, {0, 1, 1, 0, 0, 0}));
    EXPECT_EQ(run.World.Party().Timer1Frames, c.Frames) << c.Seconds << " s";
  }
}

TEST(ChangeGold, GainAndLossStayWithinZeroAndTheLimit) {
  const struct {
    int32_t Start, Operation, Amount, Gold;
  } cases[] = {
      {100, 0, 50, 150},
      {999990, 0, 20, kMaxGold},
      {100, 0, INT32_MAX, kMaxGold},
      {100, 0, -500, 0},
      {100, 1, 30, 70},
      {100, 1, 500, 0},
      {100, 1, INT32_MIN, kMaxGold},
      {100, 2, 50, 100},
  };
  for (const auto& c : cases) {
    TDataRun run;
    run.World.Party().Gold = c.Start;
    run.World.SetVariable(3, c.Amount);
    run.Run(script_commands::ChangeGold, L(10310, 0, {c.Operation, 1, 3}));
    EXPECT_EQ(run.World.Party().Gold, c.Gold)
        << c.Start << " op " << c.Operation << " " << c.Amount;
    EXPECT_EQ(run.World.Refreshes, 0);
  }
}

TEST(ChangeItems, CountsStayWithinOneAndNinetyNineAndAnEmptiedEntryGoes) {
  TDataRun run;
  TLcfgPartyInfo& party = run.World.Party();
  run.World.SetVariable(1, kShield);
  run.World.SetVariable(2, 60);
  run.Run(script_commands::ChangeItems, L(10320, 0, {0, 1, 1, 1, 2}));  // + v2 of item v1
  run.Run(script_commands::ChangeItems, L(10320, 0, {0, 0, kShield, 0, 60}));
  EXPECT_EQ(party.ItemCount(kShield), 99);
  run.Run(script_commands::ChangeItems, L(10320, 0, {0, 0, kPotion, 0, 2}));
  run.Run(script_commands::ChangeItems, L(10320, 0, {1, 0, kShield, 0, 100}));
  run.Run(script_commands::ChangeItems, L(10320, 0, {0, 0, kPotion, 0, -4}));
  run.Run(script_commands::ChangeItems, L(10320, 0, {1, 0, kPotion, 0, -4}));
  run.Run(script_commands::ChangeItems, L(10320, 0, {2, 0, kPotion, 0, 1}));
  run.Run(script_commands::ChangeItems, L(10320, 0, {0, 0, 0, 0, 1}));
  EXPECT_EQ(party.ItemKinds(), 1);
  EXPECT_EQ(party.ItemIdAt(0), kPotion);
  EXPECT_EQ(party.ItemCountAt(0), 2);
  EXPECT_EQ(run.World.Refreshes, 8);
}

// --- conditions ---

struct TConditionCase : TNamedCase {
  TSetup Setup;
  std::vector<int32_t> Params;
  bool Holds;
  const char* Text = "";
};

class Condition : public testing::TestWithParam<TConditionCase> {};

TEST_P(Condition, HoldsOrNot) {
  const TConditionCase& c = GetParam();
  TDataRun run(5, true);
  TFakeScriptWorld& world = run.World;
  // Shared ground: v1 = 5, v2 = 6, switch 3 on, 300 gold, 3 potions, the timers at 10 and 2 s,
  // Aren poisoned, the hero facing right on a ship, event 5 facing down, music looped.
  world.SetVariable(1, 5);
  world.SetVariable(2, 6);
  world.SetSwitch(3, true);
  world.Party().GainGold(300);
  world.Party().AddItem(kPotion, 3);
  world.Party().SetTimer(0, 10);
  world.Party().SetTimer(1, 2);
  world.Actors().Get(1).AddState(kPoison);
  Place(world, 10001, 1, 1, 1);
  Place(world, 5, 2, 2, 2);
  world.RiddenVehicle = 2;
  world.Looped = true;
  if (c.Setup) c.Setup(world);
  TLcfEventScriptLine line = L(12010, 0, c.Params);
  line.Text = c.Text;
  EXPECT_EQ(run.Holds(line), c.Holds);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Condition,
    testing::Values(TConditionCase{{"SwitchOn"}, {}, {0, 3, 0}, true},
                    TConditionCase{{"SwitchOnWhenOff"}, {}, {0, 4, 0}, false},
                    TConditionCase{{"SwitchOff"}, {}, {0, 4, 1}, true},
                    TConditionCase{{"SwitchOffWhenOn"}, {}, {0, 3, 1}, false},
                    TConditionCase{{"VariableEqual"}, {}, {1, 1, 0, 5, 0}, true},
                    TConditionCase{{"VariableAtLeast"}, {}, {1, 1, 0, 6, 1}, false},
                    TConditionCase{{"VariableAtMost"}, {}, {1, 1, 0, 5, 2}, true},
                    TConditionCase{{"VariableAbove"}, {}, {1, 1, 0, 5, 3}, false},
                    TConditionCase{{"VariableBelowAnotherVariable"}, {}, {1, 1, 1, 2, 4}, true},
                    TConditionCase{{"VariableNotEqual"}, {}, {1, 1, 0, 5, 5}, false},
                    TConditionCase{{"VariableByAnUnknownComparison"}, {}, {1, 1, 0, 5, 6}, false},
                    TConditionCase{{"TimerOneAtLeast"}, {}, {2, 10, 0}, true},
                    TConditionCase{{"TimerOneAtMost"}, {}, {2, 9, 1}, false},
                    TConditionCase{{"GoldAtLeast"}, {}, {3, 300, 0}, true},
                    TConditionCase{{"GoldAtMost"}, {}, {3, 299, 1}, false},
                    TConditionCase{{"ItemHeld"}, {}, {4, kPotion, 0}, true},
                    TConditionCase{{"ItemEquippedCountsAsHeld"}, {}, {4, kFireRod, 0}, true},
                    TConditionCase{{"ItemNotHeld"}, {}, {4, kShield, 1}, true},
                    TConditionCase{{"ItemNotHeldWhenHeld"}, {}, {4, kPotion, 1}, false},
                    TConditionCase{{"ActorInTheParty"}, {}, {5, 2, 0}, true},
                    TConditionCase{{"ActorOutsideTheParty"},
                                   [](TFakeScriptWorld& w) { w.Party().RemoveMember(2); },
                                   {5, 2, 0},
                                   false},
                    TConditionCase{{"ActorUnknownIsNoMember"}, {}, {5, 9, 0}, false},
                    TConditionCase{{"ActorsName"}, {}, {5, 1, 1}, true, "Aren"},
                    TConditionCase{{"ActorsNameOther"}, {}, {5, 1, 1}, false, "Mira"},
                    TConditionCase{{"ActorsLevelAtLeast"}, {}, {5, 2, 2, 3}, true},
                    TConditionCase{{"ActorsLevelBelow"}, {}, {5, 2, 2, 4}, false},
                    TConditionCase{{"ActorsHpAtLeast"}, {}, {5, 1, 3, 110}, true},
                    TConditionCase{{"ActorsHpBelow"}, {}, {5, 1, 3, 111}, false},
                    TConditionCase{{"ActorKnowsTheSkill"}, {}, {5, 1, 4, kHealSkill}, true},
                    TConditionCase{{"ActorLacksTheSkill"}, {}, {5, 1, 4, kFireSkill}, false},
                    TConditionCase{{"ActorWearsTheItem"}, {}, {5, 1, 5, kSword}, true},
                    TConditionCase{{"ActorDoesNotWearTheItem"}, {}, {5, 1, 5, kShield}, false},
                    TConditionCase{{"ActorHasTheState"}, {}, {5, 1, 6, kPoison}, true},
                    TConditionCase{{"ActorLacksTheState"}, {}, {5, 1, 6, kWeak}, false},
                    TConditionCase{{"ActorStateOutsideTheTable"}, {}, {5, 1, 6, 999}, false},
                    TConditionCase{{"ActorUnknownTest"}, {}, {5, 1, 7, 0}, false},
                    TConditionCase{{"HeroFaces"}, {}, {6, 10001, 1}, true},
                    TConditionCase{{"HeroFacesAnotherWay"}, {}, {6, 10001, 0}, false},
                    TConditionCase{{"ThisEventFaces"}, {}, {6, 10005, 2}, true},
                    TConditionCase{{"AnUnknownDirection"}, {}, {6, 10001, 5}, false},
                    TConditionCase{{"AVehicleTheMapLacksFacesNowhere"}, {}, {6, 10002, 0}, false},
                    TConditionCase{{"HeroInTheShip"}, {}, {7, 1}, true},
                    TConditionCase{{"HeroInTheBoat"}, {}, {7, 0}, false},
                    TConditionCase{{"StartedByTheActionKey"}, {}, {8}, true},
                    TConditionCase{{"MusicLooped"}, {}, {9}, true},
                    TConditionCase{{"MusicNotLoopedYet"},
                                   [](TFakeScriptWorld& w) { w.Looped = false; },
                                   {9},
                                   false},
                    TConditionCase{{"TimerTwoAtLeast"}, {}, {10, 3, 0}, false},
                    TConditionCase{{"TimerTwoAtMost"}, {}, {10, 2, 1}, true},
                    TConditionCase{{"AnUnknownKind"}, {}, {11, 0, 0}, false}),
    TCaseName());

TEST(Condition, ByActionKeyOnlyWhenTheActionKeyStartedTheScript) {
  TDataRun run(5, false);
  EXPECT_FALSE(run.Holds(L(12010, 0, {8})));
}

TEST(Condition, AMissingMapEventOrActorRaisesItsTablesMessage) {
  const struct {
    std::vector<int32_t> Params;
    const char* Message;
  } cases[] = {{{6, 99, 0}, kInvalidEventMessage}, {{5, 9, 2, 1}, kInvalidActorMessage}};
  for (const auto& c : cases) {
    TDataRun run;
    try {
      run.Holds(L(12010, 0, c.Params));
      ADD_FAILURE() << "no error for " << c.Message;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.Message);
    }
  }
}

}  // namespace
}  // namespace zenval
