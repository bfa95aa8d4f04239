// Tests of the cell rules that lean on other rules: a building's garrison test, layers blocked by seen troops, seen
// troops on a cell and supply between neighbours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/game_types.h"
#include "model/map/stacking_layers.h"
#include "model/rule_switches.h"
#include "model/sight/sight_map.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop_record.h"
#include "model/weapons/arms.h"
#include "tests/model/support/scenes.h"

using small_game::MapLandWeapon;
using small_game::MapPlane;
using small_game::MapShip;

using passage_test::kAirfield;
using passage_test::kFactory;
using passage_test::kPort;
using passage_test::PlainMap;

namespace {

// Builds small maps and asks the game state yes-or-no questions about their cells: whether a
// building can serve a class of troop, whether a layer is blocked, whether a troop can be seen,
// and whether one troop can supply another. Most tests run a table of cases, each changing a
// single condition of a scene that otherwise succeeds. The scenes are set up in a fixed order,
// with countries and weapons first, then troops, then stock or sight, because later steps refer to
// earlier ones. Several tests end by switching off stacking layers and asking again, since each
// cell then has a single occupant word.
constexpr int kAircraftClass = 0;
constexpr int kSeaplaneClass = 1;
// The classes serve as bit numbers in the terrain masks, so ground is 1u << 3 = 0x08 and ships are
// 1u << 4 = 0x10.
constexpr int kGroundClass = 3;
constexpr int kShipClass = 4;

constexpr int kTankId = 1;
constexpr int kShipId = 2;
constexpr int kTruckId = 3;
constexpr int kTankerId = 4;
constexpr int kFighterId = 5;

// Gives the weapon a supply slot 0 and the troop a stock in it.
void GiveSupplyStock(small_game::SmallGame& map, int weaponId, int country, int troop, int stock) {
  KWTCArms arms{};
  arms.kind = static_cast<std::uint8_t>(kArmsKindSupply);
  map.State().arms.push_back(arms);
  // The id is the size after the push, one more than the new entry's position in the vector, and
  // the map entry makes it resolvable.
  const auto id = static_cast<std::uint16_t>(map.State().arms.size());
  map.State().armsIdMap[id] = id;
  map.Weapon(weaponId).armsSlots[0].armsId = id;
  map.Weapon(weaponId).armsSlots[0].mounts = 1;
  // The stock belongs to the single troop while the slot belongs to its weapon, so the troop must
  // exist before this call. The value is held in one byte, up to 255.
  map.TroopRecord(country, troop).ammunition[0] = static_cast<std::uint8_t>(stock);
}

// Weapons for the supply tests: a tank and a ship fed by trucks, a fighter fed by tankers, a truck and a tanker.
void AddSupplyWeapons(small_game::SmallGame& map) {
  map.AddWeapon(MapLandWeapon(kTankId)).supplyBits = kSupplyBySupplyTruck;
  map.AddWeapon(MapShip(kShipId)).supplyBits = kSupplyBySupplyTruck;
  map.AddWeapon(MapPlane(kFighterId, 2)).supplyBits = kSupplyByTanker;
  // Givers are told by their weapon type and receivers by their supply bits, so neither the truck
  // nor the tanker is set up here to be fed itself.
  map.AddWeapon(MapLandWeapon(kTruckId)).weaponType = kWeaponTypeSupplyTruck;
  map.AddWeapon(MapShip(kTankerId)).weaponType = kWeaponTypeTanker;
}

}  // namespace

TEST(BuildingService, GarrisonTestFollowsOwnerMasksBaseCellAndFreeSlots) {
  struct Case {
    std::string what;
    int kind;
    int owner;  // country, -1 ownerless
    int country;
    int serviceClass;
    bool want;
    bool allySwitch = false;
    int usedSlots = 0;
    bool destroyed = false;
  };
  const std::vector<Case> cases{
      {"own factory, ground", kFactory, 0, 0, kGroundClass, true},
      {"ownerless factory", kFactory, -1, 0, kGroundClass, false},
      {"destroyed factory", kFactory, 0, 0, kGroundClass, false, false, 0, true},
      {"kind without garrison room", kPort, 0, 0, kShipClass, false},
      {"allied owner, switch off", kFactory, 1, 0, kGroundClass, false},
      {"allied owner, switch on", kFactory, 1, 0, kGroundClass, true, true},
      {"owner allied one way only, switch on", kFactory, 2, 0, kGroundClass, true, true},
      {"owner not allied with the asker, switch on", kFactory, 3, 0, kGroundClass, false, true},
      {"maskless kind refuses ships", kFactory, 0, 0, kShipClass, false},
      {"maskless kind refuses aircraft", kFactory, 0, 0, kAircraftClass, false},
      {"both slots of the capacity used, later slots free", kFactory, 0, 0, kGroundClass, false, false, 2},
      {"one slot of the capacity left", kFactory, 0, 0, kGroundClass, true, false, 1},
      {"airfield takes aircraft on a base cell", kAirfield, 0, 0, kAircraftClass, true},
      {"airfield takes ground troops by the fourth mask", kAirfield, 0, 0, kGroundClass, true},
      {"airfield refuses ships", kAirfield, 0, 0, kShipClass, false},
      {"airfield refuses seaplanes off a seaplane base", kAirfield, 0, 0, kSeaplaneClass, false},
      {"class beyond the mask bits", kAirfield, 0, 0, 16, false},
  };
  for (const Case& c : cases) {
    // Each case gets a new map, so garrisons, flags and switches cannot carry over from the case
    // before.
    small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
    // Allies are a bit mask by country number: 0x02 names country 1 and 0x01 names country 0. With
    // the switch on, the owner's list decides, so a building of country 2 serves country 0
    // although country 0 does not list it back.
    map.TakePart({.country = 0, .allies = 0x02, .troopLimit = 250});
    map.TakePart({.country = 1, .allies = 0x01, .troopLimit = 250});
    map.TakePart({.country = 2, .allies = 0x01, .troopLimit = 250});  // lists camp 0, which does not list it
    map.TakePart({.country = 3, .troopLimit = 250});
    // The factory gets room but none of the masks, and such a kind serves ground troops only.
    map.Terrain(kFactory).garrisonCapacity = 2;
    map.Terrain(kAirfield).garrisonCapacity = 3;
    map.Terrain(kAirfield).flags = kTerrainFlagAirBase;
    // Each class is let in by a different mask, so the cases prove that several masks are
    // consulted. The seaplane bit is set as well, which means the airfield's refusal of seaplanes
    // can only come from the cell not being a seaplane base.
    map.Terrain(kAirfield).admitMask = 1u << kAircraftClass;
    map.Terrain(kAirfield).storeMask = 1u << kSeaplaneClass;
    map.Terrain(kAirfield).fourthMask = 1u << kGroundClass;
    // The port's mask does accept ships; what it lacks is garrison capacity, and that alone must
    // refuse them.
    map.Terrain(kPort).admitMask = 1u << kShipClass;
    map.State().mapHeader.alliedServesAndLands = c.allySwitch ? 1 : 0;
    map.State().mapHeader.alliedAdmits = 1;  // not the switch this test asks
    // The building stores its owner as country + 1, so country 0 becomes 1 and the ownerless -1
    // becomes 0.
    KWTCBuilding& building =
        map.Building(map.AddBuilding({.kind = c.kind, .owner = c.owner + 1, .column = 3, .row = 3}));
    building.destroyed = c.destroyed ? 1 : 0;
    // Slots fill from the front. With capacity 2, two used slots mean full even though later slots
    // of the array are still empty, and one used slot leaves room.
    for (int slot = 0; slot < c.usedSlots; ++slot) building.garrison[slot] = {1, static_cast<std::uint16_t>(slot)};
    EXPECT_EQ(building.CanServe(c.country, c.serviceClass, &map.State()), c.want) << c.what;
  }
}

TEST(BuildingService, SeaplanesNeedASeaplaneBaseCellAndLosingTheFlagClosesIt) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .troopLimit = 250});
  map.Terrain(kPort).garrisonCapacity = 1;
  map.Terrain(kPort).refitMask = 1u << kSeaplaneClass;
  map.Terrain(kPort).flags = kTerrainFlagSeaplaneBase;
  // Owner 1 is country 0. The reference is kept while the terrain flags change below, so each
  // CanServe must read the current flags.
  const KWTCBuilding& port = map.Building(map.AddBuilding({.kind = kPort, .owner = 1, .column = 2, .row = 2}));
  EXPECT_TRUE(port.CanServe(0, kSeaplaneClass, &map.State()));
  EXPECT_FALSE(port.CanServe(0, kAircraftClass, &map.State()));
  // The refit mask still has the seaplane bit; only the base flag changed, and an air base does
  // not stand in for a seaplane base.
  map.Terrain(kPort).flags = kTerrainFlagAirBase;
  EXPECT_FALSE(port.CanServe(0, kSeaplaneClass, &map.State()));
}

TEST(BuildingService, LayerIsBlockedOnlyByAnotherTroopTheCountrySees) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .allies = 0x04, .troopLimit = 250});
  map.TakePart({.country = 1, .troopLimit = 250});
  map.TakePart({.country = 2, .allies = 0x01, .troopLimit = 250});
  map.AddWeapon(MapLandWeapon(kTankId));
  map.AddWeapon(MapShip(kShipId));
  const int mover = map.AddTroop({.country = 0, .weapon = kTankId, .column = 1, .row = 1, .loadArms = false});
  const int mate = map.AddTroop({.country = 0, .weapon = kTankId, .column = 2, .row = 1, .loadArms = false});
  map.AddTroop({.country = 2, .weapon = kTankId, .column = 3, .row = 1, .loadArms = false});
  const int seen = map.AddTroop({.country = 1,
                                 .weapon = kTankId,
                                 .column = 4,
                                 .row = 1,
                                 .loadArms = false});  // enemy index 0, the mover's own index
  map.AddTroop({.country = 1,
                .weapon = kTankId,
                .column = 5,
                .row = 1,
                .loadArms = false});  // an enemy on a cell camp 0 does not see
  map.AddTroop({.country = 1, .weapon = kShipId, .column = 6, .row = 1, .loadArms = false});
  // Troop indexes are counted per country, so the enemy shares the mover's index. A rule that left
  // out the mover by index alone would take this enemy for the mover and call the cell free.
  ASSERT_EQ(seen, mover);
  KWTCSightMap& sight = map.MakeSightMap();
  // Sight is held per country, cell and layer: country 0 sees the ground at (4, 1) and the sea at
  // (6, 1), but nothing is set for the enemy at (5, 1).
  sight.Set(0, 4, 1, kLayerGround);
  sight.Set(0, 6, 1, kLayerSea);
  struct Case {
    std::string what;
    int column;
    int layer;
    bool want;
  };
  const std::vector<Case> cases{
      {"its own cell", 1, kLayerGround, false},
      {"another own troop", 2, kLayerGround, true},
      {"an allied troop", 3, kLayerGround, true},
      {"a seen enemy with the mover's index", 4, kLayerGround, true},
      {"an unseen enemy", 5, kLayerGround, false},
      {"the free ground layer of a seen ship's cell", 6, kLayerGround, false},
      {"the seen ship's layer", 6, kLayerSea, true},
      {"an empty cell", 7, kLayerGround, false},
  };
  for (const Case& c : cases) {
    // The mover's index is passed in so that its own presence in column 1 does not count as
    // blocking.
    EXPECT_EQ(map.State().IsLayerBlockedFor(c.column, 1, c.layer, 0, mover), c.want) << c.what;
  }
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleStackingLayers, 0);
  // One layer per cell: every layer asks word 0, which the other own troop now holds.
  EXPECT_FALSE(map.State().IsLayerBlockedFor(2, 1, kLayerGround, 0, mover));
  // The country is given as country + 1, so 1 means country 0. With the switch off, the sea layer
  // also lands in word 0, which is why the ground question and the layer 0 question below both
  // find this troop.
  map.State().SetOccupant(8, 1, kLayerSea, 1, mate);
  EXPECT_TRUE(map.State().IsLayerBlockedFor(8, 1, kLayerGround, 0, mover));
  EXPECT_TRUE(map.State().IsLayerBlockedFor(8, 1, 0, 0, mover));
}

TEST(BuildingService, VisibleTroopIsLookedForInEveryLayerThenInProduction) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .troopLimit = 250});
  map.TakePart({.country = 1, .troopLimit = 250});
  map.AddWeapon(MapLandWeapon(kTankId));
  map.AddWeapon(MapShip(kShipId, 5));  // a submarine, the last layer
  map.AddTroop({.country = 1, .weapon = kTankId, .column = 1, .row = 1, .loadArms = false});
  map.AddTroop({.country = 1, .weapon = kShipId, .column = 2, .row = 1, .loadArms = false});
  map.AddTroop({.country = 1, .weapon = kShipId, .column = 3, .row = 1, .loadArms = false});
  const int ownNew = map.AddTroop({.country = 0, .weapon = kTankId, .column = 9, .row = 9, .loadArms = false});
  const int enemyNew = map.AddTroop({.country = 1, .weapon = kTankId, .column = 9, .row = 8, .loadArms = false});
  // Emptying the map words of both new troops leaves them reachable through the production words
  // alone, which are filled next.
  map.State().SetOccupant(9, 9, kLayerGround, 0, 0);
  map.State().SetOccupant(9, 8, kLayerGround, 0, 0);
  // These owners are country + 1 as well: 1 is the asking country's own troop and 2 is the
  // enemy's.
  map.State().SetProductionOccupant(4, 1, kLayerGround, 1, ownNew);
  map.State().SetProductionOccupant(5, 1, kLayerGround, 2, enemyNew);
  KWTCSightMap& sight = map.MakeSightMap();
  // Only the submarine in column 2 is seen. The one in column 3 is its twin without sight, so the
  // difference between their cases comes from sight alone.
  sight.Set(0, 2, 1, 5);
  struct Case {
    std::string what;
    int column;
    bool want;
  };
  const std::vector<Case> cases{
      {"an unseen tank", 1, false},
      {"a seen submarine in layer 5", 2, true},
      {"an unseen submarine", 3, false},
      {"an own troop not yet on the map", 4, true},
      {"an unseen enemy not yet on the map", 5, false},
      {"an empty cell", 6, false},
  };
  for (const Case& c : cases) EXPECT_EQ(map.State().HasVisibleTroopAt(c.column, 1, 0), c.want) << c.what;
  EXPECT_TRUE(map.State().HasVisibleTroopAt(1, 1, 1));  // its own camp sees it
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleStackingLayers, 0);
  EXPECT_FALSE(map.State().HasVisibleTroopAt(2, 1, 0));  // layer 0 alone: the submarine's word is not read
}

TEST(BuildingService, TruckSuppliesOnlyAnOwnNeighbourThatTakesTruckSupply) {
  struct Case {
    std::string what;
    int receiverCountry;
    int receiverWeapon;
    int column;
    int row;
    int stock;
    bool want;
  };
  // The truck stands at (4, 4); (3, 4) and (5, 4) are its west and east neighbours.
  const std::vector<Case> cases{
      {"own tank to the west", 0, kTankId, 3, 4, 5, true},
      {"own tank to the east", 0, kTankId, 5, 4, 5, true},
      {"own tank two cells away", 0, kTankId, 6, 4, 5, false},
      {"own ship on the truck's cell", 0, kShipId, 4, 4, 5, false},
      {"enemy tank next to it", 1, kTankId, 3, 4, 5, false},
      {"truck without stock", 0, kTankId, 3, 4, 0, false},
      {"neighbour that trucks do not feed", 0, kFighterId, 3, 4, 5, false},
  };
  for (const Case& c : cases) {
    small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
    map.TakePart({.country = 0, .troopLimit = 250});
    map.TakePart({.country = 1, .troopLimit = 250});
    AddSupplyWeapons(map);
    const int truck = map.AddTroop({.country = 0, .weapon = kTruckId, .column = 4, .row = 4, .loadArms = false});
    // The stock is set after the truck is added because it is written to that troop's record, and
    // the weapon's supply slot is made in the same call.
    GiveSupplyStock(map, kTruckId, 0, truck, c.stock);
    // The ship can share the truck's cell because it lies in another layer, yet it gets nothing: a
    // troop on the same cell is not a neighbour.
    const int receiver = map.AddTroop({.country = c.receiverCountry,
                                       .weapon = c.receiverWeapon,
                                       .column = c.column,
                                       .row = c.row,
                                       .loadArms = false});
    EXPECT_EQ(map.State().CanSupplyNeighbour(4, 4, 0, truck), c.want) << c.what;
    // The same pair is asked from the receiver's side, and both answers must agree. For the enemy
    // tank the question is put for country 1, which has no truck there.
    EXPECT_EQ(map.State().HasSupplierNeighbour(c.column, c.row, c.receiverCountry, receiver), c.want) << c.what;
  }
}

TEST(BuildingService, SupplyNeighboursNeverWrapAroundTheMapEdge) {
  // (9, 0) sits where column -1 of row 1 would fall in a row-major grid.
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .troopLimit = 250});
  AddSupplyWeapons(map);
  // On a map 10 wide, (9, 0) is cell 0 * 10 + 9 = 9 and column -1 of row 1 is 10 - 1 = 9 too, so a
  // neighbour search without a column check would join truck and tank.
  const int truck = map.AddTroop({.country = 0, .weapon = kTruckId, .column = 0, .row = 1, .loadArms = false});
  GiveSupplyStock(map, kTruckId, 0, truck, 5);
  const int tank = map.AddTroop({.country = 0, .weapon = kTankId, .column = 9, .row = 0, .loadArms = false});
  EXPECT_FALSE(map.State().CanSupplyNeighbour(0, 1, 0, truck));
  EXPECT_FALSE(map.State().HasSupplierNeighbour(9, 0, 0, tank));
  map.MoveTroop(0, tank, 0, 0);  // the upper neighbour of an odd row's first cell
  // The same two troops now succeed, which shows that the refusals above came from the distance
  // and not from the stock or the weapons.
  EXPECT_TRUE(map.State().CanSupplyNeighbour(0, 1, 0, truck));
  EXPECT_TRUE(map.State().HasSupplierNeighbour(0, 0, 0, tank));
}

TEST(BuildingService, SupplierIsLookedForInEveryLayerOfTheNeighbours) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .troopLimit = 250});
  AddSupplyWeapons(map);
  const int fighter = map.AddTroop({.country = 0, .weapon = kFighterId, .column = 3, .row = 3, .loadArms = false});
  const int emptyTruck = map.AddTroop({.country = 0, .weapon = kTruckId, .column = 4, .row = 3, .loadArms = false});
  // The truck in the ground layer has nothing to give, so a search that stopped at the first troop
  // it met would miss the tanker in the sea layer of that cell.
  GiveSupplyStock(map, kTruckId, 0, emptyTruck, 0);
  const int tanker = map.AddTroop(
      {.country = 0, .weapon = kTankerId, .column = 4, .row = 3, .loadArms = false});  // same neighbour, the sea layer
  GiveSupplyStock(map, kTankerId, 0, tanker, 5);
  // A tanker feeds an aircraft only on an air-base cell: the cell asked about.
  EXPECT_FALSE(map.State().HasSupplierNeighbour(3, 3, 0, fighter));
  // The flag is set on the terrain kind, so it applies to the fighter's plain cell without moving
  // anything.
  map.Terrain(passage_test::kPlain).flags = kTerrainFlagAirBase;
  EXPECT_TRUE(map.State().HasSupplierNeighbour(3, 3, 0, fighter));
  EXPECT_TRUE(map.State().CanSupplyNeighbour(4, 3, 0, tanker));
  // The truck fails twice over, having no stock and facing a fighter that takes supply from
  // tankers only.
  EXPECT_FALSE(map.State().CanSupplyNeighbour(4, 3, 0, emptyTruck));
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleStackingLayers, 0);
  // One layer per cell: only word 0 of the neighbour is read.
  EXPECT_FALSE(map.State().HasSupplierNeighbour(3, 3, 0, fighter));
  // The tanker was placed while layers were in use, so its word was not word 0; setting it again
  // with the switch off puts it where the search looks.
  map.State().SetOccupant(4, 3, kLayerSea, 1, tanker);
  EXPECT_TRUE(map.State().HasSupplierNeighbour(3, 3, 0, fighter));
  // The ground layer now maps to the same word, so the empty truck displaces the tanker and the
  // fighter loses its supplier.
  map.State().SetOccupant(4, 3, kLayerGround, 1, emptyTruck);
  EXPECT_FALSE(map.State().HasSupplierNeighbour(3, 3, 0, fighter));
}
