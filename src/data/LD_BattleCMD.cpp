#include "data/LD_BattleCMD.h"

namespace zenval {

namespace {

// The name is written even when empty.
constexpr TCatalogVarData kBattleCMDFields[] = {
    StringField<&TLcfBattleCMDItem::Name>(1, "Name"),
    IntField<&TLcfBattleCMDItem::CommandType>(2, "CommandType", kCommandAttack),
};
static_assert(IsFieldTable(kBattleCMDFields));

}  // namespace

std::span<const TCatalogVarData> TLcfBattleCMDItem::Fields() const {
  return kBattleCMDFields;
}

int32_t TLcfBattleCMD::SubsetIndex(int32_t id) const {
  int32_t subset = 0;
  for (size_t index = 0; index < Count(); ++index) {
    const TLcfBattleCMDItem& command = *ItemAt(index);
    if (command.CommandType != kCommandSkillSubset) continue;
    if (command.Id() == id) return subset;
    ++subset;
  }
  return -1;
}

}  // namespace zenval
