// Storing into a building and boarding a carrier: the troop ends in exactly one place, and no other troop is lost.
#include "model/commands/troop_action.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "model/combat/combat_values.h"
#include "model/commands/command_rule_tests.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "tests/model/support/scenes.h"

namespace command_test {
namespace {

// Runs the troop actions for storing, boarding, transforming, disbanding and merging directly on a
// small map, without the order that would normally lead to them. After each action the tests look
// at the places a troop can be in, which are the ground layer of a cell, a building's garrison and
// a carrier's cargo, and at the flags of the troop itself. These have to change together, since a
// troop must not be lost, doubled or pushed out by another. Further tests cover capital cells and
// the removal of a carrier whose cargo list is circular.
std::vector<KWTCOccupantEntry> GarrisonAt(small_game::SmallGame& g, int column, int row) {
  std::vector<KWTCOccupantEntry> list;
  g.game->ListGarrisonAt(column, row, list);
  return list;
}

// Asks for this very troop on the ground layer, so another troop standing on the cell gives false
// as well.
bool Holds(small_game::SmallGame& g, int column, int row, int country, int troop) {
  return g.game->IsTroopOnLayer(column, row, kLayerGround, country, troop);
}

// The troop left its layer of the cell and ends its walk on another one unregistered, as a walk to store or board does.
void LiftTo(small_game::SmallGame& g, int country, int troop, int column, int row) {
  KWTCTroop& record = g.Troop(country, troop);
  // The layer is emptied first, while the record still names the old cell; after the new position
  // is written the old entry could no longer be found through it. The entry of the new cell is
  // left alone, so whoever stands there keeps it.
  g.game->SetOccupant(record.column, record.row, kLayerGround, 0, 0);
  record.column = static_cast<std::uint8_t>(column);
  record.row = static_cast<std::uint8_t>(row);
}

TEST(TroopActions, StoreGoesIntoTheGarrisonAndFreesTheLayer) {
  small_game::SmallGame g{kCommandMap};
  // The owner 1 stands for country 0, whose troop is stored below.
  g.AddBuilding({.kind = kTown,
                 .owner = 1,
                 .column = 1,
                 .row = 4,
                 .initialOwner = 0,
                 .kindCopy = 0,
                 .durability = 10,
                 .occupationPoints = 10});
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 1, .row = 4});
  const int count = g.game->CountTroops(0);
  // The troop stands on the building's own cell, so storing has to give up the layer entry as well
  // as fill a garrison slot; otherwise it would be in two places.
  KWTCStoreAction(0, troop, g.game.get()).Execute();
  EXPECT_TRUE(g.Troop(0, troop).IsStored());
  EXPECT_FALSE(Holds(g, 1, 4, 0, troop));
  const auto garrison = GarrisonAt(g, 1, 4);
  ASSERT_EQ(garrison.size(), 1u);
  EXPECT_EQ(garrison[0].troop, troop);
  // Storing again changes nothing.
  KWTCStoreAction(0, troop, g.game.get()).Execute();
  EXPECT_EQ(GarrisonAt(g, 1, 4).size(), 1u);
  // Storing moves a troop and neither makes nor removes one, so the count is the same after both
  // calls.
  EXPECT_EQ(g.game->CountTroops(0), count);
}

TEST(TroopActions, AFullGarrisonNeverOverwritesTheLayer) {
  small_game::SmallGame g{kCommandMap};
  // With room for one troop, the first one stored fills the garrison for the rest of the test.
  g.game->terrains[kTown].garrisonCapacity = 1;
  g.AddBuilding({.kind = kTown,
                 .owner = 1,
                 .column = 1,
                 .row = 4,
                 .initialOwner = 0,
                 .kindCopy = 0,
                 .durability = 10,
                 .occupationPoints = 10});
  const int inside = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 1, .row = 4});
  KWTCStoreAction(0, inside, g.game.get()).Execute();
  // The guard can be placed on the same cell because storing the first troop freed the ground
  // layer.
  const int guard = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 1, .row = 4});
  const int walker = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 4});
  LiftTo(g, 0, walker, 1, 4);
  // Garrison and layer are both taken now. The walker may displace neither the troop inside nor
  // the guard, and it must not be marked as stored without having a slot.
  KWTCStoreAction(0, walker, g.game.get()).Execute();
  EXPECT_TRUE(Holds(g, 1, 4, 0, guard)) << "the guard keeps its layer";
  EXPECT_FALSE(g.Troop(0, walker).IsStored());
  ASSERT_EQ(GarrisonAt(g, 1, 4).size(), 1u);
  EXPECT_EQ(GarrisonAt(g, 1, 4)[0].troop, inside);

  // With the layer free the troop that finds no room stands on it.
  g.game->SetOccupant(1, 4, kLayerGround, 0, 0);
  KWTCStoreAction(0, walker, g.game.get()).Execute();
  EXPECT_TRUE(Holds(g, 1, 4, 0, walker));
  EXPECT_EQ(GarrisonAt(g, 1, 4).size(), 1u);
}

TEST(TroopActions, BoardTakesTheTroopAboardOnce) {
  small_game::SmallGame g{kCommandMap};
  const int truck = g.AddTroop({.country = 0, .weapon = kTruck, .column = 3, .row = 2});
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  const int count = g.game->CountTroops(0);
  LiftTo(g, 0, troop, 3, 2);
  // The question is asked after the troop was moved to the truck's cell, the state in which a walk
  // to board ends.
  ASSERT_TRUE(KWTCBoardAction(0, troop, g.game.get()).CanDo(3, 2, 1));
  KWTCBoardAction(0, troop, g.game.get()).Execute(0, truck);
  EXPECT_TRUE(g.Troop(0, troop).IsAboard());
  // Both sides of the link are checked, because the troop's own flag and the carrier's cargo list
  // are separate data that must agree.
  EXPECT_TRUE(g.Troop(0, truck).ContainsCargo(0, troop, g.game.get()));
  EXPECT_TRUE(Holds(g, 3, 2, 0, truck)) << "the truck keeps its layer";
  EXPECT_EQ(g.Troop(0, truck).CountNestedCargo(0, g.game.get()), 1);
  // Boarding the same carrier again is no second load.
  KWTCBoardAction(0, troop, g.game.get()).Execute(0, truck);
  EXPECT_EQ(g.Troop(0, truck).CountNestedCargo(0, g.game.get()), 1);
  // A troop aboard still counts as a troop of its country, so boarding leaves the number as it
  // was.
  EXPECT_EQ(g.game->CountTroops(0), count);
}

TEST(TroopActions, ARefusedBoardLeavesTheTroopOnItsCell) {
  small_game::SmallGame g{kCommandMap};
  const int tank = g.AddTroop({.country = 0, .weapon = kTank, .column = 3, .row = 2});
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  // The troop left its layer to board a carrier that cannot take it.
  g.game->SetOccupant(2, 2, kLayerGround, 0, 0);
  KWTCBoardAction(0, troop, g.game.get()).Execute(0, tank);
  EXPECT_FALSE(g.Troop(0, troop).IsAboard());
  // The entry was emptied by hand above, so only the refused action can have put the troop back on
  // the layer.
  EXPECT_TRUE(Holds(g, 2, 2, 0, troop));
  EXPECT_FALSE(g.Troop(0, tank).HasAnyCargo());
  // Boarding itself is refused too.
  KWTCBoardAction(0, troop, g.game.get()).Execute(0, troop);
  EXPECT_FALSE(g.Troop(0, troop).IsAboard());
  EXPECT_TRUE(Holds(g, 2, 2, 0, troop));
}

TEST(TroopActions, TransformLeavesTheShelterForTheCell) {
  small_game::SmallGame g{kCommandMap};
  // The base model is what the action changes the weapon into, here from truck to tank.
  g.Weapon(kTruck).baseModel = kTank;
  g.AddBuilding({.kind = kTown,
                 .owner = 1,
                 .column = 1,
                 .row = 4,
                 .initialOwner = 0,
                 .kindCopy = 0,
                 .durability = 10,
                 .occupationPoints = 10});
  const int truck = g.AddTroop({.country = 0, .weapon = kTruck, .column = 1, .row = 4});
  KWTCStoreAction(0, truck, g.game.get()).Execute();
  ASSERT_TRUE(g.Troop(0, truck).IsStored());
  // The action has to do three things together: change the weapon, clear the garrison slot and
  // take the ground layer of the building's cell. A missing step would leave the troop in two
  // places or in none.
  KWTCTransformAction(0, truck, g.game.get()).Execute();
  EXPECT_EQ(g.Troop(0, truck).weapon, kTank);
  EXPECT_FALSE(g.Troop(0, truck).IsStored());
  EXPECT_TRUE(GarrisonAt(g, 1, 4).empty());
  EXPECT_TRUE(Holds(g, 1, 4, 0, truck));
  EXPECT_TRUE(g.Troop(0, truck).HasFlag(kTroopActed));

  // A sheltered troop whose layer another troop holds stays as it is.
  g.AddBuilding({.kind = kTown,
                 .owner = 1,
                 .column = 2,
                 .row = 4,
                 .initialOwner = 0,
                 .kindCopy = 0,
                 .durability = 10,
                 .occupationPoints = 10});
  const int stored = g.AddTroop({.country = 0, .weapon = kTruck, .column = 2, .row = 4});
  KWTCStoreAction(0, stored, g.game.get()).Execute();
  // Storing the truck freed the layer, and the guard now takes it, so the transformed troop would
  // have nowhere to stand.
  const int guard = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 4});
  ASSERT_TRUE(g.Troop(0, stored).IsStored());
  // The refusal must come before anything is changed: weapon, stored flag and garrison slot are
  // all as they were, and the guard keeps the layer.
  KWTCTransformAction(0, stored, g.game.get()).Execute();
  EXPECT_EQ(g.Troop(0, stored).weapon, kTruck);
  EXPECT_TRUE(g.Troop(0, stored).IsStored());
  EXPECT_EQ(GarrisonAt(g, 2, 4).size(), 1u);
  EXPECT_TRUE(Holds(g, 2, 4, 0, guard));
}

TEST(TroopActions, DisbandRemovesTheTroopFromItsCarrierAndCountsTheLoss) {
  small_game::SmallGame g{kCommandMap};
  const int truck = g.AddTroop({.country = 0, .weapon = kTruck, .column = 3, .row = 2});
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  const int count = g.game->CountTroops(0);
  g.Board(0, troop, truck);
  // The number of machines is read before the action, because the troop's record is given up by
  // it.
  const int units = g.Troop(0, troop).CountUnits();
  const int lost = g.game->GetCountry(0).unitsLost;
  KWTCDisbandAction(0, troop, g.game.get()).Execute();
  EXPECT_EQ(g.game->CountTroops(0), count - 1);
  // The cargo reference has to go with the troop, or the truck would name a slot that is free or
  // later used by another troop.
  EXPECT_FALSE(g.Troop(0, truck).HasAnyCargo());
  EXPECT_TRUE(Holds(g, 3, 2, 0, truck));
  // Losses are counted in machines, not in troops, so the total grows by the units read above.
  EXPECT_EQ(int{g.game->GetCountry(0).unitsLost}, lost + units);
}

TEST(TroopActions, CapitalCellsAreDemotedAndPromoted) {
  small_game::SmallGame g{kCommandMap};
  KWTCTerrain& city = g.game->terrains[kTerrainLargeCity];
  KWTCTerrain& capital = g.game->terrains[kTerrainCapital];
  // The two terrains get different full values, 20 and 8 against 30 and 12, so that each change of
  // kind shows in the building's numbers.
  city.durability = 20;
  city.occupationValue = 8;
  capital.durability = 30;
  capital.occupationValue = 12;
  const int index = g.AddBuilding({.kind = kTerrainCapital,
                                   .owner = 1,
                                   .column = 2,
                                   .row = 2,
                                   .initialOwner = 0,
                                   .kindCopy = 0,
                                   .durability = 10,
                                   .occupationPoints = 10});
  KWTCBuilding& building = g.game->buildings[static_cast<std::size_t>(index)];
  // The building starts at the full values of a capital, whatever it was added with.
  building.durability = 30;
  building.occupationPoints = 12;
  // Demotion changes the building and the map cell together and brings 30 and 12 down to the large
  // city's 20 and 8. The cell's start terrain still says capital.
  ASSERT_EQ(g.game->DemoteCapitalCell(2, 2), &building);
  EXPECT_EQ(building.kind, kTerrainLargeCity);
  EXPECT_EQ(g.game->FindCell(2, 2)->terrain, kTerrainLargeCity);
  EXPECT_EQ(g.game->FindCell(2, 2)->tile, city.tile);
  EXPECT_EQ(g.game->FindCell(2, 2)->startTerrain, kTerrainCapital);
  EXPECT_EQ(building.durability, 20);
  EXPECT_EQ(building.occupationPoints, 8);

  // A city at the large city's full values becomes a capital at full strength; below them it keeps them.
  ASSERT_EQ(g.game->PromoteCapitalCell(2, 2), &building);
  EXPECT_EQ(building.kind, kTerrainCapital);
  EXPECT_EQ(g.game->FindCell(2, 2)->tile, capital.tile);
  EXPECT_EQ(building.durability, 30);
  EXPECT_EQ(building.occupationPoints, 12);
  g.game->DemoteCapitalCell(2, 2);
  // One below the full value on both counts: the cell still becomes a capital, but 19 and 7 are
  // kept, so a damaged city is not repaired by the promotion.
  building.durability = 19;
  building.occupationPoints = 7;
  g.game->PromoteCapitalCell(2, 2);
  EXPECT_EQ(building.durability, 19);
  EXPECT_EQ(building.occupationPoints, 7);
  // The test put no building on (5, 5), and the answer is then a null pointer, which callers have
  // to expect.
  EXPECT_EQ(g.game->DemoteCapitalCell(5, 5), nullptr);
}

TEST(TroopActions, ACargoListLeadingBackEndsTheRemoval) {
  small_game::SmallGame g{kCommandMap};
  const int truck = g.AddTroop({.country = 0, .weapon = kTruck, .column = 3, .row = 2});
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  const int other = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 4, .row = 4});
  const int count = g.game->CountTroops(0);
  g.Board(0, troop, truck);
  g.Troop(0, troop).SetCargo(0, truck);  // a damaged record: the cargo carries its carrier
  const int lost = g.game->GetCountry(0).unitsLost;
  // Both counts are taken before the removal, while the two records are still filled.
  const int units = g.Troop(0, troop).CountUnits() + g.Troop(0, truck).CountUnits();
  // Destroying the truck also removes its cargo, and that cargo names the truck again. The removal
  // has to end there and count each troop once: two troops fewer, and the losses up by the
  // machines of both.
  g.game->DestroyTroop(0, truck);
  EXPECT_EQ(g.game->CountTroops(0), count - 2);
  EXPECT_EQ(int{g.game->GetCountry(0).unitsLost}, lost + units) << "each machine counted once";
  EXPECT_TRUE(Holds(g, 4, 4, 0, other));

  const int second = g.AddTroop({.country = 0, .weapon = kTruck, .column = 3, .row = 2});
  const int rider = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  g.Board(0, rider, second);
  g.Troop(0, rider).SetCargo(0, second);
  // Erasing meets the same circle. The new pair brought the number of troops back to the starting
  // count, and removing both leads to two below it again.
  g.game->EraseTroop(0, second);
  EXPECT_EQ(g.game->CountTroops(0), count - 2);
}

TEST(TroopActions, MergeHandsMachinesToThePartnerAndAveragesByMachines) {
  small_game::SmallGame g{kCommandMap};
  const int troop = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 2, .row = 2});
  const int partner = g.AddTroop({.country = 0, .weapon = kInfantry, .column = 3, .row = 2});
  const int count = g.game->CountTroops(0);
  KWTCTroop& giver = g.Troop(0, troop);
  KWTCTroop& taker = g.Troop(0, partner);
  const std::uint8_t giverStrengths[] = {9, 8, 7, 6, 0, 0, 0, 0, 0, 0};
  const std::uint8_t takerStrengths[] = {5, 5, 5, 0, 0, 0, 0, 0, 0, 0};
  // All ten entries are written, so the zeros also clear machines the troop was created with: 4
  // are left for the giver and 3 for the taker.
  std::copy(std::begin(giverStrengths), std::end(giverStrengths), giver.strengths);
  std::copy(std::begin(takerStrengths), std::end(takerStrengths), taker.strengths);
  giver.fatigue = 20;
  taker.fatigue = 10;
  giver.ammunition[0] = 8;
  taker.ammunition[0] = 3;
  ASSERT_TRUE(KWTCMergeAction(0, troop, g.game.get()).IsPartner(0, partner));
  // The 5 is the size the partner is to reach, not the number handed over: it has 3 machines, so 2
  // of the giver's 4 move.
  KWTCMergeAction(0, troop, g.game.get()).Execute(0, partner, 5, 0, 0);
  EXPECT_EQ(taker.CountUnits(), 5);
  // The giver's first two machines, 9 and 8, are added behind the taker's three. The remaining 7
  // and 6 move up to the front, so no gap is left in the list.
  EXPECT_EQ(taker.strengths[3], 9);
  EXPECT_EQ(taker.strengths[4], 8);
  EXPECT_EQ(giver.CountUnits(), 2);
  EXPECT_EQ(giver.strengths[0], 7);
  EXPECT_EQ(giver.strengths[2], 0);
  // The averages are weighted by machines, with 3 of the taker's own and 2 received: fatigue (30 +
  // 40) / 5 = 14 and ammunition (16 + 9) / 5 = 5.
  EXPECT_EQ(taker.fatigue, (10 * 3 + 20 * 2) / 5);
  EXPECT_EQ(taker.ammunition[0], (8 * 2 + 3 * 3) / 5);
  EXPECT_TRUE(taker.HasFlag(kTroopActed));
  EXPECT_EQ(g.game->CountTroops(0), count) << "the giver is removed by the order, not here";
}

}  // namespace
}  // namespace command_test
