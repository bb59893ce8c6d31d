#include "audio/WaveFile.h"

#include <algorithm>
#include <string>

#include "audio/Adpcm.h"
#include "common/ByteReader.h"

namespace zenval {
namespace {

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagMsAdpcm = 2;
constexpr uint16_t kTagImaAdpcm = 0x11;

struct TWaveFormat {
  uint16_t Tag = 0;
  uint16_t Channels = 0;
  uint32_t Rate = 0;
  uint16_t BlockAlign = 0;
  uint16_t Bits = 0;
  TAdpcmFormat Adpcm;  // for the compressed tags
};

// Skips chunks (by their length, without a pad byte) until the one tagged tag; its body.
TByteReader FindChunk(TByteReader& reader, const std::string& tag) {
  // Ends with a match, or with a read or skip that passes the end and throws. Each turn uses up at
  // least the 8 header bytes, so chunks of length zero cannot hold it here.
  for (;;) {
    const std::string name = reader.ReadString(4);
    const uint32_t length = reader.ReadU32LE();
    if (name == tag) {
      // A data chunk longer than the file keeps the bytes present.
      return reader.SubReader(tag == "data" ? std::min<size_t>(length, reader.Remaining())
                                            : length);
    }
    reader.Skip(length);
  }
}

// What follows the 16 bytes of a compressed format: the extension's size (not trusted: the
// chunk's length bounds what is read), the samples per block and, for Microsoft ADPCM, the
// coefficient table.
TAdpcmFormat ReadAdpcmExtension(const TWaveFormat& format, TByteReader& body) {
  TAdpcmFormat adpcm;
  adpcm.Channels = format.Channels;
  adpcm.BlockAlign = format.BlockAlign;
  body.ReadU16LE();
  adpcm.SamplesPerBlock = body.ReadU16LE();
  if (format.Tag == kTagMsAdpcm) {
    const uint16_t count = body.ReadU16LE();
    if (body.Remaining() < size_t{count} * 4) throw EInvalidWave();
    for (uint16_t i = 0; i < count; ++i) {
      const auto first = static_cast<int16_t>(body.ReadU16LE());
      adpcm.Coefficients.push_back({first, static_cast<int16_t>(body.ReadU16LE())});
    }
  }
  return adpcm;
}

TWaveFormat ReadFormat(TByteReader body) {
  TWaveFormat format;
  format.Tag = body.ReadU16LE();
  format.Channels = body.ReadU16LE();
  format.Rate = body.ReadU32LE();
  body.ReadU32LE();  // bytes per second: derived, never trusted
  format.BlockAlign = body.ReadU16LE();
  format.Bits = body.ReadU16LE();
  if (format.Tag != kTagPcm && format.Tag != kTagMsAdpcm && format.Tag != kTagImaAdpcm)
    throw EInvalidWave();
  if (format.Channels < 1 || format.Channels > 2) throw EInvalidWave();
  if (format.Rate < 1 || format.Rate > kMaxWaveRate) throw EInvalidWave();
  if (format.Tag == kTagPcm) {
    if ((format.Bits != 8 && format.Bits != 16) ||
        format.BlockAlign != format.Channels * format.Bits / 8) {
      throw EInvalidWave();
    }
  } else {
    if (format.Bits != 4) throw EInvalidWave();
    format.Adpcm = ReadAdpcmExtension(format, body);
  }
  return format;
}

std::vector<float> ReadPcm(const TWaveFormat& format, std::span<const uint8_t> data) {
  const size_t frames = data.size() / format.BlockAlign;
  std::vector<float> samples(frames * format.Channels);
  for (size_t i = 0; i < samples.size(); ++i) {
    if (format.Bits == 8) {
      samples[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
    } else {
      const auto value = static_cast<int16_t>(data[2 * i] | data[2 * i + 1] << 8);
      samples[i] = static_cast<float>(value) / 32768.0f;
    }
  }
  return samples;
}

std::vector<float> DecodeSamples(const TWaveFormat& format, std::span<const uint8_t> data) {
  switch (format.Tag) {
    case kTagMsAdpcm:
      return DecodeMsAdpcm(format.Adpcm, data);
    case kTagImaAdpcm:
      return DecodeImaAdpcm(format.Adpcm, data);
  }
  return ReadPcm(format, data);
}

}  // namespace

TPcm ReadWave(std::span<const uint8_t> bytes) {
  try {
    TByteReader reader(bytes);
    if (reader.ReadString(4) != "RIFF") throw EInvalidWave();
    reader.ReadU32LE();
    if (reader.ReadString(4) != "WAVE") throw EInvalidWave();
    const TWaveFormat format = ReadFormat(FindChunk(reader, "fmt "));
    const TByteReader data = FindChunk(reader, "data");
    TPcm pcm;
    pcm.Rate = static_cast<int>(format.Rate);
    pcm.Channels = format.Channels;
    pcm.Samples = DecodeSamples(format, data.Rest());
    return pcm;
  } catch (const EReadError&) {
    throw EInvalidWave();
  }
}

}  // namespace zenval
