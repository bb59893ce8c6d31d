// Writes the seed corpus of fuzz_json_dump into the folder named on the command line: an empty
// file of each type as the tool builds it, and the sample database.

#include <string>
#include <vector>

#include "SeedMain.h"
#include "support/DataBaseSample.h"
#include "tools/JsonRecords.h"

namespace zenval {

void WriteSeeds(const std::string& folder) {
  std::vector<std::string> warnings;
  for (const char* type : {"database", "maptree", "map", "save"})
    WriteSeed(folder, type, BuildDataFile(NewDataFile(*DataFileType(type)), warnings));
  TLcfDataBase db;
  FillSampleDataBase(db);
  WriteSavedSeed(folder, "sample-database", db);
}

}  // namespace zenval
