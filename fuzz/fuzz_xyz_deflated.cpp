// The fuzzer's bytes as the inside of an XYZ file: the first four give the size (1 … 256 a
// side), the rest, cut or padded to the palette and pixels the size needs, are deflated here,
// so that every input reaches the parsing behind zlib. The picture read has the size and the
// bytes that went in.

#include <zlib.h>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <vector>

#include "FuzzSupport.h"
#include "common/ByteReader.h"
#include "graphics/AuroraXyz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int width = 1 + data[0], height = 1 + data[1];
  std::vector<uint8_t> inside(data + 4, data + size);
  inside.resize(768 + static_cast<size_t>(width) * height, data[2]);
  uLongf packedSize = compressBound(inside.size());
  std::vector<uint8_t> packed(packedSize);
  zenval::FuzzCheck(
      compress2(packed.data(), &packedSize, inside.data(), inside.size(), data[3] % 10) == Z_OK);
  packed.resize(packedSize);
  zenval::TByteWriter file;
  file.WriteString("XYZ1");
  file.WriteU16LE(static_cast<uint16_t>(width));
  file.WriteU16LE(static_cast<uint16_t>(height));
  file.WriteBytes(packed);
  const zenval::Image8 image = zenval::ReadXyz(file.Bytes());
  zenval::FuzzCheck(image.Width == width && image.Height == height);
  zenval::FuzzCheck(
      std::equal(image.Pixels.begin(), image.Pixels.end(), inside.begin() + 768, inside.end()));
  for (size_t i = 0; i < 256; ++i)
    for (size_t channel = 0; channel < 3; ++channel)
      zenval::FuzzCheck(image.Palette[i * 4 + channel] == inside[i * 3 + channel]);
  return 0;
}
