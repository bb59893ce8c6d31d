#include "data/LD_Map.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/CatalogBytes.h"
#include "support/MapSample.h"
#include "support/PlayerRun.h"
#include "support/SplitChunks.h"

namespace zenval {
namespace {

// The leading 0x0A is the length of the ten letters after it.
const Bytes kSignature = Concat({{0x0A}, Text("LcfMapUnit")});

Bytes IntBytes(int32_t value) {
  TByteWriter writer;
  WriteInt(writer, value);
  return writer.Take();
}

Bytes TileBytes(std::initializer_list<uint16_t> tiles) {
  TByteWriter writer;
  for (uint16_t tile : tiles) writer.WriteU16LE(tile);
  return writer.Take();
}

Bytes RepeatedTile(size_t count, uint16_t tile) {
  TByteWriter writer;
  for (size_t i = 0; i < count; ++i) writer.WriteU16LE(tile);
  return writer.Take();
}

// Chunks 2 and 3 hold the width and the height. A saved map leaves them out at 20 and 15.
Bytes SizeChunks(int32_t width, int32_t height) {
  return Concat({IntChunk(2, IntBytes(width)), IntChunk(3, IntBytes(height))});
}

Bytes SavedUnit(const TLcfBaseMapUnit& map) {
  TByteWriter writer;
  map.SaveUnit(writer);
  return writer.Take();
}

void LoadUnit(TLcfBaseMapUnit& map, const Bytes& bytes) {
  TByteReader reader(bytes);
  map.LoadUnit(reader);
}

std::vector<uint16_t> TilesOf(const TLcfMapLayer& layer) {
  return {layer.Tiles().begin(), layer.Tiles().end()};
}

TEST(Map, FileNamesHoldTheNumberInAtLeastFourDigits) {
  const struct {
    int32_t Id;
    const char* Name;
  } cases[] = {
      {1, "Map0001.lmu"}, {7, "Map0007.lmu"}, {123, "Map0123.lmu"}, {12345, "Map12345.lmu"}};
  for (const auto& c : cases) EXPECT_EQ(MapFileName(c.Id), c.Name);
}

TEST(Map, TileKindAndTileBaseMapTileNumbersToChipsetEntriesAndBack) {
  const struct {
    int32_t Tile, Kind;
  } kinds[] = {{0, 0},     {999, 0},   {2999, 2},  {3000, 3},   {3149, 5}, {4049, 6},
               {4050, 7},  {4599, 17}, {5000, 18}, {5143, 161}, {-5, -1},  {INT32_MIN, -1},
               {3150, -1}, {4600, -1}, {5144, -1}, {10000, -1}};
  for (const auto& c : kinds) EXPECT_EQ(TileKind(c.Tile), c.Kind) << c.Tile;

  const struct {
    int32_t Kind, Base;
  } bases[] = {{0, 0},
               {2, 2000},
               {3, 3000},
               {5, 3100},
               {6, 4000},
               {7, 4050},
               {17, 4550},
               {18, 5000},
               {161, 5143},
               {INT32_MAX, INT32_MAX},
               {INT32_MIN, INT32_MIN}};
  for (const auto& c : bases) EXPECT_EQ(TileBase(c.Kind), c.Base) << c.Kind;

  for (int32_t kind = 0; kind < kLowerTileCount; ++kind) EXPECT_EQ(TileKind(TileBase(kind)), kind);
}

// A 20 × 15 map whose lower tile at (x, y) is x + 100 y.
void FillNumbered(TLcfMap& map) {
  for (int32_t y = 0; y < 15; ++y)
    for (int32_t x = 0; x < 20; ++x)
      map.LowerLayer.SetTile(x, y, static_cast<uint16_t>(x + 100 * y));
}

// A coordinate moves by one map size at most, and only on an axis that wraps. With type 2, x = 20
// becomes 0 and gives 300, and x = -1 becomes 19 and gives 319, but x = 40 becomes 20, which is
// still outside, and gives -1.
TEST(MapLayer, TileAtWrapsOneStepOnTheSidesThatWrap) {
  const struct {
    uint8_t ScrollType;
    bool WrapsX, WrapsY;
    int32_t X, Y, Tile;
  } cases[] = {
      {0, false, false, 19, 14, 1419}, {0, false, false, 20, 3, -1},  {0, false, false, 3, -1, -1},
      {1, false, true, 3, 15, 3},      {1, false, true, 3, -1, 1403}, {1, false, true, 20, 3, -1},
      {2, true, false, 20, 3, 300},    {2, true, false, -1, 3, 319},  {2, true, false, 0, 15, -1},
      {2, true, false, 40, 3, -1},     {3, true, true, 20, 15, 0},    {3, true, true, -1, -1, 1419},
      {3, true, true, 3, 30, -1},      {4, false, false, 20, 3, -1},
  };
  TLcfMap map;
  FillNumbered(map);
  for (const auto& c : cases) {
    // The scroll type must reach both layers, since TileAt is asked of a layer and not of the map.
    map.SetScrollType(c.ScrollType);
    EXPECT_EQ(map.WrapsX(), c.WrapsX) << int{c.ScrollType};
    EXPECT_EQ(map.WrapsY(), c.WrapsY) << int{c.ScrollType};
    EXPECT_EQ(map.UpperLayer.WrapX, c.WrapsX) << int{c.ScrollType};
    EXPECT_EQ(map.LowerLayer.TileAt(c.X, c.Y), c.Tile)
        << int{c.ScrollType} << ": " << c.X << "," << c.Y;
  }
}

TEST(MapLayer, ResizeKeepsTheCommonAreaAndFillsTheRestWithTheDefaultTile) {
  TLcfMap map;
  FillNumbered(map);
  TLcfMapLayer& layer = map.LowerLayer;
  const std::vector<uint16_t> before = TilesOf(layer);
  for (const auto& [x, y] :
       std::vector<std::pair<int32_t, int32_t>>{{20, 0}, {0, 15}, {-1, 0}, {0, -1}})
    layer.SetTile(x, y, 7);
  EXPECT_EQ(TilesOf(layer), before) << "SetTile outside changes nothing";

  // Shrinking first drops the tiles outside 10 x 10. Growing again must not bring them back, so
  // (10, 0) reads 0 instead of its old 10.
  layer.Resize(10, 10);
  layer.Resize(30, 20);
  EXPECT_EQ(layer.Width(), 30);
  EXPECT_EQ(layer.Height(), 20);
  ASSERT_EQ(layer.Tiles().size(), 600u);
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 30; ++x)
      ASSERT_EQ(layer.TileAt(x, y), x < 10 && y < 10 ? x + 100 * y : 0) << x << "," << y;

  // The upper layer's default tile is 10000, not 0, and Fill has to use it. A negative width
  // counts as 0.
  map.UpperLayer.SetTile(2, 2, 10005);
  map.UpperLayer.Fill();
  EXPECT_EQ(TilesOf(map.UpperLayer), std::vector<uint16_t>(300, 10000));
  map.UpperLayer.Resize(-3, 4);
  EXPECT_EQ(map.UpperLayer.Width(), 0);
  EXPECT_EQ(map.UpperLayer.TileAt(0, 0), -1);
}

// A map with every field at its default, written by hand from the record table.
const Bytes kDefaultMap = Concat({
    Chunk(11, {0x00}),
    Chunk(60, Bytes(36, 0x00)),
    Chunk(61, Bytes(36, 0x00)),
    Chunk(62, Bytes(36, 0x00)),
    IntChunk(71, Bytes(600, 0x00)),
    IntChunk(72, RepeatedTile(300, 10000)),
    Chunk(81, {0x00}),
    {0x00},
});

// The map is filled first so that a field forgotten by Clear shows up. The bytes also fix which
// defaults are written.
TEST(Map, ClearGivesTheDefaultsAndTwoLayersOf20By15) {
  TLcfMap map;
  FillSampleMap(map);
  map.Clear();
  EXPECT_EQ(map.ChipSet, 1);
  EXPECT_EQ(map.RoomWidth, 4);
  EXPECT_EQ(map.RoomHeight, 1);
  EXPECT_TRUE(map.SolidBorder && map.TallWalls && map.UseFloorVariantA && map.UseFloorVariantB &&
              map.UseObject2 && map.UseObject3);
  EXPECT_EQ(map.Events.Count(), 0u);
  EXPECT_FALSE(map.LowerLayer.WrapX || map.UpperLayer.WrapY);
  for (const TLcfMapLayer* layer : {&map.LowerLayer, &map.UpperLayer}) {
    EXPECT_EQ(layer->Width(), 20);
    EXPECT_EQ(layer->Height(), 15);
  }
  EXPECT_EQ(TilesOf(map.LowerLayer), std::vector<uint16_t>(300, 0));
  EXPECT_EQ(TilesOf(map.UpperLayer), std::vector<uint16_t>(300, 10000));
  EXPECT_EQ(Saved(map), kDefaultMap);
}

TEST(Map, RoundTripsByteForByteThroughBytesAndFiles) {
  TLcfMap sample;
  FillSampleMap(sample);
  const Bytes saved = SavedUnit(sample);
  TLcfMap map;
  LoadUnit(map, saved);
  EXPECT_EQ(SavedUnit(map), saved);
  EXPECT_EQ(TilesOf(map.LowerLayer), TilesOf(sample.LowerLayer));
  EXPECT_EQ(TilesOf(map.UpperLayer), TilesOf(sample.UpperLayer));
  EXPECT_TRUE(map.LowerLayer.WrapX && map.UpperLayer.WrapY) << "the scroll type is applied";
  EXPECT_EQ(map.Events.Get(4).Pages.Get(1).CharSetName, "People");
  EXPECT_EQ(map.GeneratorTile(2), 0xFFFF);
  EXPECT_EQ(map.GeneratorTile(17), 0);
  EXPECT_EQ(map.GeneratorTile(18), 0);
  EXPECT_EQ(map.GeneratorTile(-1), 0);

  TempFolder folder;
  const std::string path = folder.File(MapFileName(7));
  sample.SaveToFile(path);
  // The count goes up before the bytes are written, so the file already holds 13. The loaded map
  // is therefore compared with a fresh save of the sample, not with the earlier bytes.
  EXPECT_EQ(sample.SaveCount, 13) << "writing the file counts the save";
  // LoadMap looks the map's chipset up in this table, so entry 2, which the sample uses, must
  // exist first.
  TLcfChipSet chipSets;
  chipSets.ItemById(2);
  map.LoadMap(path, 7, chipSets);
  EXPECT_EQ(map.Id(), 7);
  EXPECT_EQ(SavedUnit(map), SavedUnit(sample));

  chipSets.Delete(2);
  ExpectMissing({"a chipset that is not in the table", [&] { map.LoadMap(path, 7, chipSets); },
                 "無効なチップセットが指定されました。"});
  EXPECT_THROW(map.LoadFromFile(folder.File("Map0008.lmu")), std::runtime_error);
  EXPECT_EQ(map.Width, 20) << "a failed load leaves the map cleared";
}

TEST(Map, TheSizeIsBoundedBeforeTheLayersAreSized) {
  const struct {
    int32_t Width, Height;
    bool Loads;
  } cases[] = {
      {0, 0, false},         {0, 15, false},    {20, 0, false},     {-1, 5, false},
      {INT32_MIN, 1, false}, {16385, 1, false}, {1, 16385, false},  {4096, 4096, false},
      {1, 1, true},          {500, 500, true},  {16384, 256, true},
  };
  for (const auto& c : cases) {
    TLcfMap map;
    const Bytes file = Concat({kSignature, SizeChunks(c.Width, c.Height), {0x00}});
    if (c.Loads) {
      LoadUnit(map, file);
    } else {
      try {
        LoadUnit(map, file);
        ADD_FAILURE() << c.Width << "x" << c.Height << " loads";
      } catch (const EReadError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("無効なマップが指定されました。", 0), 0u)
            << error.what();
      }
    }
    const int32_t width = c.Loads ? c.Width : 20, height = c.Loads ? c.Height : 15;
    EXPECT_EQ(map.Width, width);
    for (const TLcfMapLayer* layer : {&map.LowerLayer, &map.UpperLayer}) {
      EXPECT_EQ(layer->Width(), width) << c.Width << "x" << c.Height;
      EXPECT_EQ(layer->Height(), height) << c.Width << "x" << c.Height;
      EXPECT_EQ(layer->Tiles().size(), size_t(width) * size_t(height));
    }
  }
}

// A layer chunk counts only if it holds exactly width times height tiles of two bytes, here 12
// bytes. One tile too few or too many drops the whole chunk in favour of the default tile. The
// chunk may precede the size, so it can only be judged after both are read.
TEST(Map, LayersAreExactlyTheMapsSizeWhateverTheirChunksHold) {
  const std::vector<uint16_t> given = {10001, 10002, 10003, 10004, 10005, 10006};
  const std::vector<uint16_t> none(6, 10000);
  const Bytes exact = TileBytes({10001, 10002, 10003, 10004, 10005, 10006});
  const struct {
    const char* What;
    Bytes Record;
    std::vector<uint16_t> Upper;
  } cases[] = {
      {"exactly 3 x 2", Concat({SizeChunks(3, 2), IntChunk(72, exact), {0x00}}), given},
      {"before the size", Concat({IntChunk(72, exact), SizeChunks(3, 2), {0x00}}), given},
      {"short",
       Concat({SizeChunks(3, 2), IntChunk(72, Bytes(exact.begin(), exact.end() - 2)), {0x00}}),
       none},
      {"long", Concat({SizeChunks(3, 2), IntChunk(72, Concat({exact, {0x01, 0x00}})), {0x00}}),
       none},
      {"sized for 20 x 15",
       Concat({SizeChunks(3, 2), IntChunk(72, RepeatedTile(300, 10009)), {0x00}}), none},
      {"missing", Concat({SizeChunks(3, 2), {0x00}}), none},
  };
  for (const auto& c : cases) {
    TLcfMap map;
    Load(map, c.Record);
    EXPECT_EQ(TilesOf(map.UpperLayer), c.Upper) << c.What;
    EXPECT_EQ(TilesOf(map.LowerLayer), std::vector<uint16_t>(6, 0)) << c.What;
    for (const TLcfMapLayer* layer : {&map.LowerLayer, &map.UpperLayer}) {
      EXPECT_EQ(layer->Width(), 3) << c.What;
      EXPECT_EQ(layer->Height(), 2) << c.What;
    }
  }
}

// The event chunk claims 0x87 FF FF FF 7F = 2147483647 events and the layer chunk a length of
// 16777215. Both must run into the end of the data and give a read error.
TEST(Map, BadFilesAreReadErrors) {
  const struct {
    const char* What;
    Bytes File;
    const char* Message;
  } cases[] = {
      {"a map tree's signature", Concat({{0x0A}, Text("LcfMapTree"), {0x00}}),
       "無効なシグネチャです。"},
      {"a huge event count", Concat({kSignature, {0x51, 0x05, 0x87, 0xFF, 0xFF, 0xFF, 0x7F, 0x00}}),
       "Stream read error"},
      {"a layer chunk longer than the file", Concat({kSignature, {0x47, 0x87, 0xFF, 0xFF, 0x7F}}),
       "Stream read error"},
  };
  for (const auto& c : cases) {
    TLcfMap map;
    ExpectMissing({c.What, [&] { LoadUnit(map, c.File); }, c.Message});
  }

  TLcfMap sample;
  FillSampleMap(sample);
  const Bytes file = SavedUnit(sample);
  // The record's closing 0 byte is the last one, so no shorter piece is complete. Map and layer
  // widths must still agree after the failure.
  for (size_t n = 0; n < file.size(); ++n) {
    TLcfMap map;
    EXPECT_THROW(LoadUnit(map, Bytes(file.begin(), file.begin() + n)), EReadError) << n;
    ASSERT_EQ(map.LowerLayer.Width(), map.Width) << n;
  }
}

}  // namespace
}  // namespace zenval
