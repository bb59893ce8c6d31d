#pragma once

// The boat, the ship and the airship: map characters that the hero may ride. Each keeps its
// kind, the airship's take-off and landing counters and the graphic that an event command chose
// in place of the database's.

#include <cstdint>
#include <span>
#include <string>

#include "data/DataBaseObj.h"
#include "data/LD_MapTree.h"
#include "world/LGD_Character.h"

namespace zenval {

// The vehicle kinds, which are also the hero's Vehicle while riding.
inline constexpr int32_t kVehicleBoat = 1;
inline constexpr int32_t kVehicleShip = 2;
inline constexpr int32_t kVehicleAirship = 3;

// An event command's vehicle number (0 boat, 1 ship, 2 airship) as its kind; 0 for others.
constexpr int32_t VehicleKindOf(int32_t number) {
  return number >= 0 && number <= 2 ? number + 1 : 0;
}

class TLcfgShip final : public TLcfgCharacter {
 public:
  // kind is 1 boat, 2 ship, 3 airship; map, database and mapTree outlive the vehicle.
  TLcfgShip(int32_t kind, TCharacterMap& map, const TLcfDataBase& database,
            const TLcfMapTree& mapTree);
  std::span<const TCatalogVarData> Fields() const override;
  // None for the map, the tile and the speed, which a character always writes.
  int32_t OmittedValue(const TCatalogVarData& field) const override;

  // Cleared, then at the map tree's start for its kind, facing left, in the database's
  // graphic.
  void Reset();
  // Nobody rides it yet: it moves only by forced routes.
  void DecideMove() override;

  // The override when one is set, else the database's graphic for the kind (empty and 0 for a
  // kind outside 1 … 3).
  const std::string& EffectiveGraphicName() const;
  int32_t EffectiveGraphicIndex() const;
  // The effective graphic becomes the one shown.
  void RefreshGraphic();
  // An override equal to the database's graphic clears it.
  void SetGraphicOverride(const std::string& name, int32_t index);
  void FaceLeft();

  int32_t VehicleKind{};
  int32_t RisingCount{};
  int32_t LandingCount{};
  std::string GraphicOverrideName;
  int32_t GraphicOverrideIndex{};

 private:
  const std::string& DataBaseName() const;
  int32_t DataBaseIndex() const;

  const int32_t Kind_;
  const TLcfDataBase& DataBase_;
  const TLcfMapTree& MapTree_;
};

}  // namespace zenval
