#include "graphics/AuroraSheet.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zenval {
namespace {

// Takes field values, 0 to 31 for red and blue and 0 to 63 for green. Nothing is masked, so a
// green of 64 would spill into red.
uint16_t Rgb565(int r, int g, int b) {
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

// The blend rule: weights t = opacity + 1 and 257 - t, each field separately, >> 8.
uint16_t ExpectBlend(uint16_t s, uint16_t d, int opacity) {
  // At opacity 255, t = 256 and u = 1 give exactly s; at opacity 0, t = 1 and u = 256 give exactly
  // d, since the other term stays below 256. The largest green, (257 × 63) >> 8, is 63, so no
  // field overflows.
  const int t = opacity + 1, u = 257 - t;
  return Rgb565((t * (s >> 11) + u * (d >> 11)) >> 8,
                (t * ((s >> 5) & 63) + u * ((d >> 5) & 63)) >> 8,
                (t * (s & 31) + u * (d & 31)) >> 8);
}

// Under neutral settings index i has the colour (i & 31, i >> 5, 0): every index is told apart.
uint16_t Word(int index) {
  // Index 37, for example, gives red 5 and green 1, as 37 = 32 + 5.
  return Rgb565(index & 31, index >> 5, 0);
}

constexpr uint16_t kBackground = 0x001F;  // blue, which no Word() has

void MakeSheet(TAuroraSheet& sheet, int width, int height,
               const std::function<int(int, int)>& pattern) {
  sheet.SetSize(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) sheet.ScanLine(y)[x] = static_cast<uint8_t>(pattern(x, y));
  }
  // The shifts undo the later cut to 565: index 37 is stored as (40, 4, 0), and 40 >> 3 = 5 and 4
  // >> 2 = 1 give Word(37).
  for (int i = 0; i < 256; ++i) {
    sheet.SetPaletteEntry(static_cast<uint8_t>(i), static_cast<uint8_t>((i & 31) << 3),
                          static_cast<uint8_t>((i >> 5) << 2), 0);
  }
  sheet.UpdateColors();
}

// Index 1 + x + y × width: never 0, distinct per pixel.
void MakeNumberedSheet(TAuroraSheet& sheet, int width, int height) {
  // The highest index is width × height, so a sheet may have at most 255 pixels before indices
  // wrap and repeat.
  MakeSheet(sheet, width, height, [width](int x, int y) { return 1 + x + y * width; });
}

TAuroraBoard MakeBoard(int width, int height) {
  TAuroraBoard board;
  board.SetSize(width, height);
  // A newly sized board is black, which is also Word(0); the blue fill tells untouched pixels
  // apart.
  board.FillRect(Rect(0, 0, width, height), 0x0000FF);
  return board;
}

std::vector<uint16_t> Pixels(const TAuroraBoard& board) {
  return std::vector<uint16_t>(board.Pixels(), board.Pixels() + board.Width() * board.Height());
}

// The board expected when pixel (x, y) shows Word(indexAt(x, y)), or the background for nullopt.
std::vector<uint16_t> Expected(int width, int height,
                               const std::function<std::optional<int>(int, int)>& indexAt) {
  std::vector<uint16_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::optional<int> index = indexAt(x, y);
      pixels.push_back(index ? Word(*index) : kBackground);
    }
  }
  return pixels;
}

TEST(AuroraTablesTest, SineAndCosineUse256StepsPerTurn) {
  // Step 64 is a quarter turn, 128 a half and 192 three quarters. Those values must be exact; step
  // 32, at 45 degrees, may differ from the square root of 0.5 by rounding.
  EXPECT_EQ(SinTable[0], 0.0);
  EXPECT_EQ(SinTable[64], 1.0);
  EXPECT_EQ(SinTable[192], -1.0);
  EXPECT_EQ(CosTable[0], 1.0);
  EXPECT_EQ(CosTable[128], -1.0);
  EXPECT_NEAR(SinTable[32], std::sqrt(0.5), 1e-15);
}

// ---- Colours ----

struct Control {
  // Tone and saturation are neutral at 100 and a flash is off at level 0. A case lists the leading
  // members and leaves the rest at these defaults, so {150} changes red alone.
  int red = 100, green = 100, blue = 100, saturation = 100;
  int flashRed = 0, flashGreen = 0, flashBlue = 0, flashLevel = 0;
};

struct ColorCase {
  const char* name;
  int r, g, b;
  Control c1, c2;
  int brightness;
  uint16_t expected;
};

// The steps run in a fixed order: saturation, tone, first flash, second flash, brightness. Tone
// deviations from 100 add up, so 150 and 80 make 130, and the sum is held to 0 to 200. Above 100 a
// channel moves towards 255: 128 at 130 gives 128 + 127 × 30 / 100 = 166, and 166 >> 3 = 20 is the
// red field of 0xA000. Below 100 it is scaled down.
TEST(AuroraColorTest, ColorTableFollowsToneFlashAndBrightness) {
  const Control neutral;
  // A flash mixes as (old × (32 - level) + flash × level) >> 5, with its green doubled from 5 bits
  // to 6, so full white reaches only 62. In the case of the second control's flash, (25, 25, 6)
  // meets (31, 20, 10) at level 20: red (25 × 12 + 31 × 20) >> 5 = 28, green (25 × 12 + 20 × 20)
  // >> 5 = 21 and blue (6 × 12 + 10 × 20) >> 5 = 8, which is 0xE2A8.
  const ColorCase cases[] = {
      {"neutral", 200, 100, 50, neutral, neutral, 100, 0xCB26},
      {"red 150", 0, 0, 0, {150}, neutral, 100, 0x7800},
      {"red 150 and 80 make 130", 128, 0, 0, {150}, {80}, 100, 0xA000},
      {"red sums clamp at 200", 0, 0, 0, {200}, {200}, 100, 0xF800},
      {"red sums clamp at 0", 255, 255, 255, {-50}, neutral, 100, 0x07FF},
      {"saturation 0 on red", 255, 0, 0, {100, 100, 100, 0}, neutral, 100, 0x4A49},
      {"saturation 0", 200, 100, 50, {100, 100, 100, 0}, neutral, 100, 0x7BCF},
      {"saturation 200", 200, 100, 50, {100, 100, 100, 200}, neutral, 100, 0xF9E0},
      {"saturation 300 clamps", 200, 100, 50, {100, 100, 100, 300}, neutral, 100, 0xF9E0},
      {"saturation clamps before the tone",
       200,
       100,
       50,
       {50, 100, 100, 200},
       neutral,
       100,
       0x79E0},
      {"saturation 150", 200, 100, 50, {100, 100, 100, 150}, neutral, 100, 0xFA80},
      {"white flash half", 0, 0, 0, {100, 100, 100, 100, 31, 31, 31, 16}, neutral, 100, 0x7BEF},
      {"white flash full keeps green 62",
       0,
       0,
       0,
       {100, 100, 100, 100, 31, 31, 31, 32},
       neutral,
       100,
       0xFFDF},
      {"flash of control 1 before control 2",
       0,
       0,
       0,
       {100, 100, 100, 100, 31, 31, 31, 16},
       {100, 100, 100, 100, 0, 0, 0, 16},
       100,
       0x39E7},
      {"second control's flash",
       200,
       100,
       50,
       neutral,
       {100, 100, 100, 100, 31, 10, 10, 20},
       100,
       0xE2A8},
      {"flash colour clamps to 31",
       0,
       0,
       0,
       {100, 100, 100, 100, 100, 0, 0, 32},
       neutral,
       100,
       0xF800},
      {"flash level clamps to 32",
       255,
       255,
       255,
       {100, 100, 100, 100, 0, 0, 0, 40},
       neutral,
       100,
       0x0000},
      {"negative flash colour clamps to 0",
       255,
       255,
       255,
       {100, 100, 100, 100, -5, -5, -5, 32},
       neutral,
       100,
       0x0000},
      {"brightness 50", 255, 255, 255, neutral, neutral, 50, 0x7BEF},
      {"brightness 150", 0, 0, 0, neutral, neutral, 150, 0x7BEF},
      {"brightness 0", 200, 100, 50, neutral, neutral, 0, 0x0000},
      {"brightness 200", 200, 100, 50, neutral, neutral, 200, 0xFFFF},
      {"brightness clamps to 200", 0, 0, 0, neutral, neutral, 999, 0xFFFF},
      {"all steps in order",
       200,
       100,
       50,
       {120, 90, 100, 60},
       {100, 100, 100, 100, 31, 31, 31, 8},
       70,
       0x8AE9},
  };
  // In the case that clamps before the tone, saturation 200 drives red past 255; it is cut to 255
  // and then halved to 127, and 127 >> 3 = 15. In the case with two flashes, the reverse order
  // would leave half white, since black over black changes nothing.
  for (const ColorCase& test : cases) {
    SCOPED_TRACE(test.name);
    TAuroraSheet sheet;
    sheet.SetPaletteEntry(1, static_cast<uint8_t>(test.r), static_cast<uint8_t>(test.g),
                          static_cast<uint8_t>(test.b));
    sheet.SetBrightness(test.brightness);
    for (auto [control, values] :
         {std::pair{&sheet.ColorControl1(), test.c1}, std::pair{&sheet.ColorControl2(), test.c2}}) {
      control->SetAll(values.red, values.green, values.blue, values.saturation, values.flashRed,
                      values.flashGreen, values.flashBlue, values.flashLevel, true);
    }
    // Needed for the neutral cases: values equal to those already held do not trigger a rebuild,
    // even with the update flag on.
    sheet.UpdateColors();
    EXPECT_EQ(sheet.ColorTable()[1], test.expected);
  }
}

TEST(AuroraColorTest, ControlSettersClampAndRebuildOnlyOnChange) {
  TAuroraSheet sheet;
  TAuroraColorControl& control = sheet.ColorControl1();
  control.SetFlash(100, -3, 40, 99, false);
  EXPECT_EQ(control.FlashRed(), 31);
  EXPECT_EQ(control.FlashGreen(), 0);
  EXPECT_EQ(control.FlashBlue(), 31);
  EXPECT_EQ(control.FlashLevel(), 32);
  control.Reset(false);

  // A palette change shows only once the table is rebuilt.
  sheet.SetPaletteEntry(1, 255, 255, 255);
  control.SetTone(100, 100, 100, 100, true);  // already held
  control.Reset(true);                        // already held
  // Still 0 because neither call changed a value, so neither rebuilt the table despite asking for
  // it.
  EXPECT_EQ(sheet.ColorTable()[1], 0);
  control.SetTone(120, 100, 100, 100, false);
  EXPECT_EQ(control.Red(), 120);
  EXPECT_EQ(sheet.ColorTable()[1], 0);
  control.SetTone(120, 100, 100, 100, true);  // held since the call without update
  // Repeating a stored change with the update flag does not make up for the skipped rebuild;
  // UpdateColors or a further change has to follow.
  EXPECT_EQ(sheet.ColorTable()[1], 0);
  // A change in either control rebuilds the table from everything held, so the white entry and red
  // 120 set earlier take effect too.
  sheet.ColorControl2().SetFlash(0, 0, 0, 1, true);
  // White toned red 120 stays white; a level-1 black flash: (31 × 31) >> 5, (31 × 63) >> 5.
  EXPECT_EQ(sheet.ColorTable()[1], Rgb565(30, 61, 30));
}

struct BlendCase {
  uint32_t source;  // 0xRRGGBB palette colour
  uint32_t dest;    // 0xRRGGBB board fill
  int opacity;
  uint16_t expected;
};

TEST(AuroraColorTest, TranslucentPixelsBlendEachFieldWithWeightsSummingTo257) {
  // At opacity 160 the weights are 161 and 96: (161 × 31) >> 8 = 19 and (161 × 63) >> 8 = 39.
  // Opacity 254 already loses one step, (255 × 31) >> 8 = 30, while 127 and 128 give the same
  // colour.
  const BlendCase cases[] = {
      {0xFFFFFF, 0x000000, 255, 0xFFFF},
      {0xFFFFFF, 0x000000, 254, Rgb565(30, 62, 30)},
      {0xFFFFFF, 0x000000, 160, Rgb565(19, 39, 19)},
      {0xFFFFFF, 0x000000, 128, Rgb565(15, 31, 15)},
      {0xFFFFFF, 0x000000, 127, Rgb565(15, 31, 15)},
      {0xFFFFFF, 0x000000, 45, Rgb565(5, 11, 5)},
      {0xFFFFFF, 0x000000, 1, 0x0000},
      {0xFFFFFF, 0x000000, 0, 0x0000},
      {0x000000, 0xFFFFFF, 0, 0xFFFF},
      {0x000000, 0xFFFFFF, 1, Rgb565(30, 62, 30)},
      // (25, 25, 6) over (6, 40, 20) with weights 101 and 156.
      {0xC86432, 0x30A0A0, 100, Rgb565(13, 34, 14)},
      {0x000000, 0xFFFFFF, -127, 0xFFFF},  // opacity clamps to 0
      {0x000000, 0xFFFFFF, 300, 0x0000},   // opacity clamps to 255
  };
  for (const BlendCase& test : cases) {
    SCOPED_TRACE(test.opacity);
    TAuroraSheet sheet;
    sheet.SetSize(1, 1);
    sheet.ScanLine(0)[0] = 1;
    sheet.SetPaletteEntry(1, test.source >> 16, test.source >> 8 & 0xFF, test.source & 0xFF);
    sheet.UpdateColors();
    sheet.SetOpacity(test.opacity);
    EXPECT_EQ(sheet.Opacity(), std::clamp(test.opacity, 0, 255));
    TAuroraBoard board;
    board.SetSize(1, 1);
    board.FillRect(Rect(0, 0, 1, 1), test.dest);
    board.Draw(0, 0, sheet, sheet.GetBounds());
    EXPECT_EQ(board.ScanLine(0)[0], test.expected);
  }
}

TEST(AuroraColorTest, SheetsFollowTheBoardBrightnessWithoutTouchingThePalette) {
  TAuroraSheet sheet;
  sheet.SetSize(1, 1);
  sheet.ScanLine(0)[0] = 1;
  sheet.SetPaletteEntry(1, 200, 100, 50);
  sheet.UpdateColors();
  const auto palette = sheet.Palette();
  TAuroraBoard board;
  board.SetSize(1, 1);
  // Ends at 100 after passing through black and white: the first colour returns because each table
  // is computed from the unchanged palette.
  for (auto [brightness, expected] : {std::pair{0, 0x0000}, {200, 0xFFFF}, {100, 0xCB26}}) {
    board.SetBrightness(brightness);
    board.Draw(0, 0, sheet, sheet.GetBounds());
    // Drawing hands the board's brightness to the sheet and rebuilds its table, so a different
    // brightness set on the sheet does not survive a draw.
    EXPECT_EQ(sheet.Brightness(), brightness);
    EXPECT_EQ(board.ScanLine(0)[0], expected);
  }
  EXPECT_EQ(sheet.Palette(), palette);
  board.SetBrightness(300);
  EXPECT_EQ(board.Brightness(), 200);
  board.SetBrightness(-1);
  EXPECT_EQ(board.Brightness(), 0);
}

// Loads a 1 × 1 image whose palette sets flags, since SetPaletteEntry writes colours only.
void LoadPalette(TAuroraSheet& sheet, const std::vector<std::array<uint8_t, 4>>& entries) {
  Image8 image;
  image.Width = image.Height = 1;
  image.Pixels = {0};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::copy(entries[i].begin(), entries[i].end(), image.Palette.begin() + 4 * i);
  }
  sheet.LoadFromBitmap(image, Point{});
}

struct HueCase {
  std::array<uint8_t, 4> in;
  int degrees;
  std::array<uint8_t, 4> out;
};

TEST(AuroraColorTest, HueShiftRotatesEntriesOneTo255) {
  // The third case has hue 60 × (100 - 50) / (200 - 50) = 20 degrees. Turned by 60 it is 80, where
  // green takes the maximum of 200, blue the minimum of 50, and red is 50 + 150 × 40 / 60 = 150.
  // Grey has no hue and keeps its colour. The fourth byte becomes 0 in each shifted entry.
  const HueCase cases[] = {
      {{255, 0, 0, 7}, 120, {0, 255, 0, 0}},
      {{253, 0, 0, 7}, 30, {253, 126, 0, 0}},  // f = 126.5, halves to even
      {{200, 100, 50, 7}, 60, {150, 200, 50, 0}},
      {{255, 0, 0, 7}, -120, {0, 0, 255, 0}},  // taken modulo 360
      {{128, 128, 128, 7}, 90, {128, 128, 128, 0}},
  };
  for (const HueCase& test : cases) {
    SCOPED_TRACE(test.degrees);
    TAuroraSheet sheet;
    LoadPalette(sheet, {{9, 8, 7, 6}, test.in});
    sheet.HueShift(test.degrees);
    const auto& palette = sheet.Palette();
    EXPECT_EQ((std::array<uint8_t, 4>{palette[0], palette[1], palette[2], palette[3]}),
              (std::array<uint8_t, 4>{9, 8, 7, 6}));
    EXPECT_EQ((std::array<uint8_t, 4>{palette[4], palette[5], palette[6], palette[7]}), test.out);
    // HueShift rebuilds the table itself, so no UpdateColors is needed.
    EXPECT_EQ(sheet.ColorTable()[1], Rgb565(test.out[0] >> 3, test.out[1] >> 2, test.out[2] >> 3));
  }
}

TEST(AuroraColorTest, HueShiftByZeroOnlyRebuilds) {
  TAuroraSheet sheet;
  // The flags 7 and 3 would become 0 in a real shift, so they reveal whether a shift by 0 rewrites
  // the entries.
  LoadPalette(sheet, {{0, 0, 0, 0}, {200, 100, 50, 7}, {13, 77, 201, 3}});
  const auto palette = sheet.Palette();
  sheet.SetPaletteEntry(3, 255, 255, 255);
  sheet.HueShift(0);
  auto expected = palette;
  expected[12] = expected[13] = expected[14] = 255;
  EXPECT_EQ(sheet.Palette(), expected);
  EXPECT_EQ(sheet.ColorTable()[3], 0xFFFF);
}

// ---- The board's own operations ----

TEST(AuroraBoardTest, FillRectAppliesBrightnessThenTruncatesTo565) {
  struct Case {
    uint32_t rgb;
    int brightness;
    uint16_t expected;
  };
  // Brightness works on the 8-bit channels first: 200, 100 and 50 at 50 percent are 100, 50 and
  // 25, and the shifts then give 12, 12 and 3. Above 100 a channel moves towards 255, so black at
  // 150 reaches 127.
  const Case cases[] = {
      {0xC86432, 100, 0xCB26},
      {0xC86432, 50, Rgb565(12, 12, 3)},    // (100, 50, 25)
      {0x000000, 150, Rgb565(15, 31, 15)},  // 127 each
      {0x070307, 100, 0x0000},              // truncated, not rounded
      {0xFFFFFF, 0, 0x0000},
      {0x123456, 200, 0xFFFF},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.rgb);
    TAuroraBoard board;
    board.SetSize(2, 1);
    board.SetBrightness(test.brightness);
    board.FillRect(Rect(0, 0, 2, 1), test.rgb);
    EXPECT_EQ(Pixels(board), (std::vector<uint16_t>{test.expected, test.expected}));
  }
}

TEST(AuroraBoardTest, FillRectClips) {
  TAuroraBoard board;
  board.SetSize(4, 3);
  board.FillRect(Rect(1, 1, 3, 3), 0xFFFFFF);
  EXPECT_EQ(Pixels(board),
            (std::vector<uint16_t>{0, 0, 0, 0, 0, 0xFFFF, 0xFFFF, 0, 0, 0xFFFF, 0xFFFF, 0}));
  board.Clear();
  board.FillRect(Rect(-5, -5, 2, 2), 0xFFFFFF);
  EXPECT_EQ(Pixels(board),
            (std::vector<uint16_t>{0xFFFF, 0xFFFF, 0, 0, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0, 0}));
  board.FillRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), 0xFFFFFF);
  EXPECT_EQ(Pixels(board), std::vector<uint16_t>(12, 0xFFFF));
}

TEST(AuroraBoardTest, SetSizeClearsAndIsBounded) {
  TAuroraBoard board;
  EXPECT_EQ(board.Brightness(), 100);
  board.SetSize(3, 2);
  board.FillRect(Rect(0, 0, 3, 2), 0xFFFFFF);
  // Unlike a sheet, a board is cleared even when the size does not change.
  board.SetSize(3, 2);
  EXPECT_EQ(Pixels(board), std::vector<uint16_t>(6, 0));
  board.FillRect(Rect(0, 0, 3, 2), 0xFFFFFF);
  board.SetSize(2, 2);
  EXPECT_EQ(Pixels(board), std::vector<uint16_t>(4, 0));
  for (auto [width, height] : {std::pair{-1, 2}, {2, -1}, {TAuroraBoard::kMaxSide + 1, 1}}) {
    EXPECT_THROW(board.SetSize(width, height), std::runtime_error);
    EXPECT_EQ(board.Width(), 2);
  }
}

TEST(AuroraBoardTest, CopyFromClipsAndHandlesOverlap) {
  TAuroraBoard board;
  board.SetSize(3, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) board.ScanLine(y)[x] = static_cast<uint16_t>(10 * y + x);
  }
  TAuroraBoard copy;
  copy.SetSize(3, 2);
  // Source column c lands in column c + 2, so column 0 goes to 2 and column 1 falls off the right
  // edge. Source row 0 falls off the top, which leaves 10 and 20.
  copy.CopyFrom(1, -1, board, Rect(-1, 0, 3, 3));  // source column -1 does not exist
  EXPECT_EQ(Pixels(copy), (std::vector<uint16_t>{0, 0, 10, 0, 0, 20}));
  // A plain top-down copy would overwrite row 1 before it was read and show row 0 three times.
  board.CopyFrom(0, 1, board, Rect(0, 0, 3, 2));  // moves rows 0 and 1 down by one
  EXPECT_EQ(Pixels(board), (std::vector<uint16_t>{0, 1, 2, 0, 1, 2, 10, 11, 12}));
  board.CopyFrom(-1, 0, board, Rect(0, 0, 3, 3));  // moves every row left by one
  EXPECT_EQ(Pixels(board), (std::vector<uint16_t>{1, 2, 2, 1, 2, 2, 11, 12, 12}));
}

// ---- The blitters ----

struct PlacedCase {
  int x, y;
  Rect source;
};

// Draw clips source and destination together; StretchDraw of equal sizes, DrawZoomed at zoom 1
// and DrawRotated at angle 0, zoom 1 must all equal it.
TEST(AuroraBlitTest, DrawClipsAndOneToOneBlittersMatchIt) {
  const PlacedCase cases[] = {
      {1, 1, Rect(0, 0, 4, 3)},
      {-1, -1, Rect(0, 0, 4, 3)},
      {4, 3, Rect(0, 0, 4, 3)},
      {0, 0, Rect(-2, -1, 3, 2)},
      {2, 1, Rect(1, 1, 10, 10)},
      {7, 0, Rect(0, 0, 4, 3)},
      {0, 0, Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)},
  };
  constexpr int kWidth = 6, kHeight = 5;
  for (const PlacedCase& test : cases) {
    SCOPED_TRACE(testing::Message() << test.x << "," << test.y);
    TAuroraSheet sheet;
    MakeNumberedSheet(sheet, 4, 3);
    const Rect& s = test.source;
    // Works back from a board pixel to its sheet pixel. The sums are in 64 bits because s.Left may
    // be INT_MIN; the sheet column is then far below 0 across the whole board and nothing is
    // expected.
    const auto expected = Expected(kWidth, kHeight, [&](int x, int y) -> std::optional<int> {
      const int64_t sx = int64_t{x} - test.x + s.Left, sy = int64_t{y} - test.y + s.Top;
      if (sx < std::max(s.Left, 0) || sx >= std::min(s.Right, 4)) return std::nullopt;
      if (sy < std::max(s.Top, 0) || sy >= std::min(s.Bottom, 3)) return std::nullopt;
      return static_cast<int>(1 + sx + sy * 4);
    });
    // In the INT_MIN case the stretched size 4294967295 narrows to -1, an empty destination, which
    // still agrees. Half sizes 3 and 2 would make DrawZoomed's target 6 × 4 by its corner rule, so
    // matching a 4 × 3 sheet needs zoom 1 to copy unscaled. The rotation's pivot (1, 2) is added
    // to the position so that the corner stays at (x, y).
    const std::function<void(TAuroraBoard&)> blitters[] = {
        [&](TAuroraBoard& b) { b.Draw(test.x, test.y, sheet, s); },
        [&](TAuroraBoard& b) {
          b.StretchDraw(Rect(test.x, test.y, int(test.x + (int64_t{s.Right} - s.Left)),
                             int(test.y + (int64_t{s.Bottom} - s.Top))),
                        sheet, s);
        },
        [&](TAuroraBoard& b) { b.DrawZoomed(test.x + 3, test.y + 2, sheet, s, 3, 2, 1.0); },
        [&](TAuroraBoard& b) { b.DrawRotated(test.x + 1, test.y + 2, sheet, s, 1, 2, 0, 1.0); },
    };
    for (std::size_t i = 0; i < std::size(blitters); ++i) {
      SCOPED_TRACE(i);
      TAuroraBoard board = MakeBoard(kWidth, kHeight);
      blitters[i](board);
      EXPECT_EQ(Pixels(board), expected);
    }
  }
}

TEST(AuroraBlitTest, StretchDrawSamplesFromTheUnclippedMapping) {
  constexpr int kWidth = 8, kHeight = 6;
  // In the clipped case the target is 12 wide for 3 source columns, so board column 0 shows 1 + (0
  // + 3) × 3 / 12 = 1 and column 1 shows 1 + (1 + 3) × 3 / 12 = 2. Scaling the 8 visible columns
  // afresh would move that step to column 3.
  const std::pair<Rect, Rect> cases[] = {
      {Rect(0, 0, 8, 6), Rect(0, 0, 4, 3)},    // enlarged
      {Rect(1, 1, 3, 2), Rect(0, 0, 4, 3)},    // shrunk
      {Rect(-3, -2, 9, 7), Rect(1, 0, 4, 3)},  // clipped by the board
      {Rect(0, 0, 8, 6), Rect(-2, -1, 6, 5)},  // partly outside the sheet
  };
  for (const auto& test : cases) {
    const Rect &dest = test.first, &source = test.second;
    SCOPED_TRACE(testing::Message() << dest.Left << "," << dest.Top);
    TAuroraSheet sheet;
    MakeNumberedSheet(sheet, 4, 3);
    TAuroraBoard board = MakeBoard(kWidth, kHeight);
    board.StretchDraw(dest, sheet, source);
    EXPECT_EQ(Pixels(board), Expected(kWidth, kHeight, [&](int x, int y) -> std::optional<int> {
                if (x < dest.Left || x >= dest.Right || y < dest.Top || y >= dest.Bottom) {
                  return std::nullopt;
                }
                const int sx = source.Left + (x - dest.Left) * source.Width() / dest.Width();
                const int sy = source.Top + (y - dest.Top) * source.Height() / dest.Height();
                if (sx < 0 || sx >= 4 || sy < 0 || sy >= 3) return std::nullopt;
                return 1 + sx + sy * 4;
              }));
  }
}

TEST(AuroraBlitTest, DrawZoomedRoundsCornersHalfToEven) {
  struct Case {
    double zoom;
    int halfWidth, halfHeight;
    Rect dest;
  };
  // Each corner is rounded on its own, at 10 ± half size × zoom: with zoom 2.5, 7.5 goes to 8 and
  // 12.5 to 12, so a span of 5 covers 4 pixels.
  const Case cases[] = {
      {1.5, 1, 1, Rect(8, 8, 12, 12)},  // 8.5 and 11.5
      {2.5, 1, 1, Rect(8, 8, 12, 12)},  // 7.5 and 12.5
      {0.5, 3, 2, Rect(8, 9, 12, 11)},  // 8.5 and 11.5 across
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.zoom);
    TAuroraSheet sheet;
    MakeNumberedSheet(sheet, 4, 3);
    TAuroraBoard zoomed = MakeBoard(16, 16), stretched = MakeBoard(16, 16);
    zoomed.DrawZoomed(10, 10, sheet, sheet.GetBounds(), test.halfWidth, test.halfHeight, test.zoom);
    stretched.StretchDraw(test.dest, sheet, sheet.GetBounds());
    EXPECT_EQ(Pixels(zoomed), Pixels(stretched));
  }
}

TEST(AuroraBlitTest, QuarterTurnOfAColumnDrawsARowWithoutThePivot) {
  TAuroraSheet sheet;
  MakeNumberedSheet(sheet, 1, 4);
  TAuroraBoard board = MakeBoard(128, 128);
  board.DrawRotated(100, 100, sheet, sheet.GetBounds(), 0, 0, 64, 1.0);
  EXPECT_EQ(Pixels(board), Expected(128, 128, [](int x, int y) -> std::optional<int> {
              // The sheet's downward direction turns to the left: row 1 shows at x = 99 and row 3
              // at x = 97. Row 0, at the pivot, is not drawn.
              if (y == 100 && x >= 97 && x <= 99) return 1 + (100 - x);  // rows 3, 2, 1
              return std::nullopt;
            }));
}

TEST(AuroraBlitTest, DegenerateSizesDrawNothing) {
  TAuroraSheet sheet;
  MakeNumberedSheet(sheet, 4, 3);
  const Rect full = sheet.GetBounds();
  const double nan = std::nan("");
  // Reversed and empty rectangles come first, then zooms of zero, below zero and NaN. NaN <= 0 is
  // false, so that test alone would let NaN through. The waves have a period of 0 or -32, a zero
  // zoom, a zero half size, or a source that starts at column 4, just past the sheet.
  const std::function<void(TAuroraBoard&)> draws[] = {
      [&](TAuroraBoard& b) { b.StretchDraw(Rect(5, 5, 2, 8), sheet, full); },
      [&](TAuroraBoard& b) { b.StretchDraw(Rect(0, 0, 8, 0), sheet, full); },
      [&](TAuroraBoard& b) { b.StretchDraw(Rect(0, 0, 8, 6), sheet, Rect(3, 0, 1, 3)); },
      [&](TAuroraBoard& b) { b.StretchDraw(Rect(0, 0, 8, 6), sheet, Rect(0, 0, 4, 0)); },
      [&](TAuroraBoard& b) { b.DrawZoomed(4, 4, sheet, full, 2, 1, 0.0); },
      [&](TAuroraBoard& b) { b.DrawZoomed(4, 4, sheet, full, 2, 1, -2.0); },
      [&](TAuroraBoard& b) { b.DrawZoomed(4, 4, sheet, full, 2, 1, nan); },
      [&](TAuroraBoard& b) { b.DrawRotated(4, 4, sheet, full, 2, 1, 10, 0.0); },
      [&](TAuroraBoard& b) { b.DrawRotated(4, 4, sheet, full, 2, 1, 10, -1.0); },
      [&](TAuroraBoard& b) { b.DrawRotated(4, 4, sheet, full, 2, 1, 10, nan); },
      // One pixel whose sample lies a million pixels away: 16.16 values beyond 32 bits.
      [&](TAuroraBoard& b) { b.DrawRotated(4, 4, sheet, full, 0, 0, 128, 1e-6); },
      [&](TAuroraBoard& b) { b.DrawWave(4, 4, sheet, full, 2, 1, 2, 0, 0, 1.0); },
      [&](TAuroraBoard& b) { b.DrawWave(4, 4, sheet, full, 2, 1, 2, -32, 0, 1.0); },
      [&](TAuroraBoard& b) { b.DrawWave(4, 4, sheet, full, 2, 1, 2, 32, 0, 0.0); },
      [&](TAuroraBoard& b) { b.DrawWave(4, 4, sheet, full, 0, 1, 2, 32, 0, 1.0); },
      [&](TAuroraBoard& b) { b.DrawWave(4, 4, sheet, full, 2, 0, 2, 32, 0, 1.0); },
      [&](TAuroraBoard& b) { b.DrawWave(4, 4, sheet, Rect(4, 0, 9, 3), 2, 1, 2, 32, 0, 1.0); },
  };
  for (std::size_t i = 0; i < std::size(draws); ++i) {
    SCOPED_TRACE(i);
    TAuroraBoard board = MakeBoard(8, 8);
    draws[i](board);
    EXPECT_EQ(Pixels(board), std::vector<uint16_t>(64, kBackground));
  }
}

// Pictures placed or zoomed far beyond the board: every call returns at once and draws
// nothing, whatever the 64-bit corners would narrow to.
TEST(AuroraBlitTest, FarOffAndExtremelyZoomedPicturesReturnAndDrawNothing) {
  TAuroraSheet sheet;
  MakeNumberedSheet(sheet, 4, 3);
  const Rect full = sheet.GetBounds();
  const struct {
    const char* What;
    std::function<void(TAuroraBoard&)> Draw;
  } cases[] = {
      {"rotated, just past 2^31 to the right",
       [&](TAuroraBoard& b) { b.DrawRotated(INT_MAX, 4, sheet, full, -1000, 0, 0, 1.0); }},
      {"rotated, just past 2^31 below",
       [&](TAuroraBoard& b) { b.DrawRotated(4, INT_MAX, sheet, full, 0, -1000, 0, 1.0); }},
      {"rotated, just past -2^31 to the left",
       [&](TAuroraBoard& b) { b.DrawRotated(INT_MIN, 4, sheet, full, 1000, 0, 0, 1.0); }},
      {"rotated, just past -2^31 above",
       [&](TAuroraBoard& b) { b.DrawRotated(4, INT_MIN, sheet, full, 0, 1000, 64, 1.0); }},
      {"rotated, a pivot zoomed three billion pixels away",
       [&](TAuroraBoard& b) { b.DrawRotated(0, 0, sheet, full, -3, 0, 0, 1e9); }},
      {"rotated, zoom 1e300 below the board",
       [&](TAuroraBoard& b) { b.DrawRotated(4, 100, sheet, full, 0, 0, 0, 1e300); }},
      {"rotated, zoom 1e300 round a pivot a billion pixels off the sheet",
       [&](TAuroraBoard& b) { b.DrawRotated(4, 4, sheet, full, 1000000000, 0, 37, 1e300); }},
      {"rotated, zoom 1e-300",
       [&](TAuroraBoard& b) { b.DrawRotated(-4, -4, sheet, full, 0, 0, 0, 1e-300); }},
      {"waved, far right",
       [&](TAuroraBoard& b) { b.DrawWave(INT_MAX, 4, sheet, full, 2, 1, 2, 32, 0, 1.0); }},
      {"waved, far below",
       [&](TAuroraBoard& b) { b.DrawWave(4, INT_MAX, sheet, full, 2, 1, 2, 32, 0, 1.0); }},
      {"waved, far left and above",
       [&](TAuroraBoard& b) { b.DrawWave(INT_MIN, INT_MIN, sheet, full, 2, 1, 2, 32, 0, 1.0); }},
      {"waved, zoom 1e-300",
       [&](TAuroraBoard& b) { b.DrawWave(4, 4, sheet, full, 2, 1, 2, 32, 0, 1e-300); }},
      {"zoomed, far right",
       [&](TAuroraBoard& b) { b.DrawZoomed(INT_MAX, 4, sheet, full, 2, 1, 3.0); }},
      {"zoomed, far left and above",
       [&](TAuroraBoard& b) { b.DrawZoomed(INT_MIN, INT_MIN, sheet, full, 2, 1, 0.5); }},
      {"zoomed, zoom 1e300 round a centre far below",
       [&](TAuroraBoard& b) { b.DrawZoomed(4, INT_MAX, sheet, full, 2, 0, 1e300); }},
      {"zoomed, zoom 1e-300",
       [&](TAuroraBoard& b) { b.DrawZoomed(4, 4, sheet, full, 2, 1, 1e-300); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TAuroraBoard board = MakeBoard(8, 8);
    c.Draw(board);
    EXPECT_EQ(Pixels(board), std::vector<uint16_t>(64, kBackground));
  }
}

// A wave (amplitude 2, period 4, phase 0) of a 4 × 8 numbered sheet at (x, y): destination row
// j (from `top`) shows source row rowOf(j) shifted by offsets[j] from x0; column i shows source
// column columnOf(i), for i < outWidth.
struct WaveCase {
  const char* name;
  int x, y, halfHeight;
  double zoom;
  int x0, top, outWidth;
  std::vector<int> offsets;
  int (*rowOf)(int);
  int (*columnOf)(int);
};

constexpr auto Same = [](int i) { return i; };
constexpr auto Half = [](int i) { return i / 2; };
constexpr auto PlusTwo = [](int j) { return j + 2; };
// Held at the last source row.
constexpr auto EightOverSix = [](int j) { return std::min(7, 8 * j / 6); };
constexpr auto SixOnHalf = [](int j) { return (j + 6) / 2; };

TEST(AuroraBlitTest, DrawWaveShiftsRowsAlongTheSine) {
  // Phase steps (8 × j × 256 / 8) / 4 = 64 per row: sine 0, 1, 0, -1 times amplitude 2.
  const std::vector<int> quarters = {0, 2, 0, -2, 0, 2, 0, -2};
  // Zoom 2: 16 rows over 8 source rows, steps of 32: trunc(4 × sine).
  const std::vector<int> eighths = {0, 2, 4, 2, 0, -2, -4, -2, 0, 2, 4, 2, 0, -2, -4, -2};
  const WaveCase cases[] = {
      {"unclipped", 10, 10, 4, 1.0, 8, 6, 4, quarters, Same, Same},
      // Rows -2 and -1 fall off the board: the wave restarts at the first row drawn.
      {"clipped", 1, 2, 4, 1.0, -1, 0, 4, {0, 2, 0, -2, 0, 2}, PlusTwo, Same},
      {"zoomed", 20, 20, 4, 2.0, 16, 12, 8, eighths, Half, Half},
      // Eight rows over a mapped height of 6.
      {"short half height", 10, 10, 3, 1.0, 8, 7, 4, quarters, EightOverSix, Same},
      // Eight rows over a mapped height of 16 sample only rows 0 … 3, yet the phase runs over
      // the source height of 8.
      {"long half height", 10, 10, 8, 1.0, 8, 2, 4, quarters, Half, Same},
      // Six of the eight rows fall off the board, and with them six of the source height.
      {"long half height, clipped", 1, 2, 8, 1.0, -1, 0, 4, {0, 2}, SixOnHalf, Same},
  };
  constexpr int kSize = 40;
  for (const WaveCase& test : cases) {
    SCOPED_TRACE(test.name);
    TAuroraSheet sheet;
    MakeNumberedSheet(sheet, 4, 8);
    TAuroraBoard board = MakeBoard(kSize, kSize);
    board.DrawWave(test.x, test.y, sheet, sheet.GetBounds(), 2, test.halfHeight, 2, 4, 0,
                   test.zoom);
    EXPECT_EQ(Pixels(board), Expected(kSize, kSize, [&](int x, int y) -> std::optional<int> {
                const int j = y - test.top;
                if (j < 0 || j >= static_cast<int>(test.offsets.size())) return std::nullopt;
                const int i = x - test.x0 - test.offsets[j];
                if (i < 0 || i >= test.outWidth) return std::nullopt;
                return 1 + test.columnOf(i) + test.rowOf(j) * 4;
              }));
  }
}

TEST(AuroraBlitTest, DrawWaveClipsTheSourceRectangleToTheSheet) {
  TAuroraSheet sheet;
  MakeNumberedSheet(sheet, 4, 8);
  TAuroraBoard full = MakeBoard(20, 20);
  full.DrawWave(10, 10, sheet, sheet.GetBounds(), 2, 4, 2, 4, 16, 1.0);
  // Both rectangles clip to the whole sheet. The position comes from the half sizes, so the 5
  // missing columns on the left do not shift the picture, whereas in Draw they would.
  for (const Rect& source : {Rect(0, 0, 100, 8), Rect(-5, -3, 4, 50)}) {
    TAuroraBoard board = MakeBoard(20, 20);
    board.DrawWave(10, 10, sheet, source, 2, 4, 2, 4, 16, 1.0);
    EXPECT_EQ(Pixels(board), Pixels(full));
  }
}

TEST(AuroraBlitTest, TransparentSheetsNeverWriteIndexZero) {
  TAuroraSheet sheet;
  // A chequerboard of 0 and 1. Index 0 is black, so writing it would give a pixel that is neither
  // blue nor the drawn colour; at opacity 128 black over blue would be 0x000F.
  MakeSheet(sheet, 4, 4, [](int x, int y) { return (x + y) % 2; });
  sheet.SetPaletteEntry(0, 0, 0, 0);
  sheet.SetPaletteEntry(1, 255, 255, 255);
  sheet.UpdateColors();
  sheet.SetTransparent(true);
  const Rect full = sheet.GetBounds();
  const std::function<void(TAuroraBoard&)> blitters[] = {
      [&](TAuroraBoard& b) { b.Draw(2, 2, sheet, full); },
      [&](TAuroraBoard& b) { b.StretchDraw(Rect(0, 0, 12, 12), sheet, full); },
      [&](TAuroraBoard& b) { b.DrawZoomed(8, 8, sheet, full, 2, 2, 1.5); },
      [&](TAuroraBoard& b) { b.DrawRotated(8, 8, sheet, full, 2, 2, 37, 2.0); },
      [&](TAuroraBoard& b) { b.DrawWave(8, 8, sheet, full, 2, 2, 3, 4, 0, 2.0); },
  };
  for (int opacity : {255, 128}) {
    sheet.SetOpacity(opacity);
    const uint16_t drawn = opacity == 255 ? 0xFFFF : ExpectBlend(0xFFFF, kBackground, opacity);
    for (std::size_t i = 0; i < std::size(blitters); ++i) {
      SCOPED_TRACE(testing::Message() << "opacity " << opacity << ", blitter " << i);
      TAuroraBoard board = MakeBoard(16, 16);
      blitters[i](board);
      int drawnCount = 0;
      for (uint16_t pixel : Pixels(board)) {
        EXPECT_TRUE(pixel == kBackground || pixel == drawn) << pixel;
        drawnCount += pixel == drawn;
      }
      // Without this a blitter that drew nothing would pass.
      EXPECT_GT(drawnCount, 0);
    }
  }
}

// Rows long enough for runs of eight: all clear, all set, and clear pixels at every place of a
// run, drawn from an odd column onto an odd column so that no run starts aligned.
TEST(AuroraBlitTest, TransparentRowsGetEveryPixelRightInRunsOfEight) {
  const auto index = [](int x, int y) {
    switch (y) {
      case 0:
        return 0;
      case 1:
        return 1 + x;
      case 2:
        return x % 9 == 4 ? 0 : 1 + x;
      default:
        return x >= 8 && x < 24 ? 0 : 1 + x;
    }
  };
  TAuroraSheet sheet;
  MakeSheet(sheet, 41, 4, index);
  sheet.SetTransparent(true);
  for (const int opacity : {255, 128}) {
    sheet.SetOpacity(opacity);
    TAuroraBoard board = MakeBoard(48, 4);
    board.Draw(3, 0, sheet, Rect(1, 0, 41, 4));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 48; ++x) {
        const int i = x >= 3 && x < 43 ? index(x - 2, y) : 0;
        const uint16_t expected = i == 0           ? kBackground
                                  : opacity == 255 ? Word(i)
                                                   : ExpectBlend(Word(i), kBackground, opacity);
        EXPECT_EQ(board.ScanLine(y)[x], expected)
            << "opacity " << opacity << ", " << x << ", " << y;
      }
  }
}

// ---- Sheet operations ----

TEST(AuroraSheetTest, SetSizeZeroesBoundsAndKeepsAnUnchangedSize) {
  TAuroraSheet sheet;
  EXPECT_EQ(sheet.GetBounds(), Rect());
  EXPECT_FALSE(sheet.Transparent());
  EXPECT_EQ(sheet.Opacity(), 255);
  EXPECT_EQ(sheet.Brightness(), 100);
  sheet.SetSize(3, 2);
  EXPECT_EQ(sheet.GetBounds(), Rect(0, 0, 3, 2));
  EXPECT_TRUE(sheet.IsBlank(sheet.GetBounds()));
  sheet.FillRect(sheet.GetBounds(), 5);
  sheet.SetSize(3, 2);
  EXPECT_EQ(sheet.ScanLine(1)[2], 5);
  // Each side of the last pair is at the limit, not past it; it is the product of the two that is
  // refused.
  const std::pair<int, int> tooLarge[] = {{-1, 5},
                                          {5, -1},
                                          {TAuroraSheet::kMaxSide + 1, 1},
                                          {1, TAuroraSheet::kMaxSide + 1},
                                          {TAuroraSheet::kMaxSide, TAuroraSheet::kMaxSide}};
  for (auto [width, height] : tooLarge) {
    EXPECT_THROW(sheet.SetSize(width, height), std::runtime_error);
    EXPECT_EQ(sheet.GetBounds(), Rect(0, 0, 3, 2));
  }
}

TEST(AuroraSheetTest, ClearAndFreePixels) {
  TAuroraSheet sheet;
  MakeNumberedSheet(sheet, 3, 2);
  sheet.Clear();
  EXPECT_EQ(sheet.GetBounds(), Rect(0, 0, 3, 2));
  EXPECT_TRUE(sheet.IsBlank(sheet.GetBounds()));
  // Clear wipes the colours as well as the pixels but keeps the size; FreePixels drops the size
  // too.
  EXPECT_EQ(sheet.Palette(), (std::array<uint8_t, 1024>{}));
  EXPECT_EQ(sheet.ColorTable(), (std::array<uint16_t, 256>{}));
  sheet.FreePixels();
  EXPECT_EQ(sheet.GetBounds(), Rect());
}

std::vector<int> Row(const TAuroraSheet& sheet, int y) {
  return std::vector<int>(sheet.ScanLine(y), sheet.ScanLine(y) + sheet.Width());
}

TEST(AuroraSheetTest, MirrorHorizontalReversesEveryRow) {
  TAuroraSheet sheet;
  MakeNumberedSheet(sheet, 3, 2);
  sheet.MirrorHorizontal();
  EXPECT_EQ(Row(sheet, 0), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(Row(sheet, 1), (std::vector<int>{6, 5, 4}));
}

TEST(AuroraSheetTest, ComparisonsClipToTheSheet) {
  // 1 2 1 2 / 3 4 3 4 / 0 0 0 5 / 0 0 0 5
  const int pixels[4][4] = {{1, 2, 1, 2}, {3, 4, 3, 4}, {0, 0, 0, 5}, {0, 0, 0, 5}};
  TAuroraSheet sheet;
  MakeSheet(sheet, 4, 4, [&](int x, int y) { return pixels[y][x]; });
  // Sizes are compared before clipping, then only those offsets that lie inside the sheet for both
  // rectangles; with none left the images count as equal. In the false case that starts at column
  // 3, offset 0 already compares 2 with 1.
  const std::tuple<Rect, Rect, bool> same[] = {
      {Rect(0, 0, 2, 2), Rect(2, 0, 4, 2), true},
      {Rect(0, 0, 2, 2), Rect(1, 0, 3, 2), false},
      {Rect(0, 0, 2, 2), Rect(0, 0, 2, 3), false},  // sizes differ
      {Rect(0, 0, 0, 0), Rect(3, 3, 3, 3), true},
      {Rect(2, 0, 6, 2), Rect(0, 0, 4, 2), true},  // only offsets 0 and 1 lie inside both
      {Rect(3, 0, 7, 2), Rect(0, 0, 4, 2), false},
      {Rect(10, 10, 12, 12), Rect(0, 0, 2, 2), true},
  };
  for (const auto& [a, b, expected] : same) {
    EXPECT_EQ(sheet.SameImage(a, b), expected) << a.Left << "," << a.Top << " " << b.Left;
  }
  // The first flag means that no pixel has a nonzero index, the second that none is 0; rows 0 and
  // 1 pass the second with four different values. With no pixel left after clipping, both hold.
  const std::tuple<Rect, bool, bool> blankSolid[] = {
      {Rect(0, 2, 3, 4), true, false},    {Rect(0, 2, 4, 4), false, false},
      {Rect(-5, 2, 3, 100), true, false}, {Rect(0, 0, 4, 2), false, true},
      {Rect(0, 0, 4, 3), false, false},   {Rect(3, 0, 100, 100), false, true},
      {Rect(10, 10, 20, 20), true, true}, {Rect(-3, -3, 0, 0), true, true},
  };
  for (const auto& [rect, blank, solid] : blankSolid) {
    SCOPED_TRACE(testing::Message() << rect.Left << "," << rect.Top << "," << rect.Right);
    EXPECT_EQ(sheet.IsBlank(rect), blank);
    EXPECT_EQ(sheet.IsSolid(rect), solid);
  }
}

TEST(AuroraSheetTest, FillRectAndCopyFromClip) {
  TAuroraSheet sheet;
  sheet.SetSize(4, 3);
  sheet.FillRect(Rect(-1, -1, 2, 2), 9);
  EXPECT_EQ(Row(sheet, 0), (std::vector<int>{9, 9, 0, 0}));
  EXPECT_EQ(Row(sheet, 1), (std::vector<int>{9, 9, 0, 0}));
  EXPECT_EQ(Row(sheet, 2), (std::vector<int>{0, 0, 0, 0}));

  TAuroraSheet source;
  MakeSheet(source, 3, 3, [](int x, int y) { return x == 1 ? 0 : 1 + x + 3 * y; });  // 1 0 3 ...
  for (bool transparent : {false, true}) {
    SCOPED_TRACE(transparent);
    source.SetTransparent(transparent);
    sheet.FillRect(sheet.GetBounds(), 11);
    // Source row 1 lands on row 0 and column 0 on column 2; source row 0 and the columns from 2 on
    // fall outside. The hole is source column 1, index 0, which is skipped when the source is
    // transparent.
    sheet.CopyFrom(2, -1, source, Rect(0, 0, 5, 3));  // source rows 1..2, columns 0..1
    const int hole = transparent ? 11 : 0;
    EXPECT_EQ(Row(sheet, 0), (std::vector<int>{11, 11, 4, hole}));
    EXPECT_EQ(Row(sheet, 1), (std::vector<int>{11, 11, 7, hole}));
    EXPECT_EQ(Row(sheet, 2), (std::vector<int>{11, 11, 11, 11}));
  }

  TAuroraSheet line;
  MakeSheet(line, 5, 1, [](int x, int) { return x + 1; });
  // Copying from left to right in place would spread the first 1 over the whole row.
  line.CopyFrom(1, 0, line, Rect(0, 0, 4, 1));
  EXPECT_EQ(Row(line, 0), (std::vector<int>{1, 1, 2, 3, 4}));
}

TEST(AuroraSheetTest, LoadFromBitmapCopiesFromTheOriginAndThePalette) {
  Image8 image;
  image.Width = 3;
  image.Height = 3;
  image.Pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  image.Palette[4] = 200, image.Palette[5] = 100, image.Palette[6] = 50;

  TAuroraSheet sized;
  sized.SetAutoSize(true);
  sized.LoadFromBitmap(image, Point{});
  EXPECT_EQ(sized.GetBounds(), Rect(0, 0, 3, 3));
  EXPECT_EQ(Row(sized, 2), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(sized.Palette(), image.Palette);
  EXPECT_EQ(sized.ColorTable()[1], 0xCB26);

  // Sheet pixel (x, y) takes image pixel (x + origin.X, y + origin.Y), or 0 where there is none:
  // with origin (1, 2) the first row is 8, 9 from image row 2 and then 0.
  const std::pair<Point, std::vector<std::vector<int>>> cases[] = {
      {Point{1, 2}, {{8, 9, 0}, {0, 0, 0}}},
      {Point{0, 64}, {{0, 0, 0}, {0, 0, 0}}},  // below the image: nothing to copy
      {Point{5, 0}, {{0, 0, 0}, {0, 0, 0}}},
      {Point{-1, 1}, {{0, 4, 5}, {0, 7, 8}}},
  };
  for (const auto& [origin, rows] : cases) {
    SCOPED_TRACE(testing::Message() << origin.X << "," << origin.Y);
    TAuroraSheet sheet;
    sheet.SetSize(3, 2);
    sheet.LoadFromBitmap(image, origin);
    EXPECT_EQ(Row(sheet, 0), rows[0]);
    EXPECT_EQ(Row(sheet, 1), rows[1]);
    // The palette is loaded and the table rebuilt even when no pixel is copied.
    EXPECT_EQ(sheet.ColorTable()[1], 0xCB26);
  }
}

TEST(AuroraSheetTest, LoadFromBitmapRejectsAnythingButWholeEightBitImages) {
  Image8 rgb;
  rgb.Width = rgb.Height = 1;
  rgb.BitsPerPixel = 24;
  rgb.Pixels = {1, 2, 3};
  Image8 shortPixels;
  shortPixels.Width = shortPixels.Height = 2;
  shortPixels.Pixels = {1, 2, 3};
  // The first image has the right number of bytes for 24 bits and fails on its depth alone; the
  // second has 3 of its 4 pixels.
  for (const Image8* image : {&rgb, &shortPixels}) {
    TAuroraSheet sheet;
    sheet.SetAutoSize(true);
    try {
      sheet.LoadFromBitmap(*image, Point{});
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "画像フォーマットが不正です");
    }
    // Auto-size is on, so empty bounds show that a refused image does not resize the sheet.
    EXPECT_EQ(sheet.GetBounds(), Rect());
  }
}

}  // namespace
}  // namespace zenval
