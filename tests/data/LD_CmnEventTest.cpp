#include "data/LD_CmnEvent.h"

#include <gtest/gtest.h>

#include "support/SplitChunks.h"

namespace zenval {
namespace {

TEST(LcfCommonEvent, HoldsItsScriptInChunks21And22) {
  // Trigger 4, switch 3, and one line (10110, 1, "abc", [1, 2]).
  const Bytes record = {0x0B, 0x01, 0x04, 0x0D, 0x01, 0x03, 0x15, 0x01, 0x0A, 0x16, 0x0A,
                        0xCE, 0x7E, 0x01, 0x03, 0x61, 0x62, 0x63, 0x02, 0x01, 0x02, 0x00};
  TLcfCommonEventItem event(1);
  Load(event, record);
  EXPECT_EQ(event.Trigger, kCommonEventParallel);
  EXPECT_EQ(event.Switch, 3);
  ASSERT_EQ(event.Script.Count(), 1u);
  EXPECT_EQ(event.Script.Line(0).Code, 10110);
  EXPECT_EQ(event.Script.Line(0).Params, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Saved(event), record);

  // The trigger is always written, the script's end line too.
  EXPECT_EQ(Saved(TLcfCommonEventItem(1)),
            (Bytes{0x0B, 0x01, 0x05, 0x15, 0x01, 0x04, 0x16, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

}  // namespace
}  // namespace zenval
