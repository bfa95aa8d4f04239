// Ready-made small games several test files share: the terrains, camps and weapons each one starts from.
#pragma once

#include <array>

#include "model/map/terrain.h"
#include "model/support/small_game.h"

// A map of plain cells that every troop enters for 1, with bases, ports and bridges, on a summer day.
namespace passage_test {

constexpr int kPlain = 1;
constexpr int kForest = 2;
constexpr int kShoal = 28;
constexpr int kSea = 30;
constexpr int kCapital = 31;
constexpr int kAirfield = 35;
constexpr int kFactory = 36;
constexpr int kPort = 40;
constexpr int kBridge = 43;
constexpr int kIronBridge = 44;

// Every move costs 1; the building kinds have durability 50; the cells are plain; 1 June 1942, noon.
void PlainMap(small_game::SmallGame& map);

}  // namespace passage_test

// A 6 × 6 map in turn 2, phase 2, with cities that pay and serve ground troops.
namespace phase_test {

constexpr int kCity = 33;       // a building kind the tests give incomes and services
constexpr int kCapital = 31;    // 首都
constexpr int kLargeCity = 32;  // 大都市
constexpr int kGroundClassBit = 1u << 3;

// The city pays 300 money and 40 fuel, holds 4 troops and admits, stores and refits ground troops; the capital
// (durability 90, occupation 60) and the large city (70, 40) are cities of their own category.
void CityMap(small_game::SmallGame& map);

}  // namespace phase_test

// An 8 × 6 battlefield of plain, forest and sea at noon: three camps, ten arms and eight weapons.
namespace combat_test {

// Terrains and movement types.
constexpr int kPlain = 0;
constexpr int kForest = 3;
constexpr int kSea = 30;
constexpr int kMoveWheels = 7;
constexpr int kMoveFoot = 10;
constexpr int kMoveShip = 20;
constexpr int kForestEffect = 30;  // percent, for foot and wheels

// Weapon ids.
constexpr int kInfantry = 1;   // soft ground target (kind 6): rifle, anti-tank rocket
constexpr int kTank = 2;       // hard ground target (kind 3): tank gun
constexpr int kFighter = 3;    // layer 1: cannon against aircraft
constexpr int kBomber = 4;     // layer 1: tail gun
constexpr int kDestroyer = 5;  // layer 4: deck gun (cannot hit under water), depth charges
constexpr int kSubmarine = 6;  // layer 5: torpedoes
constexpr int kArtillery = 7;  // layer 3: a gun that fires at range only
constexpr int kHeavyGun = 8;   // layer 3: the strongest arms there are, for the limits

// Arms ids, in the order they are made; each is named "A" and its id.
constexpr int kRifle = 1;
constexpr int kRocket = 2;
constexpr int kTankGun = 3;
constexpr int kCannon = 4;
constexpr int kTailGun = 5;
constexpr int kDeckGun = 6;
constexpr int kDepthCharge = 7;
constexpr int kTorpedo = 8;
constexpr int kFieldGun = 9;
constexpr int kHeavyArms = 10;

// Every move costs 1, the forest gives foot and wheels its effect; camps 0-2 take part; noon.
void Battlefield(small_game::SmallGame& map);
constexpr small_game::GameSpec kBattlefield{.width = 8, .height = 6, .setUp = Battlefield};

// The battlefield's weapons: avoidance 7 values, night sight 100 %, reaction 3.
inline small_game::WeaponSpec FieldWeapon(int id, int layer, int moveType, int machines, int strength,
                                          std::array<int, 7> avoidance) {
  return {.id = id,
          .layer = layer,
          .moveType = moveType,
          .machines = machines,
          .strength = strength,
          .nightPercent = 100,
          .reaction = 3,
          .avoidance = avoidance};
}

}  // namespace combat_test

// The battlefield on grass that takes drops and roads, with an airfield, a town and a river kind, and engineers,
// paratroopers, a transport plane, a truck, a supply truck and a special-attack plane; the command checks and the
// combat values answer the searches.
namespace command_test {

using namespace combat_test;

constexpr int kGrass = 1;      // drop zone, road-bearing
constexpr int kAirfield = 10;  // air base
constexpr int kTown = 12;      // a building kind that stores every class
constexpr int kRiver = 14;     // bridge site

constexpr int kEngineer = 20;     // engineering stock in slot 0
constexpr int kParatrooper = 21;  // drops from flying carriers
constexpr int kTransport = 22;    // low air, carries infantry
constexpr int kTruck = 23;        // ground, carries infantry
constexpr int kSupplyTruck = 24;  // supplies infantry
constexpr int kKamikaze = 25;     // low air, special attack against ships

// Arms ids after the battlefield's.
constexpr int kEngineering = 11;
constexpr int kSupplies = 12;
constexpr int kSpecial = 13;

void CommandMap(small_game::SmallGame& map);
constexpr small_game::GameSpec kCommandMap{.width = 8, .height = 6, .setUp = CommandMap};

}  // namespace command_test

// Maps with terrain kinds of chosen costs, camps 0-3 at war, and a few weapons, for movement and searches.
namespace move_test {

// Terrain ids.
constexpr int kPlain = 0;
constexpr int kForest = 3;
constexpr int kBuildingLand = 13;  // category 11 (建物)
constexpr int kRiver = kTerrainRiver;
constexpr int kDeepRiver = kTerrainDeepRiver;
constexpr int kShallowSea = 29;
constexpr int kSea = 30;
constexpr int kCity = 31;  // category 12
constexpr int kBridge = kTerrainBridge;
constexpr int kRoad = kTerrainRoad;
constexpr int kRail = kTerrainRail;

// Movement types.
constexpr int kMoveAir = 0;
constexpr int kMoveWheels = 7;
constexpr int kMoveFoot = 10;
constexpr int kMoveRailway = 15;
constexpr int kMoveShip = 20;

// Weapon ids; each has fuel 100 and movement 10.
constexpr int kInfantry = 1;  // layer 3, on foot, type 35
constexpr int kTank = 2;      // layer 3, wheels
constexpr int kShip = 3;      // layer 4
constexpr int kPlane = 4;     // layer 2
constexpr int kGun = 5;       // layer 3, attacks ground, air and ships at range 2
constexpr int kTruck = 6;     // layer 3, unarmed
constexpr int kTrain = 7;     // layer 3, railway

// What a movement type pays to enter a terrain (0: cannot), and the terrain's category.
int TerrainCost(int terrain, int type);
int TerrainCategory(int terrain);

// Every terrain costs and belongs as above; camps 0-3 take part, in play, with no allies; the weapons above.
void CostedMap(small_game::SmallGame& map);
// 12 × 10, not the program's game object.
constexpr small_game::GameSpec kMoveMap{.width = 12, .height = 10, .current = false, .setUp = CostedMap};

}  // namespace move_test
