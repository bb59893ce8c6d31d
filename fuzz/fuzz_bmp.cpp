// Arbitrary bytes read as a BMP file: the reader succeeds or throws, and a picture it gives holds
// exactly its size's pixels.

#include <cstdlib>
#include <span>
#include <stdexcept>

#include "graphics/AuroraBmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zenval::Image8 image;
  try {
    image = zenval::ReadBmp(std::span<const uint8_t>(data, size));
  } catch (const std::runtime_error&) {
    return 0;
  }
  const size_t pixelBytes = static_cast<size_t>(image.BitsPerPixel / 8);
  if (image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height * pixelBytes) {
    std::abort();
  }
  return 0;
}
