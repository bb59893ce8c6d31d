#include "tools/TextJson.h"

#include <optional>

namespace zenval {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string HexBytes(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (uint8_t byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

std::vector<uint8_t> BytesFromHex(const std::string& hex, const std::string& place) {
  // An even length keeps hex[i + 1] in range below.
  if (hex.size() % 2 != 0) throw EDataError(place + ": odd number of hex digits");
  std::vector<uint8_t> bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) throw EDataError(place + ": \"" + hex + "\" is not hex");
    // The -1 of a bad digit is ruled out before the shift; "3f" gives 3 << 4 | 15 = 63.
    bytes.push_back(static_cast<uint8_t>(high << 4 | low));
  }
  return bytes;
}

Json TJsonText::ToJson(const std::string& stored) const {
  if (Met_) Met_->push_back(stored);
  const std::string utf8 = Encoding_.ToUtf8(stored);
  if (Encoding_.FromUtf8(utf8) == stored) return utf8;
  const auto* bytes = reinterpret_cast<const uint8_t*>(stored.data());
  return Json{{"sjis", HexBytes({bytes, stored.size()})}};
}

std::string TJsonText::FromJson(const Json& value, const std::string& place) const {
  if (value.is_string()) {
    if (std::optional<std::string> stored = Encoding_.FromUtf8(value.get<std::string>()))
      return *stored;
    throw EDataError(place + ": the text has characters that code page " + Encoding_.Name() +
                     " lacks");
  }
  if (value.is_object() && value.size() == 1 && value.contains("sjis") &&
      value["sjis"].is_string()) {
    const std::vector<uint8_t> bytes = BytesFromHex(value["sjis"].get<std::string>(), place);
    return {bytes.begin(), bytes.end()};
  }
  throw EDataError(place + ": expected a text or {\"sjis\": \"hex\"}");
}

}  // namespace zenval
