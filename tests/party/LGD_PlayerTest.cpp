#include "party/LGD_Player.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

#include "support/CatalogBytes.h"
#include "support/PartyFixture.h"
#include "support/SplitChunks.h"

namespace zenval {
namespace {

class LcfgPlayer : public testing::Test, protected TPartyFixture {
 protected:
  void SetExpCurve(int32_t base, int32_t inflation, int32_t correction) {
    TLcfPlayerItem& record = DataBase.Actors.Get(1);
    record.ExpBase = base;
    record.ExpInflation = inflation;
    record.ExpCorrection = correction;
  }
};

TEST_F(LcfgPlayer, ExperienceFollowsTheCurveUpToItsCap) {
  // Worked out from (L − 1)(B + C) + I × L(L − 1)/2 while below the cap.
  const struct {
    int32_t Base, Inflation, Correction, Level, Exp;
  } cases[] = {
      {300, 300, 0, 1, 0},
      {300, 300, 0, 2, 600},
      {300, 300, 0, 3, 1500},
      {300, 300, 0, 10, 16200},
      {10, 20, 5, 3, 90},
      {10, 20, 5, 99, 98 * 15 + 20 * 4851},
      {0, 0, 0, 50, 0},
      {5000000, 300, 0, 3, 10000000},
      {INT32_MAX, INT32_MAX, INT32_MAX, 99, 10000000},
      {-100, 0, 0, 3, -200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "B " << c.Base << " I " << c.Inflation << " C "
                                    << c.Correction << " level " << c.Level);
    SetExpCurve(c.Base, c.Inflation, c.Correction);
    EXPECT_EQ(Aren().ExpForLevel(c.Level), c.Exp);
  }
  SetExpCurve(300, 300, 0);
  EXPECT_EQ(Aren().ExpForLevel(INT32_MAX), Aren().ExpForLevel(100));  // bounded, quick
}

TEST_F(LcfgPlayer, TheMaxLevelIsTheHighestTheCurveReachesWithinTheFinalLevel) {
  TLcfPlayerItem& record = DataBase.Actors.Get(1);
  const struct {
    int32_t FinalLevel, Base, MaxLevel;
  } cases[] = {{99, 300, 99}, {40, 300, 40}, {INT32_MAX, 0, 99}, {0, 300, 1}, {99, 5000000, 2}};
  for (const auto& c : cases) {
    record.FinalLevel = c.FinalLevel;
    record.ExpBase = c.Base;
    EXPECT_EQ(Aren().MaxLevel(), c.MaxLevel) << "final " << c.FinalLevel << " base " << c.Base;
  }
  TLcfgPlayerItem& aren = Aren();
  aren.GainExp(INT32_MAX, false);
  EXPECT_EQ(aren.Level, 2);
  EXPECT_EQ(aren.Exp, kMaxExp);
}

TEST_F(LcfgPlayer, LevelsMoveWithExperienceAndLoweringByNinetyEightGivesLevelOne) {
  TLcfgPlayerItem& aren = Aren();
  aren.GainExp(1500, false);
  EXPECT_EQ(aren.Level, 3);
  aren.LoseExp(1);
  EXPECT_EQ(aren.Level, 2);
  aren.RaiseLevel(INT32_MAX, false);
  EXPECT_EQ(aren.Level, 99);
  aren.LowerLevel(98);
  EXPECT_EQ(aren.Level, 1);
  EXPECT_EQ(aren.Exp, 0);
}

TEST_F(LcfgPlayer, ParametersFollowTheLevelWithTheEquipmentOnTop) {
  const struct {
    int32_t Level;
    bool Sword;
    int32_t MaxHp, MaxMp, Attack, Defense, Spirit, Agility;
  } cases[] = {
      {1, true, 110, 11, 31, 11, 16, 13},
      {1, false, 110, 11, 21, 11, 16, 13},
      {5, true, 150, 15, 35, 15, 20, 17},
      {99, false, 1090, 109, 119, 109, 114, 111},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "level " << c.Level << (c.Sword ? " with" : " without") << " the sword");
    TLcfgPlayerItem& aren = Aren();
    aren.Level = c.Level;
    aren.Equipment[0] = c.Sword ? kSword : 0;
    EXPECT_EQ(aren.MaxHp(), c.MaxHp);
    EXPECT_EQ(aren.MaxMp(), c.MaxMp);
    EXPECT_EQ(aren.BaseAttack(), c.Attack);
    EXPECT_EQ(aren.BaseDefense(), c.Defense);
    EXPECT_EQ(aren.BaseSpirit(), c.Spirit);
    EXPECT_EQ(aren.BaseAgility(), c.Agility);
  }
  TLcfgPlayerItem& aren = Aren();
  aren.ChangeParameter(kChangeMaxHp, INT32_MIN);
  EXPECT_EQ(aren.MaxHpModifier, -kMaxHpLimit);
  EXPECT_EQ(aren.MaxHp(), 1);
  EXPECT_EQ(aren.Hp, 1);  // lowered to the new maximum
}

TEST_F(LcfgPlayer, SkillsAreLearnedAtTheirLevelsWithALineEach) {
  TLcfgPlayerItem& aren = Aren();
  EXPECT_EQ(aren.Skills, (std::vector<uint16_t>{kHealSkill}));
  aren.RaiseLevel(2, true);
  EXPECT_EQ(aren.Skills, (std::vector<uint16_t>{kHealSkill, kFireSkill}));
  EXPECT_EQ(Hooks.Lines, (std::vector<std::string>{"Aren\x82\xcdLv\x01"
                                                   "3\x01 up!",
                                                   "Fire learned", ""}));
  Hooks.Lines.clear();
  aren.GainExp(aren.ExpForLevel(5) - aren.Exp, true);
  EXPECT_EQ(aren.Level, 5);
  EXPECT_EQ(aren.Skills, (std::vector<uint16_t>{kHealSkill, kFireSkill, kSlashSkill}));
  EXPECT_EQ(Hooks.Lines.size(), 3u);
  aren.ForgetSkill(kFireSkill);
  aren.LearnSkill(kHealSkill);
  EXPECT_EQ(aren.Skills, (std::vector<uint16_t>{kHealSkill, kSlashSkill}));
  EXPECT_EQ(aren.SkillAt(1), kSlashSkill);
  EXPECT_EQ(aren.SkillAt(2), 0);
}

TEST_F(LcfgPlayer, CanEquipChecksTheSlotTypeAndWhoMayUseTheItem) {
  const struct {
    const char* What;
    int32_t Actor, Slot, Item;
    bool Allowed;
  } cases[] = {
      {"a sword in the weapon slot", 1, 0, kSword, true},
      {"a sword in the shield slot", 1, 1, kSword, false},
      {"a shield in the shield slot", 1, 1, kShield, true},
      {"a shield in the weapon slot", 1, 0, kShield, false},
      {"armour in the armour slot", 1, 2, kPoisonMail, true},
      {"Mira's ring on Aren", 1, 4, kMirasRing, false},
      {"Mira's ring on Mira", 2, 4, kMirasRing, true},
      {"nothing", 1, 3, 0, true},
      {"an item the database lacks", 1, 0, 99, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(Actors.Get(c.Actor).CanEquip(c.Slot, c.Item), c.Allowed);
  }
  EXPECT_THROW(Aren().CanEquip(5, kSword), std::logic_error);
  EXPECT_THROW(Aren().SetEquipmentRaw(-1, kSword), std::logic_error);

  // A two-weapon actor holds a weapon in the shield slot.
  Aren().TwoWeapons = true;
  EXPECT_TRUE(Aren().CanEquip(1, kSword));
  EXPECT_FALSE(Aren().CanEquip(1, kShield));

  // By class: entry 1 is no class, entry 2 class 1; Mira's class is 1 by her initial class.
  DataBase.System.EquipByClass = 1;
  DataBase.Items.Get(kShield).ClassPermissions = {1, 0};
  EXPECT_FALSE(Aren().CanEquip(1, kShield));  // two weapons
  Aren().TwoWeapons = false;
  EXPECT_TRUE(Aren().CanEquip(1, kShield));
  EXPECT_FALSE(Mira().CanEquip(1, kShield));
  EXPECT_EQ(Mira().GetClassId(), 1);
  Mira().ClassId = 0;
  EXPECT_TRUE(Mira().CanEquip(1, kShield));
}

TEST_F(LcfgPlayer, TheClassIdDecidesWhereCurvesAndPermissionsComeFrom) {
  const struct {
    const char* What;
    int32_t ClassId, ClassForPermissions, MaxHp;
  } cases[] = {
      {"as the database: the initial class's permissions, the actor's curves", -1, 1, 65},
      {"no class", 0, 0, 65},
      {"the knight", 1, 1, 260},
      {"a class the database lacks: the actor's curves", 7, 7, 65},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TLcfgPlayerItem& mira = Mira();
    mira.ClassId = c.ClassId;
    EXPECT_EQ(mira.GetClassId(), c.ClassForPermissions);
    EXPECT_EQ(mira.MaxHp(), c.MaxHp);
  }
}

TEST_F(LcfgPlayer, EquippingMovesItemsThroughTheInventoryAndAGreatSwordFreesTheOtherHand) {
  TLcfgPlayerItem& aren = Aren();
  Party.AddItem(kShield, 1);
  Party.AddItem(kGreatSword, 1);
  aren.Equip(1, kShield);
  EXPECT_EQ(Party.ItemCount(kShield), 0);
  aren.Equip(0, kGreatSword);
  EXPECT_EQ(aren.EquipmentAt(0), kGreatSword);
  EXPECT_EQ(aren.EquipmentAt(1), 0);
  EXPECT_EQ(Party.ItemCount(kShield), 1);
  EXPECT_EQ(Party.ItemCount(kSword), 1);
  EXPECT_EQ(Party.ItemCount(kGreatSword), 0);
  EXPECT_EQ(aren.BaseAttack(), 21 + 30);

  // A cursed two-hander keeps the other hand from changing.
  aren.SetEquipmentRaw(0, kCursedGreatSword);
  aren.Equip(1, kShield);
  EXPECT_EQ(aren.EquipmentAt(1), 0);
  EXPECT_EQ(Party.ItemCount(kShield), 1);
  EXPECT_EQ(aren.CountEquippable(0), 1 + 1);  // nothing or the sword
  EXPECT_EQ(aren.EquippableAt(0, 0), kSword);
  EXPECT_EQ(aren.EquippableAt(0, 1), 0);
}

TEST_F(LcfgPlayer, ArmourInInflictModeImposesItsStatesWhileWorn) {
  TLcfgPlayerItem& aren = Aren();
  Party.AddItem(kPoisonMail, 1);
  aren.Equip(2, kPoisonMail);
  EXPECT_TRUE(aren.HasState(kPoison));
  EXPECT_FALSE(aren.RemoveState(kPoison));
  aren.FullRecovery();
  EXPECT_TRUE(aren.HasState(kPoison));
  aren.Unequip(2);
  EXPECT_FALSE(aren.HasState(kPoison));
  EXPECT_EQ(Party.ItemCount(kPoisonMail), 1);
}

TEST_F(LcfgPlayer, AClassChangeKeepsOrUnitesTheSkillsAsAsked) {
  TLcfgPlayerItem& aren = Aren();
  aren.RaiseLevel(2, false);  // Heal and Fire
  const std::vector<uint16_t> before = aren.Skills;
  aren.ChangeClass(1, false, 0, 3, false);
  EXPECT_EQ(aren.Skills, before);
  EXPECT_EQ(aren.Level, 3);
  EXPECT_EQ(aren.ClassId, 1);
  EXPECT_EQ(aren.EquipmentAt(0), 0);  // the class changed: everything unequipped
  EXPECT_EQ(Party.ItemCount(kSword), 1);
  EXPECT_EQ(aren.MaxHp(), 200 + 20 * 3);

  aren.ChangeClass(0, false, 2, 3, false);
  EXPECT_EQ(aren.Skills, (std::vector<uint16_t>{kHealSkill, kFireSkill}));
  aren.ChangeClass(1, true, 2, 0, false);
  // The knight learns Slash at level 1; the level was reset; the union keeps Heal and Fire.
  EXPECT_EQ(aren.Skills, (std::vector<uint16_t>{kHealSkill, kFireSkill, kSlashSkill}));
  EXPECT_EQ(aren.Level, 1);
  EXPECT_EQ(aren.MaxHp(), 130);  // parameter mode 0 keeps the level-3 maximum
  EXPECT_LE(aren.Hp, aren.MaxHp());
}

TEST_F(LcfgPlayer, BattleCommandsAreAddedAtTheEndAndRemovedByShiftingLeft) {
  DataBase.BattleLayout.Commands.ItemById(5);
  using C = std::array<int32_t, kStoredCommandCount>;
  const struct {
    const char* What;
    C Before;
    int32_t Command;
    bool Add;
    C After;
  } cases[] = {
      {"added after the last", {1, 2, -1, -1, -1, -1, -1}, 5, true, {1, 2, 5, 0, -1, -1, -1}},
      {"added once only", {1, 5, 0, -1, -1, -1, -1}, 5, true, {1, 5, 0, -1, -1, -1, -1}},
      {"removed", {1, 2, 5, 0, -1, -1, -1}, 2, false, {1, 5, 0, -1, -1, -1, -1}},
      {"the last removed", {1, 2, 3, 4, 5, 1, -1}, 1, false, {2, 3, 4, 5, 1, -1, -1}},
      {"all removed by 0", {1, 2, 5, 0, -1, -1, -1}, 0, false, {0, -1, -1, -1, -1, -1, -1}},
      {"one the database lacks is ignored",
       {1, 2, -1, -1, -1, -1, -1},
       6,
       true,
       {1, 2, -1, -1, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TLcfgPlayerItem& aren = Aren();
    aren.OwnCommands = true;
    aren.Commands = c.Before;
    aren.ChangeCommand(c.Command, c.Add);
    EXPECT_EQ(aren.Commands, c.After);
  }
  EXPECT_EQ(Aren().CommandAt(6), kNoCommand);
}

TEST_F(LcfgPlayer, NamesAndFacesOverrideTheDatabaseUntilSetBackToIt) {
  TLcfgPlayerItem& aren = Aren();
  aren.SetName("Ren");
  EXPECT_EQ(aren.GetName(), "Ren");
  aren.SetName("Aren");
  EXPECT_EQ(aren.NameOverride, kFromDataBase);
  aren.SetFace("Other", 3);
  EXPECT_EQ(aren.GetFace(), "Other");
  EXPECT_EQ(aren.GetFaceIndex(), 3);
  aren.SetFace("Hero", 2);
  EXPECT_EQ(aren.FaceOverride, "");
  EXPECT_EQ(aren.GetFaceIndex(), 2);
}

TEST_F(LcfgPlayer, ASavedActorIsBoundedWhenLoaded) {
  // Skills: a count above the block, unsorted and repeated; states: a count above the table;
  // a level far above the curve's.
  const Bytes record =
      Concat({IntChunk(31, {0x87, 0x68}), IntChunk(51, {9}), IntChunk(52, {3, 0, 1, 0, 3, 0, 0, 0}),
              IntChunk(81, {0x7f}), IntChunk(82, Bytes(40, 1)), Bytes{0}});
  TLcfgPlayerItem actor(1, DataBase, Hooks, Party);
  TByteReader reader(record);
  actor.LoadFromStream(reader);
  EXPECT_EQ(actor.Skills, (std::vector<uint16_t>{1, 3}));
  EXPECT_EQ(actor.StateCounters.size(), 7u);  // the database's states
  EXPECT_EQ(actor.Level, 99);
  EXPECT_LE(actor.Hp, actor.MaxHp());
}

TEST_F(LcfgPlayer, ALoadedListGetsEveryDatabaseActorItLacks) {
  TLcfgPlayer loaded(DataBase, Hooks, Party);
  const Bytes list = {1, 2, 1, 1, 'X', 0};  // only actor 2, named X
  TByteReader reader(list);
  loaded.LoadFromStream(reader);
  ASSERT_EQ(loaded.Count(), 2u);
  EXPECT_EQ(loaded.Get(2).GetName(), "X");
  EXPECT_EQ(loaded.Get(1).Level, 1);
  EXPECT_EQ(loaded.Get(1).Skills, (std::vector<uint16_t>{kHealSkill}));
  EXPECT_THROW(loaded.Get(3), std::runtime_error);
}

}  // namespace
}  // namespace zenval
