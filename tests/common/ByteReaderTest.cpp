/*
 * Checks TByteReader and TByteWriter against fixed bytes and against each other, then
 * ReadFileBytes against real files. Reads move a position forward and throw EReadError when too
 * few bytes remain, leaving that position where it was.
 */
#include "common/ByteReader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/PlayerRun.h"

namespace zenval {
namespace {

TEST(ByteReader, ReadsEachWidthInItsByteOrder) {
  const std::vector<uint8_t> bytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                      0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D};
  TByteReader reader(bytes);
  EXPECT_EQ(reader.ReadU8(), 0x01);
  // The bytes 02 03 read low byte first; the big-endian read after it takes 04 05 as they stand.
  EXPECT_EQ(reader.ReadU16LE(), 0x0302);
  EXPECT_EQ(reader.ReadU16BE(), 0x0405);
  EXPECT_EQ(reader.ReadU32LE(), 0x09080706u);
  EXPECT_EQ(reader.ReadU32BE(), 0x0A0B0C0Du);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(ByteReader, NothingReadsPastTheEnd) {
  const std::vector<uint8_t> bytes = {1, 2, 3};
  TByteReader reader(bytes);
  reader.Skip(2);
  EXPECT_THROW(reader.ReadU16LE(), EReadError);
  EXPECT_EQ(reader.Position(), 2u) << "a failed read moves nothing";
  // At position 2, adding SIZE_MAX would wrap around to 1 and look valid, so the length has to be
  // compared with the bytes left.
  EXPECT_THROW(reader.ReadBytes(SIZE_MAX), EReadError);
  EXPECT_THROW(reader.Skip(2), EReadError);
  EXPECT_THROW(reader.Seek(4), EReadError);
  EXPECT_THROW(reader.SubReader(2), EReadError);
  // Seeking to the very end is allowed; only reading there fails.
  reader.Seek(3);
  EXPECT_THROW(reader.ReadU8(), EReadError);
}

TEST(ByteReader, ASubReaderSeesExactlyItsBytes) {
  const std::vector<uint8_t> bytes = {5, 6, 7, 8};
  TByteReader reader(bytes);
  reader.ReadU8();
  // Takes 6 and 7 and moves the parent past them, so the parent's next byte is 8.
  TByteReader sub = reader.SubReader(2);
  EXPECT_EQ(reader.ReadU8(), 8);
  EXPECT_EQ(sub.Size(), 2u);
  EXPECT_EQ(sub.ReadString(2), "\x06\x07");
  EXPECT_THROW(sub.ReadU8(), EReadError);
}

TEST(ByteWriter, MirrorsTheReader) {
  TByteWriter writer;
  writer.WriteU8(0xAB);
  writer.WriteU16LE(0x1234);
  writer.WriteU16BE(0x1234);
  writer.WriteU32LE(0xDEADBEEF);
  writer.WriteU32BE(0xDEADBEEF);
  writer.WriteDoubleLE(-2.5);
  writer.WriteString("ok");
  // Looks at the raw bytes as well, since a round trip alone would pass if writer and reader
  // swapped the orders alike.
  EXPECT_EQ(writer.Bytes()[1], 0x34);
  EXPECT_EQ(writer.Bytes()[3], 0x12);
  TByteReader reader(writer.Bytes());
  EXPECT_EQ(reader.ReadU8(), 0xAB);
  EXPECT_EQ(reader.ReadU16LE(), 0x1234);
  EXPECT_EQ(reader.ReadU16BE(), 0x1234);
  EXPECT_EQ(reader.ReadU32LE(), 0xDEADBEEFu);
  EXPECT_EQ(reader.ReadU32BE(), 0xDEADBEEFu);
  EXPECT_EQ(reader.ReadDoubleLE(), -2.5);
  EXPECT_EQ(reader.ReadString(2), "ok");
}

TEST(ReadFileBytes, ReadsWholeFilesAndRefusesOversizedOrMissingOnes) {
  TempFolder folder;
  folder.Write("f", std::string(70000, 'x'));
  // The limit is inclusive: a file of exactly that size is read, one byte over is refused.
  EXPECT_EQ(ReadFileBytes(folder.File("f"), 70000).size(), 70000u);
  EXPECT_THROW(ReadFileBytes(folder.File("f"), 69999), std::runtime_error);
  EXPECT_THROW(ReadFileBytes(folder.File("missing"), 10), std::runtime_error);
}

}  // namespace
}  // namespace zenval
