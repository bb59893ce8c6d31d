#pragma once

// The items: equipment, medicine, books, seeds, special and switch items, and how each actor
// moves when attacking with a weapon.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/LD_CBAData.h"
#include "data/LcfIdArray.h"
#include "data/LcfTable.h"

namespace zenval {

// ItemType values.
inline constexpr uint8_t kItemOrdinary = 0;
inline constexpr uint8_t kItemWeapon = 1;
inline constexpr uint8_t kItemShield = 2;
inline constexpr uint8_t kItemArmour = 3;
inline constexpr uint8_t kItemHelmet = 4;
inline constexpr uint8_t kItemAccessory = 5;
inline constexpr uint8_t kItemMedicine = 6;
inline constexpr uint8_t kItemBook = 7;
inline constexpr uint8_t kItemSeed = 8;
inline constexpr uint8_t kItemSpecial = 9;
inline constexpr uint8_t kItemSwitch = 10;

class TLcfItemItem final : public TLcfIdArrayItem {
 public:
  explicit TLcfItemItem(int32_t id) : TLcfIdArrayItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  std::span<const TLcfIdArray> IdArrays() const override;
  // WeaponGraphics holds the motion record of actor 1.
  void Clear() override;

  bool HasState(int32_t stateId) const;
  bool HasAttrib(int32_t attribId) const;
  // Whether the actor may use or equip the item; true outside the array.
  bool ActorUsable(int32_t actorId) const;
  // The class permission at entry 1, 2, …; true outside the array. Entry 1 stands for no
  // class, so class c is entry c + 1: use UsableByClass.
  bool ClassUsable(int32_t entry) const;
  // Whether an actor of class classId (0: none) may use or equip the item.
  bool UsableByClass(int32_t classId) const;
  bool IsWeapon() const { return ItemType == kItemWeapon; }
  bool IsArmour() const { return ItemType >= kItemShield && ItemType <= kItemAccessory; }
  bool IsTwoHandedWeapon() const { return IsWeapon() && TwoHanded == 1; }
  // The equipment slot 0 … 4 of a weapon, shield, armour, helmet or accessory; -1 otherwise.
  int32_t EquipSlot() const;

  std::string Description;
  uint8_t ItemType{};
  int32_t Price{};
  int32_t Uses{};  // before one piece is used up; 0: never
  int32_t AttackBonus{};
  int32_t DefenseBonus{};
  int32_t SpiritBonus{};
  int32_t AgilityBonus{};
  uint8_t TwoHanded{};
  int32_t WeaponMpCost{};
  int32_t HitRate{};  // percent
  int32_t CriticalBonus{};
  int32_t Animation{};
  bool Preemptive{};
  bool AttackTwice{};
  bool AttackAll{};
  bool IgnoreEvasion{};
  bool PreventCritical{};
  bool RaiseEvasion{};
  bool HalfMpCost{};
  bool NoTerrainDamage{};
  bool Cursed{};
  uint8_t MedicineScope{};  // 0 one member, 1 all
  int32_t HpPercent{};
  int32_t HpPoints{};
  int32_t MpPercent{};
  int32_t MpPoints{};
  bool FieldOnly{};
  bool DeadOnly{};
  int32_t MaxHpGain{};
  int32_t MaxMpGain{};
  int32_t AttackGain{};
  int32_t DefenseGain{};
  int32_t SpiritGain{};
  int32_t AgilityGain{};
  uint8_t UseSkillDisplay{};
  int32_t Skill{};
  int32_t Switch{};
  bool SwitchOnField{};
  bool SwitchInBattle{};
  int32_t ActorCount{};  // as read; the writer counts ActorPermissions
  std::vector<uint8_t> ActorPermissions;
  int32_t StateCount{};  // as read; the writer counts States
  std::vector<uint8_t> States;
  int32_t AttribCount{};  // as read; the writer counts Attribs
  std::vector<uint8_t> Attribs;
  int32_t StateChance{};
  int32_t StateEffect{};  // equipment: 0 resists the states, 1 inflicts them
  int32_t Unused69{};
  TLcfCBAData WeaponGraphics;  // per actor id
  bool InvokeSkill{};
  int32_t ClassCount{};  // as read; the writer counts ClassPermissions
  std::vector<uint8_t> ClassPermissions;
  int32_t MissileArc{};
  int32_t MissileTarget{};
};

inline constexpr char kInvalidItemMessage[] = "無効なアイテムが指定されました。";
using TLcfItem = TLcfTable<TLcfItemItem, kInvalidItemMessage>;

}  // namespace zenval
