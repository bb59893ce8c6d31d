#include "input/MultiInput.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "platform/HeadlessPlatform.h"

namespace zenval {
namespace {

// Takes capital letters; Letter('C') is LetterA + 2.
constexpr KeyCode Letter(char c) {
  return vk::LetterA + (c - 'A');
}
// The Num Lock state is part of the key code, because the same keypad key makes different buttons
// with it on and off.
constexpr KeyCode Keypad(int digit, bool numLock) {
  return KeyWithNumLock(vk::Numpad0 + digit, numLock);
}

PlatformEvent KeyDown(KeyCode key) {
  return {.Type = PlatformEventType::KeyDown, .Key = key};
}
PlatformEvent KeyUp(KeyCode key) {
  return {.Type = PlatformEventType::KeyUp, .Key = key};
}
PlatformEvent PadDown(PadButton b) {
  return {.Type = PlatformEventType::PadDown, .Button = b};
}
PlatformEvent MouseDown(MouseButton b) {
  return {.Type = PlatformEventType::MouseDown, .Mouse = b};
}
PlatformEvent Stick(PadAxis axis, int value) {
  return {.Type = PlatformEventType::PadMotion, .Axis = axis, .Value = value};
}
const PlatformEvent kFocusLost{.Type = PlatformEventType::FocusLost};
const PlatformEvent kFocusGained{.Type = PlatformEventType::FocusGained};

// An empty list gives 0, the set without buttons.
constexpr TInputSet Bits(std::initializer_list<int> buttons) {
  TInputSet set = 0;
  for (const int button : buttons) set |= InputBit(button);
  return set;
}

// A set as its buttons' names, so that a failure reads as buttons.
std::string Names(TInputSet set) {
  std::string names;
  // Goes up from bit 0, so equal sets give equal text; each name is followed by a space, and the
  // empty set gives an empty string.
  for (int button = 0; button < kInputButtonCount; ++button) {
    if (set & InputBit(button)) names += std::string(InputButtonName(button)) + " ";
  }
  return names;
}

// Reports no controller but still passes on injected pad events, so ignoring them is left to the
// input.
class NoPadPlatform : public THeadlessPlatform {
 public:
  bool HasPad() override { return false; }
};

// Delivers events to the input as the display's pump does.
void Send(IPlatform& platform, TMultiInput& input, const std::vector<PlatformEvent>& events) {
  // The whole list is queued before the first event is polled, and no snapshot is taken here. A
  // key's press and release in one list therefore both reach the input before the caller's next
  // Update.
  for (const PlatformEvent& event : events) platform.InjectEvent(event);
  platform.PumpEvents();
  PlatformEvent event;
  while (platform.PollEvent(event)) input.HandleEvent(event);
}

struct SourceCase {
  // Also becomes the suffix of the generated test's name, so it must be unique within its table
  // and made of letters, digits and underscores.
  const char* Name;
  std::vector<PlatformEvent> Held;
  TInputSet Buttons;
  // GoogleTest prints the parameter with this, so a failure shows the case's name instead of raw
  // bytes.
  friend std::ostream& operator<<(std::ostream& out, const SourceCase& c) { return out << c.Name; }
};

class InputSourceTest : public testing::TestWithParam<SourceCase> {};

TEST_P(InputSourceTest, HeldInputsMakeTheirButtons) {
  THeadlessPlatform platform;
  TMultiInput input(platform);
  Send(platform, input, GetParam().Held);
  input.Update();
  EXPECT_EQ(Names(input.Held()), Names(GetParam().Buttons));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, InputSourceTest,
    testing::Values(
        SourceCase{"arrows", {KeyDown(vk::Down), KeyDown(vk::Left)}, Bits({ibDown, ibLeft})},
        SourceCase{"letters", {KeyDown(Letter('H')), KeyDown(Letter('K'))}, Bits({ibLeft, ibUp})},
        SourceCase{"jl", {KeyDown(Letter('J')), KeyDown(Letter('L'))}, Bits({ibDown, ibRight})},
        SourceCase{"decide",
                   {KeyDown(vk::Space), KeyDown(vk::Return), KeyDown(Letter('Z'))},
                   Bits({ibDecide})},
        SourceCase{
            "cancel",
            {KeyDown(vk::Escape), KeyDown(vk::Insert), KeyDown(Letter('X')), KeyDown(Letter('C')),
             KeyDown(Letter('V')), KeyDown(Letter('B')), KeyDown(Letter('N'))},
            Bits({ibCancel})},
        SourceCase{"keypad2_numlock_on", {KeyDown(Keypad(2, true))}, Bits({ibDown, ibDigit0 + 2})},
        SourceCase{"keypad2_numlock_off", {KeyDown(Keypad(2, false))}, Bits({ibDown})},
        SourceCase{"keypad0_numlock_on", {KeyDown(Keypad(0, true))}, Bits({ibCancel, ibDigit0})},
        SourceCase{"keypad0_numlock_off", {KeyDown(Keypad(0, false))}, Bits({ibCancel})},
        SourceCase{"keypad9_numlock_off", {KeyDown(Keypad(9, false))}, 0},
        SourceCase{
            "point_numlock_on", {KeyDown(KeyWithNumLock(vk::Decimal, true))}, Bits({ibDecimal})},
        SourceCase{"point_numlock_off", {KeyDown(KeyWithNumLock(vk::Decimal, false))}, 0},
        SourceCase{"digits",
                   {KeyDown(vk::Digit0 + 7), KeyDown(Keypad(9, true))},
                   Bits({ibDigit0 + 7, ibDigit0 + 9})},
        SourceCase{
            "operators",
            {KeyDown(vk::Add), KeyDown(vk::Subtract), KeyDown(vk::Multiply), KeyDown(vk::Divide)},
            Bits({ibAdd, ibSubtract, ibMultiply, ibDivide})},
        SourceCase{
            "modifiers", {KeyDown(vk::RShift), KeyDown(vk::LControl)}, Bits({ibShift, ibCtrl})},
        SourceCase{"alt_blocks_keyboard_rows",
                   {KeyDown(vk::LMenu), KeyDown(vk::Return), KeyDown(vk::Down)},
                   0},
        SourceCase{
            "alt_keeps_shift_ctrl_and_pad",
            {KeyDown(vk::RMenu), KeyDown(vk::LShift), KeyDown(vk::RControl), PadDown(PadButton::A)},
            Bits({ibShift, ibCtrl, ibDecide})},
        SourceCase{"pad_buttons_1_and_3_decide",
                   {PadDown(PadButton::A), PadDown(PadButton::X)},
                   Bits({ibDecide})},
        SourceCase{"pad_button_2_cancels", {PadDown(PadButton::B)}, Bits({ibCancel})},
        SourceCase{"pad_buttons_4_to_6_shift",
                   {PadDown(PadButton::Y), PadDown(PadButton::LB), PadDown(PadButton::RB)},
                   Bits({ibShift})},
        SourceCase{"pad_dpad",
                   {PadDown(PadButton::Up), PadDown(PadButton::Left), PadDown(PadButton::Right)},
                   Bits({ibUp, ibLeft, ibRight})},
        SourceCase{"pad_dpad_down", {PadDown(PadButton::Down)}, Bits({ibDown})},
        SourceCase{
            "stick_inside_dead_zone", {Stick(PadAxis::X, 8191), Stick(PadAxis::Y, -8191)}, 0},
        SourceCase{"stick_right_up",
                   {Stick(PadAxis::X, 8192), Stick(PadAxis::Y, -8192)},
                   Bits({ibRight, ibUp})},
        SourceCase{"stick_left_down",
                   {Stick(PadAxis::X, -8192), Stick(PadAxis::Y, 8192)},
                   Bits({ibLeft, ibDown})},
        SourceCase{"stick_beyond_range",
                   {Stick(PadAxis::X, -99999), Stick(PadAxis::Y, 99999)},
                   Bits({ibLeft, ibDown})},
        SourceCase{"mouse_buttons",
                   {MouseDown(MouseButton::Left), MouseDown(MouseButton::Right)},
                   Bits({ibMouseLeft, ibMouseRight})},
        SourceCase{"alt_keeps_mouse",
                   {KeyDown(vk::LMenu), MouseDown(MouseButton::Right)},
                   Bits({ibMouseRight})},
        SourceCase{"mouse_released",
                   {MouseDown(MouseButton::Left),
                    {.Type = PlatformEventType::MouseUp, .Mouse = MouseButton::Left}},
                   0},
        SourceCase{"unmapped_keys", {KeyDown(vk::F9), KeyDown(Letter('A'))}, 0}),
    [](const testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.Name); });

TEST(MultiInputTest, WithoutAControllerItsInputsCountForNothing) {
  NoPadPlatform platform;
  TMultiInput input(platform);
  // A press and a full stick deflection, either of which would give a button if a pad were
  // reported.
  Send(platform, input, {PadDown(PadButton::A), Stick(PadAxis::X, kPadAxisMax)});
  input.Update();
  EXPECT_EQ(input.Held(), 0u);
}

TEST(MultiInputTest, AControllerPluggedInLaterIsReadAndOneRemovedIsNot) {
  class TPluggablePlatform : public THeadlessPlatform {
   public:
    bool HasPad() override { return Plugged; }
    bool Plugged = false;
  } platform;
  TMultiInput input(platform);
  Send(platform, input, {PadDown(PadButton::A)});
  input.Update();
  EXPECT_EQ(input.Held(), 0u);
  platform.Plugged = true;
  Send(platform, input, {PadDown(PadButton::B)});
  input.Update();
  EXPECT_EQ(Names(input.Held()), Names(Bits({ibDecide, ibCancel})));
  platform.Plugged = false;
  Send(platform, input, {KeyDown(vk::Down)});
  input.Update();
  EXPECT_EQ(Names(input.Held()), Names(Bits({ibDown})));
}

// Settings that remap buttons, what is then held, and how many names were ignored.
struct RemapCase {
  const char* Name;
  const char* Settings;
  std::vector<PlatformEvent> Held;
  TInputSet Buttons;
  size_t Notices = 0;
  friend std::ostream& operator<<(std::ostream& out, const RemapCase& c) { return out << c.Name; }
};

class InputRemapTest : public testing::TestWithParam<RemapCase> {};

TEST_P(InputRemapTest, SettingsReplaceAButtonsDefaults) {
  THeadlessPlatform platform;
  TMultiInput input(platform);
  std::vector<std::string> notices;
  input.LoadKeySettings(TIniFile::FromString(GetParam().Settings),
                        [&](const std::string& text) { notices.push_back(text); });
  Send(platform, input, GetParam().Held);
  input.Update();
  EXPECT_EQ(Names(input.Held()), Names(GetParam().Buttons));
  EXPECT_EQ(notices.size(), GetParam().Notices) << (notices.empty() ? "" : notices.front());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, InputRemapTest,
    testing::Values(RemapCase{"new_keys_make_the_button",
                              "[keys]\ndown = S, Keypad 5\n",
                              {KeyDown(Letter('S')), KeyDown(vk::Numpad0 + 5)},
                              Bits({ibDown, ibDigit0 + 5})},
                    RemapCase{"the_defaults_are_replaced",
                              "[keys]\nDecide=Left Shift\n",
                              {KeyDown(vk::Return), KeyDown(Letter('Z')), KeyDown(vk::LShift)},
                              Bits({ibDecide, ibShift})},
                    RemapCase{"other_buttons_keep_theirs",
                              "[keys]\ndecide=A\n",
                              {KeyDown(vk::Up)},
                              Bits({ibUp})},
                    RemapCase{"shift_can_move_and_alt_does_not_hold_it",
                              "[keys]\nshift = Tab\n",
                              {KeyDown(vk::LMenu), KeyDown(vk::Tab), KeyDown(vk::LShift)},
                              Bits({ibShift})},
                    RemapCase{"unknown_names_are_told_and_the_rest_used",
                              "[keys]\ncancel = Nonsense, Q\n",
                              {KeyDown(Letter('Q')), KeyDown(vk::Escape)},
                              Bits({ibCancel}),
                              1},
                    RemapCase{"only_unknown_names_keep_the_defaults",
                              "[keys]\ncancel = Nonsense\n",
                              {KeyDown(vk::Escape)},
                              Bits({ibCancel}),
                              1},
                    RemapCase{"more_than_eight_keys_are_cut",
                              "[keys]\nup = A,D,E,F,G,I,M,O,P\n",
                              {KeyDown(Letter('O')), KeyDown(Letter('P'))},
                              Bits({ibUp}),
                              1},
                    RemapCase{"mouse_buttons_cannot_be_mapped",
                              "[keys]\nmouse_left = A\n[pad]\nmouse_right = Pad A\n",
                              {KeyDown(Letter('A'))},
                              0,
                              2},
                    RemapCase{"pad_buttons_move",
                              "[pad]\ndecide = Pad B\ncancel = A, Pad Y\n",
                              {PadDown(PadButton::A), PadDown(PadButton::Y)},
                              Bits({ibCancel, ibShift})},
                    RemapCase{"a_pad_button_left_without_its_button_makes_nothing",
                              "[pad]\ndecide = Pad LB\n",
                              {PadDown(PadButton::A), PadDown(PadButton::X)},
                              0},
                    RemapCase{"unknown_buttons_are_told",
                              "[keys]\nJump = Space\n[pad]\nrun = Pad A\n",
                              {KeyDown(vk::Space), PadDown(PadButton::A)},
                              Bits({ibDecide}),
                              2},
                    RemapCase{"unknown_pad_buttons_are_told",
                              "[pad]\ndecide = Pad Z\n",
                              {PadDown(PadButton::A)},
                              Bits({ibDecide}),
                              1}),
    [](const testing::TestParamInfo<RemapCase>& info) { return std::string(info.param.Name); });

// One frame: events delivered, then the snapshot (or a flush), then what it shows.
struct FrameStep {
  std::vector<PlatformEvent> Events;
  // The exact sets expected after the step: what is down, what was newly pressed, and what pulses
  // in this frame.
  TInputSet Held, Triggered, Repeated;
  // Follows the keypad's layout: 2 down, 4 left, 6 right, 8 up, 0 for no direction.
  int Dir4 = 0;
  // Calls Flush in place of Update for this frame.
  bool Flush = false;
};

struct SequenceCase {
  const char* Name;
  std::vector<FrameStep> Frames;
  friend std::ostream& operator<<(std::ostream& out, const SequenceCase& c) {
    return out << c.Name;
  }
};

class InputSequenceTest : public testing::TestWithParam<SequenceCase> {};

TEST_P(InputSequenceTest, EachFrameShowsItsSets) {
  // One input object serves the whole case, so each frame starts from the state the previous one
  // left.
  THeadlessPlatform platform;
  TMultiInput input(platform);
  int frame = 0;
  for (const FrameStep& step : GetParam().Frames) {
    // Counted from 1, for the failure messages.
    ++frame;
    Send(platform, input, step.Events);
    if (step.Flush)
      input.Flush();
    else
      input.Update();
    EXPECT_EQ(Names(input.Held()), Names(step.Held)) << "frame " << frame;
    EXPECT_EQ(Names(input.Triggered()), Names(step.Triggered)) << "frame " << frame;
    EXPECT_EQ(Names(input.Repeated()), Names(step.Repeated)) << "frame " << frame;
    EXPECT_EQ(input.Dir4(), step.Dir4) << "frame " << frame;
  }
}

constexpr TInputSet kDecide = InputBit(ibDecide);

// Only one button pulses at a time: the newest press, or the higher bit of two in the same frame.
// Once Escape is released, the Left still held stays in Held but does not pulse again. For Dir4
// the axis pressed last wins, and releasing it returns to the other: Up gives 8, adding Left 4,
// releasing Left 8. Keys pressed while focus is away stay hidden, then count as new presses when
// it returns. After a flush a held key remains in Held without being a new press.
INSTANTIATE_TEST_SUITE_P(
    Rules, InputSequenceTest,
    testing::Values(
        SequenceCase{"tap_between_frames_is_triggered_once_never_held",
                     {{{KeyDown(Letter('Z')), KeyUp(Letter('Z'))}, 0, kDecide, 0}, {{}, 0, 0, 0}}},
        SequenceCase{"of_two_presses_the_higher_bit_repeats",
                     {{{KeyDown(vk::Down), KeyDown(Letter('Z'))},
                       Bits({ibDown, ibDecide}),
                       Bits({ibDown, ibDecide}),
                       kDecide,
                       2}}},
        SequenceCase{"a_new_press_takes_over_and_its_release_stops_the_pulses",
                     {{{KeyDown(vk::Left)}, Bits({ibLeft}), Bits({ibLeft}), Bits({ibLeft}), 4},
                      {{KeyDown(vk::Escape)},
                       Bits({ibLeft, ibCancel}),
                       Bits({ibCancel}),
                       Bits({ibCancel}),
                       4},
                      {{KeyUp(vk::Escape)}, Bits({ibLeft}), 0, 0, 4}}},
        SequenceCase{
            "the_axis_added_last_wins",
            {{{KeyDown(vk::Up)}, Bits({ibUp}), Bits({ibUp}), Bits({ibUp}), 8},
             {{KeyDown(vk::Left)}, Bits({ibUp, ibLeft}), Bits({ibLeft}), Bits({ibLeft}), 4},
             {{KeyUp(vk::Left)}, Bits({ibUp}), 0, 0, 8},
             {{KeyUp(vk::Up), KeyDown(vk::Right)},
              Bits({ibRight}),
              Bits({ibRight}),
              Bits({ibRight}),
              6},
             {{KeyDown(vk::Down)}, Bits({ibRight, ibDown}), Bits({ibDown}), Bits({ibDown}), 2},
             {{KeyUp(vk::Down)}, Bits({ibRight}), 0, 0, 6}}},
        SequenceCase{"releasing_alt_while_enter_is_held_presses_decide",
                     {{{KeyDown(vk::LMenu), KeyDown(vk::Return)}, 0, 0, 0},
                      {{KeyUp(vk::LMenu)}, kDecide, kDecide, kDecide}}},
        SequenceCase{"focus_loss_empties_all_and_a_key_held_across_is_new",
                     {{{KeyDown(Letter('Z'))}, kDecide, kDecide, kDecide},
                      {{kFocusLost, KeyDown(Letter('X'))}, 0, 0, 0},
                      {{kFocusGained},
                       Bits({ibDecide, ibCancel}),
                       Bits({ibDecide, ibCancel}),
                       Bits({ibCancel})}}},
        SequenceCase{"flush_forgets_a_held_decide",
                     {{{KeyDown(Letter('Z'))}, kDecide, 0, 0, 0, true}, {{}, kDecide, 0, 0}}}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.Name); });

TEST(MultiInputTest, AHeldKeyPulsesAtCountsOneTwentyFourAndEveryFourAfter) {
  THeadlessPlatform platform;
  TMultiInput input(platform);
  // The key goes down once; holding it needs no further events, since the pulses come from
  // counting Update calls.
  Send(platform, input, {KeyDown(vk::Down)});
  std::vector<int> pulses;
  std::vector<int> presses;
  // The first repeat comes 23 updates after the press and later ones 4 apart. Running to 41 also
  // shows that the frame after the pulse at 40 is quiet.
  for (int count = 1; count <= 41; ++count) {
    input.Update();
    if (input.Repeated(ibDown)) pulses.push_back(count);
    if (input.Triggered(ibDown)) presses.push_back(count);
  }
  EXPECT_EQ(pulses, (std::vector<int>{1, 24, 28, 32, 36, 40}));
  EXPECT_EQ(presses, std::vector<int>{1});
}

TEST(MultiInputTest, FocusLossEmptiesTheFrameSetsAtOnce) {
  THeadlessPlatform platform;
  TMultiInput input(platform);
  Send(platform, input, {KeyDown(Letter('Z'))});
  input.Update();
  // The sets must be filled first, or finding them empty below would prove nothing.
  ASSERT_EQ(input.Held(), kDecide);
  // No Update follows, so handling the event must itself empty the sets; waiting for the next
  // snapshot would leave Decide visible until then.
  Send(platform, input, {kFocusLost});
  EXPECT_EQ(input.Held(), 0u);
  EXPECT_EQ(input.Triggered(), 0u);
  EXPECT_EQ(input.Repeated(), 0u);
}

TEST(MultiInputTest, DumpNamesFollowTheBitNumbers) {
  EXPECT_EQ(InputButtonName(ibDown), "down");
  EXPECT_EQ(InputButtonName(ibMouseRight), "mouse_right");
  EXPECT_EQ(InputButtonName(ibCtrl), "ctrl");
  EXPECT_EQ(InputButtonName(ibDigit0 + 9), "digit9");
  EXPECT_EQ(InputButtonName(ibAdd), "add");
  EXPECT_EQ(InputButtonName(ibDecimal), "decimal");
  // The index just past the last button gives an empty name.
  EXPECT_EQ(InputButtonName(kInputButtonCount), "");
}

}  // namespace
}  // namespace zenval
