#pragma once

// Reading JSON values with the place they were found at, for the messages of bad input, and the
// small conversions between JSON and bytes that the converter shares.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/TextJson.h"

namespace zenval {

// The JSON text as a value. A syntax error is an EDataError "malformed JSON: …" that gives the
// line and column; a number beyond what a double holds one that names its place as well.
Json ParseJson(std::span<const uint8_t> text);

// A place below place: "Events/3/Pages".
std::string Join(const std::string& place, const std::string& part);

// An integer (or a boolean as 0 or 1) within min … max; anything else is an EDataError.
int64_t Number(const Json& value, const std::string& place, int64_t min, int64_t max);
int32_t Int32(const Json& value, const std::string& place);
// The value itself when it is an array or an object.
const Json& Array(const Json& value, const std::string& place);
const Json& Object(const Json& value, const std::string& place);
// A key that must be there.
const Json& Member(const Json& object, const char* key, const std::string& place);

// Byte values to bytes and back.
std::vector<uint8_t> BytesFromNumbers(const Json& value, const std::string& place);
Json NumberArray(std::span<const uint8_t> bytes);
// The compressed integer's bytes.
std::vector<uint8_t> IntBytes(int32_t value);

}  // namespace zenval
