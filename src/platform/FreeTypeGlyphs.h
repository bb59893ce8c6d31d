#pragma once

// Glyphs from 12-pixel fonts opened by path: the Shinonome JIS X 0208 bitmap faces (Gothic and
// Mincho) for two-byte characters, its JIS X 0201 face for single bytes, and for the code-page
// 932 extensions that JIS X 0208 lacks two optional Unicode faces: a bitmap one, then a
// scalable one drawn at 12 pixels for what the bitmap faces all lack (the IBM extension kanji).
// Text in another code page takes ASCII from the JIS X 0201 face and every other character from
// a Unicode face: a half-width one for single bytes, the two full-width ones for two.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/GlyphSource.h"

namespace zenval {

struct TFontFiles {
  std::string Gothic;
  std::string Mincho;
  std::string HalfWidth;
  std::string Fallback;           // full-width; empty: none
  std::string OutlineFallback;    // empty: none
  std::string HalfWidthFallback;  // empty: none
};

// The JIS X 0208 row and cell (lead byte high) of a two-byte Shift-JIS code, by arithmetic;
// lead bytes past 0xEF give rows past 0x7E, which no JIS X 0208 face holds. 0 when the code
// has no valid lead or trail byte.
uint16_t SjisToJis(uint16_t sjis);

class TFreeTypeGlyphs final : public IGlyphSource {
 public:
  // Throws std::runtime_error naming the file when a Shinonome face cannot be opened; a
  // fallback face that cannot be opened is left out, since it only adds characters that
  // Japanese games rarely hold.
  explicit TFreeTypeGlyphs(const TFontFiles& files, TTextEncoding encoding = {});
  ~TFreeTypeGlyphs() override;

  TTextEncoding Encoding() const override { return encoding_; }
  // A character that no face holds is an empty glyph of its width (12 for two bytes, else 6).
  TGlyph Glyph(uint16_t code, int font) override;

 private:
  struct TFaces;

  // The glyph of a character of a code page other than Shift-JIS.
  void DrawOtherPage(uint16_t code, TGlyph& glyph) const;

  TTextEncoding encoding_;
  std::unique_ptr<TFaces> faces_;
  std::unordered_map<uint32_t, TGlyph> cache_;  // by font << 16 | code
};

}  // namespace zenval
