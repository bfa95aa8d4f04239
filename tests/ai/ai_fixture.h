// Small maps for the computer player's tests: the movement map on land in a temporary program folder, with a
// sight map and helpers for territory, capitals and country settings.
#pragma once

#include <memory>

#include "model/campaign/campaign_data.h"
#include "model/country.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/map_header.h"
#include "model/map/terrain.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "model/weapons/producible_list.h"
#include "model/weapons/weapon.h"
#include "support/test_support.h"
#include "tests/model/support/scenes.h"

namespace ai_test {

// Terrain 1 (平地) counts as land for the region analysis; the fixture's terrain 0 does not.
constexpr int kLand = 1;

class AIMap {
 public:
  AIMap(int width, int height)
      : map({.width = width, .height = height, .current = false, .setUp = move_test::CostedMap}) {
    map.Fill(kLand);
    state.sightMap = std::make_unique<KWTCSightMap>(state);
    SetGameData(&game);
  }
  ~AIMap() { SetGameData(nullptr); }
  AIMap(const AIMap&) = delete;
  AIMap& operator=(const AIMap&) = delete;

  void SetTerritory(int firstColumn, int firstRow, int lastColumn, int lastRow, int owner) {
    for (int row = firstRow; row <= lastRow; ++row) {
      for (int column = firstColumn; column <= lastColumn; ++column) map.Cell(column, row).territory = owner;
    }
  }
  void SetCapital(int country, int column, int row) {
    state.progress->capitals[country].column = column;
    state.progress->capitals[country].row = row;
  }
  void SeeAll(int country, int layer) {
    for (int row = 0; row < state.mapHeader.height; ++row) {
      for (int column = 0; column < state.mapHeader.width; ++column) state.sightMap->Set(country, column, row, layer);
    }
  }

  testing_support::TempProgramFolder folder;
  small_game::SmallGame map;
  KWTCGameData& game = map.Game();
  // The same object as its tables and state.
  KWTCGameState& state = map.State();
};

}  // namespace ai_test
