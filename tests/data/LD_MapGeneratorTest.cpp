#include "data/LD_MapGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/Random.h"

namespace zenval {
namespace {

// Plain chips in the lower roles, so that a cell's role can be read back from its tile.
constexpr uint16_t kSolidTile = 5001, kWallTile = 5002, kUpperWallTile = 5003, kFloorTile = 5004,
                   kFloorATile = 5005, kFloorBTile = 5006;

void SetUpGenerated(TLcfMap& map, int32_t width, int32_t height, int32_t mode) {
  map.Width = width;
  map.Height = height;
  map.LowerLayer.Resize(width, height);
  map.UpperLayer.Resize(width, height);
  map.Generate = true;
  map.GeneratorMode = mode;
  map.RoomWidth = 4;
  map.RoomHeight = 1;
  map.SolidBorder = map.TallWalls = map.UseFloorVariantA = map.UseFloorVariantB = true;
  map.UseObject2 = map.UseObject3 = true;
  const uint16_t lower[] = {kSolidTile, kWallTile,   kUpperWallTile,
                            kFloorTile, kFloorATile, kFloorBTile};
  for (int i = 0; i < 6; ++i) map.GeneratorTiles[static_cast<size_t>(i)] = lower[i];
  for (int i = 6; i < 18; ++i) map.GeneratorTiles[static_cast<size_t>(i)] = 10000 + i;
}

bool Open(const TLcfMap& map, int32_t x, int32_t y) {
  const int32_t tile = map.LowerLayer.TileAt(x, y);
  return tile == kFloorTile || tile == kFloorATile || tile == kFloorBTile;
}

void AddEvent(TLcfMap& map, int32_t id, int32_t x, int32_t y) {
  TLcfEventItem& event = map.Events.ItemById(id);
  event.X = x;
  event.Y = y;
}

TEST(MapGenerator, PatternsFollowTheDifferingEdgesAndCornersAndBack) {
  const struct {
    int32_t Pattern;
    uint8_t Mask;
  } largest[] = {{0, 0},   {5, 5},    {16, 25}, {24, 70}, {32, 95},
                 {34, 59}, {46, 255}, {47, 0},  {49, 0}};
  for (const auto& c : largest) {
    EXPECT_EQ(MaskOfPattern(c.Pattern), c.Mask) << c.Pattern;
    if (c.Pattern < 47) {
      EXPECT_EQ(PatternOfMask(c.Mask), c.Pattern) << c.Pattern;
    }
  }
  // A corner counts only where neither edge beside it differs.
  EXPECT_EQ(PatternOfMask(16 | 1 | 8), 16);
  EXPECT_EQ(PatternOfMask(16 | 2 | 4), 19);
}

TEST(MapGenerator, PaintingGivesAutotilesAndWaterThePatternTheirNeighboursCallFor) {
  TLcfMapLayer layer(kDefaultLowerTile);
  layer.Resize(3, 3);
  const auto fill = [&layer](uint16_t tile) {
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < 3; ++x) layer.SetTile(x, y, tile);
  };
  fill(4000);  // one autotile kind everywhere
  PaintTile(layer, 1, 1, 4000, {});
  EXPECT_EQ(layer.TileAt(1, 1), 4000) << "alike all round: pattern 0";
  fill(5010);  // plain chips round it
  PaintTile(layer, 1, 1, 4049, {});
  EXPECT_EQ(layer.TileAt(1, 1), 4046) << "4049 counts as its block's first, every edge differs";
  EXPECT_EQ(layer.TileAt(0, 0), 5010) << "plain chips keep their number";
  // The linked autotile counts as alike.
  fill(4050);
  PaintTile(layer, 1, 1, 4000, [](int32_t kind) { return kind == 7 ? 6 : -1; });
  EXPECT_EQ(layer.TileAt(1, 1), 4000);
  // Water A with deep water to its north and west: alike, with the top-left edge.
  fill(0);
  layer.SetTile(1, 0, 2000);
  layer.SetTile(0, 1, 2000);
  PaintTile(layer, 1, 1, 0, {});
  EXPECT_EQ(layer.TileAt(1, 1), 50);
  // A tile of no chipset entry is laid as it is.
  PaintTile(layer, 1, 1, 3500, {});
  EXPECT_EQ(layer.TileAt(1, 1), 3500);
}

// Every mode opens each point, its eight neighbours within the solid border and the party's
// own cell even on the edge, and leaves the upper layer empty but in open ground.
TEST(MapGenerator, EveryLayoutOpensThePointsAndTheirNeighbours) {
  for (int32_t mode = 0; mode <= 4; ++mode) {
    TLcfMap map;
    SetUpGenerated(map, 30, 20, mode);
    AddEvent(map, 1, 0, 5);    // taken as x 1
    AddEvent(map, 2, 29, 19);  // taken as (28, 18)
    AddEvent(map, 3, 12, 9);
    TPcg32 random(7);
    GenerateMap(map, 0, 10, TLcfMapTree(), {}, random);
    const std::string what = "mode " + std::to_string(mode);
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{1, 5}, {28, 18}, {12, 9}})
      for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
          const int32_t cx = x + dx, cy = y + dy;
          if (cx == 0 || cy == 0 || cx == 29 || cy == 19) continue;
          EXPECT_TRUE(Open(map, cx, cy)) << what << " at " << cx << ", " << cy;
        }
    EXPECT_TRUE(Open(map, 0, 10)) << what << ": the party's cell on the edge";
    EXPECT_FALSE(Open(map, 0, 2)) << what << ": the solid border";
    std::set<int32_t> upper(map.UpperLayer.Tiles().begin(), map.UpperLayer.Tiles().end());
    if (mode != 3) {
      EXPECT_EQ(upper, std::set<int32_t>{kDefaultUpperTile}) << what;
    }
  }
}

TEST(MapGenerator, ACarvelessModeLeavesSolidGroundWithSquaresAndWallsAboveThem) {
  TLcfMap map;
  SetUpGenerated(map, 20, 15, 4);
  map.UseFloorVariantA = map.UseFloorVariantB = false;
  TPcg32 random(3);
  GenerateLayer(map, 0, 10, 8, TLcfMapTree(), {}, random);
  // The party's square: rows 7 … 9 open, walls in rows 6 and 5 above it.
  for (int32_t x = 9; x <= 11; ++x) {
    EXPECT_EQ(map.LowerLayer.TileAt(x, 8), kFloorTile);
    EXPECT_EQ(map.LowerLayer.TileAt(x, 6), kWallTile);
    EXPECT_EQ(map.LowerLayer.TileAt(x, 5), kUpperWallTile);
  }
  std::set<int32_t> kinds(map.LowerLayer.Tiles().begin(), map.LowerLayer.Tiles().end());
  EXPECT_EQ(kinds, (std::set<int32_t>{kSolidTile, kWallTile, kUpperWallTile, kFloorTile}));
}

TEST(MapGenerator, OpenGroundIsWalledAtTheTopOneOrTwoCellsHigh) {
  for (const bool tall : {true, false}) {
    TLcfMap map;
    SetUpGenerated(map, 20, 15, 3);
    map.TallWalls = tall;
    map.SolidBorder = false;
    TPcg32 random(5);
    GenerateLayer(map, 0, 5, 8, TLcfMapTree(), {}, random);
    if (tall) {
      EXPECT_EQ(map.LowerLayer.TileAt(6, 0), kUpperWallTile);
      EXPECT_EQ(map.LowerLayer.TileAt(6, 1), kWallTile);
      EXPECT_TRUE(Open(map, 6, 2));
    } else {
      EXPECT_EQ(map.LowerLayer.TileAt(6, 0), kWallTile);
      EXPECT_TRUE(Open(map, 6, 1));
    }
  }
}

TEST(MapGenerator, TheSameSeedGivesTheSameLayoutAndAnotherSeedAnother) {
  const auto layout = [](uint64_t seed, int32_t mode) {
    TLcfMap map;
    SetUpGenerated(map, 40, 30, mode);
    TPcg32 random(seed);
    GenerateMap(map, 20, 15, TLcfMapTree(), {}, random);
    std::vector<uint16_t> tiles(map.LowerLayer.Tiles().begin(), map.LowerLayer.Tiles().end());
    tiles.insert(tiles.end(), map.UpperLayer.Tiles().begin(), map.UpperLayer.Tiles().end());
    return tiles;
  };
  for (int32_t mode = 0; mode <= 3; ++mode) {
    EXPECT_EQ(layout(11, mode), layout(11, mode)) << mode;
    EXPECT_NE(layout(11, mode), layout(12, mode)) << mode;
  }
}

// Sizes and settings from a file may be anything: tiny layers, far-away events, huge rooms,
// every role tile 0 (so that no carved cell reads as open) — each run ends and stays inside.
TEST(MapGenerator, OddMapsAndSettingsEndAndStayInsideTheLayer) {
  const struct {
    const char* What;
    int32_t Width, Height, Mode;
    bool ZeroTiles;
  } cases[] = {{"one cell", 1, 1, 0, false},
               {"two by three", 2, 3, 2, false},
               {"a narrow maze", 3, 40, 2, false},
               {"rooms", 25, 25, 1, false},
               {"a maze of zero tiles", 30, 30, 2, true}};
  for (const auto& c : cases) {
    TLcfMap map;
    SetUpGenerated(map, c.Width, c.Height, c.Mode);
    map.RoomWidth = INT32_MAX;
    map.RoomHeight = INT32_MIN;
    if (c.ZeroTiles) map.GeneratorTiles.fill(0);
    AddEvent(map, 1, 1000, -50);
    TPcg32 random(9);
    GenerateMap(map, 5000, 5000, TLcfMapTree(), {}, random);
    EXPECT_EQ(map.LowerLayer.Tiles().size(), static_cast<size_t>(c.Width * c.Height)) << c.What;
  }
}

}  // namespace
}  // namespace zenval
