/*
 * Compares two images with expectations that let the test go on, so one call can report several
 * differences.
 */
#pragma once

#include <gtest/gtest.h>

#include "graphics/Image8.h"

namespace zenval {

inline void ExpectSameImage(const Image8& actual, const Image8& expected) {
  EXPECT_EQ(actual.Width, expected.Width);
  EXPECT_EQ(actual.Height, expected.Height);
  EXPECT_EQ(actual.BitsPerPixel, expected.BitsPerPixel);
  // Palettes are compared only for 8-bit images; at other depths they may differ.
  if (expected.BitsPerPixel == 8) {
    EXPECT_EQ(actual.Palette, expected.Palette);
  }
  EXPECT_EQ(actual.Pixels, expected.Pixels);
}

}  // namespace zenval
