#pragma once

// What the image readers share: the invalid-graphic error and the bounds on sizes from files.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace zenval {

// A picture file that is not one of the accepted kinds; the message names why.
class EInvalidGraphic : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Far above any real game picture, and small enough that no size computed from them overflows.
constexpr uint64_t kMaxImageSide = 16384;
constexpr uint64_t kMaxImagePixels = uint64_t{1} << 24;
constexpr size_t kMaxImageFileBytes = size_t{1} << 28;

inline bool ImageSizeFits(uint64_t width, uint64_t height) {
  return width <= kMaxImageSide && height <= kMaxImageSide && width * height <= kMaxImagePixels;
}

}  // namespace zenval
