// A small map for the cell, occupancy and building tests: a 6 × 6 map in a game object of its own with 49 plain terrain
// kinds.
#pragma once

#include <cstring>
#include <memory>

#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/troops/troop.h"

class SmallMapFixture {
 public:
  static constexpr int kSize = 6;

  SmallMapFixture() : game_(std::make_unique<KWTCGameData>()) {
    game_->mapHeader.width = kSize;
    game_->mapHeader.height = kSize;
    game_->terrains.resize(kTerrainCount);
    for (int id = 0; id < kTerrainCount; ++id) {
      KWTCTerrain& record = game_->terrains[static_cast<std::size_t>(id)];
      record.id = static_cast<std::uint8_t>(id);
      // A tile of its own for every kind, so that a test sees which record a tile came from.
      record.tile = static_cast<std::uint16_t>(100 + id);
    }
  }

  KWTCGameData& Game() { return *game_; }
  KWTCTerrain& Terrain(int id) { return game_->terrains[static_cast<std::size_t>(id)]; }
  // A cell of the map (the test names cells on the map only).
  KWTCMapCell& Cell(int column, int row) { return *game_->FindCell(column, row); }
  KWTCCellOccupancy& Occupancy(int column, int row) { return *game_->FindOccupancy(column, row); }

  // Camp 0-7 takes part with these allies (its own bit is added).
  void SetAllies(int country, std::uint8_t allies) {
    KWTCCountry& record = game_->countries[country];
    record.participation = kCountryComputerPlayed;
    record.allianceMask = static_cast<std::uint8_t>(allies | (1u << country));
  }

  // Appends a building of the kind on the cell, owned by the stored owner (country + 1), and
  // points the cell to it; answers its index.
  int AddBuilding(int kind, int owner, int column, int row) {
    KWTCBuilding building{};
    building.kind = static_cast<std::uint8_t>(kind);
    building.owner = static_cast<std::uint8_t>(owner);
    building.column = column;
    building.row = row;
    building.durability = Terrain(kind).durability;
    building.occupationPoints = Terrain(kind).occupationValue;
    building.kindCopy = static_cast<std::int16_t>(kind);
    game_->buildings.push_back(building);
    Occupancy(column, row).building = static_cast<std::uint16_t>(game_->buildings.size());
    return static_cast<int>(game_->buildings.size()) - 1;
  }

  // A weapon of the id on the layer.
  void AddWeapon(int id, int layer) {
    KWTCWeapon weapon{};
    weapon.id = static_cast<std::uint16_t>(id);
    weapon.layer = static_cast<std::uint8_t>(layer);
    game_->weapons.push_back(weapon);
    game_->weaponIdMap[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(game_->weapons.size());
  }

  // Appends a troop of the weapon to the country's table (on the map unless told otherwise) and
  // answers its index.
  int AddTroop(int country, int weaponId, int state = 1, int offMap = 0) {
    KWTCTroop troop{};
    troop.state = static_cast<std::uint8_t>(state);
    troop.offMap = static_cast<std::uint8_t>(offMap);
    troop.weapon = static_cast<std::uint16_t>(weaponId);
    return game_->AddTroop(country, troop);
  }

 private:
  // On the heap: the game object with its grids is large.
  std::unique_ptr<KWTCGameData> game_;
};
