// Orders that end in a troop action: the walk, then boarding, landing, storing, merging and occupying, with every
// troop kept in exactly one place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/commands/command_codes.h"
#include "model/commands/troop_action.h"
#include "model/commands/work_game.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/movement/cell_passage.h"
#include "model/support/test_screen_port.h"
#include "model/troops/troop_record.h"
#include "model/ui/screen_port.h"

namespace command_test {
namespace {

// Walks troops to a cell, runs the action that closes the order, and checks that each troop is in
// its new place and gone from the old one. The proof comes from several sides: the troop's record,
// the layer of the cell, the garrison list, the country's troop count and Places(), compared with
// an empty text. Where the walk does not matter, an action is built and executed directly. A
// refused boarding or storing must put the troop back where it set out. A merge order names its
// partner as one word, the troop index above the lower 16 bits and the country in them.
std::int32_t TroopWord(int country, int troop) { return troop * 65536 + country; }

std::vector<KWTCOccupantEntry> GarrisonAt(WorkGame& g, int column, int row) {
  std::vector<KWTCOccupantEntry> list;
  g.game->ListGarrisonAt(column, row, list);
  return list;
}

TEST(ActionOrders, ALorryTakesSoldiersAboardCarriesAndLandsThem) {
  WorkGame g;
  const int lorry = g.Place(0, kLorry, 3, 2);
  const int soldiers = g.Place(0, kFootSoldiers, 1, 2);
  const int count = g.Count(0);
  // The walk ends on the lorry's cell although the lorry holds the layer there.
  g.Order(0, soldiers, 3, 2, kCommandBoard, 0, lorry);
  const KWTCTroopRecord& aboard = g.TroopRecord(0, soldiers);
  EXPECT_TRUE(aboard.IsAboard());
  // Carrier and cargo entries hold the index plus one, so 0 is free to mean none, as both read
  // again after the landing.
  EXPECT_EQ(int{aboard.carrier}, lorry + 1);
  EXPECT_EQ(g.TroopRecord(0, lorry).GetCargo(0), soldiers + 1);
  EXPECT_FALSE(g.game->IsLayerOccupied(1, 2, kLayerGround));
  EXPECT_TRUE(g.game->IsTroopOnLayer(3, 2, kLayerGround, 0, lorry));
  EXPECT_EQ(g.Count(0), count);
  EXPECT_EQ(g.Places(), "");

  g.Order(0, lorry, 5, 2, 0);
  EXPECT_EQ(g.TroopRecord(0, soldiers).column, 5) << "the cargo rides along";
  EXPECT_EQ(g.Places(), "");

  // No landing code is given: a plain walk of a troop that is aboard, here to the cell beside the
  // lorry, takes it off.
  g.Order(0, soldiers, 5, 3, 0);
  EXPECT_FALSE(g.TroopRecord(0, soldiers).IsAboard());
  EXPECT_EQ(int{g.TroopRecord(0, soldiers).carrier}, 0);
  EXPECT_EQ(g.TroopRecord(0, lorry).GetCargo(0), 0);
  EXPECT_TRUE(g.game->IsTroopOnLayer(5, 3, kLayerGround, 0, soldiers));
  EXPECT_EQ(g.Count(0), count);
  EXPECT_EQ(g.Places(), "");
}

TEST(ActionOrders, ABoardOrStoreWithoutRoomLeavesTheTroopWhereItWas) {
  WorkGame g;
  g.Weapon(kLorry).cargoCapacities[0] = g.Weapon(kLorry).cargoCapacities[1] = 0;
  const int lorry = g.Place(0, kLorry, 3, 2);
  const int soldiers = g.Place(0, kFootSoldiers, 1, 2);
  g.Order(0, soldiers, 3, 2, kCommandBoard, 0, lorry);
  const KWTCTroopRecord& refused = g.TroopRecord(0, soldiers);
  EXPECT_FALSE(refused.IsAboard());
  EXPECT_EQ(refused.column, 1);
  EXPECT_EQ(refused.row, 2);
  EXPECT_TRUE(g.game->IsTroopOnLayer(1, 2, kLayerGround, 0, soldiers));
  EXPECT_TRUE(g.game->IsTroopOnLayer(3, 2, kLayerGround, 0, lorry));
  EXPECT_LT(int{refused.fuel}, 50) << "the walk was paid";
  EXPECT_EQ(g.Places(), "");

  // A town whose one garrison slot is taken, and whose layer another troop holds.
  g.Terrain(kTown).garrisonCapacity = 1;
  g.AddBuilding({.kind = kTown, .owner = 1, .column = 4, .row = 4});
  const int inside = g.AddTroop({.country = 0, .weapon = kFootSoldiers, .column = 4, .row = 4, .flags = kTroopStored});
  // The slot is full and the layer taken, so the walker can neither go in nor stay on the cell; it
  // has to end up back at column 2.
  const int guard = g.Place(0, kSappers, 4, 4);
  const int walker = g.Place(0, kFootSoldiers, 2, 4);
  g.Order(0, walker, 4, 4, kCommandStore);
  EXPECT_FALSE(g.TroopRecord(0, walker).IsStored());
  EXPECT_EQ(g.TroopRecord(0, walker).column, 2);
  EXPECT_TRUE(g.game->IsTroopOnLayer(4, 4, kLayerGround, 0, guard));
  ASSERT_EQ(GarrisonAt(g, 4, 4).size(), 1u);
  EXPECT_EQ(GarrisonAt(g, 4, 4)[0].troop, inside);
  EXPECT_EQ(g.Places(), "");

  // With a free slot the store goes in.
  g.Terrain(kTown).garrisonCapacity = 2;
  g.TroopRecord(0, walker).flags = 0;
  g.Order(0, walker, 4, 4, kCommandStore);
  EXPECT_TRUE(g.TroopRecord(0, walker).IsStored());
  EXPECT_EQ(GarrisonAt(g, 4, 4).size(), 2u);
  EXPECT_EQ(g.Places(), "");
}

TEST(ActionOrders, TwoWeakTroopsMerge) {
  WorkGame g;
  const int giver = g.Place(0, kFootSoldiers, 1, 2, 3);
  const int partner = g.Place(0, kFootSoldiers, 3, 2, 4);
  // Partnership holds already at two cells' distance; the walk to the partner's side comes later,
  // with the order.
  ASSERT_TRUE(KWTCMergeAction(0, giver, g.game.get()).IsPartner(0, partner));
  const int count = g.Count(0);
  // Walks to (2, 2) beside the partner and hands over all three machines.
  g.Order(0, giver, 2, 2, kCommandMerge, TroopWord(0, partner), 7);
  EXPECT_EQ(g.TroopRecord(0, partner).CountUnits(), 7);
  EXPECT_TRUE(g.TroopRecord(0, partner).HasFlag(kTroopActed));
  EXPECT_FALSE(g.TroopRecord(0, giver).IsSlotUsed()) << "a troop left without machines goes";
  EXPECT_FALSE(g.game->IsLayerOccupied(2, 2, kLayerGround));
  EXPECT_EQ(g.Count(0), count - 1);
  EXPECT_EQ(g.Places(), "");
}

TEST(ActionOrders, APartnerAlreadyOverTheWeaponsMachinesTakesNothing) {
  WorkGame g;
  const int giver = g.Place(0, kFootSoldiers, 2, 2, 3);
  const int partner = g.Place(0, kFootSoldiers, 3, 2, 6);
  g.Weapon(kFootSoldiers).machines = 4;  // a damaged record: the partner holds more than its weapon allows
  // Asked for 8 while the weapon allows 4, the merge has 4 − 6 = −2 machines of room. It must move
  // nothing, and not take two back from the partner.
  KWTCMergeAction(0, giver, g.game.get()).Execute(0, partner, 8, 0, 0);
  EXPECT_EQ(g.TroopRecord(0, partner).CountUnits(), 6);
  EXPECT_EQ(g.TroopRecord(0, giver).CountUnits(), 3);
}

// Records the event messages and each time the main window is brought to the front.
class FrontPort : public test_support::InstalledScreenPort {
 public:
  FrontPort() { mainWindowShown = true; }
  // One string for both calls keeps their order, so a test sees that the event comes before the
  // window.
  void ShowEventMessage(int kind, int first, int second) override {
    calls += "event " + std::to_string(kind) + " " + std::to_string(first) + " " + std::to_string(second) + "; ";
  }
  void BringMainWindowToFront() override { calls += "front; "; }
  std::string calls;
};

TEST(ActionOrders, AMergeAcrossAPeaceBorderBreaksThePactAndBringsTheWindowBack) {
  WorkGame g;
  FrontPort port;
  g.game->GetCountry(0).participation = kCountryUserPlayed;
  // Bit n stands for country n: 0x02 is country 1 in country 0's mask, 0x01 the reverse. The pact
  // is held on both sides and must be gone from both.
  g.game->GetCountry(0).peaceMask = 0x02;
  g.game->GetCountry(1).peaceMask = 0x01;
  KWTCMapCell& border = g.Cell(3, 2);
  border.territory = 2;
  for (int side = 0; side < 6; ++side) border.SetSideKind(side, kSideKindPeaceBorder);
  const int giver = g.Place(0, kFootSoldiers, 2, 2, 3);
  const int partner = g.Place(0, kFootSoldiers, 3, 2, 4);
  // The 5 is what the partner shall hold afterwards, not what it is given: 4 + 1 = 5, and the
  // giver keeps 3 − 1 = 2.
  KWTCMergeAction(0, giver, g.game.get()).Execute(0, partner, 5, 0, 0);
  EXPECT_EQ(port.calls, "event 13 0 1; front; ");
  EXPECT_FALSE(g.game->HasPeacePact(0, 1));
  EXPECT_FALSE(g.game->HasPeacePact(1, 0));
  EXPECT_EQ(g.TroopRecord(0, partner).CountUnits(), 5);
  EXPECT_EQ(g.TroopRecord(0, giver).CountUnits(), 2);
}

TEST(ActionOrders, AWalkIntoAPeacePartnersLandTellsOfItAfterTheMove) {
  WorkGame g;
  FrontPort port;
  g.game->GetCountry(0).peaceMask = 0x02;
  g.game->GetCountry(1).peaceMask = 0x01;
  // Every side of these cells is a peace border, so the step from column 3 to column 4 meets one
  // as well. The whole walk may still raise only one event.
  for (int column = 3; column < 8; ++column) {
    KWTCMapCell& cell = g.Cell(column, 2);
    cell.territory = 2;
    for (int side = 0; side < 6; ++side) cell.SetSideKind(side, kSideKindPeaceBorder);
  }
  const int soldiers = g.Place(0, kFootSoldiers, 1, 2);
  g.Order(0, soldiers, 4, 2, 0);
  EXPECT_EQ(g.TroopRecord(0, soldiers).column, 4);
  EXPECT_EQ(port.calls, "event 13 0 1; front; ") << "one crossing, one event";
  EXPECT_FALSE(g.game->HasPeacePact(0, 1));
  EXPECT_FALSE(g.game->HasPeacePact(1, 0));
}

TEST(ActionOrders, TransformAndDisbandOrdersRunWithoutAWalk) {
  WorkGame g;
  // The target of a transformation is the base model of the troop's weapon; the troop keeps its
  // index and its place on the layer.
  g.Weapon(kLorry).baseModel = kWorkVehicle;
  const int lorry = g.Place(0, kLorry, 2, 2);
  g.Order(0, lorry, 2, 2, kCommandTransform);
  EXPECT_EQ(int{g.TroopRecord(0, lorry).weapon}, kWorkVehicle);
  EXPECT_TRUE(g.game->IsTroopOnLayer(2, 2, kLayerGround, 0, lorry));

  g.game->progress->phase = kActionPhase;
  const int soldiers = g.Place(0, kFootSoldiers, 4, 4);
  const int count = g.Count(0);
  const int lost = g.game->GetCountry(0).unitsLost;
  g.Order(0, soldiers, 4, 4, kCommandDisband);
  EXPECT_EQ(g.Count(0), count - 1);
  // Losses are counted in machines, Count in troops: the one disbanded troop had 10 machines.
  EXPECT_EQ(g.game->GetCountry(0).unitsLost - lost, 10);
  EXPECT_FALSE(g.game->IsLayerOccupied(4, 4, kLayerGround));
  EXPECT_EQ(g.Places(), "");
}

TEST(ActionOrders, AnOccupiedTownChangesOwnerAndLosesItsGarrison) {
  WorkGame g;
  // Owners are the country plus one: 2 is country 1, and the 1 expected after the occupation is
  // country 0.
  const int town = g.AddBuilding({.kind = kTown, .owner = 2, .column = 3, .row = 2});
  // Low enough for a single order to take the town; after the change of owner the points stand at
  // 10.
  g.Building(town).occupationPoints = 5;
  const int guard = g.AddTroop({.country = 1, .weapon = kSappers, .column = 3, .row = 2, .flags = kTroopStored});
  const int soldiers = g.Place(0, kFootSoldiers, 1, 2);
  ASSERT_TRUE(KWTCOccupyAction(0, soldiers, g.game.get()).CanDo(3, 2, 1));
  const int enemies = g.Count(1);
  g.Order(0, soldiers, 3, 2, kCommandOccupy);
  EXPECT_EQ(g.Building(town).owner, 1);
  EXPECT_EQ(g.Building(town).occupationPoints, 10);
  EXPECT_FALSE(g.TroopRecord(1, guard).IsSlotUsed());
  EXPECT_EQ(g.Count(1), enemies - 1);
  EXPECT_TRUE(g.game->IsTroopOnLayer(3, 2, kLayerGround, 0, soldiers));
  EXPECT_TRUE(GarrisonAt(g, 3, 2).empty());
  EXPECT_EQ(g.Places(), "");
}

}  // namespace
}  // namespace command_test
