#pragma once

// The run-time actors: names and graphics over the database's, levels and experience by the
// curves, parameters with equipment, learned skills, equipment with its rules, class change and
// battle commands; and the collection of one actor per database actor, saved as one list.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/DataBaseObj.h"
#include "party/LGD_Unit.h"

namespace zenval {

class TLcfgPartyInfo;

// A name or title holding this shows the database's.
inline constexpr const char* kFromDataBase = "\x01";
inline constexpr int32_t kMaxExp = 9999999;
inline constexpr int32_t kExpCap = 10000000;
inline constexpr int32_t kMaxHpLimit = 9999;
inline constexpr int32_t kMaxMpLimit = 999;
inline constexpr int32_t kBaseParameterLimit = 999;
inline constexpr int32_t kHitRateWithoutWeapon = 90;

// ChangeParameter kinds.
inline constexpr int32_t kChangeMaxHp = 0;
inline constexpr int32_t kChangeMaxMp = 1;

class TLcfgPlayerItem final : public TLcfgUnitItem {
 public:
  // dataBase, hooks and party outlive the actor.
  TLcfgPlayerItem(int32_t id, const TLcfDataBase& dataBase, IPartyHooks& hooks,
                  TLcfgPartyInfo& party);
  std::span<const TCatalogVarData> Fields() const override;
  // The actor as a new game starts it: the database's level, the skills of the levels up to
  // it, the initial equipment (without the inventory) and the states it imposes.
  void Clear() override;

  // The database's record, or a cleared one for an id that the database lacks.
  const TLcfPlayerItem& DataBaseActor() const;

  std::string GetName() const override;
  int32_t MaxHp() const override;
  int32_t MaxMp() const override;
  int32_t BaseAttack() const override;
  int32_t BaseDefense() const override;
  int32_t BaseSpirit() const override;
  int32_t BaseAgility() const override;
  int32_t HandAgility() const override;
  int32_t AttributeRank(int32_t attribute) const override;
  int32_t StateRank(int32_t state) const override;
  bool HasAttackAttribute(int32_t attribute) const override;
  int32_t WeaponStateChance(int32_t state) const override;
  int32_t ArmourStateResist(int32_t state) const override;
  double CriticalRate() const override;
  int32_t HitRate() const override;
  bool IsStrongDefense() const override { return StrongDefense; }
  bool IsPreemptive() const override;
  bool AttacksTwice() const override;
  bool AttacksAll() const override;
  bool IgnoresEvasion() const override;
  bool PreventsCritical() const override;
  bool RaisesEvasion() const override;
  bool HalvesMpCost() const override;
  bool NoTerrainDamage() const override;
  int32_t WeaponMpCost() const override;
  bool IsSameKind(const TLcfgUnitItem& other) const override { return other.IsActor(); }
  bool IsActor() const override { return true; }
  bool IsEnemy() const override { return false; }
  bool CanUseItem(int32_t item) const override;
  // Whether the item's actor or class set lets this actor use or equip it.
  bool MayUse(const TLcfItemItem& item) const;
  // An attack on the first enemy; the battle's automatic choice replaces it.
  void ChooseAutoAction() override;
  int32_t GetClassId() const override;

  // Names and graphics: the override where one is set, else the database's.
  std::string GetTitle() const;
  void SetName(const std::string& name);
  void SetTitle(const std::string& title);
  std::string GetCharSet() const;
  int32_t GetCharSetIndex() const;
  int32_t GetCharSetFlags() const;
  void SetCharSet(const std::string& file, int32_t index, bool transparent);
  std::string GetFace() const;
  int32_t GetFaceIndex() const;
  void SetFace(const std::string& file, int32_t index);
  int32_t GetBattleGraphic() const;
  void SetBattleGraphic(int32_t id);

  // Experience needed for the level, by the curve of the class or the actor; levels are
  // bounded to 1 … 100 so that no call loops for long.
  int32_t ExpForLevel(int32_t level) const;
  // The highest level of 1 … the final level (within 1 … 99) that the curve can reach.
  int32_t MaxLevel() const;
  int32_t NextLevelExp() const { return ExpForLevel(Level + 1); }
  void GainExp(int32_t amount, bool showMessages);
  void LoseExp(int32_t amount);
  void RaiseLevel(int32_t count, bool showMessages);
  void LowerLevel(int32_t count);
  // Kind 0 max HP … 5 agility.
  void ChangeParameter(int32_t kind, int32_t delta);

  int32_t SkillAt(int32_t index) const;
  bool HasSkill(int32_t skill) const;
  void LearnSkill(int32_t skill);
  void ForgetSkill(int32_t skill);

  int32_t EquipmentAt(int32_t slot) const;
  bool IsEquipped(int32_t item) const;
  // A slot outside 0 … 4 fails the unit's assertion.
  bool CanEquip(int32_t slot, int32_t item) const;
  void Equip(int32_t slot, int32_t item);
  void Unequip(int32_t slot) { Equip(slot, 0); }
  // Stores the item without the inventory or its states; the two-handed rule still holds.
  void SetEquipmentRaw(int32_t slot, int32_t item);
  // 1 (empty) + the inventory's entries that fit the slot.
  int32_t CountEquippable(int32_t slot) const;
  int32_t EquippableAt(int32_t slot, int32_t n) const;

  void ChangeClass(int32_t classId, bool resetLevel, int32_t skillMode, int32_t parameterMode,
                   bool showMessages);

  // -1 past index 5.
  int32_t CommandAt(int32_t index) const;
  void ChangeCommand(int32_t command, bool add);

  // Inflicts the states of every worn piece in inflict mode.
  void ReapplyArmourStates() override;

  std::string NameOverride;
  std::string TitleOverride;
  std::string CharSetOverride;
  int32_t CharSetIndex = 0;
  int32_t CharSetFlags = 0;  // 3 semi-transparent
  std::string FaceOverride;
  int32_t FaceIndex = 0;
  int32_t Level = 1;
  int32_t Exp = 0;
  int32_t MaxHpModifier = 0;
  int32_t MaxMpModifier = 0;
  int32_t AttackModifier = 0;
  int32_t DefenseModifier = 0;
  int32_t SpiritModifier = 0;
  int32_t AgilityModifier = 0;
  std::vector<uint16_t> Skills;  // ascending, unique
  std::array<uint16_t, kEquipmentSlotCount> Equipment{};
  bool TwoWeapons = false;
  bool LockEquipment = false;
  bool AutoBattle = false;
  bool StrongDefense = false;
  int32_t BattleGraphicOverride = 0;  // 0: the database's
  bool OwnCommands = false;
  std::array<int32_t, kStoredCommandCount> Commands{};
  int32_t CurrentHand = 0;  // the weapon of an attack step in battle

 protected:
  void SaveField(const TCatalogVarData& field, TByteWriter& writer) const override;
  // Counts and blocks agree, the skills are sorted, the level lies within the curve.
  void Loaded() override;
  bool KeepsState(int32_t state) const override;
  void RefreshPose() override;

 private:
  friend struct TLcfgPlayerItemFields;
  // The class record while ClassId names one the database has.
  const TLcfJobItem* Class() const;
  // Where the curves, experience and learned skills come from.
  const TLcfActorClassItem& Growth() const;
  int32_t Curve(int32_t curve) const { return Growth().CurveValue(curve, Level); }
  int32_t Bonus(int32_t TLcfItemItem::*bonus) const;
  int32_t BaseParameter(int32_t curve, int32_t modifier, int32_t TLcfItemItem::*bonus) const;
  // The items worn, null for empty slots and unknown ids.
  const TLcfItemItem* Worn(int32_t slot) const;
  const TLcfItemItem* HandWeapon() const;
  bool AnyWorn(bool weapons, bool TLcfItemItem::*flag) const;
  bool FitsSlot(int32_t slot, const TLcfItemItem& item) const;
  // The levels above the old one learn their skills; messages when asked.
  void SetLevel(int32_t level, bool showMessages);
  void LearnLevelSkills(int32_t from, int32_t to, std::vector<int32_t>* learned);
  void InflictStatesOf(const TLcfItemItem& item);
  void ClampHpMp();
  // Both hands hold something and one holds a two-handed weapon: the other hand empties.
  void KeepTwoHandedRule(int32_t slot, bool raw);

  TLcfgPartyInfo& Party_;
  // Chunks 51/52 and 81/82 as read, turned into Skills and StateCounters once all are read.
  int32_t SkillCount_ = 0;
  std::vector<uint8_t> SkillBlock_;
  int32_t StateCount_ = 0;
  std::vector<uint8_t> StateBlock_;
};

// One run-time actor for every database actor, in id order.
class TLcfgPlayer final : public TCatalog {
 public:
  // Reset at once; party is only kept, and may be constructed later.
  TLcfgPlayer(const TLcfDataBase& dataBase, IPartyHooks& hooks, TLcfgPartyInfo& party)
      : DataBase_(dataBase), Hooks_(hooks), Party_(party) {
    Reset();
  }

  // One actor as a new game starts it for every database actor.
  void Reset();
  // The list as saved; then every database actor that the file lacks, reset.
  void LoadFromStream(TByteReader& reader);

  TLcfgPlayerItem* Find(int32_t id) const {
    return static_cast<TLcfgPlayerItem*>(TCatalog::Find(id));
  }
  // Raise "無効な主人公が指定されました。" for an actor that is not there.
  TLcfgPlayerItem& Get(int32_t id) const;
  TLcfgPlayerItem& GetAt(size_t index) const;

 private:
  std::unique_ptr<TCatalogItem> CreateItem(int32_t id) const override;

  const TLcfDataBase& DataBase_;
  IPartyHooks& Hooks_;
  TLcfgPartyInfo& Party_;
};

}  // namespace zenval
