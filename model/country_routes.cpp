// A camp's capital cell and the route costs from it, one cached route map per movement type.
#include <algorithm>
#include <cstddef>
#include <memory>

#include "model/game_data.h"
#include "model/movement/move_range.h"
#include "model/turns/game_progress.h"

namespace {

// A route map spreads over the whole map: no route of the game costs this much.
constexpr std::int32_t kRouteBudget = 10000;

}  // namespace

KWTCHexPos KWTCGameState::GetCapitalPos(int country) const {
  if (country < 0 || country >= kCountryCount) return {-1, -1};
  // Copied out of the packed progress record before use.
  const KWTCCapitalPosition capital = progress->capitals[country];
  return {capital.column, capital.row};
}

int KWTCGameData::GetSupplyDistance(int country, int moveType, int column, int row) {
  if (country < 0 || country >= kCountryCount || moveType < 0 || moveType >= kMoveTypeCount) return -1;
  const int cell = GetCellIndex(column, row);
  if (cell < 0) return -1;
  std::unique_ptr<std::int32_t[]>& routes = countryCaches[country].routes[moveType];
  if (routes == nullptr) {
    const KWTCHexPos capital = GetCapitalPos(country);
    // Without a capital on the map there is nothing to spread from; a capital taken later still
    // gets its map made then.
    if (!IsOnMap(capital.column, capital.row)) return -1;
    KWTCMoveRange range(country, capital.column, capital.row, moveType, 0, this);
    range.budget = kRouteBudget;
    range.markTroops = false;
    range.Compute();
    if (!range.HasCostMap()) return -1;
    const auto cells = static_cast<std::size_t>(mapHeader.width) * static_cast<std::size_t>(mapHeader.height);
    auto made = std::make_unique<std::int32_t[]>(cells);
    std::fill_n(made.get(), cells, -1);
    range.CopyCostMap(made.get());
    routes = std::move(made);
  }
  return routes[static_cast<std::size_t>(cell)];
}
