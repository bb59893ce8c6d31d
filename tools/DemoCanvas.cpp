/*
 * Draws with palette indices on a grid stored row by row and hands the result over as an image
 * with the demo palette. The shapes reach the grid through Put, which drops what falls outside, so
 * they may run over the edge. Index 0 doubles as clear: reads outside the grid give it, Outline
 * fills it and Stamp skips it.
 */
#include "tools/DemoCanvas.h"

#include <cstdlib>
#include <utility>

namespace zenval {

namespace {

// Holds 0 to 15 once each, so level n turns on exactly n pixels of a 4 × 4 block.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

bool DitherShows(int x, int y, int level) {
  // The pattern hangs on canvas positions, not on the rectangle being filled, so dithered areas
  // side by side join without a break.
  return kBayer[y & 3][x & 3] < level;
}

TDemoCanvas::TDemoCanvas(int width, int height, uint8_t fill)
    : Width_(width), Height_(height), Pixels_(static_cast<size_t>(width) * height, fill) {}

uint8_t TDemoCanvas::At(int x, int y) const {
  return Inside(x, y) ? Pixels_[static_cast<size_t>(y) * Width_ + x] : 0;
}

void TDemoCanvas::Put(int x, int y, uint8_t color) {
  if (Inside(x, y)) Pixels_[static_cast<size_t>(y) * Width_ + x] = color;
}

void TDemoCanvas::FillRect(int x, int y, int width, int height, uint8_t color) {
  for (int j = y; j < y + height; ++j)
    for (int i = x; i < x + width; ++i) Put(i, j, color);
}

void TDemoCanvas::FillEllipse(int x, int y, int width, int height, uint8_t color) {
  // Pixel centres against the ellipse, in units of half a pixel to stay in integers.
  const long long rx = width, ry = height;
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      const long long dx = 2 * i + 1 - rx, dy = 2 * j + 1 - ry;
      if (dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry) Put(x + i, y + j, color);
    }
}

void TDemoCanvas::Line(int x0, int y0, int x1, int y1, uint8_t color) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  while (true) {
    Put(x0, y0, color);
    if (x0 == x1 && y0 == y1) return;
    // Taken once before either step, so both tests see the same error and a diagonal move changes
    // x and y in one pass.
    const int twice = 2 * error;
    if (twice >= dy) error += dy, x0 += sx;
    if (twice <= dx) error += dx, y0 += sy;
  }
}

void TDemoCanvas::Dither(int x, int y, int width, int height, uint8_t a, uint8_t b, int level) {
  for (int j = y; j < y + height; ++j)
    for (int i = x; i < x + width; ++i) Put(i, j, DitherShows(i, j, level) ? b : a);
}

void TDemoCanvas::Outline(int x, int y, int width, int height, uint8_t color) {
  // Neighbours outside the rectangle do not count, so a shape in the next cell draws no line into
  // this one.
  const auto drawn = [&](int i, int j) {
    return i >= x && j >= y && i < x + width && j < y + height && At(i, j) != 0 &&
           At(i, j) != color;
  };
  std::vector<std::pair<int, int>> edge;
  for (int j = y; j < y + height; ++j)
    for (int i = x; i < x + width; ++i)
      if (At(i, j) == 0 &&
          (drawn(i - 1, j) || drawn(i + 1, j) || drawn(i, j - 1) || drawn(i, j + 1)))
        edge.emplace_back(i, j);
  for (const auto& [i, j] : edge) Put(i, j, color);
}

void TDemoCanvas::CopyMirrored(int fromX, int fromY, int width, int height, int toX, int toY) {
  // Read in full before anything is written, so source and target may overlap.
  std::vector<uint8_t> block;
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) block.push_back(At(fromX + i, fromY + j));
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i)
      Put(toX + width - 1 - i, toY + j, block[static_cast<size_t>(j) * width + i]);
}

void TDemoCanvas::Stamp(const TDemoCanvas& from, int toX, int toY) {
  for (int j = 0; j < from.Height(); ++j)
    for (int i = 0; i < from.Width(); ++i)
      if (from.At(i, j) != 0) Put(toX + i, toY + j, from.At(i, j));
}

void TDemoCanvas::VerticalGradient(int x, int y, int width, int height, TDemoRamp ramp, int top16,
                                   int bottom16) {
  for (int j = 0; j < height; ++j) {
    // Dividing by height - 1 lets the last row reach bottom16 exactly. A value of 40 mixes shades
    // 2 and 3 half and half, as 40 / 16 is 2 and 40 % 16 is 8.
    const int value = height > 1 ? top16 + (bottom16 - top16) * j / (height - 1) : top16;
    Dither(x, y + j, width, 1, ramp(value / 16), ramp(value / 16 + 1), value % 16);
  }
}

Image8 TDemoCanvas::ToImage() const {
  Image8 image;
  image.Width = Width_;
  image.Height = Height_;
  image.Palette = DemoPalette();
  image.Pixels = Pixels_;
  return image;
}

}  // namespace zenval
