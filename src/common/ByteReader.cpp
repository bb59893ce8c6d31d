#include "common/ByteReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace zenval {

void TByteReader::Require(size_t n) const {
  // Compares with what remains instead of adding n to the position, where a huge n could wrap
  // round and pass.
  if (n > Remaining()) throw EReadError();
}

uint8_t TByteReader::ReadU8() {
  Require(1);
  return Bytes_[Position_++];
}

uint16_t TByteReader::ReadU16LE() {
  const auto b = ReadBytes(2);
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint16_t TByteReader::ReadU16BE() {
  const auto b = ReadBytes(2);
  return static_cast<uint16_t>(b[0] << 8 | b[1]);
}

uint32_t TByteReader::ReadU32LE() {
  const auto b = ReadBytes(4);
  // Each byte is widened before its shift: a plain b[3] << 24 would be done in int, where a byte
  // of 0x80 or more reaches the sign bit.
  return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

uint32_t TByteReader::ReadU32BE() {
  const auto b = ReadBytes(4);
  return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | uint32_t{b[3]};
}

double TByteReader::ReadDoubleLE() {
  const auto b = ReadBytes(8);
  uint64_t bits = 0;
  // Goes from the last byte, the most significant, down to the first: 00 00 00 00 00 00 F0 3F
  // gives 0x3FF0000000000000, which is 1.0.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | b[i];
  return std::bit_cast<double>(bits);
}

std::span<const uint8_t> TByteReader::ReadBytes(size_t n) {
  Require(n);
  const auto bytes = Bytes_.subspan(Position_, n);
  Position_ += n;
  return bytes;
}

std::string TByteReader::ReadString(size_t n) {
  const auto bytes = ReadBytes(n);
  return std::string(bytes.begin(), bytes.end());
}

TByteReader TByteReader::SubReader(size_t n) {
  // The new reader starts at position 0 and ends after n bytes, so a bad length inside it cannot
  // run into the data that follows.
  return TByteReader(ReadBytes(n));
}

void TByteReader::Skip(size_t n) {
  Require(n);
  Position_ += n;
}

void TByteReader::Seek(size_t position) {
  // A position equal to the size is allowed: it is the end, where AtEnd holds and reading a byte
  // throws.
  if (position > Bytes_.size()) throw EReadError();
  Position_ = position;
}

void TByteWriter::WriteU16LE(uint16_t value) {
  WriteU8(static_cast<uint8_t>(value));
  WriteU8(static_cast<uint8_t>(value >> 8));
}

void TByteWriter::WriteU16BE(uint16_t value) {
  WriteU8(static_cast<uint8_t>(value >> 8));
  WriteU8(static_cast<uint8_t>(value));
}

void TByteWriter::WriteU32LE(uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) WriteU8(static_cast<uint8_t>(value >> shift));
}

void TByteWriter::WriteU32BE(uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) WriteU8(static_cast<uint8_t>(value >> shift));
}

void TByteWriter::WriteDoubleLE(double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  for (int shift = 0; shift < 64; shift += 8) WriteU8(static_cast<uint8_t>(bits >> shift));
}

void TByteWriter::WriteBytes(std::span<const uint8_t> bytes) {
  // The span must not view this writer's own buffer, since the insert may move that buffer while
  // copying from it.
  Bytes_.insert(Bytes_.end(), bytes.begin(), bytes.end());
}

void TByteWriter::WriteString(const std::string& text) {
  Bytes_.insert(Bytes_.end(), text.begin(), text.end());
}

namespace {

// Closes a descriptor on the way out.
class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd) : Fd(fd) {}
  ~TFileDescriptor() { close(Fd); }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  const int Fd;
};

// Up to n bytes at the descriptor's position; fewer only at the end of the file.
ssize_t ReadUpTo(int fd, uint8_t* buffer, size_t n) {
  size_t done = 0;
  while (done < n) {
    const ssize_t got = read(fd, buffer + done, n - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace

int OpenRegularFile(const std::string& path) {
  // Without O_NONBLOCK opening a FIFO would wait for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("Cannot open \"" + path + "\": " + std::strerror(errno));
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    throw std::runtime_error("Cannot open \"" + path + "\": not a regular file");
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path, size_t maxBytes) {
  const TFileDescriptor file(OpenRegularFile(path));
  const auto tooLarge = [&] {
    return std::runtime_error("\"" + path + "\" is larger than " + std::to_string(maxBytes) +
                              " bytes");
  };
  // A file that says it is too large is refused before any of it is read.
  struct stat info {};
  if (fstat(file.Fd, &info) == 0 && static_cast<uint64_t>(info.st_size) > maxBytes)
    throw tooLarge();
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t got = ReadUpTo(file.Fd, buffer, sizeof buffer);
    if (got < 0) throw std::runtime_error("Cannot read \"" + path + "\": " + std::strerror(errno));
    if (bytes.size() + static_cast<size_t>(got) > maxBytes) throw tooLarge();
    bytes.insert(bytes.end(), buffer, buffer + got);
    if (static_cast<size_t>(got) < sizeof buffer) break;
  }
  return bytes;
}

std::optional<std::vector<uint8_t>> ReadFileStart(const std::string& path, size_t n) {
  try {
    const TFileDescriptor file(OpenRegularFile(path));
    std::vector<uint8_t> bytes(n);
    const ssize_t got = ReadUpTo(file.Fd, bytes.data(), n);
    if (got < 0) return std::nullopt;
    bytes.resize(static_cast<size_t>(got));
    return bytes;
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

}  // namespace zenval
