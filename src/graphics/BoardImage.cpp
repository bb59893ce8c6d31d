/*
 * Unpacks 16-bit 5-6-5 words into the three-byte RGB pixels of a 24-bit image, in one pass.
 */
#include "graphics/BoardImage.h"

#include <cstddef>

namespace zenval {

Image8 BoardToImage(const uint16_t* pixels, int width, int height) {
  Image8 image;
  image.BitsPerPixel = 24;
  // Returns before pixels is read, with the size still 0.
  if (width <= 0 || height <= 0) return image;
  image.Width = width;
  image.Height = height;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  image.Pixels.resize(count * 3);
  uint8_t* out = image.Pixels.data();
  for (size_t i = 0; i < count; ++i) {
    // 0xF800 gives r5 = 31, which becomes 248 | 7 = 255.
    const unsigned word = pixels[i];
    const unsigned r5 = word >> 11;
    const unsigned g6 = (word >> 5) & 0x3F;
    const unsigned b5 = word & 0x1F;
    *out++ = static_cast<uint8_t>(r5 << 3 | r5 >> 2);
    *out++ = static_cast<uint8_t>(g6 << 2 | g6 >> 4);
    *out++ = static_cast<uint8_t>(b5 << 3 | b5 >> 2);
  }
  return image;
}

}  // namespace zenval
