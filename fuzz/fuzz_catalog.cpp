// Arbitrary bytes loaded as a record and as a list of records: loading ends in the read
// error or succeeds, and what a successful load writes back reloads to the same bytes.

#include <cstdlib>
#include <span>

#include "FuzzSupport.h"
#include "support/CatalogSample.h"

namespace zenval {
namespace {

template <class T>
void CheckRoundTrip(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> written;
  try {
    T first;
    written = LoadAndSave(first, bytes);
  } catch (const EReadError&) {
    return;
  }
  T second;
  FuzzCheck(LoadAndSave(second, written) == written);
}

}  // namespace
}  // namespace zenval

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  zenval::CheckRoundTrip<zenval::TSampleItem>(bytes);
  zenval::CheckRoundTrip<zenval::TSampleList>(bytes);
  return 0;
}
