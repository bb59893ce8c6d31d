#pragma once

// The one palette that every picture of the demo shares, so that the title, the windows, the
// map and the people look as if one hand drew them. Colours come in ramps from dark to light.

#include <array>
#include <cstdint>

namespace zenval {

struct TDemoRamp {
  uint8_t First;
  uint8_t Count;
  // Shade 0 is the darkest; shades beyond the ramp are clamped to its ends.
  constexpr uint8_t operator()(int shade) const {
    return static_cast<uint8_t>(First + (shade < 0 ? 0 : shade >= Count ? Count - 1 : shade));
  }
};

// Index 0 is never drawn: sheets treat it as transparent.
inline constexpr uint8_t kInk = 1;  // the outline of every figure
inline constexpr TDemoRamp kGrey{2, 8};
inline constexpr TDemoRamp kSkin{10, 4};
inline constexpr TDemoRamp kBrown{14, 6};
inline constexpr TDemoRamp kRed{20, 6};
inline constexpr TDemoRamp kGold{26, 6};
inline constexpr TDemoRamp kGreen{32, 8};
inline constexpr TDemoRamp kWater{40, 8};
inline constexpr TDemoRamp kBlue{48, 8};
inline constexpr TDemoRamp kDusk{56, 8};
inline constexpr TDemoRamp kStone{64, 6};
inline constexpr TDemoRamp kPink{70, 4};
inline constexpr TDemoRamp kOrange{74, 4};
inline constexpr TDemoRamp kCyan{78, 4};
inline constexpr TDemoRamp kViolet{82, 4};
// The window wallpaper's smooth ramp, from deep navy to the blue of kBlue(4).
inline constexpr TDemoRamp kWindow{86, 16};

// Red, green, blue and a zero flag byte per entry, as Image8 holds them; unused entries black.
std::array<uint8_t, 256 * 4> DemoPalette();

}  // namespace zenval
