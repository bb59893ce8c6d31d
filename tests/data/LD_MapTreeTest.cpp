/*
 * Checks the map tree: its file format, the settings maps inherit from their parents, and the
 * troops that can be met on a tile. A tree file is read in a fixed order of signature, maps, tree
 * order, selected map and start position, and each part is tested for damage. Inheritance walks
 * from a map towards the root, while the search for troops goes the other way, from a map down to
 * its areas. Small trees built with ItemById, which adds a missing entry, supply the cases.
 */
#include "data/LD_MapTree.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/CatalogBytes.h"
#include "support/MapSample.h"
#include "support/PlayerRun.h"
#include "support/SplitChunks.h"

namespace zenval {
namespace {

// An item with every field at its default, written by hand from the record table.
const Bytes kDefaultItem = Concat({
    Chunk(4, {0x00}),
    Chunk(11, {0x00}),
    Chunk(12, Concat({Chunk(1, Text("(OFF)")), {0x00}})),
    Chunk(21, {0x00}),
    Chunk(31, {0x00}),
    Chunk(32, {0x00}),
    Chunk(33, {0x00}),
    Chunk(41, {0x00}),
    Chunk(51, Bytes(16, 0x00)),
    {0x00},
});

// Map 1 named "A" with the defaults, the tree order 1, the selected map 1 and the party's start
// on map 1 at (2, 3).
const Bytes kSignature = Concat({{0x0A}, Text("LcfMapTree")});
// After the signature come the map count 1, the id 1 and the name chunk 01 01 41, then the default
// fields with their closing 0. The next three bytes are the tree order's count, its one entry and
// the selected map. The last line holds start chunks 1, 2 and 3 with the values 1, 2 and 3, and a
// closing 0.
const Bytes kFile = Concat({
    kSignature,
    {0x01, 0x01, 0x01, 0x01, 0x41},
    Bytes(kDefaultItem.begin(), kDefaultItem.end()),
    {0x01, 0x01, 0x01},
    {0x01, 0x01, 0x01, 0x02, 0x01, 0x02, 0x03, 0x01, 0x03, 0x00},
});

TEST(MapTree, ClearGivesTheDefaults) {
  TLcfMapTreeItem item(5);
  // Every value changed here differs from its default, so Clear has to undo each one.
  item.Name = "x";
  item.EncounterSteps = 3;
  item.Encounters.AddNew();
  item.Clear();
  EXPECT_EQ(item.EncounterSteps, 25);
  EXPECT_EQ(item.Music.Name, "(OFF)");
  EXPECT_EQ(item.Encounters.Count(), 0u);
  EXPECT_EQ(Saved(item), kDefaultItem);

  // A troop of 0 is left out, and a troop left out reads as 1.
  TLcfEncountItem encounter(1);
  EXPECT_EQ(encounter.Troop, 1);
  EXPECT_EQ(Saved(encounter), (Bytes{0x01, 0x01, 0x01, 0x00}));
  encounter.Troop = 0;
  EXPECT_EQ(Saved(encounter), Bytes{0x00});
  Load(encounter, Saved(encounter));
  EXPECT_EQ(encounter.Troop, 1);

  TLcfMapTree tree;
  FillSampleMapTree(tree);
  tree.Clear();
  EXPECT_EQ(tree.Count(), 0u);
  EXPECT_TRUE(tree.TreeOrder.empty());
  EXPECT_EQ(tree.SelectedMap, 0);
  EXPECT_EQ(Saved(tree.StartPosition), Bytes{0x00});
}

TEST(MapTree, TheFileLoadsPartByPartAndRoundTripsByteForByte) {
  TLcfMapTree tree;
  // The tree is filled beforehand to prove that Load replaces the old maps instead of adding to
  // them; only one map may remain.
  FillSampleMapTree(tree);
  Load(tree, kFile);
  ASSERT_EQ(tree.Count(), 1u);
  EXPECT_EQ(tree.Get(1).Name, "A");
  EXPECT_EQ(tree.TreeOrder, std::vector<int32_t>{1});
  EXPECT_EQ(tree.SelectedMap, 1);
  EXPECT_EQ(tree.StartPosition.StartMap(0), 1);
  EXPECT_EQ(Saved(tree), kFile);

  TLcfMapTree sample;
  FillSampleMapTree(sample);
  const Bytes saved = Saved(sample);
  Load(tree, saved);
  EXPECT_EQ(Saved(tree), saved);
  EXPECT_EQ(tree.TreeOrder, sample.TreeOrder);
  EXPECT_EQ(tree.Get(2).AreaRect, (std::array<int32_t, 4>{5, 5, 10, 10}));
  EXPECT_EQ(tree.Get(1).Music.Tempo, 90);
  // 16384 is 2 to the power 14, the smallest number that needs three bytes at seven bits each.
  EXPECT_EQ(tree.StartPosition.StartY(3), 16384);

  TempFolder folder;
  sample.SaveToFile(folder.File(kMapTreeFileName));
  TLcfMapTree fromFile;
  fromFile.LoadFromFile(folder.File(kMapTreeFileName));
  EXPECT_EQ(Saved(fromFile), saved);
}

TEST(MapTree, StartPositionsAreGivenByWho) {
  TLcfMapStartPosition start;
  int32_t value = 1;
  // Numbering the fields in table order gives each one its own value, so a mixed-up field shows.
  // Who takes three fields in a row: who 2 gets 7, 8 and 9. A who outside 0 to 3 gives 0.
  for (const TCatalogVarData& field : start.Fields()) field.Ref<int32_t>(start) = value++;
  const struct {
    int32_t Who;
    int32_t Map, X, Y;
  } cases[] = {
      {0, 1, 2, 3}, {1, 4, 5, 6}, {2, 7, 8, 9}, {3, 10, 11, 12}, {-1, 0, 0, 0}, {4, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(start.StartMap(c.Who), c.Map) << c.Who;
    EXPECT_EQ(start.StartX(c.Who), c.X) << c.Who;
    EXPECT_EQ(start.StartY(c.Who), c.Y) << c.Who;
  }
}

// Left and top edges belong to the area, right and bottom ones do not: (5, 5) and (9, 9) are
// inside, (10, 9) is not.
TEST(MapTree, AnAreaHoldsTheTilesOfItsRectangleWithoutItsRightAndBottomEdges) {
  TLcfMapTreeItem area(2);
  area.AreaRect = {5, 5, 10, 10};
  const struct {
    int32_t X, Y;
    bool Inside;
  } cases[] = {
      {9, 9, true},   {5, 5, true},  {10, 10, false}, {10, 9, false},
      {9, 10, false}, {4, 7, false}, {7, 4, false},   {-7, -7, false},
  };
  for (const auto& c : cases) EXPECT_EQ(area.AreaContains(c.X, c.Y), c.Inside) << c.X << "," << c.Y;
}

// 1 forbids saving and allows teleports; 2 and 3 below it defer, 3 allows saving; 4's parent
// is missing; 5 and 6 are each other's parents; 7's parent is the root 0, which allows
// teleports and whose own parent 1 is never reached.
void FillInheritanceTree(TLcfMapTree& tree) {
  // For saving and teleporting, 1 allows and 2 forbids; a setting left at 0 passes the question to
  // the parent.
  tree.ItemById(1).SaveSetting = 2;
  tree.ItemById(1).TeleportSetting = 1;
  tree.ItemById(1).MusicSetting = 2;
  tree.ItemById(2).Parent = 1;
  tree.ItemById(3).Parent = 2;
  tree.ItemById(3).SaveSetting = 1;
  tree.ItemById(3).BackdropSetting = 1;
  tree.ItemById(4).Parent = 99;
  tree.ItemById(5).Parent = 6;
  tree.ItemById(6).Parent = 5;
  tree.ItemById(0).Parent = 1;
  tree.ItemById(0).TeleportSetting = 1;
  tree.ItemById(7).Parent = 0;
}

// The walk stops at the first map whose setting decides. For map 3 the music goes 3, 2, 1 and ends
// at 1, while its save setting ends at 3 itself. The walk must also end on the loop 5, 6, 5, and
// it may look at root 0 but not go on to the root's parent.
TEST(MapTree, SettingsAreInheritedUpTheParentChainUntilAMapDecides) {
  TLcfMapTree tree;
  FillInheritanceTree(tree);
  const struct {
    const char* What;
    int32_t Map;
    TMapSetting Setting;
    // An optional is needed because 0 is a real map id and cannot stand for "no source".
    std::optional<int32_t> Source;
  } cases[] = {
      {"its own", 1, &TLcfMapTreeItem::SaveSetting, 1},
      {"the parent's", 2, &TLcfMapTreeItem::SaveSetting, 1},
      {"the nearest", 3, &TLcfMapTreeItem::SaveSetting, 3},
      {"two up", 3, &TLcfMapTreeItem::MusicSetting, 1},
      {"nobody's", 2, &TLcfMapTreeItem::BackdropSetting, std::nullopt},
      {"a missing parent", 4, &TLcfMapTreeItem::SaveSetting, std::nullopt},
      {"a missing map", 42, &TLcfMapTreeItem::SaveSetting, std::nullopt},
      {"a cycle", 5, &TLcfMapTreeItem::SaveSetting, std::nullopt},
      {"the root's", 7, &TLcfMapTreeItem::TeleportSetting, 0},
      {"not past the root", 7, &TLcfMapTreeItem::SaveSetting, std::nullopt},
  };
  for (const auto& c : cases) {
    const TLcfMapTreeItem* source = tree.SettingSource(c.Map, c.Setting);
    EXPECT_EQ(source ? std::optional(source->Id()) : std::nullopt, c.Source) << c.What;
  }

  // The answer has three states: with no deciding map it is neither true nor false, and the caller
  // must handle that.
  const struct {
    int32_t Map;
    std::optional<bool> Allowed;
  } saves[] = {{1, false}, {2, false}, {3, true}, {4, std::nullopt}, {6, std::nullopt}};
  for (const auto& c : saves)
    EXPECT_EQ(tree.InheritedPermission(c.Map, &TLcfMapTreeItem::SaveSetting), c.Allowed) << c.Map;
}

// The map's own troops come first, then those of its direct areas that contain the tile. At (4, 4)
// on terrain 1 both areas apply, giving 1, 3, then 2, then 4, 3; the second 3 stays. At (5, 5) on
// terrain 2, area 2 has ended and troop 3 is barred, which leaves 1 and 4.
TEST(MapTree, EncounterCandidatesAreTheMapsAndItsAreasTroopsThatSuitTheTerrain) {
  TLcfMonGroup troops;
  for (int32_t id = 1; id <= 5; ++id) troops.ItemById(id);
  TLcfMonGroupItem& notOnTerrain2 = troops.Get(3);
  notOnTerrain2.TerrainCount = 2;
  notOnTerrain2.Terrains = {1, 0};

  TLcfMapTree tree;
  const auto place = [&tree](int32_t id, int32_t parent, uint8_t type, std::array<int32_t, 4> rect,
                             std::vector<int32_t> encounters) {
    TLcfMapTreeItem& item = tree.ItemById(id);
    item.Parent = parent;
    item.MapType = type;
    item.AreaRect = rect;
    for (int32_t troop : encounters) item.Encounters.AddNew().Troop = troop;
  };
  place(1, 0, 1, {}, {1, 3});
  place(2, 1, kMapTypeArea, {0, 0, 5, 5}, {2});
  place(3, 1, kMapTypeArea, {3, 3, 10, 10}, {4, 3});
  place(4, 1, 1, {0, 0, 20, 20}, {5});             // a map, no area
  place(5, 2, kMapTypeArea, {0, 0, 20, 20}, {5});  // an area of an area

  const struct {
    int32_t X, Y, Terrain;
    std::vector<int32_t> Troops;
  } cases[] = {
      {0, 0, 1, {1, 3, 2}}, {0, 0, 2, {1, 2}},   {4, 4, 1, {1, 3, 2, 4, 3}},
      {5, 5, 2, {1, 4}},    {10, 10, 1, {1, 3}}, {-1, 0, 9, {1, 3}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tree.EncounterCandidates(1, c.X, c.Y, c.Terrain, troops), c.Troops)
        << c.X << "," << c.Y << " on " << c.Terrain;
  EXPECT_TRUE(tree.EncounterCandidates(9, 0, 0, 1, troops).empty()) << "no such map";

  // An unknown map gives an empty list, but an unknown troop in an area that applies is an error.
  tree.Get(2).Encounters.AddNew().Troop = 6;
  ExpectMissing({"a troop that is not in the table",
                 [&] { tree.EncounterCandidates(1, 0, 0, 1, troops); },
                 "無効な敵グループが指定されました。"});
}

TEST(MapTree, CheckedAccessorsRaiseTheMapMessage) {
  TLcfMapTree tree;
  FillSampleMapTree(tree);
  for (const TMissingCase& c : {
           TMissingCase{"Get of a missing map", [&] { tree.Get(4); }, kInvalidMapMessage},
           TMissingCase{"GetAt past the end", [&] { tree.GetAt(tree.Count()); },
                        kInvalidMapMessage},
       })
    ExpectMissing(c);
  EXPECT_EQ(tree.Get(0).Id(), 0) << "a root map 0 is a map";
}

// A count of 2147483647 or -1 must end as a read error, not as a huge allocation. The tree order
// that names map 5 is well formed, so it fails later with the map message, as the tree holds no
// maps.
TEST(MapTree, BadFilesAreErrorsOfTheirOwn) {
  const struct {
    const char* What;
    Bytes File;
    const char* Message;
  } cases[] = {
      {"a database's signature", Concat({{0x0B}, Text("LcfDataBase"), {0x00, 0x00, 0x00, 0x00}}),
       "無効なシグネチャです。"},
      {"an empty file", {}, "Stream read error"},
      {"a huge map count", Concat({kSignature, {0x87, 0xFF, 0xFF, 0xFF, 0x7F}}),
       "Stream read error"},
      {"a huge tree-order count", Concat({kSignature, {0x00, 0x87, 0xFF, 0xFF, 0xFF, 0x7F}}),
       "Stream read error"},
      {"a negative tree-order count", Concat({kSignature, {0x00, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F}}),
       "Stream read error"},
      {"a tree order naming no map", Concat({kSignature, {0x00, 0x01, 0x05, 0x00, 0x00}}),
       "無効なマップが指定されました。"},
      {"a start position without its 0", Concat({kSignature, {0x00, 0x00, 0x00, 0x01, 0x01, 0x01}}),
       "Stream read error"},
  };
  for (const auto& c : cases) {
    TLcfMapTree tree;
    ExpectMissing({c.What, [&] { Load(tree, c.File); }, c.Message});
  }
  // The file's final byte closes the start position, so even a cut of one byte is an error.
  for (size_t n = 0; n < kFile.size(); ++n) {
    TLcfMapTree tree;
    EXPECT_THROW(Load(tree, Bytes(kFile.begin(), kFile.begin() + n)), EReadError) << n;
  }
  TLcfMapTree tree;
  EXPECT_THROW(tree.LoadFromFile("/nonexistent/ZENVAL_RT.lmt"), std::runtime_error);
}

}  // namespace
}  // namespace zenval
