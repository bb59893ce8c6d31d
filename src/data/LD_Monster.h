#pragma once

// The enemies: their parameters, rewards, ranks and action tables.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/LcfIdArray.h"
#include "data/LcfTable.h"

namespace zenval {

// ActionKind values.
inline constexpr uint8_t kEnemyActBasic = 0;
inline constexpr uint8_t kEnemyActSkill = 1;
inline constexpr uint8_t kEnemyActTransform = 2;

// One entry of an enemy's action table.
class TLcfMonsterActItem final : public TCatalogItem {
 public:
  explicit TLcfMonsterActItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  uint8_t ActionKind{};
  uint8_t BasicAction{};
  int32_t Skill{};
  int32_t TransformInto{};  // an enemy id
  // 0 always, 1 switch on, 2 turn, 3 living enemies, 4 own HP %, 5 own MP %, 6 party average
  // level, 7 party damage level
  uint8_t ConditionType{};
  int32_t ConditionA{};
  int32_t ConditionB{};
  int32_t ConditionSwitch{};
  bool SwitchOn{};  // turn SwitchOnId on after acting
  int32_t SwitchOnId{};
  bool SwitchOff{};  // turn SwitchOffId off after acting
  int32_t SwitchOffId{};
  int32_t Rating{};  // weight in the choice of an action
};

using TLcfMonsterAct = TCatalogOf<TLcfMonsterActItem>;

// An enemy's state ranks are rank B outside its array, its attribute ranks the middle rank.
inline constexpr uint8_t kEnemyOutsideStateRank = 1;

class TLcfMonsterItem final : public TLcfIdArrayItem {
 public:
  explicit TLcfMonsterItem(int32_t id) : TLcfIdArrayItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  std::span<const TLcfIdArray> IdArrays() const override;
  // Actions holds one default action.
  void Clear() override;

  int32_t StateRank(int32_t stateId) const;
  int32_t AttribRank(int32_t attribId) const;
  // Percent chance that a normal attack is critical: 100 / CriticalChance, and 0 without
  // CriticalHits or for a CriticalChance ≤ 0.
  double CriticalRate() const;

  std::string GraphicName;  // folder "Monster"
  int32_t Hue{};
  int32_t MaxHp{};
  int32_t MaxMp{};
  int32_t Attack{};
  int32_t Defense{};
  int32_t Spirit{};
  int32_t Agility{};
  bool Transparent{};  // drawn at 160/255 of its opacity
  int32_t Exp{};
  int32_t Gold{};
  int32_t DropItem{};  // 0: none
  int32_t DropChance{};
  bool CriticalHits{};
  int32_t CriticalChance{};  // one critical hit in this many attacks
  bool OftenMiss{};          // hit rate 70 instead of 90
  bool Flying{};
  int32_t StateRankCount{};  // as read; the writer counts StateRanks
  std::vector<uint8_t> StateRanks;
  int32_t AttribRankCount{};  // as read; the writer counts AttribRanks
  std::vector<uint8_t> AttribRanks;
  TLcfMonsterAct Actions;
};

inline constexpr char kInvalidEnemyMessage[] = "無効な敵キャラが指定されました。";
using TLcfMonster = TLcfTable<TLcfMonsterItem, kInvalidEnemyMessage>;

}  // namespace zenval
