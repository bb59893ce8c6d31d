// Writes the seed corpus of fuzz_database into the folder named on the command line: database
// files as the project's writer makes them.

#include <string>

#include "SeedMain.h"
#include "support/DataBaseSample.h"

namespace zenval {

void WriteSeeds(const std::string& folder) {
  TLcfDataBase db;
  WriteSavedSeed(folder, "default", db);
  FillSampleDataBase(db);
  WriteSavedSeed(folder, "sample", db);
  TByteWriter signatureOnly;
  WriteString(signatureOnly, kDataBaseSignature);
  WriteSeed(folder, "signature-only", signatureOnly.Bytes());
}

}  // namespace zenval
