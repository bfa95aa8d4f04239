// Orders carried out on the small command map with a seeded random table: walks, interception, fights, spread hits,
// fuel, drowning and a lost capital.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/combat/combat_values.h"
#include "model/commands/command_codes.h"
#include "model/commands/command_rule_tests.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/movement/move_range.h"
#include "model/sight/sight_map.h"
#include "model/support/test_screen_port.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "tests/model/support/scenes.h"

namespace command_test {
namespace {

// The troop becomes the acting troop with its own movement range.
void MakeActing(small_game::SmallGame& g, int country, int troop, int budget = 12) {
  // The order itself is later given without a troop index, so these fields and the range below
  // must all name the same troop.
  g.game->actingCountry = country;
  g.game->actingTroop = troop;
  g.game->actingFlag = 1;
  g.game->actingRange = std::make_unique<KWTCMoveRange>(country, troop, g.game.get());
  // Budget and markTroops are inputs of Compute and have to be set before it runs; MarkStopHexes
  // then works on the computed result. The default budget of 12 is independent of the weapon's
  // movement, which GiveMovement sets.
  g.game->actingRange->budget = budget;
  g.game->actingRange->markTroops = true;
  g.game->actingRange->Compute();
  g.game->actingRange->MarkStopHexes(false);
  // moveRange only borrows the object that actingRange owns. A second MakeActing frees the old
  // range, so both pointers have to be renewed together.
  g.game->moveRange = g.game->actingRange.get();
}

// Changes arms set 0 of the weapon itself, so troops of both countries with that weapon are
// affected. The tests call it before AddTroop so that new troops start with this fuel. The casts
// cut off high bits: movement must fit 0 to 255 and fuel 0 to 65535.
void GiveMovement(small_game::SmallGame& g, int weapon, int movement, int fuel) {
  g.Weapon(weapon).armsSets[0].movement = static_cast<std::uint8_t>(movement);
  g.Weapon(weapon).armsSets[0].fuel = static_cast<std::uint16_t>(fuel);
}

// Fills the game's one fight record for an attack of country 0 on country 1. Both sides must be
// entered before the arms are chosen, and the arms before the rates are computed. A test that
// changes a troop's experience does so before this call, so that the rates can take it in.
void PrepareAttack(small_game::SmallGame& g, int attacker, int defender) {
  const KWTCTroopRecord& a = g.TroopRecord(0, attacker);
  KWTCFightRecord& record = g.game->fightRecord;
  // Starting from an empty record keeps values of an earlier fight out of this one.
  record = KWTCFightRecord{};
  record.SetAttacker(0, attacker, a.column, a.row, false, g.game.get());
  record.SetDefender(1, defender, g.game.get());
  record.ChooseArms(g.game.get());
  record.ComputeRates(g.game.get());
}

// Three steps from column 1 to column 4 at the road's cost of 1 use 3 fuel, 50 - 3 = 47. At the
// grass cost of 3 they would use 9 and leave 41, so the fuel left tells which cost was paid.
TEST(CommandExecution, AMoveAlongARoadPaysTheRoadsCost) {
  small_game::SmallGame g{kCommandMap};
  g.game->terrains[kGrass].moveCosts[kMoveFoot] = 3;
  g.game->terrains[kTerrainRoad].moveCosts[kMoveFoot] = 1;
  // 0x09 sets bits 0 and 3, one for each of two opposite sides, and the loop includes the start
  // and the goal so that the road has no gap.
  for (int column = 1; column <= 4; ++column) g.game->FindCell(column, 2)->roadSides = 0x09;
  GiveMovement(g, kInfantry, 6, 50);
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 1, .row = 2});
  MakeActing(g, 0, troop);
  // Command 0 adds no action at the goal, yet the finished walk still marks the troop as acted.
  g.game->ExecuteCommandTo(4, 2, 0, 0, 0, false);
  const KWTCTroopRecord& moved = g.TroopRecord(0, troop);
  EXPECT_EQ(moved.column, 4);
  EXPECT_EQ(moved.row, 2);
  // The cell's occupancy and the troop's record hold the position separately, so both are checked,
  // and the cell left behind must be free again.
  EXPECT_TRUE(g.game->IsTroopOnLayer(4, 2, kLayerGround, 0, troop));
  EXPECT_FALSE(g.game->IsLayerOccupied(1, 2, kLayerGround));
  EXPECT_EQ(moved.fuel, 47);
  EXPECT_TRUE(moved.HasFlag(kTroopActed));
}

// The order leads to (3, 2), next to the unseen enemy on (4, 2). The mover ends there weakened
// while the enemy keeps its strength, which shows that an interception is one-sided, unlike an
// ordered battle.
TEST(CommandExecution, AHiddenEnemyBesideTheWayInterceptsAndIsNotAnswered) {
  small_game::SmallGame g{kCommandMap};
  g.UseSight();
  g.SeedRandom(7);
  GiveMovement(g, kInfantry, 6, 50);
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 0, .row = 2});
  const int enemy = g.AddTroop({.country = 1, .weapon = kInfantry, .column = 4, .row = 2});
  // Sight has to be rebuilt once both troops stand on the map, since UseSight ran before they were
  // added.
  g.game->RecomputeSight();
  // An enemy already in view would make this a different case, so the test stops here if the scene
  // does not hide it.
  ASSERT_FALSE(g.game->IsTroopVisible(0, 1, enemy));
  MakeActing(g, 0, troop);
  const int before = g.TroopRecord(1, enemy).SumUnitStrength();
  // The walk to (4, 3) stops beside the enemy, which fires first; the order's end is not reached.
  g.game->ExecuteCommandTo(3, 2, kCommandEndMove, 0, 0, false);
  EXPECT_EQ(g.game->interception.found, 1);
  EXPECT_EQ(g.game->interception.troop, enemy);
  const KWTCTroopRecord& mover = g.TroopRecord(0, troop);
  EXPECT_EQ(mover.column, 3);
  EXPECT_LT(mover.SumUnitStrength(), 100);
  EXPECT_EQ(g.TroopRecord(1, enemy).SumUnitStrength(), before);
}

// One scene is played three times: without the option, with a user who agrees and with one who
// refuses. A refusal means no shot and no recorded interception, but the mover still ends on (3,
// 2) and counts as acted.
TEST(CommandExecution, AUsersInterceptorIsAskedFirstWhenTheOptionSaysSo) {
  struct AskingPort : test_support::RecordingScreenPort {
    int RunAttackArmsPanel(KWTCFightRecord&, bool, int mode) override {
      // Logging the call together with its mode lets the test check that the panel was opened,
      // while the canned answer stands in for the user.
      calls.push_back("arms " + std::to_string(mode));
      return answer;
    }
    int answer = 1;
  };
  struct Case {
    const char* what;
    int askIntercept;
    int answer;
    std::vector<std::string> asked;
    // Expected for both the mover's loss of strength and the interception's found flag.
    bool fought;
  };
  const Case cases[] = {
      {"not asked", 0, 1, {}, true},
      {"asked and yes", 1, 1, {"arms 1", "front"}, true},
      {"asked and no", 1, 0, {"arms 1", "front"}, false},
  };
  for (const Case& c : cases) {
    small_game::SmallGame g{kCommandMap};
    // The port is not handed to the game explicitly; creating it while the game exists is enough
    // for its calls to be recorded.
    AskingPort port;
    port.answer = c.answer;
    g.UseSight();
    // Reseeding in each round gives the three cases the same random table, so their differences
    // come from the option and the answer.
    g.SeedRandom(7);
    // Country 1 owns the interceptor, so it is this side, not the mover's, that must be played by
    // a user to be asked.
    g.game->GetCountry(1).participation = kCountryUserPlayed;
    g.game->options.askIntercept = static_cast<std::uint8_t>(c.askIntercept);
    g.game->options.showFight = 0;
    GiveMovement(g, kInfantry, 6, 50);
    const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 0, .row = 2});
    g.AddTroop({.country = 1, .weapon = kInfantry, .column = 4, .row = 2});
    g.game->RecomputeSight();
    MakeActing(g, 0, troop);
    g.game->ExecuteCommandTo(3, 2, kCommandEndMove, 0, 0, false);
    std::vector<std::string> asked;
    for (const std::string& call : port.calls) {
      // Other recorded calls are dropped and the order of the rest is kept; rfind from position 0
      // is a prefix test, so "arms" matches with whatever mode follows.
      if (call.rfind("arms", 0) == 0 || call == "front") asked.push_back(call);
    }
    EXPECT_EQ(asked, c.asked) << c.what;
    const KWTCTroopRecord& mover = g.TroopRecord(0, troop);
    EXPECT_EQ(mover.column, 3) << c.what;
    EXPECT_EQ(mover.SumUnitStrength() < 100, c.fought) << c.what;
    EXPECT_EQ(g.game->interception.found, c.fought ? 1 : 0) << c.what;
    EXPECT_TRUE(mover.HasFlag(kTroopActed)) << c.what;
  }
}

// No sight map is set up here, so the stop comes from passing next to an enemy rather than from an
// ambush. The path lists the cells to enter, without the start cell, and its last entry is the
// goal given after it.
TEST(CommandExecution, StepsBesideAnEnemyEndTheWalk) {
  small_game::SmallGame g{kCommandMap};
  GiveMovement(g, kInfantry, 6, 50);
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 0, .row = 2});
  g.AddTroop({.country = 1, .weapon = kInfantry, .column = 3, .row = 3});
  MakeActing(g, 0, troop);
  const std::vector<KWTCHexPos> path = {{1, 2}, {2, 2}, {3, 2}, {4, 2}};
  g.game->ExecuteCommand(path, 4, 2, 0, 0, 0);
  // (3, 2) is the first cell of the way beside (3, 3).
  EXPECT_EQ(g.TroopRecord(0, troop).column, 3);
  // Guards the scene's geometry: if hex distances were counted differently, the stop at column 3
  // would prove nothing.
  EXPECT_EQ(GetHexDistance(3, 2, 3, 3), 1);
}

// The defaulted comparison covers all four numbers, so a replay counts as equal only if strength
// and experience match on both sides.
struct FightOutcome {
  int attackerStrength, defenderStrength, attackerExperience, defenderExperience;
  bool operator==(const FightOutcome&) const = default;
};

// Builds a new game on each call, so nothing but the seed can carry over between two fights.
// FightOutcome is filled by position, so the returned values must keep the order of its fields.
FightOutcome FightOnce(unsigned seed) {
  small_game::SmallGame g{kCommandMap};
  g.SeedRandom(seed);
  const int attacker = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  const int defender = g.AddTroop({.country = 1, .weapon = kInfantry, .column = 3, .row = 2});
  MakeActing(g, 0, attacker);
  PrepareAttack(g, attacker, defender);
  // An empty path with the attacker's own cell as goal means fighting from where it stands; the
  // opponent comes from the record PrepareAttack filled.
  g.game->ExecuteCommand({}, 2, 2, kCommandBattle, 0, 0);
  return {g.TroopRecord(0, attacker).SumUnitStrength(), g.TroopRecord(1, defender).SumUnitStrength(),
          g.TroopRecord(0, attacker).experience, g.TroopRecord(1, defender).experience};
}

TEST(CommandExecution, AnAttackIsAnsweredAndBothSidesLearn) {
  const FightOutcome outcome = FightOnce(3);
  EXPECT_LT(outcome.defenderStrength, 100);
  EXPECT_LT(outcome.attackerStrength, 100);  // the counter-attack
  EXPECT_GT(outcome.attackerExperience, 0);
  EXPECT_GT(outcome.defenderExperience, 0);
  // The same order with the same seed fights the same battle.
  EXPECT_EQ(FightOnce(3), outcome);
}

// Here the battle is run directly from the fight record, with no acting troop or walk. The
// bystander belongs to the target's country and stands next to it, so a stray hit has somebody to
// strike.
TEST(CommandExecution, SpreadHitsLandAroundTheTarget) {
  small_game::SmallGame g{kCommandMap};
  g.SeedRandom(5);
  // Arms ids count from 1 while the table counts from 0, hence the - 1.
  g.game->arms[static_cast<std::size_t>(kFieldGun - 1)].flags |= 0x04;
  const int gun = g.AddTroop({.country = 0, .weapon = kArtillery, .column = 1, .row = 2});
  const int target = g.AddTroop({.country = 1, .weapon = kInfantry, .column = 3, .row = 2});
  const KWTCHexPos beside = GetNeighbourHex(3, 2, 3);
  const int neighbour = g.AddTroop({.country = 1, .weapon = kInfantry, .column = beside.column, .row = beside.row});
  g.TroopRecord(0, gun).experience = kMaxExperience;  // a top-level gunner rarely strays
  g.TroopRecord(0, gun).levelExperience = kMaxExperience;
  PrepareAttack(g, gun, target);
  g.game->ExecuteBattle();
  // The next line reads element 0, which must not happen on an empty list, so this has to be an
  // ASSERT.
  ASSERT_FALSE(g.game->spreadHits.empty());
  EXPECT_EQ(g.game->spreadHits[0].troop, neighbour);
  EXPECT_LT(g.TroopRecord(1, neighbour).SumUnitStrength(), 100);
}

// The attack does not spare its own side: the friendly infantry two cells from the centre is lost
// too. The gun survives on (0, 0) because it is out of reach.
TEST(CommandExecution, AnAreaAttackWipesTheAffectedLayersWithinTwoCells) {
  small_game::SmallGame g{kCommandMap};
  const int gun = g.AddTroop({.country = 0, .weapon = kArtillery, .column = 0, .row = 0});
  const int own = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 4, .row = 1});   // two cells away
  const int enemy = g.AddTroop({.country = 1, .weapon = kTank, .column = 4, .row = 3});     // the centre
  const int plane = g.AddTroop({.country = 1, .weapon = kFighter, .column = 4, .row = 3});  // layer 1 is not hit
  const int far = g.AddTroop({.country = 1, .weapon = kInfantry, .column = 7, .row = 3});   // three cells away
  g.game->ExecuteAreaAttack(0, gun, 4, 3, -1);
  EXPECT_FALSE(g.TroopRecord(0, own).IsSlotUsed());
  EXPECT_FALSE(g.TroopRecord(1, enemy).IsSlotUsed());
  EXPECT_FALSE(g.game->IsLayerOccupied(4, 3, kLayerGround));
  EXPECT_TRUE(g.TroopRecord(1, plane).IsSlotUsed());
  EXPECT_TRUE(g.TroopRecord(1, far).IsSlotUsed());
  EXPECT_TRUE(g.TroopRecord(0, gun).IsSlotUsed());
  // Just the tank's 5 units count. The fighter would have made it 9 and the distant infantry 15.
  EXPECT_EQ(+g.game->GetCountry(1).unitsLost, 5);
}

// Two steps use up the fuel of 2 exactly, and the goal is plain grass. The fighter is removed from
// its record and from the cell's layer 1, and its 4 units are added to the losses.
TEST(CommandExecution, AnAircraftOutOfFuelAwayFromABaseCrashes) {
  small_game::SmallGame g{kCommandMap};
  GiveMovement(g, kFighter, 6, 2);
  const int fighter = g.AddTroop({.country = 0, .weapon = kFighter, .column = 1, .row = 2});
  MakeActing(g, 0, fighter);
  g.game->ExecuteCommandTo(3, 2, 0, 0, 0, false);
  EXPECT_FALSE(g.TroopRecord(0, fighter).IsSlotUsed());
  EXPECT_FALSE(g.game->IsLayerOccupied(3, 2, 1));
  EXPECT_EQ(+g.game->GetCountry(0).unitsLost, 4);
}

// With a movement of 6 each idle aircraft burns 3: 10 becomes 7, 3 is used up and means a crash,
// and 2 over the airfield becomes 0 instead of wrapping below zero.
TEST(CommandExecution, AtTurnEndAircraftAloftBurnHalfTheirMovementAndCrashWhenDryAwayFromABase) {
  small_game::SmallGame g{kCommandMap};
  test_support::RecordingScreenPort port;
  g.game->GetCountry(0).participation = kCountryUserPlayed;
  GiveMovement(g, kFighter, 6, 50);
  g.SetTerrain(5, 4, kAirfield);
  const auto fighter = [&](int column, int row, int fuel) {
    const int troop = g.AddTroop({.country = 0, .weapon = kFighter, .column = column, .row = row});
    // Replaces the full tank of 50 after the troop is added, so that each aircraft has its own
    // fuel.
    g.TroopRecord(0, troop).fuel = static_cast<std::uint16_t>(fuel);
    return troop;
  };
  const int aloft = fighter(1, 1, 10);
  const int dry = fighter(3, 1, 3);
  const int overBase = fighter(5, 4, 2);
  const int acted = fighter(6, 1, 2);
  g.TroopRecord(0, acted).SetActed();
  // A ground troop that acted shows that the flag is cleared for troops other than aircraft as
  // well.
  const int walker = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 3});
  g.TroopRecord(0, walker).SetActed();
  const int lostBefore = g.game->GetCountry(0).unitsLost;

  g.game->ConsumeAirFuelAtTurnEnd(0);
  EXPECT_EQ(g.TroopRecord(0, aloft).fuel, 7) << "half of its movement of 6";
  EXPECT_FALSE(g.TroopRecord(0, dry).IsSlotUsed()) << "no more than half left and no base below: it crashed";
  EXPECT_FALSE(g.game->IsLayerOccupied(3, 1, 1));
  EXPECT_EQ(g.game->GetCountry(0).unitsLost - lostBefore, 4);
  EXPECT_TRUE(g.TroopRecord(0, overBase).IsSlotUsed()) << "an air base holds it";
  EXPECT_EQ(g.TroopRecord(0, overBase).fuel, 0);
  EXPECT_EQ(g.TroopRecord(0, acted).fuel, 2) << "a troop that acted burns nothing";
  // The flag is gone even from the troop it spared from burning, so fuel has to be settled before
  // the flag is cleared. The crashed one is left out because its slot is free.
  for (const int troop : {aloft, overBase, acted, walker}) EXPECT_FALSE(g.TroopRecord(0, troop).HasFlag(kTroopActed));
  // Counting exact matches allows other screen calls in between, but a crash reported or redrawn
  // twice would fail.
  EXPECT_EQ(std::count(port.calls.begin(), port.calls.end(), "event 0 0 " + std::to_string(dry)), 1);
  EXPECT_EQ(std::count(port.calls.begin(), port.calls.end(), "redraw 3,1"), 1);
}

TEST(CommandExecution, ADrownedTroopIsCountedOnce) {
  small_game::SmallGame g{kCommandMap};
  g.game->progress->currentCountry = 0;
  g.SetRiver(2, 2);
  // Zero stands for no passage, not for free passage: infantry found in the river drowns.
  g.game->terrains[kRiver].moveCosts[kMoveFoot] = 0;
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  g.game->DrownTroopsInRivers();
  // The second pass must find nothing; counting again would give 2 troops and 20 units instead of
  // 1 and 10.
  g.game->DrownTroopsInRivers();
  EXPECT_FALSE(g.TroopRecord(0, troop).IsSlotUsed());
  EXPECT_FALSE(g.game->IsLayerOccupied(2, 2, kLayerGround));
  EXPECT_EQ(+g.game->GetCountry(0).ownTroopsDestroyed, 1);
  EXPECT_EQ(+g.game->GetCountry(0).unitsLost, 10);
}

TEST(CommandExecution, ALostCapitalLosesItsGarrison) {
  small_game::SmallGame g{kCommandMap};
  g.game->terrains[kTerrainCapital].category = kCategoryCapital;
  g.game->terrains[kTerrainCapital].garrisonCapacity = 4;
  // Owners are stored plus one, with 0 for none, so owner 1 is country 0, whose capitals are lost
  // below.
  const int capital = g.AddBuilding({.kind = kTerrainCapital,
                                     .owner = 1,
                                     .column = 2,
                                     .row = 2,
                                     .initialOwner = 0,
                                     .kindCopy = 0,
                                     .durability = 10,
                                     .occupationPoints = 10});
  const int guard = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  // A stored troop no longer stands on the map, so the cell is cleared and the flag set before the
  // guard joins the garrison.
  g.game->SetOccupant(2, 2, kLayerGround, 0, 0);
  g.TroopRecord(0, guard).flags |= kTroopStored;
  ASSERT_TRUE(g.game->GetBuilding(capital).AddToGarrison(0, guard, g.game.get()));
  g.game->LoseCapitals(0);
  EXPECT_FALSE(g.TroopRecord(0, guard).IsSlotUsed());
  // The garrison list must be emptied along with the troop's record, or it would still point to a
  // freed slot.
  EXPECT_EQ(g.game->GetBuilding(capital).CountGarrison(), 0);
}

// Ties are followed in both directions: losing the rider clears the plane's cargo, its carrying
// flag and the selection, while losing the plane takes the rider with it.
TEST(CommandExecution, ADestroyedTroopLeavesNoTraceInItsCarrier) {
  small_game::SmallGame g{kCommandMap};
  g.SetTerrain(2, 2, kAirfield);
  const int plane = g.AddTroop({.country = 0, .weapon = kTransport, .column = 2, .row = 2});
  const int rider = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 3});
  g.Board(0, rider, plane);
  // Selecting the rider first gives DestroyTroop an entry to remove; otherwise the check for an
  // empty list would pass by itself.
  g.game->selectionList = {rider};
  g.game->DestroyTroop(0, rider);
  EXPECT_FALSE(g.TroopRecord(0, plane).HasAnyCargo());
  EXPECT_FALSE(g.TroopRecord(0, plane).HasFlag(kTroopCarrying));
  EXPECT_TRUE(g.game->selectionList.empty());
  // A carrier goes with its cargo.
  const int second = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 3});
  g.Board(0, second, plane);
  g.game->DestroyTroop(0, plane);
  EXPECT_FALSE(g.TroopRecord(0, second).IsSlotUsed());
}

}  // namespace
}  // namespace command_test
