#include "data/LD_BattleWeapon.h"

namespace zenval {

namespace {

constexpr TCatalogVarData kCBAWeaponFields[] = {
    StringField<&TLcfCBAWeaponItem::Name>(1, "Name").OmittedWhenEmpty(),
    StringField<&TLcfCBAWeaponItem::FileName>(2, "FileName").OmittedWhenEmpty(),
    IntField<&TLcfCBAWeaponItem::Row>(3, "Row", 0),
};
static_assert(IsFieldTable(kCBAWeaponFields));

}  // namespace

std::span<const TCatalogVarData> TLcfCBAWeaponItem::Fields() const {
  return kCBAWeaponFields;
}

}  // namespace zenval
