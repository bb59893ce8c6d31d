#include "graphics/GR_ChipSet.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <stdexcept>
#include <string>

#include "support/ChipSetFixture.h"

namespace zenval {
namespace {

using TQuarters = std::array<Point, 4>;

class ChipSetGraphicTest : public ::testing::Test {
 protected:
  ChipSetGraphicTest() : Chips([this](std::string_view) { return Picture; }) {
    Record.GraphicName = "quarters";
    Chips.SetChipSet(&Record);
    Board.SetSize(64, 64);
  }

  // The four quarters drawn at (0, 0) at size 16, after filling the board with 0xFFFF.
  TQuarters Drawn(int32_t tileId, int64_t tick) {
    Board.FillRect(Rect(0, 0, 64, 64), 0xFFFFFF);
    Chips.DrawTile(Board, 0, 0, tileId, tick, 16);
    return {QuarterAt(Board, 0, 0), QuarterAt(Board, 8, 0), QuarterAt(Board, 0, 8),
            QuarterAt(Board, 8, 8)};
  }

  Image8 Picture = QuarterCodedChipSet();
  TLcfChipSetItem Record{1};
  TLcfChipSetGraphic Chips;
  TAuroraBoard Board;
};

std::string Describe(const TQuarters& quarters) {
  std::ostringstream out;
  for (const Point& q : quarters) out << "(" << q.X << "," << q.Y << ")";
  return out.str();
}

// Quarters in 8-pixel units of the chipset: top-left, top-right, bottom-left, bottom-right.
struct TTileCase {
  const char* What;
  int32_t TileId;
  int64_t Tick;
  TQuarters Quarters;
};

constexpr Point kNone{-1, -1};
constexpr TQuarters kNothing{kNone, kNone, kNone, kNone};

const TTileCase kTileCases[] = {
    {"water A, pattern 0", 0, 0, {{{0, 8}, {1, 8}, {0, 9}, {1, 9}}}},
    {"water A, pattern 1", 1, 0, {{{0, 6}, {1, 8}, {0, 9}, {1, 9}}}},
    {"water B moves the border pieces", 1001, 0, {{{6, 6}, {1, 8}, {0, 9}, {1, 9}}}},
    {"water B, pattern 46", 1046, 0, {{{6, 0}, {7, 0}, {6, 1}, {7, 1}}}},
    {"deep water takes the deep pieces", 2000, 0, {{{0, 14}, {1, 14}, {0, 15}, {1, 15}}}},
    {"deep water pattern 49", 2049, 0, {{{0, 12}, {1, 12}, {0, 13}, {1, 13}}}},
    {"deep water pattern 48", 2048, 0, {{{0, 14}, {1, 14}, {0, 15}, {1, 15}}}},
    {"water, edge bit 0", 50, 0, {{{0, 10}, {1, 8}, {0, 9}, {1, 9}}}},
    {"water B, every edge bit", 1750, 0, {{{0, 10}, {1, 10}, {0, 11}, {1, 11}}}},
    {"deep water, edge bit 1", 2100, 0, {{{0, 14}, {1, 12}, {0, 15}, {1, 15}}}},
    {"deep water, edge bits 2 and 3", 2600, 0, {{{0, 14}, {1, 14}, {0, 13}, {1, 13}}}},
    {"edge bit 4 changes nothing", 800, 0, {{{0, 8}, {1, 8}, {0, 9}, {1, 9}}}},
    {"water frame 1 at tick 24", 50, 24, {{{2, 10}, {3, 8}, {2, 9}, {3, 9}}}},
    {"animated tile 0", 3000, 0, {{{6, 8}, {7, 8}, {6, 9}, {7, 9}}}},
    {"animated tile 0 at tick 6", 3049, 6, {{{6, 10}, {7, 10}, {6, 11}, {7, 11}}}},
    {"animated tile 1 at tick 18", 3050, 18, {{{8, 14}, {9, 14}, {8, 15}, {9, 15}}}},
    {"animated tile 2 at tick 24", 3149, 24, {{{10, 8}, {11, 8}, {10, 9}, {11, 9}}}},
    {"autotile 4000", 4000, 0, {{{2, 20}, {3, 20}, {2, 21}, {3, 21}}}},
    {"autotile 4001", 4001, 0, {{{4, 16}, {3, 20}, {2, 21}, {3, 21}}}},
    {"autotile block 5, pattern 32", 4282, 0, {{{18, 4}, {23, 4}, {18, 5}, {23, 5}}}},
    {"autotile block 11, pattern 49", 4599, 0, {{{18, 24}, {19, 24}, {18, 25}, {19, 25}}}},
    {"lower chip 0", 5000, 0, {{{24, 0}, {25, 0}, {24, 1}, {25, 1}}}},
    {"lower chip 100", 5100, 0, {{{44, 0}, {45, 0}, {44, 1}, {45, 1}}}},
    {"lower chip 143", 5143, 0, {{{46, 14}, {47, 14}, {46, 15}, {47, 15}}}},
    {"upper chip 0", 10000, 0, {{{36, 16}, {37, 16}, {36, 17}, {37, 17}}}},
    {"upper chip 143", 10143, 0, {{{58, 30}, {59, 30}, {58, 31}, {59, 31}}}},
    {"id 10200 is upper chip 143", 10200, 0, {{{58, 30}, {59, 30}, {58, 31}, {59, 31}}}},
    {"id 20000", 20000, 0, kNothing},
    {"id 3150", 3150, 0, kNothing},
    {"id 3999", 3999, 0, kNothing},
    {"id 4600", 4600, 0, kNothing},
    {"id 5144", 5144, 0, kNothing},
    {"id 9999", 9999, 0, kNothing},
    {"id -1", -1, 0, kNothing},
};

TEST_F(ChipSetGraphicTest, EachTileIdDrawsItsQuarters) {
  for (const TTileCase& c : kTileCases)
    EXPECT_EQ(Describe(Drawn(c.TileId, c.Tick)), Describe(c.Quarters)) << c.What;
}

TEST_F(ChipSetGraphicTest, OnlyAlignedQuartersAreDrawnAsOneCell) {
  EXPECT_TRUE(Chips.PiecesOf(4000, 0)->WholeCell);
  EXPECT_FALSE(Chips.PiecesOf(4001, 0)->WholeCell);
  EXPECT_TRUE(Chips.PiecesOf(2049, 0)->WholeCell);
  EXPECT_EQ(Chips.PiecesOf(2049, 0)->Quarters[0], (Point{0, 96}));
  EXPECT_FALSE(Chips.PiecesOf(50, 0)->WholeCell);
}

// Water's source column shifts by two quarters a frame.
TEST_F(ChipSetGraphicTest, WaterFramesFollowTheChipSetsAnimationSettings) {
  const struct {
    int32_t Order, Speed;
    int64_t Tick;
    int Frame;
  } cases[] = {
      {0, 0, 0, 0},  {0, 0, 23, 0}, {0, 0, 24, 1}, {0, 0, 47, 1},   {0, 0, 48, 2},
      {0, 0, 71, 2}, {0, 0, 72, 1}, {0, 0, 95, 1}, {0, 0, 96, 0},   {0, 1, 11, 0},
      {0, 1, 12, 1}, {0, 1, 36, 1}, {0, 1, 48, 0}, {1, 0, 48, 2},   {1, 0, 72, 0},
      {2, 1, 24, 2}, {2, 1, 36, 0}, {0, 0, -5, 0}, {0, 0, 2400, 0}, {0, 0, 2424, 1},
  };
  for (const auto& c : cases) {
    Record.AnimationOrder = c.Order;
    Record.AnimationSpeed = c.Speed;
    EXPECT_EQ(Chips.WaterFrame(c.Tick), c.Frame)
        << "order " << c.Order << ", speed " << c.Speed << ", tick " << c.Tick;
    EXPECT_EQ(Drawn(0, c.Tick)[0], (Point{2 * c.Frame, 8})) << "tick " << c.Tick;
  }
}

TEST_F(ChipSetGraphicTest, AnimatedTilesStepEverySixTicksThroughFourFrames) {
  for (int64_t tick = 0; tick < 48; ++tick)
    EXPECT_EQ(Drawn(3000, tick)[0], (Point{6, 8 + 2 * static_cast<int>(tick / 6 % 4)})) << tick;
}

TEST_F(ChipSetGraphicTest, SizeScalesTheTile) {
  Board.FillRect(Rect(0, 0, 64, 64), 0xFFFFFF);
  Chips.DrawTile(Board, 4, 2, 4001, 0, 32);
  EXPECT_EQ(QuarterAt(Board, 4, 2, 2), (Point{4, 16}));
  EXPECT_EQ(QuarterAt(Board, 20, 2, 2), (Point{3, 20}));
  EXPECT_EQ(QuarterAt(Board, 4, 18, 2), (Point{2, 21}));
  EXPECT_EQ(QuarterAt(Board, 20, 18, 2), (Point{3, 21}));
  EXPECT_EQ(Board.ScanLine(34)[36], 0xFFFF);
  EXPECT_EQ(Board.ScanLine(33)[35], 100 + 21);
}

TEST_F(ChipSetGraphicTest, ABlankChipIsSkippedOnlyWithTransparency) {
  for (uint8_t* row = Picture.Pixels.data(); row < Picture.Pixels.data() + 16 * 480; row += 480)
    std::fill(row + 208, row + 224, uint8_t{0});  // lower chip 1
  for (uint8_t* row = Picture.Pixels.data() + 128 * 480; row < Picture.Pixels.data() + 144 * 480;
       row += 480)
    std::fill(row + 304, row + 320, uint8_t{0});  // upper chip 1
  Chips.LoadImage("blank chips");
  for (const int32_t tile : {5001, 10001}) {
    Chips.SetTransparent(true);
    EXPECT_EQ(Drawn(tile, 0), kNothing);
    EXPECT_EQ(Board.ScanLine(5)[5], 0xFFFF) << tile;
    Chips.SetTransparent(false);
    Drawn(tile, 0);
    EXPECT_EQ(Board.ScanLine(5)[5], 0) << tile;  // palette colour 0
  }
}

// The panorama shows through wherever a lower tile has a pixel of index 0.
TEST_F(ChipSetGraphicTest, OpaqueTilesAreTheLowerTilesWithoutIndexZero) {
  for (const int32_t tile : {0, 2999, 3000, 4000, 4599, 5000, 5143})
    EXPECT_TRUE(Chips.IsOpaque(tile)) << tile;
  for (const int32_t tile : {-1, 3150, 4600, 5144, 10000, 20000})
    EXPECT_FALSE(Chips.IsOpaque(tile)) << tile;

  Picture.Pixels[65 * 480 + 47] = 0;   // the shared water pieces
  Picture.Pixels[100 * 480 + 70] = 0;  // animated tile 1
  Picture.Pixels[150 * 480 + 50] = 0;  // autotile block 1
  Picture.Pixels[3 * 480 + 230] = 0;   // lower chip 2
  Chips.LoadImage("holes");
  for (const int32_t tile : {0, 1000, 2000, 3050, 4050, 5002})
    EXPECT_FALSE(Chips.IsOpaque(tile)) << tile;
  for (const int32_t tile : {3000, 3100, 4000, 4100, 5000, 5001})
    EXPECT_TRUE(Chips.IsOpaque(tile)) << tile;
}

TEST_F(ChipSetGraphicTest, AnAutotileLinksToTheFirstBlockWhoseIslandIsItsInside) {
  // Block 3's inside cell (16, 0) and block 10's become copies of block 1's island (48, 128).
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const uint8_t island = Picture.Pixels[(128 + y) * 480 + 48 + x];
      Picture.Pixels[(192 + y) * 480 + 64 + x] = island;
      Picture.Pixels[(192 + y) * 480 + 112 + x] = island;
    }
  Chips.LoadImage("linked");
  EXPECT_EQ(Chips.LinkedAutotile(9), 7);
  EXPECT_EQ(Chips.LinkedAutotile(16), 7);
  for (const int32_t chip : {-1, 0, 2, 3, 5, 6, 7, 8, 17, 18, 161, 1000})
    EXPECT_EQ(Chips.LinkedAutotile(chip), -1) << chip;
}

TEST_F(ChipSetGraphicTest, AnEmptyNameClearsTheSheetWithoutAnError) {
  TLcfChipSetGraphic fresh(
      [](std::string_view) -> Image8 { throw std::runtime_error("no look-up"); });
  EXPECT_NO_THROW(fresh.LoadImage(""));
  EXPECT_FALSE(fresh.IsOpaque(5000));

  Record.GraphicName.clear();
  EXPECT_NO_THROW(Chips.SetChipSet(&Record));
  EXPECT_EQ(Chips.ImageName(), "");
  EXPECT_TRUE(Chips.Sheet().IsBlank(Chips.Sheet().GetBounds()));
  EXPECT_EQ(Chips.Sheet().Width(), 480);
  EXPECT_FALSE(Chips.IsOpaque(0));
  EXPECT_FALSE(Chips.IsOpaque(5000));
  Chips.SetTransparent(true);
  EXPECT_FALSE(Chips.PiecesOf(5000, 0));
  EXPECT_FALSE(Chips.PiecesOf(10005, 0));
}

TEST_F(ChipSetGraphicTest, ALoadErrorIsPassedOnAndLeavesACleanSheet) {
  const uint64_t revision = Chips.Revision();
  TLcfChipSetGraphic failing([](std::string_view name) -> Image8 {
    throw std::runtime_error("missing " + std::string(name));
  });
  EXPECT_THROW(failing.LoadImage("world"), std::runtime_error);
  EXPECT_EQ(failing.ImageName(), "");
  EXPECT_TRUE(failing.Sheet().IsBlank(failing.Sheet().GetBounds()));
  EXPECT_FALSE(failing.IsOpaque(5000));
  EXPECT_THROW(failing.LoadImage("world"), std::runtime_error) << "a retry looks again";

  Chips.LoadImage("");
  EXPECT_GT(Chips.Revision(), revision);
  const uint64_t cleared = Chips.Revision();
  Chips.LoadImage("");
  EXPECT_EQ(Chips.Revision(), cleared) << "the same name does not reload";
}

TEST_F(ChipSetGraphicTest, TheOpacityLevelIsClampedToTheTransparencyLevels) {
  const struct {
    int Level, Opacity;
  } cases[] = {{0, 255}, {1, 225}, {7, 45}, {8, 45}, {-3, 255}, {1 << 30, 45}};
  for (const auto& c : cases) {
    Chips.SetOpacityLevel(c.Level);
    EXPECT_EQ(Chips.Sheet().Opacity(), c.Opacity) << c.Level;
  }
}

// A copy of the quarter table kept apart from the code's, one pattern a line.
constexpr char kQuarterTableCopy[] =
    "| 0 | 2,4 | 3,4 | 2,5 | 3,5 | 0,8 | 1,8 | 0,9 | 1,9 |\n"
    "| 1 | 4,0 | 3,4 | 2,5 | 3,5 | 0,6 | 1,8 | 0,9 | 1,9 |\n"
    "| 2 | 2,4 | 5,0 | 2,5 | 3,5 | 0,8 | 1,6 | 0,9 | 1,9 |\n"
    "| 3 | 4,0 | 5,0 | 2,5 | 3,5 | 0,6 | 1,6 | 0,9 | 1,9 |\n"
    "| 4 | 2,4 | 3,4 | 2,5 | 5,1 | 0,8 | 1,8 | 0,9 | 1,7 |\n"
    "| 5 | 4,0 | 3,4 | 2,5 | 5,1 | 0,6 | 1,8 | 0,9 | 1,7 |\n"
    "| 6 | 2,4 | 5,0 | 2,5 | 5,1 | 0,8 | 1,6 | 0,9 | 1,7 |\n"
    "| 7 | 4,0 | 5,0 | 2,5 | 5,1 | 0,6 | 1,6 | 0,9 | 1,7 |\n"
    "| 8 | 2,4 | 3,4 | 4,1 | 3,5 | 0,8 | 1,8 | 0,7 | 1,9 |\n"
    "| 9 | 4,0 | 3,4 | 4,1 | 3,5 | 0,6 | 1,8 | 0,7 | 1,9 |\n"
    "| 10 | 2,4 | 5,0 | 4,1 | 3,5 | 0,8 | 1,6 | 0,7 | 1,9 |\n"
    "| 11 | 4,0 | 5,0 | 4,1 | 3,5 | 0,6 | 1,6 | 0,7 | 1,9 |\n"
    "| 12 | 2,4 | 3,4 | 4,1 | 5,1 | 0,8 | 1,8 | 0,7 | 1,7 |\n"
    "| 13 | 4,0 | 3,4 | 4,1 | 5,1 | 0,6 | 1,8 | 0,7 | 1,7 |\n"
    "| 14 | 2,4 | 5,0 | 4,1 | 5,1 | 0,8 | 1,6 | 0,7 | 1,7 |\n"
    "| 15 | 4,0 | 5,0 | 4,1 | 5,1 | 0,6 | 1,6 | 0,7 | 1,7 |\n"
    "| 16 | 0,4 | 1,4 | 0,5 | 1,5 | 0,2 | 1,8 | 0,3 | 1,9 |\n"
    "| 17 | 0,4 | 5,0 | 0,5 | 1,5 | 0,2 | 1,6 | 0,3 | 1,9 |\n"
    "| 18 | 0,4 | 1,4 | 0,5 | 5,1 | 0,2 | 1,8 | 0,3 | 1,7 |\n"
    "| 19 | 0,4 | 5,0 | 0,5 | 5,1 | 0,2 | 1,6 | 0,3 | 1,7 |\n"
    "| 20 | 2,2 | 3,2 | 2,3 | 3,3 | 0,4 | 1,4 | 0,9 | 1,9 |\n"
    "| 21 | 2,2 | 3,2 | 2,3 | 5,1 | 0,4 | 1,4 | 0,9 | 1,7 |\n"
    "| 22 | 2,2 | 3,2 | 4,1 | 3,3 | 0,4 | 1,4 | 0,7 | 1,9 |\n"
    "| 23 | 2,2 | 3,2 | 4,1 | 5,1 | 0,4 | 1,4 | 0,7 | 1,7 |\n"
    "| 24 | 4,4 | 5,4 | 4,5 | 5,5 | 0,8 | 1,2 | 0,9 | 1,3 |\n"
    "| 25 | 4,4 | 5,4 | 4,1 | 5,5 | 0,8 | 1,2 | 0,7 | 1,3 |\n"
    "| 26 | 4,0 | 5,4 | 4,5 | 5,5 | 0,6 | 1,2 | 0,9 | 1,3 |\n"
    "| 27 | 4,0 | 5,4 | 4,1 | 5,5 | 0,6 | 1,2 | 0,7 | 1,3 |\n"
    "| 28 | 2,6 | 3,6 | 2,7 | 3,7 | 0,8 | 1,8 | 0,5 | 1,5 |\n"
    "| 29 | 4,0 | 3,6 | 2,7 | 3,7 | 0,6 | 1,8 | 0,5 | 1,5 |\n"
    "| 30 | 2,6 | 5,0 | 2,7 | 3,7 | 0,8 | 1,6 | 0,5 | 1,5 |\n"
    "| 31 | 4,0 | 5,0 | 2,7 | 3,7 | 0,6 | 1,6 | 0,5 | 1,5 |\n"
    "| 32 | 0,4 | 5,4 | 0,5 | 5,5 | 0,2 | 1,2 | 0,3 | 1,3 |\n"
    "| 33 | 2,2 | 3,2 | 2,7 | 3,7 | 0,4 | 1,4 | 0,5 | 1,5 |\n"
    "| 34 | 0,2 | 1,2 | 0,3 | 1,3 | 0,0 | 1,4 | 0,3 | 1,9 |\n"
    "| 35 | 0,2 | 1,2 | 0,3 | 5,1 | 0,0 | 1,4 | 0,3 | 1,7 |\n"
    "| 36 | 4,2 | 5,2 | 4,3 | 5,3 | 0,4 | 1,0 | 0,9 | 1,3 |\n"
    "| 37 | 4,2 | 5,2 | 4,1 | 5,3 | 0,4 | 1,0 | 0,7 | 1,3 |\n"
    "| 38 | 4,6 | 5,6 | 4,7 | 5,7 | 0,8 | 1,2 | 0,5 | 1,1 |\n"
    "| 39 | 4,0 | 5,6 | 4,7 | 5,7 | 0,6 | 1,2 | 0,5 | 1,1 |\n"
    "| 40 | 0,6 | 1,6 | 0,7 | 1,7 | 0,2 | 1,8 | 0,1 | 1,5 |\n"
    "| 41 | 0,6 | 5,0 | 0,7 | 1,7 | 0,2 | 1,6 | 0,1 | 1,5 |\n"
    "| 42 | 0,2 | 5,2 | 0,3 | 5,3 | 0,0 | 1,0 | 0,3 | 1,3 |\n"
    "| 43 | 0,2 | 1,2 | 0,7 | 1,7 | 0,0 | 1,4 | 0,1 | 1,5 |\n"
    "| 44 | 0,6 | 5,6 | 0,7 | 5,7 | 0,2 | 1,2 | 0,1 | 1,1 |\n"
    "| 45 | 4,2 | 5,2 | 4,7 | 5,7 | 0,4 | 1,0 | 0,5 | 1,1 |\n"
    "| 46 | 0,2 | 5,2 | 0,7 | 5,7 | 0,0 | 1,0 | 0,1 | 1,1 |\n"
    "| 47 | 2,4 | 3,4 | 2,5 | 3,5 | 0,8 | 1,8 | 0,9 | 1,9 |\n"
    "| 48 | 2,4 | 3,4 | 2,5 | 3,5 | 0,8 | 1,8 | 0,9 | 1,9 |\n"
    "| 49 | 0,0 | 1,0 | 0,1 | 1,1 | 0,0 | 1,0 | 0,1 | 1,1 |\n";

TEST(QuarterPatterns, MatchAnIndependentCopyOfTheTable) {
  std::istringstream lines(kQuarterTableCopy);
  std::string line;
  int pattern = 0;
  while (std::getline(lines, line)) {
    std::istringstream cells(line);
    std::string cell;
    std::getline(cells, cell, '|');
    std::getline(cells, cell, '|');
    ASSERT_EQ(std::stoi(cell), pattern);
    for (int i = 0; i < 8; ++i) {
      std::getline(cells, cell, '|');
      const Point expected{std::stoi(cell), std::stoi(cell.substr(cell.find(',') + 1))};
      const TQuarterPattern& actual = QuarterPatterns()[pattern];
      EXPECT_EQ(i < 4 ? actual.Autotile[i] : actual.Water[i - 4], expected)
          << "pattern " << pattern << ", piece " << i;
    }
    ++pattern;
  }
  EXPECT_EQ(pattern, kQuarterPatternCount);
}

}  // namespace
}  // namespace zenval
