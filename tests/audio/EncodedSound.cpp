#include "audio/EncodedSound.h"

#include <lame/lame.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

namespace zenval {
namespace {

// A growable file in memory for libsndfile's writer and reader.
struct TMemoryOut {
  std::vector<uint8_t> Bytes;
  sf_count_t Position = 0;
};

TMemoryOut& Out(void* user) {
  return *static_cast<TMemoryOut*>(user);
}

sf_count_t OutLength(void* user) {
  return static_cast<sf_count_t>(Out(user).Bytes.size());
}

sf_count_t OutSeek(sf_count_t offset, int whence, void* user) {
  TMemoryOut& out = Out(user);
  const sf_count_t base = whence == SEEK_CUR   ? out.Position
                          : whence == SEEK_END ? OutLength(user)
                                               : 0;
  // A position before the start becomes 0. One past the end is allowed, and the next write fills
  // the gap with zeros.
  return out.Position = std::max<sf_count_t>(0, base + offset);
}

sf_count_t OutRead(void* data, sf_count_t count, void* user) {
  TMemoryOut& out = Out(user);
  // When the position lies past the end the difference is negative, and the clamp makes it a read
  // of 0 bytes.
  const sf_count_t n = std::clamp<sf_count_t>(OutLength(user) - out.Position, 0, count);
  if (n > 0) std::memcpy(data, out.Bytes.data() + out.Position, static_cast<size_t>(n));
  out.Position += n;
  return n;
}

sf_count_t OutWrite(const void* data, sf_count_t count, void* user) {
  TMemoryOut& out = Out(user);
  const auto end = static_cast<size_t>(out.Position + count);
  // Grows only when needed: libsndfile goes back to complete the header, and that write must leave
  // the samples after it in place.
  if (end > out.Bytes.size()) out.Bytes.resize(end);
  std::memcpy(out.Bytes.data() + out.Position, data, static_cast<size_t>(count));
  out.Position += count;
  return count;
}

sf_count_t OutTell(void* user) {
  return Out(user).Position;
}

int SndfileFormat(EWaveEncoding encoding) {
  switch (encoding) {
    case EWaveEncoding::ImaAdpcm:
      return SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM;
    case EWaveEncoding::MsAdpcm:
      return SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM;
    case EWaveEncoding::Pcm16:
      break;
  }
  return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
}

}  // namespace

std::vector<int16_t> ToneBurst(int rate, int silentMs, int toneMs, int hz) {
  // Multiplying before dividing keeps the fraction: 22050 Hz for 100 ms gives 2205 samples.
  std::vector<int16_t> samples(static_cast<size_t>(rate) * silentMs / 1000, 0);
  const auto tone = static_cast<size_t>(rate) * toneMs / 1000;
  for (size_t i = 0; i < tone; ++i) {
    const double phase = 2 * std::numbers::pi * hz * static_cast<double>(i) / rate;
    // The peak of 16384 is half of the 16-bit range. The phase starts at 0, so the tone begins
    // without a jump from the silence.
    samples.push_back(static_cast<int16_t>(std::lround(16384 * std::sin(phase))));
  }
  return samples;
}

std::vector<uint8_t> EncodeWave(const std::vector<int16_t>& samples, int rate,
                                EWaveEncoding encoding, int channels) {
  SF_VIRTUAL_IO io{OutLength, OutSeek, OutRead, OutWrite, OutTell};
  TMemoryOut out;
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = SndfileFormat(encoding);
  SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &out);
  if (!sound) throw std::runtime_error(sf_strerror(nullptr));
  sf_writef_short(sound, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
  sf_close(sound);
  return out.Bytes;
}

std::vector<float> DecodeWaveWithSndfile(const std::vector<uint8_t>& bytes) {
  SF_VIRTUAL_IO io{OutLength, OutSeek, OutRead, OutWrite, OutTell};
  TMemoryOut in{bytes};
  SF_INFO info{};
  SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &in);
  if (!sound) throw std::runtime_error(sf_strerror(nullptr));
  std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
  const sf_count_t read = sf_readf_float(sound, samples.data(), info.frames);
  sf_close(sound);
  samples.resize(static_cast<size_t>(read * info.channels));
  return samples;
}

std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& mono, int rate) {
  lame_global_flags* lame = lame_init();
  lame_set_in_samplerate(lame, rate);
  lame_set_out_samplerate(lame, rate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 64);
  // Otherwise LAME would begin the stream with an extra tag frame that holds no sound.
  lame_set_bWriteVbrTag(lame, 0);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    throw std::runtime_error("LAME refused its parameters");
  }
  // LAME's worst case is 1.25 bytes per sample plus 7200, with another 7200 for the flush: 8000
  // samples get 24400 bytes.
  std::vector<uint8_t> bytes(mono.size() * 5 / 4 + 7200 * 2);
  const int encoded =
      lame_encode_buffer(lame, mono.data(), mono.data(), static_cast<int>(mono.size()),
                         bytes.data(), static_cast<int>(bytes.size()));
  // An error code is negative and must not move the pointer before the buffer. Errors are thrown
  // only after lame_close, so the encoder is freed either way.
  const int flushed = lame_encode_flush(lame, bytes.data() + std::max(encoded, 0),
                                        static_cast<int>(bytes.size()) - std::max(encoded, 0));
  lame_close(lame);
  if (encoded < 0 || flushed < 0) throw std::runtime_error("LAME could not encode");
  bytes.resize(static_cast<size_t>(encoded + flushed));
  return bytes;
}

}  // namespace zenval
