#include "data/LD_Animation.h"

#include <gtest/gtest.h>

#include "support/SplitChunks.h"

namespace zenval {
namespace {

TEST(LcfAnimation, StoredFramesReplaceTheTwentyEmptyOnes) {
  TLcfAnimationItem fresh(1);
  Load(fresh, {0x01, 0x01, 'A', 0x00});
  ASSERT_EQ(fresh.Frames.Count(), 20u);
  for (size_t i = 0; i < fresh.Frames.Count(); ++i)
    EXPECT_EQ(fresh.Frames.ItemAt(i)->Cells.Count(), 0u) << i;
  EXPECT_EQ(fresh.Position, kAnimationBottom);

  // Three frames, each with no cells.
  TLcfAnimationItem three(1);
  Load(three, Concat({Chunk(12, {0x03, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00}), {0}}));
  EXPECT_EQ(three.Frames.Count(), 3u);
}

TEST(LcfAnimation, ACellsTransparencyIsTakenAsZeroToAHundredPercent) {
  const struct {
    int32_t Transparency;
    int32_t Opacity;
  } cases[] = {{0, 255}, {50, 127}, {100, 0}, {150, 0}, {-20, 255}, {INT32_MIN, 255}};
  for (const auto& c : cases) {
    TLcfAnimationCellItem cell(1);
    cell.Transparency = c.Transparency;
    EXPECT_EQ(cell.Opacity(), c.Opacity) << c.Transparency;
  }
  const TLcfAnimationCellItem cell(1);
  EXPECT_TRUE(cell.Visible);
  EXPECT_EQ(cell.Zoom, 100);
  EXPECT_EQ(cell.Saturation, 100);
  const TLcfAnimationTimingItem timing(1);
  EXPECT_EQ(timing.FlashStrength, 31);
  EXPECT_EQ(timing.Sound.Name, "(OFF)");
}

}  // namespace
}  // namespace zenval
