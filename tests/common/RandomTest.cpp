/*
 * Compares TPcg32 with a known sequence, then checks the range, rough evenness and repeatability
 * of Random.
 */
#include "common/Random.h"

#include <gtest/gtest.h>

#include <array>

namespace zenval {
namespace {

TEST(Pcg32, MatchesThePublishedSequenceForSeed42Stream54) {
  TPcg32 random(42, 54);
  const std::array<uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                            0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (uint32_t value : expected) EXPECT_EQ(random.Next(), value);
}

TEST(Pcg32, RandomStaysInRangeAndAnswersZeroForEmptyRanges) {
  TPcg32 random(7);
  // An empty or negative range answers 0 instead of dividing by it.
  EXPECT_EQ(random.Random(0), 0);
  EXPECT_EQ(random.Random(-5), 0);
  std::array<int, 3> seen{};
  for (int i = 0; i < 300; ++i) {
    const int r = random.Random(3);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 3);
    ++seen[r];
  }
  // 300 draws give about 100 each; 50 is a loose bound, and the fixed seed makes the outcome
  // repeatable.
  for (int count : seen) EXPECT_GT(count, 50);
}

TEST(Pcg32, SameSeedSameDraws) {
  TPcg32 a(123), b(123), c(124);
  bool differs = false;
  for (int i = 0; i < 10; ++i) {
    const int x = a.Random(1000);
    EXPECT_EQ(x, b.Random(1000));
    // Two seeds may agree on a single draw by chance, so one difference in ten is enough.
    differs |= x != c.Random(1000);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace zenval
