#pragma once

// A small database of actors, classes, items, skills, states and attributes, with the run-time
// actors and party over it, and hooks whose scene and battle condition a test sets.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/Random.h"
#include "data/DataBaseObj.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_Unit.h"

namespace zenval {

class TTestHooks final : public IPartyHooks {
 public:
  uint8_t Scene() const override { return SceneNumber; }
  int32_t BattleCondition() const override { return Condition; }
  bool CanTeleport() const override { return Teleport; }
  bool CanEscape() const override { return Escape; }
  void FlashScreen(int, int, int, int, int) override { ++Flashes; }
  void RefreshEventPages() override { ++Refreshes; }
  void AddMessageLine(const std::string& line) override { Lines.push_back(line); }

  uint8_t SceneNumber = 0;
  int32_t Condition = 0;
  bool Teleport = false;
  bool Escape = false;
  int Flashes = 0;
  int Refreshes = 0;
  std::vector<std::string> Lines;
};

// Answers the scripted draws in order; a draw beyond them fails the test.
class TScriptedDraws final : public IRandom {
 public:
  explicit TScriptedDraws(std::deque<int> draws) : Draws_(std::move(draws)) {}
  int Random(int n) override {
    Asked.push_back(n);
    if (Draws_.empty()) {
      ADD_FAILURE() << "a draw beyond the script";
      return 0;
    }
    const int draw = Draws_.front();
    Draws_.pop_front();
    return draw;
  }
  std::vector<int> Asked;

 private:
  std::deque<int> Draws_;
};

// Curve value at level L: base + step × L.
inline void SetCurve(TLcfActorClassItem& record, int32_t curve, int32_t base, int32_t step) {
  for (int32_t level = 1; level <= kMaxLevel; ++level)
    record.Curves[static_cast<size_t>(curve * kMaxLevel + level - 1)] =
        static_cast<uint16_t>(base + step * level);
}

inline void Learns(TLcfActorClassItem& record, int32_t level, int32_t skill) {
  TLcfLearningItem& entry = record.Skills.AddNew();
  entry.Level = level;
  entry.Skill = skill;
}

// Item ids of the fixture.
enum : int32_t {
  kPotion = 1,
  kSword = 2,
  kShield = 3,
  kGreatSword = 4,
  kCursedGreatSword = 5,
  kPoisonMail = 6,
  kMirasRing = 7,
  kFireRod = 8,
};
// State ids.
enum : int32_t { kPoison = 2, kWeak = 3, kStrong = 4, kSlow = 5, kQuick = 6, kSleep = 7 };
// Attribute ids.
enum : int32_t { kBlade = 1, kFire = 2 };
// Skill ids.
enum : int32_t { kHealSkill = 1, kFireSkill = 2, kSlashSkill = 3 };

// Actor 1, Aren: HP 100 + 10 L, MP 10 + L, attack 20 + L, defence 10 + L, spirit 15 + L,
// agility 12 + L; learns skill 1 at level 1, 2 at 3, 3 at 5; starts at level 1 with a sword.
// Actor 2, Mira: starts at level 3 with the fire rod, may wear Mira's ring; class 1 (Knight).
struct TPartyFixture {
  TPartyFixture() {
    TLcfPlayerItem& aren = DataBase.Actors.ItemById(1);
    aren.Name = "Aren";
    aren.FaceName = "Hero";
    aren.FaceIndex = 2;
    SetCurve(aren, 0, 100, 10);
    SetCurve(aren, 1, 10, 1);
    SetCurve(aren, 2, 20, 1);
    SetCurve(aren, 3, 10, 1);
    SetCurve(aren, 4, 15, 1);
    SetCurve(aren, 5, 12, 1);
    Learns(aren, 1, kHealSkill);
    Learns(aren, 3, kFireSkill);
    Learns(aren, 5, kSlashSkill);
    aren.InitialEquipment = {kSword, 0, 0, 0, 0};
    TLcfPlayerItem& mira = DataBase.Actors.ItemById(2);
    mira.Name = "Mira";
    mira.InitialLevel = 3;
    SetCurve(mira, 0, 50, 5);
    SetCurve(mira, 1, 20, 4);
    mira.InitialEquipment = {kFireRod, 0, 0, 0, 0};
    mira.InitialClass = 1;
    TLcfJobItem& knight = DataBase.Classes.ItemById(1);
    knight.Name = "Knight";
    SetCurve(knight, 0, 200, 20);
    Learns(knight, 1, kSlashSkill);

    AddItem(kPotion, "Potion", kItemMedicine);
    AddItem(kSword, "Sword", kItemWeapon).AttackBonus = 10;
    DataBase.Items.Get(kSword).Attribs = {1};
    AddItem(kShield, "Shield", kItemShield).DefenseBonus = 5;
    TLcfItemItem& great = AddItem(kGreatSword, "Great sword", kItemWeapon);
    great.AttackBonus = 30;
    great.TwoHanded = 1;
    TLcfItemItem& cursed = AddItem(kCursedGreatSword, "Cursed sword", kItemWeapon);
    cursed.TwoHanded = 1;
    cursed.Cursed = true;
    TLcfItemItem& mail = AddItem(kPoisonMail, "Poison mail", kItemArmour);
    mail.StateEffect = 1;
    mail.States = {0, 1};
    AddItem(kMirasRing, "Mira's ring", kItemAccessory).ActorPermissions = {0, 1};
    AddItem(kFireRod, "Fire rod", kItemWeapon).SpiritBonus = 4;

    // States: poison (persisting, loses 10 % HP a turn), weak (halves attack), strong
    // (doubles attack), slow (halves agility), quick (doubles agility), sleep (no action).
    AddState(kPoison, "Poison", 20).Persistence = 1;
    DataBase.States.Get(kPoison).HpTurnPercent = 10;
    AddState(kWeak, "Weak", 30).AffectAttack = true;
    TLcfStatusItem& strong = AddState(kStrong, "Strong", 30);
    strong.AffectAttack = true;
    strong.ParameterChange = 1;
    AddState(kSlow, "Slow", 30).AffectAgility = true;
    TLcfStatusItem& quick = AddState(kQuick, "Quick", 30);
    quick.AffectAgility = true;
    quick.ParameterChange = 1;
    AddState(kSleep, "Sleep", 40).Restriction = kRestrictNoAction;

    TLcfAttribItem& blade = DataBase.Attributes.ItemById(kBlade);
    blade.Name = "Blade";
    TLcfAttribItem& fire = DataBase.Attributes.ItemById(kFire);
    fire.Name = "Fire";
    fire.AttribType = 1;
    for (TLcfAttribItem* attribute : {&blade, &fire}) {
      attribute->RateA = 300, attribute->RateB = 200, attribute->RateC = 100;
      attribute->RateD = 50, attribute->RateE = 0;
    }

    TLcfSkillItem& heal = DataBase.Skills.ItemById(kHealSkill);
    heal.Name = "Heal";
    heal.Scope = 3;
    heal.AffectHp = true;
    heal.MpCost = 5;
    TLcfSkillItem& fireSkill = DataBase.Skills.ItemById(kFireSkill);
    fireSkill.Name = "Fire";
    fireSkill.BaseEffect = 100;
    fireSkill.Attribs = {0, 1};
    DataBase.Skills.ItemById(kSlashSkill).Name = "Slash";

    DataBase.Vocabulary.Text(123) = "Lv";
    DataBase.Vocabulary.Text(36) = " up!";
    DataBase.Vocabulary.Text(37) = " learned";
    DataBase.System.PartySize = 2;
    DataBase.System.PartyMembers = {1, 0, 2, 0};
    Actors.Reset();
    Party.Clear();
  }

  TLcfItemItem& AddItem(int32_t id, const char* name, uint8_t type) {
    TLcfItemItem& item = DataBase.Items.ItemById(id);
    item.Name = name;
    item.ItemType = type;
    return item;
  }
  TLcfStatusItem& AddState(int32_t id, const char* name, int32_t priority) {
    TLcfStatusItem& state = DataBase.States.ItemById(id);
    state.Name = name;
    state.Priority = priority;
    return state;
  }
  TLcfgPlayerItem& Aren() { return Actors.Get(1); }
  TLcfgPlayerItem& Mira() { return Actors.Get(2); }

  TLcfDataBase DataBase;
  TTestHooks Hooks;
  TLcfgPlayer Actors{DataBase, Hooks, Party};
  TLcfgPartyInfo Party{DataBase, Actors, Hooks};
};

}  // namespace zenval
