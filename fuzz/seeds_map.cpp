// Writes the seed corpus of fuzz_map into the folder named on the command line: map files as
// the project's writer makes them.

#include <string>

#include "SeedMain.h"
#include "support/MapSample.h"

namespace zenval {
namespace {

void WriteMapSeed(const std::string& folder, const std::string& name, const TLcfMap& map) {
  TByteWriter writer;
  map.SaveUnit(writer);
  WriteSeed(folder, name, writer.Bytes());
}

}  // namespace

void WriteSeeds(const std::string& folder) {
  TLcfMap map;
  WriteMapSeed(folder, "default", map);
  FillSampleMap(map);
  WriteMapSeed(folder, "sample", map);
}

}  // namespace zenval
