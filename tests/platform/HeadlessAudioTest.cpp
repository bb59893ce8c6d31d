/*
 * Checks that the headless audio device renders in step with the virtual clock, at 48 frames per
 * millisecond, and only while it is open.
 */
#include <gtest/gtest.h>

#include "platform/HeadlessPlatform.h"

namespace zenval {
namespace {

class TCountingSource : public IAudioSource {
 public:
  void Render(float* lr, int frames) noexcept override {
    for (int i = 0; i < frames * 2; ++i) lr[i] = 0;
    Frames += frames;
  }
  uint64_t Frames = 0;
};

TEST(HeadlessAudioTest, RendersFortyEightFramesPerVirtualMillisecond) {
  THeadlessPlatform platform;
  TCountingSource source, other;
  auto device = platform.OpenAudio(source);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(platform.OpenAudio(other), nullptr);  // one at a time
  platform.SleepMs(16);
  platform.PumpEvents();
  platform.WaitEvent(50);
  platform.AdvanceClock(1000);
  // The pump counts as 1 ms, so 1067 ms give 51216 frames.
  EXPECT_EQ(source.Frames, (16 + 1 + 50 + 1000) * 48u);
  // Closing stops rendering and frees the single device slot.
  device.reset();
  platform.SleepMs(100);
  EXPECT_EQ(source.Frames, (16 + 1 + 50 + 1000) * 48u);
  EXPECT_NE(platform.OpenAudio(other), nullptr);
}

}  // namespace
}  // namespace zenval
