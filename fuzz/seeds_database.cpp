// Writes the seed corpus of fuzz_database into the folder named on the command line: database
// files as the project's writer makes them.

#include <cstdio>
#include <exception>
#include <string>

#include "common/FileIo.h"
#include "support/DataBaseSample.h"

namespace zenval {
namespace {

void WriteSeed(const std::string& folder, const std::string& name, const TLcfDataBase& db) {
  TByteWriter writer;
  db.SaveToStream(writer);
  WriteFileAtomically(folder + "/" + name, writer.Bytes());
}

void WriteSeeds(const std::string& folder) {
  TLcfDataBase db;
  WriteSeed(folder, "default", db);
  FillSampleDataBase(db);
  WriteSeed(folder, "sample", db);
  TByteWriter signatureOnly;
  WriteString(signatureOnly, kDataBaseSignature);
  WriteFileAtomically(folder + "/signature-only", signatureOnly.Bytes());
}

}  // namespace
}  // namespace zenval

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  try {
    zenval::WriteSeeds(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
