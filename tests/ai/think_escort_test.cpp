// Scenarios of escorts and companions on small maps: a destroyer stays beside its landing ship, escort limits for
// ships and aircraft, and a tank that keeps near a transport vehicle.
#include "ai/think_escort.h"

#include <gtest/gtest.h>

#include "mission_scenario.h"
#include "model/game_types.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop_record.h"
#include "model/weapons/weapon.h"

using small_game::FuelledWeapon;
using small_game::ThinkArmouredCar;
using small_game::ThinkPlane;
using small_game::ThinkWarship;

namespace {

using mission_test::MissionScenario;

// These ids are keys into the weapon table that EscortScenario fills. AddTroop, Weapon and the
// weapon helpers take the same numbers, so each must stay distinct.
constexpr int kLandingShip = 1;
constexpr int kDestroyer = 2;
constexpr int kTransportPlane = 3;
constexpr int kFighter = 4;
constexpr int kTransportTruck = 5;
constexpr int kTank = 6;
constexpr int kBomber = 7;
// A carry class whose troops take off from their carrier by themselves.
constexpr int kFighterCarryClass = 2;
constexpr int kSea = 30;

class EscortScenario : public MissionScenario {
 public:
  // Both kinds of map share one weapon table. Only the sea tests repaint the ground; with sea
  // false the cells keep what MissionScenario laid down.
  EscortScenario(int width, int height, bool sea) : MissionScenario(width, height) {
    if (sea) Fill(kSea);
    AddWeapon(FuelledWeapon(kLandingShip, 45, 4).Layer(kLayerSea));
    AddWeapon(ThinkWarship(kDestroyer));
    AddWeapon(ThinkPlane(kTransportPlane, 15, 8));
    AddWeapon(ThinkPlane(kFighter, 1, 10));
    AddWeapon(FuelledWeapon(kTransportTruck, 32, 6));
    AddWeapon(ThinkArmouredCar(kTank));
    AddWeapon(ThinkPlane(kBomber, 7, 8));
  }
};

TEST(ThinkEscort, ADestroyerStaysBesideItsLandingShip) {
  EscortScenario s(24, 6, true);
  const int ship = s.AddTroop({.weapon = kLandingShip, .column = 8, .row = 2});
  // The destroyer starts five columns from the ship, so the limit of three hexes checked below can
  // only be met if the order really moved it.
  const int destroyer = s.AddTroop({.weapon = kDestroyer, .column = 3, .row = 3});
  s.RunCode(kThinkEscortShip, destroyer);
  ASSERT_EQ(s.TroopRecord(0, destroyer).mission.kind, kMissionShipEscort);
  EXPECT_EQ(s.TroopRecord(0, destroyer).mission.values[2], ship);
  EXPECT_LE(s.DistanceTo(destroyer, 8, 2), 3) << "beside its ship";
  // The ship sails east turn by turn; the escort keeps within three hexes of it.
  for (int column = 12; column <= 20; column += 4) {
    // The ship is set down by hand, four columns further each time (12, 16, 20), before the turn
    // passes and the escort is ordered. The order therefore has to find the ship's new place; a
    // goal kept from the turn before would fall behind.
    s.MoveTroop(0, ship, column, 2);
    s.NextTurn(destroyer);
    s.RunCode(kThinkEscortShip, destroyer);
    EXPECT_EQ(s.TroopRecord(0, destroyer).mission.values[2], ship);
    EXPECT_LE(s.DistanceTo(destroyer, column, 2), 3) << "ship at column " << column;
  }
  // When the ship is gone the escort stays where it is and its mission is void.
  s.TroopRecord(0, ship).state = 0;
  s.NextTurn(destroyer);
  // The position is read after NextTurn, so the comparison covers the order alone.
  const KWTCHexPos before = s.At(destroyer);
  EXPECT_FALSE(s.RunCode(kThinkEscortShip, destroyer));
  EXPECT_EQ(s.At(destroyer), before);
}

TEST(ThinkEscort, AnEmptyLandingShipTakesOneEscortALoadedOneTwo) {
  EscortScenario s(24, 6, true);
  const int ship = s.AddTroop({.weapon = kLandingShip, .column = 12, .row = 2});
  const int first = s.AddTroop({.weapon = kDestroyer, .column = 3, .row = 1});
  const int second = s.AddTroop({.weapon = kDestroyer, .column = 3, .row = 4});
  s.RunCode(kThinkEscortShip, first);
  EXPECT_EQ(s.TroopRecord(0, first).mission.kind, kMissionShipEscort);
  // The order of the calls matters: the first destroyer already holds its mission when the second
  // asks, and that mission fills the one place.
  EXPECT_FALSE(s.RunCode(kThinkEscortShip, second)) << "empty: one escort";
  EXPECT_EQ(s.TroopRecord(0, second).mission.kind, 0);
  // Only the flag changes between the refusal above and the success below; no cargo is put aboard.
  // The limit of two thus hangs on kTroopCarrying.
  s.TroopRecord(0, ship).flags |= kTroopCarrying;
  s.RunCode(kThinkEscortShip, second);
  EXPECT_EQ(s.TroopRecord(0, second).mission.kind, kMissionShipEscort);
  EXPECT_EQ(s.TroopRecord(0, second).mission.values[2], ship);
  // Unloaded again, the ship has one escort too many: both missions are void.
  s.TroopRecord(0, ship).flags &= static_cast<std::uint16_t>(~kTroopCarrying);
  // Both escorts are refused, the earlier one too, although one of them alone would be within the
  // limit.
  for (const int escort : {first, second}) {
    s.NextTurn(escort);
    const KWTCHexPos before = s.At(escort);
    EXPECT_FALSE(s.RunCode(kThinkEscortShip, escort));
    EXPECT_EQ(s.At(escort), before);
  }
}

TEST(ThinkEscort, ALoadedAircraftTakesTwoEscortsAndLosesThemWhenItHasDroppedItsCargo) {
  EscortScenario s(24, 6, false);
  const int plane = s.AddTroop({.weapon = kTransportPlane, .column = 14, .row = 2});
  s.TroopRecord(0, plane).flags |= kTroopCarrying;
  int fighters[3];
  // Three fighters are one more than the limit of two, and the order in which they run decides who
  // gets a place. They start 12 columns away with a movement of 10, enough to come within three
  // hexes in one turn.
  for (int i = 0; i < 3; ++i) fighters[i] = s.AddTroop({.weapon = kFighter, .column = 2, .row = 1 + i});
  for (int i = 0; i < 3; ++i) s.RunCode(kThinkEscortAircraft, fighters[i]);
  EXPECT_EQ(s.TroopRecord(0, fighters[0]).mission.kind, kMissionAirEscort);
  EXPECT_EQ(s.TroopRecord(0, fighters[1]).mission.kind, kMissionAirEscort);
  EXPECT_EQ(s.TroopRecord(0, fighters[2]).mission.kind, 0) << "never a third escort";
  EXPECT_LE(s.DistanceTo(fighters[0], 14, 2), 3);
  // An empty landing ship may still have one escort, an empty aircraft none, so even the first
  // fighter loses its mission here.
  s.TroopRecord(0, plane).flags &= static_cast<std::uint16_t>(~kTroopCarrying);
  s.NextTurn(fighters[0]);
  const KWTCHexPos before = s.At(fighters[0]);
  EXPECT_FALSE(s.RunCode(kThinkEscortAircraft, fighters[0])) << "nothing left to guard";
  EXPECT_EQ(s.At(fighters[0]), before);
}

TEST(ThinkEscort, ATankKeepsNearATransportVehicleTwoCompanionsAtMost) {
  EscortScenario s(24, 6, false);
  const int truck = s.AddTroop({.weapon = kTransportTruck, .column = 10, .row = 2});
  // From above and below the truck the nearest hexes beside it differ.
  const int rows[3] = {0, 4, 5};
  int tanks[3];
  // All tanks are placed before the first one is ordered. The first two orders take both places,
  // and the tank in row 5 must be left without a mission and unmoved.
  for (int i = 0; i < 3; ++i) tanks[i] = s.AddTroop({.weapon = kTank, .column = 5, .row = rows[i]});
  for (int i = 0; i < 3; ++i) s.RunCode(kThinkAccompanyTruck, tanks[i]);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(s.TroopRecord(0, tanks[i]).mission.kind, kMissionCompanion);
    EXPECT_EQ(s.TroopRecord(0, tanks[i]).mission.values[2], truck);
    EXPECT_LE(s.DistanceTo(tanks[i], 10, 2), 2) << "tank " << i;
  }
  EXPECT_EQ(s.TroopRecord(0, tanks[2]).mission.kind, 0);
  EXPECT_EQ(s.At(tanks[2]), (KWTCHexPos{5, 5}));
}

TEST(ThinkEscort, ACompanionAboardACarrierKeepsItsMissionButLooksForNoNewOne) {
  EscortScenario s(24, 6, false);
  const int bomber = s.AddTroop({.weapon = kBomber, .column = 14, .row = 2});
  const int plane = s.AddTroop({.weapon = kTransportPlane, .column = 6, .row = 2});
  // The plane's cargo mask and the fighter's carry class get the same value, so that the plane can
  // take the fighter aboard.
  s.Weapon(kTransportPlane).cargoMasks[0] = kFighterCarryClass;
  s.Weapon(kTransportPlane).cargoCapacities[0] = 10;
  s.Weapon(kFighter).carryClass = kFighterCarryClass;
  // The fighter shares the plane's hex, so it is not stood on the map itself.
  const int fighter = s.AddTroop({.weapon = kFighter, .column = 6, .row = 2, .stand = false});
  s.Board(0, fighter, plane);
  ASSERT_TRUE(s.TroopRecord(0, fighter).IsAboard());
  EXPECT_FALSE(s.RunCode(kThinkAccompanyAir, fighter));
  EXPECT_EQ(s.TroopRecord(0, fighter).mission.kind, 0) << "aboard: no search";
  // The mission is written by hand because the search was just refused. The third value after the
  // kind is values[2], the index of the troop to accompany.
  s.TroopRecord(0, fighter).mission =
      KWTCTroopMission(kMissionCompanion, 0, 0, static_cast<std::int16_t>(bomber), 0, 0);
  s.RunCode(kThinkAccompanyAir, fighter);
  EXPECT_EQ(s.TroopRecord(0, fighter).mission.values[2], bomber);
  // The plane is eight columns from the bomber, so a distance of four or less shows that the
  // fighter has left its carrier.
  EXPECT_LE(s.DistanceTo(fighter, 14, 2), 4) << "it flies off to its bomber";
}

}  // namespace
