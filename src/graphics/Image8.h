#pragma once
#include <array>
#include <cstdint>
#include <vector>
namespace zenval {
// A decoded picture: 8 bits per pixel with a 256-entry palette, or 24-bit RGB.
struct Image8 {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 8;                    // 8 or 24
  std::array<uint8_t, 256 * 4> Palette{};  // red, green, blue, flags per entry
  std::vector<uint8_t> Pixels;             // rows top to bottom; 1 or 3 bytes per pixel (RGB order)
  bool IsEmpty() const { return Width <= 0 || Height <= 0; }
};
}  // namespace zenval
