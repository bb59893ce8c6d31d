#pragma once

// Sound files encoded by the tests from PCM they generate: WAVs through libsndfile's encoders
// and MP3s through LAME, so that the players are checked against real encoders' output.

#include <cstdint>
#include <vector>

namespace zenval {

enum class EWaveEncoding { Pcm16, ImaAdpcm, MsAdpcm };

// silentMs of silence, then toneMs of a hz sine at half of full scale, mono.
std::vector<int16_t> ToneBurst(int rate, int silentMs, int toneMs, int hz);

std::vector<uint8_t> EncodeWave(const std::vector<int16_t>& mono, int rate, EWaveEncoding encoding);
// Constant 64 kbit/s, no tag frame, so the bytes depend on the samples alone.
std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& mono, int rate);

}  // namespace zenval
