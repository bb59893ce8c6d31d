#include "graphics/GR_TileLayer.h"

namespace zenval {

namespace {

// The shift is a floor division, also for views left of or above the map's corner.
static_assert(TLcfTileLayerGraphic::kTile == 16);
constexpr int kTileShift = 4;

bool IsWater(int32_t tile) {
  return tile >= 0 && tile < 3000;
}

bool IsAnimated(int32_t tile) {
  return tile >= 3000 && tile < 3150;
}

void CopyPalette(TAuroraSheet& to, const TAuroraSheet& from) {
  const auto& palette = from.Palette();
  for (int i = 0; i < 256; ++i)
    to.SetPaletteEntry(static_cast<uint8_t>(i), palette[i * 4], palette[i * 4 + 1],
                       palette[i * 4 + 2]);
}

void CopyControl(TAuroraColorControl& to, const TAuroraColorControl& from) {
  to.SetAll(from.Red(), from.Green(), from.Blue(), from.Saturation(), from.FlashRed(),
            from.FlashGreen(), from.FlashBlue(), from.FlashLevel(), true);
}

}  // namespace

TLcfTileLayerGraphic::TKey TLcfTileLayerGraphic::KeyFor(const TLcfChipSetGraphic& chips,
                                                        int firstColumn, int firstRow, int columns,
                                                        int rows, int64_t tick) const {
  TKey key{firstColumn, firstRow, columns, rows, chips.Revision(), chips.Sheet().Transparent()};
  // Until composed, the picture's own contents are unknown: take both frames.
  if (!Valid_ || HoldsWater_) key.WaterFrame = chips.WaterFrame(tick);
  if (!Valid_ || HoldsAnimated_) key.AnimatedFrame = TLcfChipSetGraphic::AnimatedFrame(tick);
  return key;
}

void TLcfTileLayerGraphic::Compose(const TLcfChipSetGraphic& chips, const TCellTilesAt& tilesAt,
                                   const TKey& key, int64_t tick) {
  Picture_.SetSize(key.Columns * kTile, key.Rows * kTile);
  Picture_.FillRect(Picture_.GetBounds(), 0);
  HoldsWater_ = HoldsAnimated_ = false;
  const TAuroraSheet& sheet = chips.Sheet();
  for (int row = 0; row < key.Rows; ++row)
    for (int column = 0; column < key.Columns; ++column) {
      const TCellTiles tiles = tilesAt(key.FirstColumn + column, key.FirstRow + row);
      for (const int32_t tile : {tiles.Lower, tiles.Upper}) {
        HoldsWater_ |= IsWater(tile);
        HoldsAnimated_ |= IsAnimated(tile);
        const std::optional<TTilePieces> pieces = chips.PiecesOf(tile, tick);
        if (!pieces) continue;
        const int x = column * kTile, y = row * kTile;
        if (pieces->WholeCell) {
          const Point from = pieces->Quarters[0];
          Picture_.CopyFrom(x, y, sheet, Rect::Sized(from.X, from.Y, kTile, kTile));
          continue;
        }
        constexpr int kHalf = kTile / 2;
        for (int i = 0; i < 4; ++i) {
          const Point from = pieces->Quarters[i];
          Picture_.CopyFrom(x + kHalf * (i % 2), y + kHalf * (i / 2), sheet,
                            Rect::Sized(from.X, from.Y, kHalf, kHalf));
        }
      }
    }
  Key_ = key;
  Key_.WaterFrame = HoldsWater_ ? key.WaterFrame : -1;
  Key_.AnimatedFrame = HoldsAnimated_ ? key.AnimatedFrame : -1;
  Valid_ = true;
  ++Compositions_;
}

void TLcfTileLayerGraphic::TakeColors(const TLcfChipSetGraphic& chips) {
  const TAuroraSheet& sheet = chips.Sheet();
  if (Picture_.Palette() != sheet.Palette()) {
    CopyPalette(Picture_, sheet);
    Picture_.UpdateColors();
  }
  CopyControl(Picture_.ColorControl1(), sheet.ColorControl1());
  CopyControl(Picture_.ColorControl2(), sheet.ColorControl2());
  Picture_.SetTransparent(sheet.Transparent());
}

void TLcfTileLayerGraphic::Draw(TAuroraBoard& board, const TLcfChipSetGraphic& chips,
                                const TCellTilesAt& tilesAt, int viewX, int viewY, int64_t tick) {
  const int firstColumn = viewX >> kTileShift, firstRow = viewY >> kTileShift;
  // One more cell than the board needs, for the part of a cell that scrolls in.
  const int columns = (board.Width() + kTile - 1) / kTile + 1;
  const int rows = (board.Height() + kTile - 1) / kTile + 1;
  const TKey key = KeyFor(chips, firstColumn, firstRow, columns, rows, tick);
  if (!Valid_ || !(key == Key_)) Compose(chips, tilesAt, key, tick);
  TakeColors(chips);
  board.Draw(-(viewX & (kTile - 1)), -(viewY & (kTile - 1)), Picture_, Picture_.GetBounds());
}

}  // namespace zenval
