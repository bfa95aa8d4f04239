// Occupying a building: worn down, taken, topped up; a taken building's garrison is gone and a taken capital moves.
#include <gtest/gtest.h>

#include <vector>

#include "model/combat/combat_values.h"
#include "model/commands/command_rule_tests.h"
#include "model/commands/troop_action.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/sight/sight_map.h"
#include "model/support/test_screen_port.h"
#include "model/turns/game_progress.h"
#include "model/turns/victory.h"
#include "model/ui/screen_port.h"
#include "tests/model/support/scenes.h"

namespace command_test {
namespace {

// Records the occupation reports shown, with the main window up.
class ReportPort : public test_support::InstalledScreenPort {
 public:
  ReportPort() { mainWindowShown = true; }
  void ShowOccupationPopup(const KWTCBuilding& now, const KWTCBuilding& before) override {
    // The numbers are copied out at once, so later changes to the building cannot alter a recorded
    // report.
    reports.push_back({now.occupationPoints, before.occupationPoints});
  }
  std::vector<std::pair<int, int>> reports;  // points now, points before
};

struct Town {
  small_game::SmallGame g{kCommandMap};
  ReportPort port;
  int index;
  // Looks the building up by the index that the constructor stores, so it may be used only after
  // AddBuilding has run.
  KWTCBuilding& Building() { return g.State().buildings[static_cast<std::size_t>(index)]; }
  explicit Town(int owner, int points) {
    // The full value of a town: a captured one starts with it, and an own one is topped up to it.
    g.State().terrains[kTown].occupationValue = 20;
    // The owner argument is a country number, while the building stores country + 1.
    index = g.AddBuilding({.kind = kTown,
                           .owner = owner + 1,
                           .column = 2,
                           .row = 2,
                           .initialOwner = 0,
                           .kindCopy = 0,
                           .durability = 10,
                           .occupationPoints = 10});
    // Replaces the 10 points given above with the number the test asks for.
    Building().occupationPoints = static_cast<std::uint8_t>(points);
    g.State().GetCountry(0).participation = kCountryUserPlayed;
  }
  void Occupy(int troop) { KWTCOccupyAction(0, troop, &g.Game()).Execute(); }
};

TEST(OccupyAction, AnEnemyBuildingIsWornDownThenTaken) {
  Town town(1, 15);
  const int troop = town.g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});  // ten machines
  town.Occupy(troop);
  // Ten machines take off ten points: 15 - 10 = 5, so the town holds out once.
  EXPECT_EQ(town.Building().occupationPoints, 5);
  EXPECT_EQ(town.Building().owner, 2) << "still the enemy's";
  town.Occupy(troop);
  EXPECT_EQ(town.Building().owner, 1);
  // The second attempt would take ten from the remaining five, so the town falls and its points
  // are set to the full 20.
  EXPECT_EQ(town.Building().occupationPoints, 20);
  ASSERT_EQ(town.port.reports.size(), 2u);
  EXPECT_EQ(town.port.reports[0], std::make_pair(5, 15));
  // Its own building is topped up to the full value and no further.
  town.Building().occupationPoints = 14;
  town.Occupy(troop);
  // 14 + 10 would be 24, and the full value holds it at 20.
  EXPECT_EQ(town.Building().occupationPoints, 20);
  town.Occupy(troop);
  // Two reports come from the capture and one from topping up; the last call changes nothing and
  // adds none.
  EXPECT_EQ(town.port.reports.size(), 3u) << "a full own building is not reported";
}

TEST(OccupyAction, ATakenBuildingLosesItsGarrisonOnly) {
  Town town(1, 1);
  small_game::SmallGame& g = town.g;
  const int first = g.AddTroop({.country = 1, .weapon = kInfantry, .column = 2, .row = 2});
  // Each troop is stored before the next is put on the same cell, which leaves the ground layer
  // free for it and finally for the occupier.
  KWTCStoreAction(1, first, &g.Game()).Execute();
  const int second = g.AddTroop({.country = 1, .weapon = kTruck, .column = 2, .row = 2});
  KWTCStoreAction(1, second, &g.Game()).Execute();
  const int outside = g.AddTroop({.country = 1, .weapon = kInfantry, .column = 3, .row = 3});
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  // Counted once all troops are placed, so the drop of two is exactly the garrison and the troop
  // on (3, 3) is not in it.
  const int enemies = g.State().CountTroops(1);
  const int lost = g.State().GetCountry(1).unitsLost;
  town.Occupy(troop);
  EXPECT_EQ(town.Building().owner, 1);
  EXPECT_EQ(g.State().CountTroops(1), enemies - 2);
  std::vector<KWTCOccupantEntry> garrison;
  g.State().ListGarrisonAt(2, 2, garrison);
  EXPECT_TRUE(garrison.empty());
  // A country of 0 marks an empty slot; a troop of country 1 would show as 2.
  for (const KWTCGarrisonSlot& slot : town.Building().garrison) EXPECT_EQ(slot.country, 0);
  EXPECT_GT(int{g.State().GetCountry(1).unitsLost}, lost);
  EXPECT_TRUE(g.State().IsTroopOnLayer(3, 3, kLayerGround, 1, outside));
  EXPECT_TRUE(g.State().IsTroopOnLayer(2, 2, kLayerGround, 0, troop));
}

TEST(OccupyAction, ATakenCapitalBecomesALargeCity) {
  Town town(1, 1);
  small_game::SmallGame& g = town.g;
  // Both terrains start as copies of the town, including its value of 20, and then get only the
  // differences this test needs.
  g.State().terrains[kTerrainCapital] = g.State().terrains[kTown];
  g.State().terrains[kTerrainCapital].category = kCategoryCapital;
  g.State().terrains[kTerrainLargeCity] = g.State().terrains[kTown];
  g.State().terrains[kTerrainLargeCity].occupationValue = 8;
  // The fixture made a town, so the building's kind and the terrain of its cell are both changed
  // to keep them in agreement.
  town.Building().kind = kTerrainCapital;
  g.SetTerrain(2, 2, kTerrainCapital);
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  // Cleared so that the bit tested at the end can only come from this occupation.
  g.State().pendingChecks = 0;
  town.Occupy(troop);
  EXPECT_EQ(town.Building().owner, 1);
  EXPECT_EQ(town.Building().kind, kTerrainLargeCity);
  EXPECT_EQ(g.State().FindCell(2, 2)->terrain, kTerrainLargeCity);
  // 8 is the large city's value and not the capital's 20, so the points must be filled according
  // to the new kind.
  EXPECT_EQ(town.Building().occupationPoints, 8);
  EXPECT_NE(g.State().pendingChecks & kPendingBuildingChanged, 0) << "the former owner has no capital left";
}

}  // namespace
}  // namespace command_test
