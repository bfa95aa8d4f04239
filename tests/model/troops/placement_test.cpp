// Troop placement: the layers a building offers a new troop (capital distance, owner, placement mask, free layers and
// the building's layer mask), the free ground next to the capital and the troop room left.
#include "model/troops/placement.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/commands/troop_places.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/rule_switches.h"
#include "model/support/test_weapons.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "tests/model/support/scenes.h"

using small_game::MapLandWeapon;
using small_game::MapPlane;

using namespace passage_test;

namespace {

// A 16 × 12 map: camp 0's capital at (2, 5), allied with camp 1; camp 2 is an enemy.
class PlacementMap : public small_game::SmallGame {
 public:
  // A building's owner field is the camp number plus one, so owner 1 is camp 0 and owner 0 is
  // nobody, while progress->capitals is indexed by the camp number itself.
  PlacementMap() : SmallGame({.width = 16, .height = 12, .setUp = PlainMap}) {
    // The allies mask has one bit per camp: 0x02 is the bit of camp 1, and camp 1 answers with
    // 0x01, the bit of camp 0. Camp 2 sets no bit and is nobody's ally.
    TakePart({.country = 0, .allies = 0x02, .troopLimit = 250});
    TakePart({.country = 1, .allies = 0x01, .troopLimit = 250});
    TakePart({.country = 2, .troopLimit = 250});
    AddBuilding({.kind = kCapital, .owner = 1, .column = 2, .row = 5});
    game->progress->capitals[0] = {2, 5};
    // Camp 1 gets a capital position with no building on it, and (-1, -1) stands for having no
    // capital. A test that needs camp 1's capital as a building has to add it and move the
    // position there.
    game->progress->capitals[1] = {14, 1};
    game->progress->capitals[2] = {-1, -1};
    // These masks decide what a building can offer. Aircraft or seaplanes open the layer bits
    // 0x07, ground opens 0x08 and ships open 0x30, so the factory offers 0x0f, the capital 0x08
    // and the port 0x37.
    Terrain(kFactory).fifthMask = kPlaceGround | kPlaceAircraft;
    Terrain(kCapital).fifthMask = kPlaceGround;
    Terrain(kPort).fifthMask = kPlaceShips | kPlaceSeaplanes;
  }
};

}  // namespace

// The two factories lie on either side of the distance limit: 10 - 2 = 8 hexes along the row
// passes and 11 - 2 = 9 does not. The first two checks run before the override exists and so read
// the rule table.
TEST(Placement, CapitalDistanceCountsOnlyWithoutRuleThirteen) {
  PlacementMap map;
  map.AddBuilding({.kind = kFactory, .owner = 1, .column = 10, .row = 5});  // 8 hexes from the capital
  map.AddBuilding({.kind = kFactory, .owner = 1, .column = 11, .row = 5});  // 9 hexes
  KWTCGameData& game = *map.game;
  EXPECT_EQ(game.GetPlacementLayers(10, 5, 0), 0x0f);
  EXPECT_EQ(game.GetPlacementLayers(11, 5, 0), 0x0f);  // rule 13 is on in the table
  KWTCRuleSwitchOverride rules;
  rules.Set(kRulePlaceAnywhere, 0);
  EXPECT_EQ(game.GetPlacementLayers(10, 5, 0), 0x0f);
  EXPECT_EQ(game.GetPlacementLayers(11, 5, 0), 0);
  // Distance 0 is within the limit even with rule 13 off. Only the ground layer comes back because
  // that is all the capital's terrain mask holds.
  EXPECT_EQ(game.GetPlacementLayers(2, 5, 0), kPlacementGroundLayer);  // the capital itself
}

// All cases are asked for camp 0: column 4 is its own factory, 5 an ally's, 6 nobody's, 7 an
// enemy's, 8 an ally's capital, 9 its own but destroyed, and 10 has no building. Rule 39 changes
// the answer for column 5 alone.
TEST(Placement, OwnBuildingsAlwaysAlliedOnesOnlyUnderRuleThirtyNine) {
  PlacementMap map;
  map.AddBuilding({.kind = kFactory, .owner = 1, .column = 4, .row = 4});
  map.AddBuilding({.kind = kFactory, .owner = 2, .column = 5, .row = 4});
  map.AddBuilding({.kind = kFactory, .owner = 0, .column = 6, .row = 4});
  map.AddBuilding({.kind = kFactory, .owner = 3, .column = 7, .row = 4});
  map.AddBuilding({.kind = kCapital, .owner = 2, .column = 8, .row = 4});  // camp 1's capital cell
  // A destroyed building offers nothing even to its owner, so column 9 expects 0 under both
  // settings of the rule.
  map.Building(map.AddBuilding({.kind = kFactory, .owner = 1, .column = 9, .row = 4})).destroyed = 1;
  KWTCGameData& game = *map.game;
  struct Case {
    int column;
    int wantOff;  // rule 39 off (the table)
    int wantOn;
  };
  const std::vector<Case> cases = {
      {4, 0x0f, 0x0f}, {5, 0, 0x0f}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}, {9, 0, 0}, {10, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(game.GetPlacementLayers(c.column, 4, 0), c.wantOff) << c.column;
  KWTCRuleSwitchOverride rules;
  rules.Set(kRulePlaceAtAllies, 1);
  for (const Case& c : cases) EXPECT_EQ(game.GetPlacementLayers(c.column, 4, 0), c.wantOn) << c.column;
  // A capital serves only the camp whose recorded capital position is that very cell. After this
  // move camp 1 gets the ground layer, but its ally camp 0 is still refused although rule 39 is
  // on.
  game.progress->capitals[1] = {8, 4};
  EXPECT_EQ(game.GetPlacementLayers(8, 4, 1), kPlacementGroundLayer);  // camp 1 at its own capital
  EXPECT_EQ(game.GetPlacementLayers(8, 4, 0), 0);
}

// Layer n is bit 1 << n of the answer: 0x07 is layers 0 to 2 in the air, 0x08 the ground and 0x30
// layers 4 and 5. A building layer mask of 0 restricts nothing; any other value is ANDed with the
// offer, so 0x0f & 0x08 gives 0x08 and 0x30 & 0x08 gives 0.
TEST(Placement, PlacementMaskAndBuildingLayerMaskChooseTheLayers) {
  struct Case {
    const char* what;
    std::uint16_t placementMask;
    std::uint8_t layerMask;
    int want;
  };
  const std::vector<Case> cases = {
      {"seaplanes only: all air layers", kPlaceSeaplanes, 0, 0x07},
      {"aircraft and ground", kPlaceAircraft | kPlaceGround, 0, 0x0f},
      {"ships: surface and under sea", kPlaceShips, 0, 0x30},
      {"ground only through the building's mask", kPlaceAircraft | kPlaceGround, 0x08, 0x08},
      {"a building mask outside the offer", kPlaceShips, 0x08, 0},
      {"no placement mask", 0, 0, 0},
  };
  PlacementMap map;
  const int building = map.AddBuilding({.kind = kFactory, .owner = 1, .column = 4, .row = 6});
  for (const Case& c : cases) {
    // Both masks are rewritten for each case, because all cases share one building and would
    // otherwise see the values of the case before.
    map.Terrain(kFactory).fifthMask = c.placementMask;
    map.Building(building).layerMask = c.layerMask;
    EXPECT_EQ(map.game->GetPlacementLayers(4, 6, 0), c.want) << c.what;
  }
}

// With rule 6 on, occupied layers are still offered; with it off, each taken layer loses its bit.
// The factory goes from 0x0f to 0x0d when layer 1 (0x02) is taken, and to 0x05 when a ground troop
// (0x08) joins.
TEST(Placement, WithoutRuleSixOnlyFreeLayersCount) {
  PlacementMap map;
  map.AddWeapon(MapPlane(10, 1));
  map.AddWeapon(MapLandWeapon(11));
  map.AddBuilding({.kind = kFactory, .owner = 1, .column = 4, .row = 6});
  map.AddBuilding({.kind = kPort, .owner = 1, .column = 5, .row = 6});
  map.AddTroop({.country = 0, .weapon = 10, .column = 4, .row = 6, .loadArms = false});  // layer 1 taken
  // A layer reserved for a troop in production counts as taken, just like one with a troop on it.
  // Layer 5 is bit 0x20, so the port's 0x37 shrinks to 0x17 once rule 6 is off.
  map.game->SetProductionOccupant(5, 6, 5, 1, 0);  // under sea awaited by a troop in production
  KWTCGameData& game = *map.game;
  EXPECT_EQ(game.GetPlacementLayers(4, 6, 0), 0x0f);  // rule 6: layers need not be free
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleBasing, 0);
  EXPECT_EQ(game.GetPlacementLayers(4, 6, 0), 0x0d);
  EXPECT_EQ(game.GetPlacementLayers(5, 6, 0), 0x17);
  map.AddTroop({.country = 0, .weapon = 11, .column = 4, .row = 6, .loadArms = false});
  EXPECT_EQ(game.GetPlacementLayers(4, 6, 0), 0x05);
}

TEST(Placement, RiverSidesDoNotHideTheBuildingsTerrain) {
  PlacementMap map;
  map.AddBuilding({.kind = kFactory, .owner = 1, .column = 4, .row = 6});
  // The river bits share the cell with the building. The answer must still come from the factory's
  // terrain mask, which gives 0x07 + 0x08 = 0x0f.
  map.Cell(4, 6).riverWord = 0x03;
  EXPECT_EQ(map.game->GetPlacementLayers(4, 6, 0), 0x0f);
}

// The position (-1, -1) must be recognised as no capital and not be fed to the distance check:
// measured as a cell, it would put the factory at (1, 1) within the 8 hexes.
TEST(Placement, ACampWithoutCapitalHasNoCellNearIt) {
  PlacementMap map;
  map.AddBuilding(
      {.kind = kFactory, .owner = 3, .column = 1, .row = 1});  // next to (-1, -1) as the hex distance sees it
  map.AddBuilding({.kind = kCapital, .owner = 3, .column = 12, .row = 10});
  KWTCGameData& game = *map.game;
  EXPECT_EQ(game.GetPlacementLayers(1, 1, 2), 0x0f);  // rule 13: anywhere
  // Rule 13 lifts the distance limit only. A capital still has to match the camp's recorded
  // position, and camp 2 has none, so even its own capital building offers nothing.
  EXPECT_EQ(game.GetPlacementLayers(12, 10, 2), 0);   // no capital position of its own
  KWTCRuleSwitchOverride rules;
  rules.Set(kRulePlaceAnywhere, 0);
  EXPECT_EQ(game.GetPlacementLayers(1, 1, 2), 0);
  EXPECT_EQ(game.GetPlacementLayers(1, 1, 9), 0);  // no camp
}

// The test covers two separate questions. IsNextToCapital asks whether a cell is exactly one hex
// from the camp's capital, in a campaign only; GetPlacementEdgeLayers takes no camp and asks
// whether the cell itself has free ground.
TEST(Placement, NextToTheCapitalInACampaignFreeGroundCounts) {
  PlacementMap map;
  KWTCGameData& game = *map.game;
  map.AddWeapon(MapLandWeapon(11));
  EXPECT_FALSE(game.IsNextToCapital(0, 3, 5));  // not a campaign
  game.progress->gameKind = kGameKindCampaign;
  EXPECT_TRUE(game.IsNextToCapital(0, 3, 5));
  EXPECT_TRUE(game.IsNextToCapital(0, 2, 4));
  EXPECT_FALSE(game.IsNextToCapital(0, 2, 5));  // the capital itself
  EXPECT_FALSE(game.IsNextToCapital(0, 4, 5));
  // Cell (0, 0) lies right beside (-1, -1), so this fails if the marker for no capital is ever
  // treated as a real cell.
  EXPECT_FALSE(game.IsNextToCapital(2, 0, 0));  // no capital: no neighbours
  EXPECT_FALSE(game.IsNextToCapital(8, 3, 5));

  // A destroyed bridge leaves no ground to stand on, but a destroyed factory does, so the two
  // ruins expect 0 and 0x08. An intact bridge counts as ground like a plain.
  map.Building(map.AddBuilding({.kind = kBridge, .owner = 0, .column = 1, .row = 5})).destroyed = 1;
  map.AddBuilding({.kind = kIronBridge, .owner = 0, .column = 3, .row = 5});
  map.Building(map.AddBuilding({.kind = kFactory, .owner = 1, .column = 2, .row = 6})).destroyed = 1;
  map.AddTroop({.country = 1, .weapon = 11, .column = 1, .row = 4, .loadArms = false});
  // No troop stands on (2, 4) yet; the reservation for one in production is enough to refuse the
  // cell.
  game.SetProductionOccupant(2, 4, kLayerGround, 1, 0);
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
  map.AddWeapon(MapLandWeapon(11));
  // The limit of 250 from the map's setup is lowered to 3, so two troops leave room for 3 - 2 = 1.
  // Camp 2 keeps its 250 and has no troops.
  map.game->countries[0].troopLimit = 3;
  map.AddTroop({.country = 0, .weapon = 11, .column = 5, .row = 5, .loadArms = false});
  map.AddTroop({.country = 0, .weapon = 11, .column = 6, .row = 5, .loadArms = false});
  EXPECT_EQ(map.game->GetFreeTroopRoom(0), 1);
  EXPECT_EQ(map.game->GetFreeTroopRoom(2), 250);
}

namespace {

// Camp 0 plays campaign 1; its pool holds stored troops of a ground weapon.
class CampaignPlacementMap : public PlacementMap {
 public:
  static constexpr int kInfantry = 11;
  static constexpr int kFighter = 10;

  CampaignPlacementMap() {
    game->progress->gameKind = kGameKindCampaign;
    game->campaign->SetCampaign(1);
    AddWeapon(MapLandWeapon(kInfantry));
    AddWeapon(MapPlane(kFighter, 1));
  }

  // Only the used mark and the weapon are written, so a slot that held a troop before keeps its
  // old flags and cargo. The returned reference points into the pool, which lets a test add cargo,
  // flags or a name afterwards.
  KWTCStoredTroop& Store(int slot, int weapon) {
    KWTCStoredTroop& stored = game->campaign->GetStoredTroop(slot);
    stored.used = 1;
    stored.weapon = static_cast<std::uint16_t>(weapon);
    return stored;
  }
};

}  // namespace

// For the campaign side, troops on the map and troops in the pool together must stay below 500.
// One on the map and 498 stored make 499, which leaves room; the one in slot 600 makes 500, which
// does not.
TEST(Placement, TroopRoomCountsTheCampaignPoolUnlessIgnored) {
  CampaignPlacementMap map;
  KWTCGameData& game = *map.game;
  map.AddTroop({.country = 0, .weapon = CampaignPlacementMap::kInfantry, .column = 5, .row = 5, .loadArms = false});
  for (int slot = 0; slot < 498; ++slot) map.Store(slot, CampaignPlacementMap::kInfantry);
  EXPECT_TRUE(game.HasTroopRoom(0, false));  // 1 + 498 below 500
  map.Store(600, CampaignPlacementMap::kInfantry);
  EXPECT_FALSE(game.HasTroopRoom(0, false));
  EXPECT_TRUE(game.HasTroopRoom(0, true));
  EXPECT_TRUE(game.HasTroopRoom(1, false));  // not the campaign side
  // Ignoring the pool does not lift the camp's own limit: one troop on the map already fills a
  // limit of 1.
  game.countries[0].troopLimit = 1;
  EXPECT_FALSE(game.HasTroopRoom(0, true));
  game.progress->gameKind = kGameKindSingleMap;
  // The limit goes back to 250 so that the change of game kind alone explains the answer: outside
  // a campaign the full pool is not counted.
  game.countries[0].troopLimit = 250;
  EXPECT_TRUE(game.HasTroopRoom(0, false));
}

// A cargo word is the pool slot plus one, and 0 means empty. Slot 0 carries slots 1 and 2, so
// three troop slots are needed: a limit of 2 refuses and a limit of 3 accepts. The link from slot
// 2 back to slot 0 and the word for the empty slot 8 must add nothing.
TEST(Placement, AStoredTroopNeedsATroopSlotForEveryTroopItCarries) {
  CampaignPlacementMap map;
  KWTCGameData& game = *map.game;
  KWTCStoredTroop& carrier = map.Store(0, CampaignPlacementMap::kInfantry);
  carrier.cargo[0] = 2;  // slot 1
  carrier.cargo[3] = 3;  // slot 2
  map.Store(1, CampaignPlacementMap::kInfantry);
  map.Store(2, CampaignPlacementMap::kInfantry).cargo[0] = 1;  // a damaged pool: back to slot 0
  carrier.cargo[5] = 9;                                        // slot 8 holds nobody
  game.countries[0].troopLimit = 2;
  EXPECT_FALSE(game.CanDeployStoredTroop(0, 3, 5, 0, 0x08));
  game.countries[0].troopLimit = 3;
  EXPECT_TRUE(game.CanDeployStoredTroop(0, 3, 5, 0, 0x08));
  // Slot 1 is named in the carrier's cargo but has no aboard flag, so it may deploy by itself. The
  // flag decides this, not the carrier's word.
  EXPECT_TRUE(game.CanDeployStoredTroop(1, 3, 5, 0, 0x08));

  // Troops that are aboard a carrier or still in production cannot be deployed by themselves. Slot
  // 5 is empty and -1 is no slot, and both must be refused too.
  map.Store(3, CampaignPlacementMap::kInfantry).flags = kTroopAboard;
  map.Store(4, CampaignPlacementMap::kInfantry).flags = kTroopInProduction;
  for (int slot : {3, 4, 5, 750, -1}) EXPECT_FALSE(game.CanDeployStoredTroop(slot, 3, 5, 0, 0x08)) << slot;
}

// CanDeployAt asks whether some stored troop could go to the cell, so its answer depends on what
// the pool holds. The pool is changed between the checks to show which troop makes a place usable.
TEST(Placement, StoredTroopsDeployAtServingBuildingsOrOnFreeGroundNextToTheCapital) {
  CampaignPlacementMap map;
  KWTCGameData& game = *map.game;
  map.Terrain(kFactory).garrisonCapacity = 2;
  map.AddBuilding({.kind = kFactory, .owner = 1, .column = 6, .row = 8});
  map.Building(map.AddBuilding({.kind = kBridge, .owner = 0, .column = 1, .row = 5})).destroyed = 1;
  map.Store(7, CampaignPlacementMap::kInfantry);
  struct Case {
    const char* what;
    int column, row;
    bool want;
  };
  const std::vector<Case> cases = {
      {"free plain next to the capital", 3, 5, true},
      {"destroyed bridge next to the capital", 1, 5, false},
      {"plain away from the capital", 6, 6, false},
      {"own factory with a free garrison slot", 6, 8, true},
  };
  for (const Case& c : cases) EXPECT_EQ(game.CanDeployAt(c.column, c.row, 0), c.want) << c.what;
  EXPECT_FALSE(game.CanDeployAt(3, 5, 1));  // not the campaign side

  // Next to the capital only ground troops that can walk on the cell.
  map.Weapon(CampaignPlacementMap::kInfantry).moveType = 2;
  // A move cost of 0 means the move type cannot enter the terrain. That closes the open ground
  // beside the capital, but the factory still takes the troop into its garrison.
  map.Terrain(kPlain).moveCosts[2] = 0;
  EXPECT_FALSE(game.CanDeployAt(3, 5, 0));
  EXPECT_TRUE(game.CanDeployAt(6, 8, 0));
  // The infantry must leave the pool first, or it would keep the factory usable and hide the
  // answer for the fighter.
  game.campaign->GetStoredTroop(7) = KWTCStoredTroop{};
  map.Store(9, CampaignPlacementMap::kFighter);
  // The fighter flies on layer 1, whose bit 0x02 is cut from the offered layers, so the remaining
  // 0x0d does not help it.
  EXPECT_FALSE(game.CanDeployStoredTroop(9, 4, 4, 0, 0x0f & ~0x02));
  EXPECT_FALSE(game.CanDeployAt(6, 8, 0));  // the factory serves no aircraft
  game.progress->gameKind = kGameKindSingleMap;
  // The infantry returns so that the pool again holds a troop the factory would take; only the
  // game kind is left to refuse it.
  map.Store(7, CampaignPlacementMap::kInfantry);
  EXPECT_FALSE(game.CanDeployAt(6, 8, 0));  // not a campaign
}

// Ten troops are stored: one fighter and nine infantry. Two garrison slots and the six neighbours
// of the capital's hex cannot take nine, so the last in pool order stays behind.
TEST(Placement, WithoutAUserTheStoredTroopsDeployInPoolOrderUntilNoneFits) {
  CampaignPlacementMap map;
  KWTCGameData& game = *map.game;
  map.Terrain(kFactory).garrisonCapacity = 2;
  map.AddBuilding({.kind = kFactory, .owner = 1, .column = 6, .row = 8});
  map.Store(1, CampaignPlacementMap::kFighter);
  for (int slot : {3, 5, 7, 9, 11, 13, 15, 17, 19}) {
    // The name records the pool slot, which lets the checks below tell which stored troop became
    // which troop on the map.
    std::snprintf(map.Store(slot, CampaignPlacementMap::kInfantry).name, kStoredTroopNameSize, "slot %d", slot);
  }
  const int placed = game.DeployStoredTroopsInPoolOrder();

  // The factory takes the first two in pool order; the free ground beside the capital one each after them.
  const KWTCBuilding& factory = *game.FindBuildingAt(6, 8);
  // ASSERT stops the test here if the garrison is short, since the next lines look up the troops
  // of its first two entries.
  ASSERT_EQ(factory.CountGarrison(), 2);
  EXPECT_STREQ(game.GetTroopRecord(0, factory.garrison[0].troop).name, "slot 3");
  EXPECT_STREQ(game.GetTroopRecord(0, factory.garrison[1].troop).name, "slot 5");
  EXPECT_GT(placed, 2);
  EXPECT_EQ(game.CountTroops(0), placed);
  int stillHeld = 0;
  for (int slot = 0; slot < kStoredTroopSlotCount; ++slot) stillHeld += game.campaign->GetStoredTroop(slot).IsUsed();
  // Each troop must be either placed or still in the pool, so the two counts add up to the ten
  // stored; a lost or doubled troop breaks the sum.
  EXPECT_EQ(stillHeld, 10 - placed);
  EXPECT_TRUE(game.campaign->GetStoredTroop(1).IsUsed());   // no air base for the fighter
  EXPECT_TRUE(game.campaign->GetStoredTroop(19).IsUsed());  // more than the places take
  EXPECT_EQ(command_test::CheckTroopPlaces(game), "");

  // Nothing more fits: a second answer places nothing; outside a campaign there is no pool to place.
  EXPECT_EQ(game.DeployStoredTroopsInPoolOrder(), 0);
  game.progress->gameKind = kGameKindSingleMap;
  EXPECT_EQ(game.DeployStoredTroopsInPoolOrder(), 0);
}
