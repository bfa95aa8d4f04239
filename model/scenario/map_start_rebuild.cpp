// The rebuild of a loaded map: buildings and trenches from the cells, tiles and coasts, labels in the cells, troops on
// their cells.
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_cell.h"
#include "model/map/map_text.h"
#include "model/troops/troop_record.h"
#include "model/weapons/weapon.h"

namespace {

// Category of a terrain id; an id land.dat does not give counts as open terrain (0).
int CategoryOf(const std::vector<KWTCTerrain>& terrains, int terrain) {
  const KWTCTerrain* record = FindTerrainRecord(terrains, terrain);
  return record != nullptr ? record->category : 0;
}

bool IsWaterCategory(int category) { return category == kCategoryShoal || category == kCategoryWater; }

}  // namespace

void KWTCGameData::BuildBuildingsAndTrenches() {
  buildings.clear();
  trenches.clear();
  const int width = mapHeader.width;
  const int count = width * mapHeader.height;
  for (int index = 0; index < count && index < kMapCellLimit; ++index) {
    KWTCMapCell& cell = cells[static_cast<std::size_t>(index)];
    KWTCCellOccupancy& place = occupancy[static_cast<std::size_t>(index)];
    const int column = index % width;
    const int row = index / width;
    const KWTCTerrain* terrain = FindTerrainRecord(terrains, cell.terrain);
    const int category = terrain != nullptr ? terrain->category : 0;
    if (!IsBuildingCategory(category)) {
      // The owner the file gave a cell without a building means nothing.
      place.building = 0;
      if (category == kCategoryTrench && terrain != nullptr) {
        trenches.push_back(KWTCTrench{column, row, terrain->durability, 0});
      }
      continue;
    }

    KWTCBuilding building{};
    int owner = place.building;  // the file's owner, country + 1, waits here
    const KWTCCountry* ownerCountry = owner > 0 ? FindCountry(owner - 1) : nullptr;
    const bool dropped = owner != 0 && (ownerCountry == nullptr || ownerCountry->participation == kCountryAbsent);
    if (dropped) owner = 0;
    int kind = cell.terrain;
    if (dropped && category == kCategoryCapital) {
      // The capital of a country that is not on the map is an ownerless large city.
      if (const KWTCTerrain* city = FindTerrainRecord(terrains, kTerrainLargeCity)) {
        kind = kTerrainLargeCity;
        cell.terrain = static_cast<std::uint8_t>(kind);
        cell.startTerrain = static_cast<std::uint8_t>(kind);
        cell.tile = city->tile;
        terrain = city;
      }
    }
    building.kind = static_cast<std::uint8_t>(kind);
    building.owner = static_cast<std::uint8_t>(owner);
    building.column = column;
    building.row = row;
    building.durability = terrain->durability;
    building.occupationPoints = terrain->occupationValue;
    if (place.scenarioValueWord != 0) {
      building.valueWord = place.scenarioValueWord;
      building.valueByte = place.scenarioValueByte;
    }
    building.scenarioByte = place.scenarioByte;
    building.bridgeShape = kind == kTerrainBridge || kind == kTerrainIronBridge ? place.scenarioByte : 0;
    building.initialOwner = static_cast<std::uint8_t>(owner);
    building.layerMask = place.scenarioLayerMask;
    building.kindCopy = static_cast<std::int16_t>(kind);
    buildings.push_back(building);
    place.building = static_cast<std::uint16_t>(buildings.size());
  }
}

void KWTCGameData::InitCellsFromTerrain() {
  const KWTCMapSize size{mapHeader.width, mapHeader.height};
  for (int row = 0; row < size.height; ++row) {
    for (int column = 0; column < size.width; ++column) {
      KWTCMapCell* cell = FindCell(column, row);
      if (cell == nullptr) continue;
      const int effective = cell->GetEffectiveTerrain();
      const int category = CategoryOf(terrains, effective);
      if (category <= 10) {
        const int ownCategory = CategoryOf(terrains, cell->terrain);
        const KWTCTerrain* own = FindTerrainRecord(terrains, cell->terrain);
        if (ownCategory >= 1 && ownCategory <= 3) {
          cell->tile = 1;
        } else if (own != nullptr) {
          cell->tile = own->tile;
        }
      }
      if (!IsWaterCategory(category)) continue;
      // A water cell marks each side where the neighbour on the map is land.
      std::uint8_t coast = 0;
      for (int side = 0; side < kHexDirectionCount; ++side) {
        const KWTCHexPos next = GetNeighbourHex(size, column, row, side);
        const KWTCMapCell* neighbour = FindCell(next.column, next.row);
        if (neighbour == nullptr) continue;
        if (!IsWaterCategory(CategoryOf(terrains, neighbour->GetEffectiveTerrain()))) {
          coast = static_cast<std::uint8_t>(coast | 1u << side);
        }
      }
      FindOccupancy(column, row)->coastBits = coast;
    }
  }
}

void KWTCGameData::RegisterMapLabelsInCells() {
  for (int slot = 0; slot < kMapLabelCount; ++slot) {
    const KWTCMapLabel& label = mapLabels[static_cast<std::size_t>(slot)];
    if (!label.IsUsed()) continue;
    if (KWTCCellOccupancy* place = FindOccupancy(label.column, label.row)) {
      place->mapLabel = static_cast<std::uint16_t>(slot + 1);
    }
  }
}

void KWTCGameData::RecountTroops(int skipStored) {
  for (int c = 0; c < kCountryCount; ++c) {
    int count = 0;
    for (int i = 0; i < kTroopSlotCount; ++i) {
      if (GetTroopRecord(c, i).IsSlotUsed()) count = i + 1;
    }
    troopCounts[c] = count;

    for (int i = 0; i < count; ++i) {
      KWTCTroopRecord& troop = GetTroopRecord(c, i);
      if (!troop.IsOnMap()) continue;
      const int column = troop.column, row = troop.row;
      if (troop.HasFlag(kTroopNotStanding)) {
        // Only a stored troop has a place on the map: its building's garrison.
        if (troop.IsStored() && skipStored == 0) {
          if (KWTCBuilding* building = FindBuildingAt(column, row)) building->AddToGarrison(c, i, this);
        }
        continue;
      }
      const int layer = GetWeapon(troop.weapon).layer;
      if (troop.IsInProduction()) {
        SetProductionOccupant(column, row, layer, c + 1, i);
      } else {
        SetOccupant(column, row, layer, c + 1, i);
      }
    }

    if (skipStored != 0) continue;
    for (int i = 0; i < count; ++i) {
      KWTCTroopRecord& troop = GetTroopRecord(c, i);
      if (!troop.IsSlotUsed()) continue;
      // A troop without a live machine counts as complete at its weapon's size, never at the
      // ten machines a 0 would stand for.
      int full = troop.CountUnits();
      if (full == 0 && HasWeapon(troop.weapon)) {
        const int machines = GetWeapon(troop.weapon).machines;
        full = machines < kMaxMachines ? machines : kMaxMachines;
      }
      troop.fullMachines = static_cast<std::uint8_t>(full);
    }
  }
}
