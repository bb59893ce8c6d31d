#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zenval {

// Whether a byte starts a two-byte Shift-JIS (code page 932) character.
constexpr bool IsSjisLeadByte(uint8_t byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Game text in code page 932 as UTF-8. A byte that does not convert becomes U+FFFD and the
// conversion goes on with the next byte, so any input gives a result.
std::string SjisToUtf8(std::string_view cp932);

}  // namespace zenval
