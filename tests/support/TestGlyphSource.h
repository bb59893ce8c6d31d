#pragma once

// A glyph source whose ink patterns follow from the code alone, so that text tests never depend
// on the fonts installed.

#include <cstdint>

#include "platform/GlyphSource.h"

namespace zenval {

class TTestGlyphSource : public IGlyphSource {
 public:
  // The code page that the renderer reads text in; tests may change it.
  TTextEncoding Page;
  TTextEncoding Encoding() const override { return Page; }

  // The space draws nothing; every other code gets rows mixed from the code, the row and the
  // font, 12 wide for two-byte codes and 6 for single bytes.
  TGlyph Glyph(uint16_t code, int font) override {
    TGlyph glyph;
    glyph.Width = code > 0xFF ? 12 : 6;
    if (code == ' ') return glyph;
    const uint32_t mask = (1u << glyph.Width) - 1;
    for (uint32_t y = 0; y < 12; ++y) {
      uint32_t h = (code * 0x9E3779B1u) ^ (y * 0x85EBCA77u) ^ (static_cast<uint32_t>(font) << 20);
      h ^= h >> 13;
      h *= 0xC2B2AE35u;
      h ^= h >> 16;
      glyph.Rows[y] = static_cast<uint16_t>(h & mask);
    }
    return glyph;
  }
};

}  // namespace zenval
