#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/Image8.h"

namespace zenval {

// The image as a PNG file: an 8-bit image becomes a palette image with all 256 palette
// entries, a 24-bit one a truecolour image; rows unfiltered, deflated at zlib's default level.
// Throws std::invalid_argument for an image that is empty or whose pixels do not match its
// size, and std::runtime_error("Zlib Error") when zlib fails.
std::vector<uint8_t> WritePng(const Image8& image);

// A PNG file of colour type 3 (an 8-bit image) or 2 (a 24-bit one), bit depth 8, not
// interlaced; chunks other than IHDR, PLTE, IDAT and IEND are skipped and CRCs are not checked.
// Palette entries PLTE does not give are black; rows the data never reaches stay 0. A width or
// height of 0 gives an empty image, which LoadGraphic refuses as it does an empty XYZ or BMP.
// Throws EInvalidGraphic "Invalid PNG Image" for a broken structure or size and "Unsupported PNG
// Image" for other kinds, std::runtime_error("Zlib Error") for broken image data and EReadError
// for a file that ends inside a chunk.
Image8 ReadPng(std::span<const uint8_t> file);

}  // namespace zenval
