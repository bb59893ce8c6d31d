#pragma once

// The states (knocked out, poisoned, asleep …): how they are inflicted and healed, what they
// restrict and change.

#include <cstdint>
#include <span>
#include <string>

#include "data/Catalog.h"
#include "data/LcfTable.h"

namespace zenval {

// State 1 is the knock-out state.
inline constexpr int32_t kKnockOutState = 1;

// Restriction values.
inline constexpr uint8_t kRestrictNone = 0;
inline constexpr uint8_t kRestrictNoAction = 1;
inline constexpr uint8_t kRestrictAttackEnemies = 2;
inline constexpr uint8_t kRestrictAttackAllies = 3;

class TLcfStatusItem final : public TCatalogItem {
 public:
  explicit TLcfStatusItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  // The knock-out state is kept after battles, red, first in order and allows no action.
  void Clear() override;
  // The knock-out state's colour and priority are left out at its own defaults.
  int32_t OmittedValue(const TCatalogVarData& field) const override;

  // The infliction chance in percent on a target of rank 0 … 4; 0 for any other rank.
  int32_t Chance(int32_t rank) const;

  uint8_t Persistence{};  // 0 removed when a battle ends, 1 kept
  int32_t Color{};        // text colour of the name
  int32_t Priority{};     // display order
  uint8_t Restriction{};
  int32_t ChanceA{};
  int32_t ChanceB{};
  int32_t ChanceC{};
  int32_t ChanceD{};
  int32_t ChanceE{};
  int32_t HoldTurns{};
  int32_t RecoveryChance{};  // percent per turn after HoldTurns
  int32_t DamageRecoveryChance{};
  int32_t ParameterChange{};  // 0 the flagged parameters are halved, 1 doubled
  bool AffectAttack{};
  bool AffectDefense{};
  bool AffectSpirit{};
  bool AffectAgility{};
  int32_t HitRate{};  // percent
  bool EvadePhysical{};
  bool ReflectSkills{};
  bool LockEquipment{};
  int32_t BattlePose{};  // position in an actor's battle graphic set
  bool SealByAttack{};
  int32_t AttackSealLimit{};
  bool SealBySpirit{};
  int32_t SpiritSealLimit{};
  int32_t HpChangeType{};  // 0 the HP changes are losses, 1 gains
  int32_t MpChangeType{};
  // Five message texts; the battle only asks whether the third is empty.
  std::string Message1;
  std::string Message2;
  std::string Message3;
  std::string Message4;
  std::string Message5;
  int32_t HpTurnPercent{};
  int32_t HpTurnPoints{};
  int32_t HpStepInterval{};  // on the map, every this many steps; 0 never
  int32_t HpStepPoints{};
  int32_t MpTurnPercent{};
  int32_t MpTurnPoints{};
  int32_t MpStepInterval{};
  int32_t MpStepPoints{};

 protected:
  // The knock-out state's third and fourth messages are dropped.
  void Loaded() override;
};

inline constexpr char kInvalidStateMessage[] = "無効な状態が指定されました。";
using TLcfStatus = TLcfTable<TLcfStatusItem, kInvalidStateMessage>;

}  // namespace zenval
