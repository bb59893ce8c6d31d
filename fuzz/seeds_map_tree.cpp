// Writes the seed corpus of fuzz_map_tree into the folder named on the command line: map tree
// files as the project's writer makes them.

#include <string>

#include "SeedMain.h"
#include "support/MapSample.h"

namespace zenval {

void WriteSeeds(const std::string& folder) {
  TLcfMapTree tree;
  WriteSavedSeed(folder, "empty", tree);
  FillSampleMapTree(tree);
  WriteSavedSeed(folder, "sample", tree);
}

}  // namespace zenval
