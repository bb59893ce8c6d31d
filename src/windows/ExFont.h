#pragma once

#include "graphics/Image8.h"

namespace zenval {

constexpr int kExFontCell = 12;
constexpr int kExFontColumns = 13;
constexpr int kExFontWidth = kExFontCell * kExFontColumns;  // 156
constexpr int kExFontHeight = kExFontCell * 4;              // 48

// The built-in sheet of the 52 pictograms that "$A" … "$z" draw: 8-bit, 156 × 48, thirteen
// 12 × 12 cells a row (A–M, N–Z, a–m, n–z); index 0 is black, index 1 (white) is ink.
Image8 ExFontImage();

}  // namespace zenval
