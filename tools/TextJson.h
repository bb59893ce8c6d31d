#pragma once

// Game text in JSON: UTF-8 where the bytes convert from the game's code page there and back
// unchanged, else {"sjis": "hex"} (the raw bytes, whatever the page) so that no byte is lost.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/TextEncoding.h"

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

// The texts of one file, in its code page.
class TJsonText {
 public:
  // met, when given, collects every text converted to JSON, as stored.
  explicit TJsonText(TTextEncoding encoding, std::vector<std::string>* met = nullptr)
      : Encoding_(encoding), Met_(met) {}

  TTextEncoding Encoding() const { return Encoding_; }
  Json ToJson(const std::string& stored) const;
  // Throws EDataError naming place for a value that is neither form, or a text with characters
  // that the page lacks.
  std::string FromJson(const Json& value, const std::string& place) const;

 private:
  TTextEncoding Encoding_;
  std::vector<std::string>* Met_;
};

}  // namespace zenval
