#include "data/LD_Player.h"

#include <algorithm>

namespace zenval {

namespace {

constexpr TCatalogVarData kLearningFields[] = {
    IntField<&TLcfLearningItem::Level>(1, "Level", 1),
    IntField<&TLcfLearningItem::Skill>(2, "Skill", 1),
};
static_assert(IsFieldTable(kLearningFields));

constexpr TLcfIdArray kActorClassArrays[] = {
    {71, kMiddleRank, true},
    {73, kMiddleRank, true},
};

constexpr TCatalogVarData kPlayerFields[] = {
    StringField<&TLcfPlayerItem::Name>(1, "Name").OmittedWhenEmpty(),
    StringField<&TLcfPlayerItem::Title>(2, "Title").OmittedWhenEmpty(),
    StringField<&TLcfPlayerItem::CharSetName>(3, "CharSetName").OmittedWhenEmpty(),
    IntField<&TLcfPlayerItem::CharSetIndex>(4, "CharSetIndex", 0),
    FlagField<&TLcfPlayerItem::CharSetTransparent>(5, "CharSetTransparent", false),
    IntField<&TLcfPlayerItem::InitialLevel>(7, "InitialLevel", 1),
    IntField<&TLcfPlayerItem::FinalLevel>(8, "FinalLevel", 99),
    FlagField<&TLcfPlayerItem::CriticalHits>(9, "CriticalHits", true),
    IntField<&TLcfPlayerItem::CriticalChance>(10, "CriticalChance", 30),
    StringField<&TLcfPlayerItem::FaceName>(15, "FaceName").OmittedWhenEmpty(),
    IntField<&TLcfPlayerItem::FaceIndex>(16, "FaceIndex", 0),
    FlagField<&TLcfPlayerItem::TwoWeapons>(21, "TwoWeapons", false),
    FlagField<&TLcfPlayerItem::LockEquipment>(22, "LockEquipment", false),
    FlagField<&TLcfPlayerItem::AutoBattle>(23, "AutoBattle", false),
    FlagField<&TLcfPlayerItem::StrongDefense>(24, "StrongDefense", false),
    FixedField<&TLcfPlayerItem::Curves>(31, "Curves", 1),
    IntField<&TLcfPlayerItem::ExpBase>(41, "ExpBase", 300),
    IntField<&TLcfPlayerItem::ExpInflation>(42, "ExpInflation", 300),
    IntField<&TLcfPlayerItem::ExpCorrection>(43, "ExpCorrection", 0),
    FixedField<&TLcfPlayerItem::InitialEquipment>(51, "InitialEquipment", 0),
    IntField<&TLcfPlayerItem::UnarmedAnimation>(56, "UnarmedAnimation", 1),
    IntField<&TLcfPlayerItem::InitialClass>(57, "InitialClass", 0),
    IntField<&TLcfPlayerItem::Unused58>(58, "Unused58", 0),
    IntField<&TLcfPlayerItem::BattleX>(59, "BattleX", 220),
    IntField<&TLcfPlayerItem::BattleY>(60, "BattleY", 120),
    IntField<&TLcfPlayerItem::BattleGraphic>(62, "BattleGraphic", 1),
    ListField<&TLcfPlayerItem::Skills>(63, "Skills"),
    IntField<&TLcfPlayerItem::Unused64>(64, "Unused64", 0),
    FlagField<&TLcfPlayerItem::Unused66>(66, "Unused66", false),
    StringField<&TLcfPlayerItem::Unused67>(67, "Unused67").OmittedWhenEmpty(),
    IntField<&TLcfPlayerItem::StateRankCount>(71, "StateRankCount", 0),
    BlockField<&TLcfPlayerItem::StateRanks>(72, "StateRanks"),
    IntField<&TLcfPlayerItem::AttribRankCount>(73, "AttribRankCount", 0),
    BlockField<&TLcfPlayerItem::AttribRanks>(74, "AttribRanks"),
    FixedField<&TLcfPlayerItem::BattleCommands>(80, "BattleCommands", kNoCommand),
};
static_assert(IsFieldTable(kPlayerFields));

}  // namespace

std::span<const TCatalogVarData> TLcfLearningItem::Fields() const {
  return kLearningFields;
}

void TLcfActorClassItem::Clear() {
  TLcfIdArrayItem::Clear();
  std::fill_n(Curves.begin() + kCurveMaxMp * kMaxLevel, kMaxLevel, uint16_t{0});
}

int32_t TLcfActorClassItem::CurveValue(int32_t curve, int32_t level) const {
  if (curve < 0 || curve >= kCurveCount || level < 1 || level > kMaxLevel) return 0;
  return Curves[static_cast<size_t>(curve * kMaxLevel + level - 1)];
}

int32_t TLcfActorClassItem::CommandAt(int32_t index) const {
  return index >= 0 && index < kCommandsRead ? BattleCommands[static_cast<size_t>(index)]
                                             : kNoCommand;
}

int32_t TLcfActorClassItem::StateRank(int32_t stateId) const {
  return IdArrayEntry(StateRanks, stateId, kMiddleRank);
}

int32_t TLcfActorClassItem::AttribRank(int32_t attribId) const {
  return IdArrayEntry(AttribRanks, attribId, kMiddleRank);
}

std::span<const TLcfIdArray> TLcfActorClassItem::IdArrays() const {
  return kActorClassArrays;
}

std::span<const TCatalogVarData> TLcfPlayerItem::Fields() const {
  return kPlayerFields;
}

int32_t TLcfPlayerItem::InitialEquipmentAt(int32_t slot) const {
  return slot >= 0 && slot < kEquipmentSlotCount ? InitialEquipment[static_cast<size_t>(slot)] : 0;
}

double TLcfPlayerItem::CriticalRate() const {
  return CriticalHits && CriticalChance > 0 ? 100.0 / CriticalChance : 0.0;
}

}  // namespace zenval
