#include "graphics/GR_TileLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/ChipSetFixture.h"

namespace zenval {
namespace {

// The quarter-coded chipset with the left five columns of every upper chip clear, so that upper
// tiles let the lower ones show through.
Image8 ChipsWithClearUpperEdges() {
  Image8 image = QuarterCodedChipSet();
  for (int y = 128; y < 256; ++y)
    for (int x = 288; x < 480; ++x)
      if (x % 16 < 5) image.Pixels[y * 480 + x] = 0;
  return image;
}

class TileLayerTest : public ::testing::Test {
 protected:
  TileLayerTest() : Chips([this](std::string_view) { return Picture; }) {
    Record.GraphicName = "chips";
    Chips.SetChipSet(&Record);
    Chips.SetTransparent(true);
  }

  // An 8 × 6 map that wraps, of lower tiles from tiles and upper chips on every other cell.
  void UseMap(std::vector<int32_t> tiles) {
    Lower.clear();
    Upper.clear();
    for (int i = 0; i < 48; ++i) {
      Lower.push_back(tiles[i % tiles.size()]);
      Upper.push_back(i % 2 ? 10000 + i * 3 % 144 : -1);
    }
  }

  TCellTiles TilesAt(int32_t column, int32_t row) const {
    const int i = (row % 6 + 6) % 6 * 8 + (column % 8 + 8) % 8;
    return {Lower[i], Upper[i]};
  }

  TCellTilesAt Cells() {
    return [this](int32_t column, int32_t row) { return TilesAt(column, row); };
  }

  // The same view drawn tile by tile.
  void DrawDirectly(TAuroraBoard& board, int viewX, int viewY, int64_t tick) {
    for (int row = 0; row * 16 < board.Height() + 16; ++row)
      for (int column = 0; column * 16 < board.Width() + 16; ++column) {
        const TCellTiles tiles = TilesAt((viewX >> 4) + column, (viewY >> 4) + row);
        const int x = 16 * column - (viewX & 15), y = 16 * row - (viewY & 15);
        Chips.DrawTile(board, x, y, tiles.Lower, tick, 16);
        Chips.DrawTile(board, x, y, tiles.Upper, tick, 16);
      }
  }

  static TAuroraBoard Blue(int width, int height) {
    TAuroraBoard board;
    board.SetSize(width, height);
    board.FillRect(Rect(0, 0, width, height), 0x0000FF);
    return board;
  }

  Image8 Picture = ChipsWithClearUpperEdges();
  TLcfChipSetItem Record{1};
  TLcfChipSetGraphic Chips;
  TLcfTileLayerGraphic Layer;
  std::vector<int32_t> Lower, Upper;
};

std::vector<uint16_t> Words(const TAuroraBoard& board) {
  return std::vector<uint16_t>(board.Pixels(), board.Pixels() + board.Width() * board.Height());
}

TEST_F(TileLayerTest, TheKeptPictureIsWhatDrawingTileByTileGives) {
  UseMap({0, 1050, 2049, 2100, 3000, 3100, 4001, 4282, 5000, 5143, 4599, 5077, 150, 1999});
  const struct {
    int ViewX, ViewY;
    int64_t Tick;
  } views[] = {{0, 0, 0},    {5, 3, 0},     {5, 3, 30},     {-7, -20, 30},
               {16, 16, 48}, {100, 37, 72}, {-129, 250, 6}, {127, 95, 13}};
  for (const bool transparent : {true, false}) {
    Chips.SetTransparent(transparent);
    for (const auto& v : views) {
      Chips.Sheet().ColorControl2().SetTone(v.ViewX % 2 ? 60 : 100, 100, 140, 100, true);
      TAuroraBoard kept = Blue(70, 50), direct = Blue(70, 50);
      Layer.Draw(kept, Chips, Cells(), v.ViewX, v.ViewY, v.Tick);
      DrawDirectly(direct, v.ViewX, v.ViewY, v.Tick);
      EXPECT_EQ(Words(kept), Words(direct)) << "view " << v.ViewX << ", " << v.ViewY << ", tick "
                                            << v.Tick << (transparent ? ", transparent" : "");
    }
  }
}

// Translucency belongs to a tile event's own draw, not to the map's layers.
TEST_F(TileLayerTest, TheLayerIsDrawnOpaqueWhateverTheChipSetsOpacity) {
  UseMap({5000, 4001, 0});
  TAuroraBoard opaque = Blue(40, 40);
  Layer.Draw(opaque, Chips, Cells(), 3, 9, 0);
  Chips.SetOpacityLevel(4);
  TAuroraBoard board = Blue(40, 40);
  Layer.Draw(board, Chips, Cells(), 3, 9, 0);
  EXPECT_EQ(Words(board), Words(opaque));
  EXPECT_EQ(Chips.Sheet().Opacity(), 135);
}

TEST_F(TileLayerTest, CellsWithoutTilesStayClear) {
  UseMap({-1});
  TAuroraBoard board = Blue(40, 40);
  Layer.Draw(
      board, Chips, [](int32_t, int32_t) { return TCellTiles{}; }, 0, 0, 0);
  EXPECT_EQ(Words(board), Words(Blue(40, 40)));
}

// What makes the picture composed again, as (change, composed again) in order.
TEST_F(TileLayerTest, ThePictureIsComposedOnlyWhenWhatItShowsChanges) {
  TAuroraBoard board = Blue(64, 48);
  const auto draw = [&](int viewX, int viewY, int64_t tick) {
    const int64_t before = Layer.Compositions();
    Layer.Draw(board, Chips, Cells(), viewX, viewY, tick);
    return Layer.Compositions() - before;
  };

  UseMap({5000, 4000, 5010});
  EXPECT_EQ(draw(0, 0, 0), 1) << "the first draw";
  EXPECT_EQ(draw(0, 0, 0), 0) << "the same view";
  EXPECT_EQ(draw(15, 7, 0), 0) << "a scroll within the cell";
  EXPECT_EQ(draw(16, 7, 0), 1) << "the next column";
  EXPECT_EQ(draw(16, -1, 0), 1) << "the row above";
  EXPECT_EQ(draw(16, -1, 5000), 0) << "no animated tile in view";
  Layer.Invalidate();
  EXPECT_EQ(draw(16, -1, 5000), 1) << "after Invalidate";
  Chips.SetTransparent(false);
  EXPECT_EQ(draw(16, -1, 5000), 1) << "transparency changed";
  Chips.LoadImage("another");
  EXPECT_EQ(draw(16, -1, 5000), 1) << "another chipset picture";
  Chips.Sheet().ColorControl2().SetTone(50, 50, 50, 100, true);
  EXPECT_EQ(draw(16, -1, 5000), 0) << "a tone is a colour, not a composition";
  board = Blue(80, 48);
  EXPECT_EQ(draw(16, -1, 5000), 1) << "a wider board";

  UseMap({5000, 10});
  Layer.Invalidate();
  EXPECT_EQ(draw(0, 0, 0), 1);
  EXPECT_EQ(draw(0, 0, 23), 0) << "water within its frame";
  EXPECT_EQ(draw(0, 0, 24), 1) << "water's next frame";

  UseMap({5000, 3050});
  Layer.Invalidate();
  EXPECT_EQ(draw(0, 0, 0), 1);
  EXPECT_EQ(draw(0, 0, 5), 0) << "an animated tile within its frame";
  EXPECT_EQ(draw(0, 0, 6), 1) << "an animated tile's next frame";
}

}  // namespace
}  // namespace zenval
