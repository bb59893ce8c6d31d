// Arbitrary bytes given to the data tool's build as JSON: parsing and building succeed or end
// in their errors, and a file built dumps to JSON that builds the same bytes again.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "tools/JsonRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> warnings, notes;
  std::vector<uint8_t> built;
  try {
    built = zenval::BuildDataFile(zenval::Json::parse(data, data + size), warnings);
  } catch (const zenval::Json::parse_error&) {
    return 0;
  } catch (const zenval::EDataError&) {
    return 0;
  }
  const zenval::Json dumped = zenval::DumpDataFile(built, notes);
  zenval::FuzzCheck(zenval::BuildDataFile(dumped, warnings) == built);
  return 0;
}
