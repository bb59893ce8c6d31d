#pragma once

// The shared part of every seeds_NAME program: main() takes the corpus folder and calls the
// program's WriteSeeds, which writes each seed with WriteSeed.

#include <cstdint>
#include <string>
#include <vector>

#include "common/ByteReader.h"

namespace zenval {

// Defined by each seeds program.
void WriteSeeds(const std::string& folder);

void WriteSeed(const std::string& folder, const std::string& name,
               const std::vector<uint8_t>& bytes);

// A seed of whatever the project's writer makes of the object.
template <class T>
void WriteSavedSeed(const std::string& folder, const std::string& name, const T& object) {
  TByteWriter writer;
  object.SaveToStream(writer);
  WriteSeed(folder, name, writer.Bytes());
}

}  // namespace zenval
