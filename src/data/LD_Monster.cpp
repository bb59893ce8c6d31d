#include "data/LD_Monster.h"

namespace zenval {

namespace {

constexpr TCatalogVarData kMonsterActFields[] = {
    FixedField<&TLcfMonsterActItem::ActionKind>(1, "ActionKind", kEnemyActBasic),
    FixedField<&TLcfMonsterActItem::BasicAction>(2, "BasicAction", 0),
    IntField<&TLcfMonsterActItem::Skill>(3, "Skill", 1),
    IntField<&TLcfMonsterActItem::TransformInto>(4, "TransformInto", 1),
    FixedField<&TLcfMonsterActItem::ConditionType>(5, "ConditionType", 0),
    IntField<&TLcfMonsterActItem::ConditionA>(6, "ConditionA", 0),
    IntField<&TLcfMonsterActItem::ConditionB>(7, "ConditionB", 0),
    IntField<&TLcfMonsterActItem::ConditionSwitch>(8, "ConditionSwitch", 1),
    FlagField<&TLcfMonsterActItem::SwitchOn>(9, "SwitchOn", false),
    IntField<&TLcfMonsterActItem::SwitchOnId>(10, "SwitchOnId", 1),
    FlagField<&TLcfMonsterActItem::SwitchOff>(11, "SwitchOff", false),
    IntField<&TLcfMonsterActItem::SwitchOffId>(12, "SwitchOffId", 1),
    IntField<&TLcfMonsterActItem::Rating>(13, "Rating", 50),
};
static_assert(IsFieldTable(kMonsterActFields));

constexpr TLcfIdArray kMonsterArrays[] = {
    {31, kEnemyOutsideStateRank, true},
    {33, kMiddleRank, true},
};

constexpr TCatalogVarData kMonsterFields[] = {
    StringField<&TLcfMonsterItem::Name>(1, "Name").OmittedWhenEmpty(),
    StringField<&TLcfMonsterItem::GraphicName>(2, "GraphicName").OmittedWhenEmpty(),
    IntField<&TLcfMonsterItem::Hue>(3, "Hue", 0),
    IntField<&TLcfMonsterItem::MaxHp>(4, "MaxHp", 10),
    IntField<&TLcfMonsterItem::MaxMp>(5, "MaxMp", 10),
    IntField<&TLcfMonsterItem::Attack>(6, "Attack", 10),
    IntField<&TLcfMonsterItem::Defense>(7, "Defense", 10),
    IntField<&TLcfMonsterItem::Spirit>(8, "Spirit", 10),
    IntField<&TLcfMonsterItem::Agility>(9, "Agility", 10),
    FlagField<&TLcfMonsterItem::Transparent>(10, "Transparent", false),
    IntField<&TLcfMonsterItem::Exp>(11, "Exp", 0),
    IntField<&TLcfMonsterItem::Gold>(12, "Gold", 0),
    IntField<&TLcfMonsterItem::DropItem>(13, "DropItem", 0),
    IntField<&TLcfMonsterItem::DropChance>(14, "DropChance", 100),
    FlagField<&TLcfMonsterItem::CriticalHits>(21, "CriticalHits", false),
    IntField<&TLcfMonsterItem::CriticalChance>(22, "CriticalChance", 30),
    FlagField<&TLcfMonsterItem::OftenMiss>(26, "OftenMiss", false),
    FlagField<&TLcfMonsterItem::Flying>(28, "Flying", false),
    IntField<&TLcfMonsterItem::StateRankCount>(31, "StateRankCount", 0),
    BlockField<&TLcfMonsterItem::StateRanks>(32, "StateRanks"),
    IntField<&TLcfMonsterItem::AttribRankCount>(33, "AttribRankCount", 0),
    BlockField<&TLcfMonsterItem::AttribRanks>(34, "AttribRanks"),
    ListField<&TLcfMonsterItem::Actions>(42, "Actions"),
};
static_assert(IsFieldTable(kMonsterFields));

}  // namespace

std::span<const TCatalogVarData> TLcfMonsterActItem::Fields() const {
  return kMonsterActFields;
}

std::span<const TCatalogVarData> TLcfMonsterItem::Fields() const {
  return kMonsterFields;
}

std::span<const TLcfIdArray> TLcfMonsterItem::IdArrays() const {
  return kMonsterArrays;
}

void TLcfMonsterItem::Clear() {
  TLcfIdArrayItem::Clear();
  Actions.AddNew();
}

int32_t TLcfMonsterItem::StateRank(int32_t stateId) const {
  return IdArrayEntry(StateRanks, stateId, kEnemyOutsideStateRank);
}

int32_t TLcfMonsterItem::AttribRank(int32_t attribId) const {
  return IdArrayEntry(AttribRanks, attribId, kMiddleRank);
}

double TLcfMonsterItem::CriticalRate() const {
  return CriticalHits && CriticalChance > 0 ? 100.0 / CriticalChance : 0.0;
}

}  // namespace zenval
