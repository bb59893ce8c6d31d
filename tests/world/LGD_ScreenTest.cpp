#include "world/LGD_Screen.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zenval {
namespace {

TEST(Screen, AFlashFadesOverItsFramesAndARepeatingOneStartsAgainUntilStopped) {
  TLcfgScreen screen;
  screen.StartScreenFlash(31, 10, 10, 20, 6, 0);
  for (int frame = 0; frame < 5; ++frame) screen.Update();
  EXPECT_GT(screen.FlashStrength, 0.0);
  screen.Update();
  EXPECT_EQ(screen.FlashStrengthNow(), 0) << "gone after its six frames";

  screen.StartScreenFlash(31, 31, 31, 24, 4, 1);
  for (int frame = 0; frame < 4; ++frame) screen.Update();
  EXPECT_EQ(screen.FlashStrength, 24.0) << "faded, and started again with its strength";
  EXPECT_EQ(screen.FlashFrames, 4);
  screen.StopScreenFlash();
  screen.Update();
  EXPECT_EQ(screen.FlashStrengthNow(), 0);
  for (int frame = 0; frame < 8; ++frame) screen.Update();
  EXPECT_EQ(screen.FlashStrengthNow(), 0) << "a stopped flash stays out";
}

TEST(Screen, AToneChangeReachesItsTargetOnItsLastFrame) {
  TLcfgScreen screen;
  screen.ToneTargetRed = 0;
  screen.ToneTargetSaturation = 200;
  screen.ToneFrames = 60;
  for (int frame = 0; frame < 59; ++frame) screen.Update();
  EXPECT_GT(screen.ToneRed, 0.0);
  screen.Update();
  EXPECT_EQ(screen.ToneRed, 0.0);
  EXPECT_EQ(screen.ToneSaturation, 200.0);
  EXPECT_EQ(screen.ToneGreenNow(), 100);
}

TEST(Screen, AShakeSwingsAtMostItsStepAFrameAndStopsWithItsFrames) {
  TLcfgScreen screen;
  screen.ShakePower = 5;
  screen.ShakeSpeed = 5;
  screen.ShakeFrames = 100;
  int widest = 0;
  for (int frame = 0; frame < 99; ++frame) {
    const int before = screen.ShakeX;
    screen.Update();
    EXPECT_LE(std::abs(screen.ShakeX - before), 7) << frame;
    widest = std::max(widest, std::abs(screen.ShakeX));
  }
  EXPECT_GT(widest, 5);
  screen.Update();
  EXPECT_EQ(screen.ShakeX, 0);
  // Values from a save may be anything.
  screen.ShakePower = screen.ShakeSpeed = INT32_MAX;
  screen.ShakeFrames = 3;
  screen.Update();
  screen.FlashStrength = 1e300;
  EXPECT_EQ(screen.FlashStrengthNow(), 32);
}

}  // namespace
}  // namespace zenval
