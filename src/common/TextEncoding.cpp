#include "common/TextEncoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iterator>
#include <memory>

namespace zenval {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct TByteRange {
  uint8_t Low = 1, High = 0;  // empty by default
  constexpr bool Holds(uint8_t byte) const { return byte >= Low && byte <= High; }
};

struct TCodePage {
  int Number;
  const char* IconvName;
  TByteRange Lead[2];
  TByteRange Trail[3];
};

// "CP932", not "SHIFT_JIS": the games' text is Windows' variant (0x5C is a backslash, and the
// NEC and IBM extensions exist). The double-byte pages' ranges are those of Windows' tables.
constexpr TCodePage kCodePages[] = {
    {932, "CP932", {{0x81, 0x9F}, {0xE0, 0xFC}}, {{0x40, 0x7E}, {0x80, 0xFC}}},
    {1252, "CP1252", {}, {}},
    {1251, "CP1251", {}, {}},
    {1250, "CP1250", {}, {}},
    {1253, "CP1253", {}, {}},
    {1254, "CP1254", {}, {}},
    {1257, "CP1257", {}, {}},
    {874, "CP874", {}, {}},
    {936, "CP936", {{0x81, 0xFE}}, {{0x40, 0x7E}, {0x80, 0xFE}}},
    {949, "CP949", {{0x81, 0xFE}}, {{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}}},
    {950, "CP950", {{0x81, 0xFE}}, {{0x40, 0x7E}, {0xA1, 0xFE}}},
};

class TConverter {
 public:
  TConverter(const char* to, const char* from) : Handle_(iconv_open(to, from)) {}
  ~TConverter() {
    if (IsOpen()) iconv_close(Handle_);
  }
  TConverter(const TConverter&) = delete;
  TConverter& operator=(const TConverter&) = delete;

  bool IsOpen() const { return Handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Get() const { return Handle_; }

 private:
  iconv_t Handle_;
};

enum class EDirection : uint8_t { ToUnicode, FromUtf8 };

// Opening a converter costs far more than a short text's conversion, and the detector converts
// every text in every page, so each thread keeps one per page and direction, opened on first use
// and put back in its initial state for each text.
const TConverter& ConverterFor(uint8_t page, EDirection direction) {
  thread_local std::array<std::unique_ptr<TConverter>, 2 * std::size(kCodePages)> converters;
  std::unique_ptr<TConverter>& converter = converters[2 * page + static_cast<uint8_t>(direction)];
  if (!converter) {
    const char* name = kCodePages[page].IconvName;
    converter = direction == EDirection::ToUnicode ? std::make_unique<TConverter>("UTF-32LE", name)
                                                   : std::make_unique<TConverter>(name, "UTF-8");
  }
  if (converter->IsOpen()) iconv(converter->Get(), nullptr, nullptr, nullptr, nullptr);
  return *converter;
}

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

bool StartsNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    codePoint = kReplacement;
  const auto put = [&](uint32_t bits) { out += static_cast<char>(bits); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | codePoint >> 6);
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    put(0xE0 | codePoint >> 12);
    put(0x80 | (codePoint >> 6 & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    put(0xF0 | codePoint >> 18);
    put(0x80 | (codePoint >> 12 & 0x3F));
    put(0x80 | (codePoint >> 6 & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
}

std::string WithJisMapping(std::string_view utf8) {
  // Each a whole character, so a match never starts inside another one.
  static constexpr std::pair<std::string_view, std::string_view> kJisForms[] = {
      {"\xEF\xBD\x9E", "\xE3\x80\x9C"},  // U+FF5E → U+301C wave dash
      {"\xE2\x88\xA5", "\xE2\x80\x96"},  // U+2225 → U+2016 double vertical line
      {"\xEF\xBC\x8D", "\xE2\x88\x92"},  // U+FF0D → U+2212 minus sign
      {"\xEF\xBF\xA0", "\xC2\xA2"},      // U+FFE0 → U+00A2 cent sign
      {"\xEF\xBF\xA1", "\xC2\xA3"},      // U+FFE1 → U+00A3 pound sign
      {"\xEF\xBF\xA2", "\xC2\xAC"},      // U+FFE2 → U+00AC not sign
      {"\xE2\x80\x95", "\xE2\x80\x94"},  // U+2015 → U+2014 em dash
  };
  std::string result;
  result.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const auto form =
        std::find_if(std::begin(kJisForms), std::end(kJisForms),
                     [&](const auto& pair) { return utf8.substr(i).starts_with(pair.first); });
    if (form == std::end(kJisForms)) {
      result += utf8[i++];
    } else {
      result += form->second;
      i += form->first.size();
    }
  }
  return result;
}

std::optional<TTextEncoding> TTextEncoding::Named(std::string_view name) {
  for (std::string_view prefix : {"windows-", "cp"}) {
    if (StartsNoCase(name, prefix)) {
      name.remove_prefix(prefix.size());
      break;
    }
  }
  for (const TTextEncoding& encoding : All())
    if (name == encoding.Name()) return encoding;
  return std::nullopt;
}

std::span<const TTextEncoding> TTextEncoding::All() {
  static const auto all = [] {
    std::array<TTextEncoding, std::size(kCodePages)> encodings;
    for (size_t i = 0; i < encodings.size(); ++i)
      encodings[i] = TTextEncoding(static_cast<uint8_t>(i));
    return encodings;
  }();
  return all;
}

std::string TTextEncoding::NameList() {
  std::string list;
  for (const TTextEncoding& encoding : All()) {
    if (!list.empty()) list += ", ";
    list += encoding.Name();
  }
  return list;
}

int TTextEncoding::CodePage() const {
  return kCodePages[Index_].Number;
}

std::string TTextEncoding::Name() const {
  return std::to_string(CodePage());
}

bool TTextEncoding::IsDoubleByte() const {
  return kCodePages[Index_].Lead[0].Low <= kCodePages[Index_].Lead[0].High;
}

bool TTextEncoding::IsLeadByte(uint8_t byte) const {
  for (const TByteRange& range : kCodePages[Index_].Lead)
    if (range.Holds(byte)) return true;
  return false;
}

bool TTextEncoding::IsTrailByte(uint8_t byte) const {
  for (const TByteRange& range : kCodePages[Index_].Trail)
    if (range.Holds(byte)) return true;
  return false;
}

size_t TTextEncoding::CharacterBytes(std::string_view text, size_t at) const {
  return IsLeadByte(static_cast<uint8_t>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

std::u32string TTextEncoding::ToCodePoints(std::string_view text, bool* valid) const {
  if (valid) *valid = true;
  std::u32string result;
  result.reserve(text.size());
  const TConverter& converter = ConverterFor(Index_, EDirection::ToUnicode);
  if (!converter.IsOpen()) {
    // A C library that lacks the code page: only ASCII survives.
    for (const char c : text) {
      const bool ascii = static_cast<uint8_t>(c) < 0x80;
      result += ascii ? static_cast<char32_t>(c) : kReplacement;
      if (!ascii && valid) *valid = false;
    }
    return result;
  }
  char* in = const_cast<char*>(text.data());  // iconv's prototype lacks const
  size_t inLeft = text.size();
  unsigned char buffer[256];
  while (inLeft > 0) {
    char* out = reinterpret_cast<char*>(buffer);
    size_t outLeft = sizeof buffer;
    const size_t status = iconv(converter.Get(), &in, &inLeft, &out, &outLeft);
    const int error = errno;
    for (const unsigned char* p = buffer; p + 4 <= reinterpret_cast<unsigned char*>(out); p += 4)
      result += static_cast<char32_t>(p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24);
    if (status != static_cast<size_t>(-1) || error == E2BIG) continue;
    // An invalid or truncated sequence: replace its first byte and resynchronise after it.
    result += kReplacement;
    if (valid) *valid = false;
    ++in;
    --inLeft;
  }
  return result;
}

std::string TTextEncoding::ToUtf8(std::string_view text) const {
  std::string utf8;
  utf8.reserve(text.size() * 3 / 2);
  for (const char32_t codePoint : ToCodePoints(text)) AppendUtf8(utf8, codePoint);
  return utf8;
}

std::string TTextEncoding::FoldAsciiCase(std::string_view text) const {
  std::string folded(text);
  for (size_t i = 0; i < folded.size(); ++i) {
    if (IsLeadByte(static_cast<uint8_t>(folded[i])))
      ++i;
    else
      folded[i] = LowerAscii(folded[i]);
  }
  return folded;
}

std::string TTextEncoding::FromUtf8Lossy(std::string_view utf8) const {
  const TConverter& converter = ConverterFor(Index_, EDirection::FromUtf8);
  std::string result;
  result.reserve(utf8.size());
  char* in = const_cast<char*>(utf8.data());  // iconv's prototype lacks const
  size_t inLeft = utf8.size();
  char buffer[256];
  while (inLeft > 0) {
    if (converter.IsOpen()) {
      char* out = buffer;
      size_t outLeft = sizeof buffer;
      const size_t status = iconv(converter.Get(), &in, &inLeft, &out, &outLeft);
      const int error = errno;
      result.append(buffer, out);
      if (status != static_cast<size_t>(-1) || error == E2BIG) continue;
    } else if (static_cast<uint8_t>(*in) < 0x80) {
      // Without the converter only ASCII survives.
      result += *in++;
      --inLeft;
      continue;
    }
    // A character the code page lacks, or bytes that are not UTF-8: one "?" for the character.
    result += '?';
    do {
      ++in;
      --inLeft;
    } while (inLeft > 0 && (static_cast<uint8_t>(*in) & 0xC0) == 0x80);
  }
  return result;
}

std::optional<std::string> TTextEncoding::FromUtf8(std::string_view utf8) const {
  const TConverter& converter = ConverterFor(Index_, EDirection::FromUtf8);
  if (!converter.IsOpen()) return std::nullopt;
  std::string result(utf8.size() * 2 + 1, '\0');  // never more than two bytes per character
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* out = result.data();
  size_t outLeft = result.size();
  if (iconv(converter.Get(), &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
    return std::nullopt;
  result.resize(result.size() - outLeft);
  return result;
}

std::string MessageText(std::string_view text, const TTextEncoding& encoding) {
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<uint8_t>(text[i]);
    const size_t length = byte < 0x80             ? 1
                          : (byte & 0xE0) == 0xC0 ? 2
                          : (byte & 0xF0) == 0xE0 ? 3
                          : (byte & 0xF8) == 0xF0 ? 4
                                                  : 0;
    if (length == 0 || i + length > text.size()) return EscapeControls(encoding.ToUtf8(text));
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<uint8_t>(text[i + k]) & 0xC0) != 0x80)
        return EscapeControls(encoding.ToUtf8(text));
    i += length;
  }
  return EscapeControls(text);
}

std::string EscapeControls(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<uint8_t>(utf8[i]);
    const bool c1 = byte == 0xC2 && i + 1 < utf8.size() &&
                    static_cast<uint8_t>(utf8[i + 1]) >= 0x80 &&
                    static_cast<uint8_t>(utf8[i + 1]) <= 0x9F;
    if (c1) {
      const auto code = static_cast<uint8_t>(utf8[++i]);
      out += "\\u00";
      out += kHex[code >> 4];
      out += kHex[code & 15];
    } else if ((byte < 0x20 && byte != '\n') || byte == 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

}  // namespace zenval
