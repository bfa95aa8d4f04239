// Deployment, bridges and merging on small maps: a gun goes to its firing position and deploys, packs up when its
// longest-range arms are empty or nothing has come in range for eight turns; a bridge crew with stock bridges the
// river the route around would otherwise take; two weak troops merge.
#include "ai/think_deploy.h"

#include <gtest/gtest.h>

#include "ai/think_merge.h"
#include "ai/think_scenario.h"
#include "ai/think_transport.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/building.h"
#include "model/map/terrain.h"
#include "model/support/test_weapons.h"
#include "model/turns/game_progress.h"

using small_game::FuelledWeapon;
using small_game::ThinkInfantry;

namespace {

constexpr int kGun = 5;
constexpr int kDeployedGun = 6;
constexpr int kInfantry = 1;
constexpr int kEngineer = 7;
constexpr int kTown = 13;
constexpr int kRiver = 14;
constexpr int kLand = 1;
constexpr int kFoot = 10;

class FieldScenario : public ai_test::ThinkScenario {
 public:
  FieldScenario(int width, int height) : ThinkScenario(width, height) {
    for (KWTCTerrain& record : State().terrains) {
      for (std::uint8_t& value : record.moveCosts) value = 0;
    }
    Terrain(kLand).moveCosts[kFoot] = 1;
    KWTCTerrain& town = Terrain(kTown);
    town.category = kCategoryBuilding;
    town.moveCosts[kFoot] = 1;
    Fill(kLand);
    State().progress->turn = 1;
    // The towed gun and its deployed form name each other; deployed, it hardly moves.
    AddWeapon(FuelledWeapon(kGun, 23, 4).MoveType(kFoot).BaseModel(kDeployedGun));
    KWTCWeapon& deployed = AddWeapon(FuelledWeapon(kDeployedGun, 23, 1).MoveType(kFoot));
    deployed.baseModel = kGun;
    Arm(kDeployedGun, 0, AddArms({.range = 1, .shots = 1, .attack = small_game::AttackOn(6, 5)}), 4);
    Arm(kDeployedGun, 1, AddArms({.range = 5, .shots = 1, .attack = small_game::AttackOn(6, 5)}), 2);
    AddWeapon(ThinkInfantry(kInfantry).Movement(3).Flags(0));
  }
};

TEST(ThinkDeploy, AGunGoesToAFiringPositionNearAnOwnBuildingAndDeploysThere) {
  FieldScenario s(16, 8);
  s.SetCapital(0, 1, 1);
  s.SetCapital(1, 15, 4);
  const int town = s.AddBuilding({.kind = kTown, .owner = 1, .column = 9, .row = 4});
  const int gun = s.AddTroop({.weapon = kGun, .column = 1, .row = 4});
  s.RunCode(kThinkDeploy, gun);
  const KWTCTroopMission mission = s.TroopRecord(0, gun).mission;
  ASSERT_EQ(mission.kind, kMissionDeploy);
  EXPECT_EQ(mission.values[2], town + 1);
  EXPECT_EQ(mission.values[4], kDeployedGun);
  const KWTCHexPos goal{mission.values[0], mission.values[1]};
  EXPECT_LE(GetHexDistance(goal.column, goal.row, 9, 4), 4);
  for (int turn = 0; turn < 6 && s.TroopRecord(0, gun).weapon == kGun; ++turn) {
    s.NextTurn();
    s.RunCode(kThinkDeploy, gun);
  }
  EXPECT_EQ(s.TroopRecord(0, gun).weapon, kDeployedGun);
  EXPECT_EQ(s.At(gun), goal);
  // Deployed, it notes the turn and holds its position.
  s.NextTurn();
  EXPECT_TRUE(s.RunCode(kThinkDeploy, gun));
  EXPECT_EQ(s.TroopRecord(0, gun).mission.values[3], s.State().progress->turn);
  EXPECT_EQ(s.At(gun), goal);
}

TEST(ThinkDeploy, ADeployedGunPacksUpWhenItsLongRangeArmsAreEmptyOrAfterEightIdleTurns) {
  struct Case {
    int longRangeAmmo;
    int turnsSinceTarget;
    bool packsUp;
  };
  const Case cases[] = {
      {0, 0, true},   // the longest-range slot is empty, even with the short-range one loaded
      {2, 0, false},  // the turn of deployment
      {2, 8, false},  // the eighth turn after the last target
      {2, 9, true},   // the ninth
  };
  for (const Case& c : cases) {
    FieldScenario s(12, 6);
    s.SetCapital(0, 1, 1);
    s.AddBuilding({.kind = kTown, .owner = 1, .column = 6, .row = 3});
    const int gun = s.AddTroop({.weapon = kDeployedGun, .column = 6, .row = 2});
    s.TroopRecord(0, gun).ammunition[1] = static_cast<std::uint8_t>(c.longRangeAmmo);
    s.State().progress->turn = static_cast<std::uint16_t>(10 + c.turnsSinceTarget);
    s.TroopRecord(0, gun).mission = KWTCTroopMission(kMissionDeploy, 6, 2, 1, 10, kDeployedGun);
    s.RunCode(kThinkDeploy, gun);
    EXPECT_EQ(s.TroopRecord(0, gun).weapon, c.packsUp ? kGun : kDeployedGun)
        << c.longRangeAmmo << " " << c.turnsSinceTarget;
    EXPECT_EQ(s.TroopRecord(0, gun).mission.kind, c.packsUp ? 0 : kMissionDeploy);
  }
}

TEST(ThinkDeploy, AGoalNextToAnotherDeployedGunIsVoid) {
  FieldScenario s(12, 6);
  s.SetCapital(0, 1, 1);
  s.AddBuilding({.kind = kTown, .owner = 1, .column = 6, .row = 3});
  const int gun = s.AddTroop({.weapon = kGun, .column = 1, .row = 3});
  s.TroopRecord(0, gun).mission = KWTCTroopMission(kMissionDeploy, 6, 2, 1, 0, kDeployedGun);
  s.AddTroop({.weapon = kDeployedGun, .column = 8, .row = 2});
  // The check refuses the mission; the search finds no building without a deployed gun near it.
  EXPECT_FALSE(s.RunCode(kThinkDeploy, gun));
  EXPECT_EQ(s.At(gun), (KWTCHexPos{1, 3}));
}

// A river down column 5 from the top to row 4; below it the land goes round.
class RiverScenario : public FieldScenario {
 public:
  RiverScenario() : FieldScenario(12, 9) {
    KWTCTerrain& river = Terrain(kRiver);
    river.category = 7;
    river.flags |= kTerrainFlagBridgeSite;
    KWTCTerrain& bridge = Terrain(kTerrainBridge);
    bridge.category = kCategoryBridge;
    bridge.moveCosts[kFoot] = 1;
    for (int row = 0; row <= 4; ++row) SetTerrain(5, row, kRiver);
    AddWeapon(FuelledWeapon(kEngineer, 34, 6).MoveType(kFoot).Flags(kWeaponEngineer));
    Arm(kEngineer, 0, AddArms({.kind = kArmsKindEngineering, .range = 0}), 5);
  }
};

TEST(ThinkBridge, ACrewWithStockBridgesTheRiverTheRouteGoesRound) {
  RiverScenario s;
  const int crew = s.AddTroop({.weapon = kEngineer, .column = 3, .row = 2});
  s.RunCode(kThinkBuildBridge, crew);
  const KWTCTroopMission mission = s.TroopRecord(0, crew).mission;
  ASSERT_EQ(mission.kind, kMissionBridge);
  const KWTCHexPos bridge = UnpackMissionHex(mission.values[2]);
  const KWTCHexPos far = UnpackMissionHex(mission.values[3]);
  EXPECT_EQ(bridge.column, 5) << "a river cell";
  EXPECT_GE(far.column, 6) << "the far bank";
  EXPECT_EQ(GetHexDistance(mission.values[0], mission.values[1], bridge.column, bridge.row), 1);
  for (int turn = 0; turn < 4 && s.State().FindCell(bridge.column, bridge.row)->terrain == kRiver; ++turn) {
    s.NextTurn();
    s.RunCode(kThinkBuildBridge, crew);
  }
  EXPECT_NE(s.State().FindCell(bridge.column, bridge.row)->terrain, kRiver) << "the bridge stands";
}

TEST(ThinkBridge, ACrewWithTooLittleStockLooksForNoSite) {
  RiverScenario s;
  const int crew = s.AddTroop({.weapon = kEngineer, .column = 3, .row = 2});
  s.TroopRecord(0, crew).ammunition[0] = 2;
  EXPECT_FALSE(s.RunCode(kThinkBuildBridge, crew));
  EXPECT_EQ(s.TroopRecord(0, crew).mission.kind, 0);
}

TEST(ThinkMerge, AWeakTroopJoinsAnotherAndStrongOrKeyTroopsDoNot) {
  struct Case {
    int code;
    int live;
    std::uint8_t keyBits;
    int partnerColumn;
    bool chooses;  // a partner is chosen
  };
  const Case cases[] = {
      {kThinkMerge, 3, 0, 6, true},       // two turns' movement away: the troop sets out
      {kThinkMergeNear, 3, 0, 6, false},  // beyond one turn's movement
      {kThinkMergeNear, 3, 0, 3, true},   // within this turn's movement: merged at once
      {kThinkMerge, 6, 0, 3, false},      // more than half its machines
      {kThinkMerge, 3, 0x02, 3, false},   // a key troop
  };
  for (const Case& c : cases) {
    FieldScenario s(12, 4);
    const int weak = s.AddTroop({.weapon = kInfantry, .column = 0, .row = 1, .live = c.live});
    s.TroopRecord(0, weak).keyTroopBits = c.keyBits;
    const int partner = s.AddTroop({.weapon = kInfantry, .column = c.partnerColumn, .row = 1, .live = 4});
    s.TroopRecord(0, partner).flags |= kTroopActed;
    EXPECT_EQ(s.RunCode(c.code, weak), c.chooses)
        << "code " << c.code << " live " << c.live << " partner at " << c.partnerColumn;
    if (c.chooses && c.partnerColumn == 3) {
      EXPECT_EQ(s.TroopRecord(0, weak).CountUnits() + s.TroopRecord(0, partner).CountUnits(), c.live + 4);
      EXPECT_TRUE(!s.TroopRecord(0, weak).IsOnMap() || !s.TroopRecord(0, partner).IsOnMap())
          << "one troop of seven machines";
    }
  }
}

}  // namespace
