#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zenval {

// Whether a byte starts a two-byte Shift-JIS (code page 932) character.
constexpr bool IsSjisLeadByte(uint8_t byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The name with its single-byte ASCII letters in lower case. The second byte of a two-byte
// character may look like a letter and is left alone: ア (83 41) and ャ (83 61) stay apart.
std::string FoldSjisCase(std::string_view name);

// Game text in code page 932 as UTF-8. A byte that does not convert becomes U+FFFD and the
// conversion goes on with the next byte, so any input gives a result.
std::string SjisToUtf8(std::string_view cp932);
// UTF-8 text as code page 932; a character the code page lacks, or a byte that is not UTF-8,
// becomes one "?".
std::string Utf8ToSjis(std::string_view utf8);

// UTF-8 text with the characters that code page 932 maps apart from JIS X 0208's own table
// given JIS's code points: the wave dash U+301C for U+FF5E (0x8160), and ‖ − ¢ £ ¬ — for
// U+2225, U+FF0D, U+FFE0, U+FFE1, U+FFE2, U+2015. Tools that convert names by that table write
// them so. (0x815F, a backslash there, is left alone.)
std::string WithJisMapping(std::string_view utf8);

}  // namespace zenval
