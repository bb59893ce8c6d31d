#pragma once

// Troops: the enemies met together, where they may be met, and their battle events.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LD_Event.h"
#include "data/LcfTable.h"

namespace zenval {

// One enemy of a troop.
class TLcfMonGroupMonsterItem final : public TCatalogItem {
 public:
  explicit TLcfMonGroupMonsterItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  int32_t Enemy{};
  int32_t X{};  // the enemy's centre in the 320×240 battle picture
  int32_t Y{};
  bool Hidden{};  // absent when the battle starts
};

using TLcfMonGroupMonster = TCatalogOf<TLcfMonGroupMonsterItem>;

// When a battle event page runs: the conditions whose bits Flags sets must all hold, and a page
// whose Flags is 0 never runs.
class TLcfBattleEventTrigger final : public TCatalogBaseItem {
 public:
  // The bits of Flags.
  static constexpr uint16_t kSwitchA = 1;
  static constexpr uint16_t kSwitchB = 2;
  static constexpr uint16_t kVariable = 4;  // Variable ≥ Value
  static constexpr uint16_t kTurn = 8;
  static constexpr uint16_t kFatigue = 16;
  static constexpr uint16_t kEnemyHp = 32;
  static constexpr uint16_t kActorHp = 64;
  static constexpr uint16_t kEnemyTurn = 128;
  static constexpr uint16_t kActorTurn = 256;
  static constexpr uint16_t kCommand = 512;

  TLcfBattleEventTrigger() { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  // Whether turn count `turn` matches: every 0 and turn = from, or turn ≥ from and turn mod
  // every = from mod every. Any values from a file are safe.
  static bool TurnMatches(int32_t turn, int32_t every, int32_t from);
  bool PartyTurnMatches(int32_t turn) const { return TurnMatches(turn, TurnEvery, TurnFrom); }
  bool EnemyTurnMatches(int32_t turn) const {
    return TurnMatches(turn, EnemyTurnEvery, EnemyTurnFrom);
  }
  bool ActorTurnMatches(int32_t turn) const {
    return TurnMatches(turn, ActorTurnEvery, ActorTurnFrom);
  }

  uint16_t Flags{};
  int32_t SwitchA{};
  int32_t SwitchB{};
  int32_t Variable{};
  int32_t Value{};
  int32_t TurnEvery{};
  int32_t TurnFrom{};
  int32_t FatigueMin{};
  int32_t FatigueMax{};
  int32_t EnemyIndex{};  // from 0, in the troop
  int32_t EnemyHpMin{};  // percent of the maximum
  int32_t EnemyHpMax{};
  int32_t ActorId{};
  int32_t ActorHpMin{};
  int32_t ActorHpMax{};
  int32_t TurnEnemyIndex{};
  int32_t EnemyTurnEvery{};
  int32_t EnemyTurnFrom{};
  int32_t TurnActorId{};
  int32_t ActorTurnEvery{};
  int32_t ActorTurnFrom{};
  int32_t CommandActorId{};
  int32_t CommandId{};
};

class TLcfBattleEventPageItem final : public TLcfBaseEventPageItem {
 public:
  explicit TLcfBattleEventPageItem(int32_t id) : TLcfBaseEventPageItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  TLcfBattleEventTrigger Trigger;
};

using TLcfBattleEventPage = TCatalogOf<TLcfBattleEventPageItem>;

// A troop. After Clear it has one default battle page, numbered 1.
class TLcfMonGroupItem final : public TCatalogItem {
 public:
  explicit TLcfMonGroupItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  void Clear() override;

  // Outside 1 … TerrainCount, and past the bytes that Terrains holds, true; inside, whether the
  // terrain's byte is non-zero.
  bool MayAppearOn(int32_t terrain) const;

  TLcfMonGroupMonster Members;
  int32_t AutoPlace{};     // non-zero: the battle places the enemies itself
  int32_t TerrainCount{};  // as stored
  std::vector<uint8_t> Terrains;
  bool RandomMembers{};
  TLcfBattleEventPage BattlePages;
};

inline constexpr char kInvalidTroopMessage[] = "無効な敵グループが指定されました。";
// The troop table; Get raises the message for a missing troop.
using TLcfMonGroup = TLcfTable<TLcfMonGroupItem, kInvalidTroopMessage>;

}  // namespace zenval
