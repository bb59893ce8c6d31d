// Writes the seed corpus of fuzz_catalog into the folder named on the command line: records
// and lists as the project's writer makes them.

#include <cstdio>
#include <exception>
#include <string>

#include "common/FileIo.h"
#include "support/CatalogSample.h"

namespace zenval {
namespace {

template <class T>
void WriteSeed(const std::string& folder, const std::string& name, const T& object) {
  TByteWriter writer;
  object.SaveToStream(writer);
  WriteFileAtomically(folder + "/" + name, writer.Bytes());
}

void WriteSeeds(const std::string& folder) {
  TSampleList list;
  WriteSeed(folder, "empty-list", list);
  FillSampleList(list);
  WriteSeed(folder, "list", list);
  WriteSeed(folder, "record", *list.Find(2));
  WriteSeed(folder, "default-record", TSampleItem());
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
