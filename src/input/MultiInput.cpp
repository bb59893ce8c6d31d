#include "input/MultiInput.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <vector>

namespace zenval {

namespace {

// Indexed by TInputButton, so the order must follow the enum.
constexpr std::string_view kButtonNames[kInputButtonCount] = {
    "down",        "left",     "right",  "up",     "decide", "cancel", "mouse_left",
    "mouse_right", "shift",    "ctrl",   "digit0", "digit1", "digit2", "digit3",
    "digit4",      "digit5",   "digit6", "digit7", "digit8", "digit9", "add",
    "subtract",    "multiply", "divide", "decimal"};

constexpr KeyCode Letter(char c) {
  return vk::LetterA + (c - 'A');
}

struct TPadSource {
  PadButton Button;
  TInputButton Input;
};

// The game's joystick buttons 1 and 3 decide, 2 cancels, 4–6 shift; the D-pad walks.
constexpr TPadSource kPadSources[] = {
    {PadButton::A, ibDecide},    {PadButton::B, ibCancel},  {PadButton::X, ibDecide},
    {PadButton::Y, ibShift},     {PadButton::LB, ibShift},  {PadButton::RB, ibShift},
    {PadButton::Up, ibUp},       {PadButton::Down, ibDown}, {PadButton::Left, ibLeft},
    {PadButton::Right, ibRight},
};

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The names of a comma-separated list, blanks around each dropped, empty ones left out.
std::vector<std::string_view> ListItems(std::string_view list) {
  std::vector<std::string_view> items;
  for (size_t begin = 0; begin <= list.size();) {
    const size_t comma = std::min(list.find(',', begin), list.size());
    if (const std::string_view item = Trim(list.substr(begin, comma - begin)); !item.empty())
      items.push_back(item);
    begin = comma + 1;
  }
  return items;
}

bool IsMouseButton(int button) {
  return button == ibMouseLeft || button == ibMouseRight;
}

// A set of buttons as a JSON list of their names, in bit order.
std::string InputNames(TInputSet set) {
  std::string list = "[";
  for (int button = 0; button < kInputButtonCount; ++button) {
    if (!(set & InputBit(button))) continue;
    if (list.size() > 1) list += ", ";
    list += JsonQuoted(kButtonNames[button]);
  }
  return list + "]";
}

}  // namespace

std::string_view InputButtonName(int button) {
  return button >= 0 && button < kInputButtonCount ? kButtonNames[button] : std::string_view();
}

TMultiInput::TMultiInput(IPlatform& platform) : Platform_(platform) {
  SetDefaultKeys();
  InitJoystick();
}

void TMultiInput::SetDefaultKeys() {
  KeyTable_ = {};
  KeyTable_[ibDown] = {vk::Down, vk::Numpad0 + 2, Letter('J')};
  KeyTable_[ibLeft] = {vk::Left, vk::Numpad0 + 4, Letter('H')};
  KeyTable_[ibRight] = {vk::Right, vk::Numpad0 + 6, Letter('L')};
  KeyTable_[ibUp] = {vk::Up, vk::Numpad0 + 8, Letter('K')};
  KeyTable_[ibDecide] = {vk::Space, vk::Return, 0, Letter('Z')};
  KeyTable_[ibCancel] = {vk::Escape,  vk::Numpad0, vk::Insert,  Letter('X'),
                         Letter('C'), Letter('V'), Letter('B'), Letter('N')};
  for (int d = 0; d < 10; ++d) KeyTable_[ibDigit0 + d] = {vk::Numpad0 + d, vk::Digit0 + d};
  KeyTable_[ibAdd] = {vk::Add};
  KeyTable_[ibSubtract] = {vk::Subtract};
  KeyTable_[ibMultiply] = {vk::Multiply};
  KeyTable_[ibDivide] = {vk::Divide};
  KeyTable_[ibDecimal] = {vk::Decimal};
  ModifierKeys_ = {{{vk::Shift}, {vk::Control}}};
  PadButtons_ = {};
  for (const TPadSource& source : kPadSources)
    PadButtons_[static_cast<size_t>(source.Button)] |= InputBit(source.Input);
}

void TMultiInput::LoadKeySettings(const TIniFile& settings,
                                  const std::function<void(const std::string&)>& notice) {
  for (const char* section : {kKeysSection, kPadSection}) {
    for (const std::string& name : settings.KeyNames(section)) {
      if (std::find(std::begin(kButtonNames), std::end(kButtonNames), name) ==
          std::end(kButtonNames))
        notice("[" + std::string(section) + "] " + name + ": no button is named so; ignored");
    }
  }
  for (int button = 0; button < kInputButtonCount; ++button) {
    for (const bool pad : {false, true}) {
      const char* section = pad ? kPadSection : kKeysSection;
      const std::optional<std::string> list = settings.ReadString(section, kButtonNames[button]);
      if (!list || ListItems(*list).empty()) continue;
      if (IsMouseButton(button))
        notice("[" + std::string(section) + "] " + std::string(kButtonNames[button]) +
               ": the mouse buttons cannot be mapped; ignored");
      else if (pad)
        LoadPadRow(button, *list, notice);
      else
        LoadKeyRow(button, *list, notice);
    }
  }
}

// Shift and Ctrl have rows of their own, so that Alt does not hold them back.
void TMultiInput::LoadKeyRow(int button, std::string_view list,
                             const std::function<void(const std::string&)>& notice) {
  std::array<KeyCode, kKeySlotCount> row{};
  size_t used = 0;
  const std::string where = "[keys] " + std::string(kButtonNames[button]) + ": ";
  for (const std::string_view name : ListItems(list)) {
    const std::optional<KeyCode> key = KeyFromName(name);
    if (!key) {
      notice(where + "no key is named \"" + std::string(name) + "\"; ignored");
    } else if (used == row.size()) {
      notice(where + "at most " + std::to_string(kKeySlotCount) + " keys; \"" + std::string(name) +
             "\" is ignored");
    } else {
      row[used++] = *key;
    }
  }
  if (used == 0) return;  // the defaults stay rather than leave the button without a key
  if (button == ibShift || button == ibCtrl)
    ModifierKeys_[button - ibShift] = row;
  else
    KeyTable_[button] = row;
}

void TMultiInput::LoadPadRow(int button, std::string_view list,
                             const std::function<void(const std::string&)>& notice) {
  TInputSet makes = 0;  // bit n: the controller button n is named
  for (const std::string_view name : ListItems(list)) {
    std::optional<PadButton> pad = PadButtonFromName(name);
    if (!pad) pad = PadButtonFromName("Pad " + std::string(name));
    if (pad)
      makes |= InputBit(static_cast<int>(*pad));
    else
      notice("[pad] " + std::string(kButtonNames[button]) + ": no controller button is named \"" +
             std::string(name) + "\"; ignored");
  }
  if (makes == 0) return;
  for (size_t pad = 0; pad < kPadButtonCount; ++pad) {
    PadButtons_[pad] &= ~InputBit(button);
    if (makes & InputBit(static_cast<int>(pad))) PadButtons_[pad] |= InputBit(button);
  }
}

// The dead zone is ±25 % of the half range around the centre, on both axes.
void TMultiInput::InitJoystick() {
  const int centre = (kPadAxisMin + kPadAxisMax) / 2;
  const int margin = (kPadAxisMax - kPadAxisMin) / 2 * 25 / 100;
  JoyXLow_ = JoyYLow_ = centre - margin;
  JoyXHigh_ = JoyYHigh_ = centre + margin;
}

void TMultiInput::HandleEvent(const PlatformEvent& event) {
  if (event.Type == PlatformEventType::FocusLost) {
    Active_ = false;
    Level_ = PressedSince_ = Held_ = Triggered_ = Repeated_ = 0;
  } else if (event.Type == PlatformEventType::FocusGained) {
    Active_ = true;
    // Level_ was emptied when the focus went, so keys already down on its return count as new
    // presses.
    Poll();
  } else if (Active_ && IsInputEvent(event.Type)) {
    Poll();
  }
}

void TMultiInput::Poll() {
  const TInputSet old = Level_;
  Level_ = Compose();
  // Adds the bits that are in the new level but not in the old: 0011 followed by 0110 adds 0100. A
  // release before the snapshot does not take the press back.
  PressedSince_ |= Level_ & ~old;
}

TInputSet TMultiInput::Compose() const {
  // Asked every time: a controller may be plugged in or out while the game runs.
  TInputSet set = Platform_.HasPad() ? ComposeJoystick() : 0;
  // So that Alt+Enter, the display's toggle, never reads as Decide.
  if (!Platform_.IsKeyHeld(vk::Menu)) {
    for (int row = 0; row < kInputButtonCount; ++row) {
      for (const KeyCode key : KeyTable_[row]) {
        if (key != 0 && Platform_.IsKeyHeld(key)) set |= InputBit(row);
      }
    }
  }
  if (Platform_.IsMouseHeld(MouseButton::Left)) set |= InputBit(ibMouseLeft);
  if (Platform_.IsMouseHeld(MouseButton::Right)) set |= InputBit(ibMouseRight);
  for (int row = 0; row < 2; ++row) {
    for (const KeyCode key : ModifierKeys_[row]) {
      if (key != 0 && Platform_.IsKeyHeld(key)) set |= InputBit(ibShift + row);
    }
  }
  return set;
}

TInputSet TMultiInput::ComposeJoystick() const {
  TInputSet set = 0;
  const int x = Platform_.PadPosition(PadAxis::X);
  const int y = Platform_.PadPosition(PadAxis::Y);
  if (x < JoyXLow_) set |= InputBit(ibLeft);
  if (x > JoyXHigh_) set |= InputBit(ibRight);
  if (y < JoyYLow_) set |= InputBit(ibUp);
  if (y > JoyYHigh_) set |= InputBit(ibDown);
  for (size_t pad = 0; pad < kPadButtonCount; ++pad) {
    if (Platform_.IsPadHeld(static_cast<PadButton>(pad))) set |= PadButtons_[pad];
  }
  return set;
}

void TMultiInput::Update() {
  // The held and triggered sets must be in place before the two calls below, which read them.
  Held_ = Level_;
  Triggered_ = PressedSince_;
  PressedSince_ = 0;
  UpdateRepeat();
  UpdateDir4();
}

void TMultiInput::Flush() {
  // The first call moves waiting presses into Triggered_, the second replaces them with the
  // emptied PressedSince_. Buttons still down stay in Held_.
  Update();
  Update();
}

// One key repeats at a time: the highest button newly pressed takes over, and pulses on its
// first frame, at count 6 × RepeatInterval and every RepeatInterval frames after.
void TMultiInput::UpdateRepeat() {
  if (Triggered_ != 0) {
    RepeatCount_ = 1;
    // Down and decide pressed together are 10001, whose bit width 5 gives button 4, decide.
    RepeatKey_ = std::bit_width(Triggered_) - 1;
  }
  Repeated_ = 0;
  // Releasing the repeating key ends the repeat; another key still held does not take over until
  // it is pressed again.
  if (RepeatCount_ <= 0 || !(Held_ & InputBit(RepeatKey_))) return;
  // With an interval of 4 the pulses fall on counts 1, 24, 28, 32 and so on.
  if (RepeatCount_ == 1 ||
      (RepeatCount_ >= 6 * RepeatInterval && RepeatCount_ % RepeatInterval == 0))
    Repeated_ = InputBit(RepeatKey_);
  ++RepeatCount_;
}

// Of two held axes the one added last wins.
void TMultiInput::UpdateDir4() {
  // Opposite directions held together cancel to 0.
  int dx = (Held(ibRight) ? 1 : 0) - (Held(ibLeft) ? 1 : 0);
  int dy = (Held(ibDown) ? 1 : 0) - (Held(ibUp) ? 1 : 0);
  if (dx != 0 && dy != 0) {
    // A last lone axis of 0 means the vertical was there first, so the horizontal wins: holding up
    // and then adding right gives 6.
    if (LastAxis_ == 0)
      dy = 0;
    else
      dx = 0;
  } else if (dx != 0) {
    LastAxis_ = 1;
  } else if (dy != 0) {
    LastAxis_ = 0;
  }
  Dir4_ = 0;
  if (dy > 0) Dir4_ = 2;
  if (dx < 0) Dir4_ = 4;
  if (dx > 0) Dir4_ = 6;
  if (dy < 0) Dir4_ = 8;
}

void TMultiInput::DumpState(TJsonObject& dump) const {
  TJsonObject input;
  input.AddJson("held", InputNames(Held_));
  input.AddJson("pressed", InputNames(Triggered_));
  input.AddJson("repeated", InputNames(Repeated_));
  dump.AddJson("input", input.Inline());
}

}  // namespace zenval
