#pragma once

// Game text in JSON: UTF-8 where the Shift-JIS bytes convert there and back unchanged, else
// {"sjis": "hex"} so that no byte is lost.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zenval {

using Json = nlohmann::ordered_json;

// A bad value in a JSON or data file: the message names the place.
class EDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string HexBytes(std::span<const uint8_t> bytes);
// Throws EDataError naming place for anything but pairs of hex digits.
std::vector<uint8_t> BytesFromHex(const std::string& hex, const std::string& place);

Json TextToJson(const std::string& sjis);
std::string TextFromJson(const Json& value, const std::string& place);

}  // namespace zenval
