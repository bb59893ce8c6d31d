#pragma once

// Saving records, lists and scripts to bytes and loading them back, for the data tests.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ByteReader.h"

namespace zenval {

using Bytes = std::vector<uint8_t>;

template <class T>
Bytes Saved(const T& object) {
  TByteWriter writer;
  object.SaveToStream(writer);
  return writer.Take();
}

template <class T>
void Load(T& object, const Bytes& bytes) {
  TByteReader reader(bytes);
  object.LoadFromStream(reader);
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A chunk with a payload shorter than 128 bytes.
inline Bytes Chunk(uint8_t id, const Bytes& payload) {
  return Concat({{id, static_cast<uint8_t>(payload.size())}, payload});
}

// A checked accessor's call and the message it must raise.
struct TMissingCase {
  const char* What;
  std::function<void()> Call;
  const char* Message;
};

inline void ExpectMissing(const TMissingCase& c) {
  try {
    c.Call();
    ADD_FAILURE() << c.What << ": no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), c.Message) << c.What;
  }
}

}  // namespace zenval
