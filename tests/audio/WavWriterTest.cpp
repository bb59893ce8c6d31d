/*
 * Writes three stereo frames with two calls, reads the finished file back and walks it field by
 * field from the RIFF tag to the last sample.
 */
#include "audio/WavWriter.h"

#include <gtest/gtest.h>

#include "common/ByteReader.h"
#include "support/PlayerRun.h"

namespace zenval {
namespace {

TEST(WavWriterTest, WritesSixteenBitStereoAndItsSizes) {
  TempFolder folder;
  {
    TWavWriter writer(folder.File("out.wav"));
    // 2.0 and -3.0 lie outside full scale and must clamp, not wrap around.
    const float frames[] = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};
    writer.Write(frames, 2);
    // The count is in frames of two floats, so frames + 4 is where the third frame starts.
    writer.Write(frames + 4, 1);
  }
  const auto bytes = folder.ReadBytes("out.wav");
  // 44 header bytes, then 3 frames × 2 channels × 2 bytes.
  ASSERT_EQ(bytes.size(), 44u + 12);
  TByteReader wav(bytes);
  EXPECT_EQ(wav.ReadString(4), "RIFF");
  // The RIFF size leaves out the tag and itself: 56 - 8 is 48.
  EXPECT_EQ(wav.ReadU32LE(), 36u + 12);
  EXPECT_EQ(wav.ReadString(8), "WAVEfmt ");
  EXPECT_EQ(wav.ReadU32LE(), 16u);
  EXPECT_EQ(wav.ReadU16LE(), 1);  // PCM
  EXPECT_EQ(wav.ReadU16LE(), 2);
  EXPECT_EQ(wav.ReadU32LE(), 48000u);
  EXPECT_EQ(wav.ReadU32LE(), 48000u * 4);
  EXPECT_EQ(wav.ReadU16LE(), 4);
  EXPECT_EQ(wav.ReadU16LE(), 16);
  EXPECT_EQ(wav.ReadString(4), "data");
  EXPECT_EQ(wav.ReadU32LE(), 12u);
  // 0.5 × 32767 is 16383.5, rounded to even.
  for (const int expected : {0, 32767, -32767, 16384, 32767, -32767}) {
    EXPECT_EQ(static_cast<int16_t>(wav.ReadU16LE()), expected);
  }
}

TEST(WavWriterTest, UncreatableFileNamesItself) {
  try {
    TWavWriter writer("/nonexistent/folder/out.wav");
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/folder/out.wav"), std::string::npos);
  }
}

}  // namespace
}  // namespace zenval
