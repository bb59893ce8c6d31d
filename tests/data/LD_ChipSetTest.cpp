#include "data/LD_ChipSet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/SplitChunks.h"

namespace zenval {
namespace {

// Ids between the ranges have no entry, so they can never read another tile's terrain.
TEST(LcfChipSet, TileNumbersFindTheirTableEntries) {
  const struct {
    int32_t Tile;
    int32_t Index;
  } cases[] = {
      {0, 0},     {999, 0},   {2999, 2},    {3000, 3},    {3049, 3},   {3050, 4},
      {3149, 5},  {3150, -1}, {3999, -1},   {4000, 6},    {4049, 6},   {4050, 7},
      {4599, 17}, {4600, -1}, {4999, -1},   {5000, 18},   {5143, 161}, {5144, -1},
      {9999, -1}, {10000, 0}, {10143, 143}, {20000, 143}, {-1, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(TLcfChipSetItem::TileIndex(c.Tile), c.Index) << c.Tile;
}

TEST(LcfChipSet, TheTablesAnswerZeroOutsideTheirEntries) {
  TLcfChipSetItem chipSet(1);
  for (int32_t i = 0; i < kLowerTileCount; ++i) {
    chipSet.Terrain[i] = static_cast<uint16_t>(1000 + i);
    chipSet.LowerPassage[i] = static_cast<uint8_t>(i);
  }
  for (int32_t i = 0; i < kUpperTileCount; ++i)
    chipSet.UpperPassage[i] = static_cast<uint8_t>(i + 1);
  EXPECT_EQ(chipSet.TerrainOf(5143), 1161);
  EXPECT_EQ(chipSet.LowerPassageOf(4049), 6);
  EXPECT_EQ(chipSet.UpperPassageOf(10005), 6);
  EXPECT_EQ(chipSet.UpperPassageOf(20000), 144);
  EXPECT_EQ(chipSet.UpperPassageOf(5143), 0);
  EXPECT_EQ(chipSet.TerrainOf(5144), 0);
  EXPECT_EQ(chipSet.LowerPassageOf(9999), 0);
  EXPECT_EQ(chipSet.TerrainOf(-5), 0);
  EXPECT_EQ(chipSet.TerrainOf(3150), 0);
  EXPECT_EQ(chipSet.LowerPassageOf(4600), 0);
}

TEST(LcfChipSet, WritesATableOnlyWhenItDiffersFromItsDefault) {
  const struct {
    const char* What;
    void (*Change)(TLcfChipSetItem&);
    std::vector<int32_t> Chunks;
  } cases[] = {
      {"defaults", [](TLcfChipSetItem&) {}, {}},
      {"upper entry 0 alone", [](TLcfChipSetItem& c) { c.UpperPassage[0] = 15; }, {}},
      {"terrain", [](TLcfChipSetItem& c) { c.Terrain[161] = 2; }, {3}},
      {"lower passage", [](TLcfChipSetItem& c) { c.LowerPassage[0] = 0; }, {4}},
      {"upper passage", [](TLcfChipSetItem& c) { c.UpperPassage[143] = 31; }, {5}},
      {"all three",
       [](TLcfChipSetItem& c) {
         c.Terrain[0] = 7;
         c.LowerPassage[161] = 16;
         c.UpperPassage[1] = 0;
       },
       {3, 4, 5}},
  };
  for (const auto& c : cases) {
    TLcfChipSetItem chipSet(1);
    c.Change(chipSet);
    const Bytes written = Saved(chipSet);
    EXPECT_EQ(ChunkIds(written), c.Chunks) << c.What;
    TLcfChipSetItem back(1);
    Load(back, written);
    // Upper entry 0 is left out of the comparison: the second case sets it to 15, which writes no
    // chunk, so `back` has the default there.
    EXPECT_TRUE(back.Terrain == chipSet.Terrain && back.LowerPassage == chipSet.LowerPassage &&
                std::equal(back.UpperPassage.begin() + 1, back.UpperPassage.end(),
                           chipSet.UpperPassage.begin() + 1))
        << c.What;
  }
}

TEST(LcfChipSet, ReadsEveryTableOfTheRightLength) {
  TLcfChipSetItem chipSet(1);
  // The parentheses matter: Bytes(100, 9) is a hundred bytes of 9, while braces would make two
  // bytes. A hundred bytes cannot fill 162 entries of 16 bits; 144 bytes match the upper table
  // exactly.
  Load(chipSet, Concat({IntChunk(3, Bytes(100, 9)), IntChunk(5, Bytes(144, 15)), Bytes{0x00}}));
  EXPECT_EQ(chipSet.TerrainOf(0), 1) << "a terrain table of the wrong length is skipped";
  EXPECT_EQ(chipSet.UpperPassageOf(10000), 15) << "a stored first entry is taken";
}

}  // namespace
}  // namespace zenval
