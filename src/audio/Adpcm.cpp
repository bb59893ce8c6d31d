#include "audio/Adpcm.h"

#include <algorithm>

#include "audio/WaveFile.h"

namespace zenval {
namespace {

// How a format packs its blocks: a header per channel that gives the first frames, then
// groups of bytes, each giving a fixed number of frames of every channel.
struct TBlockShape {
  size_t HeaderBytes;
  size_t HeaderFrames;
  size_t GroupBytes;
  size_t GroupFrames;

  // The frames that n bytes of a block hold; 0 when they do not hold the header.
  size_t Frames(size_t n) const {
    if (n < HeaderBytes) return 0;
    return HeaderFrames + (n - HeaderBytes) / GroupBytes * GroupFrames;
  }
};

struct TBlockCount {
  size_t Whole;
  size_t TailFrames;  // of the short block after them; 0 when there is none
};

// Throws when the layout cannot be or the sound would be too long, before anything is
// allocated.
TBlockCount CountBlocks(const TAdpcmFormat& format, const TBlockShape& shape, size_t dataBytes) {
  if (format.Channels < 1 || format.Channels > 2 || format.BlockAlign < shape.HeaderBytes ||
      format.SamplesPerBlock < shape.HeaderFrames ||
      format.SamplesPerBlock > shape.Frames(format.BlockAlign)) {
    throw EInvalidWave();
  }
  const TBlockCount count{
      dataBytes / format.BlockAlign,
      std::min(format.SamplesPerBlock, shape.Frames(dataBytes % format.BlockAlign))};
  const size_t maxFrames = kMaxWaveSamples / static_cast<size_t>(format.Channels);
  if (count.Whole > maxFrames / format.SamplesPerBlock ||
      count.Whole * format.SamplesPerBlock + count.TailFrames > maxFrames) {
    throw EInvalidWave();
  }
  return count;
}

// Runs decodeBlock(block bytes, frames, output) over every block of the data.
template <typename TDecodeBlock>
std::vector<float> DecodeBlocks(const TAdpcmFormat& format, const TBlockShape& shape,
                                std::span<const uint8_t> data, TDecodeBlock decodeBlock) {
  const TBlockCount count = CountBlocks(format, shape, data.size());
  const auto channels = static_cast<size_t>(format.Channels);
  std::vector<float> samples((count.Whole * format.SamplesPerBlock + count.TailFrames) * channels);
  float* out = samples.data();
  for (size_t i = 0; i < count.Whole; ++i, out += format.SamplesPerBlock * channels)
    decodeBlock(data.subspan(i * format.BlockAlign, format.BlockAlign), format.SamplesPerBlock,
                out);
  if (count.TailFrames > 0)
    decodeBlock(data.subspan(count.Whole * format.BlockAlign), count.TailFrames, out);
  return samples;
}

int16_t Clamp16(int64_t value) {
  return static_cast<int16_t>(std::clamp<int64_t>(value, -32768, 32767));
}

float ToFloat(int32_t sample) {
  return static_cast<float>(sample) / 32768.0f;
}

int16_t ReadI16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8);
}

constexpr int kMsAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                   768, 614, 512, 409, 307, 230, 230, 230};
// A step this large already saturates every non-zero code whatever the prediction; bounding
// it keeps the arithmetic of a hostile file from overflowing.
constexpr int64_t kMsMaxDelta = int64_t{1} << 24;

struct TMsChannel {
  std::array<int16_t, 2> Coefficient;
  int64_t Delta;
  int16_t Sample1;  // the newer of the two previous samples
  int16_t Sample2;

  int16_t Next(int code) {
    const int64_t prediction =
        (int64_t{Sample1} * Coefficient[0] + int64_t{Sample2} * Coefficient[1]) >> 8;
    const int signedCode = code >= 8 ? code - 16 : code;
    const int16_t sample = Clamp16(prediction + signedCode * Delta);
    Sample2 = Sample1;
    Sample1 = sample;
    Delta = std::clamp<int64_t>(kMsAdaptation[code] * Delta >> 8, 16, kMsMaxDelta);
    return sample;
  }
};

// Per block: every channel's predictor index, then its step, its newer and its older sample;
// the older one is the block's first frame.
void DecodeMsBlock(const TAdpcmFormat& format, std::span<const uint8_t> block, size_t frames,
                   float* out) {
  const auto channels = static_cast<size_t>(format.Channels);
  TMsChannel state[2];
  for (size_t c = 0; c < channels; ++c) {
    const uint8_t predictor = block[c];
    if (predictor >= format.Coefficients.size()) throw EInvalidWave();
    state[c] = {format.Coefficients[predictor], ReadI16(block, channels + 2 * c),
                ReadI16(block, 3 * channels + 2 * c), ReadI16(block, 5 * channels + 2 * c)};
    out[c] = ToFloat(state[c].Sample2);
    out[channels + c] = ToFloat(state[c].Sample1);
  }
  // Each byte holds two codes, the high nibble first; in stereo the high one is the left's.
  const auto codes = block.subspan(7 * channels);
  TMsChannel& high = state[0];
  TMsChannel& low = state[channels - 1];
  const size_t count = (frames - 2) * channels;
  out += 2 * channels;
  for (size_t k = 0; k + 1 < count; k += 2) {
    out[k] = ToFloat(high.Next(codes[k / 2] >> 4));
    out[k + 1] = ToFloat(low.Next(codes[k / 2] & 0x0F));
  }
  if (count % 2 != 0) out[count - 1] = ToFloat(high.Next(codes[count / 2] >> 4));
}

constexpr int kImaIndexShift[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kImaMaxIndex = 88;
constexpr int kImaSteps[kImaMaxIndex + 1] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

struct TImaChannel {
  int32_t Sample;
  int Index;

  int16_t Next(int code) {
    const int step = kImaSteps[Index];
    int32_t difference = step >> 3;
    if (code & 4) difference += step;
    if (code & 2) difference += step >> 1;
    if (code & 1) difference += step >> 2;
    Sample = Clamp16(code & 8 ? Sample - difference : Sample + difference);
    Index = std::clamp(Index + kImaIndexShift[code & 7], 0, kImaMaxIndex);
    return static_cast<int16_t>(Sample);
  }
};

// Per block: every channel's first sample, step index and a reserved byte; then groups of four
// bytes per channel in turn, eight samples each, low nibble first.
void DecodeImaBlock(const TAdpcmFormat& format, std::span<const uint8_t> block, size_t frames,
                    float* out) {
  const auto channels = static_cast<size_t>(format.Channels);
  TImaChannel state[2];
  for (size_t c = 0; c < channels; ++c) {
    state[c] = {ReadI16(block, 4 * c), block[4 * c + 2]};
    if (state[c].Index > kImaMaxIndex) throw EInvalidWave();
    out[c] = ToFloat(state[c].Sample);
  }
  const auto groups = block.subspan(4 * channels);
  for (size_t frame = 1; frame < frames; ++frame) {
    const size_t group = (frame - 1) / 8, within = (frame - 1) % 8;
    for (size_t c = 0; c < channels; ++c) {
      const uint8_t byte = groups[(group * channels + c) * 4 + within / 2];
      const int code = within % 2 == 0 ? byte & 0x0F : byte >> 4;
      out[frame * channels + c] = ToFloat(state[c].Next(code));
    }
  }
}

}  // namespace

std::vector<float> DecodeMsAdpcm(const TAdpcmFormat& format, std::span<const uint8_t> data) {
  const auto channels = static_cast<size_t>(format.Channels);
  return DecodeBlocks(format, {7 * channels, 2, channels, 2}, data,
                      [&](std::span<const uint8_t> block, size_t frames, float* out) {
                        DecodeMsBlock(format, block, frames, out);
                      });
}

std::vector<float> DecodeImaAdpcm(const TAdpcmFormat& format, std::span<const uint8_t> data) {
  const auto channels = static_cast<size_t>(format.Channels);
  return DecodeBlocks(format, {4 * channels, 1, 4 * channels, 8}, data,
                      [&](std::span<const uint8_t> block, size_t frames, float* out) {
                        DecodeImaBlock(format, block, frames, out);
                      });
}

}  // namespace zenval
