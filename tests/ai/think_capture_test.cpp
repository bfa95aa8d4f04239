// Scenarios of capture, occupation and infantry support on small maps: which buildings a country may
// take, the occupation of the cheapest one in reach, captures on foot and by carrier, escorts, the
// return of a troop to one of its bases, refits and the supply vehicle's choice.
#include "ai/think_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "action_runner.h"
#include "ai/sector_map.h"
#include "ai/think_action.h"
#include "ai/think_catalogue.h"
#include "ai/think_infantry_support.h"
#include "ai/think_replenish.h"
#include "ai/think_return_base.h"
#include "ai/think_runner.h"
#include "ai/think_supply_troop.h"
#include "model/commands/command_rule_tests.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/sight/sight_map.h"
#include "model/support/small_game.h"
#include "model/support/test_weapons.h"

using small_game::FuelledWeapon;
using small_game::ThinkInfantry;

namespace {

constexpr int kInfantry = 1;
constexpr int kCarrier = 2;
constexpr int kTown = 13;
constexpr int kTank = 3;
constexpr int kFoot = 10;
constexpr int kSupplyTruck = 4;
// Camp 1 is at war with camp 0, camp 2 at peace with it, camp 3 its ally.
constexpr int kEnemy = 1;
constexpr int kPartner = 2;
constexpr int kAlly = 3;

class CaptureScenario : public small_game::SmallGame, public ai_test::ActionRunner {
 public:
  CaptureScenario(int width, int height)
      : SmallGame({.width = width, .height = height}), ActionRunner(game.get(), State()) {
    SetAllMoveCosts(1);
    // Boarding and storing decide where a move may stop, as in the game.
    RegisterCommandRuleTests();
    State().sightMap = std::make_unique<KWTCSightMap>(State());
    for (int country = 0; country < 4; ++country) TakePart({.country = country});
    State().countries[0].peaceMask = 1u << kPartner;
    State().countries[kPartner].peaceMask = 1u << 0;
    State().countries[0].allianceMask = 1u << kAlly;
    State().countries[kAlly].allianceMask = 1u << 0;
    KWTCTerrain& town = Terrain(kTown);
    town.category = kCategoryBuilding;
    town.occupationValue = 1;
    town.admitMask = 0xFFFF;
    town.garrisonCapacity = 4;
    town.refitMask = 0xFFFF;
    KWTCWeapon& infantry = AddWeapon(ThinkInfantry(kInfantry));
    infantry.carryClass = 4;
    KWTCWeapon& carrier = AddWeapon(FuelledWeapon(kCarrier, 3, 8).MoveType(kFoot));
    carrier.cargoMasks[0] = 4;
    carrier.cargoCapacities[0] = 10;
    AddWeapon(FuelledWeapon(kTank, 1, 4).MoveType(kFoot).Machines(10)).supplyBits |= kSupplyBySupplyTruck;
    AddWeapon(FuelledWeapon(kSupplyTruck, 33, 6).MoveType(kFoot));
    Arm(kSupplyTruck, 0, AddArms({.kind = kArmsKindSupply, .range = 0}), 5);
    ai_test::SeeEverything(State(), 0);
  }
  // A new turn for camp 0's troop: it may act again.
  void NextTurn(int troop) { TroopRecord(0, troop).flags &= static_cast<std::uint16_t>(~kTroopActed); }
  KWTCHexPos At(int troop) {
    const KWTCTroopRecord& record = TroopRecord(0, troop);
    return {record.column, record.row};
  }
};

TEST(ThinkCapture, WhichBuildingsACountryMayTake) {
  CaptureScenario s(10, 4);
  // Camp 2's territory covers column 6.
  for (int row = 0; row < 4; ++row) s.Cell(6, row).territory = kPartner + 1;
  struct Case {
    int owner;  // country + 1
    int column;
    bool computer;
    bool automatic;
  };
  const Case cases[] = {
      {0, 1, true, true},              // ownerless
      {0, 6, true, false},             // ownerless in a peace partner's territory
      {kEnemy + 1, 2, true, true},     // at war
      {kPartner + 1, 3, true, false},  // at peace: only the computer takes it
      {kAlly + 1, 4, false, false},    // allied
      {1, 5, false, false},            // its own
  };
  for (const Case& c : cases) {
    const int number = s.AddBuilding({.kind = kTown, .owner = c.owner, .column = c.column, .row = 1}) + 1;
    EXPECT_EQ(IsCapturableBuilding(s.State(), 0, false, number), c.computer) << "building " << number;
    EXPECT_EQ(IsCapturableBuilding(s.State(), 0, true, number), c.automatic) << "building " << number;
  }
  EXPECT_TRUE(IsCapturableBuilding(s.State(), 0, true, 0));
  EXPECT_FALSE(IsCapturableBuilding(s.State(), 0, false, 99)) << "a building number past the list";
}

TEST(ThinkCapture, CountingTurns) {
  struct Case {
    int movePoints;
    int cost;
    int turns;
  };
  const Case cases[] = {{4, 0, 0}, {4, 1, 1}, {4, 4, 1}, {4, 5, 2}, {4, -1, 0}, {1, -1, -1}, {0, 3, 999}, {0, 0, 999}};
  for (const Case& c : cases) EXPECT_EQ(CountTurns(c.movePoints, c.cost), c.turns) << c.movePoints << " " << c.cost;
}

TEST(ThinkCapture, OccupationTakesTheCheapestBuildingInReach) {
  CaptureScenario s(12, 4);
  const int far = s.AddBuilding({.kind = kTown, .owner = kEnemy + 1, .column = 9, .row = 1});
  const int ally = s.AddBuilding({.kind = kTown, .owner = kAlly + 1, .column = 3, .row = 1});
  const int second = s.AddBuilding({.kind = kTown, .owner = kEnemy + 1, .column = 4, .row = 2});
  const int first = s.AddBuilding({.kind = kTown, .column = 4, .row = 1});
  const int infantry = s.AddTroop({.weapon = kInfantry, .column = 2, .row = 1});
  ASSERT_EQ(s.normal, std::nullopt);
  EXPECT_TRUE(s.RunCode(kThinkOccupy, infantry));
  EXPECT_EQ(s.At(infantry), (KWTCHexPos{4, 2})) << "of two towns at the same cost the lower index wins";
  EXPECT_EQ(s.Building(second).owner, 1);
  EXPECT_EQ(s.Building(first).owner, 0);
  EXPECT_EQ(s.Building(ally).owner, kAlly + 1);
  EXPECT_EQ(s.Building(far).owner, kEnemy + 1);
  // Only the far town is left and it lies beyond this turn's movement points.
  s.Building(first).owner = 1;
  const int walker = s.AddTroop({.weapon = kInfantry, .column = 2, .row = 3});
  EXPECT_FALSE(s.RunCode(kThinkOccupy, walker));
  EXPECT_EQ(s.At(walker), (KWTCHexPos{2, 3}));
}

TEST(ThinkCapture, AnEmptyEnemyCapitalIsWornDownOneOccupationATurn) {
  // A capital of 60 occupation points beside a troop of ten machines: it is occupied every turn and taken at the
  // sixth; a second troop beside it cannot help, the troop on the capital holds its only ground layer.
  CaptureScenario s(8, 4);
  s.Terrain(kTown).occupationValue = 60;
  const int capital = s.AddBuilding({.kind = kTown, .owner = kEnemy + 1, .column = 4, .row = 1});
  const int first = s.AddTroop({.weapon = kInfantry, .column = 3, .row = 1});
  const int second = s.AddTroop({.weapon = kInfantry, .column = 5, .row = 1});
  for (int turn = 1; turn <= 6; ++turn) {
    EXPECT_EQ(s.Building(capital).owner, kEnemy + 1) << "turn " << turn;
    s.NextTurn(first);
    s.NextTurn(second);
    const bool firstActed = s.RunCode(kThinkOccupy, first);
    const bool secondActed = s.RunCode(kThinkOccupy, second);
    EXPECT_TRUE(firstActed || secondActed) << "turn " << turn;
    if (turn < 6) {
      EXPECT_EQ(+s.Building(capital).occupationPoints, 60 - 10 * turn) << "turn " << turn;
    }
  }
  EXPECT_EQ(s.Building(capital).owner, 1);
}

TEST(ThinkCapture, AnInfantryTroopMarchesToATownAndTakesIt) {
  CaptureScenario s(12, 4);
  const int town = s.AddBuilding({.kind = kTown, .owner = kEnemy + 1, .column = 8, .row = 1});
  s.AddBuilding({.kind = kTown, .owner = kAlly + 1, .column = 3, .row = 1});
  const int infantry = s.AddTroop({.weapon = kInfantry, .column = 1, .row = 1});
  EXPECT_TRUE(s.RunCode(kThinkCapture, infantry));
  const KWTCTroopRecord& self = s.TroopRecord(0, infantry);
  EXPECT_EQ(self.mission.kind, kMissionCapture);
  EXPECT_EQ(self.mission.values[2], town + 1);
  EXPECT_EQ(self.mission.values[0], 8);
  EXPECT_NE(s.At(infantry), (KWTCHexPos{1, 1})) << "it set out";
  EXPECT_EQ(s.Building(town).owner, kEnemy + 1);
  for (int turn = 0; turn < 3 && s.Building(town).owner != 1; ++turn) {
    s.NextTurn(infantry);
    s.RunCode(kThinkCapture, infantry);
  }
  EXPECT_EQ(s.At(infantry), (KWTCHexPos{8, 1}));
  EXPECT_EQ(s.Building(town).owner, 1) << "the town is camp 0's";
}

TEST(ThinkCapture, ATownBeyondTheNearSearchIsFoundSectorBySector) {
  CaptureScenario s(30, 4);
  // A third of the fuel reaches 4 hexes; the towns stand in the next sectors.
  const int near = s.AddBuilding({.kind = kTown, .owner = kEnemy + 1, .column = 12, .row = 1});
  s.AddBuilding({.kind = kTown, .owner = kEnemy + 1, .column = 20, .row = 1});
  const int infantry = s.AddTroop({.weapon = kInfantry, .column = 1, .row = 1});
  s.TroopRecord(0, infantry).fuel = 14;
  EXPECT_TRUE(s.RunCode(kThinkCapture, infantry));
  EXPECT_EQ(s.TroopRecord(0, infantry).mission.kind, kMissionCapture);
  EXPECT_EQ(s.TroopRecord(0, infantry).mission.values[2], near + 1) << "the nearer sector first";
  // A town out of the fuel's reach counts for nothing.
  CaptureScenario far(30, 4);
  far.AddBuilding({.kind = kTown, .owner = kEnemy + 1, .column = 25, .row = 1});
  const int walker = far.AddTroop({.weapon = kInfantry, .column = 1, .row = 1});
  far.TroopRecord(0, walker).fuel = 14;
  EXPECT_FALSE(far.RunCode(kThinkCapture, walker));
  EXPECT_EQ(far.TroopRecord(0, walker).mission.kind, 0);
}

TEST(ThinkCapture, AMissionForATownAnAllyTookGivesWayToAnother) {
  CaptureScenario s(12, 4);
  const int town = s.AddBuilding({.kind = kTown, .owner = kEnemy + 1, .column = 8, .row = 1});
  const int infantry = s.AddTroop({.weapon = kInfantry, .column = 1, .row = 1});
  s.TroopRecord(0, infantry).mission =
      KWTCTroopMission(kMissionCapture, 8, 1, static_cast<std::int16_t>(town + 1), 0, 0);
  s.Building(town).owner = kAlly + 1;
  EXPECT_FALSE(s.RunCode(kThinkCapture, infantry)) << "nothing left to take";
  EXPECT_EQ(s.At(infantry), (KWTCHexPos{1, 1}));
  // With another town to take the search writes the new mission over the void one.
  const int other = s.AddBuilding({.kind = kTown, .owner = kEnemy + 1, .column = 6, .row = 2});
  s.RunCode(kThinkCapture, infantry);
  EXPECT_EQ(s.TroopRecord(0, infantry).mission.kind, kMissionCapture);
  EXPECT_EQ(s.TroopRecord(0, infantry).mission.values[2], other + 1);
  EXPECT_NE(s.At(infantry), (KWTCHexPos{1, 1}));
}

TEST(ThinkCapture, ARiderWaitsAboardUntilTheCarrierHasArrived) {
  CaptureScenario s(14, 4);
  const int town = s.AddBuilding({.kind = kTown, .owner = kEnemy + 1, .column = 12, .row = 1});
  const int carrier = s.AddTroop({.weapon = kCarrier, .column = 2, .row = 1});
  const int infantry = s.AddTroop({.weapon = kInfantry, .column = 2, .row = 1, .stand = false});
  s.Board(0, infantry, carrier);
  ASSERT_TRUE(s.TroopRecord(0, infantry).IsAboard());
  s.TroopRecord(0, infantry).mission =
      KWTCTroopMission(kMissionRide, 2, 1, static_cast<std::int16_t>(carrier), 0, static_cast<std::int16_t>(town + 1));
  EXPECT_TRUE(s.RunCode(kThinkCapture, infantry));
  EXPECT_TRUE(s.TroopRecord(0, infantry).IsAboard()) << "the town is too far to walk this turn";
  EXPECT_TRUE(s.TroopRecord(0, infantry).HasFlag(kTroopActed));
  EXPECT_EQ(s.TroopRecord(0, infantry).mission.kind, kMissionRide);
  // The carrier has set the stamp at the drop hex: the rider sets out for the town.
  s.NextTurn(infantry);
  s.TroopRecord(0, infantry).mission.values[3] = 1;
  s.RunCode(kThinkCapture, infantry);
  EXPECT_EQ(s.TroopRecord(0, infantry).mission.kind, kMissionCapture);
  EXPECT_EQ(s.TroopRecord(0, infantry).mission.values[2], town + 1);
  EXPECT_FALSE(s.TroopRecord(0, infantry).IsAboard());
}

TEST(ThinkCapture, ACarrierFetchesInfantryAndDropsItBesideItsTown) {
  CaptureScenario s(20, 4);
  const int town = s.AddBuilding({.kind = kTown, .owner = kEnemy + 1, .column = 18, .row = 1});
  const int carrier = s.AddTroop({.weapon = kCarrier, .column = 1, .row = 1});
  const int infantry = s.AddTroop({.weapon = kInfantry, .column = 5, .row = 1});
  // The carrier chooses the infantry and drives up beside it.
  s.RunCode(kThinkPickUp, carrier);
  EXPECT_EQ(s.TroopRecord(0, carrier).mission.kind, kMissionPickUp);
  EXPECT_EQ(s.TroopRecord(0, carrier).mission.values[2], infantry);
  const KWTCHexPos beside = s.At(carrier);
  EXPECT_EQ(GetHexDistance(beside.column, beside.row, 5, 1), 1);
  // The carrier is faster to the town than the infantry on foot: the infantry boards it.
  s.RunCode(kThinkCapture, infantry);
  ASSERT_TRUE(s.TroopRecord(0, infantry).IsAboard());
  EXPECT_EQ(s.TroopRecord(0, infantry).mission.kind, kMissionRide);
  EXPECT_EQ(s.TroopRecord(0, infantry).mission.values[4], town + 1);
  // Turn by turn the carrier drives toward the town; once it stands at the drop hex the infantry gets
  // off and takes the town.
  for (int turn = 0; turn < 6 && s.Building(town).owner != 1; ++turn) {
    s.NextTurn(carrier);
    s.NextTurn(infantry);
    s.RunCode(kThinkPickUp, carrier);
    s.RunCode(kThinkCapture, infantry);
  }
  EXPECT_FALSE(s.TroopRecord(0, infantry).IsAboard());
  EXPECT_EQ(s.At(infantry), (KWTCHexPos{18, 1}));
  EXPECT_EQ(s.Building(town).owner, 1) << "the town is camp 0's";
}

TEST(ThinkCapture, AnEscortFollowsItsInfantryToTheTown) {
  CaptureScenario s(16, 4);
  const int town = s.AddBuilding({.kind = kTown, .owner = kEnemy + 1, .column = 10, .row = 1});
  const int infantry = s.AddTroop({.weapon = kInfantry, .column = 2, .row = 1});
  const int tank = s.AddTroop({.weapon = kTank, .column = 1, .row = 2});
  s.TroopRecord(0, infantry).mission =
      KWTCTroopMission(kMissionCapture, 10, 1, static_cast<std::int16_t>(town + 1), 0, 0);
  s.RunCode(kThinkEscortInfantry, tank);
  EXPECT_EQ(s.TroopRecord(0, tank).mission.kind, kMissionEscort);
  EXPECT_EQ(s.TroopRecord(0, tank).mission.values[2], infantry);
  const KWTCHexPos moved = s.At(tank);
  EXPECT_LT(GetHexDistance(moved.column, moved.row, 10, 1), GetHexDistance(1, 2, 10, 1)) << "toward the town";
  // A second tank of the same kind finds the infantry escorted already.
  const int second = s.AddTroop({.weapon = kTank, .column = 1, .row = 3});
  EXPECT_FALSE(s.RunCode(kThinkEscortInfantry, second));
  EXPECT_EQ(s.TroopRecord(0, second).mission.kind, 0);
  // Infantry on its way to resupply needs no escort: the mission is void.
  s.NextTurn(tank);
  s.TroopRecord(0, infantry).mission.kind = 8;
  s.RunCode(kThinkEscortInfantry, tank);
  EXPECT_EQ(s.At(tank), moved);
}

TEST(ThinkCapture, AnEscortInAQuietPlaceStays) {
  // Four more tanks beside the infantry make its sector quiet; alone the escort sets out for it.
  for (const bool quiet : {true, false}) {
    CaptureScenario s(16, 4);
    const int infantry = s.AddTroop({.weapon = kInfantry, .column = 5, .row = 1});
    if (quiet) {
      for (int row = 0; row < 4; ++row) s.AddTroop({.weapon = kTank, .column = 6, .row = row});
    }
    const int tank = s.AddTroop({.weapon = kTank, .column = 1, .row = 2});
    s.TroopRecord(0, tank).mission = KWTCTroopMission(kMissionEscort, 0, 0, static_cast<std::int16_t>(infantry), 0, 0);
    s.sectors.Update(0);
    EXPECT_EQ(s.sectors.KindStrengthAt(0, 5, 1, GetPrimaryTargetKind(1)) >= 20, quiet);
    s.RunCode(kThinkEscortInfantry, tank);
    EXPECT_EQ(s.At(tank) == (KWTCHexPos{1, 2}), quiet) << (quiet ? "quiet" : "alone");
  }
}

TEST(ThinkCapture, AReturnToBaseNeedsTwoBasesToChooseFrom) {
  CaptureScenario s(16, 4);
  const int home = s.AddBuilding({.kind = kTown, .owner = 1, .column = 8, .row = 1});
  s.AddBuilding({.kind = kTown, .owner = kEnemy + 1, .column = 4, .row = 2});
  const int tank = s.AddTroop({.weapon = kTank, .column = 1, .row = 1});
  EXPECT_FALSE(s.RunCode(kThinkReturnToBase, tank)) << "one own base only";
  EXPECT_EQ(s.TroopRecord(0, tank).mission.kind, 0);
  // An ally's base makes two; the troop heads for the one drawn.
  const int allied = s.AddBuilding({.kind = kTown, .owner = kAlly + 1, .column = 8, .row = 3});
  s.RunCode(kThinkReturnToBase, tank);
  const KWTCTroopRecord& self = s.TroopRecord(0, tank);
  ASSERT_EQ(self.mission.kind, kMissionReturnToBase);
  const int chosen = self.mission.values[2] - 1;
  EXPECT_TRUE(chosen == home || chosen == allied) << chosen;
  const KWTCBuilding& base = s.Building(chosen);
  EXPECT_LT(GetHexDistance(self.column, self.row, base.column, base.row), GetHexDistance(1, 1, base.column, base.row));
  // Once the base has fallen to the enemy the mission is void.
  s.Building(chosen).owner = kEnemy + 1;
  s.NextTurn(tank);
  const int other = chosen == home ? allied : home;
  s.Building(other).owner = kEnemy + 1;
  EXPECT_FALSE(s.RunCode(kThinkReturnToBase, tank)) << "no base left";
}

TEST(ThinkCapture, ASupplyVehicleGoesToTheTroopLowestOnFuel) {
  CaptureScenario s(16, 4);
  const int full = s.AddTroop({.weapon = kTank, .column = 5, .row = 1});
  const int low = s.AddTroop({.weapon = kTank, .column = 9, .row = 2});
  s.TroopRecord(0, full).fuel = 90;
  s.TroopRecord(0, low).fuel = 30;
  const int truck = s.AddTroop({.weapon = kSupplyTruck, .column = 1, .row = 1});
  s.RunCode(kThinkSupplyTroop, truck);
  EXPECT_EQ(s.TroopRecord(0, truck).mission.kind, kMissionSupply);
  EXPECT_EQ(s.TroopRecord(0, truck).mission.values[2], low);
  const KWTCHexPos moved = s.At(truck);
  EXPECT_LT(GetHexDistance(moved.column, moved.row, 9, 2), GetHexDistance(1, 1, 9, 2));
  // Beside the troop it supplies it stays.
  s.MoveTroop(0, truck, 8, 2);
  s.NextTurn(truck);
  EXPECT_TRUE(s.RunCode(kThinkSupplyTroop, truck));
  EXPECT_EQ(s.At(truck), (KWTCHexPos{8, 2}));
  // With an empty stock it never sets out.
  const int empty = s.AddTroop({.weapon = kSupplyTruck, .column = 1, .row = 3});
  s.TroopRecord(0, empty).ammunition[0] = 0;
  EXPECT_FALSE(s.RunCode(kThinkSupplyTroop, empty));
  EXPECT_EQ(s.At(empty), (KWTCHexPos{1, 3}));
}

TEST(ThinkCapture, ATroopThatLostHalfItsMachinesGoesToBeRefittedWhileTheMoneyLasts) {
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleRefit, 1);
  rules.Set(kRuleRepair, 0);
  rules.Set(kRuleBasing, 0);
  CaptureScenario s(16, 4);
  const int town = s.AddBuilding({.kind = kTown, .owner = 1, .column = 12, .row = 1});
  s.State().countries[0].money = 1000;
  const int worn = s.AddTroop({.weapon = kTank, .column = 1, .row = 1, .live = 6});
  EXPECT_FALSE(s.RunCode(kThinkReplenish, worn)) << "six of ten machines left: not yet";
  const int tank = s.AddTroop({.weapon = kTank, .column = 1, .row = 2, .live = 4});
  s.RunCode(kThinkReplenish, tank);
  ASSERT_EQ(s.TroopRecord(0, tank).mission.kind, kMissionReplenish);
  EXPECT_EQ(s.TroopRecord(0, tank).mission.values[2], town + 1);
  const KWTCHexPos moved = s.At(tank);
  EXPECT_LT(GetHexDistance(moved.column, moved.row, 12, 1), GetHexDistance(1, 2, 12, 1));
  // A running refit ends when the money is gone.
  s.State().countries[0].money = 0;
  s.NextTurn(tank);
  EXPECT_FALSE(s.RunCode(kThinkReplenish, tank));
  EXPECT_EQ(s.At(tank), moved);
}

}  // namespace
