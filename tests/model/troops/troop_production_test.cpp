// Troop production: checks and costs, slots and numbers, names, the countdown to delivery, deployment and arrivals.
#include "model/troops/troop_production.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/map/map_cell.h"
#include "model/rule_switches.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "model/turns/game_progress_thread.h"
#include "model/ui/screen_port.h"
#include "platform/crt_rand.h"
#include "support/test_support.h"

namespace {

// The terrain ids double as building kinds: AddBuilding writes the same value into the cell's
// terrain and into the building, so kFactory and kPort must stay valid indexes into the terrains
// table.
constexpr int kPlain = 0;
constexpr int kWater = 1;
constexpr int kFactory = 38;
constexpr int kPort = 40;
// Move types index a terrain's moveCosts and are stored in a weapon's moveType, which ties kTank
// to ground costs and kDestroyer to sea costs.
constexpr int kGroundMove = 0;
constexpr int kSeaMove = 12;
constexpr int kTank = 101;
constexpr int kDestroyer = 201;

// A 6 × 6 map of plain land with a factory at (1, 1), a port at (3, 1) and water in row 5; camp 0
// takes part with 1000 in money, troop limit 30 and production limit 5.
class ProductionMap {
 public:
  // The members at the end of the class are built before this body runs, so game already exists
  // here. It becomes the shared game data for as long as the fixture lives, so two fixtures must
  // not be alive at once.
  ProductionMap() {
    SetScreenPort(nullptr);
    SetGameData(game.get());
    game->mapHeader.width = kSize;
    game->mapHeader.height = kSize;
    game->terrains.resize(kTerrainCount);
    for (int id = 0; id < kTerrainCount; ++id)
      game->terrains[static_cast<std::size_t>(id)].id = static_cast<std::uint8_t>(id);
    // Only the costs that the tests need are set. Plain and factory get a ground cost, water a sea
    // cost, and the port both, which is why the destroyer can be ordered at the port but is
    // refused at the factory.
    Terrain(kPlain).moveCosts[kGroundMove] = 1;
    Terrain(kWater).moveCosts[kSeaMove] = 1;
    Terrain(kFactory).moveCosts[kGroundMove] = 1;
    Terrain(kFactory).category = 12;
    Terrain(kPort).moveCosts[kGroundMove] = 1;
    Terrain(kPort).moveCosts[kSeaMove] = 1;
    Terrain(kPort).category = 12;
    for (int row = 0; row < kSize; ++row) {
      // The terrain fill has to come before the AddBuilding calls, because it would overwrite the
      // factory and port cells with plain.
      for (int column = 0; column < kSize; ++column) game->FindCell(column, row)->terrain = row == 5 ? kWater : kPlain;
    }
    // The order fixes the building indexes: the factory is buildings[0], which the garrison check
    // relies on, and the port is buildings[1].
    AddBuilding(kFactory, 1, 1);
    AddBuilding(kPort, 3, 1);
    KWTCCountry& country = game->countries[0];
    country.participation = kCountryComputerPlayed;
    country.allianceMask = 1;
    country.inPlayState = 1;
    country.troopLimit = 30;
    country.productionLimit = 5;
    country.money = 1000;
    country.moneyCap = 999999;
    AddWeapon(kTank, kLayerGround, kGroundMove, 10, 100, "戦車");
    AddWeapon(kDestroyer, kLayerSea, kSeaMove, 1, 300, "駆逐艦");
  }
  // The body runs before the members are destroyed, so the shared pointer is cleared while the
  // game still exists and never points at a freed one.
  ~ProductionMap() { SetGameData(nullptr); }

  KWTCTerrain& Terrain(int id) { return game->terrains[static_cast<std::size_t>(id)]; }
  void AddBuilding(int kind, int column, int row) {
    game->FindCell(column, row)->terrain = static_cast<std::uint8_t>(kind);
    KWTCBuilding building{};
    building.kind = static_cast<std::uint8_t>(kind);
    building.owner = 1;
    building.column = column;
    building.row = row;
    game->buildings.push_back(building);
    // The cell refers to its building by index + 1. Taking the size after the push gives that
    // value directly: the first building, at index 0, is written as 1.
    game->FindOccupancy(column, row)->building = static_cast<std::uint16_t>(game->buildings.size());
  }
  // Adds a weapon of the given layer and move type that is in production, takes two turns and
  // starts with arms set 1. A later call adds to the same container and may move its elements, so
  // don't keep the returned reference across another AddWeapon.
  KWTCWeapon& AddWeapon(int id, int layer, int moveType, int machines, int price, const char* name) {
    KWTCWeapon weapon{};
    weapon.id = static_cast<std::uint16_t>(id);
    weapon.inProduct = 1;
    weapon.layer = static_cast<std::uint8_t>(layer);
    weapon.moveType = static_cast<std::uint8_t>(moveType);
    weapon.machines = static_cast<std::uint8_t>(machines);
    weapon.strength = 10;
    weapon.price = price;
    weapon.productionTurns = 2;
    // A new troop takes its arms set and fuel from here: set 1 holds 80 fuel, and the first test
    // expects exactly armsSet 1 and fuel 80.
    weapon.initialArmsSet = 1;
    weapon.armsSets[1].fuel = 80;
    std::snprintf(weapon.name, sizeof weapon.name, "%s", name);
    std::snprintf(weapon.displayName, sizeof weapon.displayName, "%s", name);
    game->weapons.push_back(weapon);
    // The map holds index + 1, like the building reference: the tank at index 0 is stored as 1,
    // the destroyer at index 1 as 2. Weapon takes the 1 off again.
    game->weaponIdMap[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(game->weapons.size());
    return Weapon(id);
  }
  // Works only for ids that AddWeapon has registered, since the map value less 1 is used as the
  // index without a check.
  KWTCWeapon& Weapon(int id) { return game->weapons[game->weaponIdMap[static_cast<std::size_t>(id)] - 1u]; }
  // A used troop slot of country 0 carrying the number, standing nowhere.
  int AddNumberedTroop(int number) {
    // A state other than 0 is what makes the slot count as used; tests free a slot again by
    // setting its state to 0. The strengths stay zero because these troops only need to take up
    // slots and numbers.
    KWTCTroopRecord troop{};
    troop.state = 1;
    troop.weapon = kTank;
    troop.troopNumber = static_cast<std::uint16_t>(number);
    troop.flags = kTroopOffMap;
    return game->AddTroop(0, troop);
  }
  KWTCTroopRecord& Troop(int index) { return game->GetTroopRecord(0, index); }
  KWTCCountry& Country() { return game->countries[0]; }
  std::int32_t Money() { return game->countries[0].money; }
  // True only if the cell's occupant on that layer is this troop of country 0. The entry is
  // compared only after GetOccupant has succeeded, so the zeros it starts with can't pass for
  // country 0, troop 0.
  bool StandsAt(int column, int row, int layer, int troop) {
    KWTCOccupantEntry entry{};
    return game->GetOccupant(column, row, layer, entry) && entry.country == 0 && entry.troop == troop;
  }
  // Same check against the separate production occupant. A troop waiting for delivery is found
  // here and not by StandsAt, and delivery moves it from one to the other.
  bool InProductionAt(int column, int row, int layer, int troop) {
    KWTCOccupantEntry entry{};
    return game->GetProductionOccupant(column, row, layer, entry) && entry.country == 0 && entry.troop == troop;
  }

  static constexpr int kSize = 6;
  // Declared before game, so the temporary folder is created first and removed last and outlives
  // the game that reads files from it.
  testing_support::TempProgramFolder folder;
  std::unique_ptr<KWTCGameData> game = std::make_unique<KWTCGameData>();
};

TEST(TroopProduction, ProducesAtAFactoryWithCostNameArmsAndCounts) {
  ProductionMap map;
  // The arguments are column, row, country, weapon, machines, whether to put the troop into the
  // building, and the slot. Slot -1 lets ProduceTroop choose one, and the return value is the slot
  // used, or -1 on refusal.
  const int slot = map.game->ProduceTroop(1, 1, 0, kTank, 4, false, -1);
  ASSERT_EQ(slot, 0);
  const KWTCTroopRecord& troop = map.Troop(slot);
  const int weapon = troop.weapon, column = troop.column, row = troop.row, turns = troop.productionTurns;
  const int flags = troop.flags, number = troop.troopNumber, armsSet = troop.armsSet, fuel = troop.fuel;
  EXPECT_EQ(weapon, kTank);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(troop.GetName(), "戦車");
  EXPECT_EQ(troop.CountUnits(), 4);
  EXPECT_EQ(armsSet, 1);
  EXPECT_EQ(fuel, 80);
  EXPECT_EQ(flags, kTroopActed | kTroopInProduction);
  EXPECT_EQ(turns, 2);
  EXPECT_EQ(number, 1);
  EXPECT_TRUE(troop.IsOnMap());
  // 4 of 10 machines at 100 each.
  EXPECT_EQ(map.Money(), 600);
  const std::int32_t spending = map.Country().productionSpending, fielded = map.Country().unitsFielded;
  const int produced = map.Country().troopsProduced;
  EXPECT_EQ(spending, 400);
  EXPECT_EQ(fielded, 4);
  EXPECT_EQ(produced, 1);
  EXPECT_EQ(map.game->GetTroopCount(0), 1);
  // Under rule 45 it waits on the cell as the production occupant.
  EXPECT_TRUE(map.InProductionAt(1, 1, kLayerGround, slot));
  EXPECT_FALSE(map.StandsAt(1, 1, kLayerGround, slot));
  // A troop in production isn't active yet, so the one troop shows up in the first count and not
  // in the second.
  EXPECT_EQ(map.game->CountTroopsInProduction(0), 1);
  EXPECT_EQ(map.game->CountActiveTroops(0), 0);
}

TEST(TroopProduction, MachinesAreCutToTheWeaponAndExactMoneyGoesToZero) {
  ProductionMap map;
  // 25 machines asked of a 10-machine weapon: ten made, ten paid for, never past the ten strengths.
  const int slot = map.game->ProduceTroop(1, 1, 0, kTank, 25, false, -1);
  // The cut to 10 has to come before the price check: 25 machines would cost 2500 and be refused,
  // while 10 cost exactly the 1000 at hand. A cost equal to the money is accepted.
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(map.Troop(slot).CountUnits(), 10);
  EXPECT_EQ(map.Money(), 0);
  const std::int32_t fielded = map.Country().unitsFielded;
  EXPECT_EQ(fielded, 10);
  // A troop of no machines is no troop.
  map.Country().money = 1000;
  // With the money back at 1000 and a different cell, the refusal can only come from the machine
  // count of zero.
  EXPECT_EQ(map.game->ProduceTroop(1, 2, 0, kTank, 0, false, -1), -1);
}

TEST(TroopProduction, ShipsAreProducedAtAPortOrOnWaterButNotOnLand) {
  ProductionMap map;
  // Neither plain land nor the factory has a sea move cost. The two refusals use up no slot, so
  // the order at the port still gets slot 0.
  EXPECT_EQ(map.game->ProduceTroop(2, 2, 0, kDestroyer, 1, false, -1), -1);
  EXPECT_EQ(map.game->ProduceTroop(1, 1, 0, kDestroyer, 1, false, -1), -1);
  const int atPort = map.game->ProduceTroop(3, 1, 0, kDestroyer, 1, false, -1);
  ASSERT_EQ(atPort, 0);
  EXPECT_TRUE(map.InProductionAt(3, 1, kLayerSea, atPort));
  EXPECT_EQ(map.game->ProduceTroop(2, 5, 0, kDestroyer, 1, false, -1), 1);
  // Two destroyers at 300 each leave 1000 - 600 = 400, enough for the third one below.
  EXPECT_EQ(map.Money(), 400);
  // Into the building the cell's terrain does not matter: the troop joins the garrison.
  const int stored = map.game->ProduceTroop(1, 1, 0, kDestroyer, 1, true, -1);
  ASSERT_EQ(stored, 2);
  // The production bit is masked out, so this check covers only the acted and stored flags.
  const int flags = map.Troop(stored).flags & ~kTroopInProduction;
  EXPECT_EQ(flags, kTroopActed | kTroopStored);
  // The garrison entry holds the country as number + 1, so country 0 reads as 1, while the troop
  // is the plain slot number.
  const int garrisonCountry = map.game->buildings[0].garrison[0].country;
  const int garrisonTroop = map.game->buildings[0].garrison[0].troop;
  EXPECT_EQ(garrisonCountry, 1);
  EXPECT_EQ(garrisonTroop, stored);
  EXPECT_FALSE(map.InProductionAt(1, 1, kLayerSea, stored));
}

TEST(TroopProduction, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    std::int32_t money;
    int usedSlots;
    int produced;
  };
  // Each row breaks one condition for an order of 4 tanks costing 400, and the other values stay
  // within bounds. Money of 399 is one short, 30 used slots meet the troop limit of 30, and 5
  // troops produced meet the production limit of 5.
  const Case cases[] = {
      {"money one short of the cost", 399, 0, 0},
      {"in debt", -5000, 0, 0},
      {"troop limit reached", 1000, 30, 0},
      {"production limit reached", 1000, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new map for each case keeps one case's troops and money out of the next.
    ProductionMap map;
    map.Country().money = c.money;
    map.Country().troopsProduced = static_cast<std::uint16_t>(c.produced);
    for (int i = 0; i < c.usedSlots; ++i) map.AddNumberedTroop(i + 1);
    EXPECT_EQ(map.game->ProduceTroop(1, 1, 0, kTank, 4, false, -1), -1);
    EXPECT_EQ(map.Money(), c.money);
    EXPECT_EQ(map.game->GetTroopCount(0), c.usedSlots);
    const int produced = map.Country().troopsProduced;
    EXPECT_EQ(produced, c.produced);
    // With no gaps in the table, usedSlots is also the slot the refused troop would have taken: 0,
    // or 30 in the troop limit case.
    EXPECT_FALSE(map.InProductionAt(1, 1, kLayerGround, c.usedSlots));
  }
}

TEST(TroopProduction, WithoutRule50TheProductionLimitIsNotCounted) {
  ProductionMap map;
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleProductionLimit, 0);
  // Five produced against a limit of 5 is refused while rule 50 is on. With the rule off the order
  // goes through and isn't added to the count either, so it stays at 5.
  map.Country().troopsProduced = 5;
  EXPECT_EQ(map.game->ProduceTroop(1, 1, 0, kTank, 1, false, -1), 0);
  const int produced = map.Country().troopsProduced;
  EXPECT_EQ(produced, 5);
}

TEST(TroopProduction, TheFullTableOf250IsNeverExceeded) {
  ProductionMap map;
  // A limit of 400 is above the table size and the money is plentiful, so only the table itself
  // can stop the orders below.
  map.Country().troopLimit = 400;
  map.Country().money = 1000000;
  for (int i = 0; i < kTroopSlotCount; ++i) map.AddNumberedTroop(i + 1);
  EXPECT_EQ(map.game->ProduceTroop(1, 1, 0, kTank, 1, false, -1), -1);
  // Slots run from 0 to kTroopSlotCount - 1, so this asks for the first one past the end.
  EXPECT_EQ(map.game->ProduceTroop(1, 1, 0, kTank, 1, false, kTroopSlotCount), -1);
  EXPECT_EQ(map.game->GetTroopCount(0), kTroopSlotCount);
  EXPECT_EQ(map.game->AddTroopRecord(0, KWTCTroopRecord{}), -1);
  // A slot freed in the middle is taken.
  map.Troop(100).state = 0;
  // Slot 100 held troop number 101, because numbers were given as i + 1. Freeing the slot also
  // frees the number, which makes 101 the lowest free one for the new troop.
  EXPECT_EQ(map.game->ProduceTroop(1, 1, 0, kTank, 1, false, -1), 100);
  const int number = map.Troop(100).troopNumber;
  EXPECT_EQ(number, 101);
}

TEST(TroopProduction, AFreedSlotIsReusedBeforeTheTableGrows) {
  ProductionMap map;
  for (int i = 0; i < 3; ++i) map.AddNumberedTroop(i + 1);
  map.Troop(1).state = 0;
  EXPECT_EQ(map.game->FindFreeTroopSlot(0), 1);
  EXPECT_EQ(map.game->ProduceTroop(1, 1, 0, kTank, 1, false, -1), 1);
  // The troop count is the extent of the used slots, not the number of live troops. It was 3 with
  // slot 1 empty and stays 3 once that slot is filled; only the next order, with no gap left,
  // raises it to 4.
  EXPECT_EQ(map.game->GetTroopCount(0), 3);
  EXPECT_EQ(map.game->ProduceTroop(1, 2, 0, kTank, 1, false, -1), 3);
  EXPECT_EQ(map.game->GetTroopCount(0), 4);
}

TEST(TroopProduction, TroopNumbersTakeTheLowestFreeOne) {
  ProductionMap map;
  map.Country().troopLimit = 4;
  // The numbers go into slots 0, 1 and 2. With a limit of 4 the candidates are 1 to 4, so 3 is the
  // only gap.
  for (int number : {1, 2, 4}) map.AddNumberedTroop(number);
  EXPECT_EQ(map.game->NextFreeTroopNumber(0), 3);
  std::vector<std::int32_t> free;
  map.game->ListFreeTroopNumbers(0, free);
  EXPECT_EQ(free, std::vector<std::int32_t>{3});
  // A free slot's number does not count as taken.
  map.Troop(0).state = 0;
  // Emptied first so the comparison holds whether the call replaces the list or appends to it.
  free.clear();
  map.game->ListFreeTroopNumbers(0, free);
  EXPECT_EQ(free, (std::vector<std::int32_t>{1, 3}));
  // AddTroop has to append here and not reuse the free slot 0. That slot keeps number 1, and
  // setting its state back to 1 makes 1 to 4 all taken; had 3 gone into slot 0, number 1 would
  // still be free.
  map.AddNumberedTroop(3);
  map.Troop(0).state = 1;
  EXPECT_EQ(map.game->NextFreeTroopNumber(0), -1);
  // AddTroopRecord stores the -1 as 0xFFFF.
  map.Country().troopLimit = 4;
  const int slot = map.game->AddTroopRecord(0, KWTCTroopRecord{});
  const int stored = map.Troop(slot).troopNumber;
  EXPECT_EQ(stored, 0xFFFF);
}

TEST(TroopProduction, AGivenSlotReplacesItsTroopAndFreesTheTroopsOwnCell) {
  ProductionMap map;
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleProductionTurns, 0);
  const int first = map.game->ProduceTroop(2, 2, 0, kTank, 1, false, -1);
  ASSERT_EQ(first, 0);
  EXPECT_TRUE(map.StandsAt(2, 2, kLayerGround, 0));
  // Without rule 45 the troop stands at once and is not in production.
  const int flags = map.Troop(0).flags;
  EXPECT_EQ(flags, kTroopActed);
  EXPECT_EQ(map.game->ProduceTroop(1, 1, 0, kTank, 1, false, 0), 0);
  // The old cell must be released when slot 0 is given to a new troop. Otherwise (2, 2) would
  // still name slot 0, whose troop now stands at (1, 1).
  EXPECT_FALSE(map.StandsAt(2, 2, kLayerGround, 0));
  EXPECT_TRUE(map.StandsAt(1, 1, kLayerGround, 0));
  // A slot past the used ones raises the count to reach it.
  EXPECT_EQ(map.game->ProduceTroop(2, 3, 0, kTank, 1, false, 5), 5);
  // The count is the highest used slot + 1, here 5 + 1 = 6, even though slots 1 to 4 hold no
  // troop.
  EXPECT_EQ(map.game->GetTroopCount(0), 6);
}

TEST(TroopProduction, ZeroProductionTurnsWaitOneTurnWithoutDividing) {
  ProductionMap map;
  map.Weapon(kTank).productionTurns = 0;
  const int slot = map.game->ProduceTroop(1, 1, 0, kTank, 1, false, -1);
  const int turns = map.Troop(slot).productionTurns;
  // A weapon with zero turns is raised to one, so under rule 45 even the quickest troop waits for
  // its country's next turn.
  EXPECT_EQ(turns, 1);
  // The refill of a troop of such a weapon grows without a division by zero.
  EXPECT_GT(map.game->GetUnitsPerTurn(0, slot), 0);
}

TEST(TroopProduction, CountdownDeliversTheTroopOnItsCountrysTurn) {
  ProductionMap map;
  const int slot = map.game->ProduceTroop(1, 1, 0, kTank, 2, false, -1);
  ASSERT_EQ(slot, 0);
  map.game->progress->turn = 3;
  map.game->progress->currentCountry = 0;
  // BeginCountryTurn is called directly, so each call runs one turn start to its end before the
  // checks that follow.
  KWTCGameProgressThread thread(map.game.get());
  thread.BeginCountryTurn();
  int turns = map.Troop(slot).productionTurns;
  EXPECT_EQ(turns, 1);
  EXPECT_TRUE(map.InProductionAt(1, 1, kLayerGround, slot));
  // Set again so that the second call also counts down country 0, whatever the first call left in
  // this field.
  map.game->progress->currentCountry = 0;
  thread.BeginCountryTurn();
  turns = map.Troop(slot).productionTurns;
  const int flags = map.Troop(slot).flags;
  EXPECT_EQ(turns, 0);
  // The tank's two turns go 2, 1, 0. On reaching 0 the troop loses both the production and the
  // acted flag, so it can act in the turn it is delivered.
  EXPECT_EQ(flags & (kTroopInProduction | kTroopActed), 0);
  EXPECT_TRUE(map.StandsAt(1, 1, kLayerGround, slot));
  EXPECT_FALSE(map.InProductionAt(1, 1, kLayerGround, slot));
  EXPECT_EQ(map.game->CountActiveTroops(0), 1);
}

TEST(TroopProduction, ShipNamesAreGivenOutInOrderThenTheDefaultName) {
  ProductionMap map;
  // Must be written before Load reads it. The first line has no weapon id and 999 is another
  // weapon, which leaves three names for weapon 201.
  map.folder.Write("shipname.dat", ",skipped\n201,吹雪\n201,白雪\n999,他艦\n201,初雪\n");
  map.game->shipNames.Load();
  // Four destroyers at 300 cost 1200 and the tank after them another 100, more than the fixture's
  // 1000.
  map.Country().money = 100000;
  map.Country().productionLimit = 10;
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) {
    // All four ships are ordered on the same water cell, so a troop already waiting there must not
    // block the next order.
    const int slot = map.game->ProduceTroop(2, 5, 0, kDestroyer, 1, false, -1);
    ASSERT_GE(slot, 0);
    names.push_back(map.Troop(slot).GetName());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"吹雪", "白雪", "初雪", "駆逐艦"}));
  // Only names taken from the list are counted; the fourth ship, which falls back to the display
  // name, leaves the count at 3.
  EXPECT_EQ(map.game->shipNameUse.GetUses(kDestroyer), 3);
  // A weapon without ship names keeps its display name and counts nothing.
  const int tank = map.game->ProduceTroop(1, 1, 0, kTank, 1, false, -1);
  EXPECT_EQ(map.Troop(tank).GetName(), "戦車");
  EXPECT_EQ(map.game->shipNameUse.GetUses(kTank), 0);
}

TEST(TroopProduction, LongDisplayNamesGiveWayToTheNameOrTheSecondName) {
  ProductionMap map;
  KWTCWeapon& weapon = map.Weapon(kTank);
  // A display name can be used up to 32 bytes, and 33 is one too many. The write adds no
  // terminator; the string ends at the zero bytes left from the weapon's initialisation.
  std::memset(weapon.displayName, 'D', 33);
  EXPECT_EQ(map.game->MakeTroopName(weapon, false), "戦車");
  // With the display name still too long and the name empty, the second name is the last choice.
  std::memset(weapon.name, 0, sizeof weapon.name);
  std::snprintf(weapon.secondName, sizeof weapon.secondName, "%s", "Ｍ４");
  EXPECT_EQ(map.game->MakeTroopName(weapon, false), "Ｍ４");
  // The clearing is needed before the 32-byte case: without it the 33rd D from above would remain
  // and the name would still be too long.
  std::memset(weapon.displayName, 0, sizeof weapon.displayName);
  std::memset(weapon.displayName, 'D', 32);
  EXPECT_EQ(map.game->MakeTroopName(weapon, false), std::string(32, 'D'));
}

TEST(TroopProduction, TheShipNameCountNeverWraps) {
  KWTCShipNameUse use;
  use.AddUse(7);
  // Together with the call above this makes 70001 uses. The count stops at 65535; a 16-bit counter
  // that wrapped would show 70001 - 65536 = 4465.
  for (int i = 0; i < 70000; ++i) use.AddUse(7);
  EXPECT_EQ(use.GetUses(7), 0xFFFF);
}

TEST(TroopProduction, ReinforcementsArriveAtTheirTurnAndNotBefore) {
  ProductionMap map;
  KWTCTroopRecord troop{};
  // For a troop still to arrive, state and offMap together hold the turn, low byte first: 5 + 3 ×
  // 256 = 773. That is why turn 772 leaves it off the map and 773 brings it in.
  troop.state = 5;
  troop.offMap = 3;
  troop.weapon = kTank;
  troop.column = 2;
  troop.row = 2;
  troop.strengths[0] = 10;
  troop.strengths[1] = 10;
  const int slot = map.game->AddTroop(0, troop);
  // A plain cell is taken at once; the building at the planned cell's neighbour does not matter.
  map.game->progress->turn = 772;
  map.game->ArriveTroops(0);
  EXPECT_FALSE(map.Troop(slot).IsOnMap());
  map.game->progress->turn = 773;
  map.game->ArriveTroops(0);
  EXPECT_TRUE(map.Troop(slot).IsOnMap());
  EXPECT_TRUE(map.StandsAt(2, 2, kLayerGround, slot));
  const std::int32_t fielded = map.Country().unitsFielded;
  // The count rises by machines, not by strength: two machines of strength 10 add 2.
  EXPECT_EQ(fielded, 2);
}

TEST(TroopProduction, CargoArrivesWithItsCarrierOnceEvenWhenTheCargoLoops) {
  ProductionMap map;
  KWTCTroopRecord ship{};
  // With offMap left at 0 the arrival turn is simply 4.
  ship.state = 4;
  ship.weapon = kDestroyer;
  ship.column = 2;
  ship.row = 5;
  ship.strengths[0] = 10;
  ship.flags = kTroopCarrying;
  // Cargo and carrier fields hold slot + 1, with 0 for none. The 2 means the tank in slot 1 and
  // the tank's carrier value 1 means the ship in slot 0, so the ship has to be added first.
  ship.cargo[0] = 2;
  const int carrier = map.game->AddTroop(0, ship);
  KWTCTroopRecord tank{};
  tank.state = 4;
  tank.weapon = kTank;
  tank.strengths[0] = 10;
  tank.strengths[1] = 10;
  tank.flags = kTroopAboard | kTroopCarrying;
  tank.carrier = 1;
  // A damaged file: the tank claims to carry its own carrier.
  tank.cargo[0] = 1;
  const int cargo = map.game->AddTroop(0, tank);
  map.game->progress->turn = 4;
  map.game->ArriveTroops(0);
  EXPECT_TRUE(map.Troop(carrier).IsOnMap());
  EXPECT_TRUE(map.Troop(cargo).IsOnMap());
  // The tank was given no position of its own; it takes (2, 5) from its carrier.
  const int column = map.Troop(cargo).column, row = map.Troop(cargo).row;
  EXPECT_EQ(column, 2);
  EXPECT_EQ(row, 5);
  EXPECT_TRUE(map.StandsAt(2, 5, kLayerSea, carrier));
  // Cargo counts as on the map but doesn't occupy the cell, where only the carrier stands.
  EXPECT_FALSE(map.StandsAt(2, 5, kLayerGround, cargo));
  const std::int32_t fielded = map.Country().unitsFielded;
  // One ship machine and two tank machines make 3. A higher figure would mean the loop had counted
  // a troop twice.
  EXPECT_EQ(fielded, 3);
}

TEST(TroopProduction, CampaignResetSetsRouteTypeEight) {
  ProductionMap map;
  // The starting values differ from the expected ones, so the test fails if the reset leaves any
  // of the three fields alone.
  map.Country().routeMoveType = 3;
  map.Country().routeValueA = 9;
  map.Country().routeValueB = 9;
  map.game->ResetCampaignSideRoute(0);
  const int type = map.Country().routeMoveType, a = map.Country().routeValueA, b = map.Country().routeValueB;
  EXPECT_EQ(type, 8);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
}

// Stored troop slot of the campaign pool with the weapon and two live machines.
void StoreTroop(KWTCGameData& game, int slot, int weapon) {
  KWTCStoredTroop& stored = game.campaign->GetStoredTroop(slot);
  // Starting from an empty record drops any flags, cargo or carrier left in the slot; the tests
  // then set only the links they need.
  stored = KWTCStoredTroop{};
  stored.used = 1;
  stored.weapon = static_cast<std::uint16_t>(weapon);
  stored.strengths[0] = 10;
  stored.strengths[1] = 10;
  std::snprintf(stored.name, sizeof stored.name, "S%d", slot);
}

TEST(TroopProduction, CampaignProductionClearsTheDestroyedWeaponBit) {
  ProductionMap map;
  map.game->progress->gameKind = kGameKindCampaign;
  map.game->campaign->playerCountry = 0;
  // The bit is set by hand so that the successful order below has something to clear.
  map.game->campaign->SetWeaponDestroyed(kTank, true);
  ASSERT_GE(map.game->ProduceTroop(1, 1, 0, kTank, 1, false, -1), 0);
  EXPECT_FALSE(map.game->campaign->IsWeaponDestroyed(kTank));
}

TEST(TroopProduction, StoredTroopsDeployWithTheirCargoAndEmptyTheirSlots) {
  ProductionMap map;
  map.game->progress->gameKind = kGameKindCampaign;
  // DeployStoredTroop is given no country. The troops join the player's country, so this must be 0
  // for the checks on country 0's table to apply.
  map.game->campaign->playerCountry = 0;
  StoreTroop(*map.game, 10, kDestroyer);
  StoreTroop(*map.game, 11, kTank);
  StoreTroop(*map.game, 12, kTank);
  // The carrier carries 11 and 12; 12 names 10 again, a loop that must end.
  KWTCStoredTroop& carrier = map.game->campaign->GetStoredTroop(10);
  carrier.flags = kTroopCarrying;
  // Cargo in the pool is also slot + 1: 12 names pool slot 11, 13 names slot 12, and the 11 below
  // leads back to slot 10. Using places 0 and 3 leaves a gap that deployment has to keep.
  carrier.cargo[0] = 12;
  carrier.cargo[3] = 13;
  KWTCStoredTroop& looping = map.game->campaign->GetStoredTroop(12);
  looping.flags = kTroopCarrying | kTroopAboard;
  looping.cargo[0] = 11;
  map.game->campaign->GetStoredTroop(11).flags = kTroopAboard;

  const int slot = map.game->DeployStoredTroop(10, 2, 5, false);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(map.game->GetTroopCount(0), 3);
  EXPECT_TRUE(map.StandsAt(2, 5, kLayerSea, slot));
  const KWTCTroopRecord& ship = map.Troop(slot);
  const int firstCargo = ship.cargo[0], fourthCargo = ship.cargo[3], shipCarrier = ship.carrier;
  const int shipFlags = ship.flags;
  // Pool references are rewritten to slots of the troop table. The cargo lands in slots 1 and 2,
  // stored as 2 and 3 in the same two places as before.
  EXPECT_EQ(firstCargo, 2);
  EXPECT_EQ(fourthCargo, 3);
  EXPECT_EQ(shipCarrier, 0);
  EXPECT_EQ(shipFlags, kTroopCarrying | kTroopActed);
  for (int cargo : {1, 2}) {
    SCOPED_TRACE(cargo);
    const KWTCTroopRecord& troop = map.Troop(cargo);
    const int carrierRef = troop.carrier, column = troop.column, row = troop.row;
    // Both cargo troops refer to the ship in slot 0 as 1.
    EXPECT_EQ(carrierRef, 1);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row, 5);
    EXPECT_FALSE(map.StandsAt(2, 5, kLayerGround, cargo));
  }
  // The loop back to the carrier found an empty slot: that cargo word is cleared, and the troop
  // with no cargo left loses its carrying flag.
  const int loopCargo = map.Troop(1).cargo[0];
  const int loopFlags = map.Troop(1).flags & kTroopCarrying;
  EXPECT_EQ(loopCargo, 0);
  EXPECT_EQ(loopFlags, 0);
  for (int stored : {10, 11, 12}) EXPECT_EQ(map.game->campaign->GetStoredTroop(stored).used, 0) << stored;
  const std::int32_t fielded = map.Country().unitsFielded;
  // Three troops of two machines each make 6, so no troop was deployed twice through the loop.
  EXPECT_EQ(fielded, 6);
  // Troop numbers 1, 2, 3 in order of deployment.
  const int n0 = map.Troop(0).troopNumber, n1 = map.Troop(1).troopNumber, n2 = map.Troop(2).troopNumber;
  EXPECT_EQ(n0, 1);
  EXPECT_EQ(n1, 2);
  EXPECT_EQ(n2, 3);
  // The pool slot was emptied by the first deployment, so it can't be deployed again.
  EXPECT_EQ(map.game->DeployStoredTroop(10, 2, 5, false), -1);
}

TEST(TroopProduction, ProducesAtTheFactoryAndThePortOfTheBundledMap) {
  testing_support::BundledProgramFolder folder;
  ASSERT_TRUE(folder.Exists("map/skirmish.map")) << "the build compiles the bundled map";
  SetScreenPort(nullptr);
  auto game = std::make_unique<KWTCGameData>();
  game->Init();
  SetGameData(game.get());
  // A fixed seed makes whatever draws on this generator during loading and production repeat the
  // same way on each run.
  platform::CrtSrand(5);
  game->progress->gameKind = kGameKindSingleMap;
  std::string path;
  MakeDataPath(path, "skirmish.map", kDataPathMap);
  ASSERT_TRUE(game->LoadScenario(path.c_str(), 0));
  const int country = 0;
  int made = 0;
  for (int kind : {kFactory, kPort}) {
    SCOPED_TRACE(kind);
    int buildingIndex = -1;
    for (int b = 0; b < game->GetBuildingCount(); ++b) {
      // There is no break, so the last matching building of the country is the one used.
      if (game->GetBuilding(b).kind == kind && game->GetBuilding(b).IsOwnedBy(country)) buildingIndex = b;
    }
    ASSERT_GE(buildingIndex, 0);
    const int column = game->GetBuilding(buildingIndex).column;
    const int row = game->GetBuilding(buildingIndex).row;
    int weaponId = 0;
    const KWTCProducibleList& list = game->GetProducibleList(country);
    // A weaponId of 0 means nothing found yet. Both loops test it, so the search through the three
    // lists ends at the first weapon that fits.
    for (int k = 0; k < 3 && weaponId == 0; ++k) {
      for (int i = 0; i < KWTCProducibleList::Capacity(k) && weaponId == 0; ++i) {
        // Entries hold weapon id + 1.
        const int id = list.Get(k, i) - 1;
        // An entry of 0 becomes -1 and an entry of 1 becomes weapon 0; both are skipped, and
        // HasWeapon is asked before GetWeapon is used.
        if (id <= 0 || !game->HasWeapon(id)) continue;
        const KWTCWeapon& weapon = game->GetWeapon(id);
        if ((kind == kFactory ? weapon.GetLayer() == kLayerGround : weapon.GetLayer() == kLayerSea)) weaponId = id;
      }
    }
    ASSERT_NE(weaponId, 0);
    // Read anew for each building, because the first order has already lowered the money when the
    // second is made.
    const std::int32_t before = game->countries[country].money;
    const KWTCWeapon& weapon = game->GetWeapon(weaponId);
    const std::int32_t cost = WeaponCost(weapon, weapon.machines, weapon.machines);
    const int slot = game->ProduceTroop(column, row, country, weaponId, weapon.machines, false, -1);
    ASSERT_GE(slot, 0);
    ++made;
    const std::int32_t after = game->countries[country].money;
    EXPECT_EQ(after, before - cost);
    KWTCOccupantEntry entry{};
    // The result is checked as well as the entry, because a failed lookup can leave entry.troop at
    // 0, which would match a troop in slot 0.
    EXPECT_TRUE(game->GetProductionOccupant(column, row, weapon.GetLayer(), entry));
    EXPECT_EQ(entry.troop, slot);
  }
  EXPECT_EQ(made, 2);
  SetGameData(nullptr);
}

}  // namespace
