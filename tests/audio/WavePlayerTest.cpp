/*
 * Plays waves through a real TWavePlayer and TAudioEngine and checks the rendered samples. The
 * fixture writes generated waves to a temporary folder, starts them by slot or as music, and pulls
 * sound from the engine a few milliseconds at a time. Time advances only through Engine.Render, so
 * the order of play, fade and render calls fixes the result exactly. Most waves hold a constant
 * 0.25, which makes the number of sounding copies and their gain readable from one sample.
 */
#include "audio/WavePlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

#include "audio/WaveBytes.h"
#include "support/PlayerRun.h"

namespace zenval {
namespace {

class WavePlayerTest : public ::testing::Test {
 protected:
  std::string File(const std::string& name, const std::vector<uint8_t>& bytes) {
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path is handed out.
    std::ofstream(Folder.File(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return Folder.File(name);
  }
  // The left channel of the next ms milliseconds.
  std::vector<float> Render(int ms) {
    // kSliceFrames frames make a millisecond, and each frame is a left and a right float.
    std::vector<float> lr(static_cast<size_t>(ms) * kSliceFrames * 2);
    Engine.Render(lr.data(), ms * kSliceFrames);
    std::vector<float> left(lr.size() / 2);
    for (size_t i = 0; i < left.size(); ++i) left[i] = lr[2 * i];
    return left;
  }

  // The order matters: Player is built on Engine, so it must come after it and be destroyed before
  // it.
  TempFolder Folder;
  TAudioEngine Engine;
  TWavePlayer Player{Engine};
};

TEST_F(WavePlayerTest, OverlappingPlaysOfASlotAdd) {
  // 0.25 for 20 ms.
  Player.LoadSlot(3, File("dc.wav", ConstantWave(8192, 960)));
  Player.PlaySlot(3, 100, 100, 50);
  const std::vector<float> first = Render(10);
  // The second copy starts at 10 ms: both sound until 20 ms, when the first ends, and the second
  // ends at 30 ms.
  Player.PlaySlot(3, 100, 100, 50);
  const std::vector<float> both = Render(10);
  const std::vector<float> second = Render(10);
  EXPECT_FLOAT_EQ(first.front(), 0.25f);
  EXPECT_FLOAT_EQ(both.front(), 0.5f);
  EXPECT_FLOAT_EQ(both.back(), 0.5f);
  EXPECT_FLOAT_EQ(second.front(), 0.25f);
  EXPECT_FLOAT_EQ(Render(1).front(), 0.0f);
  EXPECT_FALSE(Player.IsSlotPlaying(3));
}

TEST_F(WavePlayerTest, AFifthPlayRestartsTheOldestCopy) {
  Player.LoadSlot(0, File("dc.wav", ConstantWave(8192, 960)));
  for (int i = 0; i < 5; ++i) {
    // Plays start 1 ms apart and last 20 ms, so none ends by itself. Five copies would add up to
    // 1.25; four give 1.0.
    Player.PlaySlot(0, 100, 100, 50);
    Render(1);
  }
  EXPECT_FLOAT_EQ(Render(1).front(), 1.0f);
}

TEST_F(WavePlayerTest, AnInvalidFileEmptiesTheSlot) {
  Player.LoadSlot(1, File("dc.wav", ConstantWave(8192, 960)));
  TWaveSpec spec;
  spec.Tag = 85;
  // The failed load must not leave the earlier sound in the slot.
  EXPECT_THROW(Player.LoadSlot(1, File("mp3.wav", WaveBytes(spec))), EInvalidWave);
  EXPECT_EQ(Player.SlotPath(1), "");
  Player.PlaySlot(1, 100, 100, 50);
  EXPECT_FALSE(Player.IsSlotPlaying(1));
}

TEST_F(WavePlayerTest, TempoResamples) {
  // A 441 Hz sine at 22 050 Hz, two seconds, played at double speed.
  std::vector<int16_t> sine(44100);
  for (size_t i = 0; i < sine.size(); ++i) {
    // The half-sample offset keeps the sine from ever landing on zero, so crossings are
    // unambiguous.
    sine[i] =
        static_cast<int16_t>(16000 * std::sin(2 * std::numbers::pi * 441 * (i + 0.5) / 22050));
  }
  TWaveSpec spec;
  spec.Rate = 22050;
  spec.Data = Pcm16(sine);
  Player.LoadSlot(0, File("sine.wav", WaveBytes(spec)));
  Player.PlaySlot(0, 100, 200, 50);
  const std::vector<float> second = Render(1000);
  int rising = 0;
  // One upward crossing per cycle: 441 Hz doubled is 882 in a second, give or take a cycle cut at
  // the ends.
  for (size_t i = 1; i < second.size(); ++i) rising += second[i - 1] < 0 && second[i] >= 0;
  EXPECT_NEAR(rising, 882, 1);
}

TEST_F(WavePlayerTest, WaveMusicLoops) {
  Player.Play(File("dc.wav", ConstantWave(8192, 480)));  // 10 ms
  EXPECT_FALSE(Player.HasLooped());
  // 35 ms runs through the 10 ms wave three times and into a fourth, with no gap at the seams.
  for (const float sample : Render(35)) ASSERT_FLOAT_EQ(sample, 0.25f);
  EXPECT_TRUE(Player.HasLooped());
  EXPECT_TRUE(Player.IsPlaying());
}

TEST_F(WavePlayerTest, FadeOutStepsEveryFiftyMilliseconds) {
  Player.Play(File("dc.wav", ConstantWave(8192, 48000)));
  Player.FadeOut(1000);
  const std::vector<float> left = Render(1100);
  for (int ms = 0; ms < 1100; ++ms) {
    // 1000 ms holds 20 steps of 5 percent. At 120 ms two steps are done: level 90, so 0.25 ×
    // 10^(-350 / 2000) = 0.167.
    const int level = std::max(0, 100 - 5 * (ms / 50));
    const double expected = level ? 0.25 * std::pow(10.0, (level * 35 - 3500) / 2000.0) : 0.0;
    ASSERT_NEAR(left[static_cast<size_t>(ms) * kSliceFrames], expected, 1e-6) << ms;
  }
  // Fading to silence doesn't stop the music.
  EXPECT_TRUE(Player.IsPlaying());
}

TEST_F(WavePlayerTest, FadeOutOfNoTimeIsSilentFromTheNextMillisecond) {
  Player.Play(File("dc.wav", ConstantWave(8192, 48000)));
  // Starts the fade away from a 50 ms boundary.
  Render(7);
  Player.FadeOut(0);
  for (const float sample : Render(60)) ASSERT_EQ(sample, 0.0f);
}

TEST_F(WavePlayerTest, BalanceLowersTheFarSide) {
  Player.LoadSlot(0, File("dc.wav", ConstantWave(8192, 960)));
  // Balance 0 is pan -3000: the left stays whole and the right is multiplied by 10^-1.5.
  Player.PlaySlot(0, 100, 100, 0);
  float lr[2];
  Engine.Render(lr, 1);
  EXPECT_FLOAT_EQ(lr[0], 0.25f);
  EXPECT_NEAR(lr[1], 0.25f * 0.0316f, 1e-4);
}

}  // namespace
}  // namespace zenval
