#pragma once

// The drawn picture of map tiles under the view, kept from frame to frame: it is composed from
// the chipset only when what it shows changes, and a view that moves by pixels within a tile
// only moves where the picture is copied.

#include <cstdint>
#include <functional>

#include "graphics/AuroraSheet.h"
#include "graphics/GR_ChipSet.h"

namespace zenval {

// The tiles of one map cell, drawn lower first; an id outside the tile ranges (-1) draws
// nothing.
struct TCellTiles {
  int32_t Lower = -1;
  int32_t Upper = -1;
};
// The tiles of the cell at a column and row of the map, which may lie outside it (wrapping and
// substitution are the caller's).
using TCellTilesAt = std::function<TCellTiles(int32_t column, int32_t row)>;

class TLcfTileLayerGraphic {
 public:
  static constexpr int kTile = 16;

  // Draws the cells under a view of the board's size whose top-left corner is the map pixel
  // (viewX, viewY), opaque, with the chipset's transparency and colour controls. The picture
  // is composed again when the view enters other cells, an animation frame it shows changes,
  // the chipset's picture or transparency changes, or after Invalidate.
  void Draw(TAuroraBoard& board, const TLcfChipSetGraphic& chips, const TCellTilesAt& tilesAt,
            int viewX, int viewY, int64_t tick);
  // The tiles changed (a substitution, another map): compose again at the next Draw.
  void Invalidate() { Valid_ = false; }
  // How often the picture was composed.
  int64_t Compositions() const { return Compositions_; }

 private:
  // What the picture was composed for; another value of any of these means composing again.
  struct TKey {
    int FirstColumn = 0;
    int FirstRow = 0;
    int Columns = 0;
    int Rows = 0;
    uint64_t Revision = 0;
    bool Transparent = false;
    int WaterFrame = -1;     // -1 when the picture holds no water
    int AnimatedFrame = -1;  // -1 when it holds no animated tile
    bool operator==(const TKey&) const = default;
  };

  TKey KeyFor(const TLcfChipSetGraphic& chips, int firstColumn, int firstRow, int columns, int rows,
              int64_t tick) const;
  void Compose(const TLcfChipSetGraphic& chips, const TCellTilesAt& tilesAt, const TKey& key,
               int64_t tick);
  void TakeColors(const TLcfChipSetGraphic& chips);

  TAuroraSheet Picture_;
  TKey Key_;
  bool Valid_ = false;
  bool HoldsWater_ = false;
  bool HoldsAnimated_ = false;
  int64_t Compositions_ = 0;
};

}  // namespace zenval
