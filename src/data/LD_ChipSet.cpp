#include "data/LD_ChipSet.h"

#include <algorithm>

namespace zenval {

namespace {

constexpr int32_t kTerrainChunk = 3;
constexpr int32_t kLowerPassageChunk = 4;
constexpr int32_t kUpperPassageChunk = 5;
constexpr uint8_t kOpen = 15;

constexpr TCatalogVarData kChipSetFields[] = {
    StringField<&TLcfChipSetItem::Name>(1, "Name").OmittedWhenEmpty(),
    StringField<&TLcfChipSetItem::GraphicName>(2, "GraphicName").OmittedWhenEmpty(),
    FixedField<&TLcfChipSetItem::Terrain>(kTerrainChunk, "Terrain", 1),
    FixedField<&TLcfChipSetItem::LowerPassage>(kLowerPassageChunk, "LowerPassage", kOpen),
    FixedField<&TLcfChipSetItem::UpperPassage>(kUpperPassageChunk, "UpperPassage", kOpen),
    IntField<&TLcfChipSetItem::AnimationOrder>(11, "AnimationOrder", 0),
    IntField<&TLcfChipSetItem::AnimationSpeed>(12, "AnimationSpeed", 0),
};
static_assert(IsFieldTable(kChipSetFields));

template <class Table>
int32_t EntryOf(const Table& table, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(table.size()) ? table[index] : 0;
}

bool AllEqual(std::span<const uint8_t> entries, uint8_t value) {
  return std::ranges::all_of(entries, [value](uint8_t entry) { return entry == value; });
}

}  // namespace

std::span<const TCatalogVarData> TLcfChipSetItem::Fields() const {
  return kChipSetFields;
}

void TLcfChipSetItem::Clear() {
  TCatalogItem::Clear();
  // 31 is kOpen plus kPassageAbove (15 + 16). This must follow the base Clear, which sets all
  // entries to 15.
  UpperPassage[0] = 31;
}

int32_t TLcfChipSetItem::TileIndex(int32_t tile) {
  if (tile < 10000) return ChipIndexOf(tile);
  return std::min(tile - 10000, kUpperTileCount - 1);
}

int32_t TLcfChipSetItem::TerrainOf(int32_t tile) const {
  return EntryOf(Terrain, TileIndex(tile));
}

int32_t TLcfChipSetItem::LowerPassageOf(int32_t tile) const {
  return EntryOf(LowerPassage, TileIndex(tile));
}

int32_t TLcfChipSetItem::UpperPassageOf(int32_t tile) const {
  return EntryOf(UpperPassage, TileIndex(tile));
}

// The upper table's first entry does not count.
void TLcfChipSetItem::SaveField(const TCatalogVarData& field, TByteWriter& writer) const {
  // A table left out here gets its default back from the Clear in the item's constructor.
  const bool defaultOnly =
      (field.ChunkId == kTerrainChunk &&
       std::ranges::all_of(Terrain, [](uint16_t terrain) { return terrain == 1; })) ||
      (field.ChunkId == kLowerPassageChunk && AllEqual(LowerPassage, kOpen)) ||
      (field.ChunkId == kUpperPassageChunk && AllEqual(std::span(UpperPassage).subspan(1), kOpen));
  if (!defaultOnly) TCatalogItem::SaveField(field, writer);
}

}  // namespace zenval
