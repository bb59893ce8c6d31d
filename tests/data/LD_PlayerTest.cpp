#include "data/LD_Player.h"

#include <gtest/gtest.h>

#include <limits>

#include "data/LD_Job.h"
#include "support/SplitChunks.h"

namespace zenval {
namespace {

TEST(LcfPlayer, AFreshActorIsItsAlwaysWrittenChunks) {
  TLcfPlayerItem actor(1);
  Bytes curves;
  for (int32_t curve = 0; curve < kCurveCount; ++curve)
    for (int32_t level = 1; level <= kMaxLevel; ++level)
      curves.insert(curves.end(), {static_cast<uint8_t>(curve == kCurveMaxMp ? 0 : 1), 0});
  const Bytes expected = Concat({{0x1F, 0x89, 0x24},
                                 curves,
                                 {0x33, 0x0A},
                                 Bytes(10, 0),
                                 {0x3F, 0x01, 0x00, 0x48, 0x00, 0x4A, 0x00, 0x50, 0x1C},
                                 Bytes(28, 0xFF),
                                 {0x00}});
  EXPECT_EQ(Saved(actor), expected);
  EXPECT_EQ(expected.size(), 1241u);
  EXPECT_EQ(actor.InitialLevel, 1);
  EXPECT_EQ(actor.FinalLevel, 99);
  EXPECT_TRUE(actor.CriticalHits);
  EXPECT_EQ(actor.CriticalChance, 30);
  EXPECT_EQ(actor.ExpBase, 300);
  EXPECT_EQ(actor.ExpInflation, 300);
  EXPECT_EQ(actor.UnarmedAnimation, 1);
  EXPECT_EQ(actor.BattleX, 220);
  EXPECT_EQ(actor.BattleY, 120);
  EXPECT_EQ(actor.BattleGraphic, 1);
}

TEST(LcfPlayer, AccessorsAnswerOutsideTheirArraysWithTheirFixedValues) {
  // An actor record with only a name: no curves, ranks or commands stored.
  TLcfPlayerItem actor(1);
  Load(actor, {0x01, 0x01, 'A', 0x00});
  for (int32_t level = 1; level <= kMaxLevel; ++level) {
    EXPECT_EQ(actor.CurveValue(0, level), 1) << "max HP at level " << level;
    EXPECT_EQ(actor.CurveValue(kCurveMaxMp, level), 0) << "max MP at level " << level;
  }
  const struct {
    const char* What;
    int32_t Got;
    int32_t Expected;
  } cases[] = {
      {"CurveValue(0, 100)", actor.CurveValue(0, 100), 0},
      {"CurveValue(0, 0)", actor.CurveValue(0, 0), 0},
      {"CurveValue(6, 1)", actor.CurveValue(6, 1), 0},
      {"CurveValue(-1, 1)", actor.CurveValue(-1, 1), 0},
      {"CommandAt(0)", actor.CommandAt(0), kNoCommand},
      {"CommandAt(6), stored but never read", actor.CommandAt(6), kNoCommand},
      {"CommandAt(-1)", actor.CommandAt(-1), kNoCommand},
      {"StateRank(1) of no array", actor.StateRank(1), 2},
      {"AttribRank(0)", actor.AttribRank(0), 2},
      {"InitialEquipmentAt(5)", actor.InitialEquipmentAt(5), 0},
      {"InitialEquipmentAt(-1)", actor.InitialEquipmentAt(-1), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Got, c.Expected) << c.What;

  actor.Curves[2 * kMaxLevel + 98] = 999;  // attack at level 99
  actor.StateRanks = {0, 4, 1};
  actor.BattleCommands = {5, 4, 3, 2, 1, 9, 8};
  actor.InitialEquipment = {7, 0, 0, 0, 6};
  EXPECT_EQ(actor.CurveValue(2, 99), 999);
  EXPECT_EQ(actor.StateRank(2), 4);
  EXPECT_EQ(actor.StateRank(3), 1);
  EXPECT_EQ(actor.StateRank(5), 2) << "past the three entries";
  EXPECT_EQ(actor.CommandAt(5), 9);
  EXPECT_EQ(actor.CommandAt(6), kNoCommand);
  EXPECT_EQ(actor.InitialEquipmentAt(0), 7);
  EXPECT_EQ(actor.InitialEquipmentAt(4), 6);
}

TEST(LcfPlayer, FixedBlocksOfAnotherLengthKeepTheirDefaults) {
  TLcfPlayerItem actor(1);
  Load(actor, Concat({IntChunk(80, Bytes(27, 0x05)), IntChunk(31, Bytes(1187, 0x09)), {0x00}}));
  for (int32_t index = 0; index < kStoredCommandCount; ++index)
    EXPECT_EQ(actor.BattleCommands[index], kNoCommand) << index;
  EXPECT_EQ(actor.CurveValue(0, 1), 1);
  EXPECT_EQ(actor.CurveValue(kCurveMaxMp, 1), 0);
}

// Count and block are separate chunks, and either may be any length.
TEST(LcfPlayer, ARankArrayIsAsLongAsItsCountWhateverItsBlockHolds) {
  const struct {
    const char* What;
    Bytes Chunks;
    Bytes Ranks;
  } cases[] = {
      {"a block shorter than its count", Concat({Chunk(71, {4}), Chunk(72, {0, 1})}), {0, 1, 2, 2}},
      {"a block longer than its count", Concat({Chunk(71, {1}), Chunk(72, {0, 1, 3})}), {0}},
      {"a block without a count", Chunk(72, {0, 1}), {}},
      {"a count without a block", Chunk(71, {2}), {2, 2}},
      {"a negative count",
       Concat({IntChunk(71, {0x8F, 0xFF, 0xFF, 0xFF, 0x7F}), Chunk(72, {0})}),
       {}},
  };
  for (const auto& c : cases) {
    TLcfPlayerItem actor(1);
    Load(actor, Concat({c.Chunks, {0x00}}));
    EXPECT_EQ(actor.StateRanks, c.Ranks) << c.What;
    EXPECT_EQ(actor.StateRankCount, static_cast<int32_t>(c.Ranks.size())) << c.What;
    EXPECT_EQ(actor.StateRank(2), c.Ranks.size() >= 2 ? c.Ranks[1] : 2) << c.What;
    TLcfPlayerItem copy(1);
    copy.Assign(actor);
    EXPECT_EQ(Saved(copy), Saved(actor)) << c.What;
  }

  // The largest count allocates no more than the longest array.
  TLcfPlayerItem actor(1);
  Load(actor, Concat({IntChunk(71, {0x87, 0xFF, 0xFF, 0xFF, 0x7F}), Chunk(72, {4}), {0x00}}));
  EXPECT_EQ(actor.StateRanks.size(), static_cast<size_t>(kMaxIdArrayLength));
  EXPECT_EQ(actor.StateRank(1), 4);
  EXPECT_EQ(actor.StateRank(std::numeric_limits<int32_t>::max()), 2);
}

TEST(LcfPlayer, RankArraysAreWrittenWithoutTrailingMiddleRanks) {
  const struct {
    Bytes Ranks;
    Bytes Count;  // chunk 71, empty when left out
    Bytes Block;  // chunk 72
  } cases[] = {
      {{2, 0, 2}, {2}, {2, 0}},
      {{2, 2, 2}, {}, {}},
      {{}, {}, {}},
      {{4, 2, 1}, {3}, {4, 2, 1}},
  };
  for (const auto& c : cases) {
    TLcfPlayerItem actor(1);
    actor.StateRanks = c.Ranks;
    actor.StateRankCount = 99;  // the writer counts the array itself
    const Bytes saved = Saved(actor);
    EXPECT_EQ(ChunkPayload(saved, 71), c.Count.empty() ? std::nullopt : std::optional(c.Count));
    EXPECT_EQ(ChunkPayload(saved, 72), c.Block);
  }
}

TEST(LcfPlayer, ACriticalChanceOfNoAttacksGivesNoCriticalHits) {
  const struct {
    bool Hits;
    int32_t Chance;
    double Rate;
  } cases[] = {
      {true, 30, 100.0 / 30}, {true, 1, 100}, {true, 0, 0}, {true, -4, 0}, {false, 30, 0},
  };
  for (const auto& c : cases) {
    TLcfPlayerItem actor(1);
    actor.CriticalHits = c.Hits;
    actor.CriticalChance = c.Chance;
    EXPECT_DOUBLE_EQ(actor.CriticalRate(), c.Rate) << c.Hits << " " << c.Chance;
  }
}

TEST(LcfJob, AFreshClassReadsNoneOfItsSixCommandsAndStoresZeroInTheSeventh) {
  TLcfJobItem job(1);
  for (int32_t index = 0; index < kCommandsRead; ++index)
    EXPECT_EQ(job.CommandAt(index), kNoCommand) << index;
  EXPECT_EQ(job.BattleCommands[kStoredCommandCount - 1], 0);
  EXPECT_EQ(job.CurveValue(kCurveMaxMp, 50), 0);
  EXPECT_EQ(job.CurveValue(5, 50), 1);
  EXPECT_EQ(job.ExpInflation, 300);
  EXPECT_EQ(job.BattleGraphic, 1);
  EXPECT_EQ(job.AttribRank(3), 2);
}

}  // namespace
}  // namespace zenval
