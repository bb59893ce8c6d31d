#pragma once

// MP3 data built in code: MPEG-1 layer III frames at 128 kbit/s and 44.1 kHz whose side
// information and data are all zero, each decoding to 1152 frames of silence.

#include <cstdint>
#include <vector>

namespace zenval {

constexpr int kMp3FrameSamples = 1152;

inline std::vector<uint8_t> SilentMp3(int frames) {
  constexpr size_t kFrameBytes = 417;
  std::vector<uint8_t> bytes;
  for (int i = 0; i < frames; ++i) {
    bytes.insert(bytes.end(), {0xFF, 0xFB, 0x90, 0x00});
    bytes.resize(bytes.size() + kFrameBytes - 4, 0);
  }
  return bytes;
}

}  // namespace zenval
