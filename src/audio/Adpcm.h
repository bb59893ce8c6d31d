#pragma once

// Decoders for the compressed waves the player takes: Microsoft ADPCM and IMA (DVI) ADPCM, both
// 4 bits a sample in blocks that each start from a header of their own. They decode the data
// chunk the wave reader found, block by block, in time bounded by its size; a short last block
// gives the samples it holds.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zenval {

// The layout that the format chunk gives.
struct TAdpcmFormat {
  int Channels = 1;
  size_t BlockAlign = 0;
  size_t SamplesPerBlock = 0;
  // Microsoft ADPCM only: the predictor pairs that each block's header chooses from.
  std::vector<std::array<int16_t, 2>> Coefficients;
};

// Samples in -1…1 interleaved by channel. Throw EInvalidWave when the layout cannot be (a
// block too small for its header, more samples per block than it holds), a block's header is
// out of range, or the sound would be longer than a sound may be.
std::vector<float> DecodeMsAdpcm(const TAdpcmFormat& format, std::span<const uint8_t> data);
std::vector<float> DecodeImaAdpcm(const TAdpcmFormat& format, std::span<const uint8_t> data);

}  // namespace zenval
