// Tests of the think action base: the aircraft base-reach rule, steps toward a goal, the hostile list and the mission
// counters.
#include "ai/think_action.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ai/ai_fixture.h"
#include "ai/sector_map.h"
#include "model/game_state.h"
#include "model/movement/move_range.h"
#include "model/weapons/arms.h"

namespace {

using ai_test::AIMap;

TEST(ThinkAction, AnAircraftWithAnAirfieldInReachKeepsWithinReturnOfIt) {
  AIMap fixture(16, 6);
  // This reference changes the terrain kind itself, so the building added below counts as an
  // airfield with room for the plane.
  KWTCTerrain& airfield = fixture.map.Terrain(move_test::kBuildingLand);
  airfield.admitMask = 0x1B;
  airfield.flags |= kTerrainFlagAirBase;
  airfield.garrisonCapacity = 4;
  fixture.map.AddBuilding({.kind = move_test::kBuildingLand, .owner = 1, .column = 2, .row = 2, .initialOwner = 0});
  const int plane = fixture.map.AddTroop({.country = 0, .weapon = move_test::kPlane, .column = 4, .row = 2});
  KWTCAISectorMap sectors(&fixture.game);
  sectors.Update(0);
  KWTCMoveRange baseReach(0, plane, &fixture.game);
  baseReach.budget = 20;
  baseReach.Compute();
  // The result is kept for the class, not for one action: it is set before any action exists, and
  // the action built below also sees the second marking.
  KWTCThinkProcAction::MarkBaseInReach(fixture.game, 0, plane, baseReach);
  EXPECT_EQ(KWTCThinkProcAction::GetBaseMode(), kBaseModeBuilding);
  KWTCThinkProcAction action(0, plane, 0, sectors, &fixture.game);
  struct Case {
    int column, fuel;
    bool want;
  };
  // The airfield is at column 2 in the same row, so the way back is the column difference: 3 from
  // column 5, 10 from column 12. Fuel equal to the distance is enough, as the first and last cases
  // show.
  for (const Case& c : {Case{5, 3, true}, Case{12, 5, false}, Case{12, 10, true}}) {
    EXPECT_EQ(action.CanReachBaseFrom(c.column, 2, c.fuel), c.want) << c.column << " with fuel " << c.fuel;
  }
  // Nothing to land on in reach: the aircraft may go anywhere.
  fixture.state.GetBuilding(0).owner = 2;
  KWTCThinkProcAction::MarkBaseInReach(fixture.game, 0, plane, baseReach);
  EXPECT_EQ(KWTCThinkProcAction::GetBaseMode(), kBaseModeFree);
  EXPECT_TRUE(action.CanReachBaseFrom(15, 2, 0));
}

TEST(ThinkAction, AStepTowardTheGoalStaysInTheMoveZoneAndTheAllowance) {
  AIMap fixture(16, 4);
  fixture.state.GetCountry(0).zoneMode = kZoneModeOwnGround;
  // The last argument is country + 1, so columns 0 to 9 are country 0's own ground.
  fixture.SetTerritory(0, 0, 9, 3, 1);
  fixture.SetTerritory(10, 0, 15, 3, 3);  // hostile ground
  const int tank = fixture.map.AddTroop({.country = 0, .weapon = move_test::kTank, .column = 1, .row = 1});
  KWTCAISectorMap sectors(&fixture.game);
  sectors.Update(0);
  KWTCMoveRange range(0, tank, &fixture.game);
  range.budget = 40;
  range.Compute();
  KWTCThinkProcAction action(0, tank, 0, sectors, &fixture.game);
  // Wheels pay 2 a cell: an allowance of 6 goes three cells east; the zone ends at column 9.
  EXPECT_EQ(action.StepTowardGoal(range, 6, 3, {14, 1}), (KWTCHexPos{4, 1}));
  // Here the zone is the limit, not the allowance: eight cells to column 9 cost 16 of the 40, and
  // the goal at column 14 lies on hostile ground.
  EXPECT_EQ(action.StepTowardGoal(range, 40, 3, {14, 1}), (KWTCHexPos{9, 1}));
  // A troop standing outside its zone gets no step.
  fixture.state.GetCountry(0).zoneMode = kZoneModeOwnGround;
  fixture.SetTerritory(0, 0, 3, 3, 3);
  // The territory changed after the last update, so the sector map is refreshed before the next
  // step is asked for. The goal at column 8 is still own ground; only the tank's hex has left the
  // zone.
  sectors.Update(0);
  EXPECT_EQ(action.StepTowardGoal(range, 6, 3, {8, 1}), (KWTCHexPos{-1, -1}));
}

TEST(ThinkAction, WithoutHostileCountriesThePeaceCountriesInOrder) {
  AIMap fixture(8, 4);
  KWTCGameState& game = fixture.state;
  KWTCAISectorMap sectors(&fixture.game);
  KWTCThinkProcAction action(0, 0, 0, sectors, &fixture.game);
  std::vector<int> countries;
  action.ListHostileCountries(countries);
  // The first listing is sorted because its order is not part of the check; the second listing
  // below is compared as it comes.
  std::sort(countries.begin(), countries.end());
  EXPECT_EQ(countries, (std::vector<int>{1, 2, 3}));
  // Bits are country numbers: 0x0C puts 2 and 3 at peace, and the alliance mask 0x02 below takes
  // out country 1. No hostile country is left, so the peace countries are listed instead. The same
  // vector is passed again, so the call has to replace its old contents.
  game.GetCountry(0).peaceMask = 0x0C;
  fixture.map.TakePart({.country = 0, .allies = 0x02});
  action.ListHostileCountries(countries);
  EXPECT_EQ(countries, (std::vector<int>{2, 3}));
}

TEST(ThinkAction, MissionCountersMatchKindAndTarget) {
  AIMap fixture(8, 4);
  KWTCGameState& game = fixture.state;
  for (int column = 0; column < 4; ++column)
    fixture.map.AddTroop({.country = 0, .weapon = move_test::kInfantry, .column = column, .row = 0});
  // The counters compare the mission kind and values[2], the target, so these two fields are
  // enough to set up a case.
  auto give = [&](int troop, int kind, int target) {
    game.GetTroopRecord(0, troop).mission.kind = static_cast<std::uint8_t>(kind);
    game.GetTroopRecord(0, troop).mission.values[2] = static_cast<std::int16_t>(target);
  };
  give(0, kMissionCapture, 5);
  give(1, kMissionCompanion, 3);
  give(2, kMissionCompanion, 3);
  give(3, kMissionPickUp, 1);
  // Troops 1 and 2 both accompany target 3, but a troop still in production does not count, which
  // leaves one.
  game.GetTroopRecord(0, 2).flags |= kTroopInProduction;
  KWTCAISectorMap sectors(&fixture.game);
  KWTCThinkProcAction self(0, 0, 0, sectors, &fixture.game);
  KWTCThinkProcAction other(0, 1, 0, sectors, &fixture.game);
  EXPECT_FALSE(self.HasCaptureMission(5));  // its own mission does not count
  EXPECT_TRUE(other.HasCaptureMission(5));
  EXPECT_EQ(self.CountCompanions(3), 1);
  // The result is the troop index + 1, here troop 3, so that 0 can mean that no troop has such a
  // mission.
  EXPECT_EQ(self.FindPickUpMission(1), 4);
  EXPECT_EQ(self.FindPickUpMission(2), 0);
}

}  // namespace

namespace {

TEST(ThinkAction, AnAttackTargetIsAVisibleEnemyInRangeInTheAttackZone) {
  AIMap fixture(12, 4);
  KWTCGameState& game = fixture.state;
  game.arms[0].flags = kArmsFlagAdjacent | kArmsFlagRanged | kArmsFlagAttack | 0x10;
  game.arms[0].shots = 3;
  const int gun = fixture.map.AddTroop({.country = 0, .weapon = move_test::kGun, .column = 2, .row = 1});
  const int near = fixture.map.AddTroop({.country = 2, .weapon = move_test::kInfantry, .column = 4, .row = 1});
  fixture.map.AddTroop({.country = 1, .weapon = move_test::kInfantry, .column = 9, .row = 1});  // out of range
  KWTCAISectorMap sectors(&fixture.game);
  // Each call updates the sectors and builds a new action, so changes to sight or territory
  // between calls take effect.
  auto find = [&](int& country, int& troop) {
    sectors.Update(0);
    KWTCThinkProcAction action(0, gun, 0, sectors, &fixture.game);
    int column = -1;
    int row = -1;
    int slot = -1;
    const bool found = action.FindAttackTarget(country, troop, column, row, slot);
    if (found) {
      EXPECT_EQ(slot, 0);
      // The returned hex is the one to fire from, not the target's: the enemy is two hexes away,
      // so the gun stays where it stands.
      EXPECT_EQ((KWTCHexPos{column, row}), (KWTCHexPos{2, 1}));
    }
    return found;
  };
  int country = -1;
  int troop = -1;
  EXPECT_FALSE(find(country, troop));  // nothing is seen yet
  fixture.SeeAll(0, kLayerGround);
  ASSERT_TRUE(find(country, troop));
  EXPECT_EQ(country, 2);
  EXPECT_EQ(troop, near);
  // Outside the attack zone (hostile ground for zone mode 1) the enemy is left alone.
  game.GetCountry(0).zoneMode = kZoneModeOwnGround;
  // The strip begins at column 4, right under the nearer enemy, and belongs to country 2.
  fixture.SetTerritory(4, 0, 11, 3, 3);
  EXPECT_FALSE(find(country, troop));
}

}  // namespace

namespace {

TEST(ThinkAction, ALandingGoalLiesNearAFarFriendlyBuildingEvenOnASmallMap) {
  AIMap fixture(32, 4);
  KWTCGameState& game = fixture.state;
  // Plain land becomes a drop zone, which gives the plan hexes around the building to choose from.
  fixture.map.Terrain(ai_test::kLand).flags |= kTerrainFlagDropZone;
  fixture.map.AddBuilding({.kind = move_test::kBuildingLand,
                           .owner = 1,
                           .column = 25,
                           .row = 1,
                           .initialOwner = 0});  // 24 hexes away, the map's one building
  const int troop = fixture.map.AddTroop({.country = 0, .weapon = move_test::kPlane, .column = 1, .row = 1});
  KWTCAISectorMap sectors(&fixture.game);
  sectors.Update(0);
  KWTCMoveRange range(0, troop, &fixture.game);
  range.budget = 100;
  range.Compute();
  KWTCThinkProcAction action(0, troop, 0, sectors, &fixture.game);
  // One range serves as all three maps here; they are handed over before the plan is made.
  action.SetMaps(&range, &range, &range);
  action.PlanLandingTarget();
  const KWTCTroopMission& mission = game.GetTroopRecord(0, troop).mission;
  EXPECT_EQ(mission.kind, kMissionLanding);
  EXPECT_EQ(mission.values[3], 1);  // the building's number
  // The exact hex is left open: values[0] and values[1] only have to lie one to six hexes from the
  // building, so not on it.
  const int distance = GetHexDistance(mission.values[0], mission.values[1], 25, 1);
  EXPECT_GE(distance, 1);
  EXPECT_LE(distance, 6);
  // The goal is also stored packed as column + 256 * row; a goal at (24, 1) would give 280.
  EXPECT_EQ(mission.values[2], mission.values[0] + 256 * mission.values[1]);
}

}  // namespace
