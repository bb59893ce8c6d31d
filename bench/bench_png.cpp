// Decoding PNGs with our reader beside libpng decoding the same bytes in the same run: palette
// pictures of a chipset's size (480 × 256) and a title's (320 × 240) as our writer makes them
// (every row unfiltered), and palette and truecolour pictures that libpng itself wrote, with
// each row filter alone and with its adaptive choice among all five.

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/AuroraPng.h"

namespace zenval {
namespace {

// Horizontal bands with a little noise, closer to drawn game art than random indices.
Image8 PaletteImage(int width, int height) {
  Image8 image;
  image.Width = width;
  image.Height = height;
  for (size_t i = 0; i < image.Palette.size(); ++i) image.Palette[i] = static_cast<uint8_t>(i * 5);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.Pixels.push_back(static_cast<uint8_t>(y / 8 * 9 + (x * 7 + y * 3) % 11 / 9));
    }
  }
  return image;
}

// Soft gradients with a little noise, like a painted title or panorama.
Image8 TruecolourImage(int width, int height) {
  Image8 image;
  image.Width = width;
  image.Height = height;
  image.BitsPerPixel = 24;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int noise = (x * 13 + y * 7) % 5;
      image.Pixels.push_back(static_cast<uint8_t>(x * 255 / width + noise));
      image.Pixels.push_back(static_cast<uint8_t>(y * 255 / height));
      image.Pixels.push_back(static_cast<uint8_t>((x + y) / 3 + noise));
    }
  }
  return image;
}

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// The image as libpng writes it with the given row filters (PNG_FILTER_… flags; several let it
// choose per row).
std::vector<uint8_t> LibpngEncode(const Image8& image, int filters) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng could not write the picture");
  }
  png_set_write_fn(png, &out, AppendToVector, nullptr);
  const bool palette = image.BitsPerPixel == 8;
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width),
               static_cast<png_uint_32>(image.Height), 8,
               palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colours(256);
  if (palette) {
    for (size_t i = 0; i < colours.size(); ++i)
      colours[i] = {image.Palette[i * 4], image.Palette[i * 4 + 1], image.Palette[i * 4 + 2]};
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  }
  png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
  png_write_info(png, info);
  const size_t rowBytes = static_cast<size_t>(image.Width) * (palette ? 1 : 3);
  for (int y = 0; y < image.Height; ++y)
    png_write_row(png, image.Pixels.data() + static_cast<size_t>(y) * rowBytes);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

struct TFilterCase {
  const char* Name;
  int Filters;
};

constexpr TFilterCase kFilters[] = {
    {"none", PNG_FILTER_NONE},   {"sub", PNG_FILTER_SUB},     {"up", PNG_FILTER_UP},
    {"average", PNG_FILTER_AVG}, {"paeth", PNG_FILTER_PAETH}, {"adaptive", PNG_ALL_FILTERS},
};

void DecodeWithZenval(benchmark::State& state, const std::vector<uint8_t>& file) {
  for (auto _ : state) {
    Image8 image = ReadPng(file);
    benchmark::DoNotOptimize(image.Pixels.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}

// To indices and a colour map for palette pictures, to RGB bytes for truecolour ones.
void DecodeWithLibpng(benchmark::State& state, const std::vector<uint8_t>& file, bool palette) {
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> colourMap(256 * 3);
  for (auto _ : state) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
      state.SkipWithError("libpng refused the file");
      return;
    }
    image.format = palette ? PNG_FORMAT_RGB_COLORMAP : PNG_FORMAT_RGB;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0,
                               palette ? colourMap.data() : nullptr)) {
      state.SkipWithError("libpng failed to decode");
      return;
    }
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}

void BM_ZenvalReadPng(benchmark::State& state) {
  DecodeWithZenval(state, WritePng(PaletteImage(static_cast<int>(state.range(0)),
                                                static_cast<int>(state.range(1)))));
}

void BM_LibpngRead(benchmark::State& state) {
  DecodeWithLibpng(
      state,
      WritePng(PaletteImage(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))),
      true);
}

BENCHMARK(BM_ZenvalReadPng)->Args({480, 256})->Args({320, 240});
BENCHMARK(BM_LibpngRead)->Args({480, 256})->Args({320, 240});

// Each filter case of a palette chipset and a truecolour title, decoded by both readers.
void RegisterFilteredFiles() {
  for (const bool palette : {true, false}) {
    const Image8 image = palette ? PaletteImage(480, 256) : TruecolourImage(320, 240);
    for (const TFilterCase& filter : kFilters) {
      const std::string name = std::string(palette ? "palette" : "truecolour") + "/" + filter.Name;
      const std::vector<uint8_t> file = LibpngEncode(image, filter.Filters);
      benchmark::RegisterBenchmark(
          ("BM_ZenvalReadFiltered/" + name).c_str(),
          [file](benchmark::State& state) { DecodeWithZenval(state, file); });
      benchmark::RegisterBenchmark(
          ("BM_LibpngReadFiltered/" + name).c_str(),
          [file, palette](benchmark::State& state) { DecodeWithLibpng(state, file, palette); });
    }
  }
}

// Registered before benchmark_main runs them.
const bool kFilteredFilesRegistered = (RegisterFilteredFiles(), true);

}  // namespace
}  // namespace zenval
