#pragma once

// RIFF WAVE files built in code for the wave tests and seeds: a format chunk, optional chunks
// before it, and the data chunk, each length as given so that tests can lie about them.

#include <cstdint>
#include <string>
#include <vector>

#include "common/ByteReader.h"

namespace zenval {

struct TWaveSpec {
  uint16_t Tag = 1;
  uint16_t Channels = 1;
  uint32_t Rate = 48000;
  uint16_t Bits = 16;
  uint16_t BlockAlign = 2;
  std::vector<uint8_t> Data;
  std::vector<uint8_t> FormatExtra;  // after the size field that follows the 16 bytes
  std::vector<uint8_t> Before;       // raw chunks before the format chunk
  int64_t DataLength = -1;           // the data chunk's stated length; -1 for the true one
};

inline std::vector<uint8_t> WaveBytes(const TWaveSpec& spec) {
  TByteWriter body;
  body.WriteString("WAVE");
  body.WriteBytes(spec.Before);
  body.WriteString("fmt ");
  body.WriteU32LE(spec.FormatExtra.empty() ? 16
                                           : 18 + static_cast<uint32_t>(spec.FormatExtra.size()));
  body.WriteU16LE(spec.Tag);
  body.WriteU16LE(spec.Channels);
  body.WriteU32LE(spec.Rate);
  body.WriteU32LE(spec.Rate * spec.BlockAlign);
  body.WriteU16LE(spec.BlockAlign);
  body.WriteU16LE(spec.Bits);
  if (!spec.FormatExtra.empty()) {
    body.WriteU16LE(static_cast<uint16_t>(spec.FormatExtra.size()));
    body.WriteBytes(spec.FormatExtra);
  }
  body.WriteString("data");
  body.WriteU32LE(spec.DataLength < 0 ? static_cast<uint32_t>(spec.Data.size())
                                      : static_cast<uint32_t>(spec.DataLength));
  body.WriteBytes(spec.Data);
  TByteWriter file;
  file.WriteString("RIFF");
  file.WriteU32LE(static_cast<uint32_t>(body.Size()));
  file.WriteBytes(body.Bytes());
  return file.Take();
}

// 16-bit little-endian samples.
inline std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples) {
  TByteWriter writer;
  for (const int16_t sample : samples) writer.WriteU16LE(static_cast<uint16_t>(sample));
  return writer.Take();
}

// A mono 16-bit wave of frames samples all equal to value, at rate Hz.
inline std::vector<uint8_t> ConstantWave(int16_t value, size_t frames, uint32_t rate = 48000) {
  TWaveSpec spec;
  spec.Rate = rate;
  spec.Data = Pcm16(std::vector<int16_t>(frames, value));
  return WaveBytes(spec);
}

// Microsoft ADPCM, mono, 500 samples per 256-byte block: each block starts both samples at
// value and codes no change after them, so the whole sound is value.
inline TWaveSpec ConstantMsAdpcm(int16_t value, int blocks) {
  constexpr int kSamplesPerBlock = 500;
  TByteWriter extra;
  extra.WriteU16LE(kSamplesPerBlock);
  extra.WriteU16LE(7);
  for (const int16_t coefficient : {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232})
    extra.WriteU16LE(static_cast<uint16_t>(coefficient));
  TByteWriter data;
  for (int i = 0; i < blocks; ++i) {
    data.WriteU8(0);  // predictor (256, 0)
    data.WriteU16LE(16);
    data.WriteU16LE(static_cast<uint16_t>(value));
    data.WriteU16LE(static_cast<uint16_t>(value));
    data.WriteBytes(std::vector<uint8_t>(256 - 7, 0));
  }
  TWaveSpec spec;
  spec.Tag = 2;
  spec.Rate = 22050;
  spec.Bits = 4;
  spec.BlockAlign = 256;
  spec.FormatExtra = extra.Take();
  spec.Data = data.Take();
  return spec;
}

// IMA ADPCM, mono, 505 samples per 256-byte block: each block starts at value with the
// smallest step and codes no change after it, so the whole sound is value.
inline TWaveSpec ConstantImaAdpcm(int16_t value, int blocks) {
  TByteWriter extra;
  extra.WriteU16LE(505);
  TByteWriter data;
  for (int i = 0; i < blocks; ++i) {
    data.WriteU16LE(static_cast<uint16_t>(value));
    data.WriteU8(0);  // step index
    data.WriteU8(0);
    data.WriteBytes(std::vector<uint8_t>(256 - 4, 0));
  }
  TWaveSpec spec;
  spec.Tag = 0x11;
  spec.Rate = 22050;
  spec.Bits = 4;
  spec.BlockAlign = 256;
  spec.FormatExtra = extra.Take();
  spec.Data = data.Take();
  return spec;
}

}  // namespace zenval
