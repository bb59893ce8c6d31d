#pragma once

#include <cstdint>

#include "graphics/Image8.h"

namespace zenval {

// A 24-bit image of width × height RGB 5-6-5 words stored row by row from the top. Each
// channel is widened to 8 bits by repeating its top bits (r5 → r5 << 3 | r5 >> 2,
// g6 → g6 << 2 | g6 >> 4), so black stays 0 and full intensity becomes 255. A width or height
// of 0 or less gives an empty image.
Image8 BoardToImage(const uint16_t* pixels, int width, int height);

}  // namespace zenval
