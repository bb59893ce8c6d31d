// A frame of the field's map: a 20 × 15 view of both tile layers (water, animated tiles,
// autotiles and chips mixed) and 100 character sprites, beside a memcpy of the board's 153 600
// bytes. The target for the view with its sprites is 1 % of a 60 Hz frame, 167 µs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/AuroraSheet.h"
#include "graphics/GR_CharSet.h"
#include "graphics/GR_ChipSet.h"
#include "graphics/GR_TileLayer.h"

namespace zenval {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int64_t kBoardBytes = int64_t{kWidth} * kHeight * sizeof(uint16_t);
constexpr int kMapSide = 64;
constexpr int kSprites = 100;

void BM_Memcpy(benchmark::State& state) {
  std::vector<uint16_t> from(kWidth * kHeight, 0x1234), to(kWidth * kHeight);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kBoardBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBoardBytes);
}
BENCHMARK(BM_Memcpy);

// The lower area solid in varied colours; upper chips a disc on a clear cell.
Image8 ChipSetPicture() {
  Image8 image;
  image.Width = 480;
  image.Height = 256;
  image.Pixels.resize(480 * 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 480; ++x) {
      const bool upper = x >= 288 && y >= 128;
      const int dx = x % 16 - 8, dy = y % 16 - 8;
      image.Pixels[y * 480 + x] =
          upper && dx * dx + dy * dy > 36 ? 0 : static_cast<uint8_t>(1 + (x * 7 + y * 13) % 255);
    }
  for (int i = 0; i < 256; ++i) {
    image.Palette[i * 4] = static_cast<uint8_t>(i);
    image.Palette[i * 4 + 1] = static_cast<uint8_t>(255 - i);
    image.Palette[i * 4 + 2] = static_cast<uint8_t>(i * 3);
  }
  return image;
}

// Every frame a figure: an upright ellipse on a clear ground.
Image8 CharSetPicture() {
  Image8 image;
  image.Width = 288;
  image.Height = 256;
  image.Pixels.resize(288 * 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 288; ++x) {
      const int dx = x % 24 - 12, dy = y % 32 - 16;
      image.Pixels[y * 288 + x] =
          dx * dx * 4 + dy * dy * 2 < 500 ? static_cast<uint8_t>(1 + (x + y) % 200) : 0;
    }
  for (int i = 0; i < 256; ++i) image.Palette[i * 4 + 1] = static_cast<uint8_t>(i);
  return image;
}

// A map in which every kind of tile lies scattered: water of the three types with edges,
// animated tiles, autotiles and lower chips below; upper chips on about a third of the cells.
struct TScene {
  TScene()
      : Chips([](std::string_view) { return ChipSetPicture(); }),
        CharSets([](std::string_view) { return CharSetPicture(); }) {
    Chips.SetChipSet(&Record);
    Chips.SetTransparent(true);
    CharSets.Transparent = true;
    Sheet = CharSets.Acquire("people");
    Board.SetSize(kWidth, kHeight);
    for (int y = 0; y < kMapSide; ++y)
      for (int x = 0; x < kMapSide; ++x) {
        const int n = x * 31 + y * 17;
        const int32_t kinds[] = {n % 3000, 3000 + n % 150, 4000 + n % 600, 5000 + n % 144};
        Lower.push_back(kinds[(x + 2 * y) % 4]);
        Upper.push_back(n % 3 == 0 ? 10000 + n % 144 : 10000);
      }
  }

  TCellTiles TilesAt(int32_t column, int32_t row) const {
    const int i = (row & (kMapSide - 1)) * kMapSide + (column & (kMapSide - 1));
    return {Lower[i], Upper[i]};
  }

  void DrawSprites(int frame) {
    for (int i = 0; i < kSprites; ++i)
      CharSets.DrawCharacter(Board, 12 + i * 37 % 300, 32 + i * 23 % 210, Sheet, i % 8, i % 4,
                             (frame / 12 + i) % 4, i % 7 == 0 ? 1 : 0);
  }

  TLcfChipSetItem Record{1};
  TLcfChipSetGraphic Chips;
  TLcfCharSetGraphic CharSets;
  int Sheet = 0;
  TAuroraBoard Board;
  std::vector<int32_t> Lower, Upper;
};

// Every cell of both layers drawn tile by tile each frame: the picture the kept layer must
// match, and what keeping it saves.
void BM_ViewTileByTile(benchmark::State& state) {
  TScene scene;
  int frame = 0;
  for (auto _ : state) {
    scene.Board.Clear();
    const int viewX = frame, viewY = frame / 2;
    for (int row = 0; row <= kHeight / 16; ++row)
      for (int column = 0; column <= kWidth / 16; ++column) {
        const TCellTiles tiles = scene.TilesAt((viewX >> 4) + column, (viewY >> 4) + row);
        const int x = column * 16 - (viewX & 15), y = row * 16 - (viewY & 15);
        scene.Chips.DrawTile(scene.Board, x, y, tiles.Lower, frame, 16);
        scene.Chips.DrawTile(scene.Board, x, y, tiles.Upper, frame, 16);
      }
    scene.DrawSprites(frame);
    benchmark::DoNotOptimize(scene.Board.Pixels());
    ++frame;
  }
}
BENCHMARK(BM_ViewTileByTile);

// The field's way: the layers' kept picture, scrolling one pixel across and half a pixel down
// each frame with the frame counter running, so that it is composed again at every new cell and
// every animation step (about one frame in four here), and drawn by a copy in between.
void BM_ViewKept(benchmark::State& state) {
  TScene scene;
  TLcfTileLayerGraphic layer;
  const TCellTilesAt tilesAt = [&scene](int32_t column, int32_t row) {
    return scene.TilesAt(column, row);
  };
  int frame = 0;
  for (auto _ : state) {
    scene.Board.Clear();
    layer.Draw(scene.Board, scene.Chips, tilesAt, frame, frame / 2, frame);
    scene.DrawSprites(frame);
    benchmark::DoNotOptimize(scene.Board.Pixels());
    ++frame;
  }
  state.counters["composed"] = benchmark::Counter(static_cast<double>(layer.Compositions()) /
                                                  static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ViewKept);

// The steady frame: the view still, between animation steps.
void BM_ViewKeptStill(benchmark::State& state) {
  TScene scene;
  TLcfTileLayerGraphic layer;
  const TCellTilesAt tilesAt = [&scene](int32_t column, int32_t row) {
    return scene.TilesAt(column, row);
  };
  for (auto _ : state) {
    scene.Board.Clear();
    layer.Draw(scene.Board, scene.Chips, tilesAt, 5, 3, 0);
    scene.DrawSprites(0);
    benchmark::DoNotOptimize(scene.Board.Pixels());
  }
}
BENCHMARK(BM_ViewKeptStill);

// Composing every frame: the worst frame.
void BM_ViewComposed(benchmark::State& state) {
  TScene scene;
  TLcfTileLayerGraphic layer;
  const TCellTilesAt tilesAt = [&scene](int32_t column, int32_t row) {
    return scene.TilesAt(column, row);
  };
  for (auto _ : state) {
    scene.Board.Clear();
    layer.Invalidate();
    layer.Draw(scene.Board, scene.Chips, tilesAt, 5, 3, 0);
    scene.DrawSprites(0);
    benchmark::DoNotOptimize(scene.Board.Pixels());
  }
}
BENCHMARK(BM_ViewComposed);

// The sprites alone.
void BM_Sprites(benchmark::State& state) {
  TScene scene;
  int frame = 0;
  for (auto _ : state) {
    scene.DrawSprites(frame++);
    benchmark::DoNotOptimize(scene.Board.Pixels());
  }
}
BENCHMARK(BM_Sprites);

}  // namespace
}  // namespace zenval
