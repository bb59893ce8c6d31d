// Writes the seed corpus of fuzz_xyz into the folder named on the command line: pictures as
// WriteXyz makes them.

#include <string>

#include "SeedMain.h"
#include "graphics/AuroraXyz.h"
#include "support/ImageSamples.h"

namespace zenval {

void WriteSeeds(const std::string& folder) {
  WriteSeed(folder, "small", WriteXyz(SampleImage(7, 5, 8)));
  WriteSeed(folder, "chipset", WriteXyz(SampleImage(480, 256, 8)));
}

}  // namespace zenval
