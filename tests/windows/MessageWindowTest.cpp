#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/SceneNumber.h"
#include "support/NamedCase.h"
#include "support/TestGlyphSource.h"
#include "windows/GameWindows.h"
#include "windows/SkinSample.h"

namespace zenval {
namespace {

constexpr TInputSet kDecide = InputBit(ibDecide);
constexpr TInputSet kCancel = InputBit(ibCancel);

// A message window in the field with scripted keys, one call of Frame per frame.
struct MessageFixture : ::testing::Test {
  MessageFixture()
      : System(
            Glyphs, [this](TResourceFolder, std::string_view) { return Skin; }, SampleExFont()),
        Context(System),
        Window(Context, Message) {
    System.LoadGraphics("skin", "", "");
    Context.Scene = kSceneField;
    Context.Repeated = [this] { return Pulse; };
    Context.Gold = [this] { return Gold; };
    Message.Triggered = [this] { return Keys; };
    Message.Fast = [this] { return Fast; };
    Message.Variable = [this](int32_t id) { return id == 1 ? 7 : id == 2 ? 3 : 0; };
    Message.SetVariable = [this](int32_t id, int32_t value) { Stored.push_back({id, value}); };
    Message.ActorName = [](int32_t id) -> std::string {
      if (id == 3) return "Rin";
      if (id == 7) return "Kai";
      throw std::runtime_error("no actor");
    };
    Message.PlaySound = [this](ESystemSound sound) { Sounds.push_back(sound); };
    Message.Options = [this] { return Options; };
    Message.Face = [this]() -> TAuroraSheet* { return ShowFace ? &FaceSheet : nullptr; };
    Message.HeroScreenY = [this] { return HeroY; };
    Options.Position = 2;
    FaceSheet.SetSize(48, 48);
  }

  // Opens the window without its animation, as a message that follows another does.
  void Show(const std::vector<std::string>& lines) {
    Window.WasOpen = true;
    Window.Start();
    for (const std::string& line : lines) Window.AddLine(line);
  }
  void Frame(TInputSet keys = 0) {
    Keys = keys;
    Pulse = keys;
    Window.Update();
  }
  // The frames until the text is typed out, at most `limit`.
  int FramesToType(int limit = 500) {
    int frames = 0;
    while (!Window.TextDone() && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }
  void TypeAll() {
    FramesToType();
    Frame();  // the wait of one frame after the text
  }
  std::string Dump() {
    TJsonObject dump;
    Window.DumpState(dump);
    return dump.Inline();
  }

  TTestGlyphSource Glyphs;
  Image8 Skin = SampleSkin();
  TLcfSystemGraphic System;
  TWindowContext Context;
  TMessageContext Message;
  TLcfMessageWindow Window;
  TMessageOptions Options;
  TAuroraSheet FaceSheet;
  bool ShowFace = false;
  bool Fast = false;
  int HeroY = 0;
  int64_t Gold = 0;
  TInputSet Keys = 0;
  TInputSet Pulse = 0;
  std::vector<std::pair<int32_t, int32_t>> Stored;
  std::vector<ESystemSound> Sounds;
};

TEST_F(MessageFixture, AtSpeedOneFourHalfWidthCharactersTakeTwoFrames) {
  Show({"ABCD"});
  Frame();
  EXPECT_EQ(Window.CharPos, 2);
  Frame();
  EXPECT_TRUE(Window.TextDone());
}

// The characters typed after each frame.
struct SpeedCase : TNamedCase {
  std::string Line;
  std::vector<int> Typed;
};

class SpeedTest : public MessageFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTest, TypesAtTheSpeedItIsGiven) {
  Show({GetParam().Line});
  std::vector<int> typed;
  for (std::size_t i = 0; i < GetParam().Typed.size(); ++i) {
    Frame();
    typed.push_back(Window.TextDone() ? -1 : Window.CharPos);
  }
  EXPECT_EQ(typed, GetParam().Typed);
}

INSTANTIATE_TEST_SUITE_P(
    Message, SpeedTest,
    ::testing::Values(
        // Speed 2: one half-width character every second frame (-1: the text is done).
        SpeedCase{{"SpeedTwoHalfWidth"}, "\\S[2]ABC", {6, 6, 7, 7, -1}},
        // A full-width character at speed 3 is followed by three idle frames.
        SpeedCase{{"SpeedThreeFullWidth"}, "\\S[3]\x82\xa0\x82\xa0", {7, 7, 7, 7, -1}},
        // Speeds are limited to 1 … 20: \S[0] types as 1.
        SpeedCase{{"SpeedZeroTypesAsOne"}, "\\S[0]ABCDE", {7, 9, -1}},
        // \. waits 15 frames after its own before typing on.
        SpeedCase{{"ShortWait"}, "A\\.B", {1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, -1}},
        // \> types the rest of the line at once; \< stops that.
        SpeedCase{{"RestAtOnce"}, "\\>ABCDEFGH\\<IJKL", {12, 14, -1}},
        // "$$" and "$" with a letter are never split; a doubled backslash is one character.
        SpeedCase{{"PairsStayWhole"}, "A$$B$AC\\\\D", {1, 3, 4, 6, 7, 9, -1}},
        // An unknown code costs the frame and nothing else.
        SpeedCase{{"UnknownCode"}, "A\\QB", {1, 3, -1}}),
    TCaseName());

TEST_F(MessageFixture, TheLongWaitIsSixtyFramesAndNoneInTestPlayWithShift) {
  // A frame for "A", one for the code, sixty waiting, one for "B".
  Show({"A\\|B"});
  EXPECT_EQ(FramesToType(), 63);
  Fast = true;
  Show({"A\\|B\\.C"});
  EXPECT_EQ(FramesToType(), 1);
}

TEST_F(MessageFixture, AColourCodeInRangeChangesTheColourAndOneBeyondDoesNot) {
  Show({"\\C[3]A"});
  TypeAll();
  EXPECT_EQ(Window.Color, 3);
  Show({"\\C[25]A"});
  TypeAll();
  EXPECT_EQ(Window.Color, 0);
  Show({"\\C[2]A\\C[]B\\C[x]C\\C[-4]D"});
  TypeAll();
  EXPECT_EQ(Window.Color, 2);
}

TEST_F(MessageFixture, APlainMessageWaitsForAKeyAndTheNoWaitCodeClosesWithoutOne) {
  Show({"Hi"});
  TypeAll();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_TRUE(Window.IsReady());
  Frame(kCancel);
  EXPECT_GT(Window.CloseStep, 0);

  Show({"Hi\\^"});
  TypeAll();
  Frame();
  EXPECT_GT(Window.CloseStep, 0);
}

TEST_F(MessageFixture, TheKeyWaitCodeStopsTypingUntilDecideOrCancel) {
  Show({"A\\!B"});
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Window.CharPos, 3);
  EXPECT_TRUE(Window.WaitKey);
  Frame(kDecide);
  EXPECT_TRUE(Window.TextDone());
}

TEST_F(MessageFixture, TheGoldWindowStandsOppositeTheMessage) {
  for (const auto& [position, top] : {std::pair{0, 208}, std::pair{1, 0}, std::pair{2, 0}}) {
    SCOPED_TRACE(position);
    Window.Close();
    Options.Position = position;
    Show({"\\$Gold"});
    ASSERT_TRUE(Window.GoldWindow.IsVisible());
    EXPECT_EQ(Rect::Sized(Window.GoldWindow.X, Window.GoldWindow.Y, Window.GoldWindow.Width,
                          Window.GoldWindow.Height),
              Rect::Sized(232, top, 88, 32));
  }
  // Outside the field there is no gold window.
  Window.Close();
  Context.Scene = kSceneMenu;
  Show({"\\$Gold"});
  EXPECT_FALSE(Window.GoldWindow.IsVisible());
}

// The left and right ends of the ink typed into the window.
std::pair<int, int> InkColumns(const TAuroraSheet& sheet) {
  int left = sheet.Width(), right = -1;
  for (int y = 0; y < sheet.Height(); ++y) {
    for (int x = 0; x < sheet.Width(); ++x) {
      if (sheet.ScanLine(y)[x] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return {left, right};
}

TEST_F(MessageFixture, WithAFaceOnTheLeftTextStartsAtEightyAndStopsAtThreeHundredSix) {
  const std::string longLine(60, 'W');
  for (const auto& [face, start] : {std::pair{true, 80}, std::pair{false, 8}}) {
    SCOPED_TRACE(face);
    ShowFace = face;
    Show({longLine});
    TypeAll();
    const auto [left, right] = InkColumns(Window.Contents);
    EXPECT_GE(left, start);
    EXPECT_LT(left, start + 6);
    // The last character starts at 306 at most: 6 wide and its shadow one to the right.
    EXPECT_LE(right, 306 + 6);
    EXPECT_GT(right, 300);
  }
}

TEST_F(MessageFixture, ALineWithKatakanaSoAndKanjiHyouTypesIntact) {
  // ソ is 83 5C and 表 is 95 5C: their second bytes are backslashes.
  Show({"\x83\x5c\x95\x5c\\C[2]A\x83\x5c"});
  TypeAll();
  EXPECT_EQ(Window.Color, 2);
  EXPECT_EQ(Dump(), R"({"message": {"open": true, "lines": ["ソ表Aソ"]}})");
}

TEST_F(MessageFixture, AddLineSubstitutesVariablesThenActorNames) {
  Show({"V=\\V[1] \\N[3] \\n[\\v[1]] \\\\V[1]", "a\\_b"});
  EXPECT_EQ(Window.Lines[0], "V=7 Rin Kai \\\\V[1]");
  EXPECT_EQ(Window.Lines[1],
            "a\x01"
            "b");
  EXPECT_THROW(Window.AddLine("\\N[9]"), std::runtime_error);
}

TEST_F(MessageFixture, AFifthLineIsIgnoredAndAChoiceThatDoesNotFitIsNotCounted) {
  Show({"1", "2", "3"});
  Window.AddChoice("yes");
  Window.AddChoice("no");
  EXPECT_EQ(Window.LineCount(), 4);
  EXPECT_EQ(Window.ItemCount, 1);
  EXPECT_EQ(Window.ItemTop, 3 * 16 + 8);
  EXPECT_FALSE(Window.AddLine("5"));
}

struct ChoiceCase : TNamedCase {
  int Cancel;        // ChoiceCancel
  int64_t Gold;      // the party's gold; 10 are required for choice 0
  TInputSet Before;  // pressed first, one frame
  TInputSet Keys;    // then
  std::vector<int> Answers;
  bool Closing;
};

class ChoiceTest : public MessageFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceTest, AnswersByTheKeys) {
  const ChoiceCase& c = GetParam();
  Show({"Pick"});
  for (const char* choice : {"a", "b", "c"}) Window.AddChoice(choice);
  Window.ChoiceCancel = c.Cancel;
  Window.GoldCheck = true;
  Window.GoldRequired = 10;
  Gold = c.Gold;
  std::vector<int> answers;
  Window.ChoiceResult = [&answers](int answer) { answers.push_back(answer); };
  TypeAll();
  ASSERT_TRUE(Window.Active);
  Frame(c.Before);
  Frame(c.Keys);
  EXPECT_EQ(answers, c.Answers);
  EXPECT_EQ(Window.CloseStep > 0, c.Closing);
}

INSTANTIATE_TEST_SUITE_P(
    Message, ChoiceTest,
    ::testing::Values(
        ChoiceCase{
            {"DecideOnChoiceTwo"}, 0, 99, InputBit(ibDown), InputBit(ibDown) | kDecide, {2}, true},
        ChoiceCase{{"CancelWithoutACancelAnswerDoesNothing"}, 0, 99, 0, kCancel, {}, false},
        ChoiceCase{{"CancelAnswersItsChoice"}, 4, 99, 0, kCancel, {3}, true},
        // Both in one frame: the cancel answer, written once.
        ChoiceCase{{"DecideAndCancelTogetherAnswerCancel"}, 2, 99, 0, kDecide | kCancel, {1}, true},
        // Too little gold for choice 0: the buzzer, and the window stays.
        ChoiceCase{{"TooLittleGoldKeepsTheWindow"}, 0, 9, 0, kDecide, {}, false},
        ChoiceCase{
            {"TooLittleGoldStillAllowsOtherChoices"}, 0, 9, InputBit(ibDown), kDecide, {1}, true}),
    TCaseName());

TEST_F(MessageFixture, TheBuzzerSoundsForTooLittleGold) {
  Show({"Inn"});
  Window.AddChoice("stay");
  Window.GoldCheck = true;
  Window.GoldRequired = 5;
  TypeAll();
  Frame(kDecide);
  EXPECT_EQ(Sounds, std::vector<ESystemSound>{ESystemSound::Buzzer});
}

TEST_F(MessageFixture, AnAnswerNeverReachesAScriptOnceTheWindowIsClosed) {
  Show({"Pick"});
  Window.AddChoice("a");
  Window.ChoiceCancel = 1;
  bool answered = false;
  Window.ChoiceResult = [&answered](int) { answered = true; };
  TypeAll();
  Window.Close();
  Show({"Next"});
  TypeAll();
  Frame(kCancel);
  EXPECT_FALSE(answered);
}

TEST_F(MessageFixture, ANumberInputShowsItsDigitsAndStoresTheValue) {
  Show({"How many?"});
  Window.NumberDigits = 3;
  Window.NumberVariable = 12;
  Window.NumberValue = 7;
  TypeAll();
  Frame();
  EXPECT_EQ(Dump(), R"({"message": {"open": true, "lines": ["How many?"], "number": 7}})");
  // The digits "007" in colour 0, one column of 12 pixels each from x 20.
  TAuroraBoard board;
  board.SetSize(320, 240);
  Window.Draw(board);
  TAuroraSheet expected;
  expected.SetSize(Window.Contents.Width(), Window.Contents.Height());
  expected.FillRect(expected.GetBounds(), 0);
  for (int i = 0; i < 3; ++i) System.DrawText(expected, 20 + 12 * i, 24, i < 2 ? "0" : "7", 0);
  for (int y = 24; y < 40; ++y) {
    for (int x = 0; x < 320; ++x) {
      ASSERT_EQ(Window.Contents.ScanLine(y)[x], expected.ScanLine(y)[x]) << x << "," << y;
    }
  }
  Frame(InputBit(ibUp));
  EXPECT_EQ(Window.NumberValue, 107);
  Frame(InputBit(ibRight));
  Frame(InputBit(ibDown));
  EXPECT_EQ(Window.NumberValue, 197);
  Frame(kDecide);
  EXPECT_EQ(Stored, (std::vector<std::pair<int32_t, int32_t>>{{12, 197}}));
}

TEST_F(MessageFixture, NumberDigitsAreBoundedToNine) {
  Show({"?"});
  Window.NumberDigits = 12;
  Window.NumberValue = 2000000000;
  TypeAll();
  Frame();
  EXPECT_EQ(Window.ItemCount, 9);
  EXPECT_EQ(Window.NumberValue, 999999999);
  Frame(InputBit(ibUp));
  EXPECT_EQ(Window.NumberValue, 99999999);
}

struct PlaceCase : TNamedCase {
  int Position;
  bool Avoid;
  int HeroY;
  int Y;
};

class PlaceTest : public MessageFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceTest, PlacesTheWindowByTheSettingsAndTheHero) {
  Options.Position = GetParam().Position;
  Options.AvoidHero = GetParam().Avoid;
  HeroY = GetParam().HeroY;
  Window.Start();
  EXPECT_EQ(Window.Y, GetParam().Y);
  EXPECT_EQ(Window.Height, 80);
}

INSTANTIATE_TEST_SUITE_P(Message, PlaceTest,
                         ::testing::Values(PlaceCase{{"MiddleStays"}, 1, false, 200, 80},
                                           PlaceCase{{"MiddleHeroLowGoesUp"}, 1, true, 120, 0},
                                           PlaceCase{{"MiddleHeroHighGoesDown"}, 1, true, 119, 160},
                                           PlaceCase{{"TopHeroHighGoesDown"}, 0, true, 112, 160},
                                           PlaceCase{{"TopHeroBetweenStays"}, 0, true, 151, 0},
                                           PlaceCase{{"BottomHeroBetweenStays"}, 2, true, 113, 160},
                                           PlaceCase{{"BottomHeroLowGoesUp"}, 2, true, 152, 0}),
                         TCaseName());

TEST_F(MessageFixture, OnlyTheFirstMessageOfASequenceOpensWithTheAnimation) {
  Window.Start();
  EXPECT_EQ(Window.OpenStep, 1);
  Window.Start();
  EXPECT_EQ(Window.OpenStep, 8);
  Window.Close();
  Window.Start();
  EXPECT_EQ(Window.OpenStep, 1);
}

TEST_F(MessageFixture, ATransparentMessageHasNoFrameAndTheBattleBoxIsOneLine) {
  Options.Transparent = 1;
  Show({});
  EXPECT_EQ(InkColumns(Window.Surface).second, -1);
  EXPECT_TRUE(Window.NoBackground);

  Context.Scene = kSceneBattle;
  Window.StartLine();
  EXPECT_EQ(Rect::Sized(Window.X, Window.Y, Window.Width, Window.Height), Rect(0, 0, 320, 32));
  EXPECT_EQ(Window.Speed, 0);
  Window.AddLine("ABCD");
  Frame();
  EXPECT_EQ(Window.CharPos, 2);
  // In battle the window closes at once.
  Window.StartClose();
  EXPECT_FALSE(Window.IsVisible());
}

// The pool's lines and the pages the window shows of them, one after another.
struct PoolCase : TNamedCase {
  std::vector<std::string> Pool;
  std::vector<std::vector<std::string>> Pages;
};

class PoolTest : public MessageFixture, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(PoolTest, PagesEndAtAnEmptyLineOrAtFourLines) {
  TLcfMessagePool pool;
  for (const std::string& line : GetParam().Pool) pool.Add(line);
  std::vector<std::vector<std::string>> pages;
  while (pool.Count() > 0 && pages.size() < 10) {
    if (!Window.StartPage(pool)) {
      EXPECT_FALSE(Window.IsVisible()) << "a page without a line closes the window";
      continue;
    }
    pages.push_back(Window.Lines);
  }
  EXPECT_EQ(pages, GetParam().Pages);
}

INSTANTIATE_TEST_SUITE_P(
    Message, PoolTest,
    ::testing::Values(
        PoolCase{{"AnEmptyLineEndsThePage"}, {"a", "b", "", "c"}, {{"a", "b"}, {"c"}}},
        PoolCase{{"FourLinesFillAPage"}, {"1", "2", "3", "4", "5"}, {{"1", "2", "3", "4"}, {"5"}}},
        // The page end after four lines waits in the pool and is dropped by the next page.
        PoolCase{{"EmptyLinesBeforeTextAreDropped"},
                 {"1", "2", "3", "4", "", "", "5"},
                 {{"1", "2", "3", "4"}, {"5"}}},
        PoolCase{{"OnlyEmptyLinesShowNothing"}, {"", ""}, {}}),
    TCaseName{});

TEST_F(MessageFixture, TheDownArrowBlinksOnlyOnceTheTextIsDone) {
  const auto arrowShown = [this] {
    TAuroraBoard board;
    board.SetSize(320, 240);
    Window.Draw(board);
    TAuroraBoard without;
    without.SetSize(320, 240);
    const bool noEndWait = Window.NoEndWait;
    Window.NoEndWait = true;
    Window.Draw(without);
    Window.NoEndWait = noEndWait;
    // The bottom window's arrow: (X + Width div 2 - 8, Y + Height - 8), 16 × 8.
    for (int y = 232; y < 240; ++y) {
      for (int x = 152; x < 168; ++x) {
        if (board.ScanLine(y)[x] != without.ScanLine(y)[x]) return true;
      }
    }
    return false;
  };
  Show({"ABCDEFGH"});
  Frame();
  EXPECT_FALSE(arrowShown());
  TypeAll();
  EXPECT_TRUE(arrowShown());
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(arrowShown());
}

}  // namespace
}  // namespace zenval
