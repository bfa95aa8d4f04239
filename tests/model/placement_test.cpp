// Troop placement: the layers a building offers a new troop (capital distance, owner, placement mask, free layers and
// the building's layer mask), the free ground next to the capital and the troop room left.
#include "model/placement.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/game_data.h"
#include "model/game_progress.h"
#include "model/rule_switches.h"
#include "tests/model/passage_fixture.h"

using namespace passage_test;

namespace {

// Checks the bit mask of layers a cell offers a camp for new troops, where bit n stands for layer
// n. Each test builds its own PlacementMap, adds buildings and troops, and asks the game for the
// layers of single cells. The first answers come under the rule table as it stands; then a
// KWTCRuleSwitchOverride turns one rule and the same cells are asked again, so a difference comes
// from that rule or from troops added in between.
constexpr int kRuleBasing = 6;

// A 16 × 12 map: camp 0's capital at (2, 5), allied with camp 1; camp 2 is an enemy.
class PlacementMap : public PassageGame {
 public:
  // The terrain masks set here decide the answers below: a factory offers 0x0f, the capital the
  // ground layer 0x08 only, and a port 0x37, which is 0x30 for ships and 0x07 for seaplanes. The
  // alliance is entered on both sides, and (-1, -1) marks camp 2 as having no capital.
  PlacementMap() : PassageGame(16, 12) {
    TakePart(0, 0x02);
    TakePart(1, 0x01);
    TakePart(2);
    AddBuilding(kCapital, 0, 2, 5);
    game->progress->capitals[0] = {2, 5};
    game->progress->capitals[1] = {14, 1};
    game->progress->capitals[2] = {-1, -1};
    Terrain(kFactory).fifthMask = kPlaceGround | kPlaceAircraft;
    Terrain(kCapital).fifthMask = kPlaceGround;
    Terrain(kPort).fifthMask = kPlaceShips | kPlaceSeaplanes;
  }
};

}  // namespace

// Both factories share the capital's row, so the distance is the column difference: 10 - 2 = 8 is
// still near enough, 11 - 2 = 9 is not.
TEST(Placement, CapitalDistanceCountsOnlyWithoutRuleThirteen) {
  PlacementMap map;
  map.AddBuilding(kFactory, 0, 10, 5);  // 8 hexes from the capital
  map.AddBuilding(kFactory, 0, 11, 5);  // 9 hexes
  KWTCGameData& game = *map.game;
  EXPECT_EQ(game.GetPlacementLayers(10, 5, 0), 0x0f);
  EXPECT_EQ(game.GetPlacementLayers(11, 5, 0), 0x0f);  // rule 13 is on in the table
  KWTCRuleSwitchOverride rules;
  rules.Set(kRulePlaceAnywhere, 0);
  EXPECT_EQ(game.GetPlacementLayers(10, 5, 0), 0x0f);
  EXPECT_EQ(game.GetPlacementLayers(11, 5, 0), 0);
  EXPECT_EQ(game.GetPlacementLayers(2, 5, 0), kPlacementGroundLayer);  // the capital itself
}

TEST(Placement, OwnBuildingsAlwaysAlliedOnesOnlyUnderRuleThirtyNine) {
  PlacementMap map;
  map.AddBuilding(kFactory, 0, 4, 4);
  map.AddBuilding(kFactory, 1, 5, 4);
  map.AddBuilding(kFactory, -1, 6, 4);
  map.AddBuilding(kFactory, 2, 7, 4);
  // The stored capital of camp 1 is still (14, 1), so this building is not yet at its capital
  // position.
  map.AddBuilding(kCapital, 1, 8, 4);  // camp 1's capital cell
  map.Building(map.AddBuilding(kFactory, 0, 9, 4)).destroyed = 1;
  KWTCGameData& game = *map.game;
  struct Case {
    int column;
    int wantOff;  // rule 39 off (the table)
    int wantOn;
  };
  // In column order: own, allied, unowned and enemy factory, the ally's capital, an own destroyed
  // factory, and a cell without a building. Only the allied factory changes with rule 39.
  const std::vector<Case> cases = {
      {4, 0x0f, 0x0f}, {5, 0, 0x0f}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}, {9, 0, 0}, {10, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(game.GetPlacementLayers(c.column, 4, 0), c.wantOff) << c.column;
  KWTCRuleSwitchOverride rules;
  rules.Set(kRulePlaceAtAllies, 1);
  for (const Case& c : cases) EXPECT_EQ(game.GetPlacementLayers(c.column, 4, 0), c.wantOn) << c.column;
  game.progress->capitals[1] = {8, 4};
  EXPECT_EQ(game.GetPlacementLayers(8, 4, 1), kPlacementGroundLayer);  // camp 1 at its own capital
  // Rule 39 is still on here, yet it does not open an ally's capital.
  EXPECT_EQ(game.GetPlacementLayers(8, 4, 0), 0);
}

TEST(Placement, PlacementMaskAndBuildingLayerMaskChooseTheLayers) {
  struct Case {
    const char* what;
    std::uint16_t placementMask;
    std::uint8_t layerMask;
    int want;
  };
  // A building mask of 0 sets no limit; another value is intersected with the terrain's offer:
  // 0x0f & 0x08 = 0x08, but 0x30 & 0x08 = 0.
  const std::vector<Case> cases = {
      {"seaplanes only: all air layers", kPlaceSeaplanes, 0, 0x07},
      {"aircraft and ground", kPlaceAircraft | kPlaceGround, 0, 0x0f},
      {"ships: surface and under sea", kPlaceShips, 0, 0x30},
      {"ground only through the building's mask", kPlaceAircraft | kPlaceGround, 0x08, 0x08},
      {"a building mask outside the offer", kPlaceShips, 0x08, 0},
      {"no placement mask", 0, 0, 0},
  };
  PlacementMap map;
  const int building = map.AddBuilding(kFactory, 0, 4, 6);
  for (const Case& c : cases) {
    map.Terrain(kFactory).fifthMask = c.placementMask;
    map.Building(building).layerMask = c.layerMask;
    EXPECT_EQ(map.game->GetPlacementLayers(4, 6, 0), c.want) << c.what;
  }
}

TEST(Placement, WithoutRuleSixOnlyFreeLayersCount) {
  PlacementMap map;
  map.AddWeapon(10, 1);
  map.AddWeapon(11, kGroundLayer);
  map.AddBuilding(kFactory, 0, 4, 6);
  map.AddBuilding(kPort, 0, 5, 6);
  map.AddTroop(0, 10, 4, 6);                       // layer 1 taken
  map.game->SetProductionOccupant(5, 6, 5, 1, 0);  // under sea awaited by a troop in production
  KWTCGameData& game = *map.game;
  EXPECT_EQ(game.GetPlacementLayers(4, 6, 0), 0x0f);  // rule 6: layers need not be free
  KWTCRuleSwitchOverride rules;
  // From here taken layers drop out. The factory loses layer 1: 0x0f without 0x02 is 0x0d. The
  // port loses layer 5, which is only awaited: 0x37 without 0x20 is 0x17.
  rules.Set(kRuleBasing, 0);
  EXPECT_EQ(game.GetPlacementLayers(4, 6, 0), 0x0d);
  EXPECT_EQ(game.GetPlacementLayers(5, 6, 0), 0x17);
  map.AddTroop(0, 11, 4, 6);
  // The second troop takes the ground layer too: 0x0d without 0x08 is 0x05.
  EXPECT_EQ(game.GetPlacementLayers(4, 6, 0), 0x05);
}

TEST(Placement, RiverSidesDoNotHideTheBuildingsTerrain) {
  PlacementMap map;
  map.AddBuilding(kFactory, 0, 4, 6);
  map.Cell(4, 6).riverWord = 0x03;
  EXPECT_EQ(map.game->GetPlacementLayers(4, 6, 0), 0x0f);
}

TEST(Placement, ACampWithoutCapitalHasNoCellNearIt) {
  PlacementMap map;
  map.AddBuilding(kFactory, 2, 1, 1);  // next to (-1, -1) as the hex distance sees it
  map.AddBuilding(kCapital, 2, 12, 10);
  KWTCGameData& game = *map.game;
  EXPECT_EQ(game.GetPlacementLayers(1, 1, 2), 0x0f);  // rule 13: anywhere
  EXPECT_EQ(game.GetPlacementLayers(12, 10, 2), 0);   // no capital position of its own
  KWTCRuleSwitchOverride rules;
  rules.Set(kRulePlaceAnywhere, 0);
  // The mark (-1, -1) must not enter the distance calculation, or this factory would count as near
  // a capital.
  EXPECT_EQ(game.GetPlacementLayers(1, 1, 2), 0);
  EXPECT_EQ(game.GetPlacementLayers(1, 1, 9), 0);  // no camp
}

TEST(Placement, NextToTheCapitalInACampaignFreeGroundCounts) {
  PlacementMap map;
  KWTCGameData& game = *map.game;
  map.AddWeapon(11, kGroundLayer);
  EXPECT_FALSE(game.IsNextToCapital(0, 3, 5));  // not a campaign
  game.progress->gameKind = kGameKindCampaign;
  EXPECT_TRUE(game.IsNextToCapital(0, 3, 5));
  EXPECT_TRUE(game.IsNextToCapital(0, 2, 4));
  EXPECT_FALSE(game.IsNextToCapital(0, 2, 5));  // the capital itself
  EXPECT_FALSE(game.IsNextToCapital(0, 4, 5));
  EXPECT_FALSE(game.IsNextToCapital(2, 0, 0));  // no capital: no neighbours
  EXPECT_FALSE(game.IsNextToCapital(8, 3, 5));

  map.Building(map.AddBuilding(kBridge, -1, 1, 5)).destroyed = 1;
  map.AddBuilding(kIronBridge, -1, 3, 5);
  map.Building(map.AddBuilding(kFactory, 0, 2, 6)).destroyed = 1;
  // The troop belongs to allied camp 1 and still blocks the ground layer.
  map.AddTroop(1, 11, 1, 4);
  game.SetProductionOccupant(2, 4, kGroundLayer, 1, 0);
  struct Case {
    const char* what;
    int column, row;
    int want;
  };
  const std::vector<Case> cases = {
      {"free plain", 3, 4, 0x08},        {"destroyed bridge", 1, 5, 0},   {"intact bridge", 3, 5, 0x08},
      {"destroyed factory", 2, 6, 0x08}, {"ground layer taken", 1, 4, 0}, {"ground layer awaited", 2, 4, 0},
      {"off the map", -1, 4, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(game.GetPlacementEdgeLayers(c.column, c.row), c.want) << c.what;
}

TEST(Placement, FreeTroopRoomIsTheLimitLessTheTroops) {
  PlacementMap map;
  map.AddWeapon(11, kGroundLayer);
  map.game->countries[0].troopLimit = 3;
  map.AddTroop(0, 11, 5, 5);
  map.AddTroop(0, 11, 6, 5);
  EXPECT_EQ(map.game->GetFreeTroopRoom(0), 1);
  // Camp 2 has no troops, so the answer is its whole limit, which the test leaves unchanged.
  EXPECT_EQ(map.game->GetFreeTroopRoom(2), 250);
}
