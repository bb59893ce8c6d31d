// Arbitrary bytes loaded as a database file: loading ends in the read error or succeeds, and
// what a successful load writes back reloads to the same bytes.

#include <cstdlib>
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "data/DataBaseObj.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zenval::TLcfDataBase db;
  std::vector<uint8_t> written;
  try {
    written = zenval::LoadAndSave(db, std::span<const uint8_t>(data, size));
  } catch (const zenval::EReadError&) {
    return 0;
  }
  if (zenval::LoadAndSave(db, written) != written) std::abort();
  return 0;
}
