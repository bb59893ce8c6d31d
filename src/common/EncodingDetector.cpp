#include "common/EncodingDetector.h"

#include <algorithm>
#include <vector>

namespace zenval {

namespace {

enum class EScript : uint8_t { None, Ascii, Latin, Cyrillic, Greek, Thai };

struct TLetter {
  EScript Script = EScript::None;
  bool Upper = false;
};

bool LatinExtendedUpper(char32_t c) {
  if (c <= 0x137) return c % 2 == 0;
  if (c >= 0x139 && c <= 0x148) return c % 2 == 1;
  if (c >= 0x14A && c <= 0x177) return c % 2 == 0;
  if (c == 0x178) return true;
  if (c >= 0x179 && c <= 0x17E) return c % 2 == 1;
  return false;
}

// The letters of the scripts that the single-byte code pages hold; the script None for
// anything else.
TLetter LetterOf(char32_t c) {
  if (c >= 'A' && c <= 'Z') return {EScript::Ascii, true};
  if (c >= 'a' && c <= 'z') return {EScript::Ascii, false};
  if (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) return {EScript::Latin, c <= 0xDE};
  if (c >= 0x100 && c <= 0x17F) return {EScript::Latin, LatinExtendedUpper(c)};
  // Without the florin sign, which is a symbol wherever our code pages hold it.
  if (c >= 0x180 && c <= 0x24F && c != 0x192) return {EScript::Latin, false};
  if (c >= 0x386 && c <= 0x3CE && c != 0x387) return {EScript::Greek, c <= 0x3AB && c != 0x390};
  if (c >= 0x400 && c <= 0x45F) return {EScript::Cyrillic, c < 0x430};
  if (c >= 0x460 && c <= 0x4FF) return {EScript::Cyrillic, c % 2 == 0};
  // Thai letters, vowels and tone marks, without the baht sign.
  if (c >= 0xE01 && c <= 0xE4E && c != 0xE3F) return {EScript::Thai, false};
  return {};
}

bool IsKana(char32_t c) {
  return c >= 0x3041 && c <= 0x30FF;
}
bool IsIdeograph(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF);
}
bool IsHangul(char32_t c) {
  return c >= 0xAC00 && c <= 0xD7A3;
}
bool IsWidePunctuation(char32_t c) {
  return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF5E) ||
         (c >= 0xFFE0 && c <= 0xFFE6);
}
bool IsWide(char32_t c) {
  return IsKana(c) || IsIdeograph(c) || IsHangul(c) || IsWidePunctuation(c);
}
bool IsHalfWidthKana(char32_t c) {
  return c >= 0xFF61 && c <= 0xFF9F;
}
// Half-width kana that the voicing marks follow: ｳ, ｶ … ﾄ, ﾊ … ﾎ, and for ﾟ only ﾊ … ﾎ.
bool TakesVoicing(char32_t kana, char32_t mark) {
  const bool hToHo = kana >= 0xFF8A && kana <= 0xFF8E;
  return mark == 0xFF9F ? hToHo : hToHo || kana == 0xFF73 || (kana >= 0xFF76 && kana <= 0xFF84);
}
bool IsThaiConsonant(char32_t c) {
  return c >= 0xE01 && c <= 0xE2E;
}
bool IsThaiMark(char32_t c) {
  return c == 0xE31 || (c >= 0xE34 && c <= 0xE3A) || (c >= 0xE47 && c <= 0xE4E);
}
bool IsThaiLeadingVowel(char32_t c) {
  return c >= 0xE40 && c <= 0xE44;
}
bool IsSmallAscii(char32_t c) {
  return c >= 'a' && c <= 'z';
}
bool IsControlOrPrivate(char32_t c) {
  return (c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF) || c == 0xFFFD;
}
// Letters that Western European text almost never holds, so that the Turkish page's ğ, ş and ı
// win over the Western page's ð, þ and ý at the same bytes.
bool IsRareLatin(char32_t c) {
  return c == 0xD0 || c == 0xF0 || c == 0xDD || c == 0xFD || c == 0xDE || c == 0xFE;
}
// Marks that sit inside words: the apostrophe, the middle dot, hyphens.
bool IsInWordMark(char32_t c) {
  return c == 0x2019 || c == 0xB7 || c == 0x2010 || c == 0x2011 || c == 0xAD;
}

// What one valid text read in one code page says for that page. Trails holds, for each code
// point of a double-byte reading, its trail byte (0 for single bytes), or nothing.
class TReading {
 public:
  TReading(const std::u32string& text, const std::vector<uint8_t>& trails, int codePage)
      : Text_(text), Trails_(trails), CodePage_(codePage) {}

  int Score() const {
    int score = 0;
    for (size_t i = 0; i < Text_.size(); ++i) score += ScoreAt(i);
    return score;
  }

 private:
  char32_t At(size_t i) const { return i < Text_.size() ? Text_[i] : 0; }
  char32_t Before(size_t i) const { return i > 0 ? Text_[i - 1] : 0; }
  bool IsLetterAt(size_t i) const { return LetterOf(At(i)).Script != EScript::None; }

  // Scores count per byte, so that a double-byte reading compares with a single-byte one.
  int ScoreAt(size_t i) const {
    const char32_t c = Text_[i];
    if (c < 0x80) return c == ' ' && IsHangul(Before(i)) && IsHangul(At(i + 1)) ? 4 : 0;
    if (IsControlOrPrivate(c)) return -3;
    if (IsWide(c)) return WideScore(i);
    if (IsHalfWidthKana(c)) return HalfWidthKanaScore(i);
    if (IsLetterAt(i)) return LetterScore(i);
    // A symbol inside a word is a letter of another code page.
    const bool inWord = i > 0 && IsLetterAt(i - 1) && IsLetterAt(i + 1);
    return inWord && !IsInWordMark(c) ? -1 : 0;
  }

  // Ideographs and Hangul count more than two letters of a single-byte page, since far fewer
  // byte pairs are valid in a double-byte page than bytes in a single-byte one.
  int WideScore(size_t i) const {
    const char32_t c = Text_[i];
    int score = IsWidePunctuation(c) ? 2 : 3;
    // Kana mark Japanese; in the other double-byte pages they are rare.
    if (IsKana(c)) score = CodePage_ == 932 ? 4 : 0;
    // GBK's extensions beyond GB 2312 hold rare characters: where they turn up, the bytes are
    // more likely Big5's common ones.
    if (IsIdeograph(c) && CodePage_ == 936 && i < Trails_.size() && Trails_[i] != 0 &&
        Trails_[i] < 0xA1)
      score = 0;
    // A small Latin letter touching a wide character is what accented Latin letters read as a
    // lead byte make.
    if (IsSmallAscii(Before(i))) score -= 2;
    if (IsSmallAscii(At(i + 1))) score -= 2;
    return score;
  }

  int HalfWidthKanaScore(size_t i) const {
    const char32_t c = Text_[i];
    const auto clashes = [](char32_t n) {
      return LetterOf(n).Script == EScript::Ascii || IsWide(n);
    };
    // Beside a wide character it cancels one: that is how single-byte letters read as
    // Shift-JIS look.
    if (clashes(Before(i)) || clashes(At(i + 1)))
      return IsWide(Before(i)) || IsWide(At(i + 1)) ? -4 : -1;
    if (c == 0xFF9E || c == 0xFF9F) return TakesVoicing(Before(i), c) ? 2 : -2;
    // The long-vowel mark and the small kana follow another kana.
    if (c == 0xFF70 || (c >= 0xFF67 && c <= 0xFF6F))
      return Before(i) >= 0xFF66 && Before(i) <= 0xFF9D ? 1 : -1;
    return 0;
  }

  // A word's letters are of one script (plain Latin letters go with accented ones), accented Latin
  // letters sit among plain ones, and capitals stand at the start of a word or make all of it.
  int LetterScore(size_t i) const {
    const TLetter letter = LetterOf(Text_[i]);
    size_t first = i, last = i;
    while (first > 0 && IsLetterAt(first - 1)) --first;
    while (IsLetterAt(last + 1)) ++last;
    bool hasAscii = false, mixed = false, allUpper = true, innerUpper = false;
    for (size_t k = first; k <= last; ++k) {
      const TLetter other = LetterOf(Text_[k]);
      hasAscii = hasAscii || other.Script == EScript::Ascii;
      mixed = mixed || !(other.Script == letter.Script ||
                         (letter.Script == EScript::Latin && other.Script == EScript::Ascii));
      allUpper = allUpper && other.Upper;
      innerUpper = innerUpper || (k > first && other.Upper);
    }
    if (mixed) return -1;
    if (letter.Script == EScript::Thai) return ThaiScore(i);
    int score = 1;
    if (letter.Script == EScript::Latin) score = !hasAscii ? -1 : IsRareLatin(Text_[i]) ? 0 : 1;
    return innerUpper && !allUpper ? score - 2 : score;
  }

  // Thai has no capitals but an order: up to two marks above or below a consonant, and a vowel
  // written before its consonant.
  int ThaiScore(size_t i) const {
    const char32_t c = Text_[i];
    if (IsThaiMark(c)) {
      const bool onConsonant = IsThaiConsonant(Before(i)) ||
                               (IsThaiMark(Before(i)) && i > 1 && IsThaiConsonant(Text_[i - 2]));
      return onConsonant ? 1 : -3;
    }
    if (IsThaiLeadingVowel(c)) return IsThaiConsonant(At(i + 1)) ? 1 : -3;
    return 1;
  }

  const std::u32string& Text_;
  const std::vector<uint8_t>& Trails_;
  int CodePage_;
};

// The trail byte of each character of a valid text, 0 for single bytes; empty when the
// characters do not match the code points one to one.
std::vector<uint8_t> TrailBytes(const TTextEncoding& encoding, std::string_view text,
                                size_t codePoints) {
  std::vector<uint8_t> trails;
  if (!encoding.IsDoubleByte()) return trails;
  for (size_t at = 0; at < text.size();) {
    const size_t bytes = encoding.CharacterBytes(text, at);
    trails.push_back(bytes == 2 ? static_cast<uint8_t>(text[at + 1]) : 0);
    at += bytes;
  }
  if (trails.size() != codePoints) trails.clear();
  return trails;
}

bool IsPlainAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

struct TTally {
  size_t Invalid = 0;
  long long Score = 0;
};

}  // namespace

TTextEncoding DetectEncoding(std::span<const std::string> texts) {
  const std::span<const TTextEncoding> encodings = TTextEncoding::All();
  // Tallied over the texts that do not read as Japanese.
  std::vector<TTally> tallies(encodings.size());
  std::vector<TTally> text(encodings.size());
  size_t examinedBytes = 0, examinedTexts = 0, foreignTexts = 0;
  for (const std::string& bytes : texts) {
    if (IsPlainAscii(bytes)) continue;
    if (examinedBytes + bytes.size() > kMaxDetectedBytes) break;
    examinedBytes += bytes.size();
    ++examinedTexts;
    for (size_t e = 0; e < encodings.size(); ++e) {
      bool valid = false;
      const std::u32string decoded = encodings[e].ToCodePoints(bytes, &valid);
      const std::vector<uint8_t> trails = TrailBytes(encodings[e], bytes, decoded.size());
      text[e] = valid ? TTally{0, TReading(decoded, trails, encodings[e].CodePage()).Score()}
                      : TTally{1, 0};
    }
    // Translated games keep Japanese texts that nobody sees (the names of animations, switches,
    // maps); those say nothing about the page of the rest. A text that reads as nothing in
    // particular, as a symbol alone, says nothing either.
    const TTally& japanese = text[0];
    if (japanese.Invalid == 0 && japanese.Score >= 0) continue;
    ++foreignTexts;
    for (size_t e = 0; e < encodings.size(); ++e) {
      tallies[e].Invalid += text[e].Invalid;
      tallies[e].Score += text[e].Score;
    }
  }
  // A Japanese game keeps its page through the odd broken or strange text.
  if (foreignTexts * 100 <= examinedTexts) return encodings[0];
  // A text that does not convert costs more than most texts earn, yet one broken text does not
  // outweigh a whole game that reads well.
  constexpr long long kInvalidCost = 8;
  const auto worth = [](const TTally& tally) {
    return tally.Score - kInvalidCost * static_cast<long long>(tally.Invalid);
  };
  size_t best = 0;
  for (size_t e = 1; e < encodings.size(); ++e)
    if (worth(tallies[e]) > worth(tallies[best])) best = e;
  return encodings[best];
}

void TEncodingSample::Add(std::string_view text) {
  if (IsPlainAscii(text) || Bytes_ + text.size() > kMaxDetectedBytes) return;
  Bytes_ += text.size();
  Texts_.emplace_back(text);
}

}  // namespace zenval
