#include <gtest/gtest.h>

#include <optional>

#include "platform/Platform.h"
#include "support/NamedCase.h"

namespace zenval {
namespace {

struct KeyNameCase : TNamedCase {
  const char* KeyName;
  std::optional<KeyCode> Key;
};

class KeyFromNameTest : public testing::TestWithParam<KeyNameCase> {};

TEST_P(KeyFromNameTest, NamesTheGamesKeyCode) {
  EXPECT_EQ(KeyFromName(GetParam().KeyName), GetParam().Key) << GetParam().KeyName;
}

INSTANTIATE_TEST_SUITE_P(
    Names, KeyFromNameTest,
    testing::Values(
        KeyNameCase{{"Return"}, "Return", vk::Return},
        KeyNameCase{{"LowerCaseReturn"}, "return", vk::Return},
        KeyNameCase{{"KeypadEnter"}, "Keypad Enter", vk::Return},
        KeyNameCase{{"LeftShift"}, "Left Shift", vk::LShift},
        KeyNameCase{{"LowerCaseRightCtrl"}, "right ctrl", vk::RControl},
        KeyNameCase{{"LeftAlt"}, "Left Alt", vk::LMenu}, KeyNameCase{{"F1"}, "F1", vk::F1},
        KeyNameCase{{"F12"}, "F12", vk::F12}, KeyNameCase{{"Keypad0"}, "Keypad 0", vk::Numpad0},
        KeyNameCase{{"Keypad8"}, "Keypad 8", vk::Numpad0 + 8},
        KeyNameCase{{"KeypadStar"}, "Keypad *", vk::Multiply},
        KeyNameCase{{"KeypadPoint"}, "Keypad .", vk::Decimal}, KeyNameCase{{"A"}, "A", vk::LetterA},
        KeyNameCase{{"Z"}, "Z", vk::LetterA + 25}, KeyNameCase{{"Digit0"}, "0", vk::Digit0},
        KeyNameCase{{"Digit1"}, "1", vk::Digit0 + 1}, KeyNameCase{{"Digit9"}, "9", vk::Digit0 + 9},
        KeyNameCase{{"Space"}, "Space", vk::Space}, KeyNameCase{{"Escape"}, "Escape", vk::Escape},
        KeyNameCase{{"PageDown"}, "PageDown", vk::Next},
        KeyNameCase{{"LeftGuiIsNoGameKey"}, "Left GUI", std::nullopt},
        KeyNameCase{{"PadButtonIsNoKey"}, "Pad A", std::nullopt},
        KeyNameCase{{"UnknownName"}, "Nokey", std::nullopt},
        KeyNameCase{{"EmptyName"}, "", std::nullopt}),
    TCaseName());

TEST(PadButtonFromNameTest, NamesEveryButtonAndNothingElse) {
  // Matching is exact apart from case: the prefix alone, a bare "A" and a trailing space all fail.
  const std::vector<std::pair<const char*, std::optional<PadButton>>> cases = {
      {"Pad A", PadButton::A},         {"pad b", PadButton::B},       {"PAD X", PadButton::X},
      {"Pad Y", PadButton::Y},         {"Pad LB", PadButton::LB},     {"Pad RB", PadButton::RB},
      {"Pad Up", PadButton::Up},       {"Pad Down", PadButton::Down}, {"Pad Left", PadButton::Left},
      {"Pad Right", PadButton::Right}, {"Pad Start", std::nullopt},   {"Pad", std::nullopt},
      {"Pad A ", std::nullopt},        {"A", std::nullopt},           {"", std::nullopt},
  };
  for (const auto& [name, button] : cases) EXPECT_EQ(PadButtonFromName(name), button) << name;
}

TEST(DisplayErrorTest, MessageNamesTheFailingCall) {
  EXPECT_STREQ(EDisplayError("SDL_CreateWindow", "No available video device").what(),
               "Display error\n(SDL_CreateWindow: No available video device)");
}

}  // namespace
}  // namespace zenval
