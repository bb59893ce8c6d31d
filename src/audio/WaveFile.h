#pragma once

// The RIFF WAVE reader: PCM (8-bit unsigned or 16-bit), Microsoft ADPCM and IMA ADPCM, mono or
// stereo. Every field and chunk length is checked first, and decoding takes time in proportion
// to the data.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace zenval {

class EInvalidWave : public std::runtime_error {
 public:
  EInvalidWave() : std::runtime_error("Invalid wave file") {}
};

// A decoded sound: samples in -1…1, interleaved by channel.
struct TPcm {
  int Rate = 0;
  int Channels = 0;
  std::vector<float> Samples;

  size_t Frames() const { return Channels ? Samples.size() / Channels : 0; }
};

constexpr int kMaxWaveRate = 192000;
// Ten minutes of 48 kHz stereo: a compressed wave that would decode to more is refused.
constexpr size_t kMaxWaveSamples = size_t{48000} * 2 * 600;

// Throws EInvalidWave for anything it cannot play.
TPcm ReadWave(std::span<const uint8_t> bytes);

}  // namespace zenval
