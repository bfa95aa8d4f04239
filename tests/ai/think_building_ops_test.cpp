// Scenarios of building operations on small maps: a gun bombards an enemy town that infantry then takes, a defender
// guards a weak own town from a rear hex, staging troops gather near a town for a few turns, engineers demolish and
// repair, and the target-list actions find nothing.
#include "ai/think_building_ops.h"

#include <gtest/gtest.h>

#include "ai/think_capture.h"
#include "mission_scenario.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/terrain.h"
#include "model/rule_switches.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop_record.h"
#include "model/weapons/weapon.h"

using small_game::FuelledWeapon;
using small_game::ThinkArmouredCar;

namespace {

using mission_test::kAlly;
using mission_test::kEnemy;
using mission_test::MissionScenario;

constexpr int kGun = 1;
constexpr int kInfantry = 2;
constexpr int kTank = 3;
constexpr int kEngineer = 4;
constexpr int kTown = 13;
constexpr int kRadarStation = 41;
constexpr int kTownDurability = 40;

class BuildingScenario : public MissionScenario {
 public:
  BuildingScenario(int width, int height) : MissionScenario(width, height) {
    rules.Set(kRuleBuildingAttacks, 1);
    KWTCTerrain& town = Terrain(kTown);
    town.category = kCategoryBuilding;
    town.occupationValue = 1;
    town.admitMask = 0xFFFF;
    town.storeMask = 0xFFFF;
    town.garrisonCapacity = 4;
    town.durability = kTownDurability;
    // A field gun (野砲) that shells buildings three hexes away.
    AddWeapon(FuelledWeapon(kGun, 25, 4).Machines(10));
    Arm(kGun, 0, AddArms({.range = 3, .attack = small_game::AttackOn(kTargetBuilding, 60)}), 20);
    AddWeapon(FuelledWeapon(kInfantry, 35, 4).Machines(10).Flags(kWeaponMayOccupy));
    AddWeapon(ThinkArmouredCar(kTank));
    AddWeapon(FuelledWeapon(kEngineer, 34, 4).Machines(10).Flags(kWeaponEngineer));
  }

  KWTCRuleSwitchOverride rules;
};

TEST(ThinkBuildingOps, AGunBombardsAnEnemyTownThatInfantryThenTakes) {
  BuildingScenario s(20, 6);
  const int town = s.AddBuilding({.kind = kTown, .owner = kEnemy + 1, .column = 14, .row = 2});
  const int gun = s.AddTroop({.weapon = kGun, .column = 4, .row = 2});
  const int infantry = s.AddTroop({.weapon = kInfantry, .column = 3, .row = 3});
  // Not in a storm.
  s.State().progress->weather = kWeatherStorm;
  EXPECT_FALSE(s.RunCode(kThinkBombardBuilding, gun)) << "only in clear weather";
  s.State().progress->weather = kWeatherClear;
  s.RunCode(kThinkBombardBuilding, gun);
  ASSERT_EQ(s.TroopRecord(0, gun).mission.kind, kMissionBombardBuilding);
  EXPECT_EQ(s.TroopRecord(0, gun).mission.values[2], town + 1);
  // The gun closes in and shells the town from range until its walls are down; the infantry follows.
  int shelled = 0;
  for (int turn = 0; turn < 8 && s.Building(town).owner != 1; ++turn) {
    const int before = s.Building(town).durability;
    s.RunCode(kThinkBombardBuilding, gun);
    if (s.Building(town).durability < before) {
      ++shelled;
      EXPECT_GE(s.DistanceTo(gun, 14, 2), 2) << "it fires from range";
      EXPECT_LE(s.DistanceTo(gun, 14, 2), 3);
    }
    s.RunCode(kThinkCapture, infantry);
    s.NextTurn(gun);
    s.NextTurn(infantry);
  }
  EXPECT_GT(shelled, 0) << "the town was bombarded";
  EXPECT_LT(s.Building(town).durability, kTownDurability);
  EXPECT_EQ(s.Building(town).owner, 1) << "and taken";
  // An own town is no target: the bombardment is over.
  EXPECT_FALSE(s.RunCode(kThinkBombardBuilding, gun));
}

TEST(ThinkBuildingOps, ADefenderGuardsAWeakOwnTownOneTroopPerTown) {
  BuildingScenario s(20, 6);
  const int near = s.AddBuilding({.kind = kTown, .owner = 1, .column = 6, .row = 2});
  const int far = s.AddBuilding({.kind = kTown, .owner = 1, .column = 12, .row = 2});
  s.State().progress->capitals[kEnemy].column = 18;
  s.State().progress->capitals[kEnemy].row = 2;
  s.AddBuilding({.kind = 31, .owner = kEnemy + 1, .column = 18, .row = 2});
  // An enemy radar station nearer still is no building to defend.
  s.AddBuilding({.kind = kRadarStation, .owner = kEnemy + 1, .column = 4, .row = 4});
  const int tank = s.AddTroop({.weapon = kTank, .column = 3, .row = 2});
  s.RunCode(kThinkDefendBuilding, tank);
  const KWTCTroopRecord& first = s.TroopRecord(0, tank);
  ASSERT_EQ(first.mission.kind, kMissionDefend);
  EXPECT_EQ(first.mission.values[2], near + 1) << "the nearest weak town";
  // Its rear hex lies beside the town, one to three hexes off it; it heads there.
  const int rearFromTown = GetHexDistance(first.mission.values[0], first.mission.values[1], 6, 2);
  EXPECT_GE(rearFromTown, 1);
  EXPECT_LE(rearFromTown, 3);
  const KWTCHexPos rear{first.mission.values[0], first.mission.values[1]};
  EXPECT_TRUE(s.At(tank) == rear ||
              s.DistanceTo(tank, rear.column, rear.row) < GetHexDistance(3, 2, rear.column, rear.row))
      << "it heads there";
  // At think level 0 one defender is enough: a second tank takes the other town.
  const int second = s.AddTroop({.weapon = kTank, .column = 3, .row = 3});
  s.RunCode(kThinkDefendBuilding, second);
  EXPECT_EQ(s.TroopRecord(0, second).mission.values[2], far + 1);
  // A town that fell is defended no more, and the other one has its defender.
  s.Building(near).owner = kEnemy + 1;
  s.NextTurn(tank);
  const KWTCHexPos before = s.At(tank);
  EXPECT_FALSE(s.RunCode(kThinkDefendBuilding, tank));
  EXPECT_EQ(s.At(tank), before);
}

TEST(ThinkBuildingOps, StagingNearATownEndsAfterFourTurnsAndAvoidsItOnce) {
  BuildingScenario s(20, 6);
  const int first = s.AddBuilding({.kind = kTown, .owner = kEnemy + 1, .column = 9, .row = 2});
  const int tank = s.AddTroop({.weapon = kTank, .column = 3, .row = 2});
  s.RunCode(kThinkStageNearBuilding, tank);
  ASSERT_EQ(s.TroopRecord(0, tank).mission.kind, kMissionStaging);
  EXPECT_EQ(s.TroopRecord(0, tank).mission.values[2], first + 1);
  const int started = s.TroopRecord(0, tank).mission.values[3];
  EXPECT_EQ(started, s.State().progress->turn);
  const int second = s.AddBuilding({.kind = kTown, .column = 7, .row = 4});
  for (int turn = 1; turn < 4; ++turn) {
    s.NextTurn(tank);
    s.RunCode(kThinkStageNearBuilding, tank);
    EXPECT_EQ(s.TroopRecord(0, tank).mission.values[2], first + 1) << "turn " << turn;
  }
  // The fourth turn ends the staging; the search passes over the same town once.
  s.NextTurn(tank);
  s.RunCode(kThinkStageNearBuilding, tank);
  EXPECT_EQ(s.TroopRecord(0, tank).mission.kind, kMissionStaging);
  EXPECT_EQ(s.TroopRecord(0, tank).mission.values[2], second + 1);
}

TEST(ThinkBuildingOps, EngineersDemolishHostileBuildingsAndRepairAlliedOnes) {
  BuildingScenario s(16, 6);
  const int hostile = s.AddBuilding({.kind = kTown, .owner = kEnemy + 1, .column = 8, .row = 2});
  const int engineer = s.AddTroop({.weapon = kEngineer, .column = 4, .row = 2});
  s.RunCode(kThinkDemolishBuilding, engineer);
  ASSERT_EQ(s.TroopRecord(0, engineer).mission.kind, kMissionDemolishBuilding);
  EXPECT_EQ(s.TroopRecord(0, engineer).mission.values[2], hostile + 1);
  // A tank is no engineer.
  const int tank = s.AddTroop({.weapon = kTank, .column = 4, .row = 4});
  EXPECT_FALSE(s.RunCode(kThinkDemolishBuilding, tank));
  EXPECT_FALSE(s.RunCode(kThinkRepairBuilding, tank));

  BuildingScenario r(16, 6);
  const int damaged = r.AddBuilding({.kind = kTown, .owner = kAlly + 1, .column = 8, .row = 2, .durability = 10});
  const int mender = r.AddTroop({.weapon = kEngineer, .column = 4, .row = 2});
  r.RunCode(kThinkRepairBuilding, mender);
  ASSERT_EQ(r.TroopRecord(0, mender).mission.kind, kMissionRepairBuilding);
  EXPECT_EQ(r.TroopRecord(0, mender).mission.values[2], damaged + 1);
  EXPECT_LE(
      GetHexDistance(r.TroopRecord(0, mender).mission.values[0], r.TroopRecord(0, mender).mission.values[1], 8, 2), 1);
  // The repair ends at full durability, or when the building falls to a camp that is not allied.
  for (const bool full : {true, false}) {
    r.Building(damaged).durability = full ? kTownDurability : 10;
    r.Building(damaged).owner = full ? kAlly + 1 : kEnemy + 1;
    r.NextTurn(mender);
    const KWTCHexPos before = r.At(mender);
    EXPECT_FALSE(r.RunCode(kThinkRepairBuilding, mender)) << (full ? "full" : "lost");
    EXPECT_EQ(r.At(mender), before);
  }
}

TEST(ThinkBuildingOps, TheTargetListActionsFindNothingToAttack) {
  BuildingScenario s(16, 6);
  s.AddBuilding({.kind = kTown, .owner = kEnemy + 1, .column = 6, .row = 2});
  s.AddTroop({.country = kEnemy, .weapon = kTank, .column = 7, .row = 3});
  const int engineer = s.AddTroop({.weapon = kEngineer, .column = 4, .row = 2});
  const int gun = s.AddTroop({.weapon = kGun, .column = 4, .row = 3});
  EXPECT_FALSE(s.RunCode(kThinkDemolish, engineer));
  EXPECT_FALSE(s.RunCode(kThinkBombard, gun));
  EXPECT_EQ(s.At(engineer), (KWTCHexPos{4, 2}));
  EXPECT_EQ(s.At(gun), (KWTCHexPos{4, 3}));
}

}  // namespace
