#include "data/LD_Item.h"

namespace zenval {

namespace {

// The permission arrays are written as they are. In the table their blocks are named
// ActorUsable and ClassUsable, after the accessors that read them.
constexpr TLcfIdArray kItemArrays[] = {
    {61, 1, false},
    {63, 0, true},
    {65, 0, true},
    {72, 1, false},
};

constexpr TCatalogVarData kItemFields[] = {
    StringField<&TLcfItemItem::Name>(1, "Name").OmittedWhenEmpty(),
    StringField<&TLcfItemItem::Description>(2, "Description").OmittedWhenEmpty(),
    FixedField<&TLcfItemItem::ItemType>(3, "ItemType", kItemOrdinary),
    IntField<&TLcfItemItem::Price>(5, "Price", 0),
    IntField<&TLcfItemItem::Uses>(6, "Uses", 1),
    IntField<&TLcfItemItem::AttackBonus>(11, "AttackBonus", 0),
    IntField<&TLcfItemItem::DefenseBonus>(12, "DefenseBonus", 0),
    IntField<&TLcfItemItem::SpiritBonus>(13, "SpiritBonus", 0),
    IntField<&TLcfItemItem::AgilityBonus>(14, "AgilityBonus", 0),
    FixedField<&TLcfItemItem::TwoHanded>(15, "TwoHanded", 0),
    IntField<&TLcfItemItem::WeaponMpCost>(16, "WeaponMpCost", 0),
    IntField<&TLcfItemItem::HitRate>(17, "HitRate", 90),
    IntField<&TLcfItemItem::CriticalBonus>(18, "CriticalBonus", 0),
    IntField<&TLcfItemItem::Animation>(20, "Animation", 1),
    FlagField<&TLcfItemItem::Preemptive>(21, "Preemptive", false),
    FlagField<&TLcfItemItem::AttackTwice>(22, "AttackTwice", false),
    FlagField<&TLcfItemItem::AttackAll>(23, "AttackAll", false),
    FlagField<&TLcfItemItem::IgnoreEvasion>(24, "IgnoreEvasion", false),
    FlagField<&TLcfItemItem::PreventCritical>(25, "PreventCritical", false),
    FlagField<&TLcfItemItem::RaiseEvasion>(26, "RaiseEvasion", false),
    FlagField<&TLcfItemItem::HalfMpCost>(27, "HalfMpCost", false),
    FlagField<&TLcfItemItem::NoTerrainDamage>(28, "NoTerrainDamage", false),
    FlagField<&TLcfItemItem::Cursed>(29, "Cursed", false),
    FixedField<&TLcfItemItem::MedicineScope>(31, "MedicineScope", 0),
    IntField<&TLcfItemItem::HpPercent>(32, "HpPercent", 0),
    IntField<&TLcfItemItem::HpPoints>(33, "HpPoints", 0),
    IntField<&TLcfItemItem::MpPercent>(34, "MpPercent", 0),
    IntField<&TLcfItemItem::MpPoints>(35, "MpPoints", 0),
    FlagField<&TLcfItemItem::FieldOnly>(37, "FieldOnly", false),
    FlagField<&TLcfItemItem::DeadOnly>(38, "DeadOnly", false),
    IntField<&TLcfItemItem::MaxHpGain>(41, "MaxHpGain", 0),
    IntField<&TLcfItemItem::MaxMpGain>(42, "MaxMpGain", 0),
    IntField<&TLcfItemItem::AttackGain>(43, "AttackGain", 0),
    IntField<&TLcfItemItem::DefenseGain>(44, "DefenseGain", 0),
    IntField<&TLcfItemItem::SpiritGain>(45, "SpiritGain", 0),
    IntField<&TLcfItemItem::AgilityGain>(46, "AgilityGain", 0),
    FixedField<&TLcfItemItem::UseSkillDisplay>(51, "UseSkillDisplay", 0),
    IntField<&TLcfItemItem::Skill>(53, "Skill", 1),
    IntField<&TLcfItemItem::Switch>(55, "Switch", 1),
    FlagField<&TLcfItemItem::SwitchOnField>(57, "SwitchOnField", true),
    FlagField<&TLcfItemItem::SwitchInBattle>(58, "SwitchInBattle", false),
    IntField<&TLcfItemItem::ActorCount>(61, "ActorCount", 0),
    BlockField<&TLcfItemItem::ActorPermissions>(62, "ActorUsable"),
    IntField<&TLcfItemItem::StateCount>(63, "StateCount", 0),
    BlockField<&TLcfItemItem::States>(64, "States"),
    IntField<&TLcfItemItem::AttribCount>(65, "AttribCount", 0),
    BlockField<&TLcfItemItem::Attribs>(66, "Attribs"),
    IntField<&TLcfItemItem::StateChance>(67, "StateChance", 0),
    IntField<&TLcfItemItem::StateEffect>(68, "StateEffect", 0),
    IntField<&TLcfItemItem::Unused69>(69, "Unused69", -1),
    ListField<&TLcfItemItem::WeaponGraphics>(70, "WeaponGraphics"),
    FlagField<&TLcfItemItem::InvokeSkill>(71, "InvokeSkill", false),
    IntField<&TLcfItemItem::ClassCount>(72, "ClassCount", 0),
    BlockField<&TLcfItemItem::ClassPermissions>(73, "ClassUsable"),
    IntField<&TLcfItemItem::MissileArc>(75, "MissileArc", 0),
    IntField<&TLcfItemItem::MissileTarget>(76, "MissileTarget", 0),
};
static_assert(IsFieldTable(kItemFields));

}  // namespace

std::span<const TCatalogVarData> TLcfItemItem::Fields() const {
  return kItemFields;
}

std::span<const TLcfIdArray> TLcfItemItem::IdArrays() const {
  return kItemArrays;
}

void TLcfItemItem::Clear() {
  TLcfIdArrayItem::Clear();
  WeaponGraphics.AddNew();
}

bool TLcfItemItem::HasState(int32_t stateId) const {
  return IdArrayEntry(States, stateId, 0) != 0;
}

bool TLcfItemItem::HasAttrib(int32_t attribId) const {
  return IdArrayEntry(Attribs, attribId, 0) != 0;
}

bool TLcfItemItem::ActorUsable(int32_t actorId) const {
  return IdArrayEntry(ActorPermissions, actorId, 1) != 0;
}

bool TLcfItemItem::ClassUsable(int32_t entry) const {
  return IdArrayEntry(ClassPermissions, entry, 1) != 0;
}

bool TLcfItemItem::UsableByClass(int32_t classId) const {
  return classId < INT32_MAX && ClassUsable(classId + 1);
}

int32_t TLcfItemItem::EquipSlot() const {
  return IsWeapon() || IsArmour() ? ItemType - kItemWeapon : -1;
}

}  // namespace zenval
