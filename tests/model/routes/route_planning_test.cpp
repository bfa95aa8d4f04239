// The route the user plans on the small command map: waypoint totals, the cost through them, and undoing them.
#include <gtest/gtest.h>

#include "model/combat/combat_values.h"
#include "model/commands/command_rule_tests.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/sight/sight_map.h"
#include "model/turns/game_progress.h"
#include "tests/model/support/scenes.h"

namespace command_test {
namespace {

TEST(RoutePlanning, WaypointsAddUpAndUndoGoesBackOneAtATime) {
  small_game::SmallGame g{kCommandMap};
  g.Weapon(kInfantry).armsSets[0].movement = 4;
  g.Weapon(kInfantry).armsSets[0].fuel = 90;
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 1, .row = 2});
  g.game->SelectTroop(0, troop, false);

  g.game->AddRouteWaypoint(3, 2);
  g.game->AddRouteWaypoint(5, 2);
  ASSERT_EQ(g.game->waypoints.size(), 2u);
  EXPECT_EQ(g.game->waypoints[0].cost, 2);
  EXPECT_EQ(g.game->waypoints[0].routeCellsBefore, 0);
  EXPECT_EQ(g.game->waypoints[1].cost, 4);
  EXPECT_EQ(g.game->waypoints[1].routeCellsBefore, 2);
  EXPECT_EQ(g.game->routeCells.size(), 4u);
  // Nothing is left of the allowance beyond the second waypoint: a cell past it is out of reach, not
  // cheaper than the route so far.
  EXPECT_EQ(g.game->GetRouteCostTo(5, 2), 4);
  EXPECT_EQ(g.game->GetRouteCostTo(6, 2), -1);
  EXPECT_FALSE(g.game->IsMoveRangeCell(6, 2));

  int column = -1;
  int row = -1;
  g.game->UndoRouteWaypoint(column, row);
  EXPECT_EQ(column, 3);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(g.game->routeCells.size(), 2u);
  EXPECT_NE(g.game->GetCellMark(3, 2) & kMarkRouteEnd, 0);
  EXPECT_TRUE(g.game->IsMoveRangeCell(5, 2));
  g.game->UndoRouteWaypoint(column, row);
  EXPECT_EQ(column, 1);
  EXPECT_TRUE(g.game->routeCells.empty());
  EXPECT_TRUE(g.game->IsMoveRangeCell(5, 2));
  EXPECT_EQ(g.game->GetCellMark(1, 2) & kMarkRoute, 0);
  // With no waypoint left the troop's own cell is the route's end again.
  g.game->UndoRouteWaypoint(column, row);
  EXPECT_EQ(column, 1);
  EXPECT_NE(g.game->GetCellMark(1, 2) & kMarkRouteEnd, 0);
  g.game->FinishTroopAction();
}

}  // namespace
}  // namespace command_test
