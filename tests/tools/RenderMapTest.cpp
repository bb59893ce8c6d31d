#include "tools/RenderMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/DataBaseObj.h"
#include "data/LD_Map.h"
#include "graphics/AuroraPng.h"
#include "support/ChipSetFixture.h"
#include "support/PlayerRun.h"
#include "support/PngDecode.h"

namespace zenval {
namespace {

using TQuarters = std::array<Point, 4>;

// A 4 × 2 map over the quarter-coded chipset, in which upper chip 0 is blank, upper chip 1 has
// a blank left half and upper chip 2 is drawn above the characters. Event 1 is a character of
// "hero" (every pixel the word 200) on layer 1 at (0, 1), event 2 upper chip 5 on layer 0 at
// (2, 1).
class RenderMapTest : public ::testing::Test {
 protected:
  RenderMapTest() {
    TLcfDataBase db;
    TLcfChipSetItem& chipSet = db.ChipSets.ItemById(1);
    chipSet.GraphicName = "quarters";
    chipSet.UpperPassage[2] = 15 | kPassageAbove;
    db.SaveToFile(Game.File(kDataBaseFileName));

    TLcfMap map;
    map.ChipSet = 1;
    map.Width = 4;
    map.Height = 2;
    map.LowerLayer.Resize(4, 2);
    map.UpperLayer.Resize(4, 2);
    const uint16_t lower[2][4] = {{4001, 5000, 2049, 50}, {5001, 3000, 5143, 4000}};
    const uint16_t upper[2][4] = {{10000, 10001, 10000, 10000}, {10002, 10000, 10000, 10000}};
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) {
        map.LowerLayer.SetTile(x, y, lower[y][x]);
        map.UpperLayer.SetTile(x, y, upper[y][x]);
      }
    TLcfEventItem& hero = map.Events.ItemById(1);
    hero.X = 0;
    hero.Y = 1;
    TLcfEventPageItem& heroPage = hero.Pages.ItemById(1);
    heroPage.CharSetName = "hero";
    heroPage.Layer = 1;
    TLcfEventItem& tile = map.Events.ItemById(2);
    tile.X = 2;
    tile.Y = 1;
    tile.Pages.ItemById(1).CharSetIndex = 5;
    map.SaveToFile(Game.File(MapFileName(1)));

    Image8 chips = QuarterCodedChipSet();
    for (int y = 128; y < 144; ++y) {
      std::fill_n(chips.Pixels.begin() + y * 480 + 288, 16, 0);  // upper chip 0
      std::fill_n(chips.Pixels.begin() + y * 480 + 304, 8, 0);   // upper chip 1's left half
    }
    WritePicture("ChipSet/quarters.png", chips);
    Image8 hero8;
    hero8.Width = 288;
    hero8.Height = 256;
    hero8.Pixels.assign(288 * 256, 200);
    SetWordPalette(hero8);
    WritePicture("CharSet/hero.png", hero8);
  }

  void WritePicture(const std::string& name, const Image8& image) {
    std::filesystem::create_directories(std::filesystem::path(Game.File(name)).parent_path());
    const std::vector<uint8_t> bytes = WritePng(image);
    Game.Write(name, std::string(bytes.begin(), bytes.end()));
  }

  // The words of the rendered map.
  std::vector<uint16_t> Render(std::vector<std::string> options) {
    std::vector<std::string> args = {"render-map", Game.Path(), "1", Out.File("map.png")};
    args.insert(args.end(), options.begin(), options.end());
    const PlayerResult result = RunDataTool(args, Out.Path());
    EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
    std::vector<uint16_t> words = Decode565(Out.ReadBytes("map.png"), Width, Height);
    EXPECT_EQ(Width, 64);
    EXPECT_EQ(Height, 32);
    return words;
  }

  TQuarters CellAt(const std::vector<uint16_t>& words, int column, int row) const {
    TAuroraBoard board;
    board.SetSize(Width, Height);
    for (int y = 0; y < Height; ++y)
      std::copy_n(words.begin() + y * Width, Width, board.ScanLine(y));
    const int x = 16 * column, y = 16 * row;
    return {QuarterAt(board, x, y), QuarterAt(board, x + 8, y), QuarterAt(board, x, y + 8),
            QuarterAt(board, x + 8, y + 8)};
  }

  TempFolder Game;
  TempFolder Out;
  int Width = 0;
  int Height = 0;
};

// Quarters in 8-pixel units of the chipset, at frame 30: water frame 1, animated frame 1.
TEST_F(RenderMapTest, TilesComposeAsTheFieldDrawsThem) {
  const std::vector<uint16_t> words = Render({"--frame", "30"});
  const struct {
    int Column, Row;
    TQuarters Quarters;
  } cells[] = {
      {0, 0, {{{4, 16}, {3, 20}, {2, 21}, {3, 21}}}},      // autotile 4001 under a blank chip
      {1, 0, {{{24, 0}, {39, 16}, {24, 1}, {39, 17}}}},    // lower chip 0 beside upper chip 1
      {2, 0, {{{2, 12}, {3, 12}, {2, 13}, {3, 13}}}},      // deep water 49, frame 1
      {3, 0, {{{2, 10}, {3, 8}, {2, 9}, {3, 9}}}},         // water with an edge, frame 1
      {0, 1, {{{40, 16}, {41, 16}, {40, 17}, {41, 17}}}},  // upper chip 2 over lower chip 1
      {1, 1, {{{6, 10}, {7, 10}, {6, 11}, {7, 11}}}},      // animated tile 0, frame 1
      {2, 1, {{{46, 14}, {47, 14}, {46, 15}, {47, 15}}}},  // lower chip 143
      {3, 1, {{{2, 20}, {3, 20}, {2, 21}, {3, 21}}}},      // autotile 4000
  };
  for (const auto& c : cells)
    EXPECT_EQ(CellAt(words, c.Column, c.Row), c.Quarters) << c.Column << ", " << c.Row;
}

TEST_F(RenderMapTest, EventsStandBetweenTheTilesBelowAndAbove) {
  const std::vector<uint16_t> words = Render({"--events"});
  const auto at = [&](int x, int y) { return words[y * Width + x]; };
  // The character stands with its feet at the bottom of its tile: x -4 … 19, y 0 … 31.
  EXPECT_EQ(at(0, 0), 200);
  EXPECT_EQ(at(19, 5), 200) << "through upper chip 1's blank half";
  EXPECT_NE(at(20, 5), 200);
  EXPECT_EQ(CellAt(words, 0, 1), (TQuarters{{{40, 16}, {41, 16}, {40, 17}, {41, 17}}}))
      << "the above chip covers the character";
  EXPECT_EQ(CellAt(words, 2, 1), (TQuarters{{{46, 16}, {47, 16}, {46, 17}, {47, 17}}}))
      << "the tile event";
}

TEST_F(RenderMapTest, AMissingChipSetPictureNamesTheFileLookedFor) {
  std::filesystem::remove(Game.File("ChipSet/quarters.png"));
  const PlayerResult result =
      RunDataTool({"render-map", Game.Path(), "1", Out.File("map.png")}, Out.Path());
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_NE(result.Stderr.find("Cannot open"), std::string::npos) << result.Stderr;
  EXPECT_NE(result.Stderr.find("ChipSet/quarters"), std::string::npos) << result.Stderr;
  EXPECT_FALSE(std::filesystem::exists(Out.File("map.png")));
}

TEST_F(RenderMapTest, BadArgumentsAreUsageErrors) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"render-map", Game.Path(), "1"},
        {"render-map", Game.Path(), "1", "x.png", "--frame"},
        {"render-map", Game.Path(), "1", "x.png", "--frame", "-1"},
        {"render-map", Game.Path(), "1", "x.png", "--zoom"}}) {
    EXPECT_EQ(RunDataTool(args, Out.Path()).ExitCode, 2) << args.back();
  }
  EXPECT_EQ(RunDataTool({"render-map", Game.Path(), "7", "x.png"}, Out.Path()).ExitCode, 1)
      << "a map without a file";
}

TEST(RenderMapDemo, TheDemoMapRendersWhole) {
  TempFolder out;
  const PlayerResult result = RunDataTool(
      {"render-map", ZENVAL_DEMO_GAME, "1", out.File("map.png"), "--events"}, out.Path());
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  int width = 0, height = 0;
  const std::vector<uint16_t> words = Decode565(out.ReadBytes("map.png"), width, height);
  EXPECT_EQ(width, 30 * 16);
  EXPECT_EQ(height, 22 * 16);
  EXPECT_EQ(std::count(words.begin(), words.end(), uint16_t{0}), 0) << "every cell drawn";
}

}  // namespace
}  // namespace zenval
