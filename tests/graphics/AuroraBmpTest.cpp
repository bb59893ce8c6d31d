/*
 * Checks the BMP reader against files assembled in memory from a header description, palette bytes
 * and pixel rows. Accepted files are compared with an expected image whose rows run from the top,
 * whatever their order in the file. Refused files must fail with the right kind of error: an
 * unsupported format, a broken header, or data that ends too early.
 */
#include "graphics/AuroraBmp.h"

#include <gtest/gtest.h>

#include <string>

#include "common/ByteReader.h"
#include "graphics/ImageFile.h"
#include "support/BmpBytes.h"
#include "support/ImageAssert.h"
#include "support/ImageSamples.h"

namespace zenval {
namespace {

TEST(AuroraBmpTest, UncompressedFilesRead) {
  struct Case {
    const char* Name;
    int BitCount;
    bool TopDown, Core;
    uint32_t ColorsUsed;
  } cases[] = {{"8-bit bottom-up", 8, false, false, 0},
               {"8-bit top-down", 8, true, false, 0},
               {"8-bit core header", 8, false, true, 0},
               {"8-bit, 20 colours", 8, false, false, 20},
               {"24-bit", 24, false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A width of 5 is no multiple of 4, so each file row carries padding that the reader must
    // skip: 5 bytes become 8 at 8 bits, and 15 become 16 at 24 bits.
    Image8 image = SampleImage(5, 3, c.BitCount);
    // A colour count of 0 in the header stands for the full 256 of an 8-bit file.
    const size_t entries = c.ColorsUsed == 0 ? 256 : c.ColorsUsed;
    const std::vector<uint8_t> palette =
        c.BitCount == 8 ? FilePalette(image, entries, c.Core) : std::vector<uint8_t>{};
    // A negative height marks rows stored from the top down.
    const BmpSpec spec{5, c.TopDown ? -3 : 3, static_cast<uint16_t>(c.BitCount),
                       0, c.ColorsUsed,       c.Core};
    if (c.BitCount == 8)
      std::fill(image.Palette.begin() + static_cast<ptrdiff_t>(entries * 4), image.Palette.end(),
                0);
    ExpectSameImage(ReadBmp(Bmp(spec, palette, FileRows(image, c.TopDown))), image);
  }
}

TEST(AuroraBmpTest, Rle8RunsLiteralsMovesAndEnds) {
  const Image8 sample = SampleImage(6, 3, 8);
  // The cursor starts at the bottom left. After the next-line code it is at x = 0 on the middle
  // line, and the move takes it to x = 2 on the top one. Two 9s fill x = 2 and 3, leaving room for
  // two of the nine 5s.
  const std::vector<uint8_t> rle = {3, 7,              // bottom line: 7 7 7
                                    0, 3, 1, 2, 4, 0,  // then 1 2 4, padded
                                    0, 0,              // next line
                                    0, 2, 2, 1,        // move two right and one up: the top line
                                    2, 9,              // 9 9 from x = 2
                                    9, 5,              // a run past the right edge is dropped
                                    0, 1};
  Image8 expected = sample;
  // Pixels that the moves and line ends skip stay 0.
  expected.Pixels = {0, 0, 9, 9, 5, 5,   // top
                     0, 0, 0, 0, 0, 0,   //
                     7, 7, 7, 1, 2, 4};  // bottom
  ExpectSameImage(ReadBmp(Bmp({6, 3, 8, 1}, FilePalette(sample, 256, false), rle)), expected);
}

// Passes only for an EInvalidGraphic with exactly this message; an exception of another type
// leaves the function and fails the test.
void ExpectError(const std::vector<uint8_t>& file, const std::string& message) {
  try {
    ReadBmp(file);
    ADD_FAILURE() << "accepted; expected " << message;
  } catch (const EInvalidGraphic& error) {
    EXPECT_EQ(error.what(), message);
  }
}

TEST(AuroraBmpTest, OtherDepthsAreNotEightBitAndBrokenHeadersAreInvalid) {
  const std::vector<uint8_t> palette(1024);
  // 64 bytes are enough for 4 × 4 pixels even at 32 bits, so the refusals come from the header and
  // not from missing pixels.
  const std::vector<uint8_t> rows(64);
  for (const BmpSpec& spec : {BmpSpec{4, 4, 4}, BmpSpec{4, 4, 1}, BmpSpec{4, 4, 16},
                              BmpSpec{4, 4, 32}, BmpSpec{4, 4, 4, 2}, BmpSpec{4, 4, 8, 3}}) {
    ExpectError(Bmp(spec, palette, rows), "画像フォーマットが不正です");
  }
  std::vector<uint8_t> wrongMagic = Bmp({4, 4}, palette, rows);
  wrongMagic[1] = 'X';
  std::vector<uint8_t> shortHeader = Bmp({4, 4}, palette, rows);
  // Byte 14 follows the 14-byte file header and begins the info header with its own size; 20 is no
  // size the reader accepts.
  shortHeader[14] = 20;
  for (const std::vector<uint8_t>& file :
       {wrongMagic, shortHeader, Bmp({-4, 4}, palette, rows), Bmp({100000, 100000}, palette, rows),
        Bmp({4, 4, 8, 0, 257}, palette, rows), Bmp({4, -4, 8, 1}, palette, rows)}) {
    ExpectError(file, "Invalid BMP Image");
  }
}

TEST(AuroraBmpTest, NoBytesIsEmptyAndMissingPixelsAreAReadError) {
  EXPECT_TRUE(ReadBmp({}).IsEmpty());
  // The picture needs 16 bytes and gets 12. The three-byte file below ends inside the header and
  // gives the same read error, whereas no bytes at all are a valid empty image.
  EXPECT_THROW(ReadBmp(Bmp({4, 4}, std::vector<uint8_t>(1024), std::vector<uint8_t>(12))),
               EReadError);
  EXPECT_THROW(ReadBmp(AsBytes("BM\x01")), EReadError);
}

}  // namespace
}  // namespace zenval
