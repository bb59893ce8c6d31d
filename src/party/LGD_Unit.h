#pragma once

// The battler that actors and enemies share: hit points and skill points, the four parameters
// with their battle changes, states with their counters, attribute ranks, the damage and skill
// formulas, and the little that the battle draws of it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Random.h"
#include "data/Catalog.h"
#include "data/DataBaseObj.h"

namespace zenval {

class TLcfgUnitItem;

// What the battlers and the party ask of the scenes around them. The answers of this base are
// those of the field with nothing else running; the world and the battle give their own.
class IPartyHooks {
 public:
  virtual ~IPartyHooks() = default;
  // The number of the scene now running (kSceneField, kSceneMenu, kSceneBattle …).
  virtual uint8_t Scene() const { return 0; }
  // The battle's condition: 0 normal, 1 first strike, 2 back attack, 3 surround, 4 pincer.
  virtual int32_t BattleCondition() const { return 0; }
  // An enemy whose action no longer fits its states chooses another at once.
  virtual void ChooseNewAction(TLcfgUnitItem&) {}
  // Whether the menu may use a teleport or an escape skill now.
  virtual bool CanTeleport() const { return false; }
  virtual bool CanEscape() const { return false; }
  // Flashes the screen (a state's damage on a step).
  virtual void FlashScreen(int /*red*/, int /*green*/, int /*blue*/, int /*strength*/,
                           int /*frames*/) {}
  // The map's event pages choose again (a timer's second has passed).
  virtual void RefreshEventPages() {}
  // A line of a level-up or class-change message, for the message pool; the caller shows it.
  virtual void AddMessageLine(const std::string& /*line*/) {}
};

// Action kinds and the basic actions' sub-kinds.
inline constexpr uint8_t kActionBasic = 0;
inline constexpr uint8_t kActionSkill = 1;
inline constexpr uint8_t kActionTransform = 2;
inline constexpr uint8_t kActionItem = 3;
inline constexpr uint8_t kActionNone = 4;
inline constexpr uint8_t kActionAuto = 5;

// A battler's pending action.
class TLcfgUnitActItem {
 public:
  // Kind 4 (nothing), every other field 0.
  void Reset() { *this = TLcfgUnitActItem{}; }

  uint8_t Kind = kActionNone;
  uint8_t SubKind = 0;   // of a basic action: 0 attack … 8 change row
  int32_t Argument = 0;  // the skill
  int32_t TransformInto = 0;
  int32_t ItemId = 0;
  int32_t Extra = 0;
  int32_t SwitchOn = 0;  // set after the action; 0 none
  int32_t SwitchOff = 0;
  uint8_t TargetKind = 0;  // 1 one member, 2 all members, 3 one enemy, 4 all enemies, 0 none
  int32_t TargetIndex = 0;
};

// Battle poses this unit sets.
inline constexpr uint8_t kPoseDead = 7;
inline constexpr uint8_t kPoseBadState = 9;
inline constexpr uint8_t kPoseStanding = 15;

// The popup's timer: values at and above this are a delay before the number shows.
inline constexpr int32_t kPopupShowsBelow = 128;
inline constexpr int32_t kPopupAfterOneFrame = 131;
inline constexpr int32_t kPopupAtOnce = 127;
inline constexpr int32_t kPopupText = 223;
// Text colours of the popup and of the HP and MP figures.
inline constexpr int32_t kColorNormal = 0;
inline constexpr int32_t kColorLow = 4;
inline constexpr int32_t kColorDead = 5;
inline constexpr int32_t kColorHeal = 9;

inline constexpr int32_t kParameterLimit = 9999;
inline constexpr uint16_t kMaxStateCounter = 65535;
inline constexpr int32_t kDisplayedStates = 5;

// Battle parameter kinds of ChangeBattleParameter.
inline constexpr int32_t kParameterAttack = 2;
inline constexpr int32_t kParameterDefense = 3;
inline constexpr int32_t kParameterSpirit = 4;
inline constexpr int32_t kParameterAgility = 5;

class TLcfgUnitItem : public TCatalogItem {
 public:
  // Present, the action reset, everything else 0; ClassId -1.
  void Clear() override;

  virtual std::string GetName() const = 0;
  virtual int32_t MaxHp() const = 0;
  virtual int32_t MaxMp() const = 0;
  virtual int32_t BaseAttack() const = 0;
  virtual int32_t BaseDefense() const = 0;
  virtual int32_t BaseSpirit() const = 0;
  virtual int32_t BaseAgility() const = 0;
  virtual int32_t HandAgility() const = 0;
  // Rank 0 … 4 without the shift.
  virtual int32_t AttributeRank(int32_t attribute) const = 0;
  virtual int32_t StateRank(int32_t state) const = 0;
  virtual bool HasAttackAttribute(int32_t) const { return false; }
  virtual int32_t WeaponStateChance(int32_t) const { return 0; }
  virtual int32_t ArmourStateResist(int32_t) const { return 0; }
  // Percent.
  virtual double CriticalRate() const = 0;
  virtual int32_t HitRate() const = 0;
  virtual bool IsStrongDefense() const { return false; }
  virtual bool IsPreemptive() const { return false; }
  virtual bool AttacksTwice() const { return false; }
  virtual bool AttacksAll() const { return false; }
  virtual bool IgnoresEvasion() const { return false; }
  virtual bool PreventsCritical() const { return false; }
  virtual bool RaisesEvasion() const { return false; }
  virtual bool HalvesMpCost() const { return false; }
  virtual bool NoTerrainDamage() const { return false; }
  virtual int32_t WeaponMpCost() const { return 0; }
  virtual bool IsSameKind(const TLcfgUnitItem& other) const = 0;
  virtual bool IsActor() const = 0;
  virtual bool IsEnemy() const = 0;
  virtual bool CanUseItem(int32_t) const { return false; }
  virtual bool CanUseSkill(int32_t skill) const;
  virtual void ChooseAutoAction() = 0;

  // ClassId, or the database actor's initial class while it is -1.
  virtual int32_t GetClassId() const { return ClassId; }

  // Clamped to 1 … 9999, then the states' halving and doubling.
  int32_t Attack() const;
  int32_t Defense() const;
  int32_t Spirit() const;
  int32_t Agility() const;

  // Nothing happens at Hp 0 but through states; each returns the change or the loss.
  int32_t Heal(int32_t amount);
  int32_t Damage(int32_t amount, bool canKill);
  // As Damage, the popup showing at once: the amount, or the loss when it cannot kill.
  int32_t DamageShown(int32_t amount, bool canKill);
  // Leaves at least 1.
  int32_t DamageNonLethal(int32_t amount);
  // Also at Hp 0.
  int32_t GainMp(int32_t amount);
  int32_t LoseMp(int32_t amount);
  // Kind 2 … 5; the change stays within -(base div 2) … base. Returns the change made.
  int32_t ChangeBattleParameter(int32_t kind, int32_t delta);

  // 0: not inflicted; else 1 + the turns held.
  int32_t StateCounter(int32_t state) const;
  void SetStateCounter(int32_t state, int32_t value);
  bool HasState(int32_t state) const { return StateCounter(state) > 0; }
  // Inflicts the state, which an unknown id raises the state table's error for; states of a
  // priority 10 or more below the highest go.
  void AddState(int32_t state);
  // False when the state cannot be removed (a worn piece imposes it).
  bool RemoveState(int32_t state);
  // At the battler's turn in battle: recoveries, counters, the states' HP and MP changes.
  void ProcessTurn(IRandom& random);
  // After the party's step numbered steps.
  void ProcessStep(int32_t steps);
  void FullRecovery();
  void EndBattle();

  // The inflicted state of the highest priority (ties: the higher id); 0 for none.
  int32_t TopState() const;
  // The top state's name, or the vocabulary's name of the normal state.
  std::string StateName() const;
  int32_t StateColor() const;
  // The display list: inflicted states by descending priority, then 0.
  void SortStates();
  int32_t StateHitRate() const;
  bool EvadesPhysical() const;
  bool ReflectsSkills() const;
  bool LocksEquipment() const;
  bool CanAct() const;
  bool IsBerserk() const;
  bool IsConfused() const;
  bool IsNormal() const { return CanAct() && !IsBerserk() && !IsConfused(); }
  bool IsKnockedOut() const;
  bool IsAlive() const { return Present && Hp > 0; }

  int32_t AttributeShift(int32_t attribute) const;
  int32_t EffectiveAttributeRank(int32_t attribute) const;
  bool LowerAttributeRank(int32_t attribute);
  bool RaiseAttributeRank(int32_t attribute);
  // d after the rates of the attacking attributes against target: the highest physical and
  // the highest magical rate.
  int32_t ApplyAttributes(int64_t d, const std::vector<int32_t>& attributes,
                          const TLcfgUnitItem& target) const;

  // Before variance, criticals and defending.
  int32_t NormalAttackDamage(const TLcfgUnitItem& target) const;
  int32_t SkillEffect(int32_t skill, const TLcfgUnitItem& target, IRandom& random) const;
  bool IsSkillEffective(int32_t skill) const;
  // What the skill costs this battler.
  int32_t SkillCost(int32_t skill) const;

  int32_t HpColor() const;
  int32_t MpColor() const;
  // The number or text that the popup shows once its timer falls below kPopupShowsBelow.
  void ShowPopupNumber(int32_t value, int32_t color);
  void ShowPopupText(const std::string& text);
  void StartFlash(int red, int green, int blue, int strength, int frames);
  void StartShake(int power, int speed, int frames);

  bool Present = true;
  TLcfgUnitActItem Action;
  int32_t Hp = 0;
  int32_t Mp = 0;
  int32_t BattleAttack = 0;
  int32_t BattleDefense = 0;
  int32_t BattleSpirit = 0;
  int32_t BattleAgility = 0;
  // Shift + 1 per attribute id.
  std::vector<uint16_t> AttributeShifts;
  // Per state id (entry id - 1).
  std::vector<uint16_t> StateCounters;

  // What the battle shows.
  bool Charged = false;
  int32_t Gauge = 0;
  uint8_t Facing = 0;
  int32_t MotionFrame = 0;
  uint8_t Pose = 0;
  int32_t X = 0, Y = 0, HomeX = 0, HomeY = 0, TargetX = 0, TargetY = 0;
  int32_t PendingRow = 0;
  int32_t Row = 0;  // 0 front, 1 back
  int32_t PopupTimer = 0;
  std::string PopupText;
  int32_t PopupColor = 0;
  struct {
    int Red = 0, Green = 0, Blue = 0;
    double Strength = 0;
    int Frames = 0;
  } Flash;
  struct {
    int Power = 0, Speed = 0, Frames = 0, Offset = 0;
  } Shake;
  int32_t Turns = 0;
  uint8_t ActionPhase = 0;
  int32_t ActionPhaseWord = 0;
  int32_t ClassId = -1;  // -1: as the database has it
  uint8_t PoseOverride = 0;
  std::array<int32_t, kDisplayedStates> DisplayedStates{};

 protected:
  TLcfgUnitItem(int32_t id, const TLcfDataBase& dataBase, IPartyHooks& hooks)
      : TCatalogItem(id), DataBase_(dataBase), Hooks_(hooks) {}

  bool InBattle() const;
  // Whether a worn piece keeps the state from being removed now.
  virtual bool KeepsState(int32_t) const { return false; }
  // The actor's pose after its states changed, in battle.
  virtual void RefreshPose() {}
  // What a full recovery puts back: the states that worn pieces impose.
  virtual void ReapplyArmourStates() {}
  // Each inflicted state, in id order, while visit returns true.
  template <class Visit>
  void ForEachState(Visit&& visit) const {
    for (size_t i = 0; i < StateCounters.size(); ++i)
      if (StateCounters[i] > 0)
        if (const TLcfStatusItem* state = DataBase_.States.Find(static_cast<int32_t>(i) + 1))
          if (!visit(*state)) return;
  }

  const TLcfDataBase& DataBase_;
  IPartyHooks& Hooks_;

 private:
  int32_t HalvedOrDoubled(int32_t value, bool TLcfStatusItem::*affects) const;
  int32_t FirstStateDecides(int32_t value, bool TLcfStatusItem::*affects) const;
  int32_t SealLimit(bool TLcfStatusItem::*seals, int32_t TLcfStatusItem::*limit) const;
  void SetHp(int64_t hp, int32_t low);
};

// A value from files or scripts brought into int32_t.
inline int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace zenval
