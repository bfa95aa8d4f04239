// A small game for the troop action scenarios: plain land with towns, a capital, bridges and trenches, infantry,
// engineers, a work vehicle, a truck and a bomber, and the troop made acting for an order.
#pragma once

#include <memory>
#include <string>

#include "model/combat/combat_values.h"
#include "model/commands/command_rule_tests.h"
#include "model/commands/troop_places.h"
#include "model/game_data.h"
#include "model/movement/move_range.h"
#include "model/support/small_game.h"
#include "model/support/test_weapons.h"
#include "model/turns/game_progress.h"

namespace command_test {

constexpr int kPlain = 1;  // 平地: trenches may be dug, roads laid
constexpr int kTown = 34;  // a city that garrisons ground troops
constexpr int kMoveFoot = 10;
constexpr int kMoveWheels = 7;

// Weapon ids.
constexpr int kFootSoldiers = 1;  // ten machines that may occupy
constexpr int kSappers = 2;       // five engineering machines with 6 rounds of stock
constexpr int kWorkVehicle = 3;   // one machine of weapon type 34 (工作車)
constexpr int kLorry = 4;         // carries foot soldiers
constexpr int kBomber = 5;        // air, bombs of building attack 3
constexpr int kNukeCarrier = 6;   // ground, nuclear arms

class WorkGame : public small_game::SmallGame {
 public:
  WorkGame() : SmallGame({.width = 8, .height = 6}) {
    RegisterCombatSearchTests();
    RegisterCommandRuleTests();
    SetAllMoveCosts(1);
    Fill(kPlain);
    TakePart({.country = 0});
    TakePart({.country = 1});
    game->progress->date.hour = 12;
    for (int id : {kPlain, static_cast<int>(kTerrainRoad), static_cast<int>(kTerrainRail)}) {
      Terrain(id).flags = kTerrainFlagTrenchSite | kTerrainFlagRoadBearing;
    }
    BuildingKind(kTown, 13, 10, 15, 10);
    BuildingKind(kTerrainCapital, kCategoryCapital, 20, 25, 20);
    BuildingKind(kTerrainLargeCity, 13, 15, 20, 15);
    BuildingKind(kTerrainBridge, kCategoryBridge, 10, 12, 0);
    Terrain(kTerrainIronBridge).category = kCategoryIronBridge;
    Terrain(kTerrainTrench).category = kCategoryTrench;
    Terrain(kTerrainTrench).durability = 6;
    Terrain(kTerrainTrench).reinforcementValue = 9;

    const int stock = AddArms({.kind = kArmsKindEngineering, .name = "stock"});
    const int bomb = AddArms({.range = 1, .shots = 5, .flags = 0x9b, .attack = {0, 0, 0, 10, 0, 0, 10, 3}});
    const int nuke = AddArms({.kind = kArmsKindNuclear,
                              .range = 3,
                              .shots = 5,
                              .flags = 0x9b,
                              .attack = {0, 0, 255, 255, 255, 0, 255, 255}});
    KWTCWeapon& soldiers = AddWeapon(small_game::WorkWeapon(kFootSoldiers, kMoveFoot, 10).Flags(kWeaponMayOccupy));
    soldiers.carryClass = 4;
    AddWeapon(small_game::WorkWeapon(kSappers, kMoveFoot, 5).Flags(kWeaponEngineer | kWeaponFlag100));
    Arm(kSappers, 0, stock, 6);
    AddWeapon(small_game::WorkWeapon(kWorkVehicle, kMoveWheels, 1).Type(34).Strength(100).Flags(kWeaponFlag100));
    KWTCWeapon& lorry = AddWeapon(small_game::WorkWeapon(kLorry, kMoveWheels, 1).Strength(20));
    lorry.cargoMasks[0] = lorry.cargoMasks[1] = 4;
    lorry.cargoCapacities[0] = lorry.cargoCapacities[1] = 10;
    AddWeapon(small_game::WorkWeapon(kBomber, 0, 4).Layer(1));
    Arm(kBomber, 0, bomb, 4);
    AddWeapon(small_game::WorkWeapon(kNukeCarrier, kMoveWheels, 1));
    Arm(kNukeCarrier, 0, nuke, 2);
  }

  // A building terrain of the category with its durability, reinforcement and occupation values,
  // garrisoning ground troops.
  void BuildingKind(int id, int category, int durability, int reinforcement, int occupation) {
    KWTCTerrain& record = Terrain(id);
    record.category = static_cast<std::uint8_t>(category);
    record.durability = static_cast<std::uint8_t>(durability);
    record.reinforcementValue = static_cast<std::uint8_t>(reinforcement);
    record.occupationValue = static_cast<std::uint8_t>(occupation);
    record.garrisonCapacity = 4;
    record.storeMask = record.admitMask = record.refitMask = 0x1b;
  }

  int Place(int country, int weapon, int column, int row, int live = -1) {
    return AddTroop({.country = country, .weapon = weapon, .column = column, .row = row, .live = live});
  }

  // The troop becomes the acting troop with its own movement range.
  void MakeActing(int country, int troop) {
    game->actingCountry = country;
    game->actingTroop = troop;
    game->actingFlag = 1;
    game->actingRange = std::make_unique<KWTCMoveRange>(country, troop, game.get());
    game->actingRange->budget = 12;
    game->actingRange->markTroops = true;
    game->actingRange->Compute();
    game->actingRange->MarkStopHexes(false);
    game->moveRange = game->actingRange.get();
  }

  // The troop walks to the cell and carries the order out there.
  void Order(int country, int troop, int column, int row, int code, std::int32_t p1 = 0, std::int32_t p2 = 0) {
    MakeActing(country, troop);
    game->ExecuteCommandTo(column, row, code, p1, p2, false);
  }

  int Count(int country) const { return CountUsedTroops(*game, country); }
  std::string Places() const { return CheckTroopPlaces(*game); }
};

constexpr std::int32_t PackCell(int column, int row) { return row * 65536 + column; }

}  // namespace command_test
