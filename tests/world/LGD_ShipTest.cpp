#include "world/LGD_Ship.h"

#include <gtest/gtest.h>

#include <string>

#include "common/ByteReader.h"
#include "support/CatalogBytes.h"
#include "support/CharacterMap.h"

namespace zenval {
namespace {

class ShipTest : public testing::Test {
 protected:
  ShipTest() {
    TLcfSystem& system = DataBase.System;
    system.BoatName = "Raft";
    system.BoatIndex = 1;
    system.ShipName = "Vessels";
    system.ShipIndex = 2;
    system.AirshipName = "Vessels";
    system.AirshipIndex = 7;
    TLcfMapStartPosition& start = MapTree.StartPosition;
    start.BoatMap = 2;
    start.BoatX = 3;
    start.BoatY = 4;
    start.ShipMap = 5;
    start.ShipX = 6;
    start.ShipY = 7;
    start.AirshipMap = 8;
    start.AirshipX = 9;
    start.AirshipY = 10;
  }

  TLcfDataBase DataBase;
  TLcfMapTree MapTree;
  TTestMap Map;
};

TEST_F(ShipTest, AResetVehicleStandsAtItsKindsStartFacingLeftInTheDatabasesGraphic) {
  const struct {
    int32_t kind;
    int32_t map, x, y, speed;
    const char* graphic;
    int32_t index;
  } cases[] = {
      {kVehicleBoat, 2, 3, 4, 4, "Raft", 1},
      {kVehicleShip, 5, 6, 7, 4, "Vessels", 2},
      {kVehicleAirship, 8, 9, 10, 5, "Vessels", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    TLcfgShip vehicle(c.kind, Map, DataBase, MapTree);
    vehicle.X = 99;
    vehicle.RisingCount = 64;
    vehicle.SetGraphicOverride("Other", 3);
    vehicle.Reset();
    EXPECT_EQ(vehicle.VehicleKind, c.kind);
    EXPECT_EQ(vehicle.MapId, c.map);
    EXPECT_EQ(vehicle.X, c.x);
    EXPECT_EQ(vehicle.Y, c.y);
    EXPECT_EQ(vehicle.Speed, c.speed);
    EXPECT_EQ(vehicle.Direction, kDirLeft);
    EXPECT_EQ(vehicle.Facing, kDirLeft);
    EXPECT_EQ(vehicle.RisingCount, 0);
    EXPECT_EQ(vehicle.GraphicOverrideName, "");
    EXPECT_EQ(vehicle.GraphicName, c.graphic);
    EXPECT_EQ(vehicle.GraphicIndex, c.index);
  }
}

TEST_F(ShipTest, AnOverrideIsShownUntilOneEqualToTheDatabasesGraphicClearsIt) {
  TLcfgShip ship(kVehicleShip, Map, DataBase, MapTree);
  const struct {
    const char* name;
    int32_t index;
    const char* storedName;
    int32_t storedIndex;
    const char* shownName;
    int32_t shownIndex;
  } cases[] = {
      {"Galleon", 0, "Galleon", 0, "Galleon", 0},
      {"Vessels", 3, "Vessels", 3, "Vessels", 3},  // the database's sheet, another character
      {"vessels", 2, "vessels", 2, "vessels", 2},  // the names compare with their case
      {"Vessels", 2, "", 0, "Vessels", 2},         // the database's graphic itself
      {"", 5, "", 5, "Vessels", 2},                // no name: the database's graphic shows
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
    ship.SetGraphicOverride(c.name, c.index);
    ship.RefreshGraphic();
    EXPECT_EQ(ship.GraphicOverrideName, c.storedName);
    EXPECT_EQ(ship.GraphicOverrideIndex, c.storedIndex);
    EXPECT_EQ(ship.GraphicName, c.shownName);
    EXPECT_EQ(ship.GraphicIndex, c.shownIndex);
  }
}

TEST_F(ShipTest, ItsOwnFieldsFollowTheCharactersAndComeBackByteForByte) {
  TLcfgShip airship(kVehicleAirship, Map, DataBase, MapTree);
  airship.LandingCount = 200;
  airship.RisingCount = 8;
  airship.SetGraphicOverride("Balloon", 4);
  airship.RefreshGraphic();
  const Bytes bytes = Saved(airship);

  TLcfgShip loaded(kVehicleAirship, Map, DataBase, MapTree);
  TByteReader reader(bytes);
  loaded.LoadFromStream(reader);
  EXPECT_EQ(loaded.VehicleKind, kVehicleAirship);
  EXPECT_EQ(loaded.RisingCount, 8);
  EXPECT_EQ(loaded.LandingCount, 200);
  EXPECT_EQ(loaded.GraphicOverrideName, "Balloon");
  EXPECT_EQ(loaded.GraphicOverrideIndex, 4);
  EXPECT_EQ(loaded.MapId, 8);
  EXPECT_EQ(Saved(loaded), bytes);
}

// A save may name a kind that no vehicle has: it keeps it, and shows no database graphic.
TEST_F(ShipTest, AKindOutsideOneToThreeFromASaveHasNoDatabaseGraphic) {
  for (const int32_t kind : {0, 4, -1, 2147483647}) {
    SCOPED_TRACE(kind);
    TLcfgShip boat(kVehicleBoat, Map, DataBase, MapTree);
    boat.VehicleKind = kind;
    boat.RefreshGraphic();
    EXPECT_EQ(boat.GraphicName, "");
    EXPECT_EQ(boat.GraphicIndex, 0);
    boat.SetGraphicOverride("", 0);
    EXPECT_EQ(boat.GraphicOverrideName, "");
    boat.SetGraphicOverride("Raft", 1);
    boat.RefreshGraphic();
    EXPECT_EQ(boat.GraphicName, "Raft") << "the boat's graphic is no default for another kind";
    EXPECT_EQ(boat.VehicleKind, kind);
  }
}

TEST(VehicleKindOf, TakesTheCommandsNumbersZeroToTwoAndNothingElse) {
  const struct {
    int32_t number, kind;
  } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {-1, 0}, {2147483647, 0}, {-2147483647 - 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(VehicleKindOf(c.number), c.kind) << c.number;
}

}  // namespace
}  // namespace zenval
