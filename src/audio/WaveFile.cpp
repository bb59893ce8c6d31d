/*
 * Turns the bytes of a wave file into float samples. ReadWave checks the RIFF and WAVE marks, then
 * finds the format chunk and the data chunk with one forward-moving reader, so the format must
 * come first. The format tag then picks the path: PCM is converted here, while ADPCM goes to the
 * decoder as the whole file. Reads past the end raise EReadError, which leaves as EInvalidWave.
 */
#include "audio/WaveFile.h"

#include <algorithm>
#include <string>

#include "common/ByteReader.h"
#include "platform/SndfileDecoder.h"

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
  // ReadPcm divides by BlockAlign and indexes by Bits, so the two must agree: 16-bit stereo needs
  // 2 * 16 / 8 = 4. This also rules out zero.
  if (format.Tag == kTagPcm && ((format.Bits != 8 && format.Bits != 16) ||
                                format.BlockAlign != format.Channels * format.Bits / 8)) {
    throw EInvalidWave();
  }
  return format;
}

TPcm ReadPcm(const TWaveFormat& format, std::span<const uint8_t> data) {
  TPcm pcm;
  pcm.Rate = static_cast<int>(format.Rate);
  pcm.Channels = format.Channels;
  // A partial frame at the end is dropped: 10 bytes of 16-bit stereo make 2 frames.
  const size_t frames = data.size() / format.BlockAlign;
  pcm.Samples.resize(frames * format.Channels);
  for (size_t i = 0; i < pcm.Samples.size(); ++i) {
    if (format.Bits == 8) {
      // Unsigned samples have their middle at 128: 0 gives -1, 128 gives 0 and 255 gives about
      // 0.992.
      pcm.Samples[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
    } else {
      // The cast restores the sign: bytes 00 80 make 0x8000, which is -32768 and becomes -1.
      const auto value = static_cast<int16_t>(data[2 * i] | data[2 * i + 1] << 8);
      pcm.Samples[i] = static_cast<float>(value) / 32768.0f;
    }
  }
  return pcm;
}

}  // namespace

TPcm ReadWave(std::span<const uint8_t> bytes) {
  try {
    TByteReader reader(bytes);
    if (reader.ReadString(4) != "RIFF") throw EInvalidWave();
    reader.ReadU32LE();
    if (reader.ReadString(4) != "WAVE") throw EInvalidWave();
    const TWaveFormat format = ReadFormat(FindChunk(reader, "fmt "));
    // Looked up for ADPCM too, so a file without a data chunk is refused before the decoder runs.
    const TByteReader data = FindChunk(reader, "data");
    if (format.Tag == kTagPcm) return ReadPcm(format, data.Rest());
    TPcm pcm;
    if (!DecodeCompressedWave(bytes, pcm.Rate, pcm.Channels, pcm.Samples)) throw EInvalidWave();
    // The decoder reports its own rate and channels, so they are held to the same limits as those
    // in ReadFormat.
    if (pcm.Channels < 1 || pcm.Channels > 2 || pcm.Rate < 1 || pcm.Rate > kMaxWaveRate)
      throw EInvalidWave();
    return pcm;
  } catch (const EReadError&) {
    throw EInvalidWave();
  }
}

}  // namespace zenval
