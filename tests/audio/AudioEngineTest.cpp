#include "audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ByteReader.h"
#include "support/PlayerRun.h"

namespace zenval {
namespace {

// Notes each call and mixes its slice's millisecond into every sample.
class TProbeStream : public IAudioStream {
 public:
  void Tick(uint64_t nowMs) override {
    Calls += "T" + std::to_string(nowMs) + " ";
    Ms = nowMs;
  }
  void TimerStep(uint64_t nowMs) override { Calls += "S" + std::to_string(nowMs) + " "; }
  void Mix(const TMixBuses& out, int frames) override {
    float* lr = out.Music;
    Calls += "M ";
    EXPECT_EQ(frames, kSliceFrames);
    for (int i = 0; i < frames * 2; ++i) lr[i] += static_cast<float>(Ms);
  }
  std::string Calls;
  uint64_t Ms = 0;
};

// Mixes a constant into the music bus, or the sound bus.
class TConstantStream : public IAudioStream {
 public:
  explicit TConstantStream(float value, bool sound = false) : Value(value), Sound(sound) {}
  void Mix(const TMixBuses& out, int frames) override {
    float* lr = Sound ? out.Sound : out.Music;
    for (int i = 0; i < frames * 2; ++i) lr[i] += Value;
  }
  float Value;
  bool Sound;
};

TEST(AudioEngineTest, RendersWholeSlicesAcrossRequestsOfAnySize) {
  TAudioEngine engine(990);
  TProbeStream probe;
  {
    const auto lock = engine.Lock();
    engine.AddStream(probe);
  }
  std::vector<float> out(2 * 21 * kSliceFrames, -1.0f);
  size_t done = 0;
  // The requests add up to 1008 frames, 21 slices of 48, and most of them end inside a slice.
  for (const int frames : {1, 47, 700, 13, 200, 47}) {
    engine.Render(out.data() + 2 * done, frames);
    done += frames;
  }
  ASSERT_EQ(done * 2, out.size());
  for (size_t i = 0; i < out.size(); ++i) {
    // Samples are interleaved in pairs, so i / 2 is the frame: sample 96 is frame 48, the first of
    // millisecond 991.
    ASSERT_EQ(out[i], static_cast<float>(990 + i / 2 / kSliceFrames)) << i;
  }

  std::string expected;
  for (uint64_t ms = 990; ms < 1011; ++ms) {
    expected += "T" + std::to_string(ms) + " ";
    if (ms % 50 == 0) expected += "S" + std::to_string(ms) + " ";
    expected += "M ";
  }
  EXPECT_EQ(probe.Calls, expected);
  {
    const auto lock = engine.Lock();
    EXPECT_EQ(engine.NowMs(), 1011u);
    engine.RemoveStream(probe);
  }
  // This starts a new slice, yet the removed probe must get no more calls.
  engine.Render(out.data(), 1);
  EXPECT_EQ(probe.Calls, expected);
}

TEST(AudioEngineTest, MixesEveryStreamAndCapturesEachSlice) {
  TempFolder folder;
  std::vector<float> out(2 * 96);
  {
    // The engine owns the writer, so the file is complete once this block ends.
    TAudioEngine engine(0, std::make_unique<TWavWriter>(folder.File("out.wav")));
    TConstantStream first(0.25f), second(0.5f);
    {
      const auto lock = engine.Lock();
      engine.AddStream(first);
      engine.AddStream(second);
    }
    engine.Render(out.data(), 96);
    const auto lock = engine.Lock();
    engine.RemoveStream(first);
    engine.RemoveStream(second);
  }
  for (const float sample : out) ASSERT_EQ(sample, 0.75f);
  const auto wav = folder.ReadBytes("out.wav");
  ASSERT_EQ(wav.size(), 44u + 96 * 4);
  TByteReader reader(wav);
  // Past the 44-byte header each sample is 0.75 * 32767 = 24575.25, stored as 24575.
  reader.Seek(44);
  while (!reader.AtEnd()) ASSERT_EQ(static_cast<int16_t>(reader.ReadU16LE()), 24575);
}

TEST(AudioEngineTest, ThePlayersVolumesScaleMusicAndSoundApartAfterTheGamesOwn) {
  const struct {
    int music, sound;
    float expected;
  } cases[] = {{100, 100, 0.75f}, {20, 100, 0.35f}, {100, 0, 0.5f}, {0, 40, 0.1f}, {0, 0, 0}};
  for (const auto& c : cases) {
    TAudioEngine engine;
    TConstantStream music(0.5f), sound(0.25f, true);
    std::vector<float> out(2 * 48);
    {
      const auto lock = engine.Lock();
      engine.AddStream(music);
      engine.AddStream(sound);
      engine.SetVolumes(c.music, c.sound);
    }
    engine.Render(out.data(), 48);
    for (const float sample : out)
      ASSERT_FLOAT_EQ(sample, c.expected) << "music " << c.music << ", sound " << c.sound;
    const auto lock = engine.Lock();
    engine.RemoveStream(music);
    engine.RemoveStream(sound);
  }
}

}  // namespace
}  // namespace zenval
