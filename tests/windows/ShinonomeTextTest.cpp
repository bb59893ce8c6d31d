// Text drawn with the installed Shinonome faces: the renderer and the real glyph source together.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "files/Settings.h"
#include "platform/FreeTypeGlyphs.h"
#include "windows/GR_System.h"
#include "windows/SkinSample.h"

namespace zenval {
namespace {

class ShinonomeTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      Glyphs = std::make_unique<TFreeTypeGlyphs>(FontFilesFromSettings(TIniFile::FromString("")));
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << "the Shinonome fonts are not installed: " << error.what();
    }
    // Colour 0 is one solid index, so that every inked pixel shows.
    Skin = SampleSkin();
    for (int y = 48; y < 64; ++y)
      for (int x = 0; x < 16; ++x) At(Skin, x, y) = kInk;
    System = std::make_unique<TLcfSystemGraphic>(
        *Glyphs, [this](TResourceFolder, std::string_view) { return Skin; }, SampleExFont());
    System->LoadGraphics("skin", "", "");
    Sheet.SetSize(48, 16);
  }

  static constexpr uint8_t kInk = 5;

  // The rows and pixels of the 12×12 cell at x that hold text ink.
  void Ink(int x, std::set<int>& rows, std::set<std::pair<int, int>>& pixels) const {
    for (int y = 0; y < 12; ++y)
      for (int i = 0; i < 12; ++i) {
        const uint8_t index = Sheet.ScanLine(y)[x + i];
        if (index != kInk) continue;
        rows.insert(y);
        pixels.insert({i, y});
      }
  }

  std::unique_ptr<TFreeTypeGlyphs> Glyphs;
  Image8 Skin;
  std::unique_ptr<TLcfSystemGraphic> System;
  TAuroraSheet Sheet;
};

TEST_F(ShinonomeTextTest, KnownGlyphsInkTheSheetAsTheirShapesSay) {
  System->DrawText(Sheet, 0, 0, "\x88\xEA\x93\x63", 0);  // 一田

  std::set<int> oneRows;
  std::set<std::pair<int, int>> onePixels;
  Ink(0, oneRows, onePixels);
  EXPECT_EQ(oneRows.size(), 1u) << "一 is one stroke";

  std::set<int> fieldRows;
  std::set<std::pair<int, int>> fieldPixels;
  Ink(12, fieldRows, fieldPixels);
  ASSERT_GT(fieldPixels.size(), 20u) << "田 has ink";
  // 田 is its own mirror image: every inked pixel has its partner across the ink's centre.
  int left = 12, right = -1;
  for (const auto& [x, y] : fieldPixels) {
    left = std::min(left, x);
    right = std::max(right, x);
  }
  for (const auto& [x, y] : fieldPixels)
    EXPECT_TRUE(fieldPixels.count({left + right - x, y})) << x << "," << y;
}

}  // namespace
}  // namespace zenval
