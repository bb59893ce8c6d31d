/*
 * Checks that BoardToImage turns a board of 16-bit 5-6-5 words into a tightly packed 24-bit image
 * in R, G, B order, and into an empty image when a dimension is zero or negative.
 */
#include "graphics/BoardImage.h"

#include <gtest/gtest.h>

namespace zenval {
namespace {

// Replication refills the low bits from the top ones: 0x4A49 holds 9, 18, 9, giving 9<<3 | 9>>2 =
// 74 and 18<<2 | 18>>4 = 73.
TEST(BoardToImageTest, WidensEachChannelByBitReplicationRowByRow) {
  struct Case {
    uint16_t Word;
    uint8_t R, G, B;
  };
  // Laid out as a 3×3 board, row by row.
  const Case cases[9] = {
      {0x0000, 0, 0, 0},   {0xFFFF, 255, 255, 255}, {0xF800, 255, 0, 0},
      {0x07E0, 0, 255, 0}, {0x001F, 0, 0, 255},     {0x0841, 8, 8, 8},
      {0x0800, 8, 0, 0},   {0x0020, 0, 4, 0},       {0x4A49, 74, 73, 74},
  };
  uint16_t board[9];
  for (int i = 0; i < 9; ++i) board[i] = cases[i].Word;

  Image8 image = BoardToImage(board, 3, 3);

  ASSERT_EQ(image.Width, 3);
  ASSERT_EQ(image.Height, 3);
  ASSERT_EQ(image.BitsPerPixel, 24);
  // Nine pixels of three bytes, with no padding after a row.
  ASSERT_EQ(image.Pixels.size(), 27u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(image.Pixels[i * 3 + 0], cases[i].R) << std::hex << cases[i].Word;
    EXPECT_EQ(image.Pixels[i * 3 + 1], cases[i].G) << std::hex << cases[i].Word;
    EXPECT_EQ(image.Pixels[i * 3 + 2], cases[i].B) << std::hex << cases[i].Word;
  }
}

TEST(BoardToImageTest, NoSizeGivesAnEmptyImage) {
  const uint16_t board[1] = {0xFFFF};
  EXPECT_TRUE(BoardToImage(board, 0, 1).IsEmpty());
  EXPECT_TRUE(BoardToImage(board, 1, -1).IsEmpty());
  EXPECT_TRUE(BoardToImage(board, 0, 1).Pixels.empty());
}

}  // namespace
}  // namespace zenval
