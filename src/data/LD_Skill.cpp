#include "data/LD_Skill.h"

namespace zenval {

namespace {

constexpr TLcfIdArray kSkillArrays[] = {
    {41, 0, true},
    {43, 0, true},
};

constexpr TCatalogVarData kSkillFields[] = {
    StringField<&TLcfSkillItem::Name>(1, "Name").OmittedWhenEmpty(),
    StringField<&TLcfSkillItem::Description>(2, "Description").OmittedWhenEmpty(),
    StringField<&TLcfSkillItem::Unused3>(3, "Unused3").OmittedWhenEmpty(),
    StringField<&TLcfSkillItem::Unused4>(4, "Unused4").OmittedWhenEmpty(),
    IntField<&TLcfSkillItem::FailureKind>(7, "FailureKind", 0),
    FixedField<&TLcfSkillItem::SkillType>(8, "SkillType", kSkillNormal),
    IntField<&TLcfSkillItem::MpPercent>(9, "MpPercent", 0),
    IntField<&TLcfSkillItem::MpCostPercent>(10, "MpCostPercent", 0),
    IntField<&TLcfSkillItem::MpCost>(11, "MpCost", 0),
    FixedField<&TLcfSkillItem::Scope>(12, "Scope", 0),
    IntField<&TLcfSkillItem::Switch>(13, "Switch", 1),
    IntField<&TLcfSkillItem::Animation>(14, "Animation", 1),
    RecordField<&TLcfSkillItem::Sound>(16, "Sound"),
    FlagField<&TLcfSkillItem::UsableOnField>(18, "UsableOnField", true),
    FlagField<&TLcfSkillItem::UsableInBattle>(19, "UsableInBattle", false),
    IntField<&TLcfSkillItem::ReverseStates>(20, "ReverseStates", 0),
    IntField<&TLcfSkillItem::AttackInfluence>(21, "AttackInfluence", 0),
    IntField<&TLcfSkillItem::SpiritInfluence>(22, "SpiritInfluence", 3),
    IntField<&TLcfSkillItem::Variance>(23, "Variance", 4),
    IntField<&TLcfSkillItem::BaseEffect>(24, "BaseEffect", 0),
    IntField<&TLcfSkillItem::HitRate>(25, "HitRate", 100),
    FlagField<&TLcfSkillItem::AffectHp>(31, "AffectHp", false),
    FlagField<&TLcfSkillItem::AffectMp>(32, "AffectMp", false),
    FlagField<&TLcfSkillItem::AffectAttack>(33, "AffectAttack", false),
    FlagField<&TLcfSkillItem::AffectDefense>(34, "AffectDefense", false),
    FlagField<&TLcfSkillItem::AffectSpirit>(35, "AffectSpirit", false),
    FlagField<&TLcfSkillItem::AffectAgility>(36, "AffectAgility", false),
    FlagField<&TLcfSkillItem::Absorb>(37, "Absorb", false),
    FlagField<&TLcfSkillItem::IgnoreDefense>(38, "IgnoreDefense", false),
    FlagField<&TLcfSkillItem::Unused39>(39, "Unused39", false),
    IntField<&TLcfSkillItem::StateCount>(41, "StateCount", 0),
    BlockField<&TLcfSkillItem::States>(42, "States"),
    IntField<&TLcfSkillItem::AttribCount>(43, "AttribCount", 0),
    BlockField<&TLcfSkillItem::Attribs>(44, "Attribs"),
    FlagField<&TLcfSkillItem::AffectAttribs>(45, "AffectAttribs", false),
    IntField<&TLcfSkillItem::Unused49>(49, "Unused49", -1),
    ListField<&TLcfSkillItem::BattleGraphics>(50, "BattleGraphics"),
};
static_assert(IsFieldTable(kSkillFields));

}  // namespace

std::span<const TCatalogVarData> TLcfSkillItem::Fields() const {
  return kSkillFields;
}

std::span<const TLcfIdArray> TLcfSkillItem::IdArrays() const {
  return kSkillArrays;
}

void TLcfSkillItem::Clear() {
  TLcfIdArrayItem::Clear();
  BattleGraphics.AddNew();
}

bool TLcfSkillItem::HasState(int32_t stateId) const {
  return IdArrayEntry(States, stateId, 0) != 0;
}

bool TLcfSkillItem::HasAttrib(int32_t attribId) const {
  return IdArrayEntry(Attribs, attribId, 0) != 0;
}

bool TLcfSkillItem::IsNormalSkill() const {
  return SkillType == kSkillNormal || SkillType >= kSkillFirstSubset;
}

int32_t TLcfSkillItem::SkillSubset() const {
  return SkillType >= kSkillFirstSubset ? SkillType - kSkillFirstSubset : -1;
}

}  // namespace zenval
