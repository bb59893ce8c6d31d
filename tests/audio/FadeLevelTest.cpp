#include "audio/FadeLevel.h"

#include <gtest/gtest.h>

namespace zenval {
namespace {

// Wave and MP3 fades round their level half to even, as MIDI fades and the rest of the game do.
TEST(FadeLevelTest, LevelsRoundHalfToEven) {
  const struct {
    bool In;
    int Ms;
    uint64_t Elapsed;
    int Level;
  } cases[] = {
      {true, 200, 1, 0},                            // 0.5
      {true, 200, 3, 2},                            // 1.5
      {true, 200, 5, 2},                            // 2.5
      {true, 200, 7, 4},                            // 3.5
      {false, 200, 1, 100},                         // 100 − 0.5
      {false, 200, 5, 98},                          // 100 − 2.5
      {true, 1000, 50, 5},  {true, 200, 300, 100},  // past its end
      {false, 200, 300, 0},
  };
  for (const auto& c : cases) {
    TFadeLevel level;
    if (c.In)
      level.FadeIn(c.Ms, 1000);
    else
      level.FadeOut(c.Ms, 1000);
    level.Step(1000 + c.Elapsed);
    EXPECT_EQ(level.Level(), c.Level) << (c.In ? "in " : "out ") << c.Ms << " ms at " << c.Elapsed;
  }
}

}  // namespace
}  // namespace zenval
