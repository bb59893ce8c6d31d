/*
 * Supplies the main function of a seeds program, which passes its single argument, the output
 * folder, to that program's WriteSeeds.
 */
#include "SeedMain.h"

#include <cstdio>
#include <exception>

#include "common/FileIo.h"

namespace zenval {

void WriteSeed(const std::string& folder, const std::string& name,
               const std::vector<uint8_t>& bytes) {
  WriteFileAtomically(folder + "/" + name, bytes);
}

}  // namespace zenval

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  // A failed write or other standard exception ends with its message and status 1, distinct from
  // status 2 for wrong usage.
  try {
    zenval::WriteSeeds(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
