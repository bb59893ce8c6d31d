#include "platform/Platform.h"

#include <algorithm>
#include <cctype>

namespace zenval {

namespace {

struct TPadName {
  std::string_view Name;
  PadButton Button;
};

// The prefix is part of the name: "pad lb" finds PadButton::LB, while "lb" alone finds nothing.
constexpr TPadName kPadNames[] = {
    {"Pad A", PadButton::A},         {"Pad B", PadButton::B},       {"Pad X", PadButton::X},
    {"Pad Y", PadButton::Y},         {"Pad LB", PadButton::LB},     {"Pad RB", PadButton::RB},
    {"Pad Up", PadButton::Up},       {"Pad Down", PadButton::Down}, {"Pad Left", PadButton::Left},
    {"Pad Right", PadButton::Right},
};

// Giving both ends makes strings of different length unequal. The casts matter because tolower is
// undefined for negative char values, which bytes above 0x7F can be.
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

Rect LetterboxRect(int outputWidth, int outputHeight, int width, int height) {
  if (width <= 0 || height <= 0 || outputWidth <= 0 || outputHeight <= 0) return Rect();
  int64_t shownWidth = width;
  int64_t shownHeight = height;
  if (const int factor = std::min(outputWidth / width, outputHeight / height); factor >= 1) {
    shownWidth *= factor;
    shownHeight *= factor;
  } else if (int64_t{outputWidth} * height <= int64_t{outputHeight} * width) {
    shownWidth = outputWidth;
    shownHeight = std::max<int64_t>(1, int64_t{outputWidth} * height / width);
  } else {
    shownHeight = outputHeight;
    shownWidth = std::max<int64_t>(1, int64_t{outputHeight} * width / height);
  }
  return Rect::Sized(static_cast<int>((outputWidth - shownWidth) / 2),
                     static_cast<int>((outputHeight - shownHeight) / 2),
                     static_cast<int>(shownWidth), static_cast<int>(shownHeight));
}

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
