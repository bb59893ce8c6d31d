// The message commands on the foreground with the real message window: which lines share a
// window, the choices' answers and cases, the number input, the options and the face.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeScriptWorld.h"
#include "interpreter/LGD_Scripter.h"

namespace zenval {
namespace {

using Lines = std::vector<TLcfEventScriptLine>;

Lines Join(std::initializer_list<Lines> parts) {
  Lines lines;
  for (const Lines& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

TLcfEventScriptLine T(int32_t code, int32_t indent, std::string text,
                      std::vector<int32_t> params = {}) {
  return TLcfEventScriptLine{code, indent, std::move(text), std::move(params)};
}

// A message of count lines at indent 0.
Lines Message(int count) {
  Lines lines;
  for (int i = 0; i < count; ++i) lines.push_back(T(i == 0 ? 10110 : 20110, 0, "line"));
  return lines;
}

// Show choices at indent 0 with cancel type cancel, a case for each number (the body of each
// marks v1 with the number + 1), the end of the choices, and v1's last mark 9.
Lines Choices(int32_t cancel, std::vector<int32_t> cases) {
  Lines lines = {L(10140, 0, {cancel})};
  for (int32_t number : cases) {
    lines.push_back(T(20140, 0, "choice " + std::to_string(number), {number}));
    const Lines body = Mark(1, 1, number + 1);
    lines.insert(lines.end(), body.begin(), body.end());
  }
  lines.push_back(L(20141, 0));
  const Lines last = Mark(0, 1, 9);
  lines.insert(lines.end(), last.begin(), last.end());
  return lines;
}

const TLcfEventScriptLine kEnd = L(0, 0);
constexpr TInputSet kDecide = InputBit(ibDecide);
constexpr TInputSet kCancel = InputBit(ibCancel);
constexpr TInputSet kDown = InputBit(ibDown);
constexpr TInputSet kUp = InputBit(ibUp);

// The foreground and the window, one field frame at a time: the window's update first, then
// the interpreter, in the field's order.
class MessageScript : public testing::Test {
 protected:
  void Start(const Lines& lines) {
    State.Push(0, MakeScript(lines));
    Frame();
  }
  void Frame(TInputSet keys = 0) {
    World.Messages().Frame(keys);
    TLcfgScripter(State, World).FrameStep();
  }
  // Frames until the window takes a key: open, its text typed out.
  void UntilReady() {
    for (int frame = 0; frame < 200 && !(Window().IsReady() && Window().TextDone() &&
                                         Window().Wait == 0 && !Window().WaitKey);
         ++frame)
      Frame();
  }
  void Press(TInputSet keys) {
    UntilReady();
    Frame(keys);
  }
  // Frames until the script has ended; false when it still runs after 200.
  bool UntilEnd() {
    for (int frame = 0; frame < 200 && State.IsRunning(); ++frame) Frame();
    return !State.IsRunning();
  }
  TLcfMessageWindow& Window() { return World.MessageWindow(); }

  TFakeScriptWorld World;
  TLcfgBaseScripter State;
};

struct TJoinCase {
  const char* Name;
  Lines Script;
  // The first window: its lines (choices included), choices and digits.
  int LineCount;
  int Choices;
  int Digits;
  // The line after the first window's, 0-based.
  int32_t Next;
};

void PrintTo(const TJoinCase& c, std::ostream* out) {
  *out << c.Name;
}

class MessageJoin : public MessageScript, public testing::WithParamInterface<TJoinCase> {};

TEST_P(MessageJoin, TheFirstWindowHoldsWhatFits) {
  const TJoinCase& c = GetParam();
  Start(c.Script);
  ASSERT_TRUE(Window().IsVisible());
  EXPECT_EQ(Window().LineCount(), c.LineCount);
  EXPECT_EQ(Window().ItemCount, c.Choices);
  EXPECT_EQ(Window().NumberDigits, c.Digits);
  ASSERT_NE(State.Top(), nullptr);
  EXPECT_EQ(State.Top()->LineIndex, c.Next);
  EXPECT_TRUE(State.MessageShown);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, MessageJoin,
    testing::Values(TJoinCase{"TwoLinesAndTwoChoicesWithACancelCaseShareOneWindow",
                              Join({Message(2), Choices(5, {0, 1, 4}), {kEnd}}), 4, 2, 0, 3},
                    TJoinCase{"ThreeLinesAndTwoChoicesLeaveTheChoicesToASecondWindow",
                              Join({Message(3), Choices(0, {0, 1}), {kEnd}}), 3, 0, 0, 3},
                    TJoinCase{"FourChoicesFillAWindowOfTheirOwn",
                              Join({Choices(0, {0, 1, 2, 3}), {kEnd}}), 4, 4, 0, 1},
                    // Cancel type 5 without a cancel case: all three choices need their lines.
                    TJoinCase{"ACancelTypeFiveWithoutACancelCaseCountsEveryChoice",
                              Join({Message(2), Choices(5, {0, 1, 2}), {kEnd}}), 2, 0, 0, 2},
                    TJoinCase{
                        "TheChoicesOfACaseBodyAreNotCounted",
                        Join({Message(2),
                              {L(10140, 0, {0}), T(20140, 0, "outer", {0}), L(10140, 1, {0}),
                               T(20140, 1, "a", {0}), T(20140, 1, "b", {1}), T(20140, 1, "c", {2}),
                               L(20141, 1), T(20140, 0, "other", {1}), L(20141, 0), kEnd}}),
                        4, 2, 0, 3},
                    TJoinCase{"ThreeLinesAndANumberInputShareOneWindow",
                              Join({Message(3), {L(10150, 0, {3, 5}), kEnd}}), 3, 0, 3, 4},
                    TJoinCase{"FourLinesLeaveTheNumberInputToASecondWindow",
                              Join({Message(4), {L(10150, 0, {3, 5}), kEnd}}), 4, 0, 0, 4},
                    TJoinCase{"LinesBeyondFourArePassedOver",
                              Join({Message(6), Choices(0, {0}), {kEnd}}), 4, 0, 0, 6}),
    [](const testing::TestParamInfo<TJoinCase>& info) { return std::string(info.param.Name); });

TEST_F(MessageScript, TheTraceListsAJoinedLineButNotTheContinuationLines) {
  Start(Join({Message(2), Choices(0, {0, 1}), {kEnd}}));
  EXPECT_EQ(World.Trace,
            (std::vector<std::string>{"foreground 0 0 10110", "foreground 0 2 10140"}));
}

TEST_F(MessageScript, ChoicesThatDoNotFitOpenTheirWindowWhenTheMessageCloses) {
  Start(Join({Message(3), Choices(0, {0, 1}), {kEnd}}));
  Press(kDecide);
  EXPECT_TRUE(Window().IsVisible());
  EXPECT_EQ(Window().CloseStep, 0) << "the next page replaces the closing one";
  EXPECT_EQ(Window().LineCount(), 2);
  EXPECT_EQ(Window().ItemCount, 2);
  Press(kDown);
  Frame(kDecide);
  ASSERT_TRUE(UntilEnd());
  EXPECT_EQ(World.GetVariable(1), 29);
}

struct TAnswerCase {
  const char* Name;
  int32_t CancelType;
  std::vector<TInputSet> Keys;
  int32_t Trace;  // v1: the case's mark, then 9
};

void PrintTo(const TAnswerCase& c, std::ostream* out) {
  *out << c.Name;
}

class ChoiceAnswer : public MessageScript, public testing::WithParamInterface<TAnswerCase> {};

TEST_P(ChoiceAnswer, RunsTheCaseOfTheAnswer) {
  Start(Join({Message(1), Choices(GetParam().CancelType, {0, 1, 4}), {kEnd}}));
  for (TInputSet keys : GetParam().Keys) Press(keys);
  ASSERT_TRUE(UntilEnd());
  EXPECT_EQ(World.GetVariable(1), GetParam().Trace);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ChoiceAnswer,
    testing::Values(TAnswerCase{"DecideTakesTheFirst", 0, {kDecide}, 19},
                    TAnswerCase{"DownAndDecideTakeTheSecond", 0, {kDown, kDecide}, 29},
                    TAnswerCase{"UpFromTheFirstWrapsToTheLast", 0, {kUp, kDecide}, 29},
                    TAnswerCase{"CancelOfTypeTwoAnswersTheSecond", 2, {kCancel}, 29},
                    TAnswerCase{"CancelOfTypeFiveEntersTheCancelCase", 5, {kCancel}, 59},
                    TAnswerCase{"CancelOfTypeZeroIsIgnored", 0, {kCancel, kDecide}, 19},
                    TAnswerCase{"AnUnknownCancelTypeCannotCancel", 9, {kCancel, kDecide}, 19},
                    TAnswerCase{"CancelWithDecideHasTheLastWord", 2, {kDecide | kCancel}, 29}),
    [](const testing::TestParamInfo<TAnswerCase>& info) { return std::string(info.param.Name); });

TEST_F(MessageScript, ACaseNumberBeyondTheAnswersIsNeverEntered) {
  // Once case 0 is taken its indent's byte marks "taken", which no case may match.
  Start(Join({Choices(0, {0, 255}), {kEnd}}));
  Press(kDecide);
  ASSERT_TRUE(UntilEnd());
  EXPECT_EQ(World.GetVariable(1), 19);
}

TEST_F(MessageScript, ANumberInputStartsAtZeroAndStoresItsValue) {
  Start({L(10150, 0, {3, 5}), SetVar(0, 6, 1), kEnd});
  EXPECT_EQ(Window().LineCount(), 0);
  Press(kUp);
  Frame(kUp);
  Frame(kDecide);
  ASSERT_TRUE(UntilEnd());
  EXPECT_EQ(World.GetVariable(5), 200);
  EXPECT_EQ(World.GetVariable(6), 1) << "the script goes on after the input";
}

TEST_F(MessageScript, ANumberInputTakesAtMostSevenDigits) {
  Start({L(10150, 0, {9, 5}), kEnd});
  EXPECT_EQ(Window().NumberDigits, 7);
  Press(kUp);
  Frame(kDecide);
  ASSERT_TRUE(UntilEnd());
  EXPECT_EQ(World.GetVariable(5), 1000000);
}

TEST_F(MessageScript, AParallelScriptWaitsWhileItsMessageIsShown) {
  TLcfgBaseScripter parallel;
  parallel.StartScript(0, MakeScript({T(10110, 0, "Hi"), AddVar(0, 1, 1), kEnd}));
  const auto frame = [&](TInputSet keys) {
    World.Messages().Frame(keys);
    TLcfgRegularScripter(parallel, World, "common 1").ParallelStep();
  };
  for (int i = 0; i < 30; ++i) frame(0);
  EXPECT_EQ(World.GetVariable(1), 0);
  EXPECT_TRUE(parallel.MessageShown);
  frame(kDecide);
  EXPECT_EQ(World.GetVariable(1), 0) << "the window has begun closing";
  for (int i = 0; i < 8; ++i) frame(0);
  EXPECT_EQ(World.GetVariable(1), 1);
}

TEST_F(MessageScript, TheOptionsAndTheFaceGoToTheGameSystemState) {
  Start({L(10120, 0, {1, 0, 0, 1}), T(10130, 0, "Heroes", {5, 1, 1}), kEnd});
  const TLcfgSystem& system = World.System();
  EXPECT_EQ(system.MessageTransparent, 1);
  EXPECT_EQ(system.MessagePosition, 0);
  EXPECT_FALSE(system.MessageAvoidHero);
  EXPECT_TRUE(system.MessageKeepsEventsMoving);
  EXPECT_EQ(system.FaceName, "Heroes");
  EXPECT_EQ(system.FaceIndex, 5);
  EXPECT_EQ(system.FaceRight, 1);
  EXPECT_TRUE(system.FaceFlipped);
  EXPECT_FALSE(system.FaceVisible()) << "no event message yet";
}

TEST_F(MessageScript, AMessageIsPlacedByTheOptionsAndShowsTheFace) {
  Start({L(10120, 0, {0, 0, 0, 0}), T(10130, 0, "Heroes", {0, 0, 0}), T(10110, 0, "Hi"), kEnd});
  EXPECT_EQ(Window().Position, 0);
  EXPECT_EQ(Window().Y, 0);
  EXPECT_TRUE(World.System().EventMessage);
  EXPECT_TRUE(World.System().FaceVisible());
}

}  // namespace
}  // namespace zenval
