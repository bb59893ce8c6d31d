#include "data/LD_Job.h"

namespace zenval {

namespace {

constexpr TCatalogVarData kJobFields[] = {
    StringField<&TLcfJobItem::Name>(1, "Name").OmittedWhenEmpty(),
    StringField<&TLcfJobItem::Unused2>(2, "Unused2").OmittedWhenEmpty(),
    FlagField<&TLcfJobItem::TwoWeapons>(21, "TwoWeapons", false),
    FlagField<&TLcfJobItem::LockEquipment>(22, "LockEquipment", false),
    FlagField<&TLcfJobItem::AutoBattle>(23, "AutoBattle", false),
    FlagField<&TLcfJobItem::StrongDefense>(24, "StrongDefense", false),
    FixedField<&TLcfJobItem::Curves>(31, "Curves", 1),
    IntField<&TLcfJobItem::ExpBase>(41, "ExpBase", 300),
    IntField<&TLcfJobItem::ExpInflation>(42, "ExpInflation", 300),
    IntField<&TLcfJobItem::ExpCorrection>(43, "ExpCorrection", 0),
    IntField<&TLcfJobItem::BattleGraphic>(62, "BattleGraphic", 1),
    ListField<&TLcfJobItem::Skills>(63, "Skills"),
    IntField<&TLcfJobItem::StateRankCount>(71, "StateRankCount", 0),
    BlockField<&TLcfJobItem::StateRanks>(72, "StateRanks"),
    IntField<&TLcfJobItem::AttribRankCount>(73, "AttribRankCount", 0),
    BlockField<&TLcfJobItem::AttribRanks>(74, "AttribRanks"),
    FixedField<&TLcfJobItem::BattleCommands>(80, "BattleCommands", kNoCommand),
};
static_assert(IsFieldTable(kJobFields));

}  // namespace

std::span<const TCatalogVarData> TLcfJobItem::Fields() const {
  return kJobFields;
}

void TLcfJobItem::Clear() {
  TLcfActorClassItem::Clear();
  BattleCommands[kStoredCommandCount - 1] = 0;
}

}  // namespace zenval
