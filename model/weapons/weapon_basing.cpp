// Where a weapon may be based: the terrain its service class needs and the owner of a building on the cell.
#include "lib/error.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/rule_switches.h"
#include "model/weapons/weapon.h"

namespace {

// Settles the optional game argument once for the caller: a given object wins, otherwise the
// program's current one is used. With neither it throws, so the returned reference needs no null
// check.
const KWTCGameState& GameOf(const KWTCGameState* game) {
  if (game != nullptr) return *game;
  const KWTCGameState* current = GetGameState();
  if (current == nullptr) throw new tqCError(0, "no game object");
  return *current;
}

}  // namespace

bool KWTCWeapon::CanBaseAt(int column, int row, int country, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  const KWTCMapCell* cell = data.FindCell(column, row);
  if (cell == nullptr) return false;
  const KWTCTerrain* terrain = FindTerrainRecord(data.terrains, cell->GetEffectiveTerrain());
  if (terrain == nullptr) return false;
  bool allowed = false;
  switch (GetServiceClass()) {
    case 0:
      allowed = (terrain->flags & kTerrainFlagAirBase) != 0;
      break;
    case 1:
      // The shoal exclusion holds for this case only; the landing flag below can still admit a
      // shoal cell.
      allowed = (terrain->flags & kTerrainFlagSeaplaneBase) != 0 && terrain->category != kCategoryShoal;
      break;
    case 3:
      allowed = true;
      break;
    case 4:
      allowed = terrain->category == kCategoryPort;
      break;
    default:
      break;
  }
  // Has to follow the switch, because it overrides a refusal: a landing ship may use a shoal
  // although ships otherwise need a port.
  if ((flags & kWeaponLanding) != 0 && terrain->category == kCategoryShoal) allowed = true;
  if (!allowed) return false;
  // Waives only the building test; the terrain has already been accepted here.
  if (!IsRuleSwitchOn(kRuleBasing) && IsRuleSwitchOn(kRuleAircraftBaseAnywhere)) return true;
  if (const KWTCBuilding* building = data.FindBuildingAt(column, row)) {
    // Owners are stored one above the country number, with 0 for no owner: owner 3 is tested as
    // country 2.
    return building->owner != 0 && data.IsAllied(country, building->owner - 1);
  }
  return true;
}
