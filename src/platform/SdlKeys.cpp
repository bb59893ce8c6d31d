#include "platform/SdlKeys.h"

#include <SDL_keyboard.h>

#include <string>

#include "platform/Platform.h"

namespace zenval {

namespace {

struct TKeyPair {
  SDL_Scancode Scancode;
  KeyCode Key;
};

// The keys that do not come in a run of consecutive scancodes.
constexpr TKeyPair kKeys[] = {
    {SDL_SCANCODE_RETURN, vk::Return},
    {SDL_SCANCODE_KP_ENTER, vk::Return},
    {SDL_SCANCODE_ESCAPE, vk::Escape},
    {SDL_SCANCODE_BACKSPACE, vk::Back},
    {SDL_SCANCODE_TAB, vk::Tab},
    {SDL_SCANCODE_SPACE, vk::Space},
    {SDL_SCANCODE_PAUSE, vk::Pause},
    {SDL_SCANCODE_CAPSLOCK, vk::Capital},
    {SDL_SCANCODE_PAGEUP, vk::Prior},
    {SDL_SCANCODE_PAGEDOWN, vk::Next},
    {SDL_SCANCODE_END, vk::End},
    {SDL_SCANCODE_HOME, vk::Home},
    {SDL_SCANCODE_LEFT, vk::Left},
    {SDL_SCANCODE_UP, vk::Up},
    {SDL_SCANCODE_RIGHT, vk::Right},
    {SDL_SCANCODE_DOWN, vk::Down},
    {SDL_SCANCODE_INSERT, vk::Insert},
    {SDL_SCANCODE_DELETE, vk::Delete},
    {SDL_SCANCODE_0, vk::Digit0},
    {SDL_SCANCODE_KP_0, vk::Numpad0},
    {SDL_SCANCODE_KP_MULTIPLY, vk::Multiply},
    {SDL_SCANCODE_KP_PLUS, vk::Add},
    {SDL_SCANCODE_KP_MINUS, vk::Subtract},
    {SDL_SCANCODE_KP_PERIOD, vk::Decimal},
    {SDL_SCANCODE_KP_DIVIDE, vk::Divide},
    {SDL_SCANCODE_NUMLOCKCLEAR, vk::NumLock},
    {SDL_SCANCODE_SCROLLLOCK, vk::Scroll},
    {SDL_SCANCODE_LSHIFT, vk::LShift},
    {SDL_SCANCODE_RSHIFT, vk::RShift},
    {SDL_SCANCODE_LCTRL, vk::LControl},
    {SDL_SCANCODE_RCTRL, vk::RControl},
    {SDL_SCANCODE_LALT, vk::LMenu},
    {SDL_SCANCODE_RALT, vk::RMenu},
};

// A run of consecutive scancodes with consecutive key codes.
struct TKeyRun {
  SDL_Scancode First, Last;
  KeyCode Key;
};

// SDL orders digits 1…9 then 0, so zero is in the table above.
constexpr TKeyRun kRuns[] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_Z, vk::LetterA},
    {SDL_SCANCODE_1, SDL_SCANCODE_9, vk::Digit0 + 1},
    {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, vk::Numpad0 + 1},
    {SDL_SCANCODE_F1, SDL_SCANCODE_F12, vk::F1},
};

}  // namespace

std::optional<KeyCode> KeyFromScancode(SDL_Scancode scancode) {
  for (const TKeyRun& run : kRuns) {
    if (scancode >= run.First && scancode <= run.Last) return run.Key + (scancode - run.First);
  }
  for (const TKeyPair& pair : kKeys) {
    if (pair.Scancode == scancode) return pair.Key;
  }
  return std::nullopt;
}

std::optional<KeyCode> KeyFromKeysym(const SDL_Keysym& keysym) {
  if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) return vk::LetterA + (keysym.sym - SDLK_a);
  // A letter's position that the layout gives an ASCII symbol is no letter there; one that
  // gives a non-Latin letter keeps the letter of its position.
  const bool letterPosition =
      keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z;
  if (letterPosition && keysym.sym >= 0 && keysym.sym < 0x80) return std::nullopt;
  const std::optional<KeyCode> key = KeyFromScancode(keysym.scancode);
  if (!key) return std::nullopt;
  return KeyWithNumLock(*key, (keysym.mod & KMOD_NUM) != 0);
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
  const SDL_Scancode scancode = SDL_GetScancodeFromName(std::string(name).c_str());
  if (scancode == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  return KeyFromScancode(scancode);
}

}  // namespace zenval
