/*
 * Describes how troops, their members and their battle event pages are stored, and answers two
 * questions about them. The field tables give each chunk its number, member and default, and the
 * Fields methods hand them to the shared record code. TurnMatches is the one turn rule behind the
 * party, enemy and actor turn conditions, while MayAppearOn decides whether a troop can be met on
 * a terrain and is what the map tree asks when it gathers encounters.
 */
#include "data/LD_MonGroup.h"

#include <algorithm>

namespace zenval {

namespace {

constexpr TCatalogVarData kMonGroupMonsterFields[] = {
    IntField<&TLcfMonGroupMonsterItem::Enemy>(1, "Enemy", 1),
    IntField<&TLcfMonGroupMonsterItem::X>(2, "X", 0),
    IntField<&TLcfMonGroupMonsterItem::Y>(3, "Y", 0),
    FlagField<&TLcfMonGroupMonsterItem::Hidden>(4, "Hidden", false),
};
static_assert(IsFieldTable(kMonGroupMonsterFields));

// Flags defaults to 0, so a cleared trigger has no condition switched on. The fatigue and HP
// ranges default to 0 to 100, so a condition that is switched on without its own limits covers the
// full percentage range.
constexpr TCatalogVarData kBattleEventTriggerFields[] = {
    FixedField<&TLcfBattleEventTrigger::Flags>(1, "Flags", 0),
    IntField<&TLcfBattleEventTrigger::SwitchA>(2, "SwitchA", 1),
    IntField<&TLcfBattleEventTrigger::SwitchB>(3, "SwitchB", 1),
    IntField<&TLcfBattleEventTrigger::Variable>(4, "Variable", 1),
    IntField<&TLcfBattleEventTrigger::Value>(5, "Value", 0),
    IntField<&TLcfBattleEventTrigger::TurnEvery>(6, "TurnEvery", 0),
    IntField<&TLcfBattleEventTrigger::TurnFrom>(7, "TurnFrom", 0),
    IntField<&TLcfBattleEventTrigger::FatigueMin>(8, "FatigueMin", 0),
    IntField<&TLcfBattleEventTrigger::FatigueMax>(9, "FatigueMax", 100),
    IntField<&TLcfBattleEventTrigger::EnemyIndex>(10, "EnemyIndex", 0),
    IntField<&TLcfBattleEventTrigger::EnemyHpMin>(11, "EnemyHpMin", 0),
    IntField<&TLcfBattleEventTrigger::EnemyHpMax>(12, "EnemyHpMax", 100),
    IntField<&TLcfBattleEventTrigger::ActorId>(13, "ActorId", 1),
    IntField<&TLcfBattleEventTrigger::ActorHpMin>(14, "ActorHpMin", 0),
    IntField<&TLcfBattleEventTrigger::ActorHpMax>(15, "ActorHpMax", 100),
    IntField<&TLcfBattleEventTrigger::TurnEnemyIndex>(16, "TurnEnemyIndex", 0),
    IntField<&TLcfBattleEventTrigger::EnemyTurnEvery>(17, "EnemyTurnEvery", 0),
    IntField<&TLcfBattleEventTrigger::EnemyTurnFrom>(18, "EnemyTurnFrom", 0),
    IntField<&TLcfBattleEventTrigger::TurnActorId>(19, "TurnActorId", 1),
    IntField<&TLcfBattleEventTrigger::ActorTurnEvery>(20, "ActorTurnEvery", 0),
    IntField<&TLcfBattleEventTrigger::ActorTurnFrom>(21, "ActorTurnFrom", 0),
    IntField<&TLcfBattleEventTrigger::CommandActorId>(22, "CommandActorId", 1),
    IntField<&TLcfBattleEventTrigger::CommandId>(23, "CommandId", 1),
};
static_assert(IsFieldTable(kBattleEventTriggerFields));

constexpr TCatalogVarData kBattleEventPageFields[] = {
    RecordField<&TLcfBattleEventPageItem::Trigger>(2, "Trigger"),
    ScriptSizeField(11),
    ScriptDataField(12),
};
static_assert(IsFieldTable(kBattleEventPageFields));

// TerrainCount and Terrains are separate chunks and may disagree in a file; MayAppearOn copes with
// that by using the smaller of the two lengths.
constexpr TCatalogVarData kMonGroupFields[] = {
    StringField<&TLcfMonGroupItem::Name>(1, "Name").OmittedWhenEmpty(),
    ListField<&TLcfMonGroupItem::Members>(2, "Members"),
    IntField<&TLcfMonGroupItem::AutoPlace>(3, "AutoPlace", 0),
    IntField<&TLcfMonGroupItem::TerrainCount>(4, "TerrainCount", 0),
    BlockField<&TLcfMonGroupItem::Terrains>(5, "Terrains"),
    FlagField<&TLcfMonGroupItem::RandomMembers>(6, "RandomMembers", false),
    ListField<&TLcfMonGroupItem::BattlePages>(11, "BattlePages"),
};
static_assert(IsFieldTable(kMonGroupFields));

}  // namespace

std::span<const TCatalogVarData> TLcfMonGroupMonsterItem::Fields() const {
  return kMonGroupMonsterFields;
}

std::span<const TCatalogVarData> TLcfBattleEventTrigger::Fields() const {
  return kBattleEventTriggerFields;
}

// In 64 bits, so that a file's INT32_MIN mod -1 cannot trap.
bool TLcfBattleEventTrigger::TurnMatches(int32_t turn, int32_t every, int32_t from) {
  // This case must come first, because the remainder below would otherwise divide by zero. With
  // every 3 and from 2, turns 2, 5 and 8 match; with every 0, only turn 2 does.
  if (every == 0) return turn == from;
  return turn >= from && int64_t{turn} % every == int64_t{from} % every;
}

std::span<const TCatalogVarData> TLcfBattleEventPageItem::Fields() const {
  return kBattleEventPageFields;
}

std::span<const TCatalogVarData> TLcfMonGroupItem::Fields() const {
  return kMonGroupFields;
}

void TLcfMonGroupItem::Clear() {
  TCatalogItem::Clear();
  // The page is added after the base class has reset the fields, since a page added earlier would
  // be lost with the old list.
  BattlePages.AddNew();
}

bool TLcfMonGroupItem::MayAppearOn(int32_t terrain) const {
  // With TerrainCount 5 but only the three bytes 1, 0, 1, stored is 3: terrain 2 is refused, while
  // terrains 0 and 4 fall outside and are accepted. A zero or negative count accepts every
  // terrain. The range tests stand before the lookup so that the index stays within Terrains.
  const int64_t stored = std::min<int64_t>(TerrainCount, static_cast<int64_t>(Terrains.size()));
  return terrain < 1 || terrain > stored || Terrains[terrain - 1] != 0;
}

}  // namespace zenval
