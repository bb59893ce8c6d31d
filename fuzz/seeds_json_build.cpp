// Writes the seed corpus of fuzz_json_build into the folder named on the command line: the
// JSON of an empty file of each type and of the sample database.

#include <string>
#include <vector>

#include "SeedMain.h"
#include "support/DataBaseSample.h"
#include "tools/JsonRecords.h"

namespace zenval {

void WriteSeeds(const std::string& folder) {
  const auto text = [](const Json& json) {
    const std::string s = json.dump(1);
    return std::vector<uint8_t>(s.begin(), s.end());
  };
  for (const char* type : {"database", "maptree", "map", "save"})
    WriteSeed(folder, type, text(NewDataFile(*DataFileType(type))));
  TLcfDataBase db;
  FillSampleDataBase(db);
  TByteWriter writer;
  db.SaveToStream(writer);
  std::vector<std::string> notes;
  WriteSeed(folder, "sample-database", text(DumpDataFile(writer.Bytes(), notes)));
}

}  // namespace zenval
