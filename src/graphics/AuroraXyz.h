#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/Image8.h"

namespace zenval {

// An XYZ file: "XYZ1", width and height (little-endian 16 bits), then one zlib stream of the
// 768-byte RGB palette and the rows of indices. A stream that ends early leaves the rest 0.
// Throws EInvalidGraphic("Invalid XYZ Image") for a wrong signature or a size beyond the image
// bounds, std::runtime_error("Zlib Error") for a broken, cut or overlong stream, EReadError for
// a file shorter than its header.
Image8 ReadXyz(std::span<const uint8_t> file);

// Throws std::invalid_argument for an image that is not 8-bit, is larger than 65535 on a side or
// whose pixels do not match its size; std::runtime_error("Zlib Error") when zlib fails.
std::vector<uint8_t> WriteXyz(const Image8& image);

}  // namespace zenval
