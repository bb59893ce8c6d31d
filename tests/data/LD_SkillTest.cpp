#include "data/LD_Skill.h"

#include <gtest/gtest.h>

#include "support/SplitChunks.h"

namespace zenval {
namespace {

TEST(LcfSkill, AFreshSkillIsItsAlwaysWrittenChunks) {
  TLcfSkillItem skill(1);
  EXPECT_EQ(Saved(skill),
            (Bytes{0x08, 0x01, 0x00, 0x0C, 0x01, 0x00, 0x10, 0x08, 0x01, 0x05, 0x28, 0x4F, 0x46,
                   0x46, 0x29, 0x00, 0x2A, 0x00, 0x2C, 0x00, 0x32, 0x03, 0x01, 0x01, 0x00, 0x00}));
  EXPECT_EQ(skill.Switch, 1);
  EXPECT_EQ(skill.Animation, 1);
  EXPECT_EQ(skill.Sound.Name, "(OFF)");
  EXPECT_TRUE(skill.UsableOnField);
  EXPECT_EQ(skill.SpiritInfluence, 3);
  EXPECT_EQ(skill.Variance, 4);
  EXPECT_EQ(skill.HitRate, 100);
  EXPECT_EQ(skill.Unused49, -1);
  ASSERT_EQ(skill.BattleGraphics.Count(), 1u);
  EXPECT_EQ(skill.BattleGraphics.Get(1).SkillPose, 3);
}

TEST(LcfSkill, TypesAboveThreeAreNormalSkillsOfASubset) {
  const struct {
    uint8_t Type;
    bool Normal;
    int32_t Subset;
  } cases[] = {
      {0, true, -1}, {1, false, -1}, {2, false, -1}, {3, false, -1}, {4, true, 0}, {5, true, 1},
  };
  for (const auto& c : cases) {
    TLcfSkillItem skill(1);
    skill.SkillType = c.Type;
    EXPECT_EQ(skill.IsNormalSkill(), c.Normal) << int{c.Type};
    EXPECT_EQ(skill.SkillSubset(), c.Subset) << int{c.Type};
  }
}

TEST(LcfSkill, StateAndAttributeSetsListNothingOutsideAndDropTrailingZerosWhenWritten) {
  TLcfSkillItem skill(1);
  Load(skill, Concat({Chunk(41, {4}), Chunk(42, {0, 1}), Chunk(43, {1}), Chunk(44, {1}), {0}}));
  EXPECT_FALSE(skill.HasState(1));
  EXPECT_TRUE(skill.HasState(2));
  EXPECT_FALSE(skill.HasState(3)) << "inside the count, past the block";
  EXPECT_FALSE(skill.HasState(0));
  EXPECT_TRUE(skill.HasAttrib(1));
  EXPECT_FALSE(skill.HasAttrib(2));
  const Bytes saved = Saved(skill);
  EXPECT_EQ(ChunkPayload(saved, 41), Bytes{2});
  EXPECT_EQ(ChunkPayload(saved, 42), (Bytes{0, 1}));
}

// A skill made with fewer actors than the game has: the others move in the default way.
TEST(LcfSkill, AnActorWithoutAMotionRecordGetsTheDefaultOne) {
  TLcfSkillItem skill(1);
  skill.BattleGraphics.Get(1).SkillPose = 7;
  EXPECT_EQ(skill.BattleGraphics.ForActor(1).SkillPose, 7);
  EXPECT_EQ(skill.BattleGraphics.ForActor(2).SkillPose, 3);
  EXPECT_EQ(skill.BattleGraphics.ForActor(2).WeaponAnimation, 1);
  EXPECT_EQ(skill.BattleGraphics.ForActor(-5).Movement, 0);
  try {
    skill.BattleGraphics.Get(2);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "無効な CBAData が指定されました。");
  }
}

}  // namespace
}  // namespace zenval
