// The shared small games: what each one sets on top of the builder's empty game.
#include "model/support/scenes.h"

#include <gtest/gtest.h>

#include "model/combat/combat_values.h"
#include "model/commands/command_rule_tests.h"
#include "model/map/terrain.h"
#include "model/support/test_weapons.h"
#include "model/turns/game_progress.h"

namespace passage_test {

// The loop gives six building kinds one common category and durability 50. The lines after it then
// replace the category of the capital and the two bridges, so they have to follow it. The
// airfield, factory and port keep kCategoryCapital + 1, and the shoal gets a category but no
// durability. No camp takes part here, so a test that needs one calls TakePart itself.
void PlainMap(small_game::SmallGame& map) {
  map.SetAllMoveCosts(1);
  for (int id : {kCapital, kAirfield, kFactory, kPort, kBridge, kIronBridge}) {
    map.Terrain(id).category = kCategoryCapital + 1;
    map.Terrain(id).durability = 50;
  }
  map.Terrain(kCapital).category = kCategoryCapital;
  map.Terrain(kShoal).category = kCategoryShoal;
  map.Terrain(kBridge).category = kCategoryBridge;
  map.Terrain(kIronBridge).category = kCategoryIronBridge;
  map.Fill(kPlain);
  map.State().progress->date.Set(1942, 6, 1, 12);
}

}  // namespace passage_test

namespace phase_test {

// Describes the ordinary city in full, then copies the record for the capital and the large city
// and changes only what differs. Both inherit 300 money, 40 fuel, the garrison of 4 and the masks;
// a city field set after the copies would not reach them. No cells are filled, so tests lay the
// terrain they need.
void CityMap(small_game::SmallGame& map) {
  KWTCTerrain& city = map.Terrain(kCity);
  city.category = 13;
  city.durability = 50;
  city.occupationValue = 20;
  city.garrisonCapacity = 4;
  city.moneyIncome = 300;
  city.fuelIncome = 40;
  // The single bit 1 << 3 = 8 goes into all four masks, and the capital and the large city take it
  // over with the copy.
  city.admitMask = city.storeMask = city.refitMask = city.fourthMask = kGroundClassBit;
  KWTCTerrain& capital = map.Terrain(kCapital);
  capital = city;
  // Copying the whole record also brought over the city's id 33 and tile 133. Both are set again
  // so that the record matches its place in the table: 31 and 131 for the capital.
  capital.id = kCapital;
  capital.tile = 100 + kCapital;
  capital.category = kCategoryCapital;
  capital.durability = 90;
  capital.occupationValue = 60;
  KWTCTerrain& large = map.Terrain(kLargeCity);
  large = city;
  // Id and tile become 32 and 132 again, while category 13 stays as copied, unlike the capital's.
  large.id = kLargeCity;
  large.tile = 100 + kLargeCity;
  large.durability = 70;
  large.occupationValue = 40;
  map.State().progress->turn = 2;
  map.State().progress->phase = 2;
}

}  // namespace phase_test

namespace combat_test {

// Arms are made before weapons because Arm writes an arms id into a weapon's slot. CommandMap
// builds on this scene and counts on exactly ten arms: an eleventh here would shift its own ids 11
// to 13.
void Battlefield(small_game::SmallGame& map) {
  map.SetAllMoveCosts(1);
  map.Terrain(kForest).terrainEffects[kMoveFoot] = kForestEffect;
  map.Terrain(kForest).terrainEffects[kMoveWheels] = kForestEffect;
  map.Fill(kPlain);
  for (int country = 0; country < 3; ++country) map.TakePart({.country = country});
  map.State().progress->date.hour = 12;

  // A braced list is evaluated from left to right, so AddArms hands out 1 to 10 in the order
  // written. Moving an entry changes its id and breaks the match with the constants from kRifle to
  // kHeavyArms.
  const int arms[] = {
      map.AddArms({.range = 1,
                   .shots = 2,
                   .flags = 0x19,
                   .weaponClass = 1,
                   .ammoPrice = 5,
                   .attack = {0, 0, 0, 10, 0, 0, 40, 0},
                   .name = "A1"}),
      map.AddArms(
          {.range = 1, .shots = 5, .flags = 0x19, .ammoPrice = 20, .attack = {0, 0, 0, 60, 0, 0, 5, 0}, .name = "A2"}),
      map.AddArms({.kind = kArmsKindGun,
                   .range = 1,
                   .shots = 6,
                   .flags = 0x99,
                   .ammoPrice = 10,
                   .attack = {0, 0, 0, 50, 10, 0, 30, 20},
                   .name = "A3"}),
      map.AddArms({.kind = kArmsKindAntiAir,
                   .range = 1,
                   .shots = 3,
                   .flags = 0x19,
                   .ammoPrice = 5,
                   .attack = {0, 70, 70, 0, 0, 0, 0, 0},
                   .name = "A4"}),
      map.AddArms({.kind = kArmsKindAntiAir,
                   .range = 1,
                   .shots = 1,
                   .flags = 0x11,
                   .weaponClass = 1,
                   .ammoPrice = 5,
                   .attack = {0, 20, 20, 0, 0, 0, 0, 0},
                   .name = "A5"}),
      map.AddArms({.kind = kArmsKindGun,
                   .range = 2,
                   .shots = 4,
                   .flags = 0x11b,
                   .weaponClass = 1,
                   .ammoPrice = 5,
                   .attack = {0, 0, 0, 0, 40, 0, 0, 0},
                   .name = "A6"}),
      map.AddArms({.kind = kArmsKindDepthCharge,
                   .range = 1,
                   .shots = 10,
                   .flags = 0x19,
                   .weaponClass = 2,
                   .ammoPrice = 30,
                   .attack = {0, 0, 0, 0, 0, 80, 0, 0},
                   .name = "A7"}),
      map.AddArms({.kind = kArmsKindTorpedo,
                   .range = 3,
                   .shots = 20,
                   .flags = 0x1b,
                   .ammoPrice = 50,
                   .attack = {0, 0, 0, 0, 90, 0, 0, 0},
                   .name = "A8"}),
      map.AddArms({.kind = kArmsKindGun,
                   .range = 3,
                   .shots = 8,
                   .flags = 0x0a,
                   .weaponClass = 2,
                   .ammoPrice = 15,
                   .attack = {0, 0, 0, 30, 0, 0, 40, 50},
                   .name = "A9"}),
      map.AddArms({.range = 1,
                   .shots = 255,
                   .flags = 0x1b,
                   .ammoPrice = 1,
                   .attack = {0, 0, 0, 255, 0, 0, 255, 0},
                   .name = "A10"}),
  };
  // Checks each id against its position, for example arms[2] == 3 == kTankGun. A mismatch fails
  // the test, but the set-up still runs to its end.
  for (int i = 0; i < kHeavyArms; ++i) EXPECT_EQ(arms[i], i + 1);

  // AddWeapon returns the game's own record, so this replaces the night value of 100 that
  // FieldWeapon gives every weapon.
  map.AddWeapon(FieldWeapon(kInfantry, kLayerGround, kMoveFoot, 10, 10, {20, 20, 20, 20, 0, 0, 20})).nightPercent = 50;
  map.Arm(kInfantry, 0, kRifle, 10);
  map.Arm(kInfantry, 1, kRocket, 10);
  map.AddWeapon(FieldWeapon(kTank, kLayerGround, kMoveWheels, 5, 20, {10, 10, 10, 10, 0, 0, 30})).flags =
      kWeaponHardTarget;
  map.Arm(kTank, 0, kTankGun, 10);
  map.AddWeapon(FieldWeapon(kFighter, 1, 0, 4, 8, {40, 40, 40, 40, 0, 0, 40})).nightPercent = 50;
  map.Arm(kFighter, 0, kCannon, 10);
  map.AddWeapon(FieldWeapon(kBomber, 1, 0, 4, 12, {10, 10, 10, 10, 0, 0, 10}));
  map.Arm(kBomber, 0, kTailGun, 10);
  map.AddWeapon(FieldWeapon(kDestroyer, 4, kMoveShip, 1, 100, {0, 0, 0, 0, 15, 25, 0}));
  map.Arm(kDestroyer, 0, kDeckGun, 10);
  map.Arm(kDestroyer, 1, kDepthCharge, 10);
  map.AddWeapon(FieldWeapon(kSubmarine, 5, kMoveShip, 1, 60, {0, 0, 0, 0, 30, 10, 0}));
  map.Arm(kSubmarine, 0, kTorpedo, 10);
  map.AddWeapon(FieldWeapon(kArtillery, kLayerGround, kMoveWheels, 4, 10, {5, 5, 5, 5, 0, 0, 5}));
  map.Arm(kArtillery, 0, kFieldGun, 10);
  // Strength 255, like the attack and shots of its arms, is the largest value the 8-bit fields
  // take, and avoidance 0 takes nothing off at the other end.
  map.AddWeapon(FieldWeapon(kHeavyGun, kLayerGround, kMoveWheels, 10, 255, {0, 0, 0, 0, 0, 0, 0}));
  map.Arm(kHeavyGun, 0, kHeavyArms, 10);
}

}  // namespace combat_test

namespace command_test {

// Battlefield has to run first: it makes arms 1 to 10 and the infantry that this function changes.
// Its plain cells are then filled over with grass.
void CommandMap(small_game::SmallGame& map) {
  Battlefield(map);
  RegisterCombatSearchTests();
  RegisterCommandRuleTests();
  for (int id : {kGrass, kAirfield, kTown}) map.Terrain(id).flags = kTerrainFlagDropZone | kTerrainFlagRoadBearing;
  // Added with |= after the loop above has assigned the common flags; set before the loop, it
  // would be overwritten.
  map.Terrain(kAirfield).flags |= kTerrainFlagAirBase;
  KWTCTerrain& town = map.Terrain(kTown);
  town.category = kCategoryCapital + 1;
  town.garrisonCapacity = 4;
  town.storeMask = town.admitMask = town.refitMask = 0x1b;
  town.occupationValue = 10;
  map.Terrain(kRiver).flags = kTerrainFlagBridgeSite;
  map.Fill(kGrass);
  map.Weapon(kInfantry).supplyBits = kSupplyBySupplyTruck;
  map.Weapon(kInfantry).carryClass = 4;

  // The checks also make the arms, so they cannot be dropped or reordered. Each id is the number
  // of arms so far, which gives 11, 12 and 13 after the battlefield's ten.
  EXPECT_EQ(map.AddArms({.kind = kArmsKindEngineering, .range = 1, .ammoPrice = 5, .name = "A11"}), kEngineering);
  EXPECT_EQ(map.AddArms({.kind = kArmsKindSupply, .range = 1, .ammoPrice = 5, .name = "A12"}), kSupplies);
  EXPECT_EQ(map.AddArms({.kind = kArmsKindSpecialAttack,
                         .range = 1,
                         .shots = 50,
                         .flags = 0x09,
                         .ammoPrice = 5,
                         .attack = {0, 0, 0, 0, 90, 0, 0, 0},
                         .name = "A13"}),
            kSpecial);
  map.AddWeapon(FieldWeapon(kEngineer, kLayerGround, kMoveFoot, 5, 10, {10, 10, 10, 10, 0, 0, 10})).flags =
      kWeaponEngineer;
  map.Arm(kEngineer, 0, kEngineering, 5);
  // The reference stays usable through the Arm call below, which changes a record but adds none.
  // It should not be kept past the next AddWeapon, which may move the records.
  KWTCWeapon& para =
      map.AddWeapon(FieldWeapon(kParatrooper, kLayerGround, kMoveFoot, 5, 10, {10, 10, 10, 10, 0, 0, 10}));
  para.flags = kWeaponAirdropCarrier;
  para.carryClass = 4;
  para.armsSets[0].fuel = 10;
  map.Arm(kParatrooper, 0, kRifle, 10);
  // The two carriers differ only in layer and movement type: layer 2 with type 0 for the plane,
  // ground layer with wheels for the truck.
  for (int id : {kTransport, kTruck}) {
    KWTCWeapon& carrier =
        map.AddWeapon(FieldWeapon(id, id == kTransport ? 2 : kLayerGround, id == kTransport ? 0 : kMoveWheels, 1, 20,
                                  {10, 10, 10, 10, 0, 0, 10}));
    // The same 4 that infantry and paratroopers have as carryClass, in both cargo entries, each
    // with a capacity of 10.
    carrier.cargoMasks[0] = carrier.cargoMasks[1] = 4;
    carrier.cargoCapacities[0] = carrier.cargoCapacities[1] = 10;
  }
  KWTCWeapon& supplyTruck =
      map.AddWeapon(FieldWeapon(kSupplyTruck, kLayerGround, kMoveWheels, 2, 10, {10, 10, 10, 10, 0, 0, 10}));
  supplyTruck.weaponType = 33;  // 補給車
  map.Arm(kSupplyTruck, 0, kSupplies, 10);
  map.AddWeapon(FieldWeapon(kKamikaze, 2, 0, 3, 10, {10, 10, 10, 10, 0, 0, 10}));
  map.Arm(kKamikaze, 0, kSpecial, 1);
}

}  // namespace command_test

namespace move_test {

// Air, ships and railway are settled first, so the switch sees only the remaining, land-bound
// types. A result of 0 means the type cannot enter.
int TerrainCost(int terrain, int type) {
  if (type == kMoveAir) return 1;
  const bool water = terrain == kShallowSea || terrain == kSea || terrain == 39 || terrain == 40;
  // Ships pass kBridge, which land troops also enter for 1, but not terrain 44, which costs a ship
  // 0. The ports 39 and 40 count as water.
  if (type == kMoveShip) return water || terrain == kBridge ? 1 : 0;
  if (type == kMoveRailway) return terrain == kRail ? 1 : 0;
  switch (terrain) {
    case kPlain:
      return type == kMoveWheels ? 2 : 1;
    case kForest:
      return 3;
    case kRiver:
      // Only foot can ford a river: it pays 4, while wheels get 0.
      return type == kMoveFoot ? 4 : 0;
    case kDeepRiver:
    case kShallowSea:
    case kSea:
    case 39:
    case 40:
      return 0;
    case kCity:
    case kBuildingLand:
      return 2;
    case kBridge:
    case 44:
    case kRoad:
    case kRail:
      return 1;
    default:
      return 2;
  }
}

// Uses the same terrain ids as TerrainCost, so a new kind has to be considered in both. Kinds not
// listed, such as plain, road and rail, fall into category 0.
int TerrainCategory(int terrain) {
  switch (terrain) {
    case kForest:
      return 2;
    case kRiver:
    case kDeepRiver:
      return 7;
    case kShallowSea:
    case kSea:
      return 6;
    case kBuildingLand:
      return kCategoryBuilding;
    case kCity:
      return kCategoryCapital;
    case 39:
    case 40:
      return kCategoryPort;
    case kBridge:
      return kCategoryBridge;
    case 44:
      return kCategoryIronBridge;
    default:
      return 0;
  }
}

// Overwrites category and all movement costs of every terrain record but keeps the id and tile
// from the constructor. The cells are not filled; tests lay out their own.
void CostedMap(small_game::SmallGame& map) {
  for (int id = 0; id < kTerrainCount; ++id) {
    KWTCTerrain& record = map.Terrain(id);
    record.category = static_cast<std::uint8_t>(TerrainCategory(id));
    for (int type = 0; type < kMoveTypeCount; ++type) {
      record.moveCosts[type] = static_cast<std::uint8_t>(TerrainCost(id, type));
    }
  }
  for (int country = 0; country < 4; ++country) map.TakePart({.country = country});
  small_game::ArmsSpec gun{.range = 2};
  for (int kind : {2, kTargetGround, kTargetSoftGround, 4}) gun.attack[static_cast<std::size_t>(kind)] = 10;
  const int gunId = map.AddArms(gun);
  // The return type is written out because a lambda would otherwise return a copy, and settings
  // such as the tank's flags would be lost with it.
  const auto weapon = [&map](int id, int layer, int moveType, int weaponType) -> KWTCWeapon& {
    return map.AddWeapon(small_game::FuelledWeapon(id, weaponType, 10).Layer(layer).MoveType(moveType));
  };
  weapon(kInfantry, kLayerGround, kMoveFoot, 35);
  weapon(kTank, kLayerGround, kMoveWheels, 1).flags = kWeaponHardTarget;
  weapon(kShip, 4, kMoveShip, 38);
  weapon(kPlane, 2, kMoveAir, 10);
  // The reference is last used before the truck is added, since adding a weapon may move the
  // records.
  KWTCWeapon& armed = weapon(kGun, kLayerGround, kMoveWheels, 2);
  map.Arm(kGun, 0, gunId, 10);
  armed.reactionValues[kLayerGround] = 3;
  weapon(kTruck, kLayerGround, kMoveWheels, 30);
  weapon(kTrain, kLayerGround, kMoveRailway, 31);
}

}  // namespace move_test
