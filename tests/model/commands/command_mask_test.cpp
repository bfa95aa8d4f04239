// Command masks of a troop in the typical situations, and the mask rules every situation keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/combat/combat_values.h"
#include "model/commands/command_codes.h"
#include "model/commands/command_rule_tests.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "tests/model/support/scenes.h"

namespace command_test {
namespace {

// Joins the bits with OR, so order and repeats do not matter and an empty list gives 0, which
// demands nothing.
std::uint32_t Bits(std::initializer_list<int> commands) {
  std::uint32_t mask = 0;
  for (int command : commands) mask |= CommandBit(command);
  return mask;
}

// A bit named in neither mask is left unchecked, so a case states just what its situation decides.
// Adding a command to the game therefore breaks no case, except where unwanted is written as a
// complement.
struct MaskCase {
  std::string name;
  // Sets the game up and answers the troop of country 0 whose mask is asked.
  std::function<int(small_game::SmallGame&)> setUp;
  // Picks which of the game's two mask functions is asked, as a troop that has moved has different
  // commands open to it.
  bool afterMove;
  std::uint32_t wanted;    // bits that must be set
  std::uint32_t unwanted;  // bits that must be clear
};

// Each row builds a small scene around cell (2, 2), with an enemy or a river on (3, 2) where one
// is needed. Troop indices count per country, so setUp must return the index of the country 0
// troop, not that of the enemy or the carrier.
TEST(CommandMask, TypicalSituations) {
  const std::vector<MaskCase> cases = {
      {"beside an enemy, in its zone of control",
       [](small_game::SmallGame& g) {
         g.AddTroop({.country = 1, .weapon = kInfantry, .column = 3, .row = 2});
         return g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
       },
       false, Bits({kCommandBattle, kCommandEndMove, kCommandDisband}), Bits({kCommandAirborne, kCommandStore})},
      {"beside an enemy at night (weaker, still able to fight)",
       [](small_game::SmallGame& g) {
         g.SetNight(true);
         g.AddTroop({.country = 1, .weapon = kInfantry, .column = 3, .row = 2});
         return g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
       },
       false, Bits({kCommandBattle}), 0},
      {"a fighter beside an enemy fighter in a storm",
       [](small_game::SmallGame& g) {
         // The storm rules out battle for the fighter but not for the infantry in the next row, so
         // the weather check depends on the weapon.
         g.game->progress->weather = kWeatherStorm;
         g.AddTroop({.country = 1, .weapon = kFighter, .column = 3, .row = 2});
         return g.AddTroop({.country = 0, .weapon = kFighter, .column = 2, .row = 2});
       },
       false, 0, Bits({kCommandBattle})},
      {"infantry beside an enemy in a storm",
       [](small_game::SmallGame& g) {
         g.game->progress->weather = kWeatherStorm;
         g.AddTroop({.country = 1, .weapon = kInfantry, .column = 3, .row = 2});
         return g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
       },
       false, Bits({kCommandBattle}), 0},
      {"aboard a flying transport off its base, beside an enemy",
       [](small_game::SmallGame& g) {
         // A standing troop could fight this enemy. The unwanted mask here is the complement of
         // airborne and store, so battle and all other commands must be clear for a rider; store
         // itself is left open.
         g.AddTroop({.country = 1, .weapon = kInfantry, .column = 3, .row = 2});
         const int plane = g.AddTroop({.country = 0, .weapon = kTransport, .column = 2, .row = 2});
         const int para = g.AddTroop({.country = 0, .weapon = kParatrooper, .column = 2, .row = 3});
         g.Board(0, para, plane);
         // The mask is asked for the cell in the troop's own record, so the rider, who boarded
         // from (2, 3), is put on the plane's cell.
         g.TroopRecord(0, para).column = 2;
         g.TroopRecord(0, para).row = 2;
         return para;
       },
       false, Bits({kCommandAirborne}), ~Bits({kCommandAirborne, kCommandStore})},
      {"aboard a flying transport, out of fuel",
       [](small_game::SmallGame& g) {
         const int plane = g.AddTroop({.country = 0, .weapon = kTransport, .column = 2, .row = 2});
         const int para = g.AddTroop({.country = 0, .weapon = kParatrooper, .column = 2, .row = 2});
         g.Board(0, para, plane);
         // Emptied after boarding, so that fuel is the one thing that rules out the drop.
         g.TroopRecord(0, para).fuel = 0;
         return para;
       },
       false, 0, Bits({kCommandAirborne})},
      {"aboard a flying transport in rain",
       [](small_game::SmallGame& g) {
         g.game->progress->weather = kWeatherRain;
         const int plane = g.AddTroop({.country = 0, .weapon = kTransport, .column = 2, .row = 2});
         const int para = g.AddTroop({.country = 0, .weapon = kParatrooper, .column = 2, .row = 2});
         g.Board(0, para, plane);
         return para;
       },
       false, 0, Bits({kCommandAirborne})},
      {"in its own town",
       [](small_game::SmallGame& g) {
         // Owner 1 is country 0, as owners are stored plus one. In its own town the troop may be
         // stored but has nothing to occupy; the enemy town in the next row, with owner 2, turns
         // both around.
         g.AddBuilding({.kind = kTown,
                        .owner = 1,
                        .column = 2,
                        .row = 2,
                        .initialOwner = 0,
                        .kindCopy = 0,
                        .durability = 10,
                        .occupationPoints = 10});
         return g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
       },
       false, Bits({kCommandStore, kCommandEndMove}), Bits({kCommandOccupy})},
      {"on an enemy town",
       [](small_game::SmallGame& g) {
         // Occupying needs this weapon flag besides an enemy building. It changes the weapon for
         // the whole game, which is harmless because each case gets a new one.
         g.Weapon(kInfantry).flags |= kWeaponMayOccupy;
         g.AddBuilding({.kind = kTown,
                        .owner = 2,
                        .column = 2,
                        .row = 2,
                        .initialOwner = 0,
                        .kindCopy = 0,
                        .durability = 10,
                        .occupationPoints = 10});
         return g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
       },
       false, Bits({kCommandOccupy}), Bits({kCommandStore})},
      {"an engineer next to a river",
       [](small_game::SmallGame& g) {
         // The river lies on the neighbouring cell, so a bridge is built from beside it. Road and
         // rail stay clear because this mask is asked before a move.
         g.SetRiver(3, 2);
         return g.AddTroop({.country = 0, .weapon = kEngineer, .column = 2, .row = 2});
       },
       false, Bits({kCommandBuildBridge}), Bits({kCommandBuildRoad, kCommandBuildRail})},
      {"an engineer with too little stock next to a river",
       [](small_game::SmallGame& g) {
         g.SetRiver(3, 2);
         const int troop = g.AddTroop({.country = 0, .weapon = kEngineer, .column = 2, .row = 2});
         // Same scene as the row before with less stock in slot 0: 2 is not enough for a bridge,
         // while the stock a new engineer starts with is.
         g.TroopRecord(0, troop).ammunition[0] = 2;
         return troop;
       },
       false, 0, Bits({kCommandBuildBridge})},
      {"infantry after moving next to an enemy (its rifle cannot fire after a move)",
       [](small_game::SmallGame& g) {
         g.AddTroop({.country = 1, .weapon = kInfantry, .column = 3, .row = 2});
         return g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
       },
       true, Bits({kCommandEndMove}), Bits({kCommandBattle, kCommandBoard, kCommandAirborne, kCommandCancel})},
      {"a tank after moving next to an enemy",
       [](small_game::SmallGame& g) {
         g.AddTroop({.country = 1, .weapon = kInfantry, .column = 3, .row = 2});
         // Same place and enemy as the infantry above, also after a move, but battle stays open:
         // firing after a move is decided by the arms, not by the situation.
         return g.AddTroop({.country = 0, .weapon = kTank, .column = 2, .row = 2});
       },
       true, Bits({kCommandBattle, kCommandEndMove}), Bits({kCommandDisband, kCommandTransform})},
  };
  for (const MaskCase& c : cases) {
    small_game::SmallGame g{kCommandMap};
    // Set before setUp runs, so all cases share one phase and a scene could still replace it.
    g.game->progress->phase = 4;
    const int troop = c.setUp(g);
    const KWTCTroopRecord& record = g.TroopRecord(0, troop);
    const std::uint32_t mask = c.afterMove ? g.game->GetCommandMaskAfterMove(0, troop, record.column, record.row)
                                           : g.game->GetCommandMask(0, troop, record.column, record.row, 0);
    // Comparing with the whole wanted mask demands each of its bits; a test for non-zero would
    // pass with battle alone when end of move and disband are missing. For unwanted bits a single
    // one is enough to fail.
    EXPECT_EQ(mask & c.wanted, c.wanted) << c.name << ": mask " << std::hex << mask;
    EXPECT_EQ(mask & c.unwanted, 0u) << c.name << ": mask " << std::hex << mask;
  }
}

// An enemy stands next to the troop, so real commands are open and a refusal is due to the code
// itself. The codes include -1 and 31, the edges where turning a code into a bit of a 32-bit mask
// could go wrong.
TEST(CommandMask, NoCodeOutsideTheTestedOnesIsEverPossible) {
  small_game::SmallGame g{kCommandMap};
  g.AddTroop({.country = 1, .weapon = kInfantry, .column = 3, .row = 2});
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  for (int kind : {0, kCommandCancel, 23, 31, -1}) {
    EXPECT_FALSE(g.game->CanDoCommand(0, troop, 2, 2, kind, 0)) << kind;
    // Asking with both values of the last argument makes sure that neither way lets such a code
    // through.
    EXPECT_FALSE(g.game->CanDoCommand(0, troop, 2, 2, kind, 1)) << kind;
  }
  // Roads and rails only after a move; evolution and improvement never in a single-map game.
  EXPECT_FALSE(g.game->CanDoCommand(0, troop, 2, 2, kCommandBuildRoad, 0));
  EXPECT_FALSE(g.game->CanEvolve(0, troop, 0));
  EXPECT_FALSE(g.game->CanImprove(0, troop, 0));
}

}  // namespace
}  // namespace command_test
