#pragma once

// A map file "Map0001.lmu": the map's size, chipset, scrolling, panorama, generator settings,
// its two tile layers and its events.
//
// The file is the signature "LcfMapUnit" as a string, then the map's record. Loading a file
// only parses it; LoadMap also prepares the map for play.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LD_ChipSet.h"
#include "data/LD_Event.h"

namespace zenval {

inline constexpr const char* kMapSignature = "LcfMapUnit";
// Far above any real map (the editor's largest is 500 × 500); a map claiming more is a read
// error before any layer is sized, and a larger file is refused.
inline constexpr int32_t kMaxMapSide = 16384;
inline constexpr int64_t kMaxMapTiles = int64_t{1} << 22;
inline constexpr size_t kMaxMapBytes = size_t{256} << 20;

inline constexpr uint16_t kDefaultLowerTile = 0;
inline constexpr uint16_t kDefaultUpperTile = 10000;

// The file of map id: "Map" and the number in at least four digits, "Map0007.lmu".
std::string MapFileName(int32_t id);

// The chipset entry of a lower-layer tile number (ChipIndexOf).
int32_t TileKind(int32_t tile);
// The first lower-layer tile number of chipset entry kind.
int32_t TileBase(int32_t kind);

// One layer of a map's tiles, row by row from the top. Tile numbers are 16-bit unsigned.
class TLcfMapLayer {
 public:
  explicit TLcfMapLayer(uint16_t defaultTile) : DefaultTile_(defaultTile) {}

  int32_t Width() const { return Width_; }
  int32_t Height() const { return Height_; }
  uint16_t DefaultTile() const { return DefaultTile_; }
  std::span<const uint16_t> Tiles() const { return Tiles_; }

  // Keeps the tiles of the area common to the old and the new size where they were and fills
  // the rest with the default tile. The caller bounds the size; a negative side counts as 0.
  void Resize(int32_t width, int32_t height);
  // Every tile the default tile.
  void Fill();
  // The tile at (x, y), or -1 outside. A coordinate one step outside comes back in first on
  // the sides that wrap, by adding or subtracting the width or height once.
  int32_t TileAt(int32_t x, int32_t y) const;
  // Nothing outside.
  void SetTile(int32_t x, int32_t y, uint16_t tile);

  // The tiles from 16-bit little-endian numbers when bytes holds exactly Width × Height of them;
  // otherwise the layer stays as it is.
  void LoadTiles(std::span<const uint8_t> bytes);
  void SaveTiles(TByteWriter& writer) const;

  bool WrapX = false;
  bool WrapY = false;

 private:
  bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < Width_ && y < Height_; }

  uint16_t DefaultTile_;
  int32_t Width_ = 0;
  int32_t Height_ = 0;
  std::vector<uint16_t> Tiles_;
};

// What every map file shares: the signature before the record.
class TLcfBaseMapUnit : public TCatalogItem {
 public:
  // Clear, then the whole file; its open error, EReadError for a bad file.
  void LoadFromFile(const std::string& path);
  // Replaces the file atomically.
  virtual void SaveToFile(const std::string& path);
  // Clear, then the signature and the record; EReadError("無効なシグネチャです。") for a
  // wrong signature. On any error the unit is left cleared.
  void LoadUnit(TByteReader& reader);
  void SaveUnit(TByteWriter& writer) const;

 protected:
  TLcfBaseMapUnit() : TCatalogItem(0) {}
};

class TLcfMap final : public TLcfBaseMapUnit {
 public:
  TLcfMap() { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  // The defaults, both layers 20 × 15 of their default tile, no events.
  void Clear() override;
  // Counts the write in SaveCount first.
  void SaveToFile(const std::string& path) override;

  // The map file at path as map id, prepared for play: its chipset must be one of chipSets.
  void LoadMap(const std::string& path, int32_t id, const TLcfChipSet& chipSets);

  bool WrapsX() const { return ScrollType == 2 || ScrollType == 3; }
  bool WrapsY() const { return ScrollType == 1 || ScrollType == 3; }
  // Stores value and makes both layers wrap as it says.
  void SetScrollType(uint8_t value);
  // Entry index (0 … 17) of GeneratorTiles, 0 for another index.
  int32_t GeneratorTile(int32_t index) const;

  int32_t ChipSet{};
  // Within 1 … kMaxMapSide and kMaxMapTiles together after a load, and the size of both layers.
  int32_t Width{};
  int32_t Height{};
  uint8_t ScrollType{};  // 0 none, 1 wraps vertically, 2 horizontally, 3 both
  bool UsePanorama{};
  std::string PanoramaName;
  bool PanoramaLoopX{};
  bool PanoramaLoopY{};
  bool PanoramaAutoX{};
  int32_t PanoramaSpeedX{};
  bool PanoramaAutoY{};
  int32_t PanoramaSpeedY{};
  bool Generate{};  // the tiles are generated when the map is entered
  int32_t GeneratorMode{};
  bool Unused42{};
  int32_t Unused43{}, Unused44{}, Unused45{}, Unused46{}, Unused47{};
  int32_t WidePassages{};
  int32_t RoomWidth{};
  int32_t RoomHeight{};
  bool SolidBorder{};
  bool TallWalls{};
  bool UseFloorVariantA{};
  bool UseFloorVariantB{};
  bool UseObject2{};
  bool UseObject3{};
  std::array<uint8_t, 36> Unused60{};
  std::array<uint8_t, 36> Unused61{};
  std::array<uint16_t, 18> GeneratorTiles{};
  TLcfMapLayer LowerLayer{kDefaultLowerTile};
  TLcfMapLayer UpperLayer{kDefaultUpperTile};
  TLcfEvent Events;
  int32_t SaveCount{};  // how often the map was saved; save files compare it

 protected:
  // The layer chunks are kept as read until the record ends, when the size is known whatever
  // the order of the chunks.
  void LoadField(const TCatalogVarData& field, TByteReader& payload) override;
  void SaveField(const TCatalogVarData& field, TByteWriter& writer) const override;
  void Loaded() override;

 private:
  std::vector<uint8_t> LowerBytes_;
  std::vector<uint8_t> UpperBytes_;
};

}  // namespace zenval
