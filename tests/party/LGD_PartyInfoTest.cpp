#include "party/LGD_PartyInfo.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "scenes/SceneNumber.h"
#include "support/CatalogBytes.h"
#include "support/PartyFixture.h"
#include "support/SplitChunks.h"

namespace zenval {
namespace {

using THeld = std::vector<std::pair<int32_t, int32_t>>;

class LcfgPartyInfo : public testing::Test, protected TPartyFixture {
 protected:
  THeld Held() const {
    THeld held;
    for (int32_t i = 0; i < Party.ItemKinds(); ++i)
      held.emplace_back(Party.ItemIdAt(i), Party.ItemCountAt(i));
    return held;
  }
  void Load(const Bytes& record) {
    TByteReader reader(record);
    Party.LoadFromStream(reader);
  }
};

TEST_F(LcfgPartyInfo, TheInitialPartyComesFromTheDatabaseUpToFourKnownActors) {
  EXPECT_EQ(Party.Members, (std::vector<uint16_t>{1, 2}));
  DataBase.System.PartySize = 6;
  DataBase.System.PartyMembers = {2, 0, 2, 0, 9, 0, 1, 0, 0, 0, 1, 0};
  Party.Clear();
  EXPECT_EQ(Party.Members, (std::vector<uint16_t>{2, 1}));  // no repeat, no actor 9
  Party.RemoveMember(2);
  EXPECT_EQ(Party.Member(0), &Aren());
  EXPECT_EQ(Party.Member(1), nullptr);
}

TEST_F(LcfgPartyInfo, ItemCountsStayWithinOneToNinetyNineAndIdsStaySorted) {
  Party.AddItem(kShield, 60);
  Party.AddItem(kShield, 60);
  Party.AddItem(kPotion, 3);
  Party.AddItem(kSword, INT32_MAX);
  Party.AddItem(0, 5);
  Party.AddItem(kFireRod, -1);
  EXPECT_EQ(Held(), (THeld{{kPotion, 3}, {kSword, 99}, {kShield, 99}}));
  Party.RemoveItem(kShield, 100);
  Party.RemoveItem(kPotion, INT32_MIN);
  EXPECT_EQ(Held(), (THeld{{kPotion, 3}, {kSword, 99}}));
  EXPECT_EQ(Party.ItemIdAt(5), 0);
  EXPECT_EQ(Party.EquippedCount(kSword), 1);  // Aren's
  EXPECT_TRUE(Party.HasItem(kFireRod));       // Mira's
}

TEST_F(LcfgPartyInfo, AnItemIsUsedUpOnItsLastUseAndNeverWithoutALimit) {
  DataBase.Items.Get(kPotion).Uses = 3;
  Party.AddItem(kPotion, 2);
  Party.UseItemOnce(kPotion);
  Party.UseItemOnce(kPotion);
  EXPECT_EQ(Party.ItemCount(kPotion), 2);
  Party.UseItemOnce(kPotion);
  EXPECT_EQ(Party.ItemCount(kPotion), 1);
  DataBase.Items.Get(kPotion).Uses = 0;
  for (int i = 0; i < 10; ++i) Party.UseItemOnce(kPotion);
  EXPECT_EQ(Party.ItemCount(kPotion), 1);
}

TEST_F(LcfgPartyInfo, GoldStaysWithinZeroAndTheLimitWhateverTheAmount) {
  const struct {
    int32_t Start, Gain, Loss, Gold;
  } cases[] = {
      {100, 50, 0, 150},      {999990, 20, 0, kMaxGold}, {100, INT32_MAX, 0, kMaxGold},
      {100, -500, 0, 0},      {100, 0, 500, 0},          {100, 0, -INT32_MAX, kMaxGold},
      {100, INT32_MIN, 0, 0},
  };
  for (const auto& c : cases) {
    Party.Gold = c.Start;
    Party.GainGold(c.Gain);
    Party.LoseGold(c.Loss);
    EXPECT_EQ(Party.Gold, c.Gold) << c.Start << " + " << c.Gain << " - " << c.Loss;
  }
}

TEST_F(LcfgPartyInfo, TimersCountDownToTheirLastSecondAndStop) {
  const struct {
    int32_t Seconds, Frames, RunsFor;
  } cases[] = {{0, 59, 1}, {10, 659, 600}, {6000, kMaxTimerFrames, 359940}, {-5, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Seconds << " s");
    Party.SetTimer(0, c.Seconds);
    EXPECT_EQ(Party.Timer1Frames, c.Frames);
    Party.StartTimer(0, true, false);
    int frames = 0;
    for (; Party.TimerActive(0) && Party.Timer1Frames > 0; ++frames) Party.UpdateTimers();
    EXPECT_EQ(frames, c.RunsFor);
    Party.StopTimer(0);
  }
  Party.SetTimer(1, 2);
  Party.StartTimer(1, false, true);
  Hooks.Refreshes = 0;
  for (int i = 0; i < 120; ++i) Party.UpdateTimers();
  EXPECT_EQ(Hooks.Refreshes, 2);  // at 119 and at 59 frames left
  EXPECT_EQ(Party.TimerSeconds(1), 0);
}

TEST_F(LcfgPartyInfo, BattleTurnsMatchEveryATurnsFromB) {
  const struct {
    int32_t A, B;
    std::vector<int32_t> Turns;  // of 0 … 12
  } cases[] = {{0, 3, {3}},
               {2, 1, {1, 3, 5, 7, 9, 11}},
               {3, 5, {5, 8, 11}},
               {-1, 2, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}};
  for (const auto& c : cases) {
    std::vector<int32_t> turns;
    for (Party.BattleTurn = 0; Party.BattleTurn <= 12; ++Party.BattleTurn)
      if (Party.IsBattleTurn(c.A, c.B)) turns.push_back(Party.BattleTurn);
    EXPECT_EQ(turns, c.Turns) << "(" << c.A << ", " << c.B << ")";
  }
}

TEST_F(LcfgPartyInfo, TheDamageLevelGoesFromZeroForAHealthyPartyToOneHundred) {
  EXPECT_EQ(Party.DamageLevel(), 0);
  Aren().Hp = Aren().MaxHp() / 2;  // 55 of 110
  Mira().Hp = Mira().MaxHp() / 2;  // 32 of 65: not quite half
  EXPECT_EQ(Party.DamageLevel(), 100 - 66);
  Aren().Hp = Mira().Hp = Aren().Mp = Mira().Mp = 0;
  EXPECT_EQ(Party.DamageLevel(), 100);
  // HP far above a maximum of 1 each: bounded, not an overflowing conversion.
  Aren().MaxHpModifier = Mira().MaxHpModifier = -kMaxHpLimit;
  Aren().Hp = Mira().Hp = INT32_MAX;
  EXPECT_EQ(Party.DamageLevel(), 0);
  Party.Members.clear();
  EXPECT_EQ(Party.DamageLevel(), 0);
  EXPECT_EQ(Party.AverageLevel(), 1);
  EXPECT_EQ(Party.AverageAgility(), 1);
}

TEST_F(LcfgPartyInfo, ItemsAreUsableByScene) {
  TLcfItemItem& special = AddItem(9, "Feather", kItemSpecial);
  special.Skill = kHealSkill;
  const struct {
    uint8_t Scene;
    int32_t Item;
    bool Usable;
  } cases[] = {
      {kSceneMenu, kPotion, true}, {kSceneBattle, kPotion, true}, {kSceneField, kPotion, false},
      {kSceneMenu, kSword, false}, {kSceneMenu, 9, true},         {kSceneBattle, 9, true},
      {kSceneShop, 9, false},
  };
  for (const auto& c : cases) {
    Hooks.SceneNumber = c.Scene;
    EXPECT_EQ(Party.IsItemUsableNow(c.Item), c.Usable)
        << "item " << c.Item << " in scene " << int{c.Scene};
  }
  DataBase.Items.Get(kPotion).FieldOnly = true;
  Hooks.SceneNumber = kSceneBattle;
  EXPECT_FALSE(Party.IsItemUsableNow(kPotion));
  EXPECT_THROW(Party.IsItemUsableNow(99), std::runtime_error);
}

TEST_F(LcfgPartyInfo, ALoadedPartyKeepsFourUniqueKnownMembersAndMergedSortedItems) {
  // Members: a count of 9 over six ids with a repeat and an unknown actor. Items: a count
  // above the blocks, unsorted, repeated, id 0, count 0 and a count above 99.
  Load(Concat({IntChunk(1, {9}), IntChunk(2, {2, 0, 2, 0, 9, 0, 1, 0}), IntChunk(11, {7}),
               IntChunk(12, {3, 0, 1, 0, 3, 0, 0, 0, 2, 0, 8, 0}),
               IntChunk(13, {60, 5, 60, 4, 0, 200}), IntChunk(14, {1, 2, 0, 0, 0, 0}),
               IntChunk(21, {0x8f, 0xff, 0xff, 0xff, 0x7f}), Bytes{0}}));
  EXPECT_EQ(Party.Members, (std::vector<uint16_t>{2, 1}));
  EXPECT_EQ(Held(), (THeld{{kPotion, 5}, {kShield, 99}, {kFireRod, 99}}));
  EXPECT_EQ(Party.Gold, 0);  // -1 stored
}

TEST_F(LcfgPartyInfo, APartyWritesEveryAlwaysChunkAndLeavesOutZeroGold) {
  TByteWriter writer;
  Party.SaveToStream(writer);
  const Bytes expected = Concat({IntChunk(1, {2}), IntChunk(2, {1, 0, 2, 0}), IntChunk(11, {0}),
                                 IntChunk(12, {}), IntChunk(13, {}), IntChunk(14, {}), Bytes{0}});
  EXPECT_EQ(writer.Bytes(), expected);
}

}  // namespace
}  // namespace zenval
