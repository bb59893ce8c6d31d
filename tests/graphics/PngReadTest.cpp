#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "common/ByteReader.h"
#include "graphics/AuroraPng.h"
#include "graphics/ImageFile.h"
#include "support/ImageAssert.h"
#include "support/ImageSamples.h"

namespace zenval {
namespace {

// A small encoder of its own, so that the reader meets what the project's writer never makes.

std::vector<uint8_t> Chunk(const std::string& type, const std::vector<uint8_t>& data) {
  // The length counts the data alone, while the CRC covers type and data; that is why the two are
  // joined again in typed.
  TByteWriter writer;
  writer.WriteU32BE(static_cast<uint32_t>(data.size()));
  writer.WriteString(type);
  writer.WriteBytes(data);
  std::vector<uint8_t> typed = AsBytes(type);
  typed.insert(typed.end(), data.begin(), data.end());
  writer.WriteU32BE(static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
  return writer.Take();
}

std::vector<uint8_t> Header(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType,
                            uint8_t interlace = 0) {
  TByteWriter writer;
  writer.WriteU32BE(width);
  writer.WriteU32BE(height);
  // The two zeros are the compression and filter methods, the one value PNG defines for each.
  writer.WriteBytes(std::vector<uint8_t>{depth, colourType, 0, 0, interlace});
  return writer.Take();
}

std::vector<uint8_t> File(const std::vector<std::vector<uint8_t>>& chunks) {
  std::vector<uint8_t> file = {137, 80, 78, 71, 13, 10, 26, 10};
  for (const std::vector<uint8_t>& chunk : chunks)
    file.insert(file.end(), chunk.begin(), chunk.end());
  return file;
}

// Works on unfiltered neighbour bytes, with 0 standing for those outside the image. Filter 0 and
// unknown types predict 0, so their rows are stored as they are.
int Predict(int filter, int left, int above, int upperLeft) {
  switch (filter) {
    case 1:
      return left;
    case 2:
      return above;
    case 3:
      return (left + above) / 2;
    case 4: {
      const int estimate = left + above - upperLeft;
      const int a = std::abs(estimate - left), b = std::abs(estimate - above),
                c = std::abs(estimate - upperLeft);
      // The order of the tests settles ties as PNG demands: left, then above, then upper left.
      // With left 0, above 30 and upper left 20 the estimate is 10, the distances are 10, 20 and
      // 10, and left wins over upper left.
      return a <= b && a <= c ? left : b <= c ? above : upperLeft;
    }
    default:
      return 0;
  }
}

// The image data with row y filtered by filters[y % size], deflated.
std::vector<uint8_t> ImageData(const Image8& image, const std::vector<int>& filters) {
  const size_t bpp = static_cast<size_t>(image.BitsPerPixel / 8);
  const size_t rowBytes = static_cast<size_t>(image.Width) * bpp;
  std::vector<uint8_t> plain;
  for (size_t y = 0; y < static_cast<size_t>(image.Height); ++y) {
    const int filter = filters[y % filters.size()];
    // Each row is preceded by its filter type, so a row takes rowBytes + 1 bytes before packing.
    plain.push_back(static_cast<uint8_t>(filter));
    const uint8_t* row = image.Pixels.data() + y * rowBytes;
    const uint8_t* above = y > 0 ? row - rowBytes : nullptr;
    for (size_t i = 0; i < rowBytes; ++i) {
      // Left means the same channel of the previous pixel, hence bpp bytes back: three in a 24-bit
      // image, one in a palette image.
      const int left = i >= bpp ? row[i - bpp] : 0;
      const int up = above ? above[i] : 0;
      const int upperLeft = above && i >= bpp ? above[i - bpp] : 0;
      // The difference wraps modulo 256: 5 predicted as 10 is stored as 251, and adding 10 again
      // gives 261, which is 5 in a byte.
      plain.push_back(static_cast<uint8_t>(row[i] - Predict(filter, left, up, upperLeft)));
    }
  }
  uLongf size = compressBound(static_cast<uLong>(plain.size()));
  std::vector<uint8_t> packed(size);
  EXPECT_EQ(compress(packed.data(), &size, plain.data(), static_cast<uLong>(plain.size())), Z_OK);
  packed.resize(size);
  return packed;
}

// The image keeps four bytes per entry and PLTE three, so the fourth is dropped. entries must not
// exceed what the image's palette holds.
std::vector<uint8_t> Palette(const Image8& image, size_t entries) {
  std::vector<uint8_t> palette;
  for (size_t i = 0; i < entries; ++i) {
    palette.insert(palette.end(), image.Palette.begin() + static_cast<ptrdiff_t>(i * 4),
                   image.Palette.begin() + static_cast<ptrdiff_t>(i * 4 + 3));
  }
  return palette;
}

// The file with its image data cut at the given offsets into IDAT chunks.
std::vector<uint8_t> Encode(const Image8& image, const std::vector<int>& filters,
                            const std::vector<size_t>& cuts = {}) {
  // 8-bit images become colour type 3 with a palette, the others colour type 2. The palette chunk
  // has to come before the image data.
  const bool palette = image.BitsPerPixel == 8;
  std::vector<std::vector<uint8_t>> chunks = {
      Chunk("IHDR", Header(static_cast<uint32_t>(image.Width), static_cast<uint32_t>(image.Height),
                           8, palette ? 3 : 2))};
  if (palette) chunks.push_back(Chunk("PLTE", Palette(image, 256)));
  const std::vector<uint8_t> data = ImageData(image, filters);
  size_t from = 0;
  // Cuts must be in ascending order and within the data; n cuts make n + 1 chunks. An offset given
  // twice makes an empty chunk: {7, 7, 30} yields bytes 0 to 6, nothing, 7 to 29, and the rest.
  for (size_t cut : cuts) {
    chunks.push_back(
        Chunk("IDAT", std::vector<uint8_t>(data.begin() + static_cast<ptrdiff_t>(from),
                                           data.begin() + static_cast<ptrdiff_t>(cut))));
    from = cut;
  }
  chunks.push_back(
      Chunk("IDAT", std::vector<uint8_t>(data.begin() + static_cast<ptrdiff_t>(from), data.end())));
  chunks.push_back(Chunk("IEND", {}));
  return File(chunks);
}

// Handles EInvalidGraphic alone; an exception of another type leaves the function and fails the
// test by itself.
void ExpectError(const std::vector<uint8_t>& file, const std::string& message) {
  try {
    ReadPng(file);
    ADD_FAILURE() << "accepted; expected " << message;
  } catch (const EInvalidGraphic& error) {
    EXPECT_EQ(error.what(), message);
  }
}

TEST(ReadPngTest, WriterOutputReadsBack) {
  for (int bits : {8, 24}) {
    const Image8 image = SampleImage(300, 250, bits);  // large enough for several IDAT chunks
    ExpectSameImage(ReadPng(WritePng(image)), image);
  }
}

TEST(ReadPngTest, EveryFilterTypeAndIdatSplitReadsBack) {
  // One entry for each of the nine rows. Filters 1 to 4 come twice, after different neighbours,
  // and below the first row, so the row above is a real one.
  const std::vector<int> everyFilter = {0, 1, 2, 3, 4, 4, 3, 2, 1};
  for (int bits : {8, 24}) {
    Image8 image = SampleImage(11, 9, bits);
    // Few distinct values give the Paeth predictor its ties.
    for (size_t i = 0; i < image.Pixels.size(); ++i) {
      // Gives just 0, 10, 20, 30 and 40; at i = 7 it is 49 / 7 = 7, 7 % 5 = 2, so 20.
      image.Pixels[i] = static_cast<uint8_t>((i * i / 7) % 5 * 10);
    }
    // Encode deflates the same bytes again and gets the same length, so offsets counted from this
    // size are valid there.
    const size_t dataSize = ImageData(image, everyFilter).size();
    std::vector<size_t> everyByte;
    // Puts each byte of the stream into a chunk of its own, so the inflater has to keep its state
    // from one chunk to the next.
    for (size_t cut = 1; cut < dataSize; ++cut) everyByte.push_back(cut);
    const std::vector<std::vector<size_t>> splits = {
        {},
        everyByte,
        {7, 7, 30},      // an empty chunk inside a row
        {dataSize - 4},  // the last chunk holds only the checksum, after the last row
        {3, 17, 29, dataSize - 1}};
    for (const std::vector<size_t>& cuts : splits) {
      SCOPED_TRACE(testing::Message() << bits << " bits, " << cuts.size() << " cuts");
      ExpectSameImage(ReadPng(Encode(image, everyFilter, cuts)), image);
    }
  }
}

TEST(ReadPngTest, FilterTypeAboveFourLeavesTheRowAsStored) {
  Image8 image = SampleImage(5, 1, 8);
  // Predict gives 0 for filter 7, so the row holds the plain pixel bytes behind that type.
  ExpectSameImage(ReadPng(Encode(image, {7})), image);
}

TEST(ReadPngTest, ShortPaletteLeavesTheOtherEntriesBlackAndOtherChunksAreSkipped) {
  const Image8 image = SampleImage(4, 3, 8);
  const std::vector<uint8_t> file =
      File({Chunk("IHDR", Header(4, 3, 8, 3)), Chunk("gAMA", {0, 1, 2, 3}),
            Chunk("PLTE", Palette(image, 16)), Chunk("tRNS", {0}),
            Chunk("IDAT", ImageData(image, {0})), Chunk("IEND", {})});
  Image8 expected = image;
  // Sixteen entries were sent, so the image's palette must be zero from byte 64 on.
  std::fill(expected.Palette.begin() + 16 * 4, expected.Palette.end(), 0);
  ExpectSameImage(ReadPng(file), expected);
}

TEST(ReadPngTest, RowsTheDataNeverReachesStayZero) {
  const Image8 image = SampleImage(6, 4, 8);
  std::vector<uint8_t> data = ImageData(image, {0});
  Image8 half = image;
  // The first two rows, as a complete stream of their own.
  std::vector<uint8_t> twoRows;
  // Both rows use filter 0. The stream ends properly with a matching checksum, so the decoder sees
  // a normal end after 14 bytes where the header promises 28.
  for (size_t y = 0; y < 2; ++y) {
    twoRows.push_back(0);
    twoRows.insert(twoRows.end(), image.Pixels.begin() + static_cast<ptrdiff_t>(y * 6),
                   image.Pixels.begin() + static_cast<ptrdiff_t>(y * 6 + 6));
  }
  uLongf size = compressBound(static_cast<uLong>(twoRows.size()));
  data.assign(size, 0);
  ASSERT_EQ(compress(data.data(), &size, twoRows.data(), static_cast<uLong>(twoRows.size())), Z_OK);
  data.resize(size);
  // Two rows of six pixels are 12 bytes; the rest must be zero.
  std::fill(half.Pixels.begin() + 12, half.Pixels.end(), 0);
  ExpectSameImage(
      ReadPng(File({Chunk("IHDR", Header(6, 4, 8, 3)), Chunk("PLTE", Palette(image, 256)),
                    Chunk("IDAT", data), Chunk("IEND", {})})),
      half);
}

TEST(ReadPngTest, BrokenStructureIsInvalid) {
  const Image8 image = SampleImage(4, 4, 8);
  const std::vector<uint8_t> header = Chunk("IHDR", Header(4, 4, 8, 3));
  const std::vector<uint8_t> idat = Chunk("IDAT", ImageData(image, {0}));
  const std::vector<uint8_t> iend = Chunk("IEND", {});
  std::vector<uint8_t> longHeader = Header(4, 4, 8, 3);
  longHeader.push_back(0);
  std::vector<uint8_t> shortHeader = Header(4, 4, 8, 3);
  shortHeader.pop_back();
  const std::vector<uint8_t> data = ImageData(image, {0});
  const std::vector<uint8_t> firstPart(data.begin(), data.begin() + 6);
  const std::vector<uint8_t> secondPart(data.begin() + 6, data.end());
  std::vector<uint8_t> pastTheEnd = File({header});
  pastTheEnd.insert(pastTheEnd.end(), {0, 0, 1, 0, 'I', 'D', 'A', 'T', 1, 2});
  std::vector<uint8_t> wrongSignature = File({header, idat, iend});
  wrongSignature[1] = 'p';
  const std::vector<std::vector<uint8_t>> files = {
      wrongSignature,
      File({Chunk("IHDR", longHeader), idat, iend}),
      File({Chunk("IHDR", shortHeader), idat, iend}),
      File({header, header, idat, iend}),
      File({header, Chunk("PLTE", std::vector<uint8_t>(771)), idat, iend}),
      File({idat, header, iend}),
      File({header, idat, Chunk("IEND", {0})}),
      File({header, Chunk("IDAT", firstPart), Chunk("tEXt", {'a'}), Chunk("IDAT", secondPart),
            iend}),
      File({Chunk("IHDR", Header(0x80000000u, 4, 8, 3)), idat, iend}),
      File({Chunk("IHDR", Header(100000, 100000, 8, 2)), idat, iend}),
      pastTheEnd,
  };
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectError(files[i], "Invalid PNG Image");
  }
}

TEST(ReadPngTest, OtherKindsAreUnsupported) {
  const struct {
    uint8_t Depth, ColourType, Interlace;
  } kinds[] = {{8, 0, 0}, {8, 4, 0}, {8, 6, 0}, {16, 2, 0}, {4, 3, 0}, {8, 3, 1}};
  // The files carry no image data, so the header alone must lead to the answer. The last kind
  // differs from a supported one just in its interlace flag.
  for (const auto& kind : kinds) {
    SCOPED_TRACE(testing::Message() << int{kind.Depth} << " " << int{kind.ColourType});
    ExpectError(File({Chunk("IHDR", Header(2, 2, kind.Depth, kind.ColourType, kind.Interlace)),
                      Chunk("IEND", {})}),
                "Unsupported PNG Image");
  }
}

TEST(ReadPngTest, BrokenImageDataIsAZlibError) {
  try {
    // The first two bytes are a valid zlib header; 0xFF then announces a block of the reserved
    // type, which inflate rejects.
    ReadPng(File({Chunk("IHDR", Header(2, 2, 8, 3)), Chunk("IDAT", {0x78, 0x9C, 0xFF, 0xFF, 0xFF}),
                  Chunk("IEND", {})}));
    ADD_FAILURE() << "accepted";
  } catch (const EInvalidGraphic&) {
    ADD_FAILURE() << "an invalid-graphic error instead of the zlib one";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Zlib Error");
  }
}

TEST(ReadPngTest, FileEndingInsideAChunkIsAReadError) {
  const std::vector<uint8_t> file = WritePng(SampleImage(3, 3, 8));
  // Removes half of the last chunk's CRC. Its length and type are still intact, so the failure
  // comes while reading the chunk's end.
  EXPECT_THROW(ReadPng(std::vector<uint8_t>(file.begin(), file.end() - 2)), EReadError);
}

// Every cut and many single-byte changes of a valid file give a result or one of the readers'
// errors; a result always holds exactly its size's pixels.
TEST(ReadPngTest, DamagedFilesNeverBreakTheReader) {
  const std::vector<uint8_t> good = Encode(SampleImage(5, 4, 24), {0, 1, 2, 3, 4});
  // Catching std::runtime_error covers the readers' errors; an exception outside that family, such
  // as std::bad_alloc, would escape and fail the test.
  auto check = [](const std::vector<uint8_t>& file) {
    try {
      const Image8 image = ReadPng(file);
      EXPECT_EQ(image.Pixels.size(),
                static_cast<size_t>(image.Width) * image.Height * (image.BitsPerPixel / 8));
    } catch (const std::runtime_error&) {
    }
  };
  for (size_t size = 0; size < good.size(); ++size) {
    check(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<ptrdiff_t>(size)));
  }
  // Starts behind the eight signature bytes, so lengths, types, header fields, data and CRCs are
  // what gets changed.
  for (size_t at = 8; at < good.size(); ++at) {
    for (uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
      std::vector<uint8_t> file = good;
      file[at] = value;
      check(file);
    }
  }
}

}  // namespace
}  // namespace zenval
