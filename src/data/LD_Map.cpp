#include "data/LD_Map.h"

#include <algorithm>
#include <cstdio>

#include "common/ErrorPlace.h"
#include "common/FileIo.h"
#include "data/DataBaseObj.h"
#include "data/LD_MapTree.h"

namespace zenval {

namespace {

constexpr int32_t kLowerLayerChunk = 71;
constexpr int32_t kUpperLayerChunk = 72;

constexpr TCatalogVarData kMapFields[] = {
    IntField<&TLcfMap::ChipSet>(1, "ChipSet", 1),
    IntField<&TLcfMap::Width>(2, "Width", 20),
    IntField<&TLcfMap::Height>(3, "Height", 15),
    FixedField<&TLcfMap::ScrollType>(11, "ScrollType", 0),
    FlagField<&TLcfMap::UsePanorama>(31, "UsePanorama", false),
    StringField<&TLcfMap::PanoramaName>(32, "PanoramaName").OmittedWhenEmpty(),
    FlagField<&TLcfMap::PanoramaLoopX>(33, "PanoramaLoopX", false),
    FlagField<&TLcfMap::PanoramaLoopY>(34, "PanoramaLoopY", false),
    FlagField<&TLcfMap::PanoramaAutoX>(35, "PanoramaAutoX", false),
    IntField<&TLcfMap::PanoramaSpeedX>(36, "PanoramaSpeedX", 0),
    FlagField<&TLcfMap::PanoramaAutoY>(37, "PanoramaAutoY", false),
    IntField<&TLcfMap::PanoramaSpeedY>(38, "PanoramaSpeedY", 0),
    FlagField<&TLcfMap::Generate>(40, "Generate", false),
    IntField<&TLcfMap::GeneratorMode>(41, "GeneratorMode", 0),
    FlagField<&TLcfMap::Unused42>(42, "Unused42", false),
    IntField<&TLcfMap::Unused43>(43, "Unused43", 0),
    IntField<&TLcfMap::Unused44>(44, "Unused44", 0),
    IntField<&TLcfMap::Unused45>(45, "Unused45", 0),
    IntField<&TLcfMap::Unused46>(46, "Unused46", 0),
    IntField<&TLcfMap::Unused47>(47, "Unused47", 0),
    IntField<&TLcfMap::WidePassages>(48, "WidePassages", 0),
    IntField<&TLcfMap::RoomWidth>(49, "RoomWidth", 4),
    IntField<&TLcfMap::RoomHeight>(50, "RoomHeight", 1),
    FlagField<&TLcfMap::SolidBorder>(51, "SolidBorder", true),
    FlagField<&TLcfMap::TallWalls>(52, "TallWalls", true),
    FlagField<&TLcfMap::UseFloorVariantA>(53, "UseFloorVariantA", true),
    FlagField<&TLcfMap::UseFloorVariantB>(54, "UseFloorVariantB", true),
    FlagField<&TLcfMap::UseObject2>(55, "UseObject2", true),
    FlagField<&TLcfMap::UseObject3>(56, "UseObject3", true),
    FixedField<&TLcfMap::Unused60>(60, "Unused60", 0),
    FixedField<&TLcfMap::Unused61>(61, "Unused61", 0),
    FixedField<&TLcfMap::GeneratorTiles>(62, "GeneratorTiles", 0),
    NoneField(kLowerLayerChunk, "LowerLayer"),
    NoneField(kUpperLayerChunk, "UpperLayer"),
    ListField<&TLcfMap::Events>(81, "Events"),
    IntField<&TLcfMap::SaveCount>(91, "SaveCount", 0),
};
static_assert(IsFieldTable(kMapFields));

// One step back into 0 … size - 1 from just outside.
int32_t WrapOnce(int32_t value, int32_t size) {
  // With size 20, -1 becomes 19 and 20 becomes 0, but 45 becomes 25 and is still outside.
  if (value < 0) return value + size;
  if (value >= size) return value - size;
  return value;
}

}  // namespace

std::string MapFileName(int32_t id) {
  // Id 7 gives "Map0007.lmu". The longest result, for the lowest int32_t, has 18 characters and
  // fits the buffer.
  char name[32];
  std::snprintf(name, sizeof name, "Map%.4d.lmu", id);
  return name;
}

int32_t TileKind(int32_t tile) {
  return ChipIndexOf(tile);
}

// Gives the first tile number of a lower kind, the reverse of TileKind: 4 gives 3050, 7 gives 4050
// and 18 gives 5000. Upper tiles do not come back: 10005 has kind 5, whose base is 3100.
int32_t TileBase(int32_t kind) {
  // Kinds near the ends of int32_t would overflow in the sums and products below, so they are
  // worked out in 64 bits and clamped at the end.
  const int64_t k = kind;
  int64_t base;
  if (k < 3)
    base = k * 1000;
  else if (k < 6)
    base = 3000 + (k - 3) * 50;
  else if (k < 18)
    base = 4000 + (k - 6) * 50;
  else
    base = 5000 + (k - 18);
  return static_cast<int32_t>(std::clamp<int64_t>(base, INT32_MIN, INT32_MAX));
}

// --- TLcfMapLayer ---

void TLcfMapLayer::Resize(int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<uint16_t> tiles(static_cast<size_t>(width) * static_cast<size_t>(height),
                              DefaultTile_);
  // Rows are copied one by one because a new width moves where each row starts: going from 3 to 4
  // columns moves the first tile of row 1 from index 3 to index 4. Width_ and Height_ must keep
  // the old size until the copy is done.
  const int32_t keptWidth = std::min(width, Width_);
  for (int32_t y = 0; y < std::min(height, Height_); ++y)
    std::copy_n(Tiles_.begin() + static_cast<ptrdiff_t>(y) * Width_, keptWidth,
                tiles.begin() + static_cast<ptrdiff_t>(y) * width);
  Tiles_ = std::move(tiles);
  Width_ = width;
  Height_ = height;
}

void TLcfMapLayer::Fill() {
  std::ranges::fill(Tiles_, DefaultTile_);
}

int32_t TLcfMapLayer::TileAt(int32_t x, int32_t y) const {
  if (WrapX) x = WrapOnce(x, Width_);
  if (WrapY) y = WrapOnce(y, Height_);
  // A position more than one map length away is still outside after wrapping and gives -1, which
  // TileIndex also answers with -1.
  if (!Inside(x, y)) return -1;
  return Tiles_[static_cast<size_t>(y) * static_cast<size_t>(Width_) + static_cast<size_t>(x)];
}

void TLcfMapLayer::SetTile(int32_t x, int32_t y, uint16_t tile) {
  // Unlike TileAt, this does not wrap: a position outside is ignored even on a looping map.
  if (Inside(x, y))
    Tiles_[static_cast<size_t>(y) * static_cast<size_t>(Width_) + static_cast<size_t>(x)] = tile;
}

void TLcfMapLayer::LoadTiles(std::span<const uint8_t> bytes) {
  // The layer must already have its final size. Bytes of any other length are ignored as a whole
  // and the tiles stay as they were; a 20 by 15 layer takes exactly 600 bytes.
  if (bytes.size() != Tiles_.size() * 2) return;
  TByteReader reader(bytes);
  for (uint16_t& tile : Tiles_) tile = reader.ReadU16LE();
}

void TLcfMapLayer::SaveTiles(TByteWriter& writer) const {
  for (uint16_t tile : Tiles_) writer.WriteU16LE(tile);
}

// --- TLcfBaseMapUnit ---

void TLcfBaseMapUnit::LoadFromFile(const std::string& path) {
  Clear();
  InErrorFile(path, [&] {
    const std::vector<uint8_t> bytes = ReadFileBytes(path, kMaxMapBytes);
    TByteReader reader(bytes);
    LoadUnit(reader);
  });
}

void TLcfBaseMapUnit::SaveToFile(const std::string& path) {
  TByteWriter writer;
  SaveUnit(writer);
  WriteFileAtomically(path, writer.Bytes());
}

void TLcfBaseMapUnit::LoadUnit(TByteReader& reader) {
  Clear();
  try {
    if (ReadString(reader) != kMapSignature) throw EReadError(kInvalidSignatureMessage);
    LoadFromStream(reader);
  } catch (...) {
    Clear();  // no half-read map with layers out of step with its size
    throw;
  }
}

void TLcfBaseMapUnit::SaveUnit(TByteWriter& writer) const {
  WriteString(writer, kMapSignature);
  SaveToStream(writer);
}

// --- TLcfMap ---

std::span<const TCatalogVarData> TLcfMap::Fields() const {
  return kMapFields;
}

void TLcfMap::Clear() {
  // Must come first: it sets Width and Height to their defaults, which size the layers below.
  TLcfBaseMapUnit::Clear();
  for (TLcfMapLayer* layer : {&LowerLayer, &UpperLayer}) {
    layer->Resize(Width, Height);
    // Resize keeps the tiles that fit the new size, so the old map's tiles have to be overwritten
    // separately.
    layer->Fill();
  }
  LowerBytes_.clear();
  UpperBytes_.clear();
  SetScrollType(ScrollType);
}

void TLcfMap::SaveToFile(const std::string& path) {
  // Counted before the record is written, so that the file holds the new number; at INT32_MAX it
  // stays there.
  if (SaveCount < INT32_MAX) ++SaveCount;
  TLcfBaseMapUnit::SaveToFile(path);
}

// The result of Get is not used: the call raises the invalid chipset error when the map names a
// missing one. By then the map is loaded and has its id, and nothing here undoes that.
void TLcfMap::LoadMap(const std::string& path, int32_t id, const TLcfChipSet& chipSets) {
  LoadFromFile(path);
  SetId(id);
  // The chipset graphic and the events' character sheets are prepared here too, once the map
  // owns them.
  chipSets.Get(ChipSet);
}

// Change the scroll type through this method; assigning ScrollType directly leaves the layers'
// wrap flags at their old values.
void TLcfMap::SetScrollType(uint8_t value) {
  ScrollType = value;
  for (TLcfMapLayer* layer : {&LowerLayer, &UpperLayer}) {
    layer->WrapX = WrapsX();
    layer->WrapY = WrapsY();
  }
}

int32_t TLcfMap::GeneratorTile(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(GeneratorTiles.size()) ? GeneratorTiles[index]
                                                                           : 0;
}

void TLcfMap::LoadField(const TCatalogVarData& field, TByteReader& payload) {
  // The begin and end iterators come from separate calls, so this relies on Rest not moving the
  // reader.
  if (field.ChunkId == kLowerLayerChunk)
    LowerBytes_.assign(payload.Rest().begin(), payload.Rest().end());
  else if (field.ChunkId == kUpperLayerChunk)
    UpperBytes_.assign(payload.Rest().begin(), payload.Rest().end());
  else
    TLcfBaseMapUnit::LoadField(field, payload);
}

void TLcfMap::SaveField(const TCatalogVarData& field, TByteWriter& writer) const {
  const TLcfMapLayer* layer = field.ChunkId == kLowerLayerChunk   ? &LowerLayer
                              : field.ChunkId == kUpperLayerChunk ? &UpperLayer
                                                                  : nullptr;
  // The layers are not ordinary fields, so they are written here, and without a check for
  // defaults: both chunks are stored even when a layer holds only its default tile.
  if (layer == nullptr) return TLcfBaseMapUnit::SaveField(field, writer);
  TByteWriter tiles;
  layer->SaveTiles(tiles);
  WriteChunk(writer, field.ChunkId, tiles.Bytes());
}

// Clear left both layers 20 × 15 of their default tile.
void TLcfMap::Loaded() {
  if (Width < 1 || Height < 1 || Width > kMaxMapSide || Height > kMaxMapSide ||
      int64_t{Width} * Height > kMaxMapTiles)
    throw EReadError(std::string(kInvalidMapMessage) + " (" + std::to_string(Width) + " x " +
                     std::to_string(Height) + " tiles)");
  LowerLayer.Resize(Width, Height);
  LowerLayer.LoadTiles(LowerBytes_);
  UpperLayer.Resize(Width, Height);
  UpperLayer.LoadTiles(UpperBytes_);
  LowerBytes_ = {};
  UpperBytes_ = {};
  SetScrollType(ScrollType);
}

}  // namespace zenval
