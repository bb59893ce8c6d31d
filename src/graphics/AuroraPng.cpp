#include "graphics/AuroraPng.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace zenval {

namespace {

constexpr std::array<uint8_t, 8> kSignature = {137, 80, 78, 71, 13, 10, 26, 10};
constexpr size_t kDeflateBufferSize = 65536;  // also the size of every IDAT chunk but the last
constexpr uint8_t kColourTypeTruecolour = 2;
constexpr uint8_t kColourTypePalette = 3;

void AppendBigEndian32(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 24));
  out.push_back(static_cast<uint8_t>(value >> 16));
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

// Length, type, data, and the CRC-32 of type and data.
void AppendChunk(std::vector<uint8_t>& out, std::string_view type, const uint8_t* data,
                 size_t size) {
  AppendBigEndian32(out, static_cast<uint32_t>(size));
  size_t typeStart = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data, data + size);
  uLong crc = crc32(0L, out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
  AppendBigEndian32(out, static_cast<uint32_t>(crc));
}

[[noreturn]] void ThrowZlibError() {
  throw std::runtime_error("Zlib Error");
}

// Deflates the image data, emitting an IDAT chunk whenever the output buffer fills.
class IdatWriter {
 public:
  explicit IdatWriter(std::vector<uint8_t>& out) : Out(out) {
    if (deflateInit(&Stream, Z_DEFAULT_COMPRESSION) != Z_OK) ThrowZlibError();
    ResetOutput();
  }
  ~IdatWriter() { deflateEnd(&Stream); }
  IdatWriter(const IdatWriter&) = delete;
  IdatWriter& operator=(const IdatWriter&) = delete;

  void Write(const uint8_t* data, size_t size) {
    Stream.next_in = const_cast<Bytef*>(data);  // zlib's prototype lacks const
    while (size > 0) {
      // avail_in is narrower than size_t.
      uInt piece = static_cast<uInt>(std::min<size_t>(size, std::numeric_limits<uInt>::max()));
      Stream.avail_in = piece;
      size -= piece;
      while (Stream.avail_in > 0) {
        if (deflate(&Stream, Z_NO_FLUSH) != Z_OK) ThrowZlibError();
        if (Stream.avail_out == 0) EmitFullBuffer();
      }
    }
  }

  // The finishing flush, then the final, shorter chunk.
  void Finish() {
    int status;
    do {
      status = deflate(&Stream, Z_FINISH);
      if (status != Z_OK && status != Z_STREAM_END) ThrowZlibError();
      if (Stream.avail_out == 0) EmitFullBuffer();
    } while (status != Z_STREAM_END);
    AppendChunk(Out, "IDAT", Buffer.data(), Buffer.size() - Stream.avail_out);
  }

 private:
  void EmitFullBuffer() {
    AppendChunk(Out, "IDAT", Buffer.data(), Buffer.size());
    ResetOutput();
  }
  void ResetOutput() {
    Stream.next_out = Buffer.data();
    Stream.avail_out = static_cast<uInt>(Buffer.size());
  }

  std::vector<uint8_t>& Out;
  z_stream Stream{};
  std::vector<uint8_t> Buffer = std::vector<uint8_t>(kDeflateBufferSize);
};

}  // namespace

std::vector<uint8_t> WritePng(const Image8& image) {
  const bool palette = image.BitsPerPixel == 8;
  if (!palette && image.BitsPerPixel != 24) {
    throw std::invalid_argument("WritePng: bits per pixel must be 8 or 24");
  }
  if (image.IsEmpty()) throw std::invalid_argument("WritePng: the image is empty");
  const size_t rowBytes = static_cast<size_t>(image.Width) * (palette ? 1 : 3);
  if (image.Pixels.size() != rowBytes * static_cast<size_t>(image.Height)) {
    throw std::invalid_argument("WritePng: the pixels do not match the image size");
  }

  std::vector<uint8_t> out(kSignature.begin(), kSignature.end());

  std::vector<uint8_t> header;
  AppendBigEndian32(header, static_cast<uint32_t>(image.Width));
  AppendBigEndian32(header, static_cast<uint32_t>(image.Height));
  // Bit depth 8, the colour type, compression 0, filter 0, interlace 0.
  header.insert(header.end(), {8, palette ? kColourTypePalette : kColourTypeTruecolour, 0, 0, 0});
  AppendChunk(out, "IHDR", header.data(), header.size());

  if (palette) {
    std::array<uint8_t, 256 * 3> entries;
    for (size_t i = 0; i < 256; ++i) {
      for (size_t channel = 0; channel < 3; ++channel) {
        entries[i * 3 + channel] = image.Palette[i * 4 + channel];
      }
    }
    AppendChunk(out, "PLTE", entries.data(), entries.size());
  }

  // Every row is filter type 0 and the row's bytes. Truecolour pixels are already stored
  // red, green, blue, the order PNG wants, so they go out unchanged.
  IdatWriter idat(out);
  const uint8_t filterNone = 0;
  for (size_t row = 0; row < static_cast<size_t>(image.Height); ++row) {
    idat.Write(&filterNone, 1);
    idat.Write(image.Pixels.data() + row * rowBytes, rowBytes);
  }
  idat.Finish();

  AppendChunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace zenval
