#pragma once

// The tile sets: per tile of a chipset picture, its terrain and its passage flags.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "data/Catalog.h"
#include "data/LcfTable.h"

namespace zenval {

inline constexpr int32_t kLowerTileCount = 162;
inline constexpr int32_t kUpperTileCount = 144;

// The chip index of a lower-layer tile id, which numbers the chipset's per-tile tables: 0–2
// water A, water B and deep water, 3–5 the animated tiles, 6–17 the autotile blocks, 18–161 the
// lower chips (id − 4982); -1 for any other id, the gaps between those ranges included.
constexpr int32_t ChipIndexOf(int32_t tileId) {
  if (tileId < 0) return -1;
  if (tileId < 3000) return tileId / 1000;
  if (tileId < 3150) return 3 + (tileId - 3000) / 50;
  if (tileId < 4000) return -1;
  if (tileId < 4600) return 6 + (tileId - 4000) / 50;
  if (tileId < 5000) return -1;
  if (tileId < 5144) return tileId - 4982;
  return -1;
}

// Passage flags: one bit per direction that may be passed, and these.
inline constexpr uint8_t kPassageAbove = 16;    // drawn above the characters
inline constexpr uint8_t kPassageEdge = 32;     // a lower tile whose passage depends on the edge
inline constexpr uint8_t kPassageCounter = 64;  // an upper tile the action key reaches across

class TLcfChipSetItem final : public TCatalogItem {
 public:
  explicit TLcfChipSetItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  // The upper passage table's first entry is 31, the others 15.
  void Clear() override;

  // The table entry of a map's tile number: ChipIndexOf for lower tiles, 0 … 143 for upper
  // tiles (numbers from 10000).
  static int32_t TileIndex(int32_t tile);
  // Each is 0 where the index falls outside its table.
  int32_t TerrainOf(int32_t tile) const;
  int32_t LowerPassageOf(int32_t tile) const;
  int32_t UpperPassageOf(int32_t tile) const;

  std::string GraphicName;
  std::array<uint16_t, kLowerTileCount> Terrain{};
  std::array<uint8_t, kLowerTileCount> LowerPassage{};
  std::array<uint8_t, kUpperTileCount> UpperPassage{};
  int32_t AnimationOrder{};  // water frames: 0 cycles 1, 2, 3, 2; others 1, 2, 3
  int32_t AnimationSpeed{};  // 0: a new frame every 24 frames, others every 12

 protected:
  // A table that only repeats its default is left out.
  void SaveField(const TCatalogVarData& field, TByteWriter& writer) const override;
};

inline constexpr char kInvalidChipSetMessage[] = "無効なチップセットが指定されました。";
using TLcfChipSet = TLcfTable<TLcfChipSetItem, kInvalidChipSetMessage>;

}  // namespace zenval
