/*
 * Checks the lookups that turn key and controller button names into codes, and the text of a
 * display error. Both lookups ignore case and return an empty optional for a name they don't know,
 * so a caller can tell an unknown name from a valid code. The two sets of names are kept apart: a
 * pad name is no key, and a key name is no pad button.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "platform/Platform.h"

namespace zenval {
namespace {

struct KeyNameCase {
  const char* Name;
  std::optional<KeyCode> Key;
  // GoogleTest prints parameters through this operator, so a failing case shows its quoted name
  // instead of raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const KeyNameCase& c) {
    return out << '"' << c.Name << '"';
  }
};

class KeyFromNameTest : public testing::TestWithParam<KeyNameCase> {};

TEST_P(KeyFromNameTest, NamesTheGamesKeyCode) {
  EXPECT_EQ(KeyFromName(GetParam().Name), GetParam().Key);
}

INSTANTIATE_TEST_SUITE_P(
    Names, KeyFromNameTest,
    testing::Values(KeyNameCase{"Return", vk::Return}, KeyNameCase{"return", vk::Return},
                    KeyNameCase{"Keypad Enter", vk::Return}, KeyNameCase{"Left Shift", vk::LShift},
                    KeyNameCase{"right ctrl", vk::RControl}, KeyNameCase{"Left Alt", vk::LMenu},
                    KeyNameCase{"F1", vk::F1}, KeyNameCase{"F12", vk::F12},
                    KeyNameCase{"Keypad 0", vk::Numpad0}, KeyNameCase{"Keypad 8", vk::Numpad0 + 8},
                    KeyNameCase{"Keypad *", vk::Multiply}, KeyNameCase{"Keypad .", vk::Decimal},
                    KeyNameCase{"A", vk::LetterA}, KeyNameCase{"Z", vk::LetterA + 25},
                    KeyNameCase{"0", vk::Digit0}, KeyNameCase{"1", vk::Digit0 + 1},
                    KeyNameCase{"9", vk::Digit0 + 9}, KeyNameCase{"Space", vk::Space},
                    KeyNameCase{"Escape", vk::Escape}, KeyNameCase{"PageDown", vk::Next},
                    KeyNameCase{"Left GUI", std::nullopt}, KeyNameCase{"Pad A", std::nullopt},
                    KeyNameCase{"Nokey", std::nullopt}, KeyNameCase{"", std::nullopt}));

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
