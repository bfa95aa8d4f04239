// Work on buildings, trenches and roads: what each order reaches, the amounts it applies, what falls with a building
// and the reports it opens.
#include <gtest/gtest.h>

#include <vector>

#include "model/commands/command_codes.h"
#include "model/commands/troop_action.h"
#include "model/commands/work_game.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/support/test_screen_port.h"
#include "model/troops/troop.h"
#include "model/turns/victory.h"
#include "model/ui/screen_port.h"

namespace command_test {
namespace {

// Records the reports, sounds and explosions of the orders, with the main window up.
class WorkPort : public test_support::InstalledScreenPort {
 public:
  WorkPort() { mainWindowShown = true; }
  // Kind is 1 for repair, 2 for reinforcement and 0 for damage; with both flags set, repair wins.
  // The durabilities are copied out of the buildings, so a later order cannot change a report
  // already taken.
  void ShowBuildingWorkPopup(const KWTCBuilding& now, const KWTCBuilding& before, bool repair,
                             bool reinforce) override {
    buildingReports.push_back({now.durability, before.durability, repair ? 1 : reinforce ? 2 : 0});
  }
  void ShowBridgeWorkPopup(int category, int now, int before, bool repair, bool reinforce) override {
    bridgeReports.push_back({now, before, category * 10 + (repair ? 1 : reinforce ? 2 : 0)});
  }
  void PlaySound(int sound) override { sounds.push_back(sound); }
  void AnimateExplosion(int, int, bool large) override { explosions.push_back(large ? 1 : 0); }
  struct Report {
    int now, before, kind;
    bool operator==(const Report&) const = default;
  };
  std::vector<Report> buildingReports;
  std::vector<Report> bridgeReports;
  std::vector<int> sounds;
  std::vector<int> explosions;
};

// An enemy town with an empty enemy garrison troop, and our sappers on its cell.
struct Siege {
  WorkGame g;
  int town;
  int guard;
  int sappers;
  // The sappers take the ground layer of the town's cell, which is free because the guard is
  // stored inside.
  explicit Siege(int sapperMachines) {
    town = g.AddBuilding({.kind = kTown, .owner = 2, .column = 3, .row = 2});
    // Added without a live machine: the test writes the strengths itself before Destroy, so each
    // case starts from exactly the numbers in its table.
    guard =
        g.AddTroop({.country = 1, .weapon = kFootSoldiers, .column = 3, .row = 2, .live = 0, .flags = kTroopStored});
    sappers = g.Place(0, kSappers, 3, 2, sapperMachines);
  }
  // Slot −1 asks for engineering work in place of a weapon; a bomber passes slot 0.
  void Destroy() { KWTCDestroyAction(0, sappers, g.game.get()).Execute(PackCell(3, 2), -1); }
};

TEST(BuildingWork, EngineeringWearsTheBuildingAndItsGarrisonDownInShare) {
  struct Case {
    // Each sapper machine takes one point off the town's 10: 3 leave 7, and 5 leave 5. The
    // garrison's loss is not spread evenly, as one machine can end at 1 while the others keep 10,
    // so a case lists every strength.
    int machines;
    std::vector<int> strengths;
    int durability;
    std::vector<int> after;  // empty: the guard is destroyed
  };
  const Case cases[] = {
      {3, {10, 10, 10}, 7, {10, 10, 1}},
      {5, {10, 10, 10}, 5, {10, 5, 5}},
      {5, {1}, 5, {}},  // 1 × 5 / 10 leaves nothing
  };
  for (const Case& c : cases) {
    Siege siege(c.machines);
    int machine = 0;
    for (int strength : c.strengths)
      siege.g.Troop(1, siege.guard).strengths[machine++] = static_cast<std::uint8_t>(strength);
    const int before = siege.g.Count(1);
    siege.Destroy();
    EXPECT_EQ(siege.g.Building(siege.town).durability, c.durability);
    // A guard left with no strength has to leave the country's count and the building's garrison
    // alike.
    if (c.after.empty()) {
      EXPECT_EQ(siege.g.Count(1), before - 1);
      EXPECT_EQ(siege.g.Building(siege.town).CountGarrison(), 0);
    } else {
      const KWTCTroop& guard = siege.g.Troop(1, siege.guard);
      for (std::size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(guard.strengths[i], c.after[i]) << c.machines;
      EXPECT_EQ(siege.g.Count(1), before);
    }
    EXPECT_GT(int{siege.g.Troop(0, siege.sappers).experience}, 0);
    EXPECT_EQ(siege.g.Places(), "");
  }
}

TEST(BuildingWork, EngineersReachBridgesFromANeighbourAndAllElseOnTheirCell) {
  WorkGame g;
  g.AddBuilding({.kind = kTerrainBridge, .owner = 2, .column = 3, .row = 2});
  g.AddBuilding({.kind = kTown, .owner = 2, .column = 2, .row = 2});
  const int sappers = g.Place(0, kSappers, 2, 2);
  KWTCDestroyAction destroy(0, sappers, g.game.get());
  std::vector<KWTCHexPos> cells;
  // The cell to work from is a parameter, so (3, 2) can be asked below while the sappers stay at
  // (2, 2). From there nothing is in reach: the bridge is now the cell itself, and the town is now
  // only a neighbour.
  ASSERT_TRUE(destroy.CollectTargetHexes(cells, 2, 2));
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0], (KWTCHexPos{3, 2}));  // the bridge, a neighbour
  EXPECT_EQ(cells[1], (KWTCHexPos{2, 2}));  // the town, the cell itself
  cells.clear();
  EXPECT_FALSE(destroy.CollectTargetHexes(cells, 3, 2)) << "not from the bridge itself";

  // What a destroy order may aim at.
  g.Cell(5, 1).roadSides = 0x09;
  // A trench is a terrain and a record in the trench list; the two are set together here, as both
  // have to go together later.
  g.SetTerrain(5, 3, kTerrainTrench);
  g.game->AddTrench(KWTCTrench{5, 3, 4, 0});
  g.AddBuilding({.kind = kTown, .owner = 3, .column = 6, .row = 4});
  // Owner 3 is country 2, whose bit is 0x04. 0x05 holds the bits of countries 0 and 2, so the
  // alliance stands on both sides.
  g.game->GetCountry(0).allianceMask |= 0x04;
  g.game->GetCountry(2).allianceMask |= 0x05;
  g.AddBuilding({.kind = kTown, .owner = 1, .column = 0, .row = 4});
  const int ruin = g.AddBuilding({.kind = kTown, .owner = 2, .column = 0, .row = 0});
  // Still the enemy's by owner, but with no durability left: that alone takes it out of the
  // targets.
  g.Building(ruin).durability = 0;
  EXPECT_TRUE(destroy.IsTargetHex(5, 1)) << "a road";
  EXPECT_TRUE(destroy.IsTargetHex(5, 3)) << "a trench";
  EXPECT_FALSE(destroy.IsTargetHex(4, 4)) << "bare ground";
  EXPECT_FALSE(destroy.IsTargetHex(6, 4)) << "an ally's building";
  EXPECT_TRUE(destroy.IsTargetHex(0, 4)) << "an own building";
  EXPECT_FALSE(destroy.IsTargetHex(0, 0)) << "a ruin";
}

TEST(BuildingWork, AFallingBridgeTakesItsGroundTroopAlong) {
  WorkGame g;
  const int bridge = g.AddBuilding({.kind = kTerrainBridge, .owner = 2, .column = 3, .row = 2});
  // Fewer points than the 5 a full sapper troop takes off, so the durability must stop at 0 and
  // not run to −2.
  g.Building(bridge).durability = 3;
  const int crossing = g.Place(1, kFootSoldiers, 3, 2);
  const int sappers = g.Place(0, kSappers, 2, 2);
  const int before = g.Count(1);
  const int lost = g.game->GetCountry(1).unitsLost;
  // The walk's goal is the cell the sappers already stand on; the bridge comes separately as a
  // packed cell, with −1 for engineering work.
  g.Order(0, sappers, 2, 2, kCommandDestroy, PackCell(3, 2), -1);
  EXPECT_EQ(g.Building(bridge).durability, 0);
  EXPECT_FALSE(g.Building(bridge).IsIntact());
  EXPECT_EQ(g.Building(bridge).owner, 0) << "a ruin belongs to nobody";
  EXPECT_FALSE(g.Troop(1, crossing).IsSlotUsed());
  EXPECT_EQ(g.Count(1), before - 1);
  EXPECT_EQ(int{g.game->GetCountry(1).unitsLost}, lost + 10) << "counted once";
  EXPECT_FALSE(g.game->IsLayerOccupied(3, 2, kLayerGround));
  EXPECT_EQ(g.Places(), "");

  // The troop that stands on a bridge it brings down is only emptied; its order removes it.
  const int other = g.AddBuilding({.kind = kTerrainBridge, .owner = 2, .column = 5, .row = 4});
  const int onIt = g.Place(0, kSappers, 5, 4);
  // Called directly to show the state in between: the last two arguments name the acting troop,
  // which is left with 0 units but keeps its slot and layer, so that an order still running for it
  // finds its record.
  g.game->DestroyBuilding(other, 2, 0, onIt);
  EXPECT_EQ(g.Troop(0, onIt).CountUnits(), 0);
  EXPECT_TRUE(g.Troop(0, onIt).IsSlotUsed());
  EXPECT_TRUE(g.game->IsTroopOnLayer(5, 4, kLayerGround, 0, onIt));
}

TEST(BuildingWork, TrenchesAndRoadsGoAndTheirGroundTroopsFall) {
  WorkGame g;
  // A trench worn to nothing becomes plain land without its record or its road.
  g.SetTerrain(2, 2, kTerrainTrench);
  g.Cell(2, 2).roadSides = 0x09;
  g.game->AddTrench(KWTCTrench{2, 2, 4, 0});
  const int sappers = g.Place(0, kSappers, 2, 2);
  KWTCDestroyAction(0, sappers, g.game.get()).Execute(PackCell(2, 2), -1);
  EXPECT_EQ(g.Cell(2, 2).terrain, kPlain);
  // Both terrain values turn plain; a start terrain left as trench would disagree with the missing
  // record.
  EXPECT_EQ(g.Cell(2, 2).startTerrain, kPlain);
  EXPECT_EQ(g.Cell(2, 2).roadSides, 0);
  EXPECT_LT(g.game->FindTrenchAt(2, 2), 0);

  // A road over a river: the troop on it falls when it goes.
  g.Cell(4, 3).roadSides = 0x09;
  g.Cell(4, 3).railSides = 0x12;
  g.Cell(4, 3).riverWord = 0x01;
  const int crossing = g.Place(1, kFootSoldiers, 4, 3);
  // Two hostile troops share (4, 3) because the bomber is on a layer of its own; only the ground
  // troop depends on the road.
  const int bomber = g.Place(0, kBomber, 4, 3, 1);
  KWTCDestroyAction(0, bomber, g.game.get()).Execute(PackCell(4, 3), 0);
  EXPECT_EQ(g.Cell(4, 3).roadSides, 0);
  EXPECT_EQ(g.Cell(4, 3).railSides, 0);
  EXPECT_FALSE(g.Troop(1, crossing).IsSlotUsed());
  EXPECT_EQ(g.Places(), "");
}

TEST(BuildingWork, ABombedTownLosesDurabilityAndIsRepairedWhole) {
  WorkGame g;
  WorkPort port;
  g.game->GetCountry(0).participation = kCountryUserPlayed;
  const int town = g.AddBuilding({.kind = kTown, .owner = 1, .column = 3, .row = 2});
  const int guard = g.AddTroop({.country = 0, .weapon = kFootSoldiers, .column = 3, .row = 2, .flags = kTroopStored});
  const int bomber = g.Place(1, kBomber, 2, 2, 2);
  ASSERT_TRUE(KWTCDestroyAction(1, bomber, g.game.get()).CanDo(2, 2, 0)) << "the town is within reach";
  ASSERT_FALSE(KWTCDestroyAction(1, bomber, g.game.get()).CanDo(0, 5, 0)) << "and far from here it is not";
  const int count = g.Count(0) + g.Count(1);
  // Two machines × one mount × building attack 3.
  g.Order(1, bomber, 2, 2, kCommandDestroy, PackCell(3, 2), 0);
  // 10 − 2 × 1 × 3 = 4, still above 0, so the town stands and its garrison is cut, not removed.
  EXPECT_EQ(g.Building(town).durability, 4);
  EXPECT_EQ(g.Troop(1, bomber).ammunition[0], 3);
  EXPECT_EQ(g.Troop(0, guard).SumUnitStrength(), 40) << "the garrison keeps 4 / 10 of 100";
  ASSERT_EQ(port.buildingReports.size(), 1u);
  EXPECT_EQ(port.buildingReports[0], (WorkPort::Report{4, 10, 0}));
  EXPECT_TRUE(port.sounds.empty()) << "nothing was destroyed";
  // Again: the town falls with its garrison, and becomes nobody's.
  g.Troop(1, bomber).flags = 0;
  // The same 6 points meet only 4, which brings the town down.
  g.Order(1, bomber, 2, 2, kCommandDestroy, PackCell(3, 2), 0);
  EXPECT_FALSE(g.Building(town).IsIntact());
  EXPECT_EQ(g.Building(town).owner, 0);
  EXPECT_FALSE(g.Troop(0, guard).IsSlotUsed());
  EXPECT_EQ(g.Count(0) + g.Count(1), count - 1);
  EXPECT_EQ(port.sounds, std::vector<int>{kSoundDestroyed});
  // The list runs over both attacks: two small explosions, then the large one last, for the fall.
  EXPECT_EQ(port.explosions, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(g.Places(), "");

  // Our engineers walk in and repair the ruin: 5 machines a turn, whole again at full durability.
  const int sappers = g.Place(0, kSappers, 4, 2);
  // Repair takes its target as column and row in two arguments, unlike a destroy order, which
  // packs the cell into one and uses the second for the slot.
  g.Order(0, sappers, 3, 2, kCommandRepair, 3, 2);
  EXPECT_EQ(g.Building(town).durability, 5);
  EXPECT_FALSE(g.Building(town).IsIntact());
  EXPECT_TRUE(g.game->IsTroopOnLayer(3, 2, kLayerGround, 0, sappers));
  KWTCRepairAction(0, sappers, g.game.get()).Execute(3, 2);
  EXPECT_EQ(g.Building(town).durability, 10);
  EXPECT_TRUE(g.Building(town).IsIntact());
  EXPECT_EQ(port.buildingReports.back(), (WorkPort::Report{10, 5, 1}));
  EXPECT_FALSE(KWTCRepairAction(0, sappers, g.game.get()).CanDo(3, 2, 0)) << "nothing left to repair";
  EXPECT_EQ(g.Places(), "");
}

TEST(BuildingWork, EngineersRepairABridgeFromTheBankAndDigATrench) {
  WorkGame g;
  const int bridge = g.AddBuilding({.kind = kTerrainBridge, .owner = 1, .column = 3, .row = 2});
  g.Building(bridge).durability = 4;
  const int sappers = g.Place(0, kSappers, 1, 2);
  // The cell is given with the question, so the answer is for sappers standing there, while they
  // are in fact still at (1, 2).
  EXPECT_TRUE(g.game->CanDoCommand(0, sappers, 2, 2, kCommandRepair, 1)) << "from the bank";
  EXPECT_FALSE(g.game->CanDoCommand(0, sappers, 3, 2, kCommandRepair, 1)) << "not on the bridge";
  const int count = g.Count(0);
  g.Order(0, sappers, 2, 2, kCommandRepair, 3, 2);
  EXPECT_EQ(g.Building(bridge).durability, 9);
  EXPECT_TRUE(g.game->IsTroopOnLayer(2, 2, kLayerGround, 0, sappers));
  EXPECT_TRUE(g.game->CanDoCommand(0, sappers, 2, 2, kCommandTrench, 0));
  g.Order(0, sappers, 2, 2, kCommandTrench);
  EXPECT_EQ(g.Cell(2, 2).terrain, kTerrainTrench);
  EXPECT_GE(g.game->FindTrenchAt(2, 2), 0);
  // A trench costs 2 of the 6 rounds, so 4 left means that the repair before it cost none.
  EXPECT_EQ(g.Troop(0, sappers).GetEngineeringStock(g.game.get()), 4);
  EXPECT_EQ(g.Count(0), count);
  EXPECT_EQ(g.Places(), "");
}

TEST(BuildingWork, RepairReinforceAndTrenchAmounts) {
  WorkGame g;
  const int town = g.AddBuilding({.kind = kTown, .owner = 1, .column = 2, .row = 2});
  g.Building(town).durability = 1;
  // A work vehicle repairs twice its strength level; repair stops at the durability.
  const int vehicle = g.Place(0, kWorkVehicle, 2, 2);
  g.Troop(0, vehicle).strengths[0] = 20;
  const int level = g.Troop(0, vehicle).GetStrengthLevel(g.game.get());
  // The level must leave the first repair short of 10, or its full amount could not be seen: 4
  // gives 1 + 8 = 9, while 5 would give 11 and be cut.
  ASSERT_GT(level, 0);
  ASSERT_LT(1 + 2 * level, 10);
  KWTCRepairAction(0, vehicle, g.game.get()).Execute(2, 2);
  EXPECT_EQ(g.Building(town).durability, 1 + 2 * level);
  KWTCRepairAction(0, vehicle, g.game.get()).Execute(2, 2);
  KWTCRepairAction(0, vehicle, g.game.get()).Execute(2, 2);
  // Level 2, for example, would go to 5, to 9 and then to 10, not 13.
  EXPECT_EQ(g.Building(town).durability, 10);

  // Reinforcement: 5 machines at a time up to 15, one round of stock each.
  const int sappers = g.Place(0, kSappers, 3, 2);
  ASSERT_TRUE(KWTCReinforceAction(0, sappers, g.game.get()).CanDo(3, 2, 0)) << "from a neighbour";
  KWTCReinforceAction(0, sappers, g.game.get()).Execute(2, 2);
  KWTCReinforceAction(0, sappers, g.game.get()).Execute(2, 2);
  EXPECT_EQ(g.Building(town).durability, 15);
  EXPECT_EQ(g.Troop(0, sappers).GetEngineeringStock(g.game.get()), 4);
  // 4 rounds are still in stock, so it is the limit of 15 that refuses.
  EXPECT_FALSE(KWTCReinforceAction(0, sappers, g.game.get()).CanDo(3, 2, 0));
  // On bare ground it changes nothing, gains nothing and uses nothing.
  const int experience = g.Troop(0, sappers).experience;
  KWTCReinforceAction(0, sappers, g.game.get()).Execute(4, 4);
  EXPECT_EQ(int{g.Troop(0, sappers).experience}, experience);
  EXPECT_EQ(g.Troop(0, sappers).GetEngineeringStock(g.game.get()), 4);

  // A trench takes two rounds; there is one to a cell; without the engineering flag none is dug.
  const int diggers = g.Place(0, kSappers, 4, 4);
  ASSERT_TRUE(KWTCTrenchAction(0, diggers, g.game.get()).CanDo(4, 4, 0));
  g.Order(0, diggers, 4, 4, kCommandTrench);
  EXPECT_EQ(g.Cell(4, 4).terrain, kTerrainTrench);
  EXPECT_EQ(g.Cell(4, 4).tile, g.Terrain(kTerrainTrench).tile);
  const int trench = g.game->FindTrenchAt(4, 4);
  ASSERT_GE(trench, 0);
  EXPECT_EQ(g.game->GetTrench(trench).durability, 6);
  EXPECT_EQ(g.Troop(0, diggers).GetEngineeringStock(g.game.get()), 4);
  EXPECT_FALSE(KWTCTrenchAction(0, diggers, g.game.get()).CanDo(4, 4, 0)) << "a second trench";
  EXPECT_FALSE(KWTCTrenchAction(0, vehicle, g.game.get()).CanDo(1, 1, 0));
  // The engineering stock is the ammunition of slot 0, so this leaves 1 round where 2 are needed.
  g.Troop(0, diggers).ammunition[0] = 1;
  EXPECT_FALSE(KWTCTrenchAction(0, diggers, g.game.get()).CanDo(1, 1, 0)) << "one round is not enough";
  // The trench is worn and mended from its own cell.
  g.game->GetTrench(trench).durability = 2;
  // 2 + 5 would be 7, but a trench is held to the 6 it had when dug.
  KWTCRepairAction(0, diggers, g.game.get()).Execute(4, 4);
  EXPECT_EQ(g.game->GetTrench(trench).durability, 6);
  EXPECT_EQ(g.Places(), "");
}

TEST(BuildingWork, ACapitalThatFallsMovesAndComesBackWhenRetakenAndRepaired) {
  WorkGame g;
  const int first = g.AddBuilding({.kind = kTerrainCapital, .owner = 2, .column = 3, .row = 2});
  const int second = g.AddBuilding({.kind = kTerrainCapital, .owner = 2, .column = 6, .row = 5});
  g.Cell(3, 2).capitalOrder = 1;
  g.Cell(6, 5).capitalOrder = 2;
  // Of the two capitals the one with order 1 is chosen; the answer is its building index plus one.
  ASSERT_EQ(g.game->progress->UpdateCapital(1, g.game.get()), first + 1);
  g.Building(first).durability = 5;
  const int bomber = g.Place(0, kBomber, 2, 2, 2);
  g.Order(0, bomber, 2, 2, kCommandDestroy, PackCell(3, 2), 0);
  // Cell and building both record what stands here and must change kind together. As a large city
  // the ruin is no longer a capital, which leaves the one with order 2 as the next seat.
  EXPECT_EQ(g.Cell(3, 2).terrain, kTerrainLargeCity);
  EXPECT_EQ(g.Building(first).kind, kTerrainLargeCity);
  EXPECT_EQ(g.Building(first).owner, 0);
  EXPECT_EQ(g.game->progress->capitals[1].column, 6) << "the capital moved";
  EXPECT_EQ(g.game->progress->capitals[1].row, 5);
  // With a second capital to move to, the check for a changed building is not asked for; it is
  // once none is left, as the second fall shows.
  EXPECT_EQ(g.game->pendingChecks & kPendingBuildingChanged, 0);
  // The last capital falling leaves the camp without one.
  g.game->DestroyBuilding(second, 2, 0, bomber);
  EXPECT_NE(g.game->pendingChecks & kPendingBuildingChanged, 0);

  // Its first owner takes the ruin back and repairs it to the large city's durability: a capital
  // again at the capital's full durability.
  const int sappers = g.AddTroop({.country = 1, .weapon = kSappers, .column = 3, .row = 2});
  // One point is left, so a single Execute changes the owner.
  g.Building(first).occupationPoints = 1;
  KWTCOccupyAction(1, sappers, g.game.get()).Execute();
  ASSERT_EQ(g.Building(first).owner, 2);
  // Close enough to the large city's durability for one repair to get there. The result is not 12
  // + 5 = 17: turning into a capital again sets the capital's own 20.
  g.Building(first).durability = 12;
  KWTCRepairAction(1, sappers, g.game.get()).Execute(3, 2);
  EXPECT_EQ(g.Cell(3, 2).terrain, kTerrainCapital);
  EXPECT_EQ(g.Building(first).kind, kTerrainCapital);
  EXPECT_EQ(g.Building(first).durability, 20);
  EXPECT_TRUE(g.Building(first).IsIntact());
  EXPECT_EQ(g.Places(), "");
}

TEST(BuildingWork, ANuclearSlotRunsTheAreaAttackOnBuildingsAndGround) {
  WorkGame g;
  const int town = g.AddBuilding({.kind = kTown, .owner = 2, .column = 4, .row = 2});
  g.SetTerrain(5, 2, kTerrainTrench);
  g.game->AddTrench(KWTCTrench{5, 2, 6, 0});
  g.Cell(3, 3).roadSides = 0x09;
  const int enemy = g.Place(1, kFootSoldiers, 4, 3);
  // The control: too far from (4, 2) to be touched, so the attack is shown to have an edge.
  const int farAway = g.Place(1, kFootSoldiers, 7, 5);
  // Three columns from the target and out of the blast, unlike the launcher of the last test;
  // otherwise its remaining round could not be checked.
  const int launcher = g.Place(0, kNukeCarrier, 1, 2);
  // The action is the one bombers use; the weapon in slot 0 decides that it hits an area.
  KWTCDestroyAction(0, launcher, g.game.get()).Execute(PackCell(4, 2), 0);
  EXPECT_FALSE(g.Building(town).IsIntact());
  EXPECT_EQ(g.Building(town).owner, 0);
  // Wasteland, not the plain that engineers leave when they wear a trench down.
  EXPECT_EQ(g.Cell(5, 2).terrain, kTerrainWasteland) << "the trench is filled in";
  EXPECT_LT(g.game->FindTrenchAt(5, 2), 0);
  EXPECT_EQ(g.Cell(3, 3).roadSides, 0) << "roads are gone";
  EXPECT_FALSE(g.Troop(1, enemy).IsSlotUsed());
  EXPECT_TRUE(g.Troop(1, farAway).IsSlotUsed());
  EXPECT_EQ(g.Troop(0, launcher).ammunition[0], 1) << "one round spent";
  EXPECT_EQ(g.Places(), "");
}

TEST(BuildingWork, BombingOrTakingAnAllysBuildingLeavesEveryAllianceAndTheGarrisonsThatHangOnThem) {
  struct Case {
    const char* order;
    int weapon;
    int code;
  };
  for (const Case c : {Case{"bomb", kBomber, kCommandDestroy}, Case{"take", kFootSoldiers, kCommandOccupy}}) {
    WorkGame g;
    g.TakePart({.country = 2});
    // 0x07 makes all three countries allies of each other. Afterwards country 0 keeps only its own
    // bit, 0x01, while 0x06 leaves countries 1 and 2 allied with one another: only the ties of the
    // acting country are cut.
    for (int country = 0; country < 3; ++country) g.game->GetCountry(country).allianceMask = 0x07;
    const int target = g.AddBuilding({.kind = kTown, .owner = 2, .column = 3, .row = 2});
    g.AddBuilding({.kind = kTown, .owner = 1, .column = 6, .row = 4});
    g.AddBuilding({.kind = kTown, .owner = 3, .column = 1, .row = 5});
    const auto stored = [&](int country, int column, int row) {
      return g.AddTroop(
          {.country = country, .weapon = kFootSoldiers, .column = column, .row = row, .flags = kTroopStored});
    };
    // Country 0 acts and country 1 is the victim. A stored troop is lost when the building's owner
    // is no longer its ally: country 1's troop in owner 1's town and country 0's troop in owner
    // 3's. The troop at home and country 1's troop with country 2 stay, as those ties hold.
    const int allyInOwn = stored(1, 6, 4);
    const int ownAtHome = stored(0, 6, 4);
    const int ownInAllys = stored(0, 1, 5);
    const int allyInAllys = stored(1, 1, 5);
    const int acting = g.Place(0, c.weapon, 2, 2);
    // Bombing works from the neighbour cell (2, 2); taking the town means walking onto (3, 2).
    g.Order(0, acting, c.code == kCommandDestroy ? 2 : 3, 2, c.code, PackCell(3, 2), 0);
    EXPECT_EQ(g.game->GetCountry(0).allianceMask, 0x01) << c.order;
    EXPECT_EQ(g.game->GetCountry(1).allianceMask, 0x06) << c.order;
    EXPECT_EQ(g.game->GetCountry(2).allianceMask, 0x06) << c.order;
    EXPECT_FALSE(g.Troop(1, allyInOwn).IsSlotUsed()) << c.order << ": the ally's troop in its own building";
    EXPECT_FALSE(g.Troop(0, ownInAllys).IsSlotUsed()) << c.order << ": its troop in an ally's building";
    EXPECT_TRUE(g.Troop(0, ownAtHome).IsSlotUsed()) << c.order;
    EXPECT_TRUE(g.Troop(1, allyInAllys).IsSlotUsed()) << c.order;
    EXPECT_TRUE(g.Troop(0, acting).IsSlotUsed()) << c.order;
    if (c.code == kCommandOccupy) {
      EXPECT_EQ(g.Building(target).owner, 1) << "taken";
    } else {
      EXPECT_LT(g.Building(target).durability, 10) << "bombed";
    }
    EXPECT_EQ(g.Places(), "") << c.order;
  }
}

TEST(BuildingWork, AnAreaAttackerInsideItsOwnBlastIsLostWithItAndItsOrderRemovesIt) {
  WorkGame g;
  const int enemy = g.Place(1, kFootSoldiers, 4, 2);
  const int launcher = g.Place(0, kNukeCarrier, 3, 2);
  const int before = g.game->GetCountry(0).unitsLost;
  // Goes through Order, not Execute: the acting troop is hit by its own blast, and taking it off
  // the map is left to its order, as with the troop on the bridge above.
  g.Order(0, launcher, 3, 2, kCommandDestroy, PackCell(4, 2), 0);
  EXPECT_FALSE(g.Troop(1, enemy).IsSlotUsed());
  EXPECT_FALSE(g.Troop(0, launcher).IsSlotUsed()) << "the launcher stood within two cells of the blast";
  EXPECT_FALSE(g.game->IsLayerOccupied(3, 2, kLayerGround));
  EXPECT_EQ(g.game->GetCountry(0).unitsLost - before, 1) << "its one machine is counted lost once";
  EXPECT_EQ(g.Places(), "");
}

}  // namespace
}  // namespace command_test
