// Writes the seed corpus of fuzz_png_deflated into the folder named on the command line: the
// choice bytes, palette and rows (filter byte 0, then the pixels) of sample pictures, as the
// harness takes them.

#include <string>
#include <vector>

#include "SeedMain.h"
#include "support/ImageSamples.h"

namespace zenval {

namespace {

std::vector<uint8_t> Inside(const Image8& image) {
  const bool palette = image.BitsPerPixel == 8;
  std::vector<uint8_t> bytes = {static_cast<uint8_t>(palette),
                                static_cast<uint8_t>(image.Width - 1),
                                static_cast<uint8_t>(image.Height - 1), 255, 0};
  if (palette)
    for (size_t i = 0; i < 255; ++i)
      for (size_t channel = 0; channel < 3; ++channel)
        bytes.push_back(image.Palette[i * 4 + channel]);
  const size_t rowBytes = static_cast<size_t>(image.Width) * (palette ? 1 : 3);
  for (int y = 0; y < image.Height; ++y) {
    bytes.push_back(0);
    const auto row = image.Pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * y);
    bytes.insert(bytes.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
  }
  return bytes;
}

}  // namespace

void WriteSeeds(const std::string& folder) {
  WriteSeed(folder, "palette", Inside(SampleImage(7, 5, 8)));
  WriteSeed(folder, "truecolour", Inside(SampleImage(16, 9, 24)));
}

}  // namespace zenval
