#include "tools/DemoSkin.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/DemoFont.h"

namespace zenval {

namespace {

// How far (whole pixels) a pixel of a size × size square lies inside its border, with the
// corners rounded off at the given radius.
int RingOf(int i, int j, int size, int radius) {
  const int dx = std::min(i, size - 1 - i), dy = std::min(j, size - 1 - j);
  if (dx >= radius || dy >= radius) return std::min(dx, dy);
  const double cx = radius - dx - 0.5, cy = radius - dy - 0.5;
  return static_cast<int>(std::floor(radius - std::sqrt(cx * cx + cy * cy) + 0.5));
}

// A rounded 32 × 32 box whose rings from the outside take the given colours; pixels further in
// take fill (0 leaves them transparent).
void DrawRoundedBox(TDemoCanvas& skin, int x, int y, const std::array<uint8_t, 4>& rings,
                    uint8_t fill) {
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 32; ++i) {
      const int ring = RingOf(i, j, 32, 5);
      if (ring < 0) continue;
      skin.Put(x + i, y + j, ring < 4 ? rings[ring] : fill);
    }
}

// Light at the top left, deep at the bottom right, in steps and without dither: the
// wallpaper is stretched over every window, and a stretched pattern would show.
void DrawWallpaper(TDemoCanvas& skin) {
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 32; ++i) skin.Put(i, j, kWindow(15 - (i + 3 * j) * 16 / (4 * 32)));
}

// The frame's middle is left empty: the arrows live there.
void DrawFrame(TDemoCanvas& skin) {
  DrawRoundedBox(skin, 32, 0, {kInk, kGrey(7), kBlue(6), kBlue(0)}, 0);
}

void DrawArrows(TDemoCanvas& skin) {
  skin.FillRect(40, 8, 16, 16, 0);
  for (int r = 0; r < 5; ++r) {
    skin.FillRect(47 - r, 9 + r, 2 + 2 * r, 1, kGrey(7));
    skin.FillRect(47 - r, 22 - r, 2 + 2 * r, 1, kGrey(7));
  }
  skin.Outline(40, 8, 16, 8, kInk);
  skin.Outline(40, 16, 16, 8, kInk);
}

// Frame 1 is a touch brighter, so the cursor seems to breathe as it blinks.
void DrawCursors(TDemoCanvas& skin) {
  for (int frame = 0; frame < 2; ++frame) {
    const int x = 64 + 32 * frame;
    DrawRoundedBox(skin, x, 0, {kGrey(7), kCyan(3), kBlue(6), kBlue(5)}, kBlue(4 + frame));
  }
}

// Shop icons: row 0 better, 1 no change, 2 worse, 3 equipped; the four columns are the frames
// of a gentle bob.
void DrawIcons(TDemoCanvas& skin) {
  constexpr std::array<const char*, 8> kUp = {"........", "...#....", "..###...", ".#####..",
                                              "...#....", "...#....", "........", "........"};
  constexpr std::array<const char*, 8> kSame = {"........", "........", ".#####..", "........",
                                                ".#####..", "........", "........", "........"};
  constexpr std::array<const char*, 8> kDown = {"........", "...#....", "...#....", ".#####..",
                                                "..###...", "...#....", "........", "........"};
  constexpr std::array<const char*, 8> kEquipped = {"........", ".####...", ".#......", ".###....",
                                                    ".#......", ".####...", "........", "........"};
  const std::array<const std::array<const char*, 8>*, 4> shapes = {&kUp, &kSame, &kDown,
                                                                   &kEquipped};
  const std::array<uint8_t, 4> colors = {kGreen(6), kGrey(6), kRed(4), kGold(4)};
  constexpr std::array<int, 4> kBob = {0, -1, 0, 1};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      const int x = 128 + 8 * column, y = 8 * row;
      const int bob = row == 1 ? 0 : kBob[column];
      for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
          if ((*shapes[row])[j][i] == '#') skin.Put(x + i, y + j + bob, colors[row]);
      skin.Outline(x, y, 8, 8, kInk);
    }
}

void DrawSwatches(TDemoCanvas& skin) {
  skin.FillRect(0, 32, 16, 16, kBlue(0));  // pixel (0, 32): the screen behind menus
  skin.FillRect(16, 32, 16, 16, kInk);     // pixel (16, 32): the text shadow
}

void DrawTimer(TDemoCanvas& skin) {
  for (int digit = 0; digit < 10; ++digit) DrawDigit(skin, 33 + 8 * digit, 35, digit, 2, kGrey(7));
  skin.FillRect(115, 38, 2, 2, kGrey(7));
  skin.FillRect(115, 42, 2, 2, kGrey(7));
  skin.Outline(32, 32, 88, 16, kInk);
}

// Drawn translucent on the ground below the airship: a wide oval with a darker core.
void DrawAirshipShadow(TDemoCanvas& skin) {
  skin.FillEllipse(128, 36, 16, 9, kGrey(1));
  skin.FillEllipse(148, 38, 8, 5, kGrey(0));
}

// Each text colour is a cell of three bands; glyphs take their pixels from rows 4–15.
void DrawTextColors(TDemoCanvas& skin) {
  struct TBands {
    TDemoRamp Ramp;
    int Top, Middle, Bottom;
  };
  constexpr std::array<TBands, 20> kColors = {{
      {kGrey, 7, 7, 6},   {kBlue, 7, 6, 6},  {kGold, 5, 4, 3},  {kGrey, 5, 4, 4},
      {kRed, 5, 4, 3},    {kGreen, 7, 6, 5}, {kCyan, 3, 2, 2},  {kViolet, 3, 2, 2},
      {kOrange, 3, 2, 2}, {kPink, 3, 2, 2},  {kSkin, 3, 3, 2},  {kStone, 5, 4, 3},
      {kBlue, 5, 4, 4},   {kDusk, 6, 5, 4},  {kBrown, 5, 4, 3}, {kWater, 6, 5, 4},
      {kGreen, 5, 4, 3},  {kRed, 4, 3, 2},   {kGrey, 4, 3, 3},  {kGrey, 2, 1, 1},
  }};
  for (int color = 0; color < 20; ++color) {
    const int x = 16 * (color % 10), y = 48 + 16 * (color / 10);
    const TBands& bands = kColors[color];
    skin.FillRect(x, y, 16, 8, bands.Ramp(bands.Top));
    skin.FillRect(x, y + 8, 16, 4, bands.Ramp(bands.Middle));
    skin.FillRect(x, y + 12, 16, 4, bands.Ramp(bands.Bottom));
  }
}

}  // namespace

TDemoCanvas DrawSystemSkin() {
  TDemoCanvas skin(160, 80);
  DrawWallpaper(skin);
  DrawFrame(skin);
  DrawArrows(skin);
  DrawCursors(skin);
  DrawIcons(skin);
  DrawSwatches(skin);
  DrawTimer(skin);
  DrawAirshipShadow(skin);
  DrawTextColors(skin);
  return skin;
}

}  // namespace zenval
