// Arbitrary bytes given to the data tool's dump: it gives JSON or ends in its error, and the
// JSON builds a file in the writers' form, which dumps and builds to itself.

#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "tools/JsonRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> notes, warnings;
  zenval::Json dumped;
  try {
    dumped = zenval::DumpDataFile(std::span<const uint8_t>(data, size), notes);
  } catch (const zenval::EDataError&) {
    return 0;
  }
  const std::vector<uint8_t> built = zenval::BuildDataFile(dumped, warnings);
  zenval::FuzzCheck(zenval::BuildDataFile(zenval::DumpDataFile(built, notes), warnings) == built);
  return 0;
}
