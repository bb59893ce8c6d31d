#pragma once

// The program's icon for the desktop: the demo hero's smiling portrait in a gold frame on the
// window wallpaper's blue, drawn 64 × 64 in the demo's palette and shown larger by whole
// factors.

#include "graphics/Image8.h"

namespace zenval {

constexpr int kIconSize = 64;

// The icon at kIconSize × scale pixels a side, every pixel repeated scale times.
Image8 DrawIcon(int scale);

}  // namespace zenval
