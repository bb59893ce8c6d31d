/*
 * Checks the XYZ reader on files built by hand around a zlib stream as well as on the writer's own
 * output. Deflate packs plain bytes, XyzFile puts the signature and little-endian size before
 * them, and ReadXyz must then give an image or the right kind of error. The tests keep three
 * failures apart: a bad header, a broken stream and a file too short to read.
 */
#include "graphics/AuroraXyz.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "common/ByteReader.h"
#include "graphics/ImageFile.h"
#include "support/ImageAssert.h"
#include "support/ImageSamples.h"

namespace zenval {
namespace {

// size goes in as the buffer's capacity and comes back as the packed length, so the vector is cut
// to it afterwards.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& plain) {
  uLongf size = compressBound(static_cast<uLong>(plain.size()));
  std::vector<uint8_t> packed(size);
  EXPECT_EQ(compress(packed.data(), &size, plain.data(), static_cast<uLong>(plain.size())), Z_OK);
  packed.resize(size);
  return packed;
}

std::vector<uint8_t> XyzFile(uint16_t width, uint16_t height, const std::vector<uint8_t>& stream) {
  TByteWriter writer;
  writer.WriteString("XYZ1");
  writer.WriteU16LE(width);
  writer.WriteU16LE(height);
  writer.WriteBytes(stream);
  return writer.Take();
}

TEST(AuroraXyzTest, RoundTripKeepsSizePaletteAndPixels) {
  const Image8 image = SampleImage(13, 7, 8);
  ExpectSameImage(ReadXyz(WriteXyz(image)), image);
}

TEST(AuroraXyzTest, StreamThatEndsEarlyLeavesTheRestZero) {
  // Two palette entries and nothing else.
  const Image8 image = ReadXyz(XyzFile(2, 2, Deflate({10, 20, 30, 40, 50, 60})));
  // The stream holds three bytes per entry but the image four, so the second entry's 40, 50, 60
  // land at 4, 5 and 6.
  EXPECT_EQ(image.Palette[4], 40);
  EXPECT_EQ(image.Palette[6], 60);
  for (size_t i = 8; i < image.Palette.size(); ++i) ASSERT_EQ(image.Palette[i], 0) << i;
  EXPECT_EQ(image.Pixels, std::vector<uint8_t>(4, 0));
}

TEST(AuroraXyzTest, BrokenStreamsAreZlibErrors) {
  // A 3×2 picture needs 768 palette bytes and 6 pixels, so the unaltered stream would fit exactly.
  const std::vector<uint8_t> plain(768 + 6, 9);
  const std::vector<uint8_t> good = Deflate(plain);
  // A zlib stream ends in a four-byte checksum.
  std::vector<uint8_t> noTrailer(good.begin(), good.end() - 4);
  std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(good.size() / 2));
  std::vector<uint8_t> badChecksum = good;
  badChecksum.back() ^= 1;
  std::vector<uint8_t> longer = plain;
  longer.push_back(1);
  for (const std::vector<uint8_t>& stream : {noTrailer, cut, badChecksum, Deflate(longer)}) {
    try {
      ReadXyz(XyzFile(3, 2, stream));
      ADD_FAILURE() << "no error for a stream of " << stream.size() << " bytes";
    } catch (const EInvalidGraphic&) {
      ADD_FAILURE() << "an invalid-graphic error instead of the zlib one";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Zlib Error");
    }
  }
}

TEST(AuroraXyzTest, WrongSignatureOrHugeSizeIsInvalid) {
  // 768 palette bytes and one pixel are right for 1×1, which leaves the signature as the sole
  // reason to refuse.
  std::vector<uint8_t> wrongSignature = XyzFile(1, 1, Deflate(std::vector<uint8_t>(769)));
  wrongSignature[3] = '2';
  for (const std::vector<uint8_t>& file : {wrongSignature, XyzFile(65535, 65535, {})}) {
    try {
      ReadXyz(file);
      ADD_FAILURE() << "accepted";
    } catch (const EInvalidGraphic& error) {
      EXPECT_STREQ(error.what(), "Invalid XYZ Image");
    }
  }
}

TEST(AuroraXyzTest, FileShorterThanItsHeaderIsAReadError) {
  // Five bytes hold the signature and half of the width.
  EXPECT_THROW(ReadXyz(AsBytes("XYZ1\x01")), EReadError);
}

}  // namespace
}  // namespace zenval
