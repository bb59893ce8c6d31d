#include "platform/Platform.h"

#include <algorithm>
#include <cctype>

namespace zenval {

namespace {

struct TPadName {
  std::string_view Name;
  PadButton Button;
};

constexpr TPadName kPadNames[] = {
    {"Pad A", PadButton::A},         {"Pad B", PadButton::B},       {"Pad X", PadButton::X},
    {"Pad Y", PadButton::Y},         {"Pad LB", PadButton::LB},     {"Pad RB", PadButton::RB},
    {"Pad Up", PadButton::Up},       {"Pad Down", PadButton::Down}, {"Pad Left", PadButton::Left},
    {"Pad Right", PadButton::Right},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

EDisplayError::EDisplayError(std::string_view call, std::string_view detail)
    : std::runtime_error("Display error\n(" + std::string(call) + ": " + std::string(detail) +
                         ")") {}

std::optional<PadButton> PadButtonFromName(std::string_view name) {
  for (const TPadName& pad : kPadNames) {
    if (SameIgnoringCase(pad.Name, name)) return pad.Button;
  }
  return std::nullopt;
}

std::optional<MouseButton> MouseButtonFromName(std::string_view name) {
  if (SameIgnoringCase(name, "Mouse Left")) return MouseButton::Left;
  if (SameIgnoringCase(name, "Mouse Right")) return MouseButton::Right;
  return std::nullopt;
}

}  // namespace zenval
