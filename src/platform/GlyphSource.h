#pragma once

#include <array>
#include <cstdint>

#include "common/TextEncoding.h"

namespace zenval {

// A 12-pixel glyph as 1-bit coverage, Width × 12 (6 for half-width, 12 for full-width).
// Bit (Width - 1 - x) of Rows[y] set means ink at x.
struct TGlyph {
  int Width = 0;
  std::array<uint16_t, 12> Rows{};
};

class IGlyphSource {
 public:
  virtual ~IGlyphSource() = default;
  // The code page whose characters the codes are.
  virtual TTextEncoding Encoding() const = 0;
  // code: one byte (half-width) or a two-byte character of Encoding() (lead << 8 | trail);
  // font: 0 Gothic, 1 Mincho.
  virtual TGlyph Glyph(uint16_t code, int font) = 0;
};

}  // namespace zenval
