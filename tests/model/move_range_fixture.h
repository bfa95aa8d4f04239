// Small maps for the movement range tests: terrain kinds with chosen costs, a few weapons, and troops placed on cells.
#pragma once

#include <cstdio>
#include <memory>

#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/troops/troop.h"
#include "model/weapons/arms.h"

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

class MoveMap {
 public:
  explicit MoveMap(int width = 12, int height = 10) : game_(std::make_unique<KWTCGameData>()) {
    game_->mapHeader.width = width;
    game_->mapHeader.height = height;
    game_->terrains.resize(kTerrainCount);
    for (int id = 0; id < kTerrainCount; ++id) {
      KWTCTerrain& record = game_->terrains[static_cast<std::size_t>(id)];
      record = KWTCTerrain{};
      record.id = static_cast<std::uint8_t>(id);
      record.category = static_cast<std::uint8_t>(FixtureCategory(id));
      record.tile = static_cast<std::uint16_t>(100 + id);
      for (int type = 0; type < kMoveTypeCount; ++type) {
        record.moveCosts[type] = static_cast<std::uint8_t>(FixtureCost(id, type));
      }
    }
    for (int country = 0; country < 4; ++country) SetAllies(country, 0);
    KWTCArms gun{};
    gun.range = 2;
    gun.attack[2] = 10;
    gun.attack[kTargetGround] = 10;
    gun.attack[kTargetSoftGround] = 10;
    gun.attack[4] = 10;
    game_->arms.push_back(gun);
    game_->armsIdMap[1] = 1;
    AddWeapon(kInfantry, kGroundLayer, kMoveFoot, 35);
    AddWeapon(kTank, kGroundLayer, kMoveWheels, 1).flags = kWeaponHardTarget;
    AddWeapon(kShip, 4, kMoveShip, 38);
    AddWeapon(kPlane, 2, kMoveAir, 10);
    KWTCWeapon& armed = AddWeapon(kGun, kGroundLayer, kMoveWheels, 2);
    armed.armsSlots[0].armsId = 1;
    armed.armsSlots[0].mounts = 1;
    armed.armsSets[0].ammunition[0] = 10;
    armed.reactionValues[kGroundLayer] = 3;
    AddWeapon(kTruck, kGroundLayer, kMoveWheels, 30);
    AddWeapon(kTrain, kGroundLayer, kMoveRailway, 31);
  }

  KWTCGameData& Game() { return *game_; }
  KWTCGameData* GamePtr() { return game_.get(); }
  KWTCTerrain& Terrain(int id) { return game_->terrains[static_cast<std::size_t>(id)]; }
  KWTCMapCell& Cell(int column, int row) { return *game_->FindCell(column, row); }

  // Camp 0-7 takes part, is in play and has these allies (its own bit is added).
  void SetAllies(int country, std::uint8_t allies) {
    KWTCCountry& record = game_->countries[country];
    record.participation = kCountryComputerPlayed;
    record.inPlayState = 1;
    record.allianceMask = static_cast<std::uint8_t>(allies | (1u << country));
  }

  KWTCWeapon& AddWeapon(int id, int layer, int moveType, int weaponType) {
    KWTCWeapon weapon{};
    weapon.id = static_cast<std::uint16_t>(id);
    weapon.inProduct = 1;
    weapon.layer = static_cast<std::uint8_t>(layer);
    weapon.moveType = static_cast<std::uint8_t>(moveType);
    weapon.weaponType = static_cast<std::uint8_t>(weaponType);
    weapon.machines = 1;
    weapon.strength = 10;
    for (KWTCArmsSet& set : weapon.armsSets) {
      set.movement = 10;
      set.fuel = 100;
    }
    std::snprintf(weapon.name, sizeof weapon.name, "W%d", id);
    game_->weapons.push_back(weapon);
    game_->weaponIdMap[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(game_->weapons.size());
    return game_->weapons.back();
  }

  // A troop of the weapon standing on the cell in its layer; answers its index.
  int Place(int country, int weaponId, int column, int row) {
    KWTCTroop troop{};
    troop.state = 1;
    troop.weapon = static_cast<std::uint16_t>(weaponId);
    troop.strengths[0] = 10;
    troop.fullMachines = 1;
    troop.column = static_cast<std::uint8_t>(column);
    troop.row = static_cast<std::uint8_t>(row);
    troop.SetArmsSet(0, game_.get());
    const int index = game_->AddTroop(country, troop);
    game_->SetOccupant(column, row, game_->GetWeapon(weaponId).layer, country + 1, index);
    return index;
  }

  // A building of the kind on the cell, owned by the stored owner (country + 1); answers its index.
  int AddBuilding(int kind, int owner, int column, int row, int bridgeShape = 0) {
    KWTCBuilding building{};
    building.kind = static_cast<std::uint8_t>(kind);
    building.owner = static_cast<std::uint8_t>(owner);
    building.column = column;
    building.row = row;
    building.bridgeShape = static_cast<std::uint8_t>(bridgeShape);
    building.kindCopy = static_cast<std::int16_t>(kind);
    game_->buildings.push_back(building);
    game_->FindOccupancy(column, row)->building = static_cast<std::uint16_t>(game_->buildings.size());
    Cell(column, row).terrain = static_cast<std::uint8_t>(kind);
    return static_cast<int>(game_->buildings.size()) - 1;
  }

  void Fill(int terrain) {
    for (int row = 0; row < game_->mapHeader.height; ++row) {
      for (int column = 0; column < game_->mapHeader.width; ++column) {
        Cell(column, row).terrain = static_cast<std::uint8_t>(terrain);
      }
    }
  }

 private:
  std::unique_ptr<KWTCGameData> game_;
};

}  // namespace move_test
