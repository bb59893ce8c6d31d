#pragma once

// The one bounded reader under every file format: every read, skip and view checks what
// remains first, so that no length or count taken from a file can read past its end or
// allocate more than the file holds.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace zenval {

// A file or stream ended early or holds a size that cannot be.
class EReadError : public std::runtime_error {
 public:
  EReadError() : std::runtime_error("Stream read error") {}
  using std::runtime_error::runtime_error;
};

class TByteReader {
 public:
  TByteReader() = default;
  explicit TByteReader(std::span<const uint8_t> bytes) : Bytes_(bytes) {}

  size_t Size() const { return Bytes_.size(); }
  size_t Position() const { return Position_; }
  size_t Remaining() const { return Bytes_.size() - Position_; }
  bool AtEnd() const { return Position_ == Bytes_.size(); }

  uint8_t ReadU8();
  uint16_t ReadU16LE();
  uint16_t ReadU16BE();
  uint32_t ReadU32LE();
  uint32_t ReadU32BE();
  double ReadDoubleLE();
  // The next n bytes, as a view into the data.
  std::span<const uint8_t> ReadBytes(size_t n);
  std::string ReadString(size_t n);
  // A reader over exactly the next n bytes; this reader moves past them.
  TByteReader SubReader(size_t n);
  void Skip(size_t n);
  void Seek(size_t position);
  // The bytes from the current position to the end, without moving.
  std::span<const uint8_t> Rest() const { return Bytes_.subspan(Position_); }

 private:
  void Require(size_t n) const;

  std::span<const uint8_t> Bytes_;
  size_t Position_ = 0;
};

class TByteWriter {
 public:
  void WriteU8(uint8_t value) { Bytes_.push_back(value); }
  void WriteU16LE(uint16_t value);
  void WriteU16BE(uint16_t value);
  void WriteU32LE(uint32_t value);
  void WriteU32BE(uint32_t value);
  void WriteDoubleLE(double value);
  void WriteBytes(std::span<const uint8_t> bytes);
  void WriteString(const std::string& text);

  const std::vector<uint8_t>& Bytes() const { return Bytes_; }
  std::vector<uint8_t> Take() { return std::move(Bytes_); }
  size_t Size() const { return Bytes_.size(); }

 private:
  std::vector<uint8_t> Bytes_;
};

// A descriptor open for reading on a regular file. Anything else (a folder, a FIFO, a device) is
// refused before it could block or read forever; throws std::runtime_error "Cannot open …" with
// the reason. The caller closes the descriptor.
int OpenRegularFile(const std::string& path);

// The whole file; throws std::runtime_error naming the file when it cannot be read, is not a
// regular file or is larger than maxBytes.
std::vector<uint8_t> ReadFileBytes(const std::string& path, size_t maxBytes);

// Up to n bytes from the start of a regular file, fewer when it is shorter; nothing when it
// cannot be read. Never throws.
std::optional<std::vector<uint8_t>> ReadFileStart(const std::string& path, size_t n);

}  // namespace zenval
