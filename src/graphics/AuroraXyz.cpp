/*
 * Converts 8-bit palette images to and from XYZ data: the tag "XYZ1", 16-bit little-endian width
 * and height, then one zlib stream of 256 RGB triples followed by an index byte per pixel. Reading
 * takes the size from the header first, because it fixes how large the unpacked buffer must be.
 * Writing validates the image, then builds the same layout. Both throw on failure.
 */
#include "graphics/AuroraXyz.h"

#include <zlib.h>

#include <limits>
#include <stdexcept>

#include "common/ByteReader.h"
#include "graphics/ImageFile.h"

namespace zenval {

namespace {

constexpr size_t kPaletteBytes = 768;

[[noreturn]] void ThrowZlibError() {
  throw std::runtime_error("Zlib Error");
}

}  // namespace

Image8 ReadXyz(std::span<const uint8_t> file) {
  TByteReader reader(file);
  if (reader.ReadString(4) != "XYZ1") throw EInvalidGraphic("Invalid XYZ Image");
  Image8 image;
  image.Width = reader.ReadU16LE();
  image.Height = reader.ReadU16LE();
  if (!ImageSizeFits(image.Width, image.Height)) throw EInvalidGraphic("Invalid XYZ Image");
  const size_t pixelCount = static_cast<size_t>(image.Width) * image.Height;
  // Zero-filled because a complete stream may unpack to fewer bytes; the missing pixels then stay
  // index 0.
  std::vector<uint8_t> buffer(kPaletteBytes + pixelCount, 0);

  const std::span<const uint8_t> stream = reader.Rest();
  // avail_in is a uInt, so the cast below would cut a longer length.
  if (stream.size() > std::numeric_limits<uInt>::max()) ThrowZlibError();
  z_stream z{};
  if (inflateInit(&z) != Z_OK) ThrowZlibError();
  z.next_in = const_cast<Bytef*>(stream.data());  // zlib's prototype lacks const
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = buffer.data();
  z.avail_out = static_cast<uInt>(buffer.size());
  // One finishing call: a stream that is cut short or does not fit the buffer fails.
  const int status = inflate(&z, Z_FINISH);
  // Runs before the status test so that zlib's memory is released on the throwing path too.
  inflateEnd(&z);
  if (status < 0) ThrowZlibError();

  for (size_t i = 0; i < 256; ++i) {
    for (size_t channel = 0; channel < 3; ++channel) {
      // Three bytes per entry spread to four: green of entry 2 moves from buffer[7] to Palette[9].
      // The fourth byte is not touched.
      image.Palette[i * 4 + channel] = buffer[i * 3 + channel];
    }
  }
  image.Pixels.assign(buffer.begin() + kPaletteBytes, buffer.end());
  return image;
}

std::vector<uint8_t> WriteXyz(const Image8& image) {
  if (image.BitsPerPixel != 8) throw std::invalid_argument("WriteXyz: the image is not 8-bit");
  // These limits keep the 16-bit casts below lossless.
  if (image.Width < 0 || image.Height < 0 || image.Width > 0xFFFF || image.Height > 0xFFFF) {
    throw std::invalid_argument("WriteXyz: the image size does not fit the file");
  }
  const size_t pixelCount = static_cast<size_t>(image.Width) * image.Height;
  if (image.Pixels.size() != pixelCount) {
    throw std::invalid_argument("WriteXyz: the pixels do not match the image size");
  }
  std::vector<uint8_t> plain(kPaletteBytes);
  for (size_t i = 0; i < 256; ++i) {
    for (size_t channel = 0; channel < 3; ++channel) {
      plain[i * 3 + channel] = image.Palette[i * 4 + channel];
    }
  }
  plain.insert(plain.end(), image.Pixels.begin(), image.Pixels.end());

  // Worst-case size going in; compress2 replaces it with the real length, and only that many bytes
  // are written.
  uLongf packedSize = compressBound(static_cast<uLong>(plain.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, plain.data(), static_cast<uLong>(plain.size()),
                Z_DEFAULT_COMPRESSION) != Z_OK) {
    ThrowZlibError();
  }
  TByteWriter writer;
  writer.WriteString("XYZ1");
  writer.WriteU16LE(static_cast<uint16_t>(image.Width));
  writer.WriteU16LE(static_cast<uint16_t>(image.Height));
  writer.WriteBytes(std::span<const uint8_t>(packed.data(), packedSize));
  return writer.Take();
}

}  // namespace zenval
