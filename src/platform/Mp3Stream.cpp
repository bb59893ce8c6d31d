/*
 * Decodes an MP3 held in memory into interleaved stereo floats with libmpg123. OpenMp3Stream moves
 * the bytes into a stream object, whose constructor fixes the output format, hooks up the two
 * memory callbacks and decodes as far as the first format. Read then pulls frames through those
 * callbacks, and Rewind seeks back to the start.
 */
#include "platform/Mp3Stream.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>

namespace zenval {
namespace {

struct TMemoryFile {
  std::vector<uint8_t> Bytes;
  size_t Position = 0;
};

// Copies at most what is left: with 10 bytes, Position 8 and count 4 it gives 2. A result of 0
// tells mpg123 that the file has ended.
mpg123_ssize_t ReadMemory(void* user, void* out, size_t count) {
  auto& file = *static_cast<TMemoryFile*>(user);
  const size_t n = std::min(count, file.Bytes.size() - file.Position);
  if (n > 0) std::memcpy(out, file.Bytes.data() + file.Position, n);
  file.Position += n;
  return static_cast<mpg123_ssize_t>(n);
}

// SEEK_SET keeps base at 0. A target outside the file is refused with Position unchanged, so
// Position stays at or below the size and the subtraction in ReadMemory cannot wrap.
off_t SeekMemory(void* user, off_t offset, int whence) {
  auto& file = *static_cast<TMemoryFile*>(user);
  off_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<off_t>(file.Position);
  if (whence == SEEK_END) base = static_cast<off_t>(file.Bytes.size());
  const off_t target = base + offset;
  if (target < 0 || target > static_cast<off_t>(file.Bytes.size())) return -1;
  file.Position = static_cast<size_t>(target);
  return target;
}

class TMpg123Stream final : public IPcmStream {
 public:
  explicit TMpg123Stream(std::vector<uint8_t> bytes) : File_{std::move(bytes)} {
    int error = MPG123_OK;
    Handle_ = mpg123_new(nullptr, &error);
    if (!Handle_) throw EMp3Error("mpg123 cannot start");
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    mpg123_param(Handle_, MPG123_ADD_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET, 0);
    // Clears the accepted formats, then allows just stereo float at each rate mpg123 supports, so
    // that Read can count on 8 bytes a frame.
    mpg123_format_none(Handle_);
    for (size_t i = 0; i < count; ++i)
      mpg123_format(Handle_, rates[i], MPG123_STEREO, MPG123_ENC_FLOAT_32);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_replace_reader_handle(Handle_, ReadMemory, SeekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(Handle_, &File_) != MPG123_OK ||
        mpg123_getformat(Handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
      // A constructor that throws gets no destructor call, so the handle is freed here.
      mpg123_delete(Handle_);
      throw EMp3Error("Invalid MP3 file");
    }
    Rate_ = static_cast<int>(rate);
  }
  ~TMpg123Stream() override { mpg123_delete(Handle_); }
  TMpg123Stream(const TMpg123Stream&) = delete;
  TMpg123Stream& operator=(const TMpg123Stream&) = delete;

  int Rate() const override { return Rate_; }

  int Read(float* lr, int frames) override {
    size_t done = 0;
    const size_t want = static_cast<size_t>(frames) * 2 * sizeof(float);
    // A format change mid-stream reads nothing once; the next call goes on.
    for (int tries = 0; tries < 2 && done == 0; ++tries) {
      const int result = mpg123_read(Handle_, lr, want, &done);
      if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
    }
    // mpg123 counts bytes: 4096 of them are 512 frames.
    return static_cast<int>(done / (2 * sizeof(float)));
  }

  void Rewind() override { mpg123_seek(Handle_, 0, SEEK_SET); }

 private:
  // mpg123 keeps this member's address as its reader handle, so the object must not move.
  TMemoryFile File_;
  mpg123_handle* Handle_ = nullptr;
  int Rate_ = 0;
};

}  // namespace

std::unique_ptr<IPcmStream> OpenMp3Stream(std::vector<uint8_t> bytes) {
  return std::make_unique<TMpg123Stream>(std::move(bytes));
}

}  // namespace zenval
