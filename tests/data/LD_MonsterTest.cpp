#include "data/LD_Monster.h"

#include <gtest/gtest.h>

#include "support/SplitChunks.h"

namespace zenval {
namespace {

TEST(LcfMonster, AFreshEnemyHasItsStatsAndOneAction) {
  const TLcfMonsterItem enemy(1);
  for (int32_t stat :
       {enemy.MaxHp, enemy.MaxMp, enemy.Attack, enemy.Defense, enemy.Spirit, enemy.Agility})
    EXPECT_EQ(stat, 10);
  EXPECT_EQ(enemy.DropChance, 100);
  EXPECT_EQ(enemy.CriticalChance, 30);
  ASSERT_EQ(enemy.Actions.Count(), 1u);
  const TLcfMonsterActItem& action = *enemy.Actions.ItemAt(0);
  EXPECT_EQ(action.Id(), 1);
  EXPECT_EQ(action.Skill, 1);
  EXPECT_EQ(action.TransformInto, 1);
  EXPECT_EQ(action.ConditionSwitch, 1);
  EXPECT_EQ(action.SwitchOnId, 1);
  EXPECT_EQ(action.SwitchOffId, 1);
  EXPECT_EQ(action.Rating, 50);
}

// Unlike an actor's, an enemy's state ranks are B outside its array.
TEST(LcfMonster, StateRanksAreBAndAttributeRanksCOutsideTheirArrays) {
  TLcfMonsterItem enemy(1);
  for (int32_t id : {0, 1, 7, 5000}) {
    EXPECT_EQ(enemy.StateRank(id), 1) << id;
    EXPECT_EQ(enemy.AttribRank(id), 2) << id;
  }
  enemy.StateRanks = {1, 1, 3, 1, 1};
  enemy.AttribRanks = {2, 0, 2, 2};
  const Bytes saved = Saved(enemy);
  EXPECT_EQ(ChunkPayload(saved, 31), Bytes{3});
  EXPECT_EQ(ChunkPayload(saved, 32), (Bytes{1, 1, 3}));
  EXPECT_EQ(ChunkPayload(saved, 33), Bytes{2});
  EXPECT_EQ(ChunkPayload(saved, 34), (Bytes{2, 0}));
  TLcfMonsterItem back(1);
  Load(back, saved);
  EXPECT_EQ(back.StateRank(3), 3);
  EXPECT_EQ(back.StateRank(5), 1);
}

TEST(LcfMonster, ACriticalChanceOfNoAttacksGivesNoCriticalHits) {
  TLcfMonsterItem enemy(1);
  EXPECT_EQ(enemy.CriticalRate(), 0) << "critical hits are off by default";
  enemy.CriticalHits = true;
  EXPECT_DOUBLE_EQ(enemy.CriticalRate(), 100.0 / 30);
  for (int32_t chance : {0, -1}) {
    enemy.CriticalChance = chance;
    EXPECT_EQ(enemy.CriticalRate(), 0) << chance;
  }
}

}  // namespace
}  // namespace zenval
