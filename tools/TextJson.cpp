#include "tools/TextJson.h"

#include <iconv.h>

#include <optional>

#include "common/TextEncoding.h"

namespace zenval {

namespace {

// UTF-8 as code page 932, or nothing when a character has no code there.
std::optional<std::string> Utf8ToSjis(const std::string& utf8) {
  const iconv_t handle = iconv_open("CP932", "UTF-8");
  if (handle == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string result(utf8.size() * 2 + 1, '\0');  // never more than two bytes per character
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* out = result.data();
  size_t outLeft = result.size();
  const size_t status = iconv(handle, &in, &inLeft, &out, &outLeft);
  iconv_close(handle);
  if (status == static_cast<size_t>(-1)) return std::nullopt;
  result.resize(result.size() - outLeft);
  return result;
}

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
  if (hex.size() % 2 != 0) throw EDataError(place + ": odd number of hex digits");
  std::vector<uint8_t> bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) throw EDataError(place + ": \"" + hex + "\" is not hex");
    bytes.push_back(static_cast<uint8_t>(high << 4 | low));
  }
  return bytes;
}

Json TextToJson(const std::string& sjis) {
  const std::string utf8 = TTextEncoding::ShiftJis().ToUtf8(sjis);
  if (Utf8ToSjis(utf8) == sjis) return utf8;
  const auto* bytes = reinterpret_cast<const uint8_t*>(sjis.data());
  return Json{{"sjis", HexBytes({bytes, sjis.size()})}};
}

std::string TextFromJson(const Json& value, const std::string& place) {
  if (value.is_string()) {
    if (std::optional<std::string> sjis = Utf8ToSjis(value.get<std::string>())) return *sjis;
    throw EDataError(place + ": the text has characters that Shift-JIS lacks");
  }
  if (value.is_object() && value.size() == 1 && value.contains("sjis") &&
      value["sjis"].is_string()) {
    const std::vector<uint8_t> bytes = BytesFromHex(value["sjis"].get<std::string>(), place);
    return {bytes.begin(), bytes.end()};
  }
  throw EDataError(place + ": expected a text or {\"sjis\": \"hex\"}");
}

}  // namespace zenval
