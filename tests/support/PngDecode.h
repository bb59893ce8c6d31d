#pragma once

// Takes a PNG file apart independently of the project's writer, checking its structure.

#include <cstdint>
#include <string>
#include <vector>

namespace zenval {

struct DecodedPng {
  std::vector<std::string> ChunkTypes;
  std::vector<uint8_t> Header;
  std::vector<uint8_t> Palette;
  std::vector<size_t> IdatSizes;
  std::vector<uint8_t> ImageData;  // inflated, with the filter byte of every row
};

uint32_t BigEndian32(const uint8_t* p);
// Records a test failure for every broken signature, chunk, CRC or zlib stream.
DecodedPng DecodePng(const std::vector<uint8_t>& file);
// The 5-6-5 words of a 24-bit, unfiltered picture (as the screenshots are written).
std::vector<uint16_t> Decode565(const std::vector<uint8_t>& file, int& width, int& height);

}  // namespace zenval
