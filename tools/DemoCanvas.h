#pragma once

// The drawing surface of the demo's generated pictures: palette indices on a grid, with the few
// shapes the artwork is made of. Everything is integer arithmetic, so every run draws the same
// bytes.

#include <cstdint>
#include <vector>

#include "graphics/Image8.h"
#include "tools/DemoPalette.h"

namespace zenval {

class TDemoCanvas {
 public:
  TDemoCanvas(int width, int height, uint8_t fill = 0);

  int Width() const { return Width_; }
  int Height() const { return Height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width_ && y < Height_; }
  // 0 outside the canvas.
  uint8_t At(int x, int y) const;
  // Every drawing operation clips to the canvas.
  void Put(int x, int y, uint8_t color);
  void FillRect(int x, int y, int width, int height, uint8_t color);
  // The ellipse inside the box (x, y, width, height).
  void FillEllipse(int x, int y, int width, int height, uint8_t color);
  void Line(int x0, int y0, int x1, int y1, uint8_t color);
  // Mixes two colours over a rectangle in a 4 × 4 ordered pattern: level 0 is all a, 16 all b.
  void Dither(int x, int y, int width, int height, uint8_t a, uint8_t b, int level);
  // Within the rectangle, every pixel of index 0 that touches a drawn pixel above, below, left
  // or right becomes the outline colour; pixels already of that colour do not spread it, so a
  // second call draws a second ring.
  void Outline(int x, int y, int width, int height, uint8_t color);
  // The rectangle copied onto (toX, toY), mirrored left to right.
  void CopyMirrored(int fromX, int fromY, int width, int height, int toX, int toY);
  // The drawn (non-zero) pixels of another canvas, placed at (toX, toY).
  void Stamp(const TDemoCanvas& from, int toX, int toY);
  // A ramp from shade top to shade bottom down the rectangle, in sixteenths of a shade, the
  // steps between shades dithered.
  void VerticalGradient(int x, int y, int width, int height, TDemoRamp ramp, int top16,
                        int bottom16);

  // An 8-bit image with the demo palette.
  Image8 ToImage() const;

 private:
  int Width_;
  int Height_;
  std::vector<uint8_t> Pixels_;
};

}  // namespace zenval
