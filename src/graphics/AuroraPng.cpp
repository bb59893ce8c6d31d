#include "graphics/AuroraPng.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/ByteReader.h"
#include "graphics/ImageFile.h"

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

namespace zenval {

namespace {

[[noreturn]] void ThrowInvalid() {
  throw EInvalidGraphic("Invalid PNG Image");
}

constexpr size_t kInflatePiece = 65536;  // the most zlib takes or gives in one call
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;

// Of left, above and upper left the one nearest to left + above − upper left; ties prefer left,
// then above. The distance to each is that of the other two, and the one to left does not
// depend on left, which keeps the chain from one byte to the next short.
inline int Paeth(int left, int above, int upperLeft) {
  const int aboveStep = above - upperLeft;
  const int leftStep = left - upperLeft;
  int nearest = std::abs(aboveStep);  // to left
  int predicted = left;
  const int toAbove = std::abs(leftStep);
  const int toUpperLeft = std::abs(aboveStep + leftStep);
  if (toAbove < nearest) {
    nearest = toAbove;
    predicted = above;
  }
  return toUpperLeft < nearest ? upperLeft : predicted;
}

// Undoes one row's filter in place, one tight loop per filter type; the first Bpp bytes have
// no left neighbour. A type above 4 leaves the bytes as they are stored.
template <size_t Bpp>
void Unfilter(uint8_t type, uint8_t* __restrict row, const uint8_t* __restrict above, size_t size) {
  const size_t first = std::min(Bpp, size);
  switch (type) {
    case 1:
      for (size_t i = Bpp; i < size; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - Bpp]);
      break;
    case 2:
      for (size_t i = 0; i < size; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i]);
      break;
    case 3:
      for (size_t i = 0; i < first; ++i) row[i] = static_cast<uint8_t>(row[i] + (above[i] >> 1));
      for (size_t i = Bpp; i < size; ++i)
        row[i] = static_cast<uint8_t>(row[i] + ((row[i - Bpp] + above[i]) >> 1));
      break;
    case 4:
      for (size_t i = 0; i < first; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i]);
      for (size_t i = Bpp; i < size; ++i)
        row[i] = static_cast<uint8_t>(row[i] + Paeth(row[i - Bpp], above[i], above[i - Bpp]));
      break;
  }
}

// Inflates image data row by row across IDAT chunks into the image. Each row's bytes go
// straight into its place in the image and are unfiltered there against the row above.
class RowDecoder {
 public:
  explicit RowDecoder(Image8& image)
      : Image(image),
        Height(static_cast<size_t>(image.Height)),
        Bpp(static_cast<size_t>(image.BitsPerPixel / 8)),
        RowBytes(static_cast<size_t>(image.Width) * Bpp),
        ZeroRow(RowBytes, 0) {
    if (inflateInit(&Stream) != Z_OK) ThrowZlibError();
  }
  ~RowDecoder() { inflateEnd(&Stream); }
  RowDecoder(const RowDecoder&) = delete;
  RowDecoder& operator=(const RowDecoder&) = delete;

  // Whether a row has been begun and not finished: then only IDAT may follow.
  bool InsideRow() const { return Filled > 0; }

  void Feed(std::span<const uint8_t> data) {
    while (!data.empty() && NextRow < Height) {
      const size_t piece = std::min(data.size(), kInflatePiece);
      Stream.next_in = const_cast<Bytef*>(data.data());  // zlib's prototype lacks const
      Stream.avail_in = static_cast<uInt>(piece);
      InflatePiece();
      data = data.subspan(piece - Stream.avail_in);
      if (Stream.avail_in == piece) break;  // zlib takes no more: the stream has ended
    }
  }

 private:
  // zlib inflates into a staging buffer, not row by row: its fast path needs room for a
  // whole match, which a short row does not leave.
  void InflatePiece() {
    while (NextRow < Height) {
      Stream.next_out = Staging.data();
      Stream.avail_out = static_cast<uInt>(Staging.size());
      const int status = inflate(&Stream, Z_NO_FLUSH);
      if (status == Z_DATA_ERROR || status == Z_MEM_ERROR || status == Z_STREAM_ERROR ||
          status == Z_NEED_DICT) {
        ThrowZlibError();
      }
      const size_t produced = Staging.size() - Stream.avail_out;
      TakeRows(std::span<const uint8_t>(Staging.data(), produced));
      // Z_BUF_ERROR, or nothing produced with no input left, means more input is needed.
      if (status != Z_OK || (produced == 0 && Stream.avail_in == 0)) return;
    }
  }

  // Bytes past the last row are dropped.
  void TakeRows(std::span<const uint8_t> bytes) {
    while (!bytes.empty() && NextRow < Height) {
      if (Filled == 0) {
        FilterType = bytes[0];
        bytes = bytes.subspan(1);
        Filled = 1;
      }
      const size_t take = std::min(bytes.size(), RowBytes + 1 - Filled);
      std::copy_n(bytes.begin(), take, RowAt(NextRow) + (Filled - 1));
      Filled += take;
      bytes = bytes.subspan(take);
      if (Filled == RowBytes + 1) FinishRow();
    }
  }

  uint8_t* RowAt(size_t row) { return Image.Pixels.data() + row * RowBytes; }

  void FinishRow() {
    const uint8_t* above = NextRow == 0 ? ZeroRow.data() : RowAt(NextRow - 1);
    if (Bpp == 1)
      Unfilter<1>(FilterType, RowAt(NextRow), above, RowBytes);
    else
      Unfilter<3>(FilterType, RowAt(NextRow), above, RowBytes);
    Filled = 0;
    ++NextRow;
  }

  Image8& Image;
  const size_t Height;
  const size_t Bpp;
  const size_t RowBytes;
  const std::vector<uint8_t> ZeroRow;  // above the first row
  uint8_t FilterType = 0;
  std::vector<uint8_t> Staging = std::vector<uint8_t>(kInflatePiece);
  size_t Filled = 0;  // of the row being read: its filter type and bytes
  size_t NextRow = 0;
  z_stream Stream{};
};

std::unique_ptr<RowDecoder> ReadHeader(TByteReader& chunk, Image8& image) {
  if (chunk.Size() != 13) ThrowInvalid();
  const uint32_t width = chunk.ReadU32BE();
  const uint32_t height = chunk.ReadU32BE();
  const uint8_t depth = chunk.ReadU8();
  const uint8_t colourType = chunk.ReadU8();
  chunk.Skip(2);  // compression and filter method, ignored
  const uint8_t interlace = chunk.ReadU8();
  const bool known = colourType == kColourTypePalette || colourType == kColourTypeTruecolour;
  if (!known || depth != 8 || interlace != 0) throw EInvalidGraphic("Unsupported PNG Image");
  // An empty picture reads as one, which the loaders refuse as they do an empty XYZ or BMP.
  if (!ImageSizeFits(width, height)) ThrowInvalid();
  image.Width = static_cast<int>(width);
  image.Height = static_cast<int>(height);
  image.BitsPerPixel = colourType == kColourTypePalette ? 8 : 24;
  image.Pixels.assign(size_t{width} * height * (image.BitsPerPixel / 8), 0);
  return std::make_unique<RowDecoder>(image);
}

void ReadPalette(TByteReader& chunk, Image8& image) {
  if (chunk.Size() > 768) ThrowInvalid();
  for (size_t i = 0; chunk.Remaining() >= 3; ++i) {
    for (size_t channel = 0; channel < 3; ++channel)
      image.Palette[i * 4 + channel] = chunk.ReadU8();
  }
}

}  // namespace

Image8 ReadPng(std::span<const uint8_t> file) {
  TByteReader reader(file);
  const std::span<const uint8_t> signature = reader.ReadBytes(kSignature.size());
  if (!std::equal(signature.begin(), signature.end(), kSignature.begin())) ThrowInvalid();

  Image8 image;
  std::unique_ptr<RowDecoder> rows;
  for (;;) {
    const uint32_t length = reader.ReadU32BE();
    const std::string type = reader.ReadString(4);
    if (length > kMaxChunkLength || length > reader.Remaining()) ThrowInvalid();
    if (rows && rows->InsideRow() && type != "IDAT") ThrowInvalid();
    TByteReader chunk = reader.SubReader(length);
    if (type == "IHDR") {
      if (rows) ThrowInvalid();
      rows = ReadHeader(chunk, image);
    } else if (type == "PLTE") {
      ReadPalette(chunk, image);
    } else if (type == "IDAT") {
      if (!rows) ThrowInvalid();
      rows->Feed(chunk.Rest());
    } else if (type == "IEND") {
      if (length != 0) ThrowInvalid();
      reader.Skip(4);
      return image;
    }
    reader.Skip(4);  // the CRC, not checked
  }
}

}  // namespace zenval
