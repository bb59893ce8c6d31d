#pragma once

#include <cstdint>

namespace zenval {

// Physical keys are named by the virtual-key codes of the game's key table, so that the
// table's defaults read as the original's. Each backend maps its own key codes to these.
using KeyCode = uint32_t;

namespace vk {
constexpr KeyCode Back = 0x08, Tab = 0x09, Clear = 0x0C, Return = 0x0D, Shift = 0x10,
                  Control = 0x11, Menu = 0x12, Pause = 0x13, Capital = 0x14, Escape = 0x1B,
                  Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24, Left = 0x25,
                  Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D, Delete = 0x2E;
constexpr KeyCode Digit0 = 0x30;   // '0'…'9' are 0x30…0x39
constexpr KeyCode LetterA = 0x41;  // 'A'…'Z' are 0x41…0x5A
constexpr KeyCode Numpad0 = 0x60;  // keypad 0…9 are 0x60…0x69
constexpr KeyCode Multiply = 0x6A, Add = 0x6B, Subtract = 0x6D, Decimal = 0x6E, Divide = 0x6F;
constexpr KeyCode F1 = 0x70;  // F1…F12 are 0x70…0x7B
constexpr KeyCode F4 = 0x73, F5 = 0x74, F8 = 0x77, F9 = 0x78, F10 = 0x79, F12 = 0x7B;
constexpr KeyCode NumLock = 0x90, Scroll = 0x91;
constexpr KeyCode LShift = 0xA0, RShift = 0xA1, LControl = 0xA2, RControl = 0xA3, LMenu = 0xA4,
                  RMenu = 0xA5;
}  // namespace vk

// The code a keypad key reports: its digit or point with NumLock on; with it off, the key
// printed beneath (keypad 2 is Down, 0 Insert, the point Delete), as the game's platform
// reported the keypad.
constexpr KeyCode KeyWithNumLock(KeyCode key, bool numLock) {
  constexpr KeyCode kBeneathDigit[10] = {vk::Insert, vk::End,   vk::Down, vk::Next, vk::Left,
                                         vk::Clear,  vk::Right, vk::Home, vk::Up,   vk::Prior};
  if (numLock) return key;
  if (key >= vk::Numpad0 && key <= vk::Numpad0 + 9) return kBeneathDigit[key - vk::Numpad0];
  if (key == vk::Decimal) return vk::Delete;
  return key;
}

}  // namespace zenval
