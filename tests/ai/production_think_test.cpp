// Scenario tests of the production planner: what a computer camp produces, where, and within which limits.
#include "ai/production_think.h"

#include <gtest/gtest.h>

#include <vector>

#include "ai/ai_fixture.h"
#include "ai/sector_map.h"
#include "model/support/test_weapons.h"
#include "model/troops/placement.h"
#include "platform/crt_rand.h"

// Each test builds a ProductionScenario, adjusts its limits, buildings or troops, runs the planner
// and checks the cells of the new troops, the money left or the planner's own lists and counts.
// Run makes a new sector map and planner on every call, so both start from the game as the test
// left it. The planner then stays in the scenario because several tests query it after the run.
class KWTCGameState;

namespace {

constexpr int kTankId = 20;
constexpr int kBuilding = move_test::kBuildingLand;

// Country 0 owns its capital at (2, 2) and buildings at (7, 2) and (12, 2); its main enemy, country
// 1, has its capital at (15, 5). Country 0 may produce infantry (type 35) and light tanks (type 17)
// at 100 a troop.
class ProductionScenario {
 public:
  ProductionScenario() {
    small_game::SmallGame& map = fixture.map;
    for (int kind : {move_test::kCity, kBuilding}) {
      KWTCTerrain& terrain = map.Terrain(kind);
      terrain.fifthMask = kPlaceGround;
      terrain.garrisonCapacity = 4;
      terrain.admitMask = 0x1B;
    }
    // Owners are one-based here: owner 1 is country 0 and owner 2 is country 1.
    map.AddBuilding({.kind = move_test::kCity, .owner = 1, .column = 2, .row = 2, .initialOwner = 0});
    map.AddBuilding({.kind = kBuilding, .owner = 1, .column = 7, .row = 2, .initialOwner = 0});
    map.AddBuilding({.kind = kBuilding, .owner = 1, .column = 12, .row = 2, .initialOwner = 0});
    map.AddBuilding({.kind = move_test::kCity, .owner = 2, .column = 15, .row = 5, .initialOwner = 0});
    fixture.SetCapital(0, 2, 2);
    fixture.SetCapital(1, 15, 5);
    KWTCGameState& game = fixture.state;
    MakeProducible(move_test::kInfantry);
    map.AddWeapon(small_game::FuelledWeapon(kTankId, 17, 10).MoveType(move_test::kMoveWheels));
    MakeProducible(kTankId);
    KWTCCountry& country = game.GetCountry(0);
    // At 100 a troop this pays for ten, fewer than the twelve garrison places of the three own
    // buildings (3 × 4) and the troop limit of 20, so money runs out first unless a test changes a
    // limit.
    country.money = 1000;
    country.fuel = 100000;
    country.troopLimit = 20;
    country.productionLimit = 100;
    country.mainEnemy = 1;
    game.mapHeader.turnCount = 30;
    // On turn 1 the planner leaves list 0 empty, so the scenario starts on turn 2.
    game.progress->turn = 2;
    fixture.SeeAll(0, kLayerGround);
    platform::CrtSrand(3);
    game.randomTable.Fill();
  }

  // The id must already have a weapon: weaponIdMap holds one-based positions, hence the
  // subtraction, and the tank is added before it is made producible.
  void MakeProducible(int id) {
    KWTCWeapon& weapon = fixture.state.weapons[fixture.state.weaponIdMap[static_cast<std::size_t>(id)] - 1u];
    weapon.flags |= kWeaponFlag800;
    weapon.price = 100;
    fixture.state.GetProducibleList(0).Add(1, id);
  }

  // Runs the planner; answers the cells of the troops it produced, in slot order.
  std::vector<KWTCHexPos> Run() {
    // Slots from the old count upward are taken as the new troops, which holds as long as the
    // planner appends them.
    const int before = fixture.state.GetTroopCount(0);
    KWTCAISectorMap sectors(&fixture.game);
    sectors.Update(0);
    planner = std::make_unique<KWTCProductionThink>(0, sectors, &fixture.game);
    EXPECT_EQ(planner->Run(), 0);
    std::vector<KWTCHexPos> cells;
    for (int index = before; index < fixture.state.GetTroopCount(0); ++index) {
      const KWTCTroopRecord& troop = fixture.state.GetTroopRecord(0, index);
      cells.push_back({troop.column, troop.row});
    }
    return cells;
  }

  // Declared before the planner, so the planner is destroyed first, while the game it was given
  // still exists.
  ai_test::AIMap fixture{16, 8};
  std::unique_ptr<KWTCProductionThink> planner;
};

// 250 buys two troops and leaves 50. Both fit into the four places at (12, 2), the own building
// nearest the enemy capital at (15, 5).
TEST(ProductionThink, BuysWithinItsMoneyNearestTheEnemyCapitalFirst) {
  ProductionScenario scenario;
  scenario.fixture.state.GetCountry(0).money = 250;
  const std::vector<KWTCHexPos> produced = scenario.Run();
  ASSERT_EQ(produced.size(), 2u);
  for (const KWTCHexPos& cell : produced) EXPECT_EQ(cell, (KWTCHexPos{12, 2}));
  EXPECT_EQ(+scenario.fixture.state.GetCountry(0).money, 50);
}

// Clearing the mask rules out the plain buildings, so a single place at the capital remains. The
// infantry takes it, and list 1 stays empty although the money would cover more.
TEST(ProductionThink, ARoomOfOneGoesToThePlannersAndInfantryComesFirst) {
  ProductionScenario scenario;
  scenario.fixture.map.Terrain(kBuilding).fifthMask = 0;
  scenario.fixture.map.Terrain(move_test::kCity).garrisonCapacity = 1;
  const std::vector<KWTCHexPos> produced = scenario.Run();
  ASSERT_EQ(scenario.planner->List(0).size(), 1u);
  EXPECT_EQ(scenario.planner->List(0)[0], move_test::kInfantry);
  EXPECT_TRUE(scenario.planner->List(1).empty());
  ASSERT_EQ(produced.size(), 1u);
  EXPECT_EQ(scenario.fixture.state.GetWeapon(scenario.fixture.state.GetTroopRecord(0, 0).weapon).weaponType, 35);
}

// One troop already stands, so a limit of 3 leaves room for two. The second run still has 800 to
// spend and yields none, so it is the limit that stops it.
TEST(ProductionThink, StopsAtTheTroopLimit) {
  ProductionScenario scenario;
  scenario.fixture.map.AddTroop({.country = 0, .weapon = move_test::kInfantry, .column = 0, .row = 0});
  scenario.fixture.state.GetCountry(0).troopLimit = 3;
  EXPECT_EQ(scenario.Run().size(), 2u);
  EXPECT_EQ(scenario.fixture.state.CountTroops(0), 3);
  EXPECT_TRUE(scenario.Run().empty());
}

// With the enemy at (4, 4), (7, 2) must come before (12, 2), the reverse of the usual order
// towards the enemy capital.
TEST(ProductionThink, AnEnemyNearTheCapitalFillsTheBuildingsNearestIt) {
  ProductionScenario scenario;
  scenario.fixture.map.AddTroop({.country = 1, .weapon = move_test::kInfantry, .column = 4, .row = 4});
  const std::vector<KWTCHexPos> produced = scenario.Run();
  EXPECT_TRUE(scenario.planner->IsEnemyNearCapital());
  // Four garrison slots at the capital come first, then the building next to it.
  ASSERT_GE(produced.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(produced[static_cast<std::size_t>(i)], (KWTCHexPos{2, 2}));
  EXPECT_EQ(produced[4], (KWTCHexPos{7, 2}));
}

TEST(ProductionThink, TheFirstTurnOnlySpreadsAndNoMainEnemySortsByTheOwnCapital) {
  ProductionScenario scenario;
  scenario.fixture.state.progress->turn = 1;
  scenario.fixture.state.GetCountry(0).mainEnemy = kNoMainEnemy;
  const std::vector<KWTCHexPos> produced = scenario.Run();
  EXPECT_TRUE(scenario.planner->List(0).empty());
  ASSERT_FALSE(produced.empty());
  EXPECT_EQ(produced.front(), (KWTCHexPos{2, 2}));
}

TEST(ProductionThink, TheEnemyCountsComeFromTheMainEnemyOrWithoutOneFromTheCivilians) {
  struct Case {
    std::uint16_t mainEnemy;
    int counted;
  };
  // Country 1 has two ground troops, the civilians three.
  for (const Case c : {Case{1, 2}, Case{kNoMainEnemy, 3}}) {
    // A new scenario for each case keeps the troop counts from adding up; two against three shows
    // which country was counted.
    ProductionScenario scenario;
    for (int column : {9, 10}) {
      scenario.fixture.map.AddTroop({.country = 1, .weapon = move_test::kInfantry, .column = column, .row = 6});
    }
    for (int column : {9, 10, 11}) {
      scenario.fixture.map.AddTroop(
          {.country = kCiviliansCountry, .weapon = move_test::kInfantry, .column = column, .row = 7});
    }
    scenario.fixture.state.GetCountry(0).mainEnemy = c.mainEnemy;
    scenario.Run();
    EXPECT_EQ(scenario.planner->EnemyTroopsOnLayer(kLayerGround), c.counted) << "main enemy " << c.mainEnemy;
  }
}

// The untouched 1000 shows that the negative fuel stock, not a lack of money, prevents the
// purchases.
TEST(ProductionThink, AFuelShortCountryProducesNothing) {
  ProductionScenario scenario;
  scenario.fixture.state.GetCountry(0).fuel = -5;
  EXPECT_TRUE(scenario.Run().empty());
  EXPECT_EQ(+scenario.fixture.state.GetCountry(0).money, 1000);
}

}  // namespace
