// Arbitrary bytes loaded as a map tree file: loading ends in the read error, or the map message
// for a tree order naming no map, or succeeds; what it writes back is canonical from the second
// round on (a troop left out reads as 1, so the first round may differ).

#include <cstdlib>
#include <cstring>
#include <span>
#include <stdexcept>
#include <vector>

#include "FuzzSupport.h"
#include "data/LD_MapTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zenval::TLcfMapTree tree;
  std::vector<uint8_t> written;
  try {
    written = zenval::LoadAndSave(tree, std::span<const uint8_t>(data, size));
  } catch (const zenval::EReadError&) {
    return 0;
  } catch (const std::runtime_error& error) {
    if (std::strcmp(error.what(), zenval::kInvalidMapMessage) != 0) std::abort();
    return 0;
  }
  const std::vector<uint8_t> canonical = zenval::LoadAndSave(tree, written);
  if (zenval::LoadAndSave(tree, canonical) != canonical) std::abort();
  return 0;
}
