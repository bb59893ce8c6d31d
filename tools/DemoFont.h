#pragma once

// The demo pictures' lettering: a 5 × 7 capital alphabet for the title and game-over pictures
// and 3 × 5 digits for the window skin's timer. Only the letters the pictures use are drawn.

#include <string_view>

#include "tools/DemoCanvas.h"

namespace zenval {

// The text in letters of scale × scale blocks with one blank column between letters, shaded
// down its height from shade top to shade bottom of the ramp, with a 2-pixel dark outline. The
// canvas is transparent (index 0) around it. std::invalid_argument for a letter it has not.
TDemoCanvas DrawLetters(std::string_view text, int scale, TDemoRamp ramp, int top, int bottom);

// A digit 0–9 of 3 × 5 blocks of scale × scale in colour, at (x, y).
void DrawDigit(TDemoCanvas& canvas, int x, int y, int digit, int scale, uint8_t color);

}  // namespace zenval
