/*
 * Walks the chunks of a PNG in file order, checks each CRC, gathers the IDAT data and inflates it
 * as one stream. Problems are recorded as test failures rather than thrown, so the caller still
 * gets what was decoded up to then. Decode565 builds on that result and turns truecolour rows into
 * 16-bit pixels.
 */
#include "support/PngDecode.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

namespace zenval {

// Each byte is widened before its shift, so a high first byte does not land in the sign bit of an
// int. The bytes 0, 0, 1, 44 give 300.
uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

DecodedPng DecodePng(const std::vector<uint8_t>& file) {
  static const uint8_t kSignature[] = {137, 80, 78, 71, 13, 10, 26, 10};
  DecodedPng png;
  EXPECT_GE(file.size(), 8u);
  EXPECT_EQ(0, std::memcmp(file.data(), kSignature, 8));
  std::vector<uint8_t> compressed;
  size_t pos = 8;
  // A chunk takes 12 bytes besides its data: length, type and CRC, four each.
  while (pos + 12 <= file.size()) {
    const uint32_t length = BigEndian32(&file[pos]);
    EXPECT_LE(pos + 12 + length, file.size());
    // The expectation above does not stop the function, so this break keeps the reads below inside
    // the file.
    if (pos + 12 + length > file.size()) break;
    const uint8_t* typeAndData = &file[pos + 4];
    const std::string type(typeAndData, typeAndData + 4);
    const uint8_t* data = typeAndData + 4;
    // The CRC covers the type and the data but not the length, hence 4 + length.
    EXPECT_EQ(crc32(0L, typeAndData, 4 + length), BigEndian32(data + length)) << type;
    png.ChunkTypes.push_back(type);
    if (type == "IHDR") png.Header.assign(data, data + length);
    if (type == "PLTE") png.Palette.assign(data, data + length);
    if (type == "IDAT") {
      png.IdatSizes.push_back(length);
      // The zlib stream may be split anywhere between IDAT chunks, so the parts are joined before
      // inflating.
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
  // Ends at the stream's end or at an error. A truncated stream ends it too, since inflate returns
  // Z_BUF_ERROR once it can make no progress.
  while (status == Z_OK) {
    stream.next_out = buffer;
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    // next_out points just past the last byte written, so a partly filled buffer adds only its new
    // bytes.
    png.ImageData.insert(png.ImageData.end(), buffer, stream.next_out);
  }
  EXPECT_EQ(status, Z_STREAM_END);
  EXPECT_EQ(stream.avail_in, 0u) << "data after the end of the zlib stream";
  inflateEnd(&stream);
  return png;
}

std::vector<uint16_t> Decode565(const std::vector<uint8_t>& file, int& width, int& height) {
  const DecodedPng png = DecodePng(file);
  width = height = 0;
  std::vector<uint16_t> pixels;
  // The size is tested first, so bytes 8 (bit depth) and 9 (colour type) exist when they are read.
  if (png.Header.size() != 13 || png.Header[8] != 8 || png.Header[9] != 2) {
    ADD_FAILURE() << "not an 8-bit truecolour PNG";
    return pixels;
  }
  width = static_cast<int>(BigEndian32(&png.Header[0]));
  height = static_cast<int>(BigEndian32(&png.Header[4]));
  // Each row starts with its filter byte: a width of 320 gives 961 bytes.
  const size_t rowBytes = 1 + 3 * static_cast<size_t>(width);
  if (png.ImageData.size() != rowBytes * height) {
    ADD_FAILURE() << "image data of the wrong size";
    return pixels;
  }
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = &png.ImageData[y * rowBytes];
    EXPECT_EQ(row[0], 0) << "row " << y << " is filtered";
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = row + 1 + 3 * x;
      // Keeps the top 5, 6 and 5 bits: 255, 128, 8 becomes 31, 32, 1, packed as 0xFC01.
      pixels.push_back(static_cast<uint16_t>((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | p[2] >> 3));
    }
  }
  return pixels;
}

}  // namespace zenval
