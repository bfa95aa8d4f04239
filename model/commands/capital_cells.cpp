// The capital changes of a cell (a fallen capital becomes a large city, a capital retaken intact a capital again)
// and whether the reports of a command are shown.
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/ui/screen_port.h"

namespace {

// The cell takes the terrain and its tile (its starting terrain stays) and answers its building.
KWTCBuilding* RetypeCell(KWTCGameData& game, int column, int row, int terrain) {
  KWTCMapCell* cell = game.FindCell(column, row);
  if (cell == nullptr) return nullptr;
  const KWTCTerrain* record = FindTerrainRecord(game.terrains, terrain);
  cell->terrain = static_cast<std::uint8_t>(terrain);
  if (record != nullptr) cell->tile = record->tile;
  KWTCBuilding* building = game.FindBuildingAt(column, row);
  if (building != nullptr) building->kind = static_cast<std::uint8_t>(terrain);
  return building;
}

}  // namespace

KWTCBuilding* KWTCGameData::DemoteCapitalCell(int column, int row) {
  KWTCBuilding* building = RetypeCell(*this, column, row, kTerrainLargeCity);
  const KWTCTerrain* city = FindTerrainRecord(terrains, kTerrainLargeCity);
  if (building == nullptr || city == nullptr) return building;
  if (building->occupationPoints > city->occupationValue) building->occupationPoints = city->occupationValue;
  if (building->durability > city->durability) building->durability = city->durability;
  return building;
}

KWTCBuilding* KWTCGameData::PromoteCapitalCell(int column, int row) {
  KWTCBuilding* building = RetypeCell(*this, column, row, kTerrainCapital);
  const KWTCTerrain* city = FindTerrainRecord(terrains, kTerrainLargeCity);
  const KWTCTerrain* capital = FindTerrainRecord(terrains, kTerrainCapital);
  if (building == nullptr || city == nullptr || capital == nullptr) return building;
  // Points and durability that reach the large city's full values are filled to the capital's, so
  // that a repaired city at full durability (equal to the city's) is promoted at full strength too.
  if (building->occupationPoints >= city->occupationValue) building->occupationPoints = capital->occupationValue;
  if (building->durability >= city->durability) building->durability = capital->durability;
  return building;
}

bool KWTCGameData::ShouldShowCommandResult(int country) const {
  if (country < 0 || country >= kCountryCount) return false;
  const KWTCScreenPort* port = GetScreenPort();
  return port != nullptr && port->IsMainWindowShown() && IsHumanCountry(country);
}
