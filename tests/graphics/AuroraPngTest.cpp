#include "graphics/AuroraPng.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

namespace zenval {
namespace {

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The parts of a PNG file that the writer controls, taken apart independently of it.
struct DecodedPng {
  std::vector<std::string> ChunkTypes;
  std::vector<uint8_t> Header;
  std::vector<uint8_t> Palette;
  std::vector<size_t> IdatSizes;
  std::vector<uint8_t> ImageData;  // inflated
};

DecodedPng Decode(const std::vector<uint8_t>& file) {
  static const uint8_t kSignature[] = {137, 80, 78, 71, 13, 10, 26, 10};
  DecodedPng png;
  EXPECT_GE(file.size(), 8u);
  EXPECT_EQ(0, std::memcmp(file.data(), kSignature, 8));
  std::vector<uint8_t> compressed;
  size_t pos = 8;
  while (pos + 12 <= file.size()) {
    const uint32_t length = BigEndian32(&file[pos]);
    EXPECT_LE(pos + 12 + length, file.size());
    if (pos + 12 + length > file.size()) break;
    const uint8_t* typeAndData = &file[pos + 4];
    const std::string type(typeAndData, typeAndData + 4);
    const uint8_t* data = typeAndData + 4;
    EXPECT_EQ(crc32(0L, typeAndData, 4 + length), BigEndian32(data + length)) << type;
    png.ChunkTypes.push_back(type);
    if (type == "IHDR") png.Header.assign(data, data + length);
    if (type == "PLTE") png.Palette.assign(data, data + length);
    if (type == "IDAT") {
      png.IdatSizes.push_back(length);
      compressed.insert(compressed.end(), data, data + length);
    }
    if (type == "IEND") {
      EXPECT_EQ(length, 0u);
    }
    pos += 12 + length;
  }
  EXPECT_EQ(pos, file.size()) << "bytes after the last chunk";

  z_stream stream{};
  EXPECT_EQ(inflateInit(&stream), Z_OK);
  stream.next_in = compressed.data();
  stream.avail_in = static_cast<uInt>(compressed.size());
  uint8_t buffer[16384];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = buffer;
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    png.ImageData.insert(png.ImageData.end(), buffer, stream.next_out);
  }
  EXPECT_EQ(status, Z_STREAM_END);
  EXPECT_EQ(stream.avail_in, 0u) << "data after the end of the zlib stream";
  inflateEnd(&stream);
  return png;
}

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
    image.Palette[i * 4 + 2] = static_cast<uint8_t>(i * 7);
    image.Palette[i * 4 + 3] = 0xAA;  // flags, not part of the file
  }
  image.Pixels = {0, 1, 2, 3, 4, 255, 254, 253, 252, 251, 10, 20, 30, 40, 50};

  DecodedPng png = Decode(WritePng(image));

  EXPECT_EQ(png.ChunkTypes, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
  EXPECT_EQ(png.Header, ExpectedHeader(5, 3, 3));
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

  DecodedPng png = Decode(WritePng(image));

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

  DecodedPng png = Decode(WritePng(image));

  EXPECT_EQ(png.Header, ExpectedHeader(600, 400, 2));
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
