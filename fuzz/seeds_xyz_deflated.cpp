// Writes the seed corpus of fuzz_xyz_deflated into the folder named on the command line: the
// size bytes and the palette and pixels of sample pictures, as the harness takes them.

#include <string>
#include <vector>

#include "SeedMain.h"
#include "support/ImageSamples.h"

namespace zenval {

namespace {

std::vector<uint8_t> Inside(const Image8& image) {
  std::vector<uint8_t> bytes = {static_cast<uint8_t>(image.Width - 1),
                                static_cast<uint8_t>(image.Height - 1), 0, 6};
  for (size_t i = 0; i < 256; ++i)
    for (size_t channel = 0; channel < 3; ++channel)
      bytes.push_back(image.Palette[i * 4 + channel]);
  bytes.insert(bytes.end(), image.Pixels.begin(), image.Pixels.end());
  return bytes;
}

}  // namespace

void WriteSeeds(const std::string& folder) {
  WriteSeed(folder, "small", Inside(SampleImage(7, 5, 8)));
  WriteSeed(folder, "square", Inside(SampleImage(64, 64, 8)));
}

}  // namespace zenval
