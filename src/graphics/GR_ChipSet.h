#pragma once

// The chipset graphic: one 480 × 256 chipset picture in a sheet, analysed once per picture, and
// the drawing of any map tile id from it, water and autotiles composed from 8 × 8 quarters and
// water and animated tiles animated by the frame counter.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/Rect.h"
#include "data/LD_ChipSet.h"
#include "graphics/AuroraSheet.h"
#include "graphics/ResourcePicture.h"

namespace zenval {

// The four quarters of a composed tile (top-left, top-right, bottom-left, bottom-right) in
// 8-pixel units: for an autotile relative to its block, for water relative to the picture's
// corner (water A's pieces).
struct TQuarterPattern {
  std::array<Point, 4> Autotile;
  std::array<Point, 4> Water;
};
inline constexpr int kQuarterPatternCount = 50;
std::span<const TQuarterPattern, kQuarterPatternCount> QuarterPatterns();

// The top-left corners of the twelve autotile blocks (autotile A1 … D4) in the chipset picture.
inline constexpr std::array<Point, 12> kAutotileBlocks = {{{0, 128},
                                                           {48, 128},
                                                           {0, 192},
                                                           {48, 192},
                                                           {96, 0},
                                                           {144, 0},
                                                           {96, 64},
                                                           {144, 64},
                                                           {96, 128},
                                                           {144, 128},
                                                           {96, 192},
                                                           {144, 192}}};

// Where the picture of a tile lies in the chipset, in sheet pixels: one 16 × 16 cell at
// Quarters[0], or four 8 × 8 quarters in the order of TQuarterPattern.
struct TTilePieces {
  bool WholeCell = false;
  std::array<Point, 4> Quarters{};
};

class TLcfChipSetGraphic {
 public:
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 256;

  // picture finds a chipset picture by name (the "ChipSet" folder).
  explicit TLcfChipSetGraphic(TResourcePicture picture);
  TLcfChipSetGraphic(const TLcfChipSetGraphic&) = delete;
  TLcfChipSetGraphic& operator=(const TLcfChipSetGraphic&) = delete;

  // Keeps the record (its water settings are read at every draw, so it must outlive this or be
  // replaced) and loads its picture; nullptr or a record without a picture name clears it.
  void SetChipSet(const TLcfChipSetItem* record);
  // Nothing when name is the current name. Otherwise clears the sheet, loads the picture (the
  // sheet keeps its size and takes the picture's top-left 480 × 256) and analyses it; an empty
  // name leaves the sheet cleared, analysed as all blank. A load error is passed on with the
  // sheet cleared and analysed, and no name kept.
  void LoadImage(std::string_view name);

  // The tile with its top-left corner at (x, y), scaled to size × size (the map uses 16). tick
  // is the frame counter that animates water and the animated tiles. Ids outside the ranges
  // draw nothing.
  void DrawTile(TAuroraBoard& board, int x, int y, int32_t tileId, int64_t tick, int size);
  // What DrawTile draws, or nothing (an id outside the ranges; a blank chip while the sheet is
  // transparent).
  std::optional<TTilePieces> PiecesOf(int32_t tileId, int64_t tick) const;

  // For a lower-layer id (0 … 5143): whether its chip has no pixel of index 0, so nothing
  // behind it shows through. False for every other id.
  bool IsOpaque(int32_t tileId) const;
  // For chip indices 6 … 17, the first autotile block (as a chip index) whose island cell is
  // the same picture as this block's inside cell; -1 when none is, and for any other index.
  int32_t LinkedAutotile(int32_t chipIndex) const;

  // Index 0 not drawn.
  void SetTransparent(bool transparent) { Sheet_.SetTransparent(transparent); }
  // Opacity 255 − 30 × level, level taken within 0 … 7 (a tile event's transparency).
  void SetOpacityLevel(int level);

  // The animation frame of water (0 … 2) and of the animated tiles (0 … 3) at tick.
  int WaterFrame(int64_t tick) const;
  static int AnimatedFrame(int64_t tick);

  // Callers set its colour controls (the screen's tone and flash go to the second).
  TAuroraSheet& Sheet() { return Sheet_; }
  const TAuroraSheet& Sheet() const { return Sheet_; }
  const std::string& ImageName() const { return Name_; }
  const TLcfChipSetItem* Record() const { return Record_; }
  // Changes whenever the sheet's picture changes, so that kept drawings know to redraw.
  uint64_t Revision() const { return Revision_; }

 private:
  void Analyse();
  std::optional<TTilePieces> WaterPieces(int32_t tileId, int64_t tick) const;

  TResourcePicture Picture_;
  const TLcfChipSetItem* Record_ = nullptr;
  std::string Name_;
  TAuroraSheet Sheet_;
  uint64_t Revision_ = 0;
  std::array<bool, kLowerTileCount> Solid_{};
  std::array<int32_t, kLowerTileCount> Linked_{};
  std::array<bool, kLowerTileCount> LowerBlank_{};
  std::array<bool, kUpperTileCount> UpperBlank_{};
};

}  // namespace zenval
