#pragma once

// What the fuzz targets share: a check that stops the run, and a record's load-then-save.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "common/ByteReader.h"

namespace zenval {

// A broken promise is a finding: abort so that libFuzzer keeps the input.
inline void FuzzCheck(bool condition) {
  if (!condition) std::abort();
}

// The bytes the object's own writer makes of what its reader took from bytes.
template <class T>
std::vector<uint8_t> LoadAndSave(T& object, std::span<const uint8_t> bytes) {
  TByteReader reader(bytes);
  object.LoadFromStream(reader);
  TByteWriter writer;
  object.SaveToStream(writer);
  return writer.Take();
}

}  // namespace zenval
