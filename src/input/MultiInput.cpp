#include "input/MultiInput.h"

#include <bit>

namespace zenval {

namespace {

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
}

// The dead zone is ±25 % of the half range around the centre, on both axes.
void TMultiInput::InitJoystick() {
  NoJoystick_ = !Platform_.HasPad();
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
    Poll();
  } else if (Active_ && IsInputEvent(event.Type)) {
    Poll();
  }
}

void TMultiInput::Poll() {
  const TInputSet old = Level_;
  Level_ = Compose();
  PressedSince_ |= Level_ & ~old;
}

TInputSet TMultiInput::Compose() const {
  TInputSet set = NoJoystick_ ? 0 : ComposeJoystick();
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
  if (Platform_.IsKeyHeld(vk::Shift)) set |= InputBit(ibShift);
  if (Platform_.IsKeyHeld(vk::Control)) set |= InputBit(ibCtrl);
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
  for (const TPadSource& source : kPadSources) {
    if (Platform_.IsPadHeld(source.Button)) set |= InputBit(source.Input);
  }
  return set;
}

void TMultiInput::Update() {
  Held_ = Level_;
  Triggered_ = PressedSince_;
  PressedSince_ = 0;
  UpdateRepeat();
  UpdateDir4();
}

void TMultiInput::Flush() {
  Update();
  Update();
}

// One key repeats at a time: the highest button newly pressed takes over, and pulses on its
// first frame, at count 6 × RepeatInterval and every RepeatInterval frames after.
void TMultiInput::UpdateRepeat() {
  if (Triggered_ != 0) {
    RepeatCount_ = 1;
    RepeatKey_ = std::bit_width(Triggered_) - 1;
  }
  Repeated_ = 0;
  if (RepeatCount_ <= 0 || !(Held_ & InputBit(RepeatKey_))) return;
  if (RepeatCount_ == 1 ||
      (RepeatCount_ >= 6 * RepeatInterval && RepeatCount_ % RepeatInterval == 0))
    Repeated_ = InputBit(RepeatKey_);
  ++RepeatCount_;
}

// Of two held axes the one added last wins.
void TMultiInput::UpdateDir4() {
  int dx = (Held(ibRight) ? 1 : 0) - (Held(ibLeft) ? 1 : 0);
  int dy = (Held(ibDown) ? 1 : 0) - (Held(ibUp) ? 1 : 0);
  if (dx != 0 && dy != 0) {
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
