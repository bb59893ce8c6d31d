// Writes the seed corpus of fuzz_bmp into the folder named on the command line: an 8-bit, a
// 24-bit and an RLE8 file.

#include <string>

#include "SeedMain.h"
#include "support/BmpBytes.h"
#include "support/ImageSamples.h"

namespace zenval {

void WriteSeeds(const std::string& folder) {
  const Image8 palette = SampleImage(5, 3, 8);
  WriteSeed(folder, "palette",
            Bmp({5, 3}, FilePalette(palette, 256, false), FileRows(palette, false)));
  const Image8 truecolour = SampleImage(5, 3, 24);
  WriteSeed(folder, "truecolour", Bmp({5, -3, 24}, {}, FileRows(truecolour, true)));
  WriteSeed(folder, "rle8",
            Bmp({6, 3, 8, 1, 4}, FilePalette(palette, 4, false),
                {3, 7, 0, 3, 1, 2, 4, 0, 0, 0, 0, 2, 2, 1, 2, 9, 0, 1}));
}

}  // namespace zenval
