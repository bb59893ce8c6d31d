#pragma once

// The message of an error that ends the program, drawn into the game's own picture in the
// player's 12-pixel faces: a message box of the window system may lack the fonts for Japanese.

#include <string_view>

#include "graphics/AuroraSheet.h"
#include "platform/GlyphSource.h"

namespace zenval {

// The words under the message.
inline constexpr std::string_view kFatalMessagePrompt = "press a key to close";

// Clears the board to black and writes utf8Text on it in white, line by line, each line wrapped
// at the picture's width (after a space where one is in reach); what does not fit ends in
// "...". The prompt goes along the bottom.
void DrawFatalMessage(TAuroraBoard& board, IGlyphSource& glyphs, std::string_view utf8Text);

}  // namespace zenval
