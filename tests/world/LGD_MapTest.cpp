#include "world/LGD_Map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/DataBaseObj.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "files/ResourceLookup.h"
#include "support/PlayerRun.h"

namespace zenval {
namespace {

// A game folder with maps written on demand, one chipset whose lower chip 18 (tile 5000) has
// terrain 1 and chip 19 (5001) terrain 7, which does not exist.
class RunTimeMap : public testing::Test {
 protected:
  RunTimeMap() {
    TLcfChipSetItem& chips = DataBase.ChipSets.ItemById(1);
    chips.Terrain[18] = 1;
    chips.Terrain[19] = 7;
    DataBase.ChipSets.ItemById(2);
    TLcfGroundItem& grass = DataBase.Terrains.ItemById(1);
    grass.Damage = 5;
    grass.EncounterRate = 50;
    Tree.ItemById(1).EncounterSteps = 25;
  }

  // Map 1 of the size, looping as scrollType says, every lower tile 5000; loaded with the hero
  // at (x, y).
  void Enter(int32_t width, int32_t height, uint8_t scrollType, int32_t x, int32_t y) {
    TLcfMap file;
    file.Width = width;
    file.Height = height;
    file.ChipSet = 1;
    file.SetScrollType(scrollType);
    file.LowerLayer.Resize(width, height);
    file.UpperLayer.Resize(width, height);
    for (int32_t row = 0; row < height; ++row)
      for (int32_t column = 0; column < width; ++column) file.LowerLayer.SetTile(column, row, 5000);
    file.SaveToFile(Game.File(MapFileName(1)));
    Map.Load(true, {1, x, y}, Random);
  }

  TempFolder Game;
  TResourceLookup Resources{Game.Path(), Game.Path()};
  TLcfDataBase DataBase;
  TLcfMapTree Tree;
  TPcg32 Random{1};
  TLcfgMap Map{DataBase, Tree, Resources};
};

TEST_F(RunTimeMap, TheViewIsClampedToTheMapOrWrapsAroundALoopingOne) {
  const struct {
    const char* What;
    int32_t Width, Height;
    uint8_t ScrollType;
    int64_t SetX, SetY;
    int32_t ViewX, ViewY;
  } cases[] = {
      {"inside", 40, 30, 0, 300, 700, 300, 700},
      {"before the edges", 40, 30, 0, -1, -5000, 0, 0},
      {"past the far edges", 40, 30, 0, 99999, 99999, 5120, 3840},
      {"a map of the view's size never scrolls", 20, 15, 0, 4096, 4096, 0, 0},
      {"a 21-column map scrolls one tile", 21, 15, 0, 4096, 0, 256, 0},
      {"smaller than the view, looping too", 10, 5, 3, 700, 700, 0, 0},
      {"looping across", 40, 30, 2, -256, 99999, 40 * 256 - 256, 3840},
      {"looping down", 40, 30, 1, 99999, -1, 5120, 30 * 256 - 1},
      {"far beyond 32 bits", 40, 30, 3, int64_t{1} << 40, -(int64_t{1} << 40) - 7,
       static_cast<int32_t>((int64_t{1} << 40) % (40 * 256)),
       static_cast<int32_t>(30 * 256 - ((int64_t{1} << 40) + 7) % (30 * 256))},
  };
  for (const auto& c : cases) {
    Enter(c.Width, c.Height, c.ScrollType, 0, 0);
    Map.SetDisplayX(c.SetX);
    Map.SetDisplayY(c.SetY);
    EXPECT_EQ(Map.DisplayX, c.ViewX) << c.What;
    EXPECT_EQ(Map.DisplayY, c.ViewY) << c.What;
  }
}

TEST_F(RunTimeMap, LoadingPlacesTheViewAroundTheHeroAndScrollingStopsAtTheEdge) {
  Enter(40, 30, 0, 10, 8);
  EXPECT_EQ(Map.DisplayX, 256);
  EXPECT_EQ(Map.DisplayY, 256);
  EXPECT_TRUE(Map.ScrollRight(256));
  EXPECT_EQ(Map.DisplayX, 512);
  EXPECT_TRUE(Map.ScrollUp(100));
  EXPECT_TRUE(Map.ScrollUp(256)) << "156 of it to the top";
  EXPECT_EQ(Map.DisplayY, 0);
  EXPECT_FALSE(Map.ScrollUp(1));
  Map.SetDisplayX(5120);
  EXPECT_FALSE(Map.ScrollRight(16));
  EXPECT_TRUE(Map.ScrollLeft(16));
  EXPECT_EQ(Map.DisplayX, 5104);

  Enter(40, 30, 0, 39, 29);
  EXPECT_EQ(Map.DisplayX, 5120);
  EXPECT_EQ(Map.DisplayY, 3840);
  EXPECT_THROW(Map.Load(true, {0, 1, 1}, Random), std::runtime_error);
}

// A generated map gets a layout of its own on every load, open where the hero stands.
TEST_F(RunTimeMap, AGeneratedMapIsLaidOutAnewOnEveryLoadOpenAtTheHero) {
  TLcfMap file;
  file.Width = 40;
  file.Height = 30;
  file.ChipSet = 1;
  file.LowerLayer.Resize(40, 30);
  file.UpperLayer.Resize(40, 30);
  file.Generate = true;
  file.GeneratorTiles[0] = 5001;  // solid
  file.GeneratorTiles[3] = 5000;  // floor
  file.SaveToFile(Game.File(MapFileName(1)));
  Map.Load(true, {1, 7, 21}, Random);
  EXPECT_EQ(Map.LowerTile(7, 21), 5000);
  const std::vector<uint16_t> first(Map.File().LowerLayer.Tiles().begin(),
                                    Map.File().LowerLayer.Tiles().end());
  EXPECT_NE(std::count(first.begin(), first.end(), 5001), 0);
  Map.Load(true, {1, 7, 21}, Random);
  EXPECT_NE(std::vector<uint16_t>(Map.File().LowerLayer.Tiles().begin(),
                                  Map.File().LowerLayer.Tiles().end()),
            first);
}

TEST_F(RunTimeMap, SubstitutionChangesOnlyIdsWithinItsTables) {
  Enter(20, 15, 0, 0, 0);
  Map.SubstituteTile(0, 0, 1);
  EXPECT_EQ(Map.LowerTile(3, 3), 5001);
  EXPECT_EQ(Map.LowerSubstitution[0], 1);
  Map.SubstituteTile(1, 0, 5);
  EXPECT_EQ(Map.UpperTile(3, 3), 10005);
  // Lower ids of 5144 and above, upper ids of 10144 and above have no entry and stay.
  for (const int32_t tile : {5144, 9999}) {
    TLcfMap file;
    file.ChipSet = 1;
    file.LowerLayer.SetTile(2, 2, static_cast<uint16_t>(tile));
    file.UpperLayer.SetTile(2, 2, static_cast<uint16_t>(tile + 5000));
    file.SaveToFile(Game.File(MapFileName(1)));
    Map.Load(false, {1, 0, 0}, Random);
    EXPECT_EQ(Map.LowerTile(2, 2), tile);
    EXPECT_EQ(Map.UpperTile(2, 2), tile + 5000);
  }
  Map.SubstituteTile(2, 0, 9);  // no such layer
  EXPECT_EQ(Map.UpperSubstitution[1], 1);
  EXPECT_EQ(Map.LowerTile(-1, 0), -1) << "outside";
}

TEST_F(RunTimeMap, ATerrainThatIsMissingReadsAsTheDefaults) {
  Enter(20, 15, 0, 0, 0);
  EXPECT_EQ(Map.TerrainIdAt(1, 1), 1);
  EXPECT_EQ(Map.TerrainAt(1, 1).Damage, 5);
  Map.SubstituteTile(0, 0, 1);  // chip 19: terrain 7, which does not exist
  EXPECT_EQ(Map.TerrainIdAt(1, 1), 7);
  for (const auto& [x, y] : {std::pair{1, 1}, std::pair{-3, 40}}) {
    const TLcfGroundItem& terrain = Map.TerrainAt(x, y);
    EXPECT_EQ(terrain.Damage, 0);
    EXPECT_EQ(terrain.EncounterRate, 100);
    EXPECT_EQ(terrain.BushDepth, 0);
    EXPECT_FALSE(terrain.BoatPass || terrain.ShipPass);
    EXPECT_TRUE(terrain.AirshipPass && terrain.AirshipLand);
  }
}

TEST_F(RunTimeMap, OverridesOfChipSetAndEncounterStepsWinOverTheFiles) {
  Enter(20, 15, 0, 0, 0);
  EXPECT_EQ(Map.ChipSet(), DataBase.ChipSets.Find(1));
  EXPECT_EQ(Map.EncounterStepsNow(), 25);
  Map.SetEncounterSteps(0);
  EXPECT_EQ(Map.EncounterStepsNow(), 0);
  Map.SetChipSet(2);
  EXPECT_EQ(Map.ChipSet(), DataBase.ChipSets.Find(2));
  EXPECT_THROW(Map.SetChipSet(9), std::exception);

  // A new map keeps the overrides only when it is not a reset.
  Map.SetChipSet(2);
  Map.Load(false, {1, 0, 0}, Random);
  EXPECT_EQ(Map.ChipSet(), DataBase.ChipSets.Find(2));
  Map.Load(true, {1, 0, 0}, Random);
  EXPECT_EQ(Map.ChipSet(), DataBase.ChipSets.Find(1));
  EXPECT_EQ(Map.EncounterStepsNow(), 25);
}

}  // namespace
}  // namespace zenval
