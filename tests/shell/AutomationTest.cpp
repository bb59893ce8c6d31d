#include "shell/Automation.h"

#include <gtest/gtest.h>

#include <tuple>

#include "shell/CommandLine.h"

namespace zenval {
namespace {

using Kind = TScriptAction::Kind;

TEST(AutomationScript, ParsesEveryActionInFrameOrder) {
  const auto actions = ParseScript(
      "# a comment\n"
      "30 shot a.png\n"
      "10 tap Keypad 8\n"
      "12 tap Left Shift 5   # held five frames\n"
      "\n"
      "5 down F12\r\n"
      "9 up f12\n"
      "40 dump /tmp/state.json\n"
      "41 quit\n",
      "run");
  struct Expected {
    uint64_t Frame;
    Kind What;
    KeyCode Key;
    std::string Path;
  };
  const std::vector<Expected> expected = {
      {5, Kind::Down, vk::F12, ""},
      {9, Kind::Up, vk::F12, ""},
      {10, Kind::Down, vk::Numpad0 + 8, ""},
      {12, Kind::Up, vk::Numpad0 + 8, ""},
      {12, Kind::Down, vk::LShift, ""},
      {17, Kind::Up, vk::LShift, ""},
      {30, Kind::Shot, 0, "run/a.png"},
      {40, Kind::Dump, 0, "/tmp/state.json"},
      {41, Kind::Quit, 0, ""},
  };
  ASSERT_EQ(actions.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actions[i].Frame, expected[i].Frame) << i;
    EXPECT_EQ(actions[i].What, expected[i].What) << i;
    EXPECT_EQ(actions[i].Key, expected[i].Key) << i;
    EXPECT_EQ(actions[i].Path, expected[i].Path) << i;
  }
}

TEST(AutomationScript, AByteOrderMarkAtTheTopIsSkippedAndNowhereElse) {
  const auto actions = ParseScript(
      "\xEF\xBB\xBF"
      "7 quit\n",
      "/");
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].Frame, 7u);
  EXPECT_EQ(actions[0].What, Kind::Quit);
  EXPECT_THROW(ParseScript("7 quit\n\xEF\xBB\xBF"
                           "8 quit\n",
                           "/"),
               EUsageError);
}

TEST(AutomationScript, ControllerButtonsAreNamedAsPads) {
  const auto actions = ParseScript("20 tap pad lb 3\n21 down Pad Right\n", "/");
  // The tap of 3 from frame 20 ends at 23, so the press at 21 from the next line sorts between its
  // halves.
  const std::vector<std::tuple<uint64_t, Kind, PadButton>> expected = {
      {20, Kind::Down, PadButton::LB},
      {21, Kind::Down, PadButton::Right},
      {23, Kind::Up, PadButton::LB}};
  ASSERT_EQ(actions.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actions[i].Frame, std::get<0>(expected[i])) << i;
    EXPECT_EQ(actions[i].What, std::get<1>(expected[i])) << i;
    EXPECT_EQ(actions[i].Pad, std::get<2>(expected[i])) << i;
  }
  EXPECT_THROW(ParseScript("5 tap Pad Start", "/"), EUsageError);
}

TEST(AutomationScript, MouseButtonsAreNamedAsMouse) {
  const auto actions = ParseScript("20 tap mouse left 3\n21 down Mouse Right\n", "/");
  const std::vector<std::tuple<uint64_t, Kind, MouseButton>> expected = {
      {20, Kind::Down, MouseButton::Left},
      {21, Kind::Down, MouseButton::Right},
      {23, Kind::Up, MouseButton::Left}};
  ASSERT_EQ(actions.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actions[i].Frame, std::get<0>(expected[i])) << i;
    EXPECT_EQ(actions[i].What, std::get<1>(expected[i])) << i;
    EXPECT_EQ(actions[i].Mouse, std::get<2>(expected[i])) << i;
  }
  EXPECT_THROW(ParseScript("5 tap Mouse Middle", "/"), EUsageError);
}

TEST(AutomationScript, ErrorsNameTheLine) {
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"shot a.png", "line 1"},
      {"\n5 jump", "line 2"},
      {"5 down NoSuchKey", "unknown key"},
      {"5 tap Z 0", "at least one frame"},
      {"5 shot", "needs a file"},
      {"-1 quit", "frame number"},
      {"5 quit now", "nothing more"},
      {"5 down", "key name"},
  };
  for (const auto& [text, fragment] : bad) {
    try {
      ParseScript(text, "/");
      // Records the failure without leaving the test, so the remaining scripts are still tried.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const EUsageError& e) {
      EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos)
          << text << " -> " << e.what();
    }
  }
}

}  // namespace
}  // namespace zenval
