#pragma once

// A chipset picture in which every 8 × 8 quarter tells where it lies, so that a drawn board shows
// which quarter landed where.

#include <cstdint>
#include <ostream>

#include "common/Rect.h"
#include "graphics/AuroraSheet.h"
#include "graphics/Image8.h"

namespace zenval {

inline void PrintTo(const Point& point, std::ostream* out) {
  *out << "(" << point.X << ", " << point.Y << ")";
}

// The top-left pixel of a quarter is 1 + its column (in quarters), every other pixel 100 + its
// row. Palette entry i is drawn as the board word i.
inline void SetWordPalette(Image8& image) {
  for (int i = 0; i < 256; ++i) {
    image.Palette[i * 4 + 1] = static_cast<uint8_t>((i >> 5) << 2);
    image.Palette[i * 4 + 2] = static_cast<uint8_t>((i & 31) << 3);
  }
}

inline Image8 QuarterCodedChipSet() {
  Image8 image;
  image.Width = 480;
  image.Height = 256;
  image.Pixels.resize(480 * 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 480; ++x)
      image.Pixels[y * 480 + x] =
          static_cast<uint8_t>(x % 8 == 0 && y % 8 == 0 ? 1 + x / 8 : 100 + y / 8);
  SetWordPalette(image);
  return image;
}

// The quarter (in 8-pixel units of the chipset) whose top-left corner was drawn at (x, y);
// step is the drawn size of one source pixel. (-1, -1) where no quarter corner is.
inline Point QuarterAt(const TAuroraBoard& board, int x, int y, int step = 1) {
  const int column = board.ScanLine(y)[x] - 1;
  const int row = board.ScanLine(y)[x + step] - 100;
  if (column < 0 || column >= 60 || row < 0 || row >= 32) return Point{-1, -1};
  return Point{column, row};
}

}  // namespace zenval
