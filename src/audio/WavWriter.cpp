/*
 * Streams float audio to disk as 16-bit samples behind a 44-byte header. The constructor writes
 * the header with a data size of zero to reserve its place, Write appends samples and counts their
 * bytes, and the destructor goes back and writes the header again with the final count.
 */
#include "audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "common/ByteReader.h"
#include "platform/Platform.h"

namespace zenval {

namespace {

constexpr uint32_t kHeaderBytes = 44;
constexpr uint16_t kChannels = 2;
constexpr uint16_t kBytesPerFrame = kChannels * sizeof(int16_t);
// The RIFF size field counts everything after itself.
constexpr uint32_t kMaxDataBytes = UINT32_MAX - (kHeaderBytes - 8);

// Full scale is 32767 on both sides: 1.5 clamps to 1 and gives 32767, and -1 gives -32767 rather
// than -32768.
int16_t ToPcm16(float sample) {
  return static_cast<int16_t>(std::nearbyint(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

TWavWriter::TWavWriter(const std::string& path) : File_(std::fopen(path.c_str(), "wb")) {
  if (!File_) {
    throw std::runtime_error("cannot write \"" + path + "\": " + std::strerror(errno));
  }
  WriteHeader();
}

TWavWriter::~TWavWriter() {
  // A failed seek, as on a pipe, skips the rewrite; otherwise a second header would land after the
  // samples.
  if (std::fseek(File_, 0, SEEK_SET) == 0) WriteHeader();
  std::fclose(File_);
}

void TWavWriter::WriteHeader() {
  TByteWriter header;
  header.WriteString("RIFF");
  header.WriteU32LE(kHeaderBytes - 8 + DataBytes_);
  header.WriteString("WAVEfmt ");
  header.WriteU32LE(16);
  header.WriteU16LE(1);  // PCM
  header.WriteU16LE(kChannels);
  header.WriteU32LE(kAudioRate);
  header.WriteU32LE(kAudioRate * kBytesPerFrame);
  header.WriteU16LE(kBytesPerFrame);
  header.WriteU16LE(16);
  header.WriteString("data");
  header.WriteU32LE(DataBytes_);
  std::fwrite(header.Bytes().data(), 1, header.Size(), File_);
}

void TWavWriter::Write(const float* lr, int frames) {
  if (Failed_) return;
  const uint32_t room = (kMaxDataBytes - DataBytes_) / kBytesPerFrame;
  const size_t count = std::min<size_t>(std::max(frames, 0), room);
  TByteWriter pcm;
  for (size_t i = 0; i < count * kChannels; ++i) {
    pcm.WriteU16LE(static_cast<uint16_t>(ToPcm16(lr[i])));
  }
  // A short write is not counted, so the header covers only the blocks that fwrite took whole.
  if (std::fwrite(pcm.Bytes().data(), 1, pcm.Size(), File_) == pcm.Size()) {
    DataBytes_ += static_cast<uint32_t>(pcm.Size());
  } else {
    Failed_ = true;
  }
}

}  // namespace zenval
