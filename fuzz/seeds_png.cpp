// Writes the seed corpus of fuzz_png into the folder named on the command line: palette and
// truecolour pictures as WritePng makes them.

#include <string>

#include "SeedMain.h"
#include "graphics/AuroraPng.h"
#include "support/ImageSamples.h"

namespace zenval {

void WriteSeeds(const std::string& folder) {
  WriteSeed(folder, "palette", WritePng(SampleImage(7, 5, 8)));
  WriteSeed(folder, "truecolour", WritePng(SampleImage(6, 4, 24)));
  WriteSeed(folder, "title", WritePng(SampleImage(320, 240, 8)));
}

}  // namespace zenval
