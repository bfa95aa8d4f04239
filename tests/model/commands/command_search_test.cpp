// The searches and the movement range that ask the command checks find their targets once the checks are registered.
#include <gtest/gtest.h>

#include <vector>

#include "model/combat/combat_values.h"
#include "model/commands/command_rule_tests.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/movement/move_range.h"
#include "model/search/search_buildings.h"
#include "model/search/search_cells.h"
#include "model/search/search_markers.h"
#include "model/search/search_troops.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "tests/model/support/scenes.h"

namespace command_test {
namespace {

// Small board scenes are set up with a few troops, a search or a movement range is run from one
// cell, and what it found is compared with the pieces placed there. This helper serves the supply,
// merge and stopping tests, which need to know where a troop can go; the attack and area tests
// search straight from a cell. The budget and the troop marking are set before Compute, and the
// stop hexes are marked only afterwards, on the computed range. Pieces must therefore be on the
// map before it is called.
KWTCMoveRange ComputeRange(small_game::SmallGame& g, int country, int troop) {
  KWTCMoveRange range(country, troop, g.game.get());
  range.budget = 10;
  range.markTroops = true;
  range.Compute();
  range.MarkStopHexes(false);
  return range;
}

TEST(CommandSearches, AttackableTroopsAreFound) {
  small_game::SmallGame g{kCommandMap};
  const int attacker = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  const int enemy = g.AddTroop({.country = 1, .weapon = kInfantry, .column = 3, .row = 2});
  KWTCAttackableTroopSearch search(0, attacker, 2, 2, false, nullptr, g.game.get());
  search.ScanWeaponReach();
  // Comparing the whole list also rules out duplicates and the attacker's own id, which packs
  // country and troop together.
  EXPECT_EQ(search.ids, (std::vector<std::int32_t>{MakeTroopId(1, enemy)}));
  EXPECT_TRUE(g.game->CanBattle(0, attacker, 2, 2, 0));
}

TEST(CommandSearches, AreaTargetCellsAreFound) {
  small_game::SmallGame g{kCommandMap};
  // The whole 8 by 6 board becomes sea, so the first scan has nothing to find and the single grass
  // cell added later accounts for the one hit.
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 6; ++row) g.SetTerrain(column, row, kSea);
  }
  KWTCCommandHexMarker probe(0, 1, false, g.game.get());
  probe.Scan(2, 2, 3);
  EXPECT_EQ(probe.found, 0);
  g.SetTerrain(4, 4, kGrass);
  // A second marker keeps the count of this scan apart from the first. The grass at (4, 4) lies
  // three hexes from (2, 2), as far as the 3 handed to Scan.
  KWTCCommandHexMarker again(0, 1, false, g.game.get());
  again.Scan(2, 2, 3);
  EXPECT_EQ(again.found, 1);
}

TEST(CommandSearches, SupplyPointsNextToASupplierAreFound) {
  small_game::SmallGame g{kCommandMap};
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 1, .row = 2});
  g.AddTroop({.country = 0, .weapon = kSupplyTruck, .column = 4, .row = 2});
  const KWTCMoveRange range = ComputeRange(g, 0, troop);
  KWTCSupplyPointSearch search(0, troop, range, 10, 3, g.game.get());
  search.Scan(1, 2, 4);
  EXPECT_EQ(search.kind, 0);
  // Which neighbour of the truck wins is left open; one step from (4, 2) is enough.
  EXPECT_EQ(GetHexDistance(search.bestColumn, search.bestRow, 4, 2), 1);
}

TEST(CommandSearches, MergePartnersAreFound) {
  small_game::SmallGame g{kCommandMap};
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 1, .row = 2});
  const int partner = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 3, .row = 2});
  // The partner keeps 8 machines and the searching troop, cut down below, keeps 2, so together
  // they make the ten of one full troop.
  g.TroopRecord(0, partner).strengths[9] = g.TroopRecord(0, partner).strengths[8] = 0;
  // A partner that has already acted must still be found.
  g.TroopRecord(0, partner).SetActed();
  for (int machine = 2; machine < 10; ++machine) g.TroopRecord(0, troop).strengths[machine] = 0;
  KWTCMoveRange range = ComputeRange(g, 0, troop);
  KWTCMergePartnerSearch search(0, troop, &range, g.game.get());
  search.ScanAround(1, 2, 3);
  // This has to stop the test on failure, because the next line reads the first result.
  ASSERT_EQ(search.GetResultCount(), 1);
  EXPECT_EQ(search.Results()[0].extra, MakeTroopId(0, partner));
}

TEST(CommandSearches, TheMoverMayStopWhereItCanBoardOrBeStored) {
  small_game::SmallGame g{kCommandMap};
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 1, .row = 2});
  const int truck = g.AddTroop({.country = 0, .weapon = kTruck, .column = 3, .row = 2});
  const int guard = g.AddTroop({.country = 0, .weapon = kTank, .column = 1, .row = 4});
  // Owners are stored as country + 1, so this town belongs to country 0, like the mover and the
  // tank on its cell.
  g.AddBuilding({.kind = kTown,
                 .owner = 1,
                 .column = 1,
                 .row = 4,
                 .initialOwner = 0,
                 .kindCopy = 0,
                 .durability = 10,
                 .occupationPoints = 10});
  // The same kind of tank as the guard, but with no building under it, which shows that the town
  // is what makes (1, 4) a stopping place.
  const int blocker = g.AddTroop({.country = 0, .weapon = kTank, .column = 4, .row = 4});
  KWTCMoveRange range = ComputeRange(g, 0, troop);
  EXPECT_TRUE(range.CanStopAt(3, 2)) << "aboard the truck";
  EXPECT_TRUE(range.CanStopAt(1, 4)) << "into the town, beside the tank on guard";
  EXPECT_FALSE(range.CanStopAt(4, 4)) << "beside a tank in the open";
  (void)truck;
  (void)guard;
  (void)blocker;
}

}  // namespace
}  // namespace command_test
