// Bridge, road and rail checks of the engineering commands.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/combat/combat_values.h"
#include "model/commands/command_rule_tests.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/movement/move_range.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "tests/model/support/scenes.h"

namespace command_test {
namespace {

// Checks what engineers may build: bridges from a bank over a river cell, the exits on the far
// side, and road or rail between two neighbouring cells or along a path. The bridge and link
// checks read the map as it stands, so their table rows each get a fresh game. The path checks
// also need a computed movement range attached to the game and the engineer named as the acting
// troop. Engineering stock is held in the first ammunition entry, and too little of it refuses the
// work.
TEST(EngineeringChecks, BridgeNeedsStockOfThreeAndAFreeRiverCell) {
  struct Case {
    int stock;
    int riverOccupant;  // weapon standing on the river cell, 0 none
    bool wanted;
  };
  // Three is the least stock that passes. Infantry on the river cell blocks the bridge even with 5
  // in stock, while a fighter in the air above it does not.
  const std::vector<Case> cases = {
      {3, 0, true},
      {2, 0, false},
      {5, kInfantry, false},
      {5, kFighter, true},
  };
  for (const Case& c : cases) {
    small_game::SmallGame g{kCommandMap};
    g.SetRiver(3, 2);
    const int engineer = g.AddTroop({.country = 0, .weapon = kEngineer, .column = 2, .row = 2});
    g.TroopRecord(0, engineer).ammunition[0] = static_cast<std::uint8_t>(c.stock);
    if (c.riverOccupant != 0) g.AddTroop({.country = 1, .weapon = c.riverOccupant, .column = 3, .row = 2});
    EXPECT_EQ(g.game->CanBuildBridge(0, engineer, 2, 2), c.wanted)
        << "stock " << c.stock << " occupant " << c.riverOccupant;
  }
}

// There are six directions, so the one opposite to d is (d + 3) mod 6. From direction 0 that is 3,
// and the exits are 3 and its two neighbours, 2 and 4. The list is compared in that order.
TEST(EngineeringChecks, BridgeExitsAreTheThreeCellsAcrossTheRiverInTurnOrder) {
  small_game::SmallGame g{kCommandMap};
  g.SetRiver(3, 2);
  const int engineer = g.AddTroop({.country = 0, .weapon = kEngineer, .column = 2, .row = 2});
  // The engineer stands in direction 0 of the river cell: the exits are directions 2, 3 and 4.
  std::vector<KWTCHexPos> exits;
  ASSERT_EQ(g.game->ListBridgeExitCells(0, engineer, exits, 2, 2, 3, 2), 3);
  EXPECT_EQ(exits,
            (std::vector<KWTCHexPos>{GetNeighbourHex(3, 2, 2), GetNeighbourHex(3, 2, 3), GetNeighbourHex(3, 2, 4)}));
  // A cell the engineer cannot enter is no exit; cells that are not adjacent give none.
  const KWTCHexPos east = GetNeighbourHex(3, 2, 3);
  g.Weapon(kEngineer).moveType = kMoveFoot;
  // A move cost of 0 bars the terrain to foot troops, so the east cell drops out and two of the
  // three exits remain.
  g.game->terrains[kSea].moveCosts[kMoveFoot] = 0;
  g.SetTerrain(east.column, east.row, kSea);
  exits.clear();
  EXPECT_EQ(g.game->ListBridgeExitCells(0, engineer, exits, 2, 2, 3, 2), 2);
  exits.clear();
  // (0, 0) does not touch the river cell (3, 2), so there is no far bank to work out.
  EXPECT_EQ(g.game->ListBridgeExitCells(0, engineer, exits, 0, 0, 3, 2), 0);
}

TEST(EngineeringChecks, RoadAndRailLinks) {
  struct Case {
    const char* name;
    // Bit d stands for the side in direction d. A full link sets bit 3 in a (value 8) and bit 0 in
    // b (value 1).
    int roadA, roadB, railA, railB;  // side bits of a = (2, 2) and b = (3, 2) (direction 3 from a)
    int terrainB;
    bool buildingOnB;
    bool road, rail;
  };
  // A link exists only when both cells carry their bit, so a road on one side can still be
  // completed. A building on b counts as joined without a bit of its own. An existing rail link
  // refuses both kinds, an existing road link only another road.
  const std::vector<Case> cases = {
      {"no links", 0, 0, 0, 0, kGrass, false, true, true},
      {"a road link", 1 << 3, 1 << 0, 0, 0, kGrass, false, false, true},
      {"a rail link refuses a road", 0, 0, 1 << 3, 1 << 0, kGrass, false, false, false},
      {"a road on one side only", 1 << 3, 0, 0, 0, kGrass, false, true, true},
      {"a building joins on every side", 1 << 3, 0, 0, 0, kTown, true, false, true},
      {"a road bridge is a road end, not a rail end", 0, 0, 0, 0, kTerrainBridge, false, true, false},
      {"a railway bridge is a rail end, not a road end", 0, 0, 0, 0, kTerrainIronBridge, false, false, true},
      {"sea bears nothing", 0, 0, 0, 0, kSea, false, false, false},
  };
  for (const Case& c : cases) {
    small_game::SmallGame g{kCommandMap};
    // Both bridge terrains get the same empty flags, so their opposite answers for road and rail
    // cannot come from there.
    g.game->terrains[kTerrainBridge].flags = 0;
    g.game->terrains[kTerrainIronBridge].flags = 0;
    if (c.buildingOnB) {
      g.AddBuilding({.kind = c.terrainB,
                     .owner = 1,
                     .column = 3,
                     .row = 2,
                     .initialOwner = 0,
                     .kindCopy = 0,
                     .durability = 10,
                     .occupationPoints = 10});
    } else {
      g.SetTerrain(3, 2, c.terrainB);
    }
    KWTCMapCell& a = *g.game->FindCell(2, 2);
    KWTCMapCell& b = *g.game->FindCell(3, 2);
    // The side bits are written after the terrain or building is in place, so the case's own
    // values are the last ones set.
    a.roadSides = static_cast<std::uint8_t>(c.roadA);
    b.roadSides = static_cast<std::uint8_t>(c.roadB);
    a.railSides = static_cast<std::uint8_t>(c.railA);
    b.railSides = static_cast<std::uint8_t>(c.railB);
    EXPECT_EQ(g.game->CanLayRoadBetween(2, 2, 3, 2), c.road) << c.name;
    EXPECT_EQ(g.game->CanLayRailBetween(2, 2, 3, 2), c.rail) << c.name;
  }
  small_game::SmallGame g{kCommandMap};
  EXPECT_FALSE(g.game->CanLayRoadBetween(2, 2, 4, 2));  // not adjacent
}

TEST(EngineeringChecks, RoadsAreLaidAlongTheActingTroopsPath) {
  small_game::SmallGame g{kCommandMap};
  g.SetTerrain(2, 2, kSea);
  // A cost of 1 opens the sea to foot movement, where 0 would bar it; it still cannot carry a
  // road.
  g.game->terrains[kSea].moveCosts[kMoveFoot] = 1;
  g.game->terrains[kSea].flags = 0;
  const int engineer = g.AddTroop({.country = 0, .weapon = kEngineer, .column = 1, .row = 2});
  auto range = std::make_unique<KWTCMoveRange>(0, engineer, g.game.get());
  range->budget = 10;
  range->Compute();
  // The game only borrows this pointer; the unique_ptr above keeps the range alive.
  g.game->moveRange = range.get();
  g.game->actingCountry = 0;
  g.game->actingTroop = engineer;
  // The first step goes onto the sea (no road end), the second from it: nowhere a road; two steps
  // along the grass row below lay one.
  EXPECT_FALSE(g.game->CanBuildRoad(0, engineer, 2, 2));
  EXPECT_TRUE(g.game->CanBuildRoad(0, engineer, 1, 3));
  EXPECT_TRUE(g.game->CanBuildRail(0, engineer, 1, 3));
  // The two calls differ only in the last argument, which alone turns the accepted command into a
  // refused one.
  EXPECT_TRUE(g.game->CanDoCommand(0, engineer, 1, 3, 15, 1));
  EXPECT_FALSE(g.game->CanDoCommand(0, engineer, 1, 3, 15, 0));
  // Only the acting troop has a path; without engineering stock nothing is laid.
  const int other = g.AddTroop({.country = 0, .weapon = kEngineer, .column = 5, .row = 5});
  EXPECT_FALSE(g.game->CanBuildRoad(0, other, 5, 4));
  // The range and the acting troop stay as they were, so the refusal that follows comes from the
  // empty stock alone.
  g.TroopRecord(0, engineer).ammunition[0] = 0;
  EXPECT_FALSE(g.game->CanBuildRoad(0, engineer, 1, 3));
  // The range is declared after the game and so destroyed before it; without this reset the game
  // would be left with a dangling pointer.
  g.game->moveRange = nullptr;
}

}  // namespace
}  // namespace command_test
