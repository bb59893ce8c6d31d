#pragma once

// The code page that a game's text is stored in. Games made with the Japanese editions of the
// creation tool store Shift-JIS (code page 932); translated editions and translations store the
// Windows code page of their language. Text stays bytes in that code page everywhere and is
// converted only at the edges: glyphs, file names, the window title, messages and JSON.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zenval {

class TTextEncoding {
 public:
  // Shift-JIS, which the original runtime read every game as.
  constexpr TTextEncoding() = default;
  static constexpr TTextEncoding ShiftJis() { return {}; }
  // The code page a name stands for: its number, alone or after "cp" or "windows-" in any case
  // ("1252", "CP1252", "windows-1252"); nothing for a page that is not one of All().
  static std::optional<TTextEncoding> Named(std::string_view name);
  // Every code page known, Shift-JIS first.
  static std::span<const TTextEncoding> All();
  // Their names for a message: "932, 936, …".
  static std::string NameList();

  int CodePage() const;
  std::string Name() const;  // the number, "1252"
  bool IsDoubleByte() const;
  // Whether the byte starts a two-byte character (never in a single-byte page).
  bool IsLeadByte(uint8_t byte) const;
  // Whether the byte may end a two-byte character.
  bool IsTrailByte(uint8_t byte) const;
  // The bytes of the character at text[at], which must exist: two for a lead byte with a byte
  // after it, else one. A lead byte at the end of a text is a character of its own, so that no
  // scanner steps past the end of a text that is not valid in the code page.
  size_t CharacterBytes(std::string_view text, size_t at) const;

  // The text as Unicode. A byte that does not convert becomes U+FFFD and the conversion goes on
  // with the next byte, so any text gives a result; valid, when given, tells whether every byte
  // converted.
  std::u32string ToCodePoints(std::string_view text, bool* valid = nullptr) const;
  std::string ToUtf8(std::string_view text) const;
  // UTF-8 text in this code page; nothing when the UTF-8 is broken or a character has no code
  // here.
  std::optional<std::string> FromUtf8(std::string_view utf8) const;
  // The same with one "?" for each character the page lacks and each byte that is not UTF-8.
  std::string FromUtf8Lossy(std::string_view utf8) const;

  // The text with its single-byte ASCII letters in lower case. The second byte of a two-byte
  // character may look like a letter and is left alone: in Shift-JIS ア (83 41) and ャ (83 61)
  // stay apart.
  std::string FoldAsciiCase(std::string_view text) const;

  bool operator==(const TTextEncoding&) const = default;

 private:
  constexpr explicit TTextEncoding(uint8_t index) : Index_(index) {}

  uint8_t Index_ = 0;  // into the table of code pages, whose first is Shift-JIS
};

// UTF-8 text with the characters that code page 932 maps apart from JIS X 0208's own table
// given JIS's code points: the wave dash U+301C for U+FF5E (0x8160), and ‖ − ¢ £ ¬ — for
// U+2225, U+FF0D, U+FFE0, U+FFE1, U+FFE2, U+2015. Tools that convert names by that table write
// them so. (0x815F, a backslash there, is left alone.)
std::string WithJisMapping(std::string_view utf8);

// Text for standard error and message boxes, which may hold a name from a game file or the
// disk: UTF-8 stays as it is, anything else is taken as the game's code page; control
// characters are escaped as EscapeControls does.
std::string MessageText(std::string_view text, const TTextEncoding& encoding);

// UTF-8 text with its control characters, which would colour, move or beep a terminal, shown
// instead: C0 bytes but the line break, and DEL, as "\x1b"; C1 characters as "\u009b".
std::string EscapeControls(std::string_view utf8);

// A code point as UTF-8; U+FFFD for a surrogate or one beyond Unicode.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace zenval
