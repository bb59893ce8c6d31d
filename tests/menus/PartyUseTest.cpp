// What items and skills do to the party outside battle: medicine, books, seeds, who performs
// an item's skill, the skills' effects by scope, and how a skill's cost is shown.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menus/LS_Menu.h"
#include "support/PartyFixture.h"

namespace zenval {
namespace {

constexpr int32_t kBook = 20;
constexpr int32_t kSeed = 21;
constexpr int32_t kElixir = 22;  // medicine for all members
constexpr int32_t kRevive = 23;  // 50 % HP, cures the knock-out
constexpr int32_t kCostSkill = 10;
constexpr int32_t kLifeSkill = 11;   // cures the knock-out and poison, restores 10 % HP
constexpr int32_t kCurseSkill = 12;  // inflicts weakness on the party
constexpr int32_t kHalfMpRing = 24;

// The party fixture with the menu's items and skills.
struct TUseParty : TPartyFixture {
  TUseParty() {
    AddState(kKnockOutState, "Down", 100);
    TLcfItemItem& revive = AddItem(kRevive, "Revive", kItemMedicine);
    revive.HpPercent = 50;
    revive.States = {1};
    AddItem(kElixir, "Elixir", kItemMedicine).MedicineScope = 1;
    DataBase.Items.Get(kElixir).HpPoints = 30;
    AddItem(kBook, "Book", kItemBook).Skill = kFireSkill;
    AddItem(kSeed, "Seed", kItemSeed).AttackGain = 3;
    AddItem(kHalfMpRing, "Ring", kItemAccessory).HalfMpCost = true;
    TLcfSkillItem& life = DataBase.Skills.ItemById(kLifeSkill);
    life.Scope = 3;
    life.BaseEffect = 10;
    life.States = {1, 1};
    TLcfSkillItem& curse = DataBase.Skills.ItemById(kCurseSkill);
    curse.Scope = 4;
    curse.ReverseStates = 1;
    curse.States = {0, 0, 1};
    // Effects of the base alone, without variance, so that no draw is needed.
    for (TLcfSkillItem* skill : {&life, &curse, &DataBase.Skills.Get(kHealSkill)})
      skill->Variance = skill->AttackInfluence = skill->SpiritInfluence = 0;
    Party.Clear();
  }
  TPartyUse Use() { return TPartyUse(DataBase, Party, Draws); }

  TScriptedDraws Draws{{}};
};

class PartyUseTest : public ::testing::Test, public TUseParty {};

TEST_F(PartyUseTest, MedicineThatRevivesLeavesTheMemberWithItsWholeRecovery) {
  Aren().MaxHpModifier = 300 - Aren().MaxHp();
  Aren().AddState(kKnockOutState);
  ASSERT_EQ(Aren().Hp, 0);
  EXPECT_TRUE(Use().UseItem(kRevive, 0));
  EXPECT_EQ(Aren().Hp, 150);
  EXPECT_FALSE(Aren().HasState(kKnockOutState));
}

TEST_F(PartyUseTest, MedicineRefusesWhatItCannotChange) {
  struct Case {
    std::string Name;
    int32_t Item;
    std::function<void(TUseParty&)> Arrange;
  };
  const std::vector<Case> cases = {
      {"a member at full HP", kPotion,
       [](TUseParty& t) { t.DataBase.Items.Get(kPotion).HpPoints = 10; }},
      {"a medicine for the knocked-out on a living member", kRevive,
       [](TUseParty& t) {
         t.DataBase.Items.Get(kRevive).DeadOnly = true;
         t.Aren().Hp = 1;
       }},
      {"a member outside the item's actor set", kPotion,
       [](TUseParty& t) {
         TLcfItemItem& potion = t.DataBase.Items.Get(kPotion);
         potion.HpPoints = 10;
         potion.ActorPermissions = {0, 1};
         t.Aren().Hp = 1;
       }},
      {"a cure for a state nobody has", kRevive,
       [](TUseParty& t) { t.DataBase.Items.Get(kRevive).HpPercent = 0; }},
  };
  for (const Case& c : cases) {
    TUseParty t;
    c.Arrange(t);
    const int32_t hp = t.Aren().Hp;
    EXPECT_FALSE(t.Use().UseItem(c.Item, 0)) << c.Name;
    EXPECT_EQ(t.Aren().Hp, hp) << c.Name;
  }
}

TEST_F(PartyUseTest, AMedicineForAllHealsEveryoneItCanAndFailsOnlyWhenItHealsNobody) {
  EXPECT_FALSE(Use().UseItem(kElixir, 0)) << "everyone at full HP";
  Mira().Hp = 10;
  EXPECT_TRUE(Use().UseItem(kElixir, 0));
  EXPECT_EQ(Mira().Hp, 40);
  EXPECT_EQ(Aren().Hp, Aren().MaxHp());
}

TEST_F(PartyUseTest, ABookTeachesOnceAndASeedIsTakenEvenWhenItChangesNothing) {
  ASSERT_FALSE(Aren().HasSkill(kFireSkill));
  EXPECT_TRUE(Use().UseItem(kBook, 0));
  EXPECT_TRUE(Aren().HasSkill(kFireSkill));
  EXPECT_FALSE(Use().UseItem(kBook, 0)) << "the skill is known";
  const int32_t attack = Aren().Attack();
  EXPECT_TRUE(Use().UseItem(kSeed, 0));
  EXPECT_EQ(Aren().Attack(), attack + 3);
  DataBase.Items.Get(kSeed).AttackGain = 0;
  EXPECT_TRUE(Use().UseItem(kSeed, 0));
  Aren().AddState(kKnockOutState);
  EXPECT_FALSE(Use().UseItem(kSeed, 0)) << "a knocked-out member";
  EXPECT_FALSE(Use().UseItem(kBook, 1 + 5)) << "no member there";
}

TEST_F(PartyUseTest, AnItemsSkillIsPerformedByTheHighestLevelMemberWhoMayAndCanAct) {
  TLcfItemItem& wand = AddItem(30, "Wand", kItemSpecial);
  wand.Skill = kHealSkill;
  EXPECT_EQ(Use().ItemSkillUser(30), &Mira()) << "Mira is level 3, Aren level 1";
  Mira().AddState(kSleep);
  EXPECT_EQ(Use().ItemSkillUser(30), &Aren()) << "Mira sleeps";
  Mira().RemoveState(kSleep);
  Aren().Level = Mira().Level;
  EXPECT_EQ(Use().ItemSkillUser(30), &Aren()) << "a tie goes to the first in party order";
  wand.ActorPermissions = {0, 1};
  EXPECT_EQ(Use().ItemSkillUser(30), &Mira()) << "only Mira may use it";
  Mira().AddState(kSleep);
  EXPECT_EQ(Use().ItemSkillUser(30), nullptr);
}

TEST_F(PartyUseTest, ASkillHealsByItsScopeAndRefusesTheEnemies) {
  DataBase.Skills.Get(kHealSkill).BaseEffect = 20;
  Aren().Hp = 50;
  Mira().Hp = 5;
  EXPECT_TRUE(Use().UseSkill(kHealSkill, Aren(), 1));
  EXPECT_EQ(Mira().Hp, 25);
  EXPECT_EQ(Aren().Hp, 50);
  DataBase.Skills.Get(kHealSkill).Scope = 2;
  EXPECT_TRUE(Use().UseSkill(kHealSkill, Aren(), 1));
  EXPECT_EQ(Aren().Hp, 70) << "the user's own scope heals the user";
  DataBase.Skills.Get(kHealSkill).Scope = 4;
  EXPECT_TRUE(Use().UseSkill(kHealSkill, Aren(), 0));
  EXPECT_EQ(Aren().Hp, 90);
  EXPECT_EQ(Mira().Hp, 45);
  for (uint8_t enemies : {0, 1}) {
    DataBase.Skills.Get(kHealSkill).Scope = enemies;
    EXPECT_FALSE(Use().UseSkill(kHealSkill, Aren(), 0)) << "scope " << int{enemies};
  }
}

// The revival heal follows each listed state removed once the member lives again.
TEST_F(PartyUseTest, AReviveSkillHealsOnceForEachStateItRemovesAfterTheRevival) {
  Aren().AddState(kKnockOutState);
  Aren().SetStateCounter(kPoison, 1);
  const int32_t tenth = Aren().MaxHp() / 10;
  EXPECT_TRUE(Use().ApplySkill(kLifeSkill, Mira(), Aren()));
  EXPECT_EQ(Aren().Hp, 1 + 2 * (tenth - 1));
  EXPECT_FALSE(Aren().HasState(kPoison));
  EXPECT_FALSE(Use().ApplySkill(kLifeSkill, Mira(), Aren())) << "nothing left to cure";
}

// An attribute rate from the file can drive the effect to the lowest integer; the revival heal
// after it stays arithmetic on integers that exist.
TEST_F(PartyUseTest, AReviveSkillOfTheLowestEffectLeavesTheRevivedMemberAtOneHp) {
  TLcfSkillItem& life = DataBase.Skills.Get(kLifeSkill);
  life.AffectHp = true;
  life.BaseEffect = 1000000;
  life.Attribs = {0, 1};
  TLcfAttribItem& fire = DataBase.Attributes.Get(kFire);
  fire.RateA = fire.RateB = fire.RateC = fire.RateD = fire.RateE = -1000000;
  Aren().AddState(kKnockOutState);
  EXPECT_TRUE(Use().ApplySkill(kLifeSkill, Mira(), Aren()));
  EXPECT_EQ(Aren().Hp, 1);
}

TEST_F(PartyUseTest, AReversedSkillInflictsItsStatesOnThoseWithoutThem) {
  Mira().AddState(kWeak);
  EXPECT_TRUE(Use().UseSkill(kCurseSkill, Aren(), 0));
  EXPECT_TRUE(Aren().HasState(kWeak));
  EXPECT_FALSE(Use().UseSkill(kCurseSkill, Aren(), 0)) << "everyone is weak already";
}

TEST_F(PartyUseTest, ASkillsCostIsShownEndingAtTheSameColumn) {
  struct Case {
    std::string Name;
    int32_t Percent;  // 0: points
    int32_t Cost;
    bool Halved;
    std::string Text;
    int X;
  };
  Aren().MaxMpModifier = 95 - Aren().MaxMp();
  for (const Case& c :
       {Case{"7 points", 0, 7, false, "  7", 110}, Case{"7 points halved", 0, 7, true, "  4", 110},
        Case{"10 percent of 95", 10, 0, false, " 9%", 110},
        Case{"10 percent of 95 halved", 10, 0, true, " 4%", 110},
        Case{"100 percent of 95", 100, 0, false, " 95%", 104}}) {
    TLcfSkillItem& skill = DataBase.Skills.ItemById(kCostSkill);
    skill.MpPercent = c.Percent != 0;
    skill.MpCostPercent = c.Percent;
    skill.MpCost = c.Cost;
    Aren().SetEquipmentRaw(4, c.Halved ? kHalfMpRing : 0);
    const TCostText shown = SkillCostText(skill, Aren());
    EXPECT_EQ(shown.Text, c.Text) << c.Name;
    EXPECT_EQ(shown.X + 6 * static_cast<int>(shown.Text.size()), 128) << c.Name;
  }
}

}  // namespace
}  // namespace zenval
