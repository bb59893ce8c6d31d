/*
 * Checks that an SDL audio device keeps calling its source while open and stops once it is
 * destroyed.
 */
#include "platform/SdlAudio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace zenval {
namespace {

class TCountingSource : public IAudioSource {
 public:
  void Render(float* lr, int frames) noexcept override {
    for (int i = 0; i < frames * 2; ++i) lr[i] = 0;
    Frames += frames;
  }
  // Atomic because SDL calls Render on its own audio thread while the test reads the count.
  std::atomic<uint64_t> Frames = 0;
};

// SDL's dummy driver pulls frames in real time without any sound hardware.
TEST(SdlAudioTest, DevicePullsFramesUntilClosed) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TCountingSource source;
  auto device = OpenSdlAudio(source);
  if (!device) GTEST_SKIP() << "SDL cannot open its dummy audio driver";
  // The limit turns a stalled device into a failure instead of a hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (source.Frames == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GT(source.Frames, 0u);
  device.reset();
  // Read after the reset, so a callback still running would change it.
  const uint64_t closed = source.Frames;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(source.Frames, closed);
}

}  // namespace
}  // namespace zenval
