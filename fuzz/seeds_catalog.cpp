// Writes the seed corpus of fuzz_catalog into the folder named on the command line: records
// and lists as the project's writer makes them.

#include <string>

#include "SeedMain.h"
#include "support/CatalogSample.h"

namespace zenval {

void WriteSeeds(const std::string& folder) {
  TSampleList list;
  WriteSavedSeed(folder, "empty-list", list);
  FillSampleList(list);
  WriteSavedSeed(folder, "list", list);
  WriteSavedSeed(folder, "record", *list.Find(2));
  WriteSavedSeed(folder, "default-record", TSampleItem());
}

}  // namespace zenval
