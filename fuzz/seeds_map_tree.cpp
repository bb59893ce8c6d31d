// Writes the seed corpus of fuzz_map_tree into the folder named on the command line: map tree
// files as the project's writer makes them.

#include <cstdio>
#include <exception>
#include <string>

#include "common/FileIo.h"
#include "support/MapSample.h"

namespace zenval {
namespace {

void WriteSeed(const std::string& folder, const std::string& name, const TLcfMapTree& tree) {
  TByteWriter writer;
  tree.SaveToStream(writer);
  WriteFileAtomically(folder + "/" + name, writer.Bytes());
}

void WriteSeeds(const std::string& folder) {
  TLcfMapTree tree;
  WriteSeed(folder, "empty", tree);
  FillSampleMapTree(tree);
  WriteSeed(folder, "sample", tree);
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
