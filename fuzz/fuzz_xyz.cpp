// Arbitrary bytes read as an XYZ file: the reader succeeds or throws; a picture it gives holds
// exactly its size's pixels and writes back to a file that reads as the same picture.

#include <cstdlib>
#include <span>
#include <stdexcept>

#include "graphics/AuroraXyz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zenval::Image8 image;
  try {
    image = zenval::ReadXyz(std::span<const uint8_t>(data, size));
  } catch (const std::runtime_error&) {
    return 0;
  }
  if (image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height) std::abort();
  const zenval::Image8 again = zenval::ReadXyz(zenval::WriteXyz(image));
  if (again.Pixels != image.Pixels || again.Palette != image.Palette) std::abort();
  return 0;
}
