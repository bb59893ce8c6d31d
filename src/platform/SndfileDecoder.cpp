/*
 * Decodes a sound held in memory by giving libsndfile callbacks that read from a byte span instead
 * of a file on disk. The callbacks share one TMemoryFile on the stack of DecodeCompressedWave, so
 * the handle is closed before that function returns. The header's claims are checked before the
 * output is sized, and a refused sound leaves rate, channels and samples untouched.
 */
#include "platform/SndfileDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace zenval {
namespace {

// Enough for ten minutes of 48 kHz stereo; a header that claims more is not a sound effect.
constexpr sf_count_t kMaxSamples = 48000LL * 2 * 600;
// Compressed formats give a few samples per byte; a header claiming more lies about the data.
constexpr sf_count_t kMaxSamplesPerByte = 4;

struct TMemoryFile {
  std::span<const uint8_t> Bytes;
  sf_count_t Position = 0;
};

sf_count_t Length(void* user) {
  return static_cast<sf_count_t>(static_cast<TMemoryFile*>(user)->Bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto& file = *static_cast<TMemoryFile*>(user);
  const auto size = static_cast<sf_count_t>(file.Bytes.size());
  sf_count_t base = 0;
  if (whence == SEEK_CUR) base = file.Position;
  if (whence == SEEK_END) base = size;
  const sf_count_t target = base + offset;
  // A target equal to size is the end of the data and is allowed. Keeping Position within 0 to
  // size is what stops the subtraction in Read from going negative.
  if (target < 0 || target > size) return -1;
  return file.Position = target;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
  auto& file = *static_cast<TMemoryFile*>(user);
  // A request past the end is cut short: with 100 bytes, Position 90 and count 20, n is 10.
  const sf_count_t n =
      std::clamp<sf_count_t>(count, 0, static_cast<sf_count_t>(file.Bytes.size()) - file.Position);
  if (n > 0) std::memcpy(out, file.Bytes.data() + file.Position, static_cast<size_t>(n));
  file.Position += n;
  return n;
}

sf_count_t Write(const void*, sf_count_t, void*) {
  return 0;
}

sf_count_t Tell(void* user) {
  return static_cast<TMemoryFile*>(user)->Position;
}

}  // namespace

bool DecodeCompressedWave(std::span<const uint8_t> bytes, int& rate, int& channels,
                          std::vector<float>& samples) {
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  TMemoryFile file{bytes};
  SF_INFO info{};
  SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (!sound) return false;
  // For 1000 bytes the limit is 4000 samples, so a stereo header may claim 2000 frames. Dividing
  // the limit, instead of multiplying the frames, keeps a huge claim from overflowing.
  const auto limit =
      std::min(kMaxSamples, static_cast<sf_count_t>(bytes.size()) * kMaxSamplesPerByte);
  const bool fits = info.channels >= 1 && info.channels <= 2 && info.frames >= 0 &&
                    info.frames <= limit / info.channels;
  if (fits) {
    samples.resize(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t got = sf_readf_float(sound, samples.data(), info.frames);
    // The decoder may deliver fewer frames than the header claims, so the unfilled tail is
    // dropped.
    samples.resize(static_cast<size_t>(std::max<sf_count_t>(got, 0) * info.channels));
    rate = info.samplerate;
    channels = info.channels;
  }
  sf_close(sound);
  return fits;
}

}  // namespace zenval
