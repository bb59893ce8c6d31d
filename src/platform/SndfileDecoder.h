#pragma once

// Compressed WAVE data decoded through libsndfile, from the file's bytes in memory.

#include <cstdint>
#include <span>
#include <vector>

namespace zenval {

// The whole sound as float samples interleaved by channel; false when libsndfile cannot
// read it or it would decode to more than a sound may hold.
bool DecodeCompressedWave(std::span<const uint8_t> bytes, int& rate, int& channels,
                          std::vector<float>& samples);

}  // namespace zenval
