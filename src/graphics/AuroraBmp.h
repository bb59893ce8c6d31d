#pragma once

#include <cstdint>
#include <span>

#include "graphics/Image8.h"

namespace zenval {

// A Windows BMP file with the 12-byte core header or an info header of 40 bytes or more:
// 8 bits per pixel uncompressed or RLE8 (an 8-bit image, palette entries the file does not give
// black) or 24 bits uncompressed (a 24-bit image), bottom-up or top-down. No bytes at all is the
// empty image. Throws EInvalidGraphic "画像フォーマットが不正です" for other depths and
// compressions, "Invalid BMP Image" for a broken header or size, EReadError for a file that ends
// before its pixels.
Image8 ReadBmp(std::span<const uint8_t> file);

}  // namespace zenval
