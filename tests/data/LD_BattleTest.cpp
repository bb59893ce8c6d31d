#include "data/LD_Battle.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/LD_BattleMyCharacter.h"
#include "support/SplitChunks.h"

namespace zenval {
namespace {

using TPlaces = std::vector<std::pair<int32_t, int32_t>>;

TEST(LcfBattle, AFreshLayoutHoldsOneUnnamedAttackCommand) {
  const TLcfBattle battle;
  EXPECT_EQ(Saved(battle), (Bytes{0x0A, 0x05, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00}));
  ASSERT_EQ(battle.Commands.Count(), 1u);
  EXPECT_EQ(battle.Commands.Get(1).CommandType, kCommandAttack);
  EXPECT_EQ(battle.DefeatCommonEvent, 1);
  EXPECT_EQ(battle.DefeatMap, 1);
}

TEST(LcfBattle, TheTwoDefeatChunksAreOneFieldAndTheLastReadCounts) {
  const struct {
    const char* What;
    Bytes Chunks;
    int32_t Continue;
  } cases[] = {
      {"only chunk 15", Chunk(15, {1}), 1},
      {"only chunk 4", Chunk(4, {1}), 1},
      {"4 = 0, then 15 = 1", Concat({Chunk(4, {0}), Chunk(15, {1})}), 1},
      {"15 = 1, then 4 = 0", Concat({Chunk(15, {1}), Chunk(4, {0})}), 0},
  };
  for (const auto& c : cases) {
    TLcfBattle battle;
    Load(battle, Concat({c.Chunks, {0}}));
    EXPECT_EQ(battle.ContinueAfterDefeat, c.Continue) << c.What;
  }
  TLcfBattle battle;
  battle.ContinueAfterDefeat = 3;
  EXPECT_EQ(ChunkPayload(Saved(battle), 4), Bytes{3});
  EXPECT_EQ(ChunkPayload(Saved(battle), 15), Bytes{3});
}

TEST(LcfBattleCMD, ASkillSubsetCommandIsCountedAmongTheSubsetCommands) {
  TLcfBattleCMD commands;
  const int32_t types[] = {kCommandAttack, kCommandSkillSubset, kCommandDefend, kCommandSkillSubset,
                           kCommandSkillSubset};
  for (int32_t type : types) commands.AddNew().CommandType = type;
  commands.Delete(4);  // numbers 1, 2, 3, 4: the last two subsets are now 4 only
  EXPECT_EQ(commands.SubsetIndex(1), -1);
  EXPECT_EQ(commands.SubsetIndex(2), 0);
  EXPECT_EQ(commands.SubsetIndex(4), 1);
  EXPECT_EQ(commands.SubsetIndex(9), -1);
}

// Actors without a terrain, normal condition, front row: every party size.
TEST(LcfBattle, ActorsArePlacedDownTheRightSide) {
  const TPlaces expected[kMaxPlacedBattlers] = {
      {{264, 134}},
      {{256, 112}, {272, 157}},
      {{256, 112}, {264, 134}, {272, 157}},
      {{256, 112}, {262, 127}, {267, 142}, {272, 157}},
      {{256, 112}, {260, 123}, {264, 134}, {268, 146}, {272, 157}},
      {{256, 112}, {256, 112}, {264, 134}, {264, 134}, {272, 157}, {272, 157}},
      {{256, 112}, {260, 123}, {262, 127}, {264, 134}, {267, 142}, {268, 146}, {272, 157}},
      {{256, 112},
       {256, 112},
       {262, 127},
       {262, 127},
       {267, 142},
       {267, 142},
       {272, 157},
       {272, 157}},
  };
  for (int32_t count = 1; count <= kMaxPlacedBattlers; ++count) {
    TPlaces got;
    for (int32_t index = 0; index < count; ++index)
      got.emplace_back(TLcfBattle::ActorX(kBattleNormal, 0, 24, index, count, nullptr),
                       TLcfBattle::ActorY(kBattleNormal, 0, index, count, nullptr));
    EXPECT_EQ(got, expected[count - 1]) << count << " actors";
  }
}

// Enemies without a terrain, normal condition, half width 0: every troop size.
TEST(LcfBattle, EnemiesArePlacedDownTheLeftSide) {
  const TPlaces expected[kMaxPlacedBattlers] = {
      {{8, 134}},
      {{40, 112}, {0, 157}},
      {{64, 112}, {56, 157}, {0, 134}},
      {{64, 112}, {58, 146}, {5, 123}, {0, 157}},
      {{72, 112}, {68, 134}, {64, 157}, {12, 123}, {8, 146}},
      {{72, 112}, {72, 130}, {64, 148}, {16, 121}, {8, 139}, {0, 157}},
      {{80, 112}, {76, 127}, {74, 142}, {72, 157}, {21, 123}, {20, 134}, {16, 157}},
      {{80, 112}, {80, 124}, {74, 137}, {74, 150}, {21, 118}, {21, 131}, {16, 144}, {16, 156}},
  };
  for (int32_t count = 1; count <= kMaxPlacedBattlers; ++count) {
    TPlaces got;
    for (int32_t index = 0; index < count; ++index)
      got.emplace_back(TLcfBattle::EnemyX(kBattleNormal, 0, 0, index, count, nullptr),
                       TLcfBattle::EnemyY(kBattleNormal, 0, index, count, nullptr));
    EXPECT_EQ(got, expected[count - 1]) << count << " enemies";
  }
  EXPECT_EQ(TLcfBattle::EnemyX(kBattleNormal, 0, 20, 0, 1, nullptr), 28) << "half width 20";
}

TEST(LcfBattle, ConditionsFormationsAndTerrainMovePlacement) {
  const TLcfGroundItem terrain(1);  // at its defaults
  const struct {
    const char* What;
    int32_t Got;
    int32_t Expected;
  } cases[] = {
      {"back row", TLcfBattle::ActorX(kBattleNormal, 0, 0, 0, 1, nullptr), 288},
      {"first strike", TLcfBattle::ActorX(kBattleFirstStrike, 0, 24, 0, 1, nullptr), 264},
      {"formation 2, actor 0 of 4", TLcfBattle::ActorX(0, 2, 24, 0, 4, nullptr), 248},
      {"formation 2, actor 1 of 4", TLcfBattle::ActorX(0, 2, 24, 1, 4, nullptr), 256},
      {"formation 2, actor 3 of 4", TLcfBattle::ActorX(0, 2, 24, 3, 4, nullptr), 272},
      {"formation 2, actor 0 of 4, y", TLcfBattle::ActorY(0, 2, 0, 4, nullptr), 132},
      {"formation 2, actor 1 of 4, y", TLcfBattle::ActorY(0, 2, 1, 4, nullptr), 139},
      {"formation 2, actor 2 of 4, y", TLcfBattle::ActorY(0, 2, 2, 4, nullptr), 147},
      {"formation 2, actor 3 of 4, y", TLcfBattle::ActorY(0, 2, 3, 4, nullptr), 155},
      {"a terrain, one actor, y", TLcfBattle::ActorY(0, 0, 0, 1, &terrain), 142},
      {"back attack, actor 0 of 2", TLcfBattle::ActorX(kBattleBackAttack, 0, 24, 0, 2, nullptr),
       40},
      {"surround, actor 0 of 2", TLcfBattle::ActorX(kBattleSurround, 0, 24, 0, 2, nullptr), 256},
      {"surround, actor 1 of 2", TLcfBattle::ActorX(kBattleSurround, 0, 24, 1, 2, nullptr), 48},
      {"surround, actor 1 of 2, y", TLcfBattle::ActorY(kBattleSurround, 0, 1, 2, nullptr), 134},
      {"pincer, an actor", TLcfBattle::ActorX(kBattlePincer, 0, 24, 1, 3, nullptr), 148},
      {"back attack, enemy 0 of 2", TLcfBattle::EnemyX(kBattleBackAttack, 0, 0, 0, 2, nullptr),
       280},
      {"surround, enemy 0 of 5", TLcfBattle::EnemyX(kBattleSurround, 0, 0, 0, 5, nullptr), 144},
      {"surround, enemy 1 of 2", TLcfBattle::EnemyX(kBattleSurround, 0, 0, 1, 2, nullptr), 176},
      {"pincer, enemy 0 of 2", TLcfBattle::EnemyX(kBattlePincer, 0, 0, 0, 2, nullptr), 288},
      {"pincer, enemy 1 of 2", TLcfBattle::EnemyX(kBattlePincer, 0, 0, 1, 2, nullptr), 16},
      {"pincer, enemy 1 of 2, y", TLcfBattle::EnemyY(kBattlePincer, 0, 1, 2, nullptr), 157},
      {"pincer on a terrain, enemy 1 of 2, y", TLcfBattle::EnemyY(kBattlePincer, 0, 1, 2, &terrain),
       142},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Got, c.Expected) << c.What;
}

// A troop from a file may hold any number of enemies.
TEST(LcfBattle, CountsAndIndicesBeyondTheTablesAreClamped) {
  EXPECT_EQ(TLcfBattle::EnemyX(0, 0, 0, 8, 9, nullptr), TLcfBattle::EnemyX(0, 0, 0, 7, 8, nullptr));
  EXPECT_EQ(TLcfBattle::EnemyY(0, 0, 50, 100, nullptr), TLcfBattle::EnemyY(0, 0, 7, 8, nullptr));
  EXPECT_EQ(TLcfBattle::ActorX(0, 0, 24, 3, 2, nullptr),
            TLcfBattle::ActorX(0, 0, 24, 1, 2, nullptr));
  EXPECT_EQ(TLcfBattle::ActorY(0, 0, -5, 0, nullptr), TLcfBattle::ActorY(0, 0, 0, 1, nullptr));
  EXPECT_EQ(TLcfBattle::ActorX(kBattleSurround, 0, 24, INT32_MIN, INT32_MAX, nullptr),
            TLcfBattle::ActorX(kBattleSurround, 0, 24, 0, 8, nullptr));
  TLcfGroundItem terrain(1);
  terrain.BattleFieldTop = INT32_MAX;
  terrain.BattleFieldShift = INT32_MIN;
  EXPECT_EQ(TLcfBattle::ActorY(0, 0, 1, 2, &terrain), INT32_MAX);
  EXPECT_EQ(TLcfBattle::EnemyX(kBattleBackAttack, 0, INT32_MIN, 0, 1, &terrain), INT32_MAX);
}

TEST(LcfBattle, EnemiesFaceTheOtherWayExceptInNormalBattles) {
  const struct {
    int32_t Condition;
    int32_t Index;
    int32_t Facing;
  } cases[] = {
      {kBattleNormal, 0, 0},     {kBattleFirstStrike, 0, 1},
      {kBattleBackAttack, 1, 1}, {kBattleSurround, 2, 1},
      {kBattlePincer, 0, 1},     {kBattlePincer, 1, 0},
      {kBattlePincer, 2, 1},     {7, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TLcfBattle::EnemyFacing(c.Condition, c.Index), c.Facing)
        << c.Condition << ", " << c.Index;
}

TEST(LcfAnimation2, AFreshSetHasThirtyTwoPosesTheFirstTwelveNamed) {
  const TLcfAnimation2Item set(1);
  EXPECT_EQ(set.FrameTime, 20);
  ASSERT_EQ(set.Poses.Count(), 32u);
  ASSERT_EQ(set.Weapons.Count(), 32u);
  EXPECT_EQ(set.Poses.GetAt(0).Name, "\x8A\xEE\x96\x7B\x93\xAE\x8D\xEC(\x91\xD2\x8B@)");
  EXPECT_EQ(set.Poses.GetAt(11).Name, "\x83\x41\x83\x43\x83\x65\x83\x80");  // アイテム
  EXPECT_EQ(set.Poses.GetAt(12).Name, "");
  EXPECT_EQ(set.Poses.GetAt(31).Id(), 32);
  EXPECT_EQ(set.Poses.GetAt(0).Animation, 1);
  const TMissingCase missing[] = {
      {"pose 33", [&] { set.Poses.GetAt(32); }, "無効な battle my char. が指定されました。"},
      {"weapon 33", [&] { set.Weapons.GetAt(32); }, "無効な CBAWeapon が指定されました。"},
  };
  for (const TMissingCase& c : missing) ExpectMissing(c);
}

}  // namespace
}  // namespace zenval
