#pragma once

// A skin picture, an EXFONT picture and the compositing rules written out plainly, from which
// the window tests compute the pixels they expect.

#include <cstdint>
#include <vector>

#include "graphics/AuroraSheet.h"
#include "graphics/Image8.h"
#include "platform/GlyphSource.h"

namespace zenval {

inline constexpr uint8_t kSampleShadow = 200;

inline Image8 Blank8(int width, int height) {
  Image8 image;
  image.Width = width;
  image.Height = height;
  image.Pixels.assign(static_cast<std::size_t>(width) * height, 0);
  return image;
}

inline uint8_t& At(Image8& image, int x, int y) {
  return image.Pixels[y * image.Width + x];
}
inline uint8_t At(const Image8& image, int x, int y) {
  return image.Pixels[y * image.Width + x];
}

// Every pixel differs from its neighbours, a seventh of them are index 0, every palette entry
// has its own colour, and the shadow pixel holds kSampleShadow (or `shadow`).
inline Image8 SampleSkin(uint8_t shadow = kSampleShadow) {
  Image8 image = Blank8(160, 80);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 160; ++x) {
      At(image, x, y) = (x * 3 + y * 5) % 7 == 0 ? 0 : static_cast<uint8_t>((x + 7 * y) % 254 + 1);
    }
  }
  At(image, 16, 32) = shadow;
  for (int i = 0; i < 256; ++i) {
    image.Palette[i * 4] = static_cast<uint8_t>(i);
    image.Palette[i * 4 + 1] = static_cast<uint8_t>(255 - i);
    image.Palette[i * 4 + 2] = static_cast<uint8_t>(i * 37);
  }
  return image;
}

// Index 1 is white ink; index 2 is so dark that it is black on the board, so not ink.
inline Image8 SampleExFont() {
  Image8 image = Blank8(156, 48);
  image.Palette[4] = image.Palette[5] = image.Palette[6] = 255;
  image.Palette[8] = 4;
  image.Palette[10] = 4;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 156; ++x) {
      At(image, x, y) = (x * 5 + y * 3) % 4 == 0 ? 1 : ((x + y) % 3 == 0 ? 2 : 0);
    }
  }
  return image;
}

// The ink of EXFONT letter `letter` as a glyph.
inline TGlyph SampleExFontGlyph(const Image8& exFont, char letter) {
  const char* rows = "ANan";
  int row = 0;
  for (int r = 3; r >= 0; --r) {
    const bool sameCase = (letter >= 'a') == (rows[r] >= 'a');
    if (sameCase && letter >= rows[r]) {
      row = r;
      break;
    }
  }
  TGlyph glyph;
  glyph.Width = 12;
  for (int r = 0; r < 12; ++r) {
    for (int c = 0; c < 12; ++c) {
      if (At(exFont, 12 * (letter - rows[row]) + c, 12 * row + r) == 1) {
        glyph.Rows[r] |= static_cast<uint16_t>(1u << (11 - c));
      }
    }
  }
  return glyph;
}

// An index picture the test writes by the rules, clipped to its size.
struct TExpected {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;
  TExpected(int width, int height) : Width(width), Height(height), Pixels(width * height, 0) {}
  void Put(int x, int y, uint8_t index) {
    if (x >= 0 && y >= 0 && x < Width && y < Height) Pixels[y * Width + x] = index;
  }
  // The 8 × 8 piece of the skin at (pieceX, pieceY), without its index 0.
  void Piece(const Image8& skin, int pieceX, int pieceY, int atX, int atY) {
    for (int i = 0; i < 8; ++i) {
      for (int j = 0; j < 8; ++j) {
        const uint8_t index = At(skin, pieceX + j, pieceY + i);
        if (index != 0) Put(atX + j, atY + i, index);
      }
    }
  }
  // The 32 × 32 frame-like picture at (originX, 0) spread over the rectangle: with `fill` the
  // inner cells first, then the top and bottom edges, the left and right edges, the corners;
  // the odd cells take the pieces 16 in, the even ones those 8 in.
  void Spread(const Image8& skin, int originX, int x, int y, int width, int height, bool fill) {
    const int columns = (width + 7) / 8 - 2, rows = (height + 7) / 8 - 2;
    const auto inset = [](int k) { return k % 2 == 1 ? 16 : 8; };
    for (int m = 1; fill && m <= rows; ++m) {
      for (int k = 1; k <= columns; ++k) {
        Piece(skin, originX + inset(k), inset(m), x + 8 * k, y + 8 * m);
      }
    }
    for (int k = 1; k <= columns; ++k) {
      Piece(skin, originX + inset(k), 0, x + 8 * k, y);
      Piece(skin, originX + inset(k), 24, x + 8 * k, y + height - 8);
    }
    for (int m = 1; m <= rows; ++m) {
      Piece(skin, originX, inset(m), x, y + 8 * m);
      Piece(skin, originX + 24, inset(m), x + width - 8, y + 8 * m);
    }
    for (int dy : {0, 24}) {
      for (int dx : {0, 24})
        Piece(skin, originX + dx, dy, x + (dx ? width - 8 : 0), y + (dy ? height - 8 : 0));
    }
  }
  // One glyph in the colour whose cell is at (cellX, cellY): per ink pixel, row by row, the
  // shadow one right and one down, then the cell's pixel, two rows below the pen.
  void Glyph(const Image8& skin, const TGlyph& glyph, int x, int y, int cellX, int cellY) {
    const uint8_t shadow = At(skin, 16, 32);
    for (int r = 0; r < 12; ++r) {
      for (int c = 0; c < glyph.Width; ++c) {
        if (!((glyph.Rows[r] >> (glyph.Width - 1 - c)) & 1)) continue;
        if (shadow != 0) Put(x + c + 1, y + r + 3, shadow);
        Put(x + c, y + r + 2, At(skin, cellX + 2 + c, cellY + 4 + r));
      }
    }
  }
};

inline std::vector<uint8_t> SheetPixels(const TAuroraSheet& sheet) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < sheet.Height(); ++y) {
    pixels.insert(pixels.end(), sheet.ScanLine(y), sheet.ScanLine(y) + sheet.Width());
  }
  return pixels;
}

}  // namespace zenval
