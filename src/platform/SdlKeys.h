#pragma once

#include <SDL_scancode.h>

#include <optional>

#include "platform/Keys.h"

namespace zenval {

// The virtual-key code of a physical key, or nothing for a key the game has no code for.
// The keypad's Enter reads as Return, as Windows reported it to the game.
std::optional<KeyCode> KeyFromScancode(SDL_Scancode scancode);

}  // namespace zenval
