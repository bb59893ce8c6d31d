// Decoding palette PNGs of a chipset's (480 × 256) and a title's (320 × 240) size with our reader,
// beside libpng decoding the same bytes to indices and a colour map in the same run.

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "graphics/AuroraPng.h"

namespace zenval {
namespace {

// Horizontal bands with a little noise, closer to drawn game art than random indices.
std::vector<uint8_t> PalettePng(int width, int height) {
  Image8 image;
  image.Width = width;
  image.Height = height;
  for (size_t i = 0; i < image.Palette.size(); ++i) image.Palette[i] = static_cast<uint8_t>(i * 5);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.Pixels.push_back(static_cast<uint8_t>(y / 8 * 9 + (x * 7 + y * 3) % 11 / 9));
    }
  }
  return WritePng(image);
}

void BM_ZenvalReadPng(benchmark::State& state) {
  const std::vector<uint8_t> file =
      PalettePng(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    Image8 image = ReadPng(file);
    benchmark::DoNotOptimize(image.Pixels.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}

void BM_LibpngRead(benchmark::State& state) {
  const std::vector<uint8_t> file =
      PalettePng(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::vector<uint8_t> pixels(static_cast<size_t>(state.range(0) * state.range(1)));
  std::vector<uint8_t> colourMap(256 * 3);
  for (auto _ : state) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
      state.SkipWithError("libpng refused the file");
      return;
    }
    image.format = PNG_FORMAT_RGB_COLORMAP;
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, colourMap.data())) {
      state.SkipWithError("libpng failed to decode");
      return;
    }
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}

BENCHMARK(BM_ZenvalReadPng)->Args({480, 256})->Args({320, 240});
BENCHMARK(BM_LibpngRead)->Args({480, 256})->Args({320, 240});

}  // namespace
}  // namespace zenval
