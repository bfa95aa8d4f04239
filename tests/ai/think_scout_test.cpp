// Scenarios of scouting, advance and sea stations on small maps: a reconnaissance plane heads for the sector its camp
// does not see and watches an ownerless building, a tank advances on the sector where the enemy is strong.
#include "ai/think_scout.h"

#include <gtest/gtest.h>

#include "ai/sector_map.h"
#include "mission_scenario.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/terrain.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop_record.h"
#include "model/weapons/weapon.h"

using small_game::ThinkArmouredCar;
using small_game::ThinkPlane;
using small_game::ThinkWarship;

namespace {

using mission_test::kEnemy;
using mission_test::MissionScenario;

constexpr int kScoutPlane = 1;
constexpr int kTank = 2;
constexpr int kWarship = 3;
constexpr int kTown = 13;
constexpr int kSeaScout = 4;
constexpr int kSea = 30;
constexpr int kLowAir = 2;

class ScoutScenario : public MissionScenario {
 public:
  ScoutScenario(int width, int height) : MissionScenario(width, height) {
    // 偵察機: it sees farthest in low air.
    KWTCWeapon& plane = AddWeapon(ThinkPlane(kScoutPlane, 9, 6));
    for (int layer = 0; layer < kLayerCount; ++layer) plane.searchRanges[layer] = 1;
    plane.searchRanges[kLowAir] = 2;
    AddWeapon(ThinkArmouredCar(kTank));
    AddWeapon(ThinkWarship(kWarship));
    KWTCTerrain& town = Terrain(kTown);
    town.category = kCategoryBuilding;
    town.admitMask = 0xFFFF;
  }
};

TEST(ThinkScout, AScoutHeadsForTheSectorItsCampDoesNotSee) {
  // Three sectors in a row; camp 0 sees only the first, where the plane stands, and the last.
  ScoutScenario s(24, 8);
  s.SeeOnlyColumns(0, 7);
  s.SeeOnlyColumns(16, 23);
  const int plane = s.AddTroop({.weapon = kScoutPlane, .column = 2, .row = 3});
  EXPECT_TRUE(s.RunCode(kThinkScout, plane));
  const KWTCTroopRecord& self = s.TroopRecord(0, plane);
  ASSERT_EQ(self.mission.kind, kMissionScoutSector);
  EXPECT_EQ(self.mission.values[2], 1) << "the middle sector";
  EXPECT_EQ(self.mission.values[3], 0);
  EXPECT_GE(self.mission.values[0], 8);
  EXPECT_LE(self.mission.values[0], 15);
  EXPECT_GT(self.column, 2) << "it set out";
  // Once its camp sees the sector well the mission is void and nothing is left to scout.
  s.SeeOnlyColumns(0, 23);
  s.NextTurn(plane);
  const KWTCHexPos before = s.At(plane);
  EXPECT_FALSE(s.RunCode(kThinkScout, plane));
  EXPECT_EQ(s.At(plane), before);
}

TEST(ThinkScout, AScoutWatchesAnOwnerlessBuildingForThreeQuietTurns) {
  ScoutScenario s(24, 8);
  s.SeeOnlyColumns(0, 7);
  const int town = s.AddBuilding({.kind = kTown, .column = 12, .row = 3});
  const int plane = s.AddTroop({.weapon = kScoutPlane, .column = 2, .row = 3});
  s.RunCode(kThinkScout, plane);
  const KWTCTroopRecord& self = s.TroopRecord(0, plane);
  ASSERT_EQ(self.mission.kind, kMissionScoutBuilding);
  EXPECT_EQ(self.mission.values[2], town + 1);
  const KWTCHexPos post{self.mission.values[0], self.mission.values[1]};
  const int fromTown = GetHexDistance(post.column, post.row, 12, 3);
  EXPECT_GE(fromTown, 2);
  EXPECT_LE(fromTown, 8);
  // A second plane of the type finds the town watched and scouts the sector instead.
  const int second = s.AddTroop({.weapon = kScoutPlane, .column = 2, .row = 5});
  s.RunCode(kThinkScout, second);
  EXPECT_EQ(s.TroopRecord(0, second).mission.kind, kMissionScoutSector);
  s.MoveTroop(0, second, 2, 7);
  s.TroopRecord(0, second).mission.kind = 0;
  // On its post it stays the turn it arrives and two more, then the watch ends.
  s.MoveTroop(0, plane, post.column, post.row);
  s.NextTurn(plane);
  const int arrival = s.State().progress->turn;
  for (int turn = 0; turn < 3; ++turn) {
    EXPECT_TRUE(s.RunCode(kThinkScout, plane)) << "turn " << turn;
    EXPECT_EQ(s.TroopRecord(0, plane).mission.kind, kMissionScoutBuilding);
    EXPECT_EQ(s.TroopRecord(0, plane).mission.values[3], arrival);
    EXPECT_EQ(s.At(plane), post);
    s.NextTurn(plane);
  }
  s.RunCode(kThinkScout, plane);
  EXPECT_NE(s.At(plane), post) << "a quiet watch lasts three turns";
}

TEST(ThinkScout, AWatchEndsWhenTheBuildingIsTakenOrAnotherScoutComesNear) {
  for (const bool taken : {true, false}) {
    ScoutScenario s(24, 8);
    const int town = s.AddBuilding({.kind = kTown, .column = 12, .row = 3});
    const int plane = s.AddTroop({.weapon = kScoutPlane, .column = 10, .row = 3});
    s.TroopRecord(0, plane).mission =
        KWTCTroopMission(kMissionScoutBuilding, 10, 3, static_cast<std::int16_t>(town + 1), 0, 0);
    if (taken) {
      s.Building(town).owner = kEnemy + 1;
    } else {
      s.AddTroop({.weapon = kScoutPlane, .column = 11, .row = 3});
    }
    // Camp 0 sees the whole map: there is nothing else to scout, so a void watch leaves the plane idle.
    EXPECT_FALSE(s.RunCode(kThinkScout, plane)) << (taken ? "taken" : "relieved");
    EXPECT_EQ(s.At(plane), (KWTCHexPos{10, 3}));
  }
}

TEST(ThinkScout, ASeaScoutWatchesOnlyNavalBasesAndPorts) {
  // Open sea; in the middle sector an ownerless town stands nearer the centre than an ownerless port.
  ScoutScenario s(24, 8);
  s.Fill(kSea);
  s.SeeOnlyColumns(0, 7);
  s.SeeOnlyColumns(16, 23);
  KWTCTerrain& port = s.Terrain(kTerrainPort);
  port.category = kCategoryPort;
  port.admitMask = 0xFFFF;
  s.AddBuilding({.kind = kTown, .column = 11, .row = 3});
  const int harbour = s.AddBuilding({.kind = kTerrainPort, .column = 14, .row = 6});
  // 水上偵察機.
  s.AddWeapon(ThinkPlane(kSeaScout, 11, 6));
  const int plane = s.AddTroop({.weapon = kSeaScout, .column = 2, .row = 3});
  s.RunCode(kThinkScout, plane);
  ASSERT_EQ(s.TroopRecord(0, plane).mission.kind, kMissionScoutBuilding);
  EXPECT_EQ(s.TroopRecord(0, plane).mission.values[2], harbour + 1);
}

TEST(ThinkAdvance, ATankAdvancesOnTheSectorWhereTheEnemyIsAtLeastHalfAsStrong) {
  ScoutScenario s(24, 8);
  const int tank = s.AddTroop({.weapon = kTank, .column = 2, .row = 3});
  // In the middle sector three own tanks outweigh one enemy tank; in the far sector one enemy tank
  // stands alone.
  for (int row = 2; row <= 4; ++row) s.AddTroop({.weapon = kTank, .column = 11, .row = row});
  s.AddTroop({.country = kEnemy, .weapon = kTank, .column = 12, .row = 6});
  s.AddTroop({.country = kEnemy, .weapon = kTank, .column = 20, .row = 4});
  EXPECT_TRUE(s.RunCode(kThinkAdvance, tank));
  const KWTCTroopRecord& self = s.TroopRecord(0, tank);
  ASSERT_EQ(self.mission.kind, kMissionAdvance);
  EXPECT_EQ(self.mission.values[2], 2 + 256 * 0) << "the far sector";
  EXPECT_LE(GetHexDistance(self.mission.values[0], self.mission.values[1], 19, 3), 2) << "near its centre";
  EXPECT_GT(self.column, 2) << "it set out";
  // Once the own side is more than twice as strong there the advance is void.
  for (int row = 1; row <= 3; ++row) s.AddTroop({.weapon = kTank, .column = 21, .row = row});
  s.NextTurn(tank);
  const KWTCHexPos before = s.At(tank);
  EXPECT_FALSE(s.RunCode(kThinkAdvance, tank)) << "no sector left to advance on";
  EXPECT_EQ(s.At(tank), before);
}

TEST(ThinkAdvance, WithoutStrongEnemiesATankMakesForBuildingsNotAllAllied) {
  ScoutScenario s(24, 8);
  const int tank = s.AddTroop({.weapon = kTank, .column = 2, .row = 3});
  s.AddBuilding({.kind = kTown, .owner = 1, .column = 4, .row = 4});
  EXPECT_FALSE(s.RunCode(kThinkAdvance, tank)) << "every building is its own";
  s.AddBuilding({.kind = kTown, .column = 20, .row = 4});
  EXPECT_TRUE(s.RunCode(kThinkAdvance, tank));
  EXPECT_EQ(s.TroopRecord(0, tank).mission.values[2], 2);
}

TEST(ThinkSeaStation, AWarshipTakesStationOnTheWayToAHostileCountry) {
  // A sea of shallow water east of column 4, camp 0's capital on the land.
  ScoutScenario s(24, 8);
  s.Terrain(29).category = kCategoryShoal;
  for (int row = 0; row < 8; ++row) {
    for (int column = 5; column < 24; ++column) s.SetTerrain(column, row, 29);
  }
  s.State().progress->capitals[0].column = 2;
  s.State().progress->capitals[0].row = 3;
  const int ship = s.AddTroop({.weapon = kWarship, .column = 6, .row = 3});
  EXPECT_TRUE(s.RunCode(kThinkSeaStation, ship));
  const KWTCTroopRecord& self = s.TroopRecord(0, ship);
  ASSERT_EQ(self.mission.kind, kMissionSeaStation);
  EXPECT_EQ(self.mission.values[0], self.mission.values[2]);
  EXPECT_EQ(self.mission.values[1], self.mission.values[3]);
  EXPECT_EQ(s.At(ship), (KWTCHexPos{self.mission.values[2], self.mission.values[3]})) << "within this turn's reach";
  // On its station the mission holds no more; with no hostile country left there is none to take.
  s.State().countries[kEnemy].inPlayState = 0;
  s.State().countries[mission_test::kPartner].inPlayState = 0;
  s.NextTurn(ship);
  EXPECT_FALSE(s.RunCode(kThinkSeaStation, ship));
}

}  // namespace
