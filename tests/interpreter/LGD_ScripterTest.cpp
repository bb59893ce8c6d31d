#include "interpreter/LGD_Scripter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FakeScriptWorld.h"

namespace zenval {
namespace {

using Lines = std::vector<TLcfEventScriptLine>;

Lines Join(std::initializer_list<Lines> parts) {
  Lines lines;
  for (const Lines& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

// Runs the script on the foreground until it ends, at most frames frames; the frames it took.
int RunForeground(TFakeScriptWorld& world, TLcfgBaseScripter& state, const Lines& lines,
                  int frames = 100) {
  state.Push(0, MakeScript(lines));
  TLcfgScripter foreground(state, world);
  for (int frame = 1; frame <= frames; ++frame) {
    foreground.FrameStep();
    if (!state.IsRunning()) return frame;
  }
  return -1;
}

struct TFlowCase {
  const char* Name;
  Lines Script;
  int32_t Trace;  // v1 at the end
};

void PrintTo(const TFlowCase& c, std::ostream* out) {
  *out << c.Name;
}

class ControlFlow : public testing::TestWithParam<TFlowCase> {};

TEST_P(ControlFlow, EachArmLeavesItsDigitInTheTrace) {
  TFakeScriptWorld world;
  TLcfgBaseScripter state;
  EXPECT_GT(RunForeground(world, state, GetParam().Script), 0) << "the script ends";
  EXPECT_EQ(world.GetVariable(1), GetParam().Trace);
}

const TLcfEventScriptLine kEnd = L(0, 0);

INSTANTIATE_TEST_SUITE_P(
    Scripts, ControlFlow,
    testing::Values(
        TFlowCase{"IfTakenSkipsItsElse",
                  Join({{SetVar(0, 2, 1), IfVar(0, 2, 0, 1)},
                        Mark(1, 1, 1),
                        {L(22010, 0)},
                        Mark(1, 1, 2),
                        {L(22011, 0)},
                        Mark(0, 1, 3),
                        {kEnd}}),
                  13},
        TFlowCase{"IfNotTakenEntersItsElse",
                  Join({{IfVar(0, 2, 0, 1)},
                        Mark(1, 1, 1),
                        {L(22010, 0)},
                        Mark(1, 1, 2),
                        {L(22011, 0)},
                        Mark(0, 1, 3),
                        {kEnd}}),
                  23},
        TFlowCase{"IfWithoutElseNotTakenGoesPastItsEnd",
                  Join({{IfSwitch(0, 4)}, Mark(1, 1, 1), {L(22011, 0)}, Mark(0, 1, 3), {kEnd}}), 3},
        TFlowCase{"TwoBranchesAtOneIndentEachChooseAlone",
                  Join({{SetVar(0, 2, 1), IfVar(0, 2, 0, 1)},
                        Mark(1, 1, 1),
                        {L(22010, 0)},
                        Mark(1, 1, 2),
                        {L(22011, 0), IfVar(0, 2, 0, 5)},
                        Mark(1, 1, 3),
                        {L(22010, 0)},
                        Mark(1, 1, 4),
                        {L(22011, 0), kEnd}}),
                  14},
        TFlowCase{"NestedBranchesTakeTheInnerElse",
                  Join({{SetVar(0, 2, 1), IfVar(0, 2, 0, 1), IfVar(1, 2, 0, 2)},
                        Mark(2, 1, 1),
                        {L(22010, 1)},
                        Mark(2, 1, 2),
                        {L(22011, 1), L(22010, 0)},
                        Mark(1, 1, 3),
                        {L(22011, 0), kEnd}}),
                  2},
        TFlowCase{"BreakInsideAnIfLeavesTheLoop",
                  Join({{L(12210, 0), AddVar(1, 2, 1), IfVar(1, 2, 1, 3), L(12220, 2), L(22011, 1)},
                        Mark(1, 1, 1),
                        {L(22210, 0)},
                        Mark(0, 1, 9),
                        {kEnd}}),
                  119},
        TFlowCase{"BreakInAnInnerLoopLandsAfterTheInnerLoopsEnd",
                  Join({{L(12210, 0), AddVar(1, 3, 1), L(12210, 1), L(12220, 2), L(22210, 1)},
                        Mark(1, 1, 1),
                        {IfVar(1, 3, 1, 2), L(12220, 2), L(22011, 1), L(22210, 0)},
                        Mark(0, 1, 5),
                        {kEnd}}),
                  115},
        TFlowCase{"AJumpBackToALabelLoops",
                  Join({{L(12110, 0, {1})},
                        Mark(0, 1, 1),
                        {AddVar(0, 2, 1), IfVar(0, 2, 4, 3), L(12120, 1, {1}), L(22011, 0)},
                        Mark(0, 1, 7),
                        {kEnd}}),
                  1117},
        TFlowCase{"AJumpToAMissingLabelGoesOn", Join({{L(12120, 0, {9})}, Mark(0, 1, 1), {kEnd}}),
                  1},
        TFlowCase{"ALoopEndWithoutAStartGoesOn", Join({{L(22210, 0)}, Mark(0, 1, 4), {kEnd}}), 4},
        TFlowCase{"ABreakWithoutALoopEndStopsAtTheEndLine",
                  Join({{L(12220, 0)}, Mark(0, 1, 1), {kEnd}, Mark(0, 1, 2)}), 0},
        TFlowCase{"ASkipWithNoLineOfItsIndentEndsTheScript",
                  Join({{IfSwitch(0, 4)}, Mark(1, 1, 1)}), 0},
        TFlowCase{"AScriptWithoutAnEndLineEndsAfterItsLast", Join({Mark(0, 1, 6)}), 6},
        TFlowCase{"EndEventProcessingEndsTheScript",
                  Join({Mark(0, 1, 1), {L(12310, 0)}, Mark(0, 1, 2), {kEnd}}), 1},
        TFlowCase{"UnknownCodesAndCommandsNotBuiltAreSkipped",
                  Join({{L(4242, 0), L(1006, 0)}, Mark(0, 1, 8), {kEnd}}), 8}),
    [](const testing::TestParamInfo<TFlowCase>& info) { return std::string(info.param.Name); });

TEST(Scripter, TheCommandTableAnswersByCode) {
  ASSERT_NE(FindScriptCommand(12010), nullptr);
  EXPECT_STREQ(FindScriptCommand(12010)->Name, "conditional branch");
  EXPECT_EQ(FindScriptCommand(10110)->PreWait, EPreWait::Message);
  EXPECT_EQ(FindScriptCommand(11910)->PreWait, EPreWait::WindowHidden);
  EXPECT_EQ(FindScriptCommand(4242), nullptr);
  EXPECT_EQ(FindScriptCommand(-1), nullptr);
}

TEST(Scripter, ALoopWithoutAWaitRunsTenThousandLinesAFrameAndGoesOnInTheNext) {
  TFakeScriptWorld world;
  TLcfgBaseScripter state;
  state.Push(0, MakeScript({L(12210, 0), AddVar(1, 1, 1), L(22210, 0)}));
  TLcfgScripter foreground(state, world);
  foreground.FrameStep();
  EXPECT_EQ(world.GetVariable(1), 5000);
  foreground.FrameStep();
  EXPECT_EQ(world.GetVariable(1), 10000);
}

// Call-trigger common event 1: v1 += 1; if v1 < limit: call itself.
TScriptSnapshot Recursion(int32_t limit) {
  return MakeScript({AddVar(0, 1, 1), IfVar(0, 1, 4, limit), L(1005, 1, {1}), L(22011, 0), kEnd});
}

TEST(Scripter, CallsNestUpToAThousandAndOneFramesAndOneMoreRaises) {
  TFakeScriptWorld world;
  world.CommonEvents[1] = Recursion(1000);
  TLcfgBaseScripter state;
  EXPECT_GT(RunForeground(world, state, {L(1005, 0, {1}), kEnd}), 0);
  EXPECT_EQ(world.GetVariable(1), 1000);

  TFakeScriptWorld deeper;
  deeper.CommonEvents[1] = Recursion(1001);
  TLcfgBaseScripter tooDeep;
  try {
    RunForeground(deeper, tooDeep, {L(1005, 0, {1}), kEnd});
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), kCallLimitMessage);
  }
  EXPECT_EQ(tooDeep.Depth(), kMaxStackFrames);
}

TEST(Scripter, CallsOfMissingScriptsRaiseTheirTablesMessages) {
  TFakeScriptWorld world;
  world.Events[3].Pages[1] = MakeScript({kEnd});
  const struct {
    TLcfEventScriptLine Line;
    const char* Message;
  } cases[] = {
      {L(1005, 0, {7}), kInvalidCommonEventMessage},
      {L(12330, 0, {0, 7}), kInvalidCommonEventMessage},
      {L(12330, 0, {1, 9, 1}), kInvalidEventMessage},
      {L(12330, 0, {1, 3, 2}), kInvalidEventPageMessage},
  };
  for (const auto& c : cases) {
    TLcfgBaseScripter state;
    try {
      RunForeground(world, state, {c.Line, kEnd});
      ADD_FAILURE() << c.Message << ": no error";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.Message);
    }
  }
}

TEST(Scripter, ACalledPageRunsForItsEventAndThisEventInACommonEventIsTheCaller) {
  TFakeScriptWorld world;
  world.Events[3].Pages[1] = MakeScript({L(12330, 0, {0, 1}), kEnd});
  world.Events[3].Pages[2] = MakeScript({L(12320, 0), kEnd});
  world.CommonEvents[1] = MakeScript({L(12330, 0, {1, 10005, 2}), kEnd});
  TLcfgBaseScripter state;
  state.Push(3, world.Events[3].Pages[1]);
  TLcfgScripter foreground(state, world);
  foreground.FrameStep();
  EXPECT_FALSE(state.IsRunning());
  EXPECT_FALSE(world.Events[3].Active) << "page 2 erased event 3";
  EXPECT_EQ(world.Events[3].Ended, 1) << "only the bottom frame's end turns the event back";
}

TEST(Scripter, WaitsTakeSixFramesPerTenthAndAtLeastOneWhileAParallelCounterRuns) {
  for (const auto& [tenths, frames] : {std::pair{0, 1}, std::pair{10, 60}}) {
    TFakeScriptWorld world;
    TLcfgBaseScripter counterState, state;
    counterState.StartScript(0, MakeScript({AddVar(0, 9, 1), kEnd}));
    state.Push(0, MakeScript({L(10220, 0, {0, 1, 0, 0, 1, 9}), L(11410, 0, {tenths}),
                              L(10220, 0, {0, 2, 0, 0, 1, 9}), kEnd}));
    TLcfgRegularScripter counter(counterState, world, "common 1");
    TLcfgScripter foreground(state, world);
    for (int frame = 0; frame < 100 && state.IsRunning(); ++frame) {
      counter.ParallelStep();
      foreground.FrameStep();
    }
    EXPECT_EQ(world.GetVariable(2) - world.GetVariable(1), frames) << tenths << " tenths";
  }
}

TEST(Scripter, AParallelScriptWithoutAWaitRunsOnceAFrame) {
  TFakeScriptWorld world;
  TLcfgBaseScripter state;
  state.StartScript(0, MakeScript({AddVar(0, 9, 1), kEnd}));
  TLcfgRegularScripter parallel(state, world, "common 1");
  for (int frame = 0; frame < 7; ++frame) parallel.ParallelStep();
  EXPECT_EQ(world.GetVariable(9), 7);
  EXPECT_TRUE(state.IsRunning()) << "its end starts it over";
}

TEST(Scripter, TheWaitForDecisionEndsOnANewDecide) {
  TFakeScriptWorld world;
  TLcfgBaseScripter state;
  state.Push(0, MakeScript({L(11410, 0, {0, 1}), SetVar(0, 1, 1), kEnd}));
  TLcfgScripter foreground(state, world);
  foreground.FrameStep();
  EXPECT_TRUE(state.WaitForDecision);
  EXPECT_EQ(world.Flushes, 1);
  world.HeldKeys = InputBit(ibDecide);  // held from before: not new
  foreground.FrameStep();
  EXPECT_EQ(world.GetVariable(1), 0);
  world.NewKeys = InputBit(ibDecide);
  foreground.FrameStep();
  EXPECT_EQ(world.GetVariable(1), 1);
  EXPECT_FALSE(state.IsRunning());
}

TEST(Scripter, WaitForMovesHoldsTheScriptWhileARouteRuns) {
  TFakeScriptWorld world;
  world.RoutesRunning = true;
  TLcfgBaseScripter state;
  state.Push(0, MakeScript({SetVar(0, 1, 1), kEnd}));
  state.WaitForMoves = true;
  TLcfgScripter foreground(state, world);
  foreground.FrameStep();
  EXPECT_EQ(world.GetVariable(1), 0);
  world.RoutesRunning = false;
  foreground.FrameStep();
  EXPECT_EQ(world.GetVariable(1), 1);
}

struct TKeyCase {
  const char* Name;
  std::vector<int32_t> Params;  // of the key-input line, p0 = 1 and p1 = 0
  TInputSet Keys;
  int32_t Code;
};

void PrintTo(const TKeyCase& c, std::ostream* out) {
  *out << c.Name;
}

class KeyInput : public testing::TestWithParam<TKeyCase> {};

TEST_P(KeyInput, StoresTheCodeOfTheHeldKey) {
  TFakeScriptWorld world;
  world.HeldKeys = GetParam().Keys;
  if (world.HeldKeys & InputBit(ibDown)) world.Direction = 2;
  if (world.HeldKeys & InputBit(ibUp)) world.Direction = 8;
  world.Variables[1] = -1;
  TLcfgBaseScripter state;
  RunForeground(world, state, {L(11610, 0, GetParam().Params), kEnd});
  EXPECT_EQ(world.GetVariable(1), GetParam().Code);
}

constexpr TInputSet Keys(std::initializer_list<int> buttons) {
  TInputSet set = 0;
  for (int button : buttons) set |= InputBit(button);
  return set;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, KeyInput,
    testing::Values(
        TKeyCase{"DownIsOne", {1, 0, 1, 0, 0}, Keys({ibDown}), 1},
        TKeyCase{"UpIsFour", {1, 0, 1, 0, 0}, Keys({ibUp}), 4},
        TKeyCase{"DecideWinsOverDirections", {1, 0, 1, 1, 0}, Keys({ibUp, ibDecide}), 5},
        TKeyCase{"CancelIsSix", {1, 0, 1, 1, 1}, Keys({ibCancel}), 6},
        TKeyCase{"NoAcceptedKeyIsZero", {1, 0, 0, 1, 0}, Keys({ibCancel}), 0},
        TKeyCase{"TheHighestDigitCounts",
                 {1, 0, 0, 0, 0, 1, 0, 0, 0},
                 Keys({ibDigit0 + 3, ibDigit0 + 7}),
                 17},
        TKeyCase{"DivideIsTwentyThree", {1, 0, 0, 0, 0, 0, 1, 0, 0}, Keys({ibDivide, ibAdd}), 23},
        TKeyCase{"ShiftWinsOverDecide",
                 {1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
                 Keys({ibDecide, ibShift}),
                 7},
        TKeyCase{
            "TenParametersGiveTheSingleKeys", {1, 0, 1, 0, 0, 0, 0, 1, 0, 0}, Keys({ibLeft}), 2},
        TKeyCase{
            "ASingleKeyOffIgnoresItsDirection", {1, 0, 1, 0, 0, 0, 0, 1, 0, 0}, Keys({ibDown}), 0},
        TKeyCase{"FourSingleDirectionsBecomeTheDirections",
                 {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1},
                 Keys({ibUp}),
                 4}),
    [](const testing::TestParamInfo<TKeyCase>& info) { return std::string(info.param.Name); });

TEST(Scripter, AWaitingKeyInputStoresZeroEachFrameThenTheNewKeysCodeAndItsTime) {
  TFakeScriptWorld world;
  TLcfgBaseScripter state;
  state.Push(0, MakeScript({L(11610, 0, {1, 1, 1, 1, 0, 0, 0, 2, 1}), SetVar(0, 3, 1), kEnd}));
  TLcfgScripter foreground(state, world);
  foreground.FrameStep();
  EXPECT_TRUE(state.WaitForKey);
  for (int frame = 0; frame < 12; ++frame) foreground.FrameStep();
  EXPECT_EQ(world.GetVariable(1), 0);
  EXPECT_GE(world.Refreshes, 12) << "the pages see every frame's 0";
  world.NewKeys = InputBit(ibDecide);
  foreground.FrameStep();
  EXPECT_EQ(world.GetVariable(1), 5);
  EXPECT_EQ(world.GetVariable(2), 2) << "13 frames waited, in tenths";
  EXPECT_EQ(world.GetVariable(3), 1);
}

TEST(Scripter, APageThatResetsItsOwnInterpreterDuringItsKeyWaitStopsIt) {
  TFakeScriptWorld world;
  TLcfgBaseScripter state;
  state.StartScript(5, MakeScript({L(11610, 0, {1, 1, 1, 0, 0}), SetVar(0, 3, 1), kEnd}));
  world.Events[5];
  TLcfgRegularScripter parallel(state, world, "event 5");
  parallel.ParallelStep();
  world.OnRefresh = [&] { state.Reset(); };
  world.NewKeys = InputBit(ibDown);
  parallel.ParallelStep();
  EXPECT_FALSE(state.IsRunning());
  EXPECT_EQ(world.GetVariable(3), 0);
}

TEST(Scripter, AnErasedEventsParallelScriptStopsForTheFrame) {
  TFakeScriptWorld world;
  world.Events[5];
  TLcfgBaseScripter state;
  state.StartScript(5, MakeScript({L(12320, 0), AddVar(0, 1, 1), kEnd}));
  TLcfgRegularScripter parallel(state, world, "event 5");
  parallel.ParallelStep();
  EXPECT_EQ(world.GetVariable(1), 0);
  EXPECT_FALSE(world.Events[5].Active);
}

TEST(Scripter, TheForegroundTakesAutoStartsFirstThenStartedEventsInListOrder) {
  TFakeScriptWorld world;
  for (int32_t id : {2, 4}) {
    world.Events[id].StartPending = true;
    world.Events[id].Pages[1] = MakeScript(Join({Mark(0, 1, id), {kEnd}}));
  }
  world.AutoStart = MakeScript(Join({Mark(0, 1, 1), {L(12320, 0), kEnd}}));
  TLcfgBaseScripter state;
  TLcfgScripter foreground(state, world);
  foreground.FrameStep();
  world.AutoStart = nullptr;
  for (int frame = 0; frame < 3; ++frame) foreground.FrameStep();
  EXPECT_EQ(world.GetVariable(1), 124);
  EXPECT_EQ(world.Events[2].Ended, 1);
  EXPECT_EQ(world.Events[4].Ended, 1);
  EXPECT_EQ(world.FaceClears, 5) << "each start and each event's end";
}

TEST(Scripter, LinesThatNeedTheWindowWaitForItAndMessagesFollowOnlyAClosingNow) {
  TFakeScriptWorld world;
  world.MessageOpen = world.MessageIsClosing = true;
  TLcfgBaseScripter saving, message;
  saving.Push(0, MakeScript({L(11910, 0), SetVar(0, 2, 1), kEnd}));
  // Message options: a line of the message group that opens no window itself.
  message.Push(0, MakeScript({L(10120, 0, {0, 2, 1, 0}), SetVar(0, 1, 1), kEnd}));
  TLcfgScripter(saving, world).FrameStep();
  TLcfgScripter(message, world).FrameStep();
  EXPECT_EQ(saving.Top()->LineIndex, 0) << "the save screen waits for the window";
  EXPECT_EQ(message.Top()->LineIndex, 0) << "the window began closing in an earlier frame";
  world.MessageClosedNow = true;
  TLcfgScripter(saving, world).FrameStep();
  TLcfgScripter(message, world).FrameStep();
  EXPECT_EQ(world.GetVariable(2), 0);
  EXPECT_TRUE(world.SceneCalls.empty());
  EXPECT_EQ(world.GetVariable(1), 1);
  world.MessageOpen = false;
  TLcfgScripter(saving, world).FrameStep();
  EXPECT_EQ(world.SceneCalls, std::vector<std::string>{"save screen"}) << "once the window is gone";
  world.Scene = 0;  // back from the save screen
  TLcfgScripter(saving, world).FrameStep();
  EXPECT_EQ(world.GetVariable(2), 1);
}

TEST(Scripter, ASceneCallStopsTheForegroundsFrame) {
  TFakeScriptWorld world;
  world.Scene = 5;
  TLcfgBaseScripter state;
  state.Push(0, MakeScript({L(11910, 0), SetVar(0, 1, 1), kEnd}));
  TLcfgScripter(state, world).FrameStep();
  EXPECT_EQ(world.GetVariable(1), 0);
  EXPECT_EQ(state.Top()->LineIndex, 1);
}

TEST(Scripter, TheEndEventKeyEndsTheRunningScript) {
  TFakeScriptWorld world;
  world.MessageOpen = true;
  world.EndKey = true;
  TLcfgBaseScripter state;
  state.Push(0, MakeScript({L(11410, 0, {0, 1}), kEnd}));
  TLcfgScripter(state, world).FrameStep();
  EXPECT_FALSE(state.IsRunning());
  EXPECT_FALSE(world.MessageOpen);
}

TEST(Scripter, AnInterpreterInsideItsOwnLineIsNotSteppedAgain) {
  TFakeScriptWorld world;
  TLcfgBaseScripter state;
  state.StartScript(0, MakeScript({SetVar(0, 1, 1), AddVar(0, 2, 1), kEnd}));
  TLcfgRegularScripter parallel(state, world, "common 1");
  world.OnRefresh = [&] { parallel.ParallelStep(); };  // a blocking frame inside the line
  parallel.ParallelStep();
  EXPECT_EQ(world.GetVariable(2), 1);
}

TEST(Scripter, BranchResultsAreWrittenOnlyWhileTheirFrameLives) {
  TLcfgBaseScripter state;
  TLcfgScriptData& frame = state.Push(0, MakeScript({kEnd}));
  const TBranchResultHandle handle(state, frame, 2);
  EXPECT_TRUE(handle.Write(3));
  EXPECT_EQ(state.Top()->Branch(2), 3);
  state.Pop();
  state.Push(0, MakeScript({kEnd}));  // same position, another frame
  EXPECT_FALSE(handle.Write(4));
  EXPECT_EQ(state.Top()->Branch(2), 0);
  TBranchResultHandle orphan;
  {
    TLcfgBaseScripter gone;
    orphan = TBranchResultHandle(gone, gone.Push(0, MakeScript({kEnd})), 0);
  }
  EXPECT_FALSE(orphan.Write(1));
}

TEST(Scripter, TheTraceNamesInterpreterEventLineAndCode) {
  TFakeScriptWorld world;
  world.Events[6].StartPending = true;
  world.Events[6].Pages[1] = MakeScript({L(12110, 0, {1}), kEnd});
  TLcfgBaseScripter state;
  TLcfgScripter(state, world).FrameStep();
  EXPECT_EQ(world.Trace, (std::vector<std::string>{"foreground 6 0 12110", "foreground 6 1 0"}));
}

}  // namespace
}  // namespace zenval
