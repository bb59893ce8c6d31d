/*
 * Pins the integer scales from script-like settings to mixer units with tables of inputs and
 * expected results. Volume and balance become hundredths of a decibel, tempo becomes a playback
 * frequency, and GainOf turns the decibel values into left and right factors.
 */
#include "audio/WaveLevels.h"

#include <gtest/gtest.h>

namespace zenval {
namespace {

TEST(WaveLevelsTest, VolumeAtFadeLevelInHundredthsOfADecibel) {
  struct TCase {
    int Volume, Level, Hundredths;
  };
  // Volume and level multiply as percentages, and each percent is worth 35: 50 at level 100 gives
  // 50 × 35 - 3500 = -1750. Zero doesn't follow the line but drops to -10000.
  for (const TCase c : {TCase{100, 100, 0},
                        {50, 100, -1750},
                        {1, 100, -3465},
                        {100, 50, -1750},
                        {0, 100, -10000},
                        {100, 0, -10000},
                        {150, 100, 0},
                        {-3, 100, -10000}}) {
    EXPECT_EQ(VolumeHundredths(c.Volume, c.Level), c.Hundredths) << c.Volume << " " << c.Level;
  }
}

TEST(WaveLevelsTest, BalanceToPan) {
  struct TCase {
    int Balance, Pan;
  };
  // 60 per step from the centre: (75 - 50) × 60 = 1500.
  for (const TCase c :
       {TCase{0, -3000}, {50, 0}, {100, 3000}, {75, 1500}, {-1, -3000}, {101, 3000}}) {
    EXPECT_EQ(PanHundredths(c.Balance), c.Pan) << c.Balance;
  }
}

TEST(WaveLevelsTest, TempoToFrequency) {
  struct TCase {
    int Tempo, Rate, Frequency;
  };
  // The result is held within 100 to 100000: 1 % of 8000 is 80, raised to 100. Tempo 0 counts as
  // 1, giving 480.
  for (const TCase c : {TCase{100, 22050, 22050},
                        {200, 22050, 44100},
                        {1, 8000, 100},
                        {10000, 48000, 100000},
                        {0, 48000, 480},
                        {20000, 1000, 100000}}) {
    EXPECT_EQ(TempoFrequency(c.Tempo, c.Rate), c.Frequency) << c.Tempo << " " << c.Rate;
  }
}

TEST(WaveLevelsTest, GainsOfVolumeAndPan) {
  struct TCase {
    int Volume, Pan;
    float Left, Right;
  };
  // A gain is 10^(h / 2000): -1750 gives 10^-0.875 = 0.1334. Pan lowers only the far side.
  for (const TCase c : {TCase{0, 0, 1.0f, 1.0f},
                        {-1750, 0, 0.1334f, 0.1334f},
                        {-3465, 0, 0.0185f, 0.0185f},
                        {0, -3000, 1.0f, 0.0316f},
                        {0, 3000, 0.0316f, 1.0f},
                        {-10000, 0, 0.0f, 0.0f}}) {
    const TStereoGain gain = GainOf(c.Volume, c.Pan);
    EXPECT_NEAR(gain.Left, c.Left, 1e-4) << c.Volume << " " << c.Pan;
    EXPECT_NEAR(gain.Right, c.Right, 1e-4) << c.Volume << " " << c.Pan;
  }
  // The tolerance above would also accept 10^-5, so silence is checked exactly.
  EXPECT_EQ(GainOf(-10000, 0).Left, 0.0f);
}

}  // namespace
}  // namespace zenval
