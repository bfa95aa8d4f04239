// A small map for the command checks: the combat battlefield on grass that takes drops and roads, with engineers,
// paratroopers, a transport plane, a truck, a supply truck and a special-attack plane.
#pragma once

#include <memory>

#include "model/combat/combat_values.h"
#include "model/combat_fixture.h"
#include "model/commands/command_rule_tests.h"
#include "model/map/building.h"
#include "model/map/terrain.h"
#include "model/sight/sight_map.h"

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

class CommandGame : public CombatGame {
 public:
  CommandGame() {
    RegisterCombatSearchTests();
    RegisterCommandRuleTests();
    for (int id : {kGrass, kAirfield, kTown}) {
      KWTCTerrain& record = game->terrains[static_cast<std::size_t>(id)];
      record.flags = kTerrainFlagDropZone | kTerrainFlagRoadBearing;
    }
    game->terrains[kAirfield].flags |= kTerrainFlagAirBase;
    KWTCTerrain& town = game->terrains[kTown];
    town.category = kCategoryCapital + 1;
    town.garrisonCapacity = 4;
    town.storeMask = town.admitMask = town.refitMask = 0x1b;
    town.occupationValue = 10;
    game->terrains[kRiver].flags = kTerrainFlagBridgeSite;
    for (int column = 0; column < 8; ++column) {
      for (int row = 0; row < 6; ++row) SetTerrain(column, row, kGrass);
    }
    WeaponOf(kInfantry).supplyBits = kSupplyBySupplyTruck;
    WeaponOf(kInfantry).carryClass = 4;

    engineering = AddArms({1, 0, 0x00, 0, 5, kArmsKindEngineering, {}});
    supplies = AddArms({1, 0, 0x00, 0, 5, kArmsKindSupply, {}});
    special = AddArms({1, 50, 0x09, 0, 5, kArmsKindSpecialAttack, {0, 0, 0, 0, 90, 0, 0, 0}});
    Weapon(kEngineer, kGroundLayer, kMoveFoot, 5, 10, {10, 10, 10, 10, 0, 0, 10}).flags = kWeaponEngineer;
    Arm(kEngineer, 0, engineering, 5);
    KWTCWeapon& para = Weapon(kParatrooper, kGroundLayer, kMoveFoot, 5, 10, {10, 10, 10, 10, 0, 0, 10});
    para.flags = kWeaponAirdropCarrier;
    para.carryClass = 4;
    para.armsSets[0].fuel = 10;
    Arm(kParatrooper, 0, rifle);
    for (int id : {kTransport, kTruck}) {
      KWTCWeapon& carrier = Weapon(id, id == kTransport ? 2 : kGroundLayer, id == kTransport ? 0 : kMoveWheels, 1, 20,
                                   {10, 10, 10, 10, 0, 0, 10});
      carrier.cargoMasks[0] = carrier.cargoMasks[1] = 4;
      carrier.cargoCapacities[0] = carrier.cargoCapacities[1] = 10;
    }
    KWTCWeapon& supplyTruck = Weapon(kSupplyTruck, kGroundLayer, kMoveWheels, 2, 10, {10, 10, 10, 10, 0, 0, 10});
    supplyTruck.weaponType = 33;  // 補給車
    Arm(kSupplyTruck, 0, supplies);
    Weapon(kKamikaze, 2, 0, 3, 10, {10, 10, 10, 10, 0, 0, 10});
    Arm(kKamikaze, 0, special, 1);
  }

  // Fog of war over the map, every camp's sight rebuilt from its troops.
  void UseSight() {
    game->sightMap = std::make_unique<KWTCSightMap>(*game);
    game->RecomputeSight();
  }

  // A river across the cell's side 0 (the cell counts as a river).
  void SetRiver(int column, int row) {
    KWTCMapCell& cell = *game->FindCell(column, row);
    cell.riverWord = 0x01;
    cell.riverKind = kRiverKindRiver;
  }

  // A building of the kind owned by the country (-1 ownerless) on the cell; answers its index.
  int AddBuilding(int column, int row, int kind, int owner) {
    SetTerrain(column, row, kind);
    KWTCBuilding building{};
    building.kind = static_cast<std::uint8_t>(kind);
    building.owner = static_cast<std::uint8_t>(owner + 1);
    building.column = column;
    building.row = row;
    building.durability = 10;
    building.occupationPoints = 10;
    game->buildings.push_back(building);
    const int index = game->GetBuildingCount() - 1;
    game->FindOccupancy(column, row)->building = static_cast<std::uint16_t>(index + 1);
    return index;
  }

  // Puts the troop aboard the carrier (both of the country).
  void Board(int country, int troop, int carrier) {
    KWTCTroop& record = Troop(country, troop);
    game->SetOccupant(record.column, record.row, WeaponOf(record.weapon).layer, 0, 0);
    ASSERT_TRUE(Troop(country, carrier).LoadCargo(country, troop, game.get()));
    record.BoardCarrier(country, carrier, game.get());
  }

  // Moves a standing troop to another cell.
  void MoveTo(int country, int troop, int column, int row) {
    KWTCTroop& record = Troop(country, troop);
    const int layer = WeaponOf(record.weapon).layer;
    game->SetOccupant(record.column, record.row, layer, 0, 0);
    record.column = static_cast<std::uint8_t>(column);
    record.row = static_cast<std::uint8_t>(row);
    game->SetOccupant(column, row, layer, country + 1, troop);
  }

  int engineering, supplies, special;
};

}  // namespace command_test
