// Helpers shared by the command check files: the map's size, terrain numbers and the troop's weapon layer.
#pragma once

#include "model/game_data.h"
#include "model/game_types.h"
#include "model/map/building.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/weapons/arms.h"
#include "model/weapons/weapon.h"

namespace command_detail {

inline KWTCMapSize MapSizeOf(const KWTCGameData& game) { return {game.mapHeader.width, game.mapHeader.height}; }

// The troop's layer of its weapon; the troop must exist.
inline int LayerOf(const KWTCGameData& game, int country, int troop) {
  return game.GetTroop(country, troop).GetWeaponRecord(&game).layer;
}

// Another troop the country sees holds the troop's layer of the cell.
inline bool IsBlockedFor(const KWTCGameData& game, int country, int troop, int column, int row) {
  return game.IsLayerBlockedFor(column, row, LayerOf(game, country, troop), country, troop);
}

// The effective terrain record of a cell; null off the map or for a terrain the data lacks.
inline const KWTCTerrain* EffectiveTerrainAt(const KWTCGameData& game, int column, int row) {
  const KWTCMapCell* cell = game.FindCell(column, row);
  if (cell == nullptr) return nullptr;
  return FindTerrainRecord(game.terrains, cell->GetEffectiveTerrain());
}

}  // namespace command_detail
