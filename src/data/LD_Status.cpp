#include "data/LD_Status.h"

namespace zenval {

namespace {

constexpr TCatalogVarData kStatusFields[] = {
    StringField<&TLcfStatusItem::Name>(1, "Name").OmittedWhenEmpty(),
    FixedField<&TLcfStatusItem::Persistence>(2, "Persistence", 0),
    IntField<&TLcfStatusItem::Color>(3, "Color", 6),
    IntField<&TLcfStatusItem::Priority>(4, "Priority", 50),
    FixedField<&TLcfStatusItem::Restriction>(5, "Restriction", kRestrictNone),
    IntField<&TLcfStatusItem::ChanceA>(11, "ChanceA", 100),
    IntField<&TLcfStatusItem::ChanceB>(12, "ChanceB", 80),
    IntField<&TLcfStatusItem::ChanceC>(13, "ChanceC", 60),
    IntField<&TLcfStatusItem::ChanceD>(14, "ChanceD", 30),
    IntField<&TLcfStatusItem::ChanceE>(15, "ChanceE", 0),
    IntField<&TLcfStatusItem::HoldTurns>(21, "HoldTurns", 0),
    IntField<&TLcfStatusItem::RecoveryChance>(22, "RecoveryChance", 0),
    IntField<&TLcfStatusItem::DamageRecoveryChance>(23, "DamageRecoveryChance", 0),
    IntField<&TLcfStatusItem::ParameterChange>(30, "ParameterChange", 0),
    FlagField<&TLcfStatusItem::AffectAttack>(31, "AffectAttack", false),
    FlagField<&TLcfStatusItem::AffectDefense>(32, "AffectDefense", false),
    FlagField<&TLcfStatusItem::AffectSpirit>(33, "AffectSpirit", false),
    FlagField<&TLcfStatusItem::AffectAgility>(34, "AffectAgility", false),
    IntField<&TLcfStatusItem::HitRate>(35, "HitRate", 100),
    FlagField<&TLcfStatusItem::EvadePhysical>(36, "EvadePhysical", false),
    FlagField<&TLcfStatusItem::ReflectSkills>(37, "ReflectSkills", false),
    FlagField<&TLcfStatusItem::LockEquipment>(38, "LockEquipment", false),
    IntField<&TLcfStatusItem::BattlePose>(39, "BattlePose", 6),
    FlagField<&TLcfStatusItem::SealByAttack>(41, "SealByAttack", false),
    IntField<&TLcfStatusItem::AttackSealLimit>(42, "AttackSealLimit", 0),
    FlagField<&TLcfStatusItem::SealBySpirit>(43, "SealBySpirit", false),
    IntField<&TLcfStatusItem::SpiritSealLimit>(44, "SpiritSealLimit", 0),
    IntField<&TLcfStatusItem::HpChangeType>(45, "HpChangeType", 0),
    IntField<&TLcfStatusItem::MpChangeType>(46, "MpChangeType", 0),
    StringField<&TLcfStatusItem::Message1>(51, "Message1").OmittedWhenEmpty(),
    StringField<&TLcfStatusItem::Message2>(52, "Message2").OmittedWhenEmpty(),
    StringField<&TLcfStatusItem::Message3>(53, "Message3").OmittedWhenEmpty(),
    StringField<&TLcfStatusItem::Message4>(54, "Message4").OmittedWhenEmpty(),
    StringField<&TLcfStatusItem::Message5>(55, "Message5").OmittedWhenEmpty(),
    IntField<&TLcfStatusItem::HpTurnPercent>(61, "HpTurnPercent", 0),
    IntField<&TLcfStatusItem::HpTurnPoints>(62, "HpTurnPoints", 0),
    IntField<&TLcfStatusItem::HpStepInterval>(63, "HpStepInterval", 0),
    IntField<&TLcfStatusItem::HpStepPoints>(64, "HpStepPoints", 0),
    IntField<&TLcfStatusItem::MpTurnPercent>(65, "MpTurnPercent", 0),
    IntField<&TLcfStatusItem::MpTurnPoints>(66, "MpTurnPoints", 0),
    IntField<&TLcfStatusItem::MpStepInterval>(67, "MpStepInterval", 0),
    IntField<&TLcfStatusItem::MpStepPoints>(68, "MpStepPoints", 0),
};
static_assert(IsFieldTable(kStatusFields));

constexpr int32_t kKnockOutColor = 5;
constexpr int32_t kKnockOutPriority = 100;

}  // namespace

std::span<const TCatalogVarData> TLcfStatusItem::Fields() const {
  return kStatusFields;
}

void TLcfStatusItem::Clear() {
  TCatalogItem::Clear();
  if (Id() != kKnockOutState) return;
  Persistence = 1;
  Color = kKnockOutColor;
  Priority = kKnockOutPriority;
  Restriction = kRestrictNoAction;
}

int32_t TLcfStatusItem::OmittedValue(const TCatalogVarData& field) const {
  if (Id() == kKnockOutState) {
    if (field.Describes(*this, &Color)) return kKnockOutColor;
    if (field.Describes(*this, &Priority)) return kKnockOutPriority;
  }
  return TCatalogItem::OmittedValue(field);
}

void TLcfStatusItem::Loaded() {
  if (Id() == kKnockOutState) {
    Message3.clear();
    Message4.clear();
  }
  TCatalogItem::Loaded();
}

int32_t TLcfStatusItem::Chance(int32_t rank) const {
  const int32_t chances[] = {ChanceA, ChanceB, ChanceC, ChanceD, ChanceE};
  return rank >= 0 && rank < 5 ? chances[rank] : 0;
}

}  // namespace zenval
