#pragma once

// BMP files built field by field, for the reader's tests and the fuzz seeds (the project has no
// BMP writer).

#include <cstdint>
#include <vector>

#include "common/ByteReader.h"
#include "graphics/Image8.h"

namespace zenval {

struct BmpSpec {
  int32_t Width = 0;
  int32_t Height = 0;  // negative: rows top-down
  uint16_t BitCount = 8;
  uint32_t Compression = 0;
  uint32_t ColorsUsed = 0;
  bool Core = false;
};

// A BMP file: the headers, the palette entries given, then the pixel bytes as they are.
inline std::vector<uint8_t> Bmp(const BmpSpec& spec, const std::vector<uint8_t>& palette,
                                const std::vector<uint8_t>& pixels) {
  TByteWriter info;
  if (spec.Core) {
    info.WriteU32LE(12);
    info.WriteU16LE(static_cast<uint16_t>(spec.Width));
    info.WriteU16LE(static_cast<uint16_t>(spec.Height));
    info.WriteU16LE(1);
    info.WriteU16LE(spec.BitCount);
  } else {
    info.WriteU32LE(40);
    info.WriteU32LE(static_cast<uint32_t>(spec.Width));
    info.WriteU32LE(static_cast<uint32_t>(spec.Height));
    info.WriteU16LE(1);
    info.WriteU16LE(spec.BitCount);
    info.WriteU32LE(spec.Compression);
    for (int i = 0; i < 3; ++i) info.WriteU32LE(0);
    info.WriteU32LE(spec.ColorsUsed);
    info.WriteU32LE(0);
  }
  TByteWriter file;
  file.WriteString("BM");
  const uint32_t offset = static_cast<uint32_t>(14 + info.Size() + palette.size());
  file.WriteU32LE(offset + static_cast<uint32_t>(pixels.size()));
  file.WriteU32LE(0);
  file.WriteU32LE(offset);
  file.WriteBytes(info.Bytes());
  file.WriteBytes(palette);
  file.WriteBytes(pixels);
  return file.Take();
}

// Entries as the file stores them: blue, green, red and, unless core, a fourth byte.
inline std::vector<uint8_t> FilePalette(const Image8& image, size_t count, bool core) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < count; ++i) {
    bytes.insert(bytes.end(),
                 {image.Palette[i * 4 + 2], image.Palette[i * 4 + 1], image.Palette[i * 4]});
    if (!core) bytes.push_back(0);
  }
  return bytes;
}

// Rows bottom-up or top-down, padded to four bytes, channels reversed for 24 bits.
inline std::vector<uint8_t> FileRows(const Image8& image, bool topDown) {
  const size_t pixelBytes = static_cast<size_t>(image.BitsPerPixel / 8);
  const size_t rowBytes = static_cast<size_t>(image.Width) * pixelBytes;
  std::vector<uint8_t> bytes;
  for (int i = 0; i < image.Height; ++i) {
    const size_t y = static_cast<size_t>(topDown ? i : image.Height - 1 - i);
    for (size_t x = 0; x < rowBytes; x += pixelBytes) {
      for (size_t c = pixelBytes; c-- > 0;) bytes.push_back(image.Pixels[y * rowBytes + x + c]);
    }
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
  }
  return bytes;
}

}  // namespace zenval
