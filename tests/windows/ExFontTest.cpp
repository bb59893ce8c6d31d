/*
 * Checks the built-in EXFONT picture as raw pixels: its size and two-colour palette first, then
 * that its 52 cells are inked and all different.
 */
#include "windows/ExFont.h"

#include <gtest/gtest.h>

namespace zenval {
namespace {

TEST(ExFontTest, IsAnEightBitSheetOfFiftyTwoCells) {
  const Image8 image = ExFontImage();
  ASSERT_EQ(image.Width, 156);
  ASSERT_EQ(image.Height, 48);
  EXPECT_EQ(image.BitsPerPixel, 8);
  // Later pixel lookups index this vector directly, so its size has to agree with the dimensions.
  ASSERT_EQ(image.Pixels.size(), 156u * 48u);
  for (int channel = 0; channel < 3; ++channel) {
    EXPECT_EQ(image.Palette[channel], 0) << "index 0 is black";
    EXPECT_EQ(image.Palette[4 + channel], 0xFF) << "index 1 is white";
  }
  for (const uint8_t pixel : image.Pixels) ASSERT_LE(pixel, 1);
}

TEST(ExFontTest, EveryCellHasInkAndNoTwoCellsAreAlike) {
  const Image8 image = ExFontImage();
  const auto cell = [&](int index) {
    std::vector<uint8_t> pixels;
    // Cells run 13 to a row: index 27 is row 2, column 1, so its pixels start at x 12, y 24.
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x)
        pixels.push_back(image.Pixels[(12 * (index / 13) + y) * 156 + 12 * (index % 13) + x]);
    return pixels;
  };
  for (int index = 0; index < 52; ++index) {
    const std::vector<uint8_t> pixels = cell(index);
    EXPECT_NE(std::count(pixels.begin(), pixels.end(), 1), 0) << "cell " << index;
    for (int other = 0; other < index; ++other)
      EXPECT_NE(pixels, cell(other)) << "cells " << other << " and " << index;
  }
}

}  // namespace
}  // namespace zenval
