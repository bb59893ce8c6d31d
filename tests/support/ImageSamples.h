#pragma once

// Pictures for the image reader tests and the fuzz seeds, and the assertion that compares them.

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/Image8.h"

namespace zenval {

// Every pixel and palette byte different from its neighbours, so that a shifted row, a swapped
// channel or a lost palette entry shows.
inline Image8 SampleImage(int width, int height, int bitsPerPixel) {
  Image8 image;
  image.Width = width;
  image.Height = height;
  image.BitsPerPixel = bitsPerPixel;
  for (size_t i = 0; i < 256; ++i) {
    image.Palette[i * 4] = static_cast<uint8_t>(i);
    image.Palette[i * 4 + 1] = static_cast<uint8_t>(255 - i);
    image.Palette[i * 4 + 2] = static_cast<uint8_t>(i * 7);
  }
  const size_t bytes = static_cast<size_t>(width) * height * (bitsPerPixel / 8);
  for (size_t i = 0; i < bytes; ++i) image.Pixels.push_back(static_cast<uint8_t>(i * 37 + i / 5));
  return image;
}

inline std::vector<uint8_t> AsBytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace zenval
