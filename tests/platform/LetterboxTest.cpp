#include <gtest/gtest.h>

#include "platform/Platform.h"

namespace zenval {
namespace {

TEST(Letterbox, ThePictureTakesTheLargestWholeFactorThatFitsCentredBetweenBars) {
  const struct {
    int OutputWidth, OutputHeight, Width, Height;
    Rect Expected;
  } cases[] = {
      {320, 240, 320, 240, Rect(0, 0, 320, 240)},         // exactly
      {640, 480, 320, 240, Rect(0, 0, 640, 480)},         // doubled
      {959, 719, 320, 240, Rect(159, 119, 799, 599)},     // just short of three times
      {960, 720, 320, 240, Rect(0, 0, 960, 720)},         // three times
      {1000, 800, 320, 240, Rect(20, 40, 980, 760)},      // bars on every side
      {1920, 1080, 320, 240, Rect(320, 60, 1600, 1020)},  // a wide desktop: four times
      {1280, 1024, 320, 240, Rect(0, 32, 1280, 992)},     // a tall one: four times
      {1920, 1080, 640, 480, Rect(320, 60, 1600, 1020)},  // the 640×480 mode twice
      {3840, 2160, 320, 240, Rect(480, 0, 3360, 2160)},   // nine times
      {160, 240, 320, 240, Rect(0, 60, 160, 180)},        // too narrow: shrunk to fit
      {320, 100, 320, 240, Rect(93, 0, 226, 100)},        // too low: shrunk to fit
      {0, 240, 320, 240, Rect()},                         // nothing to show on
      {320, 240, 0, 0, Rect()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LetterboxRect(c.OutputWidth, c.OutputHeight, c.Width, c.Height), c.Expected)
        << c.OutputWidth << "x" << c.OutputHeight << " for " << c.Width << "x" << c.Height;
}

}  // namespace
}  // namespace zenval
