#include "data/LD_Ground.h"

namespace zenval {

namespace {

constexpr TCatalogVarData kGroundFields[] = {
    StringField<&TLcfGroundItem::Name>(1, "Name").OmittedWhenEmpty(),
    IntField<&TLcfGroundItem::Damage>(2, "Damage", 0),
    IntField<&TLcfGroundItem::EncounterRate>(3, "EncounterRate", 100),
    StringField<&TLcfGroundItem::BackdropName>(4, "BackdropName").OmittedWhenEmpty(),
    FlagField<&TLcfGroundItem::BoatPass>(5, "BoatPass", false),
    FlagField<&TLcfGroundItem::ShipPass>(6, "ShipPass", false),
    FlagField<&TLcfGroundItem::AirshipPass>(7, "AirshipPass", true),
    FlagField<&TLcfGroundItem::AirshipLand>(9, "AirshipLand", true),
    FixedField<&TLcfGroundItem::BushDepth>(11, "BushDepth", 0),
    RecordField<&TLcfGroundItem::FootstepSound>(15, "FootstepSound"),
    FlagField<&TLcfGroundItem::FootstepEveryStep>(16, "FootstepEveryStep", false),
    IntField<&TLcfGroundItem::BackdropType>(17, "BackdropType", 0),
    StringField<&TLcfGroundItem::Layer1Name>(21, "Layer1Name").OmittedWhenEmpty(),
    FlagField<&TLcfGroundItem::Layer1LoopX>(22, "Layer1LoopX", false),
    FlagField<&TLcfGroundItem::Layer1LoopY>(23, "Layer1LoopY", false),
    IntField<&TLcfGroundItem::Layer1SpeedX>(24, "Layer1SpeedX", 0),
    IntField<&TLcfGroundItem::Layer1SpeedY>(25, "Layer1SpeedY", 0),
    FlagField<&TLcfGroundItem::UseLayer2>(30, "UseLayer2", false),
    StringField<&TLcfGroundItem::Layer2Name>(31, "Layer2Name").OmittedWhenEmpty(),
    FlagField<&TLcfGroundItem::Layer2LoopX>(32, "Layer2LoopX", false),
    FlagField<&TLcfGroundItem::Layer2LoopY>(33, "Layer2LoopY", false),
    IntField<&TLcfGroundItem::Layer2SpeedX>(34, "Layer2SpeedX", 0),
    IntField<&TLcfGroundItem::Layer2SpeedY>(35, "Layer2SpeedY", 0),
    IntField<&TLcfGroundItem::SpecialConditions>(40, "SpecialConditions", 0),
    IntField<&TLcfGroundItem::FirstStrikeChance>(41, "FirstStrikeChance", 15),
    IntField<&TLcfGroundItem::BackAttackChance>(42, "BackAttackChance", 10),
    IntField<&TLcfGroundItem::SurroundChance>(43, "SurroundChance", 10),
    IntField<&TLcfGroundItem::PincerChance>(44, "PincerChance", 5),
    IntField<&TLcfGroundItem::Unused45>(45, "Unused45", 0),
    IntField<&TLcfGroundItem::BattleFieldTop>(46, "BattleFieldTop", 120),
    IntField<&TLcfGroundItem::BattleFieldAngle>(47, "BattleFieldAngle", 392),
    IntField<&TLcfGroundItem::BattleFieldShift>(48, "BattleFieldShift", 16000),
};
static_assert(IsFieldTable(kGroundFields));

}  // namespace

std::span<const TCatalogVarData> TLcfGroundItem::Fields() const {
  return kGroundFields;
}

int32_t RollBattleCondition(const TLcfGroundItem* terrain, IRandom& random) {
  if (terrain == nullptr) return kBattleNormal;
  const struct {
    int32_t Bit;
    int32_t Chance;
    int32_t Condition;
  } tries[] = {
      {TLcfGroundItem::kMayFirstStrike, terrain->FirstStrikeChance, kBattleFirstStrike},
      {TLcfGroundItem::kMayBackAttack, terrain->BackAttackChance, kBattleBackAttack},
      {TLcfGroundItem::kMaySurround, terrain->SurroundChance, kBattleSurround},
      {TLcfGroundItem::kMayPincer, terrain->PincerChance, kBattlePincer},
  };
  for (const auto& attempt : tries)
    if ((terrain->SpecialConditions & attempt.Bit) != 0 && random.Random(100) < attempt.Chance)
      return attempt.Condition;
  return kBattleNormal;
}

}  // namespace zenval
