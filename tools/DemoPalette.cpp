/*
 * Builds the shared palette as 256 four-byte entries. The listed colours are copied in from entry
 * 1 on, and the window ramp is then computed between two end colours and placed right after them.
 * The ramps in the header address these entries by number, so the order of the table and the
 * ramps' First and Count must change together.
 */
#include "tools/DemoPalette.h"

namespace zenval {

namespace {

struct TRgb {
  uint8_t R, G, B;
};

// Entries 1 … 85, in index order: the ink, then the ramps of DemoPalette.h.
constexpr TRgb kColors[] = {
    {28, 22, 40},
    // grey
    {40, 40, 52},
    {64, 64, 80},
    {92, 92, 108},
    {124, 124, 140},
    {156, 156, 170},
    {188, 188, 200},
    {220, 220, 228},
    {248, 248, 252},
    // skin
    {120, 72, 56},
    {196, 124, 92},
    {236, 172, 132},
    {252, 212, 176},
    // brown
    {60, 36, 28},
    {92, 56, 36},
    {128, 84, 48},
    {164, 116, 68},
    {200, 152, 96},
    {228, 192, 136},
    // red
    {72, 16, 24},
    {124, 28, 36},
    {180, 44, 48},
    {220, 80, 64},
    {244, 132, 112},
    {252, 188, 172},
    // gold
    {120, 72, 16},
    {172, 112, 24},
    {220, 160, 40},
    {244, 200, 72},
    {252, 228, 128},
    {255, 244, 196},
    // green
    {20, 44, 32},
    {32, 72, 40},
    {44, 100, 44},
    {64, 132, 52},
    {96, 160, 60},
    {136, 188, 76},
    {180, 212, 104},
    {216, 232, 152},
    // water
    {16, 32, 72},
    {24, 56, 112},
    {32, 84, 148},
    {44, 116, 180},
    {68, 148, 204},
    {108, 184, 224},
    {160, 216, 240},
    {220, 244, 252},
    // blue
    {16, 20, 56},
    {24, 32, 88},
    {32, 48, 124},
    {44, 68, 156},
    {64, 96, 188},
    {96, 132, 216},
    {140, 172, 236},
    {196, 212, 248},
    // dusk
    {36, 20, 56},
    {60, 32, 88},
    {92, 48, 116},
    {128, 64, 140},
    {168, 88, 156},
    {204, 120, 164},
    {232, 160, 176},
    {248, 204, 196},
    // stone
    {84, 80, 76},
    {116, 108, 100},
    {148, 140, 124},
    {184, 172, 148},
    {216, 204, 168},
    {240, 232, 196},
    // pink
    {160, 60, 100},
    {208, 96, 140},
    {240, 144, 180},
    {252, 200, 216},
    // orange
    {148, 64, 20},
    {204, 100, 32},
    {240, 144, 56},
    {252, 188, 108},
    // cyan
    {24, 96, 104},
    {48, 152, 156},
    {112, 208, 204},
    {184, 240, 232},
    // violet
    {76, 48, 140},
    {120, 88, 196},
    {168, 140, 232},
    {212, 196, 252},
};

// The table has to end just before the window ramp: 85 colours fill entries 1 to 85 and kWindow
// starts at 86. A colour added or removed without moving the ramps stops the build here, but two
// swapped colours go unnoticed.
static_assert(sizeof(kColors) / sizeof(kColors[0]) == kWindow.First - 1);

constexpr TRgb kWindowDark{20, 26, 84}, kWindowLight{64, 96, 188};

}  // namespace

std::array<uint8_t, 256 * 4> DemoPalette() {
  // Zeroed at the start, which leaves entry 0, the flag bytes and the entries from 102 on at zero.
  std::array<uint8_t, 256 * 4> palette{};
  int index = 1;
  for (const TRgb& color : kColors) {
    palette[index * 4] = color.R;
    palette[index * 4 + 1] = color.G;
    palette[index * 4 + 2] = color.B;
    ++index;
  }
  for (int shade = 0; shade < kWindow.Count; ++shade) {
    // Linear blend in int arithmetic, rounded down. Shade 0 gives the dark end and shade 15 the
    // light end exactly; for red, shade 8 gives 20 + 44 * 8 / 15 = 43.
    const auto mix = [shade](uint8_t dark, uint8_t light) {
      return static_cast<uint8_t>(dark + (light - dark) * shade / (kWindow.Count - 1));
    };
    palette[kWindow(shade) * 4] = mix(kWindowDark.R, kWindowLight.R);
    palette[kWindow(shade) * 4 + 1] = mix(kWindowDark.G, kWindowLight.G);
    palette[kWindow(shade) * 4 + 2] = mix(kWindowDark.B, kWindowLight.B);
  }
  return palette;
}

}  // namespace zenval
