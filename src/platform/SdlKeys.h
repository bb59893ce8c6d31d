#pragma once

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <optional>

#include "platform/Keys.h"

namespace zenval {

// The virtual-key code of a physical key, or nothing for a key the game has no code for.
// The keypad's Enter reads as Return, as Windows reported it to the game.
std::optional<KeyCode> KeyFromScancode(SDL_Scancode scancode);

// The virtual-key code of a key event. Letters follow the keyboard layout, as virtual keys
// do (the key labelled A on any layout is 'A'); every other key is taken by its position,
// and the keypad follows NumLock.
std::optional<KeyCode> KeyFromKeysym(const SDL_Keysym& keysym);

}  // namespace zenval
