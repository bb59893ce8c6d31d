#pragma once

// The keyboard, the first game controller and the two mouse buttons as one set of 25 logical
// buttons, read once a frame as the buttons held, those newly pressed, a key-repeat pulse and a
// four-way direction.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/JsonObject.h"
#include "files/IniFile.h"
#include "platform/Platform.h"

namespace zenval {

// Bit numbers of the logical buttons.
enum TInputButton : uint8_t {
  ibDown,
  ibLeft,
  ibRight,
  ibUp,
  ibDecide,
  ibCancel,
  ibMouseLeft,
  ibMouseRight,
  ibShift,
  ibCtrl,
  ibDigit0,  // ibDigit0 + d for the digit d
  ibAdd = ibDigit0 + 10,
  ibSubtract,
  ibMultiply,
  ibDivide,
  ibDecimal,
};
constexpr int kInputButtonCount = ibDecimal + 1;
constexpr int kKeySlotCount = 8;

// A set of logical buttons, bit n for button n.
using TInputSet = uint32_t;
constexpr TInputSet InputBit(int button) {
  return TInputSet{1} << button;
}

// The name of a button in state dumps: "down", "decide", "digit0" …
std::string_view InputButtonName(int button);

// The settings' sections that remap the keys and the controller's buttons.
constexpr const char* kKeysSection = "keys";
constexpr const char* kPadSection = "pad";

class TMultiInput {
 public:
  // Fills the default keys and sets the controller's dead zone.
  explicit TMultiInput(IPlatform& platform);

  // Applies the settings' [keys] and [pad] sections: each key is a button's dump name, its value
  // a comma-separated list of SDL key names or controller buttons ("Pad A" …) that replace the
  // button's defaults. notice hears every name or button that was ignored.
  void LoadKeySettings(const TIniFile& settings,
                       const std::function<void(const std::string&)>& notice);

  // Takes in a delivered event: every key, controller and focus event recomposes the held
  // set from what the platform holds now. Losing the focus empties every set, and nothing
  // registers until the focus comes back.
  void HandleEvent(const PlatformEvent& event);
  // The frame's snapshot: held, newly pressed since the last one, the repeat pulse, Dir4.
  void Update();
  // Two snapshots in a row: forgets every press made so far, as after a transition.
  void Flush();

  TInputSet Held() const { return Held_; }
  TInputSet Triggered() const { return Triggered_; }
  TInputSet Repeated() const { return Repeated_; }
  // "input": the buttons held, newly pressed and repeating, each a list of their names.
  void DumpState(TJsonObject& dump) const;
  bool Held(TInputButton button) const { return Held_ & InputBit(button); }
  // A keyboard key held now, whatever the settings map: test play's debug keys. None while the
  // window has lost the focus.
  bool KeyHeld(KeyCode key) const { return Active_ && Platform_.IsKeyHeld(key); }
  bool Triggered(TInputButton button) const { return Triggered_ & InputBit(button); }
  bool Repeated(TInputButton button) const { return Repeated_ & InputBit(button); }
  // 0 none, 2 down, 4 left, 6 right, 8 up.
  int Dir4() const { return Dir4_; }

  static constexpr int RepeatInterval = 4;  // frames between pulses; the first comes after 6×

 private:
  void SetDefaultKeys();
  void LoadKeyRow(int button, std::string_view list,
                  const std::function<void(const std::string&)>& notice);
  void LoadPadRow(int button, std::string_view list,
                  const std::function<void(const std::string&)>& notice);
  void InitJoystick();
  // The logical buttons the held physical inputs make now.
  TInputSet Compose() const;
  TInputSet ComposeJoystick() const;
  void Poll();
  void UpdateRepeat();
  void UpdateDir4();

  IPlatform& Platform_;
  // Rows are logical buttons, slots hold virtual-key codes, 0 an empty slot.
  std::array<std::array<KeyCode, kKeySlotCount>, kInputButtonCount> KeyTable_{};
  // Shift and Ctrl, read whether Alt is held or not.
  std::array<std::array<KeyCode, kKeySlotCount>, 2> ModifierKeys_{};
  // The logical buttons each controller button makes.
  std::array<TInputSet, kPadButtonCount> PadButtons_{};
  bool Active_ = true;
  int JoyXLow_ = 0, JoyXHigh_ = 0, JoyYLow_ = 0, JoyYHigh_ = 0;

  TInputSet Level_ = 0;         // composed at the latest event
  TInputSet PressedSince_ = 0;  // went down at any event since the last snapshot
  TInputSet Held_ = 0;
  TInputSet Triggered_ = 0;
  TInputSet Repeated_ = 0;
  int Dir4_ = 0;
  int RepeatKey_ = 0;
  int64_t RepeatCount_ = 0;  // frames since RepeatKey was pressed, from 1
  int LastAxis_ = 0;         // the axis pressed alone most recently: 0 vertical, 1 horizontal
};

}  // namespace zenval
