#include "common/Sjis.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <utility>

namespace zenval {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

class Converter {
 public:
  // "CP932", not "SHIFT_JIS": the games' text is Windows' variant (0x5C is a backslash, and the
  // NEC and IBM extensions exist).
  Converter(const char* to = "UTF-8", const char* from = "CP932") : Handle(iconv_open(to, from)) {}
  ~Converter() {
    if (IsOpen()) iconv_close(Handle);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool IsOpen() const { return Handle != reinterpret_cast<iconv_t>(-1); }
  iconv_t Get() const { return Handle; }

 private:
  iconv_t Handle;
};

// Without the converter (a C library lacking the code page) only ASCII survives.
std::string AsciiOnly(std::string_view text) {
  std::string result;
  for (char c : text) {
    if (static_cast<uint8_t>(c) < 0x80) {
      result += c;
    } else {
      result += kReplacement;
    }
  }
  return result;
}

}  // namespace

std::string FoldSjisCase(std::string_view name) {
  std::string folded(name);
  for (size_t i = 0; i < folded.size(); ++i) {
    if (IsSjisLeadByte(static_cast<uint8_t>(folded[i])))
      ++i;
    else if (folded[i] >= 'A' && folded[i] <= 'Z')
      folded[i] = static_cast<char>(folded[i] - 'A' + 'a');
  }
  return folded;
}

std::string SjisToUtf8(std::string_view cp932) {
  Converter converter;
  if (!converter.IsOpen()) return AsciiOnly(cp932);

  std::string result;
  result.reserve(cp932.size() * 3 / 2);
  char* in = const_cast<char*>(cp932.data());  // iconv's prototype lacks const
  size_t inLeft = cp932.size();
  char buffer[256];
  while (inLeft > 0) {
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    size_t status = iconv(converter.Get(), &in, &inLeft, &out, &outLeft);
    int error = errno;
    result.append(buffer, out);
    if (status != static_cast<size_t>(-1) || error == E2BIG) continue;
    // An invalid or truncated sequence: replace its first byte and resynchronise after it.
    result += kReplacement;
    ++in;
    --inLeft;
  }
  return result;
}

std::string Utf8ToSjis(std::string_view utf8) {
  Converter converter("CP932", "UTF-8");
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

}  // namespace zenval
