// Making a troop acting on the small command map, the marks of its movement range, the end of its order, and the
// automatic march set-up stored in the chosen troops.
#include <gtest/gtest.h>

#include "model/combat/combat_values.h"
#include "model/commands/command_rule_tests.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/movement/move_range.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "model/turns/victory.h"
#include "tests/model/support/scenes.h"

namespace command_test {
namespace {

// Selects a troop and checks that its movement range appears as bits in the cell marks, and that
// marks, range and acting flag go when the order ends. A player's selection makes the game own the
// range, while a computer order lends it one from outside. Further down, a chosen group gets a
// march route stored in its records, and menu entries pack a country and a troop into one number.
// Movement and fuel sit on the weapon and are written before the selection works out the range.
void GiveMovement(small_game::SmallGame& g, int weapon, int movement, int fuel) {
  g.Weapon(weapon).armsSets[0].movement = static_cast<std::uint8_t>(movement);
  g.Weapon(weapon).armsSets[0].fuel = static_cast<std::uint16_t>(fuel);
}

int CountMarked(small_game::SmallGame& g, std::uint16_t bits) {
  int count = 0;
  for (int column = 0; column < g.game->mapHeader.width; ++column) {
    for (int row = 0; row < g.game->mapHeader.height; ++row) {
      if ((g.game->GetCellMark(column, row) & bits) != 0) ++count;
    }
  }
  return count;
}

TEST(ActingTroop, SelectingMarksTheRangeAndFinishingReleasesIt) {
  small_game::SmallGame g{kCommandMap};
  // One point a step and a movement of 2: from column 3 the troop gets to column 5 but not to
  // column 7.
  g.game->terrains[kGrass].moveCosts[kMoveFoot] = 1;
  GiveMovement(g, kInfantry, 2, 50);
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 3, .row = 2});
  g.game->selectionList = {7};
  g.game->orderEffects.lossesChanged = 1;
  g.game->SelectTroop(0, troop, false);

  EXPECT_EQ(g.game->actingFlag, 1);
  EXPECT_EQ(g.game->computerOrder, 0);
  EXPECT_EQ(g.game->orderEffects.lossesChanged, 0);
  ASSERT_NE(g.game->moveRange, nullptr);
  EXPECT_EQ(g.game->moveRange, g.game->actingRange.get());
  EXPECT_EQ(g.game->GetCellMark(3, 2) & (kMarkActingTroop | kMarkRouteEnd), kMarkActingTroop | kMarkRouteEnd);
  EXPECT_TRUE(g.game->IsMoveRangeCell(3, 2));
  EXPECT_TRUE(g.game->IsMoveRangeCell(5, 2));
  EXPECT_FALSE(g.game->IsMoveRangeCell(7, 2));
  const int reachable = CountMarked(g, 0x000b);

  // A planned cost shrinks the range; a cost beyond the allowance marks nothing.
  g.game->RefreshMoveRange(1);
  // Of the 2 points, 1 is planned away and 1 is left, so column 5, two steps off, drops out. A
  // cost of 5 is more than 2, and then not even the start cell keeps its range mark.
  EXPECT_LT(CountMarked(g, 0x000b), reachable);
  EXPECT_FALSE(g.game->IsMoveRangeCell(5, 2));
  g.game->RefreshMoveRange(5);
  EXPECT_EQ(CountMarked(g, 0x000b), 0);
  g.game->ResetMoveRange();
  EXPECT_EQ(CountMarked(g, 0x000b), reachable);

  // One cell carries a mark that must outlive the order and one that must not. The mask 0xcf3f
  // below leaves the march mark out, or this cell would still be counted.
  g.game->SetCellMark(1, 1, kMarkMarchSelected | kMarkOrderTarget1);
  EXPECT_TRUE(g.game->IsTargetMarkCell(1, 1));
  g.game->FinishTroopAction();
  EXPECT_EQ(g.game->actingFlag, 0);
  EXPECT_EQ(g.game->moveRange, nullptr);
  EXPECT_EQ(g.game->actingRange, nullptr);
  EXPECT_EQ(CountMarked(g, 0xcf3f), 0);
  EXPECT_EQ(g.game->GetCellMark(1, 1), kMarkMarchSelected);
}

TEST(ActingTroop, AComputerOrderUsesItsOwnRangeAndLeavesNoActingTroop) {
  small_game::SmallGame g{kCommandMap};
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 3, .row = 2});
  // Declared after the game and so destroyed before it: the order has to drop its pointer to this
  // range before the test ends.
  KWTCMoveRange own(0, troop, g.game.get());
  g.game->computerStopMode = 4;
  g.game->routeCells = {{1, 1}};
  g.game->SetComputerActingTroop(0, troop, &own);
  EXPECT_EQ(g.game->moveRange, &own);
  EXPECT_EQ(g.game->computerOrder, 1);
  EXPECT_EQ(g.game->actingFlag, 1);
  EXPECT_EQ(g.game->computerStopMode, 0);
  EXPECT_TRUE(g.game->routeCells.empty());

  // The order lost a troop: the end of the order runs the elimination check, which clears the bits.
  g.game->pendingChecks = kPendingTroopLost;
  g.game->FinishTroopActionQuiet();
  EXPECT_EQ(g.game->actingFlag, 0);
  EXPECT_EQ(g.game->moveRange, nullptr);
  EXPECT_EQ(g.game->pendingChecks, 0);
}

// The last planned waypoint becomes the destination and is not among the stored ones: 3 planned at
// columns 2, 3 and 4 give 2 stored and the destination (4, 2); 9 give 8 stored and (7, 5). With
// none planned both troops get (2, 1), the cell of the troop chosen first. When following, 2 are
// still stored, but the destination is the (1, 0) handed to CommitMarchRoute.
TEST(MarchSetUp, TheChosenTroopsStoreTheRoute) {
  struct Case {
    int planned;
    bool follow;
    int storedCount;
    int destinationColumn;
    int destinationRow;
  };
  // 0, 3 and 9 planned waypoints; the last one is the destination unless a troop is followed.
  for (const Case& c :
       {Case{0, false, 0, 2, 1}, Case{3, false, 2, 4, 2}, Case{9, false, 8, 7, 5}, Case{3, true, 2, 1, 0}}) {
    small_game::SmallGame g{kCommandMap};
    const int first = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 1});
    const int second = g.AddTroop({.country = 0, .weapon = kTruck, .column = 2, .row = 2});
    g.game->actingCountry = 0;
    g.game->BeginMarchSelection();
    g.game->AddToSelection(0, first);
    g.game->AddToSelection(0, second);
    g.game->AddToSelection(0, second);
    ASSERT_EQ(g.game->GetSelectionCount(), 2);
    EXPECT_TRUE(g.game->IsInSelection(5, second));
    // Preset, so that the group checked below must have been written by the commit: 0 for the
    // first chosen troop, its index plus 22 for the second.
    g.TroopRecord(0, second).group = 99;
    for (int w = 0; w < c.planned; ++w) {
      const int column = c.planned == 9 ? (w == 8 ? 7 : w % 8) : w + 2;
      const int row = c.planned == 9 ? (w == 8 ? 5 : 0) : 2;
      g.game->waypoints.push_back({column, row, static_cast<std::int16_t>(w + 1), 0});
    }
    g.game->CommitMarchRoute(c.follow, 1, 0);
    for (int troop : {first, second}) {
      const KWTCTroopRecord& t = g.TroopRecord(0, troop);
      EXPECT_EQ(t.marching, 1);
      EXPECT_EQ(t.waypointCount, c.storedCount) << c.planned;
      EXPECT_EQ(t.follow, c.follow ? 1 : 0);
      EXPECT_EQ(t.destinationColumn, c.destinationColumn) << c.planned;
      EXPECT_EQ(t.destinationRow, c.destinationRow) << c.planned;
      if (c.storedCount > 0) {
        EXPECT_EQ(t.waypoints[0].column, g.game->waypoints[0].column);
      }
    }
    EXPECT_EQ(g.TroopRecord(0, first).group, 0);
    EXPECT_EQ(g.TroopRecord(0, second).group, first + 22);
    g.game->EndMarchSelection();
    EXPECT_EQ(CountMarked(g, kMarkMarchSelected), 0);
    EXPECT_EQ(g.game->marchSelectionMode, 0);
  }
}

TEST(MenuTroops, EntriesPackCountryAndTroop) {
  small_game::SmallGame g{kCommandMap};
  g.game->ClearMenuTroops();
  // Adding answers the entry's index, from 0. An entry holds the country in the lower 16 bits and
  // the troop above them: 40 × 65536 + 3 for troop 40 of country 3. Index 2 lies past the two
  // entries and is refused.
  EXPECT_EQ(g.game->AddMenuTroop(3, 40), 0);
  EXPECT_EQ(g.game->AddMenuTroop(7, 299), 1);
  int country = -1;
  int troop = -1;
  ASSERT_TRUE(g.game->GetMenuTroop(1, country, troop));
  EXPECT_EQ(country, 7);
  EXPECT_EQ(troop, 299);
  EXPECT_EQ(g.game->menuTroops[0], 40 * 65536 + 3);
  EXPECT_FALSE(g.game->GetMenuTroop(2, country, troop));
}

}  // namespace
}  // namespace command_test
