/*
 * Decodes an uncompressed 8-bit or 24-bit bitmap, or an 8-bit RLE8 one, into an Image8 with
 * unpadded rows from the top down. ReadBmp reads the headers, rejects other formats and sizes,
 * takes the palette that directly follows the header, and then seeks to the pixels for ReadRows or
 * ReadRle8. One reader passes through all the steps, so their order must follow the file's.
 */
#include "graphics/AuroraBmp.h"

#include <algorithm>
#include <cstdlib>

#include "common/ByteReader.h"
#include "graphics/ImageFile.h"

namespace zenval {

namespace {

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionRle8 = 1;

[[noreturn]] void ThrowInvalid() {
  throw EInvalidGraphic("Invalid BMP Image");
}

struct BmpHeader {
  int64_t Width = 0;
  int64_t Height = 0;  // negative for top-down rows
  uint16_t BitCount = 0;
  uint32_t Compression = kCompressionNone;
  uint32_t ColorsUsed = 0;
  bool Core = false;  // palette entries of three bytes instead of four
};

BmpHeader ReadHeader(TByteReader& reader) {
  BmpHeader header;
  const uint32_t size = reader.ReadU32LE();
  if (size == kCoreHeaderSize) {
    header.Core = true;
    header.Width = reader.ReadU16LE();
    header.Height = reader.ReadU16LE();
    reader.Skip(2);  // planes
    header.BitCount = reader.ReadU16LE();
    return header;
  }
  if (size < kInfoHeaderSize) ThrowInvalid();
  // Signed 32-bit in the file, but held in 64 bits so that ReadBmp can negate even the lowest
  // height without overflow.
  header.Width = static_cast<int32_t>(reader.ReadU32LE());
  header.Height = static_cast<int32_t>(reader.ReadU32LE());
  reader.Skip(2);  // planes
  header.BitCount = reader.ReadU16LE();
  header.Compression = reader.ReadU32LE();
  reader.Skip(12);  // image size, resolution
  header.ColorsUsed = reader.ReadU32LE();
  // With 36 header bytes read so far, a header of 108 bytes skips 108 - 40 + 4 = 72. The size
  // check above keeps the subtraction from wrapping.
  reader.Skip(size - kInfoHeaderSize + 4);  // important colours, and what later headers add
  return header;
}

void ReadPalette(TByteReader& reader, const BmpHeader& header, Image8& image) {
  if (header.ColorsUsed > 256) ThrowInvalid();
  // Zero means the full 256 colours, which a core header, having no such field, gets as well.
  const size_t count = header.ColorsUsed == 0 ? 256 : header.ColorsUsed;
  const size_t entryBytes = header.Core ? 3 : 4;
  for (size_t i = 0; i < count; ++i) {
    const std::span<const uint8_t> entry = reader.ReadBytes(entryBytes);
    image.Palette[i * 4 + 0] = entry[2];
    image.Palette[i * 4 + 1] = entry[1];
    image.Palette[i * 4 + 2] = entry[0];
  }
}

// Rows padded to four bytes; bottom-up unless the height was negative.
void ReadRows(TByteReader& reader, bool topDown, Image8& image) {
  const size_t pixelBytes = static_cast<size_t>(image.BitsPerPixel / 8);
  const size_t rowBytes = static_cast<size_t>(image.Width) * pixelBytes;
  // Rounds up to a multiple of four: 5 pixels of 24 bits take 15 bytes, stored as 16.
  const size_t stride = (rowBytes + 3) / 4 * 4;
  for (size_t i = 0; i < static_cast<size_t>(image.Height); ++i) {
    const size_t y = topDown ? i : static_cast<size_t>(image.Height) - 1 - i;
    // The last row may lack its padding, so a short read is accepted as long as the pixels
    // themselves are there.
    const std::span<const uint8_t> row = reader.ReadBytes(std::min(stride, reader.Remaining()));
    if (row.size() < rowBytes) throw EReadError();
    uint8_t* target = image.Pixels.data() + y * rowBytes;
    if (pixelBytes == 1) {
      std::copy_n(row.begin(), rowBytes, target);
      continue;
    }
    for (size_t x = 0; x < rowBytes; x += 3) {  // the file stores blue, green, red
      target[x] = row[x + 2];
      target[x + 1] = row[x + 1];
      target[x + 2] = row[x];
    }
  }
}

// Runs and escapes of RLE8, bottom-up; pixels that fall outside the image are dropped.
void ReadRle8(TByteReader& reader, Image8& image) {
  const int64_t width = image.Width, height = image.Height;
  int64_t x = 0, line = 0;  // line counts from the bottom
  auto put = [&](uint8_t index) {
    if (x < width && line < height) {
      image.Pixels[static_cast<size_t>((height - 1 - line) * width + x)] = index;
    }
    // Counts on past the right edge, so an overlong run is dropped until the next end of line and
    // does not wrap.
    ++x;
  };
  // The bytes 5 and 7 write index 7 five times; a first byte of 0 makes the second an escape. The
  // loop also ends without an end-of-picture mark once line reaches the height.
  while (line < height) {
    const uint8_t count = reader.ReadU8();
    const uint8_t value = reader.ReadU8();
    if (count > 0) {
      for (int i = 0; i < count; ++i) put(value);
    } else if (value == 0) {  // end of line
      x = 0;
      ++line;
    } else if (value == 1) {  // end of picture
      return;
    } else if (value == 2) {  // move right and up
      x += reader.ReadU8();
      line += reader.ReadU8();
    } else {  // a literal run, padded to an even length
      const std::span<const uint8_t> literal = reader.ReadBytes(value);
      for (uint8_t index : literal) put(index);
      if (value % 2 != 0) reader.Skip(1);
    }
  }
}

}  // namespace

Image8 ReadBmp(std::span<const uint8_t> file) {
  // An empty file gives an empty image, not an error.
  if (file.empty()) return Image8{};
  TByteReader reader(file);
  if (reader.ReadString(2) != "BM") ThrowInvalid();
  reader.Skip(8);  // file size, reserved
  const uint32_t pixelOffset = reader.ReadU32LE();
  const BmpHeader header = ReadHeader(reader);

  const bool rle8 = header.Compression == kCompressionRle8 && header.BitCount == 8;
  const bool plain =
      header.Compression == kCompressionNone && (header.BitCount == 8 || header.BitCount == 24);
  if (!rle8 && !plain) throw EInvalidGraphic("画像フォーマットが不正です");
  const bool topDown = header.Height < 0;
  if (topDown && rle8) ThrowInvalid();
  const uint64_t height = static_cast<uint64_t>(std::abs(header.Height));
  // Comes before the narrowing to int and the pixel allocation, which rely on the limit.
  if (header.Width < 0 || !ImageSizeFits(static_cast<uint64_t>(header.Width), height)) {
    ThrowInvalid();
  }

  Image8 image;
  image.Width = static_cast<int>(header.Width);
  image.Height = static_cast<int>(height);
  image.BitsPerPixel = header.BitCount;
  if (header.BitCount == 8) ReadPalette(reader, header, image);
  // The zero fill matters for RLE8, where moves, short lines and an early end of picture leave
  // pixels unwritten.
  image.Pixels.assign(static_cast<size_t>(image.Width) * image.Height * (header.BitCount / 8), 0);
  if (pixelOffset > reader.Size()) throw EReadError();
  // The file's own offset decides where the pixels start, so anything between the palette and them
  // is passed over.
  reader.Seek(pixelOffset);
  if (rle8) {
    ReadRle8(reader, image);
  } else {
    ReadRows(reader, topDown, image);
  }
  return image;
}

}  // namespace zenval
