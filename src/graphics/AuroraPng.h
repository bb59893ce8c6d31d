#pragma once

#include <cstdint>
#include <vector>

#include "graphics/Image8.h"

namespace zenval {

// The image as a PNG file: an 8-bit image becomes a palette image with all 256 palette
// entries, a 24-bit one a truecolour image; rows unfiltered, deflated at zlib's default level.
// Throws std::invalid_argument for an image that is empty or whose pixels do not match its
// size, and std::runtime_error("Zlib Error") when zlib fails.
std::vector<uint8_t> WritePng(const Image8& image);

}  // namespace zenval
