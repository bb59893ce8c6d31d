#pragma once

// Sound files encoded by the tests from PCM they generate: WAVs through libsndfile's encoders
// and MP3s through LAME, so that the players are checked against real encoders' output; and
// libsndfile's own decoding of a WAV, for comparison with ours.

#include <cstdint>
#include <vector>

namespace zenval {

enum class EWaveEncoding { Pcm16, ImaAdpcm, MsAdpcm };

// silentMs of silence, then toneMs of a hz sine at half of full scale, mono.
std::vector<int16_t> ToneBurst(int rate, int silentMs, int toneMs, int hz);

// samples interleaved by channel.
std::vector<uint8_t> EncodeWave(const std::vector<int16_t>& samples, int rate,
                                EWaveEncoding encoding, int channels = 1);
// The samples in -1…1 interleaved by channel, as libsndfile reads them.
std::vector<float> DecodeWaveWithSndfile(const std::vector<uint8_t>& bytes);
// Constant 64 kbit/s, no tag frame, so the bytes depend on the samples alone.
std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& mono, int rate);

}  // namespace zenval
