#include "party/LGD_Unit.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "scenes/SceneNumber.h"
#include "support/PartyFixture.h"

namespace zenval {
namespace {

class LcfgUnit : public testing::Test, protected TPartyFixture {};

TEST_F(LcfgUnit, StatesHalveOrDoubleAttackTogetherAndTheLowestIdDecidesAgility) {
  // Aren at level 1: attack 21 + the sword's 10, agility 13.
  DataBase.States.Get(kSleep).AffectAttack = true;  // a second halving state
  const struct {
    const char* What;
    std::vector<int32_t> States;
    int32_t Attack;
    int32_t Agility;
  } cases[] = {
      {"no state", {}, 31, 13},
      {"one halving state", {kWeak}, 15, 13},
      {"two halving states halve once", {kWeak, kSleep}, 15, 13},
      {"a doubling state", {kStrong}, 62, 13},
      {"halving and doubling cancel", {kWeak, kStrong}, 31, 13},
      {"slow alone", {kSlow}, 31, 6},
      {"quick alone", {kQuick}, 31, 26},
      {"slow has the lower id and decides over quick", {kSlow, kQuick}, 31, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TLcfgPlayerItem& aren = Aren();
    aren.StateCounters.clear();
    for (const int32_t state : c.States) aren.SetStateCounter(state, 1);
    EXPECT_EQ(aren.Attack(), c.Attack);
    EXPECT_EQ(aren.Agility(), c.Agility);
  }
}

TEST_F(LcfgUnit, TheBattleChangeKeepsAttackWithinHalfAndTwiceTheBase) {
  TLcfgPlayerItem& aren = Aren();
  EXPECT_EQ(aren.ChangeBattleParameter(kParameterAttack, -1000), -15);
  EXPECT_EQ(aren.Attack(), 31 - 15);
  EXPECT_EQ(aren.ChangeBattleParameter(kParameterAttack, INT32_MAX), 46);
  EXPECT_EQ(aren.Attack(), 62);
  EXPECT_EQ(aren.ChangeBattleParameter(1, 5), 0);  // no battle change of max MP
}

TEST_F(LcfgUnit, AStatePurgesThoseTenOrMorePrioritiesBelowTheHighest) {
  DataBase.States.Get(kWeak).Priority = 49;
  DataBase.States.Get(kStrong).Priority = 51;
  DataBase.States.Get(kSleep).Priority = 60;
  TLcfgPlayerItem& aren = Aren();
  DataBase.Vocabulary.Text(126) = "Normal";
  EXPECT_EQ(aren.StateName(), "Normal");
  aren.AddState(kWeak);
  aren.AddState(kStrong);
  aren.AddState(kSleep);
  EXPECT_FALSE(aren.HasState(kWeak));
  EXPECT_TRUE(aren.HasState(kStrong));
  EXPECT_TRUE(aren.HasState(kSleep));
  EXPECT_EQ(aren.TopState(), kSleep);
  EXPECT_EQ(aren.StateName(), "Sleep");
  aren.SortStates();
  EXPECT_EQ(aren.DisplayedStates, (std::array<int32_t, 5>{kSleep, kStrong, 0, 0, 0}));
  EXPECT_FALSE(aren.CanAct());
  EXPECT_THROW(aren.AddState(99), std::runtime_error);
}

TEST_F(LcfgUnit, KnockOutSetsHpToZeroAndNothingButStatesRevivesIt) {
  TLcfgPlayerItem& aren = Aren();
  aren.AddState(kKnockOutState);
  EXPECT_EQ(aren.Hp, 0);
  EXPECT_EQ(aren.Heal(50), 0);
  EXPECT_EQ(aren.Hp, 0);
  EXPECT_EQ(aren.HpColor(), kColorDead);
  EXPECT_EQ(aren.GainMp(3), 0);  // Mp is full already, but MP works at Hp 0
  aren.Mp = 0;
  EXPECT_EQ(aren.GainMp(3), 3);
  EXPECT_TRUE(aren.RemoveState(kKnockOutState));
  EXPECT_EQ(aren.Hp, 1);
}

TEST_F(LcfgUnit, DamageThatMayNotKillLeavesOneHpAndThePopupKeepsItsTiming) {
  TLcfgPlayerItem& aren = Aren();  // 110 HP
  EXPECT_EQ(aren.Damage(500, false), 109);
  EXPECT_EQ(aren.Hp, 1);
  EXPECT_EQ(aren.PopupTimer, kPopupAtOnce);
  EXPECT_EQ(aren.Heal(30), 30);
  EXPECT_EQ(aren.PopupTimer, kPopupAfterOneFrame);
  EXPECT_EQ(aren.PopupText, "30");
  EXPECT_EQ(aren.PopupColor, kColorHeal);
  EXPECT_EQ(aren.HpColor(), kColorNormal);
  aren.Hp = 110 / 4;
  EXPECT_EQ(aren.HpColor(), kColorLow);
  EXPECT_EQ(aren.DamageShown(1000, false), 26);
  EXPECT_EQ(aren.PopupText, "26");       // the actual loss
  EXPECT_EQ(aren.Heal(INT32_MAX), 109);  // no overflow
  EXPECT_EQ(aren.Damage(INT32_MAX, true), 110);
  EXPECT_TRUE(aren.HasState(kKnockOutState));
  EXPECT_EQ(aren.PopupText, std::to_string(INT32_MAX));
}

TEST_F(LcfgUnit, NormalAttackDamageFollowsTheRowsOfTheBattleCondition) {
  TLcfgPlayerItem& aren = Aren();
  TLcfgPlayerItem& mira = Mira();
  aren.AttackModifier = 100 - 31;  // attack 100
  mira.DefenseModifier = 40 - 1;   // defence 40
  const struct {
    int32_t Condition;
    int32_t AttackerRow;
    int32_t TargetRow;
    int32_t Damage;
  } cases[] = {
      {0, 1, 0, 40}, {0, 0, 0, 50}, {0, 1, 1, 30}, {1, 0, 1, 37},
      {2, 1, 0, 37}, {2, 0, 1, 40}, {3, 1, 1, 37}, {4, 0, 1, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "condition " << c.Condition << ", rows " << c.AttackerRow
                                    << " and " << c.TargetRow);
    Hooks.Condition = c.Condition;
    aren.Row = c.AttackerRow;
    mira.Row = c.TargetRow;
    EXPECT_EQ(aren.NormalAttackDamage(mira), c.Damage);
  }
}

TEST_F(LcfgUnit, TheSwordsBladeAttributeActsByTheTargetsRank) {
  TLcfgPlayerItem& aren = Aren();
  TLcfgPlayerItem& mira = Mira();
  aren.AttackModifier = 100 - 31;
  mira.DefenseModifier = 40 - 1;
  aren.Row = 1;
  ASSERT_EQ(aren.NormalAttackDamage(mira), 40);
  EXPECT_TRUE(mira.LowerAttributeRank(kBlade));  // rank 1: 200 %
  EXPECT_EQ(aren.NormalAttackDamage(mira), 80);
}

TEST_F(LcfgUnit, AttributeRanksShiftByOneStepWithinTheRanks) {
  TLcfPlayerItem& record = DataBase.Actors.Get(1);
  record.AttribRanks = {0, 4};  // blade A, fire E
  TLcfgPlayerItem& aren = Aren();
  EXPECT_FALSE(aren.LowerAttributeRank(kBlade));
  EXPECT_TRUE(aren.RaiseAttributeRank(kBlade));
  EXPECT_FALSE(aren.RaiseAttributeRank(kBlade));
  EXPECT_EQ(aren.EffectiveAttributeRank(kBlade), 1);
  EXPECT_FALSE(aren.RaiseAttributeRank(kFire));
  EXPECT_TRUE(aren.LowerAttributeRank(kFire));
  EXPECT_FALSE(aren.LowerAttributeRank(kFire));
  EXPECT_EQ(aren.EffectiveAttributeRank(kFire), 3);
  EXPECT_FALSE(aren.RaiseAttributeRank(99));  // no such attribute
  aren.EndBattle();
  EXPECT_EQ(aren.EffectiveAttributeRank(kBlade), 0);
}

TEST_F(LcfgUnit,
       TheAttributeMultiplierTakesTheHighestRateOfEachTypeAndTheLowerOfBothWhenOneIsNegative) {
  TLcfgPlayerItem& mira = Mira();
  DataBase.Attributes.ItemById(3).AttribType = 0;  // a second physical attribute
  DataBase.Attributes.ItemById(4).AttribType = 1;  // a second magical one
  const struct {
    const char* What;
    int32_t Rate1, Rate2, Rate3, Rate4;
    std::vector<int32_t> Attributes;
    int32_t Result;
  } cases[] = {
      {"none", 100, 100, 100, 100, {}, 1000},
      {"physical only", 200, 100, 100, 100, {1}, 2000},
      {"the higher physical", 200, 100, 300, 100, {1, 3}, 3000},
      {"magical only", 100, 50, 100, 100, {2}, 500},
      {"both", 200, 50, 100, 100, {1, 2}, 1000},
      {"a negative physical rate: the lower", -100, 50, 100, 100, {1, 2}, -1000},
      {"a negative magical rate", 200, -50, 100, 100, {1, 2}, -500},
      {"huge rates stay in 32 bits", INT32_MAX, INT32_MAX, 100, 100, {1, 2}, INT32_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const int32_t rates[] = {c.Rate1, c.Rate2, c.Rate3, c.Rate4};
    for (int32_t id = 1; id <= 4; ++id) DataBase.Attributes.Get(id).RateC = rates[id - 1];
    EXPECT_EQ(Aren().ApplyAttributes(1000, c.Attributes, mira), c.Result);
  }
}

TEST_F(LcfgUnit, TheSkillEffectVariesByTheDrawAroundItsValue) {
  TLcfSkillItem& fire = DataBase.Skills.Get(kFireSkill);
  fire.SpiritInfluence = 0;
  const struct {
    int Draw;
    int32_t Effect;
  } cases[] = {{0, 80}, {20, 100}, {40, 120}};
  for (const auto& c : cases) {
    TScriptedDraws draws({c.Draw});
    EXPECT_EQ(Aren().SkillEffect(kFireSkill, Mira(), draws), c.Effect);
    EXPECT_EQ(draws.Asked, std::vector<int>{41});
  }
  // A rank lower against fire doubles it before the variance.
  ASSERT_TRUE(Mira().LowerAttributeRank(kFire));
  TScriptedDraws draws({40});
  EXPECT_EQ(Aren().SkillEffect(kFireSkill, Mira(), draws), 200);
  // Stored values that overflow 32 bits are clamped, not wrapped.
  fire.BaseEffect = INT32_MAX;
  fire.AttackInfluence = INT32_MAX;
  fire.Variance = 0;
  TScriptedDraws none({});
  EXPECT_EQ(Aren().SkillEffect(kFireSkill, Mira(), none), INT32_MAX);
}

TEST_F(LcfgUnit, StateCountersSaturateInsteadOfWrappingToNotInflicted) {
  TLcfgPlayerItem& aren = Aren();
  aren.AddState(kPoison);
  aren.SetStateCounter(kPoison, kMaxStateCounter);
  TScriptedDraws draws({99});  // recovery chance 0: no recovery
  aren.ProcessTurn(draws);
  EXPECT_EQ(aren.StateCounter(kPoison), kMaxStateCounter);
  EXPECT_EQ(aren.Hp, 110 - 11);  // 10 % of max HP
}

TEST_F(LcfgUnit, ACriticalDenominatorOfZeroOrBelowGivesNoCriticalHits) {
  TLcfPlayerItem& record = DataBase.Actors.Get(1);
  for (const auto& [chance, rate] : {std::pair{30, 100.0 / 30}, {0, 0.0}, {-5, 0.0}}) {
    record.CriticalChance = chance;
    EXPECT_DOUBLE_EQ(Aren().CriticalRate(), rate) << "denominator " << chance;
  }
}

TEST_F(LcfgUnit, SkillsAreUsableByCostSealAndScene) {
  TLcfgPlayerItem& aren = Aren();  // knows Heal: 5 MP, an ally scope that changes HP
  Hooks.SceneNumber = kSceneMenu;
  EXPECT_TRUE(aren.CanUseSkill(kHealSkill));
  EXPECT_FALSE(aren.CanUseSkill(kFireSkill));  // an enemy scope in the menu
  Hooks.SceneNumber = kSceneBattle;
  EXPECT_TRUE(aren.CanUseSkill(kFireSkill));
  Hooks.SceneNumber = kSceneField;
  EXPECT_FALSE(aren.CanUseSkill(kHealSkill));
  Hooks.SceneNumber = kSceneMenu;
  aren.Mp = 4;
  EXPECT_FALSE(aren.CanUseSkill(kHealSkill));
  aren.Mp = 5;
  TLcfStatusItem& silence = DataBase.States.Get(kWeak);
  silence.SealBySpirit = true;
  silence.SpiritSealLimit = 3;  // Heal's spirit influence is 3
  aren.AddState(kWeak);
  EXPECT_FALSE(aren.CanUseSkill(kHealSkill));
  EXPECT_FALSE(aren.CanUseSkill(0));
}

}  // namespace
}  // namespace zenval
