// Scenarios of the think's orders on small maps: the command of each move intent, captures, deferred moves and their
// replay, aircraft that must come back, attacks on the weakest enemy and the fallback move toward an enemy capital.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "action_runner.h"
#include "ai/sector_map.h"
#include "ai/think_action.h"
#include "ai/think_catalogue.h"
#include "ai/think_runner.h"
#include "model/commands/command_codes.h"
#include "model/game_state.h"
#include "model/map/map_text.h"
#include "model/movement/move_range.h"
#include "model/sight/sight_map.h"
#include "model/support/small_game.h"
#include "model/support/test_weapons.h"
#include "model/turns/game_progress.h"

using small_game::FuelledWeapon;
using small_game::ThinkInfantry;
using small_game::ThinkPlane;

namespace {

constexpr int kInfantry = 1;
constexpr int kTank = 2;
constexpr int kEngineer = 3;
constexpr int kPlane = 4;
constexpr int kTown = 13;
constexpr int kAirfield = 14;
constexpr int kMarsh = 7;
// kFoot and kAir are move types, used as indices into a terrain's moveCosts. A cost of 0 there
// means that troops of that type cannot enter, which is how the marsh is closed to infantry later
// on.
constexpr int kFoot = 10;
constexpr int kAir = 0;

// Two hostile camps on open ground where every cell costs 1; camp 0 sees everything.
class Scenario : public small_game::SmallGame, public ai_test::ActionRunner {
 public:
  // The bases must stay in this order. SmallGame is built first, and ActionRunner is then handed
  // its game and state; the other way round it would receive them before they exist.
  Scenario(int width, int height) : SmallGame({.width = width, .height = height}), ActionRunner(game.get(), State()) {
    SetAllMoveCosts(1);
    State().sightMap = std::make_unique<KWTCSightMap>(State());
    TakePart({.country = 0});
    TakePart({.country = 1});
    KWTCTerrain& town = Terrain(kTown);
    town.category = kCategoryBuilding;
    // The capture tests expect the town to change hands within a single MoveTo, so its occupation
    // value is kept at 1.
    town.occupationValue = 1;
    town.admitMask = 0xFFFF;
    town.garrisonCapacity = 4;
    KWTCTerrain& airfield = Terrain(kAirfield);
    airfield.category = kCategoryBuilding;
    airfield.admitMask = 0xFFFF;
    airfield.flags |= kTerrainFlagAirBase;
    airfield.garrisonCapacity = 4;
    // Infantry and tank share this one arms record, with an attack of 60 in every entry.
    // Differences between fights on these maps therefore come from the troops and not from their
    // guns.
    small_game::ArmsSpec gun{.range = 1, .shots = 10, .flags = kArmsFlagAdjacent | kArmsFlagAttack | 0x10};
    gun.attack.fill(60);
    const int gunId = AddArms(gun);
    const int toolsId = AddArms({.kind = kArmsKindEngineering, .range = 0});
    AddWeapon(ThinkInfantry(kInfantry));
    Arm(kInfantry, 0, gunId, 10);
    AddWeapon(FuelledWeapon(kTank, 1, 4).MoveType(kFoot).Machines(10).Flags(kWeaponHardTarget));
    Arm(kTank, 0, gunId, 10);
    AddWeapon(FuelledWeapon(kEngineer, 34, 4).MoveType(kFoot).Flags(kWeaponEngineer));
    // The five units of stock are what makes the engineer lay roads. The first test empties this
    // slot to show that it then behaves like a plain troop.
    Arm(kEngineer, 0, toolsId, 5);
    AddWeapon(ThinkPlane(kPlane, 1, 6).MoveType(kAir).Fuel(12));
    ai_test::SeeEverything(State(), 0);
  }

  // The position comes from the troop's record and not from the occupancy of the map. A test that
  // puts a troop back by hand has to change both.
  KWTCHexPos At(int country, int troop) {
    const KWTCTroopRecord& record = State().GetTroopRecord(country, troop);
    return {record.column, record.row};
  }
};

TEST(ThinkMove, EachIntentGivesItsCommand) {
  Scenario s(8, 4);
  // Building owners are counted from 1 while countries are counted from 0: owner 2 is camp 1,
  // owner 1 is camp 0, and 0 means that nobody owns the building.
  s.AddBuilding({.kind = kTown, .owner = 2, .column = 3, .row = 1});
  const int infantry = s.AddTroop({.weapon = kInfantry, .column = 1, .row = 1});
  const int engineer = s.AddTroop({.weapon = kEngineer, .column = 1, .row = 2});
  struct Case {
    int troop;
    int intent;
    // The flag says whether the move ends at its goal, and stop is the hex where the troop halts.
    // The two are independent: a troop short of its goal may still halt on a town it can take. A
    // want of 0 means that no command follows the move.
    bool atGoal;
    KWTCHexPos stop;
    int want;
  };
  const KWTCHexPos onTown{3, 1};
  const KWTCHexPos field{2, 1};
  const Case cases[] = {
      {infantry, kIntentMove, true, field, 0},
      {infantry, kIntentAvoidZones, true, field, 0},
      {infantry, kIntentOccupy, true, onTown, kCommandOccupy},
      {infantry, kIntentOccupy, false, onTown, kCommandOccupy},  // short of the goal but on a building to take
      {infantry, kIntentOccupy, true, field, 0},
      {infantry, kIntentBoard, true, field, kCommandBoard},
      {infantry, kIntentBoard, false, field, 0},
      {infantry, kIntentStore, true, field, 0},  // nothing to be stored in
      {infantry, kIntentDestroyWithSlot, true, field, kCommandDestroy},
      {infantry, kIntentChangeArms, true, field, kCommandChangeArms},
      {infantry, kIntentTransform, true, field, kCommandTransform},
      {infantry, kIntentBridge, true, field, kCommandBuildBridge},
      {infantry, kIntentDestroy, true, field, kCommandDestroy},
      {infantry, kIntentRepair, true, field, kCommandRepair},
      {infantry, kIntentRoad, true, field, kCommandBuildRoad},
      {infantry, kIntentRail, true, field, kCommandBuildRail},
      {infantry, kIntentMerge, true, field, kCommandMerge},
      {infantry, kIntentAdjustedMove, true, field, 0},
      {infantry, kIntentAdjustedPlainMove, true, field, 0},
      // An engineer with stock lays a road wherever nothing else is ordered, but never on the way
      // to a bridge.
      {engineer, kIntentMove, true, field, kCommandBuildRoad},
      {engineer, kIntentDestroy, false, field, kCommandBuildRoad},
      {engineer, kIntentBridge, true, field, kCommandBuildBridge},
      {engineer, kIntentBridge, false, field, 0},
  };
  for (const Case& c : cases) {
    // IntentCommand is given the stop hex as an argument, so these cases need no range maps and no
    // MoveTo; both troops can stay in column 1.
    KWTCThinkProcAction action(0, c.troop, 0, s.sectors, &s.Game());
    EXPECT_EQ(action.IntentCommand(c.intent, c.atGoal, c.stop), c.want)
        << "troop " << c.troop << " intent " << c.intent << (c.atGoal ? " at the goal" : " short of it");
  }
  // Without stock the engineer is a plain troop.
  s.TroopRecord(0, engineer).ammunition[0] = 0;
  // The same intent, goal flag and stop gave kCommandBuildRoad in the table above. Only the empty
  // slot turns the answer into 0.
  KWTCThinkProcAction action(0, engineer, 0, s.sectors, &s.Game());
  EXPECT_EQ(action.IntentCommand(kIntentMove, true, field), 0);
}

TEST(ThinkMove, AnInfantryTroopCapturesTheUndefendedTownNextToIt) {
  Scenario s(8, 4);
  const int town = s.AddBuilding({.kind = kTown, .owner = 2, .column = 3, .row = 1});
  const int infantry = s.AddTroop({.weapon = kInfantry, .column = 2, .row = 1});
  KWTCThinkProcAction action(0, infantry, 0, s.sectors, &s.Game());
  // An action driven by hand needs its maps built for this troop first. Each test here that calls
  // MoveTo or Run does so in this order.
  s.BuildMaps(action, infantry);
  action.MoveTo(3, 1, kIntentOccupy, 0, 0);
  EXPECT_EQ(s.At(0, infantry), (KWTCHexPos{3, 1}));
  EXPECT_EQ(s.Building(town).owner, 1) << "the town is camp 0's";
  // One MoveTo covers the whole turn of the troop: it walks onto the town, takes it and is marked
  // as having acted. Nothing is left to be replayed.
  EXPECT_TRUE(s.TroopRecord(0, infantry).HasFlag(kTroopActed));
  EXPECT_TRUE(GetDeferredMoves().empty());
}

TEST(ThinkMove, AnOwnTroopOnTheTownMakesWayForTheCapture) {
  Scenario s(8, 4);
  const int town = s.AddBuilding({.kind = kTown, .owner = 2, .column = 4, .row = 1});
  const int infantry = s.AddTroop({.weapon = kInfantry, .column = 2, .row = 1});
  // The tank looks for a cell to step aside to within its second allowance.
  for (KWTCArmsSet& set : s.Weapon(kTank).armsSets) set.secondMovement = 2;
  // The tank belongs to the same camp as the infantry and stands on the very hex that the infantry
  // has to enter for the capture.
  const int tank = s.AddTroop({.weapon = kTank, .column = 4, .row = 1});
  KWTCThinkProcAction action(0, infantry, 0, s.sectors, &s.Game());
  s.BuildMaps(action, infantry);
  action.MoveTo(4, 1, kIntentOccupy, 0, 0);
  EXPECT_NE(s.At(0, tank), (KWTCHexPos{4, 1})) << "the tank stepped aside";
  // Stepping aside costs the tank its own action for the turn.
  EXPECT_TRUE(s.TroopRecord(0, tank).HasFlag(kTroopActed));
  EXPECT_EQ(s.At(0, infantry), (KWTCHexPos{4, 1}));
  EXPECT_EQ(s.Building(town).owner, 1);
  // A troop that has acted stays; the infantry stops short of the town and takes nothing.
  Scenario blocked(8, 4);
  const int other = blocked.AddBuilding({.kind = kTown, .owner = 2, .column = 4, .row = 1});
  // The town is three cells away and the infantry can move four, so distance is not what stops it.
  // It halts in column 3, one cell short, because the sitter keeps the hex.
  const int walker = blocked.AddTroop({.weapon = kInfantry, .column = 1, .row = 1});
  const int sitter = blocked.AddTroop({.weapon = kTank, .column = 4, .row = 1, .flags = kTroopActed});
  KWTCThinkProcAction second(0, walker, 0, blocked.sectors, &blocked.Game());
  blocked.BuildMaps(second, walker);
  second.MoveTo(4, 1, kIntentOccupy, 0, 0);
  EXPECT_EQ(blocked.At(0, sitter), (KWTCHexPos{4, 1}));
  EXPECT_EQ(blocked.At(0, walker), (KWTCHexPos{3, 1}));
  EXPECT_EQ(blocked.Building(other).owner, 2);
}

TEST(ThinkMove, AGoalOutOfReachIsDeferredThenApproachedInTheReplay) {
  Scenario s(24, 4);
  const int infantry = s.AddTroop({.weapon = kInfantry, .column = 1, .row = 1});
  s.TroopRecord(0, infantry).fuel = 8;  // the ranges reach 8 cells; the goal lies 20 away
  // The list of deferred moves does not belong to the scenario and outlives it. Entries left by
  // another test would spoil the count of one below.
  GetDeferredMoves().clear();
  {
    // The action is gone at the end of this block, so the deferred entry has to carry all that the
    // replay needs.
    KWTCThinkProcAction action(0, infantry, 0, s.sectors, &s.Game());
    s.BuildMaps(action, infantry);
    action.MoveTo(21, 1, kIntentMove, 0, 0);
  }
  EXPECT_EQ(s.At(0, infantry), (KWTCHexPos{1, 1})) << "it waits for the replay";
  ASSERT_EQ(GetDeferredMoves().size(), 1u);
  EXPECT_EQ(GetDeferredMoves()[0].goalColumn, 21);
  EXPECT_TRUE(s.TroopRecord(0, infantry).HasFlag(0x2000));
  // The replay heads for the goal along the base-reach route as far as the allowance goes.
  s.TroopRecord(0, infantry).fuel = 100;
  // The entry is copied before the list is cleared; a reference into the list would dangle.
  // Clearing it also lets the later check show that the replay added nothing.
  const KWTCDeferredMove move = GetDeferredMoves()[0];
  GetDeferredMoves().clear();
  std::unique_ptr<KWTCThinkProcAction> replay = MakeResumeAction(move, 0, s.sectors, s.Game());
  s.BuildMaps(*replay, infantry);
  EXPECT_TRUE(replay->Run());
  EXPECT_EQ(s.At(0, infantry), (KWTCHexPos{5, 1}));
  EXPECT_TRUE(GetDeferredMoves().empty()) << "a replayed move is not deferred again";
  // A goal the troop cannot enter is neither approached nor deferred.
  s.Terrain(kMarsh).moveCosts[kFoot] = 0;
  s.SetTerrain(12, 2, kMarsh);
  // The marks of the replayed move are wiped so that the troop may act again. With plenty of fuel
  // left, the closed marsh is then the reason that it stays put.
  s.TroopRecord(0, infantry).flags = 0;
  KWTCThinkProcAction blocked(0, infantry, 0, s.sectors, &s.Game());
  s.BuildMaps(blocked, infantry);
  blocked.MoveTo(12, 2, kIntentMove, 0, 0);
  EXPECT_EQ(s.At(0, infantry), (KWTCHexPos{5, 1}));
  EXPECT_TRUE(GetDeferredMoves().empty());
}

TEST(ThinkMove, AMarchingTroopTakesItsNextMarchAndOthersDoNot) {
  Scenario s(12, 4);
  const int marcher = s.AddTroop({.weapon = kInfantry, .column = 1, .row = 1});
  const int idle = s.AddTroop({.weapon = kInfantry, .column = 1, .row = 2});
  KWTCTroopRecord& record = s.TroopRecord(0, marcher);
  // The marching mark and the destination together make up the march. The idle troop has neither,
  // so code 7 refuses it.
  record.marching = 1;
  record.destinationColumn = 10;
  record.destinationRow = 1;
  EXPECT_TRUE(s.RunCode(7, marcher));
  EXPECT_EQ(s.At(0, marcher), (KWTCHexPos{5, 1})) << "four cells along the march";
  // The counter is read before the idle troop runs, so it shows the marcher's step alone.
  EXPECT_EQ(s.State().thinkDone, 1) << "one step of progress";
  EXPECT_FALSE(s.RunCode(7, idle));
  EXPECT_EQ(s.At(0, idle), (KWTCHexPos{1, 2}));
}

TEST(ThinkMove, AnAircraftNeverFliesWhereItCannotComeBack) {
  Scenario s(24, 4);
  s.AddBuilding({.kind = kAirfield, .owner = 1, .column = 1, .row = 1});
  const int plane = s.AddTroop({.weapon = kPlane, .column = 2, .row = 1});
  // Allowance 6 from column 2; the airfield lies at column 1. Five cells out cost 5 and need 6 to
  // come back: fuel 12 allows it, fuel 10 does not; three cells out need 4 of the 7 left.
  struct Case {
    int goalColumn;
    int fuel;
    KWTCHexPos want;
  };
  for (const Case& c : {Case{7, 12, {7, 1}}, Case{7, 10, {2, 1}}, Case{5, 10, {5, 1}}}) {
    KWTCTroopRecord& record = s.TroopRecord(0, plane);
    // The old cell has to be emptied while the record still holds its position. Once column and
    // row are overwritten, the plane would remain as an occupant where the last case left it.
    s.State().SetOccupant(record.column, record.row, 2, 0, 0);
    record.column = 2;
    record.row = 1;
    record.flags = 0;
    record.fuel = static_cast<std::uint16_t>(c.fuel);
    s.State().SetOccupant(2, 1, 2, 1, plane);
    KWTCThinkProcAction action(0, plane, 0, s.sectors, &s.Game());
    s.BuildMaps(action, plane);
    // The base mode is static, shared by all actions, so it is read after this case's maps are
    // built. The fuel sums above count the way back to the airfield and mean nothing in another
    // mode.
    ASSERT_EQ(KWTCThinkProcAction::GetBaseMode(), kBaseModeBuilding);
    action.MoveTo(c.goalColumn, 1, kIntentMove, 0, 0);
    EXPECT_EQ(s.At(0, plane), c.want) << "to column " << c.goalColumn << " with fuel " << c.fuel;
  }
  EXPECT_TRUE(GetDeferredMoves().empty()) << "a stranding move is dropped, not deferred";
}

TEST(ThinkMove, ATankAttacksTheWeakestVisibleEnemyInReach) {
  Scenario s(10, 5);
  const int tank = s.AddTroop({.weapon = kTank, .column = 4, .row = 2});
  // The two neighbours stand on either side of the tank, both within its range of 1 without a
  // move. The choice is thus made by strength and not by distance.
  const int strong = s.AddTroop({.country = 1, .weapon = kTank, .column = 5, .row = 2});
  const int weak = s.AddTroop({.country = 1, .weapon = kInfantry, .column = 3, .row = 2, .live = 3});
  // With one machine this is the weakest enemy on the map. A choice that ignored reach would pick
  // it and leave the infantry next to the tank unhurt.
  s.AddTroop({.country = 1, .weapon = kInfantry, .column = 9, .row = 4, .live = 1});  // out of reach
  const int before = s.TroopRecord(1, weak).CountUnits();
  const int strongBefore = s.TroopRecord(1, strong).CountUnits();
  EXPECT_TRUE(s.RunCode(9, tank));
  EXPECT_TRUE(s.TroopRecord(0, tank).HasFlag(kTroopActed));
  const KWTCTroopRecord& target = s.TroopRecord(1, weak);
  // A target that was wiped out is off the map, so either its absence or a smaller count proves
  // the hit.
  EXPECT_TRUE(!target.IsOnMap() || target.CountUnits() < before) << "the weak infantry was hit";
  EXPECT_EQ(s.TroopRecord(1, strong).CountUnits(), strongBefore) << "the other tank was left alone";
}

TEST(ThinkMove, TheFallbackMoveHeadsForTheNearestEnemyCapitalOrHoldsAnObjective) {
  Scenario s(24, 4);
  // The capitals lie on opposite sides of the troop, at columns 20 and 0, so the direction of its
  // move tells which one it is heading for.
  s.State().progress->capitals[1].column = 20;
  s.State().progress->capitals[1].row = 1;
  s.State().progress->capitals[0].column = 0;
  s.State().progress->capitals[0].row = 1;
  const int infantry = s.AddTroop({.weapon = kInfantry, .column = 2, .row = 1});
  EXPECT_TRUE(s.RunCode(12, infantry));
  const KWTCHexPos after = s.At(0, infantry);
  EXPECT_GT(after.column, 2) << "it went east, toward the capital";
  // Four is the movement of the infantry, the most it can cover at a cost of 1 per cell.
  EXPECT_LE(GetHexDistance(2, 1, after.column, after.row), 4);
  // With the enemy out of play no capital is sought: the troop falls back toward its own capital.
  Scenario alone(24, 4);
  alone.State().progress->capitals[1] = {20, 1};
  alone.State().progress->capitals[0] = {0, 1};
  // Camp 1 keeps its capital on the map and only its state is cleared. The troop must therefore
  // pass over the capital because of that state, not for want of a position.
  alone.State().GetCountry(1).inPlayState = 0;
  const int straggler = alone.AddTroop({.weapon = kInfantry, .column = 10, .row = 1});
  EXPECT_TRUE(alone.RunCode(12, straggler));
  EXPECT_LT(alone.At(0, straggler).column, 10) << "it went west, home";
  // On an ownerless victory objective it stays.
  Scenario hold(8, 4);
  hold.AddBuilding({.kind = kTown, .owner = 0, .column = 3, .row = 1});
  KWTCMapLabel& label = hold.State().mapLabels[0];
  std::snprintf(label.text, sizeof label.text, "objective");
  label.column = 3;
  label.row = 1;
  label.victory = 1;
  // The cell refers to its label by index plus one, so 1 stands for mapLabels[0]. Without this
  // link the label's own column and row would not tie it to the cell.
  hold.Occupancy(3, 1).mapLabel = 1;
  const int keeper = hold.AddTroop({.weapon = kInfantry, .column = 3, .row = 1});
  hold.RunCode(12, keeper);
  EXPECT_EQ(hold.At(0, keeper), (KWTCHexPos{3, 1}));
}

TEST(ThinkMove, AnAirborneTroopDropsFromAHighTransportButStaysAboardAShip) {
  constexpr int kTransport = 5;
  constexpr int kParatroops = 6;
  struct Case {
    int carrierLayer;
    bool leaves;
  };
  // Both cases use the same weapon built by ThinkPlane; only its layer differs, so the layer alone
  // decides whether the troop leaves.
  for (const Case& c : {Case{1, true}, Case{4, false}}) {
    Scenario s(10, 5);
    s.Terrain(0).flags |= kTerrainFlagDropZone;
    // Both capitals are put off the map so that the fallback move of code 12 has none to head for
    // and cannot hide the result of the drop.
    s.State().progress->capitals[0] = {-1, -1};
    s.State().progress->capitals[1] = {-1, -1};
    // The transport's fuel is no more than twice its movement: it must set its cargo down.
    s.AddWeapon(ThinkPlane(kTransport, 20, 10).Layer(c.carrierLayer).MoveType(kAir).Fuel(20));
    s.AddWeapon(ThinkInfantry(kParatroops).Machines(1).Flags(kWeaponAirdropCarrier));
    const int carrier = s.AddTroop({.weapon = kTransport, .column = 4, .row = 2, .flags = kTroopCarrying});
    const int para = s.AddTroop({.weapon = kParatroops, .column = 4, .row = 2, .flags = kTroopAboard});
    // Troop links are stored as index plus one, and they must agree on both sides: carrier in the
    // passenger, cargo in the transport, along with the flags set above.
    s.TroopRecord(0, para).carrier = static_cast<std::uint16_t>(carrier + 1);
    s.TroopRecord(0, carrier).cargo[0] = static_cast<std::uint16_t>(para + 1);
    s.RunCode(12, para);
    const KWTCTroopRecord& record = s.TroopRecord(0, para);
    EXPECT_EQ(!record.IsAboard(), c.leaves) << "carrier layer " << c.carrierLayer;
    // A dropped troop lands in the carrier's hex or right beside it; one that stays aboard must
    // not have drifted away either.
    EXPECT_LE(GetHexDistance(4, 2, record.column, record.row), 1);
  }
}

}  // namespace
