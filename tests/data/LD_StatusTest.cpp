#include "data/LD_Status.h"

#include <gtest/gtest.h>

#include "data/LD_Attrib.h"
#include "support/SplitChunks.h"

namespace zenval {
namespace {

// A writer leaves out what equals the knock-out state's own defaults, so a reader that ignores
// them would let knocked-out actors act.
TEST(LcfStatus, TheKnockOutStateHasDefaultsOfItsOwn) {
  const Bytes record = Concat({Chunk(1, {'S'}), Chunk(53, {'x'}), Chunk(54, {'x'}), {0}});
  const struct {
    int32_t Id;
    uint8_t Persistence;
    int32_t Color;
    int32_t Priority;
    uint8_t Restriction;
    const char* Messages;
  } cases[] = {
      {1, 1, 5, 100, kRestrictNoAction, ""},
      {2, 0, 6, 50, kRestrictNone, "x"},
  };
  for (const auto& c : cases) {
    TLcfStatusItem state(c.Id);
    Load(state, record);
    EXPECT_EQ(state.Persistence, c.Persistence) << c.Id;
    EXPECT_EQ(state.Color, c.Color) << c.Id;
    EXPECT_EQ(state.Priority, c.Priority) << c.Id;
    EXPECT_EQ(state.Restriction, c.Restriction) << c.Id;
    EXPECT_EQ(state.Message3, c.Messages) << c.Id;
    EXPECT_EQ(state.Message4, c.Messages) << c.Id;
    EXPECT_EQ(ChunkPayload(Saved(state), 3), std::nullopt) << c.Id << ": the colour is left out";
    EXPECT_EQ(ChunkPayload(Saved(state), 4), std::nullopt) << c.Id << ": the priority too";
  }
  TLcfStatusItem knockOut(1);
  knockOut.Color = 6;
  EXPECT_EQ(ChunkPayload(Saved(knockOut), 3), Bytes{6}) << "another state's default is written";
}

TEST(LcfStatus, ChancesAndRatesAreByRankAndNoneOutside) {
  const TLcfStatusItem state(2);
  const TLcfAttribItem attribute(1);
  const int32_t chances[] = {100, 80, 60, 30, 0};
  const int32_t rates[] = {300, 200, 100, 50, 0};
  for (int32_t rank = 0; rank < 5; ++rank) {
    EXPECT_EQ(state.Chance(rank), chances[rank]) << rank;
    EXPECT_EQ(attribute.Rate(rank), rates[rank]) << rank;
  }
  for (int32_t rank : {-1, 5}) {
    EXPECT_EQ(state.Chance(rank), 0) << rank;
    EXPECT_EQ(attribute.Rate(rank), 0) << rank;
  }
  EXPECT_EQ(state.HitRate, 100);
  EXPECT_EQ(state.BattlePose, 6);
}

}  // namespace
}  // namespace zenval
