#include "world/LGD_Ship.h"

#include <climits>
#include <iterator>
#include <vector>

namespace zenval {
namespace {

using S = TLcfgShip;

constexpr TCatalogVarData kShipFields[] = {
    IntField<&S::VehicleKind>(101, "VehicleKind", 0),
    IntField<&S::RisingCount>(106, "RisingCount", 0),
    IntField<&S::LandingCount>(107, "LandingCount", 0),
    StringField<&S::GraphicOverrideName>(111, "GraphicOverrideName").OmittedWhenEmpty(),
    IntField<&S::GraphicOverrideIndex>(112, "GraphicOverrideIndex", 0),
};
static_assert(IsFieldTable(kShipFields));

constexpr int32_t kWaterSpeed = 4;
constexpr int32_t kAirshipSpeed = 5;

}  // namespace

TLcfgShip::TLcfgShip(int32_t kind, TCharacterMap& map, const TLcfDataBase& database,
                     const TLcfMapTree& mapTree)
    : TLcfgCharacter(0, map), Kind_(kind), DataBase_(database), MapTree_(mapTree) {
  Reset();
}

std::span<const TCatalogVarData> TLcfgShip::Fields() const {
  static const std::vector<TCatalogVarData> fields = [base = TLcfgCharacter::Fields()] {
    std::vector<TCatalogVarData> all(base.begin(), base.end());
    all.insert(all.end(), std::begin(kShipFields), std::end(kShipFields));
    return all;
  }();
  return fields;
}

int32_t TLcfgShip::OmittedValue(const TCatalogVarData& field) const {
  for (const int32_t* always : {&MapId, &X, &Y, &Speed})
    if (field.Describes(*this, always)) return INT32_MIN;
  return TLcfgCharacter::OmittedValue(field);
}

void TLcfgShip::Reset() {
  Clear();
  VehicleKind = Kind_;
  const TLcfMapStartPosition& start = MapTree_.StartPosition;
  Place(start.StartMap(Kind_), start.StartX(Kind_), start.StartY(Kind_));
  Speed = Kind_ == kVehicleAirship ? kAirshipSpeed : kWaterSpeed;
  FaceLeft();
  RefreshGraphic();
}

void TLcfgShip::DecideMove() {
  RunForcedRoute();
}

const std::string& TLcfgShip::DataBaseName() const {
  static const std::string kNone;
  const TLcfSystem& system = DataBase_.System;
  switch (VehicleKind) {
    case kVehicleBoat:
      return system.BoatName;
    case kVehicleShip:
      return system.ShipName;
    case kVehicleAirship:
      return system.AirshipName;
    default:
      return kNone;
  }
}

int32_t TLcfgShip::DataBaseIndex() const {
  const TLcfSystem& system = DataBase_.System;
  switch (VehicleKind) {
    case kVehicleBoat:
      return system.BoatIndex;
    case kVehicleShip:
      return system.ShipIndex;
    case kVehicleAirship:
      return system.AirshipIndex;
    default:
      return 0;
  }
}

const std::string& TLcfgShip::EffectiveGraphicName() const {
  return GraphicOverrideName.empty() ? DataBaseName() : GraphicOverrideName;
}

int32_t TLcfgShip::EffectiveGraphicIndex() const {
  return GraphicOverrideName.empty() ? DataBaseIndex() : GraphicOverrideIndex;
}

// The sheet is acquired when the vehicle is drawn, so that a game whose vehicles never show
// needs none of their files.
void TLcfgShip::RefreshGraphic() {
  GraphicName = EffectiveGraphicName();
  GraphicIndex = EffectiveGraphicIndex();
}

void TLcfgShip::SetGraphicOverride(const std::string& name, int32_t index) {
  GraphicOverrideName = name;
  GraphicOverrideIndex = index;
  if (name == DataBaseName() && index == DataBaseIndex()) {
    GraphicOverrideName.clear();
    GraphicOverrideIndex = 0;
  }
}

void TLcfgShip::FaceLeft() {
  Direction = kDirLeft;
  Facing = kDirLeft;
}

}  // namespace zenval
