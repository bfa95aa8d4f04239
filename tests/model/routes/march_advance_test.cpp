// Automatic marches on the small command map: a route through a waypoint marched over several turns, a march that
// cannot move, and a follower that loses its target.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/combat/combat_values.h"
#include "model/commands/command_rule_tests.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/hex_geometry.h"
#include "model/sight/sight_map.h"
#include "model/support/test_screen_port.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "model/ui/screen_port.h"
#include "tests/model/support/scenes.h"

namespace command_test {
namespace {

// Records the event messages the marches show.
class MessagePort : public test_support::InstalledScreenPort {
 public:
  // Packs both numbers into one: 2 and 3 become 2003. For country 0 the result is the troop index
  // alone, which the tests rely on when they compare it with the troop.
  void ShowEventMessage(int kind, int first, int second) override { messages.push_back({kind, first * 1000 + second}); }

  std::vector<std::pair<int, int>> messages;
};

// Sets up a user-played country 0 whose turn it is. Its infantry walks 3 cells a turn on open
// ground and has ample fuel, so the distance covered shows how many turns were marched.
struct MarchGame : small_game::SmallGame {
  MarchGame() : SmallGame(kCommandMap) {
    game->GetCountry(0).participation = kCountryUserPlayed;
    game->progress->currentCountry = 0;
    Weapon(kInfantry).armsSets[0].movement = 3;
    Weapon(kInfantry).armsSets[0].fuel = 90;
  }

  // The turn's march of every marching troop; the troops may move again the next turn.
  void MarchOneTurn() {
    game->ContinueMarches();
    for (int t = 0; t < game->GetTroopCount(0); ++t)
      TroopRecord(0, t).flags &= static_cast<std::uint16_t>(~kTroopActed);
  }

  // Writes the order straight into the record, without the game's own command checks. The slots
  // must fit the record's waypoint array. For a follower, the column and row hold the target's
  // country and troop index instead of a cell.
  void StoreRoute(int troop, std::vector<KWTCWaypoint> slots, int column, int row) {
    KWTCTroopRecord& t = TroopRecord(0, troop);
    for (std::size_t i = 0; i < slots.size(); ++i) t.waypoints[i] = slots[i];
    t.waypointCount = static_cast<std::uint8_t>(slots.size());
    t.destinationColumn = static_cast<std::uint16_t>(column);
    t.destinationRow = static_cast<std::uint16_t>(row);
    t.marching = 1;
  }
};

TEST(Marches, ARouteThroughAWaypointIsMarchedOverSeveralTurns) {
  MarchGame g;
  MessagePort port;
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 0, .row = 2});
  g.StoreRoute(troop, {{2, 2}}, 7, 2);

  // The waypoint is reached with movement left: it is dropped and the march goes on the same turn.
  g.MarchOneTurn();
  // The reference is taken once and read after each later turn, so it shows the record as the
  // marches change it.
  const KWTCTroopRecord& t = g.TroopRecord(0, troop);
  EXPECT_EQ(GetHexDistance(0, 2, t.column, t.row), 3);
  EXPECT_EQ(t.waypointCount, 0);
  EXPECT_EQ(t.marching, 1);
  g.MarchOneTurn();
  // Two turns of 3 cover 6 of the 7 cells. The third turn needs one cell and has movement left, so
  // the march ends in that same turn.
  EXPECT_EQ(GetHexDistance(t.column, t.row, 7, 2), 1);
  EXPECT_EQ(t.marching, 1);
  g.MarchOneTurn();
  EXPECT_EQ(t.column, 7);
  EXPECT_EQ(t.row, 2);
  EXPECT_EQ(t.marching, 0);
  EXPECT_TRUE(port.messages.empty());
  EXPECT_EQ(g.game->actingFlag, 0);
}

TEST(Marches, AMarchBoxedInByEnemiesStopsWithItsMessage) {
  MarchGame g;
  MessagePort port;
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 3, .row = 2});
  // On the 8 × 6 map all six neighbours of (3, 2) exist, so the enemies leave no cell to step to.
  for (int d = 0; d < 6; ++d) {
    const KWTCHexPos next = GetNeighbourHex(KWTCMapSize{8, 6}, 3, 2, d);
    g.AddTroop({.country = 1, .weapon = kInfantry, .column = next.column, .row = next.row});
  }
  g.StoreRoute(troop, {}, 7, 2);
  g.MarchOneTurn();
  EXPECT_EQ(g.TroopRecord(0, troop).column, 3);
  // A march that cannot go on is cancelled, not kept for the next turn, and one message reports
  // it.
  EXPECT_EQ(g.TroopRecord(0, troop).marching, 0);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].first, 9);
  EXPECT_EQ(port.messages[0].second, troop);
}

TEST(Marches, AFollowerThatLosesItsTargetIsTold) {
  MarchGame g;
  MessagePort port;
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 0, .row = 2});
  const int target = g.AddTroop({.country = 2, .weapon = kInfantry, .column = 6, .row = 2});
  // With follow set, this means troop `target` of country 2, not the cell in column 2.
  g.StoreRoute(troop, {}, 2, target);
  g.TroopRecord(0, troop).follow = 1;
  // The target's record stays, but its country no longer takes part, and that alone ends the march
  // before the first step.
  g.game->GetCountry(2).participation = kCountryAbsent;
  g.MarchOneTurn();
  EXPECT_EQ(g.TroopRecord(0, troop).marching, 0);
  EXPECT_EQ(g.TroopRecord(0, troop).column, 0);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].first, 10);
}

}  // namespace
}  // namespace command_test
