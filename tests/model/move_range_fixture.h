// The movement range tests' small maps: terrain kinds with chosen costs, a few weapons, and troops placed on cells.
#pragma once

#include "model/support/small_game.h"

namespace move_test {

// Terrain ids of the fixture.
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

// Movement types of the fixture.
constexpr int kMoveAir = 0;
constexpr int kMoveWheels = 7;
constexpr int kMoveFoot = 10;
constexpr int kMoveRailway = 15;
constexpr int kMoveShip = 20;

// Weapon ids.
constexpr int kInfantry = 1;  // layer 3, on foot, type 35
constexpr int kTank = 2;      // layer 3, wheels
constexpr int kShip = 3;      // layer 4
constexpr int kPlane = 4;     // layer 2
constexpr int kGun = 5;       // layer 3, attacks ground, air and ships at range 2
constexpr int kTruck = 6;     // layer 3, unarmed
constexpr int kTrain = 7;     // layer 3, railway

inline int FixtureCost(int terrain, int type) {
  if (type == kMoveAir) return 1;
  const bool water = terrain == kShallowSea || terrain == kSea || terrain == 39 || terrain == 40;
  if (type == kMoveShip) return water || terrain == kBridge ? 1 : 0;
  if (type == kMoveRailway) return terrain == kRail ? 1 : 0;
  switch (terrain) {
    case kPlain:
      return type == kMoveWheels ? 2 : 1;
    case kForest:
      return 3;
    case kRiver:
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

inline int FixtureCategory(int terrain) {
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

class MoveMap : public small_game::SmallGame {
 public:
  explicit MoveMap(int width = 12, int height = 10) : SmallGame({.width = width, .height = height, .current = false}) {
    for (int id = 0; id < kTerrainCount; ++id) {
      KWTCTerrain& record = Terrain(id);
      record.category = static_cast<std::uint8_t>(FixtureCategory(id));
      for (int type = 0; type < kMoveTypeCount; ++type) {
        record.moveCosts[type] = static_cast<std::uint8_t>(FixtureCost(id, type));
      }
    }
    for (int country = 0; country < 4; ++country) SetAllies(country, 0);
    small_game::ArmsSpec gun{.range = 2};
    for (int kind : {2, kTargetGround, kTargetSoftGround, 4}) gun.attack[static_cast<std::size_t>(kind)] = 10;
    const int gunId = AddArms(gun);
    AddWeapon(kInfantry, kGroundLayer, kMoveFoot, 35);
    AddWeapon(kTank, kGroundLayer, kMoveWheels, 1).flags = kWeaponHardTarget;
    AddWeapon(kShip, 4, kMoveShip, 38);
    AddWeapon(kPlane, 2, kMoveAir, 10);
    KWTCWeapon& armed = AddWeapon(kGun, kGroundLayer, kMoveWheels, 2);
    Arm(kGun, 0, gunId, 10);
    armed.reactionValues[kGroundLayer] = 3;
    AddWeapon(kTruck, kGroundLayer, kMoveWheels, 30);
    AddWeapon(kTrain, kGroundLayer, kMoveRailway, 31);
  }

  KWTCGameData* GamePtr() { return game.get(); }

  // Camp 0-7 takes part, is in play and has these allies (its own bit is added).
  void SetAllies(int country, std::uint8_t allies) { TakePart({.country = country, .allies = allies}); }

  KWTCWeapon& AddWeapon(int id, int layer, int moveType, int weaponType) {
    return SmallGame::AddWeapon(
        {.id = id, .layer = layer, .moveType = moveType, .weaponType = weaponType, .fuel = 100, .movement = 10});
  }

  // A troop of the weapon standing on the cell in its layer; answers its index.
  int Place(int country, int weaponId, int column, int row) {
    return AddTroop({.country = country, .weapon = weaponId, .column = column, .row = row});
  }

  // A building of the kind on the cell, owned by the stored owner (country + 1); answers its index.
  int AddBuilding(int kind, int owner, int column, int row, int bridgeShape = 0) {
    return SmallGame::AddBuilding(
        {.kind = kind, .owner = owner, .column = column, .row = row, .initialOwner = 0, .bridgeShape = bridgeShape});
  }
};

}  // namespace move_test
