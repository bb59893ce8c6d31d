// One whole field frame — the characters' update and the map's drawing — on a heavy map: 500 ×
// 500 tiles with every kind of tile in both layers, a panorama scrolling by itself behind them,
// 100 events walking at random around the hero and the hero walking across it with the view
// following, beside a memcpy of the board.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/FileIo.h"
#include "data/DataBaseObj.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "files/ResourceLookup.h"
#include "graphics/AuroraPng.h"
#include "world/LGD_Event.h"
#include "world/LS_Field.h"
#include "world/SaveData.h"

namespace zenval {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int64_t kBoardBytes = int64_t{kWidth} * kHeight * sizeof(uint16_t);
constexpr int32_t kMapSide = 500;

void BM_FieldMemcpy(benchmark::State& state) {
  std::vector<uint16_t> from(kWidth * kHeight, 0x1234), to(kWidth * kHeight);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kBoardBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FieldMemcpy);

// A picture of the size whose pixels are all drawn but for a clear ring in every 16-pixel cell.
Image8 Picture(int width, int height) {
  Image8 image;
  image.Width = width;
  image.Height = height;
  image.Pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int dx = x % 16 - 8, dy = y % 16 - 8;
      image.Pixels[y * width + x] =
          dx * dx + dy * dy > 40 ? 0 : static_cast<uint8_t>(1 + (x * 7 + y * 13) % 255);
    }
  for (int i = 0; i < 256; ++i) image.Palette[i * 4 + 1] = static_cast<uint8_t>(i);
  return image;
}

class TNoGlyphs final : public IGlyphSource {
 public:
  TTextEncoding Encoding() const override { return {}; }
  TGlyph Glyph(uint16_t, int) override { return {}; }
};

// The game folder of the heavy map, written once.
std::string HeavyGame() {
  const std::string folder =
      (std::filesystem::temp_directory_path() / "zenval-bench-field").string() + "/";
  std::filesystem::create_directories(folder + "ChipSet");
  std::filesystem::create_directories(folder + "CharSet");
  std::filesystem::create_directories(folder + "Panorama");
  WriteFileAtomically(folder + "ChipSet/Heavy.png", WritePng(Picture(480, 256)));
  WriteFileAtomically(folder + "CharSet/Walker.png", WritePng(Picture(288, 256)));
  WriteFileAtomically(folder + "Panorama/Sky.png", WritePng(Picture(480, 240)));
  TLcfMap map;
  map.Width = map.Height = kMapSide;
  map.ChipSet = 1;
  map.UsePanorama = true;
  map.PanoramaName = "Sky";
  map.PanoramaLoopX = map.PanoramaAutoX = true;
  map.PanoramaSpeedX = 2;
  map.LowerLayer.Resize(kMapSide, kMapSide);
  map.UpperLayer.Resize(kMapSide, kMapSide);
  for (int32_t y = 0; y < kMapSide; ++y)
    for (int32_t x = 0; x < kMapSide; ++x) {
      const int n = x * 31 + y * 17;
      const int kinds[] = {n % 3000, 3000 + n % 150, 4000 + n % 600, 5000 + n % 144};
      map.LowerLayer.SetTile(x, y, static_cast<uint16_t>(kinds[(x + 2 * y) % 4]));
      map.UpperLayer.SetTile(x, y, static_cast<uint16_t>(n % 3 == 0 ? 10000 + n % 144 : 10000));
    }
  // Ten rows of ten walkers on the hero's way, two tiles apart.
  for (int32_t i = 0; i < 100; ++i) {
    TLcfEventItem& event = map.Events.ItemById(i + 1);
    event.X = 24 + 2 * (i % 10);
    event.Y = 240 + 2 * (i / 10);
    TLcfEventPageItem& page = event.Pages.ItemById(1);
    page.CharSetName = "Walker";
    page.CharSetIndex = i % 8;
    page.MoveType = kMoveRandomly;
    page.MoveFrequency = 8;
    page.MoveSpeed = 4;
    page.Layer = 1;
  }
  map.SaveToFile(folder + MapFileName(1));
  return folder;
}

void BM_FieldFrame(benchmark::State& state) {
  const std::string folder = HeavyGame();
  TResourceLookup resources(folder, folder);
  TLcfDataBase dataBase;
  dataBase.ChipSets.ItemById(1).GraphicName = "Heavy";
  dataBase.Actors.ItemById(1).CharSetName = "Walker";
  TLcfMapTree tree;
  tree.ItemById(1);
  tree.StartPosition.PartyMap = 1;
  tree.StartPosition.PartyX = 20;
  tree.StartPosition.PartyY = 250;
  TNoGlyphs glyphs;
  TLcfgSaveData save(dataBase, tree, resources, glyphs, "", [] { return 0.0; });
  save.NewGame();
  const int32_t right[] = {1};
  save.Hero.StartForcedRoute(right, true, false, 8);
  TAuroraBoard board;
  board.SetSize(kWidth, kHeight);
  int64_t tick = 0;
  for (auto _ : state) {
    save.Characters.ClearUpdated();
    save.Characters.UpdateCharacters();
    save.Map.Panorama().Update();
    board.Clear();
    DrawFieldMap(board, save, tick++);
    benchmark::DoNotOptimize(board.Pixels());
  }
}
BENCHMARK(BM_FieldFrame);

}  // namespace
}  // namespace zenval
