/*
 * Encodes images with WritePng, unpacks the result with DecodePng and compares chunk order,
 * header, palette and row bytes. The rows are compared after decompression, so the checks do not
 * depend on how zlib packs them. Two helpers build the expected header and rows without using the
 * writer. A last test feeds in images that must be refused.
 */
#include "graphics/AuroraPng.h"

#include "support/PngDecode.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

namespace zenval {
namespace {

// Both sizes are written high byte first: a width of 600 becomes 0, 0, 2, 88, as 2 × 256 + 88 =
// 600. The depth is 8 bits for palette indices and for colour channels alike.
std::vector<uint8_t> ExpectedHeader(uint32_t width, uint32_t height, uint8_t colourType) {
  return {static_cast<uint8_t>(width >> 24),
          static_cast<uint8_t>(width >> 16),
          static_cast<uint8_t>(width >> 8),
          static_cast<uint8_t>(width),
          static_cast<uint8_t>(height >> 24),
          static_cast<uint8_t>(height >> 16),
          static_cast<uint8_t>(height >> 8),
          static_cast<uint8_t>(height),
          8,
          colourType,
          0,
          0,
          0};
}

// Rows as PNG stores them: each prefixed by filter type 0.
std::vector<uint8_t> UnfilteredRows(const Image8& image) {
  // Rows carry no padding, so 5 pixels of 8 bits take 5 bytes, and 6 with the filter byte.
  const size_t rowBytes = static_cast<size_t>(image.Width) * (image.BitsPerPixel / 8);
  std::vector<uint8_t> rows;
  for (int y = 0; y < image.Height; ++y) {
    rows.push_back(0);
    auto start = image.Pixels.begin() + static_cast<ptrdiff_t>(y * rowBytes);
    rows.insert(rows.end(), start, start + static_cast<ptrdiff_t>(rowBytes));
  }
  return rows;
}

TEST(WritePngTest, PaletteImageHasAllPaletteEntriesAndIndexRows) {
  Image8 image;
  image.Width = 5;
  image.Height = 3;
  image.BitsPerPixel = 8;
  for (int i = 0; i < 256; ++i) {
    image.Palette[i * 4 + 0] = static_cast<uint8_t>(i);
    image.Palette[i * 4 + 1] = static_cast<uint8_t>(255 - i);
    // Wraps past 255, so entry 37 gets 259 - 256 = 3; the check below casts the same way.
    image.Palette[i * 4 + 2] = static_cast<uint8_t>(i * 7);
    image.Palette[i * 4 + 3] = 0xAA;  // flags, not part of the file
  }
  image.Pixels = {0, 1, 2, 3, 4, 255, 254, 253, 252, 251, 10, 20, 30, 40, 50};

  DecodedPng png = DecodePng(WritePng(image));

  EXPECT_EQ(png.ChunkTypes, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
  EXPECT_EQ(png.Header, ExpectedHeader(5, 3, 3));
  // Four bytes per entry shrink to three, 256 × 3 = 768. The loop indexes up to 767, so a wrong
  // size has to stop the test here.
  ASSERT_EQ(png.Palette.size(), 768u);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(png.Palette[i * 3 + 0], i) << i;
    EXPECT_EQ(png.Palette[i * 3 + 1], 255 - i) << i;
    EXPECT_EQ(png.Palette[i * 3 + 2], static_cast<uint8_t>(i * 7)) << i;
  }
  EXPECT_EQ(png.ImageData, UnfilteredRows(image));
}

TEST(WritePngTest, TruecolourImageKeepsRedGreenBlueOrder) {
  Image8 image;
  image.Width = 2;
  image.Height = 2;
  image.BitsPerPixel = 24;
  image.Pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3};

  DecodedPng png = DecodePng(WritePng(image));

  EXPECT_EQ(png.ChunkTypes, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  EXPECT_EQ(png.Header, ExpectedHeader(2, 2, 2));
  EXPECT_EQ(png.ImageData, (std::vector<uint8_t>{0, 255, 0, 0, 0, 255, 0,  //
                                                 0, 0, 0, 255, 1, 2, 3}));
}

TEST(WritePngTest, LargeImageSplitsIntoFullIdatChunksAndAShorterLastOne) {
  Image8 image;
  image.Width = 600;
  image.Height = 400;
  image.BitsPerPixel = 24;
  image.Pixels.resize(600 * 400 * 3);
  std::mt19937 random(12345);  // noise, so deflate cannot shrink it into one chunk
  for (uint8_t& byte : image.Pixels) byte = static_cast<uint8_t>(random());

  DecodedPng png = DecodePng(WritePng(image));

  EXPECT_EQ(png.Header, ExpectedHeader(600, 400, 2));
  // The rows hold 400 × 1801 = 720400 bytes before packing, about eleven chunks' worth, so three
  // is a loose lower bound.
  ASSERT_GE(png.IdatSizes.size(), 3u);
  for (size_t i = 0; i + 1 < png.IdatSizes.size(); ++i) EXPECT_EQ(png.IdatSizes[i], 65536u) << i;
  EXPECT_LT(png.IdatSizes.back(), 65536u);
  EXPECT_EQ(png.ImageData, UnfilteredRows(image));
}

TEST(WritePngTest, RejectsImagesItCannotDescribe) {
  struct Case {
    const char* Name;
    int Width, Height, BitsPerPixel;
    size_t PixelBytes;
  };
  // Each case breaks one rule: 8 bytes do fit 2 × 2 pixels of 16 bits, 24 bits would need 12
  // bytes, 8 bits would need 4, and zero bytes do fit a zero width.
  const Case cases[] = {
      {"16 bits per pixel", 2, 2, 16, 8},
      {"too few pixels", 2, 2, 24, 11},
      {"too many pixels", 2, 2, 8, 5},
      {"no width", 0, 2, 8, 0},
  };
  for (const Case& c : cases) {
    Image8 image;
    image.Width = c.Width;
    image.Height = c.Height;
    image.BitsPerPixel = c.BitsPerPixel;
    image.Pixels.resize(c.PixelBytes);
    EXPECT_THROW(WritePng(image), std::invalid_argument) << c.Name;
  }
}

}  // namespace
}  // namespace zenval
