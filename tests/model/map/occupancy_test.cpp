// Occupancy of a cell: one standing troop per stacking layer, the folding of layers with stacking off, production
// occupants and the hostile and friendly questions.
#include <gtest/gtest.h>

#include <vector>

#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/rule_switches.h"
#include "model/support/test_weapons.h"
#include "tests/model/support/small_game.h"

using small_game::HollowWeapon;

namespace {

std::vector<int> Countries(const std::vector<KWTCOccupantEntry>& list) {
  std::vector<int> countries;
  for (const KWTCOccupantEntry& entry : list) countries.push_back(entry.country);
  return countries;
}

}  // namespace

TEST(Occupancy, EachLayerHoldsOneStandingTroop) {
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleStackingLayers, 1);
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  // Layers 5, 3 and 0, set out of order; country c + 1 is stored.
  game.SetOccupant(2, 2, 5, 3, 40);
  game.SetOccupant(2, 2, 0, 1, 10);
  game.SetOccupant(2, 2, 3, 9, 249);  // the civilians' last slot
  EXPECT_EQ(map.Occupancy(2, 2).standingCountry[5], 3);
  EXPECT_EQ(map.Occupancy(2, 2).standingTroop[5], 40);

  std::vector<KWTCOccupantEntry> list{{7, 7, 7}};
  EXPECT_EQ(game.ListTroopsAt(2, 2, list), 3);
  ASSERT_EQ(list.size(), 4u);  // appended behind what the list held
  EXPECT_EQ(Countries(list), (std::vector<int>{7, 0, 8, 2}));
  EXPECT_EQ(list[1].troop, 10);
  EXPECT_EQ(list[2].troop, 249);
  EXPECT_EQ(list[3].country2, 2);

  KWTCOccupantEntry entry{};
  EXPECT_TRUE(game.GetOccupant(2, 2, 3, entry));
  EXPECT_EQ(entry.country, 8);
  EXPECT_FALSE(game.GetOccupant(2, 2, 4, entry));
  EXPECT_FALSE(game.GetOccupant(2, 2, 6, entry));  // no such layer
  EXPECT_FALSE(game.GetOccupant(2, 2, -1, entry));

  // Country 0 frees the layer, troop word included.
  game.SetOccupant(2, 2, 5, 0, 99);
  EXPECT_FALSE(game.IsLayerOccupied(2, 2, 5));
  EXPECT_EQ(map.Occupancy(2, 2).standingTroop[5], 0);
}

TEST(Occupancy, StackingOffFoldsEveryLayerToZero) {
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleStackingLayers, 0);
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  game.SetOccupant(1, 1, 4, 2, 5);
  EXPECT_EQ(map.Occupancy(1, 1).standingCountry[0], 2);
  EXPECT_EQ(map.Occupancy(1, 1).standingCountry[4], 0);
  // Words of other layers (from a game played with stacking on) are never read.
  map.Occupancy(1, 1).standingCountry[3] = 4;

  KWTCOccupantEntry entry{};
  for (int layer : {0, 3, 4, 5, 6, -1}) {
    ASSERT_TRUE(game.GetOccupant(1, 1, layer, entry)) << layer;
    EXPECT_EQ(entry.country, 1) << layer;
    EXPECT_EQ(entry.troop, 5) << layer;
    EXPECT_TRUE(game.IsTroopOnLayer(1, 1, layer, 1, 5)) << layer;
  }
  std::vector<KWTCOccupantEntry> list;
  EXPECT_EQ(game.ListTroopsAt(1, 1, list), 1);
  EXPECT_EQ(Countries(list), std::vector<int>{1});
  EXPECT_FALSE(game.HasHostileTroopAt(1, 1, 1));
}

TEST(Occupancy, ProductionOccupantNeedsRule45) {
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleStackingLayers, 1);
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  rules.Set(kRuleProductionTurns, 1);
  game.SetProductionOccupant(3, 3, 2, 4, 17);
  EXPECT_TRUE(game.IsProductionLayerOccupied(3, 3, 2));
  EXPECT_FALSE(game.IsLayerOccupied(3, 3, 2));
  KWTCOccupantEntry entry{};
  ASSERT_TRUE(game.GetProductionOccupant(3, 3, 2, entry));
  EXPECT_EQ(entry.country, 3);
  EXPECT_EQ(entry.troop, 17);

  rules.Set(kRuleProductionTurns, 0);
  game.SetProductionOccupant(3, 3, 1, 4, 18);
  EXPECT_TRUE(game.IsLayerOccupied(3, 3, 1));
  EXPECT_FALSE(game.IsProductionLayerOccupied(3, 3, 1));
}

TEST(Occupancy, AnOccupantThatIsNoTroopCountsAsFree) {
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleStackingLayers, 1);
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  struct Case {
    int storedCountry, troop;
  };
  // Writes that would name a troop past the nine tables or their 250 slots are refused.
  for (const Case& c : std::vector<Case>{{10, 0}, {-1, 0}, {1, 250}, {1, -1}, {1, 70000}}) {
    game.SetOccupant(0, 0, 3, c.storedCountry, c.troop);
    EXPECT_FALSE(game.IsLayerOccupied(0, 0, 3)) << c.storedCountry << " " << c.troop;
    EXPECT_EQ(map.Occupancy(0, 0).standingTroop[3], 0);
  }
  // Words of a damaged record read as free.
  map.Occupancy(0, 1).standingCountry[3] = 10;
  map.Occupancy(0, 1).standingCountry[4] = 1;
  map.Occupancy(0, 1).standingTroop[4] = 250;
  std::vector<KWTCOccupantEntry> list;
  EXPECT_EQ(game.ListTroopsAt(0, 1, list), 0);
  EXPECT_FALSE(game.IsLayerHostile(0, 1, 3, 0));
}

TEST(Occupancy, ACellOutsideTheMapHoldsNothing) {
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleStackingLayers, 1);
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  game.SetOccupant(6, 0, 3, 1, 1);
  game.SetOccupant(-1, 1, 3, 1, 1);
  game.SetProductionOccupant(0, 6, 3, 1, 1);
  for (int index = 0; index < kMapCellLimit; ++index) {
    ASSERT_EQ(game.occupancy[static_cast<std::size_t>(index)].standingCountry[3], 0) << index;
    ASSERT_EQ(game.occupancy[static_cast<std::size_t>(index)].productionCountry[3], 0) << index;
  }
  std::vector<KWTCOccupantEntry> list;
  EXPECT_EQ(game.ListTroopsAt(6, 0, list), 0);
  EXPECT_FALSE(game.HasFriendlyNeighbour(7, 0, 0));
}

// Countries 0 and 1 allied both ways; 2 counts 0 as an ally but 0 does not count 2; 3 alone.
class OccupancyRelations : public ::testing::Test {
 protected:
  void SetUp() override {
    rules_.Set(kRuleStackingLayers, 1);
    map_.TakePart({.country = 0, .allies = 0x02, .inPlay = false});
    map_.TakePart({.country = 1, .allies = 0x01, .inPlay = false});
    map_.TakePart({.country = 2, .allies = 0x01, .inPlay = false});
    map_.TakePart({.country = 3, .inPlay = false});
  }

  KWTCRuleSwitchOverride rules_;
  small_game::SmallGame map_{{.current = false}};
};

TEST_F(OccupancyRelations, HostileIsNeitherOwnNorAlliedWithTheAsker) {
  KWTCGameState& game = map_.State();
  game.SetOccupant(2, 2, 3, 1, 0);  // country 0
  struct Case {
    int asker;
    bool hostile;
  };
  // The occupant's country must count the asker as an ally.
  for (const Case& c : std::vector<Case>{{0, false}, {1, false}, {2, true}, {3, true}, {8, true}}) {
    EXPECT_EQ(game.IsLayerHostile(2, 2, 3, c.asker), c.hostile) << c.asker;
    EXPECT_EQ(game.HasHostileTroopAt(2, 2, c.asker), c.hostile) << c.asker;
  }
  EXPECT_FALSE(game.IsLayerHostile(2, 2, 2, 3));  // an empty layer is hostile to nobody

  game.SetOccupant(4, 4, 5, 4, 0);  // country 3 under the sea
  EXPECT_TRUE(game.HasHostileTroopAt(4, 4, 0));
  EXPECT_FALSE(game.HasHostileTroopAt(4, 4, 3));
}

TEST_F(OccupancyRelations, FriendlyOnLayersAsksTheGivenLayerOrEvery) {
  KWTCGameState& game = map_.State();
  game.SetOccupant(1, 1, 1, 4, 0);  // country 3 on layer 1
  game.SetOccupant(1, 1, 3, 2, 0);  // country 1 on the ground
  struct Case {
    int layer, country;
    bool want;
  };
  for (const Case& c : std::vector<Case>{{3, 0, true},
                                         {3, 1, true},
                                         {1, 0, false},
                                         {1, 3, true},
                                         {kEveryLayer, 0, true},
                                         {kEveryLayer, 2, false},  // 2 counts only 0 as an ally
                                         {kEveryLayer, 3, true},
                                         {4, 3, false}}) {
    EXPECT_EQ(game.HasFriendlyOnLayers(1, 1, c.layer, c.country), c.want) << c.layer << " " << c.country;
  }

  rules_.Set(kRuleStackingLayers, 0);
  // Stacking off: layer 0 alone, which holds nobody here.
  EXPECT_FALSE(game.HasFriendlyOnLayers(1, 1, kEveryLayer, 1));
  game.SetOccupant(1, 1, 3, 2, 0);
  EXPECT_TRUE(game.HasFriendlyOnLayers(1, 1, 4, 0));
}

TEST_F(OccupancyRelations, TroopOnLayerAndOthersOnIt) {
  KWTCGameState& game = map_.State();
  game.SetOccupant(0, 0, 3, 2, 7);
  struct Case {
    int layer, country, troop;
    bool on, other;
  };
  for (const Case& c : std::vector<Case>{
           {3, 1, 7, true, false}, {3, 1, 8, false, true}, {3, 0, 7, false, true}, {2, 1, 7, false, false}}) {
    EXPECT_EQ(game.IsTroopOnLayer(0, 0, c.layer, c.country, c.troop), c.on) << c.layer << c.country << c.troop;
    EXPECT_EQ(game.IsLayerOccupiedByOther(0, 0, c.layer, c.country, c.troop), c.other)
        << c.layer << c.country << c.troop;
  }
}

TEST_F(OccupancyRelations, FriendlyNeighbourLooksAtTheSixNeighboursOnly) {
  KWTCGameState& game = map_.State();
  game.SetOccupant(2, 2, 3, 2, 0);  // country 1 on the cell itself
  EXPECT_FALSE(game.HasFriendlyNeighbour(2, 2, 0));
  game.SetOccupant(4, 2, 4, 2, 1);  // two columns east: no neighbour
  EXPECT_FALSE(game.HasFriendlyNeighbour(2, 2, 0));
  game.SetOccupant(2, 3, 0, 4, 0);  // lower right (even row): country 3
  EXPECT_FALSE(game.HasFriendlyNeighbour(2, 2, 0));
  EXPECT_FALSE(game.HasFriendlyNeighbour(2, 2, 2));
  EXPECT_TRUE(game.HasFriendlyNeighbour(2, 2, 3));
  game.SetOccupant(1, 1, 5, 1, 3);  // upper left: country 0
  EXPECT_TRUE(game.HasFriendlyNeighbour(2, 2, 1));
  EXPECT_TRUE(game.HasFriendlyNeighbour(2, 2, 2));  // the asker's own mask counts 0
  game.SetOccupant(1, 1, 5, 3, 3);                  // now country 2, whom 0 does not count
  EXPECT_FALSE(game.HasFriendlyNeighbour(2, 2, 0));
  // A corner cell with neighbours off the map.
  game.SetOccupant(1, 0, 3, 1, 0);
  EXPECT_TRUE(game.HasFriendlyNeighbour(0, 0, 0));
}

TEST(Occupancy, GarrisonListSkipsFreeSlotsAndTroopsThatAreNone) {
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  map.AddWeapon(HollowWeapon(1, kLayerGround));
  map.AddTroop({.country = 0, .weapon = 1, .live = 0, .stand = false, .loadArms = false});  // 0: in play
  map.AddTroop(
      {.country = 0, .weapon = 1, .live = 0, .state = 0, .stand = false, .loadArms = false});  // 1: a freed record
  map.AddTroop({.country = 0,
                .weapon = 1,
                .live = 0,
                .state = 232,
                .offMap = 3,
                .stand = false,
                .loadArms = false});  // 2: never arrives, but the slot is in use
  map.AddTroop({.country = 8, .weapon = 1, .live = 0, .stand = false, .loadArms = false});  // civilians 0
  const int building =
      map.AddBuilding({.kind = 33, .owner = 1, .column = 3, .row = 3, .initialOwner = 0, .onTerrain = false});
  KWTCBuilding& city = game.GetBuilding(building);
  city.garrison[0] = {1, 1};  // freed record
  city.garrison[2] = {1, 2};
  city.garrison[3] = {1, 3};   // past the three used slots of country 0
  city.garrison[5] = {9, 0};   // the civilians
  city.garrison[6] = {10, 0};  // no such table
  city.garrison[8] = {1, 0};
  city.garrison[11] = {1, 250};

  std::vector<KWTCOccupantEntry> list{{5, 5, 5}};
  EXPECT_EQ(game.ListGarrisonAt(3, 3, list), 3);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(Countries(list), (std::vector<int>{5, 0, 8, 0}));
  EXPECT_EQ(list[1].troop, 2);
  EXPECT_EQ(list[2].troop, 0);
  EXPECT_EQ(list[3].troop, 0);
  EXPECT_EQ(list[3].country2, 0);

  // No building, or a reference that names none: nothing.
  EXPECT_EQ(game.ListGarrisonAt(2, 2, list), 0);
  map.Occupancy(2, 2).building = 7;
  EXPECT_EQ(game.ListGarrisonAt(2, 2, list), 0);
  EXPECT_EQ(game.ListGarrisonAt(6, 3, list), 0);
}

TEST_F(OccupancyRelations, FriendInLayerWithStackingOffGoesByTheWeaponsLayer) {
  KWTCGameState& game = map_.State();
  map_.AddWeapon(HollowWeapon(1, kLayerGround));
  map_.AddWeapon(HollowWeapon(2, 1));
  const int tank = map_.AddTroop({.country = 1, .weapon = 1, .live = 0, .stand = false, .loadArms = false});
  const int plane = map_.AddTroop({.country = 1, .weapon = 2, .live = 0, .stand = false, .loadArms = false});

  rules_.Set(kRuleStackingLayers, 0);
  game.SetOccupant(0, 0, 3, 2, tank);
  game.SetOccupant(5, 0, 1, 2, plane);
  struct Case {
    int column, layer, country;
    bool want;
  };
  for (const Case& c : std::vector<Case>{{0, 3, 0, true},
                                         {0, 3, 1, true},
                                         {0, 1, 0, false},  // the tank is no friend in the air
                                         {0, 0, 0, false},
                                         {0, 3, 2, false},  // 2 counts 0, not 1
                                         {0, 3, 3, false},
                                         {5, 1, 0, true},
                                         {5, 3, 0, false}}) {
    EXPECT_EQ(game.HasFriendlyInLayer(c.column, 0, c.layer, c.country), c.want)
        << c.column << " " << c.layer << " " << c.country;
  }

  // Stacking on: the layer of the occupancy decides, whatever the weapon.
  rules_.Set(kRuleStackingLayers, 1);
  game.SetOccupant(2, 2, 4, 2, tank);
  EXPECT_TRUE(game.HasFriendlyInLayer(2, 2, 4, 0));
  EXPECT_FALSE(game.HasFriendlyInLayer(2, 2, 3, 0));
}

TEST_F(OccupancyRelations, FriendlyNeighboursCountOnlyWeaponsOfTheLayer) {
  KWTCGameState& game = map_.State();
  map_.AddWeapon(HollowWeapon(1, kLayerGround));
  map_.AddWeapon(HollowWeapon(2, 1));
  const int tank = map_.AddTroop({.country = 1, .weapon = 1, .live = 0, .stand = false, .loadArms = false});
  const int plane = map_.AddTroop({.country = 1, .weapon = 2, .live = 0, .stand = false, .loadArms = false});
  const int enemy = map_.AddTroop({.country = 3, .weapon = 1, .live = 0, .stand = false, .loadArms = false});
  // Around (2, 2): west (1, 2), east (3, 2), upper left (1, 1), lower right (2, 3).
  game.SetOccupant(1, 2, 3, 2, tank);
  game.SetOccupant(3, 2, 3, 4, enemy);
  game.SetOccupant(1, 1, 3, 2, plane);  // on the ground layer, but its weapon flies
  game.SetOccupant(2, 3, 1, 2, plane);
  game.SetOccupant(2, 2, 3, 2, tank);  // the cell itself does not count

  EXPECT_EQ(game.CountFriendlyNeighbours(2, 2, 0, 3), 1);
  EXPECT_EQ(game.CountFriendlyNeighbours(2, 2, 0, 1), 1);
  EXPECT_EQ(game.CountFriendlyNeighbours(2, 2, 3, 3), 1);
  EXPECT_EQ(game.CountFriendlyNeighbours(2, 2, 2, 3), 0);

  // Stacking off: the single occupant of each neighbour, compared by its weapon's layer.
  rules_.Set(kRuleStackingLayers, 0);
  game.SetOccupant(1, 2, 0, 2, tank);
  game.SetOccupant(3, 2, 0, 2, tank);
  game.SetOccupant(1, 1, 0, 2, plane);
  EXPECT_EQ(game.CountFriendlyNeighbours(2, 2, 0, 3), 2);
  EXPECT_EQ(game.CountFriendlyNeighbours(2, 2, 0, 1), 1);
}
