// Arbitrary bytes read as a wave file: reading ends in "Invalid wave file" or gives a sound
// whose fields hold, which then plays, at the tempo limits, into the mixer.

#include <cmath>
#include <span>

#include "FuzzSupport.h"
#include "audio/WaveBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zenval;
  TPcm pcm;
  try {
    pcm = ReadWave(std::span<const uint8_t>(data, size));
  } catch (const EInvalidWave&) {
    return 0;
  }
  FuzzCheck(pcm.Channels >= 1 && pcm.Channels <= 2);
  FuzzCheck(pcm.Rate >= 1 && pcm.Rate <= kMaxWaveRate);
  FuzzCheck(pcm.Samples.size() % static_cast<size_t>(pcm.Channels) == 0);
  for (const float sample : pcm.Samples) FuzzCheck(std::isfinite(sample));
  TWaveBuffer buffer;
  buffer.Load(std::make_shared<const TPcm>(std::move(pcm)), "fuzz.wav");
  buffer.Play(100, 10000, false, 0);
  buffer.Play(100, 1, true, 100);
  float lr[2 * 480] = {};
  for (int i = 0; i < 4; ++i) buffer.Mix(lr, 480);
  FuzzCheck(buffer.Position() >= 0);
  return 0;
}
