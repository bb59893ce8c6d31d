// The fuzzer's bytes as the image data of a PNG file: the first five choose the colour type,
// the size (1 … 64 a side), the palette's length and how many IDAT chunks carry the data; the
// palette comes next, and the rest, the filtered rows, is deflated here, so that every input
// reaches the row filters and palette behind zlib. The reader succeeds or throws; a picture it
// gives has the size of the header and writes back to a file that reads as the same picture.

#include <zlib.h>

#include <array>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "common/ByteReader.h"
#include "graphics/AuroraPng.h"

namespace {

void WriteChunk(zenval::TByteWriter& file, std::string_view type, std::span<const uint8_t> data) {
  file.WriteU32BE(static_cast<uint32_t>(data.size()));
  file.WriteString(std::string(type));
  file.WriteBytes(data);
  file.WriteU32BE(0);  // the reader does not check the CRC
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const bool palette = data[0] & 1;
  const uint32_t width = 1 + data[1] % 64, height = 1 + data[2] % 64;
  const size_t paletteBytes = palette ? std::min<size_t>(3 * data[3], size - 5) : 0;
  const size_t pieces = 1 + data[4] % 4;
  const std::span<const uint8_t> rest(data + 5 + paletteBytes, size - 5 - paletteBytes);

  uLongf packedSize = compressBound(rest.size());
  std::vector<uint8_t> packed(packedSize);
  zenval::FuzzCheck(compress(packed.data(), &packedSize, rest.data(), rest.size()) == Z_OK);
  packed.resize(packedSize);

  zenval::TByteWriter file;
  file.WriteBytes(std::array<uint8_t, 8>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
  zenval::TByteWriter header;
  header.WriteU32BE(width);
  header.WriteU32BE(height);
  header.WriteBytes(std::array<uint8_t, 5>{8, static_cast<uint8_t>(palette ? 3 : 2), 0, 0, 0});
  WriteChunk(file, "IHDR", header.Bytes());
  if (palette) WriteChunk(file, "PLTE", std::span<const uint8_t>(data + 5, paletteBytes));
  const size_t step = packed.size() / pieces + 1;
  for (size_t at = 0; at < packed.size(); at += step)
    WriteChunk(file, "IDAT",
               std::span<const uint8_t>(packed).subspan(at, std::min(step, packed.size() - at)));
  WriteChunk(file, "IEND", {});

  zenval::Image8 image;
  try {
    image = zenval::ReadPng(file.Bytes());
  } catch (const std::runtime_error&) {
    return 0;
  }
  zenval::FuzzCheck(image.Width == static_cast<int>(width) &&
                    image.Height == static_cast<int>(height));
  zenval::FuzzCheck(image.Pixels.size() == size_t{width} * height * (palette ? 1 : 3));
  const zenval::Image8 again = zenval::ReadPng(zenval::WritePng(image));
  zenval::FuzzCheck(again.Pixels == image.Pixels && (!palette || again.Palette == image.Palette));
  return 0;
}
