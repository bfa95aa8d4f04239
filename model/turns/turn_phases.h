// Records of the turn phases: the income report, the replenishment request and the camps' route-distance caches.
#pragma once

#include <cstdint>
#include <memory>

#include "model/map/terrain.h"

// One country's income phase: what was paid, and whether the dated events of the campaign are due.
struct KWTCIncomeReport {
  bool paid = false;  // no income on the first turn
  std::int32_t money = 0;
  std::int32_t fuel = 0;
  bool datedEventsDue = false;  // a campaign side's turn at the first hour of a month
};

// The replenishment question for a user-played troop, answered by the replenishment dialog.
struct KWTCFillTroopRequest {
  std::int32_t country = 0;
  std::int32_t troop = 0;
  std::int32_t machines = 0;  // machines to refill
  std::int32_t points = 0;    // strength points to repair
  std::uint8_t aboard = 0;
  std::uint8_t refillAccepted = 0;
  std::uint8_t repairAccepted = 0;
};

// Route costs from a camp's capital, one map per movement type (width × height costs, -1 where no
// route exists); a map is made when first asked for and kept until the game stops.
struct KWTCCountryCache {
  std::uint8_t valid = 0;
  std::unique_ptr<std::int32_t[]> routes[kMoveTypeCount];
};
