#include "windows/GameWindows.h"

#include <gtest/gtest.h>

#include "support/NamedCase.h"
#include "support/TestGlyphSource.h"
#include "windows/SkinSample.h"
#include "world/LGD_System.h"

namespace zenval {
namespace {

struct WindowFixture : ::testing::Test {
  WindowFixture()
      : System(
            Glyphs, [this](TResourceFolder, std::string_view) { return Skin; }, SampleExFont()),
        Context(System) {
    System.LoadGraphics("skin", "", "");
    Context.Scene = kSceneMenu;
    Context.Repeated = [this] { return Pulse; };
  }
  TTestGlyphSource Glyphs;
  Image8 Skin = SampleSkin();
  TLcfSystemGraphic System;
  TWindowContext Context;
  TInputSet Pulse = 0;
};

struct GeometryCase : TNamedCase {
  int Scene;
  bool Compact;
  int Columns, Width, Height;
  int Item;
  int ColumnWidth, VisibleRows;
  Rect ItemRect, ContentRect;
};

bool SameArea(const TAuroraSheet& a, const TAuroraSheet& b, const Rect& rect) {
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    for (int x = rect.Left; x < rect.Right; ++x) {
      if (a.ScanLine(y)[x] != b.ScanLine(y)[x]) return false;
    }
  }
  return true;
}

class GeometryTest : public WindowFixture, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(GeometryTest, LaysOutItemsByTheRules) {
  const GeometryCase& c = GetParam();
  Context.Scene = c.Scene;
  Context.CompactRows = c.Compact;
  TLcfWindow window(Context);
  window.SetColumns(c.Columns);
  window.Setup(10, 20, c.Width, c.Height, false);
  EXPECT_EQ(window.ColumnWidth, c.ColumnWidth);
  EXPECT_EQ(window.VisibleRows, c.VisibleRows);
  EXPECT_EQ(window.ItemCount, c.VisibleRows);
  EXPECT_EQ(window.GetItemRect(c.Item), c.ItemRect);
  EXPECT_EQ(window.GetContentRect(c.Item), c.ContentRect);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, GeometryTest,
    ::testing::Values(
        // One column of 16-pixel rows, item 2 on the third row.
        GeometryCase{{"OneColumn"},
                     kSceneMenu,
                     false,
                     1,
                     120,
                     80,
                     2,
                     120,
                     4,
                     Rect(4, 40, 116, 56),
                     Rect(4, 40, 116, 56)},
        // Two columns: item 3 is the second column's second row.
        GeometryCase{{"TwoColumns"},
                     kSceneMenu,
                     false,
                     2,
                     320,
                     208,
                     3,
                     160,
                     12,
                     Rect(164, 24, 316, 40),
                     Rect(164, 24, 316, 40)},
        // Item 5 below four visible rows takes ring slot 0 of the five.
        GeometryCase{{"ItemBelowTheView"},
                     kSceneMenu,
                     false,
                     1,
                     64,
                     80,
                     5,
                     64,
                     4,
                     Rect(4, 88, 60, 104),
                     Rect(4, 8, 60, 24)},
        // Compact rows apply only in battle.
        GeometryCase{{"CompactInBattle"},
                     kSceneBattle,
                     true,
                     1,
                     320,
                     68,
                     1,
                     320,
                     3,
                     Rect(4, 18, 316, 32),
                     Rect(4, 18, 316, 32)},
        GeometryCase{{"CompactIgnoredInTheMenu"},
                     kSceneMenu,
                     true,
                     1,
                     320,
                     68,
                     1,
                     320,
                     3,
                     Rect(4, 24, 316, 40),
                     Rect(4, 24, 316, 40)},
        // Sizes and column counts from data are bounded before anything is sized.
        GeometryCase{{"SizesBounded"},
                     kSceneMenu,
                     false,
                     0,
                     100000,
                     0,
                     0,
                     640,
                     0,
                     Rect(4, 8, 636, 24),
                     Rect(4, 8, 636, 24)}),
    TCaseName());

TEST_F(WindowFixture, AnEmptyListKeepsItsIndexOnEveryKey) {
  TLcfWindow window(Context);
  window.Setup(0, 0, 120, 80, false);
  window.SetItemCount(0);
  window.SetActive(true);
  window.SetIndex(3);
  for (TInputButton button : {ibDown, ibUp}) {
    Pulse = InputBit(button);
    window.Update();
    EXPECT_EQ(window.Index, 0);
  }
}

struct MoveCase : TNamedCase {
  int Columns, Height, Items, Start;
  TInputButton Button;
  int Index, TopRow;
};

class MoveTest : public WindowFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, MovesTheCursorByTheRules) {
  const MoveCase& c = GetParam();
  TLcfWindow window(Context);
  window.SetColumns(c.Columns);
  window.Setup(0, 0, 160, c.Height, false);
  window.SetItemCount(c.Items);
  window.SetActive(true);
  window.SetIndex(c.Start);
  Pulse = InputBit(c.Button);
  window.Update();
  EXPECT_EQ(window.Index, c.Index);
  EXPECT_EQ(window.TopRow, c.TopRow);
}

INSTANTIATE_TEST_SUITE_P(Windows, MoveTest,
                         ::testing::Values(
                             // Four items in four rows wrap around both ways.
                             MoveCase{{"DownWraps"}, 1, 80, 4, 3, ibDown, 0, 0},
                             MoveCase{{"UpWraps"}, 1, 80, 4, 0, ibUp, 3, 0},
                             // Five items in four rows stop at the ends and scroll.
                             MoveCase{{"DownScrolls"}, 1, 80, 5, 3, ibDown, 4, 1},
                             MoveCase{{"UpStopsAtTheTop"}, 1, 80, 5, 0, ibUp, 0, 0},
                             MoveCase{{"DownStopsAtTheBottom"}, 1, 80, 5, 4, ibDown, 4, 1},
                             // Two columns: Right on the last item stays; Down from the last row
                             // stays unless rows lie below the view.
                             MoveCase{{"RightOnTheLastItemStays"}, 2, 80, 5, 4, ibRight, 4, 0},
                             MoveCase{{"DownFromTheLastRowStays"}, 2, 48, 6, 4, ibDown, 4, 1},
                             MoveCase{{"DownToTheLastItemBelowTheView"}, 2, 32, 5, 3, ibDown, 4, 2},
                             MoveCase{{"UpOneRow"}, 2, 80, 6, 3, ibUp, 1, 0},
                             MoveCase{{"UpFromTheTopRowStays"}, 2, 80, 6, 1, ibUp, 1, 0}),
                         TCaseName());

TEST_F(WindowFixture, ASlideTakesFourFramesAndHidesTheCursor) {
  TLcfWindow window(Context);
  window.Setup(0, 0, 160, 48, false);  // two visible rows
  window.SetItemCount(3);
  window.SetActive(true);
  window.SetIndex(1);
  Pulse = InputBit(ibDown);
  window.Update();
  Pulse = 0;
  for (const int offset : {-16, -12, -8, -4}) {
    EXPECT_EQ(window.ScrollOffset, offset);
    window.Update();
  }
  EXPECT_EQ(window.ScrollOffset, 0);
  const Rect item = window.GetItemRect(2);
  EXPECT_TRUE(SameArea(window.Surface, window.Backdrop, item));
  window.Update();
  EXPECT_FALSE(SameArea(window.Surface, window.Backdrop, item));
}

// Each item fills a strip of its content rectangle with the index 10 + its number.
class StripWindow : public TLcfWindow {
 public:
  using TLcfWindow::TLcfWindow;
  void DrawItem(int x, int y, int index) override {
    Contents.FillRect(Rect::Sized(x, y, 8, ItemHeight), static_cast<uint8_t>(10 + index));
  }
};

TEST_F(WindowFixture, ASlideShowsTheOldViewFirstAndTheRowSlidingIn) {
  StripWindow window(Context);
  window.Setup(0, 0, 160, 48, false);  // the item area is y 8 … 39
  window.SetItemCount(3);
  window.Refresh();
  window.SetActive(true);
  window.SetIndex(1);
  Pulse = InputBit(ibDown);
  window.Update();
  Pulse = 0;
  // The item seen on the item area's first and last line, as the rows move up 4 pixels a frame.
  const struct { int Top, Bottom; } frames[] = {{10, 11}, {10, 12}, {10, 12}, {10, 12}, {11, 12}};
  for (const auto& frame : frames) {
    window.ComposeScrolled();
    EXPECT_EQ(window.Surface.ScanLine(8)[10], frame.Top) << window.ScrollOffset;
    EXPECT_EQ(window.Surface.ScanLine(39)[10], frame.Bottom) << window.ScrollOffset;
    window.Update();
  }
}

// The first row of the board's picture drawn in each update, from the top edge of the window.
std::vector<int> OpenRows(TLcfWindow& window, int frames) {
  std::vector<int> shrinks;
  for (int f = 0; f < frames; ++f) {
    TAuroraBoard board;
    board.SetSize(320, 240);
    board.Clear();
    window.Draw(board);
    int top = window.Height / 2;
    for (int y = window.Y; y < window.Y + window.Height / 2; ++y) {
      if (board.ScanLine(y)[window.X + window.Width / 2] != 0) {
        top = y - window.Y;
        break;
      }
    }
    shrinks.push_back(top);
    window.Update();
  }
  return shrinks;
}

TEST_F(WindowFixture, OpeningAndClosingSquashTowardTheMiddle) {
  Skin.Palette[0] = Skin.Palette[1] = Skin.Palette[2] = 0xFF;  // colour 0 shows under the window
  System.LoadGraphics("skin", "", "");
  TLcfWindow window(Context);
  window.Open(40, 40, 120, 80, true);
  // trunc(80 × ratio) per drawn frame, as the squash ratios give it.
  EXPECT_EQ(OpenRows(window, 8), (std::vector<int>{40, 34, 28, 22, 17, 11, 5, 0}));
  window.StartClose();
  EXPECT_EQ(OpenRows(window, 7), (std::vector<int>{5, 11, 17, 22, 28, 34, 40}));
  EXPECT_FALSE(window.IsVisible());
}

struct TranslucentCase : TNamedCase {
  int Scene;
  bool Option;
  bool Translucent;
};

class TranslucentTest : public WindowFixture,
                        public ::testing::WithParamInterface<TranslucentCase> {};

TEST_P(TranslucentTest, PutsTheWallpaperUnderTheWindowOnlyOnTheMapAndInBattle) {
  Context.Scene = GetParam().Scene;
  Context.TranslucentWindows = GetParam().Option;
  TLcfWindow window(Context);
  window.Setup(0, 0, 64, 48, false);
  const Rect inside(8, 8, 56, 40);
  EXPECT_EQ(window.Translucent.Opacity(), GetParam().Translucent ? 160 : 255);
  EXPECT_EQ(window.Translucent.IsBlank(inside), !GetParam().Translucent);
  EXPECT_EQ(window.Surface.IsBlank(inside), GetParam().Translucent);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TranslucentTest,
    ::testing::Values(TranslucentCase{{"OnTheMap"}, kSceneField, true, true},
                      TranslucentCase{{"InBattle"}, kSceneBattle, true, true},
                      TranslucentCase{{"NotInTheMenu"}, kSceneMenu, true, false},
                      TranslucentCase{{"NotWithoutTheOption"}, kSceneField, false, false}),
    TCaseName());

TEST_F(WindowFixture, TheGoldShowsOnceTheOpeningEnds) {
  Context.Gold = [] { return int64_t{123}; };
  Context.CurrencyUnit = "G";
  TLcfGoldWindow gold(Context);
  gold.Open(0, 0, 160, 32, true);
  const Rect text(160 - 6 - 44, 8, 160 - 8, 24);  // "%6d" then the unit, ending 8 from the right
  while (!gold.IsReady()) {
    EXPECT_TRUE(gold.Contents.IsBlank(gold.Contents.GetBounds()));
    gold.Update();
  }
  EXPECT_FALSE(gold.Contents.IsBlank(text));
  EXPECT_TRUE(gold.Contents.IsBlank(Rect(text.Right + 1, 0, 160, 32)));  // with its shadow
  EXPECT_TRUE(gold.Contents.IsBlank(Rect(0, 0, text.Left, 32)));
}

TEST_F(WindowFixture, TheHelpTextTurnsSingleByteSpacesThin) {
  TLcfHelpWindow help(Context);
  help.Setup(0, 0, 320, 32, false);
  help.SetText("a b\x82\x20");  // the space after a lead byte is its trail byte
  EXPECT_EQ(help.Text(), std::string("a\x01"
                                     "b\x82\x20"));
  help.Close();
  EXPECT_EQ(help.Text(), "");

  Glyphs.Page = *TTextEncoding::Named("1252");
  help.SetText("a\x82 b");  // no lead bytes in a single-byte page
  EXPECT_EQ(help.Text(), std::string("a\x82\x01"
                                     "b"));
}

}  // namespace
}  // namespace zenval
