// Arbitrary bytes read as a PNG file: the reader succeeds or throws; a picture it gives holds
// exactly its size's pixels and, when not empty, writes back to a file that reads as the same.

#include <cstdlib>
#include <span>
#include <stdexcept>

#include "graphics/AuroraPng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zenval::Image8 image;
  try {
    image = zenval::ReadPng(std::span<const uint8_t>(data, size));
  } catch (const std::runtime_error&) {
    return 0;
  }
  const size_t pixelBytes = static_cast<size_t>(image.BitsPerPixel / 8);
  if (image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height * pixelBytes) {
    std::abort();
  }
  if (image.IsEmpty()) return 0;
  const zenval::Image8 again = zenval::ReadPng(zenval::WritePng(image));
  if (again.Pixels != image.Pixels || (image.BitsPerPixel == 8 && again.Palette != image.Palette)) {
    std::abort();
  }
  return 0;
}
