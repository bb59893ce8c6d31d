#include "data/LD_CBAData.h"

namespace zenval {

namespace {

constexpr TCatalogVarData kCBADataFields[] = {
    IntField<&TLcfCBADataItem::Unused2>(2, "Unused2", 0),
    IntField<&TLcfCBADataItem::WeaponMotion>(3, "WeaponMotion", 0),
    IntField<&TLcfCBADataItem::WeaponImage>(4, "WeaponImage", 0),
    IntField<&TLcfCBADataItem::Movement>(5, "Movement", 0),
    IntField<&TLcfCBADataItem::Afterimage>(6, "Afterimage", 0),
    IntField<&TLcfCBADataItem::ExtraStrikes>(7, "ExtraStrikes", 0),
    FlagField<&TLcfCBADataItem::Ranged>(8, "Ranged", false),
    IntField<&TLcfCBADataItem::MissileImage>(9, "MissileImage", 0),
    IntField<&TLcfCBADataItem::MissileSpeed>(12, "MissileSpeed", 0),
    IntField<&TLcfCBADataItem::WeaponAnimation>(13, "WeaponAnimation", 1),
    IntField<&TLcfCBADataItem::SkillPose>(14, "SkillPose", 3),
};
static_assert(IsFieldTable(kCBADataFields));

}  // namespace

std::span<const TCatalogVarData> TLcfCBADataItem::Fields() const {
  return kCBADataFields;
}

const TLcfCBADataItem& TLcfCBAData::ForActor(int32_t actorId) const {
  static const TLcfCBADataItem kDefault(0);
  const TLcfCBADataItem* item = Find(actorId);
  return item != nullptr ? *item : kDefault;
}

}  // namespace zenval
