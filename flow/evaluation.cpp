// The evaluation's percentages from the camp record's totals, the map's turn limit and its buildings.
#include "flow/evaluation.h"

#include <algorithm>

#include "model/country.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/turns/game_progress.h"
#include "model/turns/victory.h"

namespace {

constexpr int kGradeOfDecile[11] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 5, 5};

// The 64-bit totals stay far below the sign bit in play; a stray high value counts as the largest.
std::int64_t Total(std::uint64_t value) {
  return value > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(value);
}

// What is left of a start as a percentage: 100 when nothing was used, 0 from nothing.
std::int64_t KeptPercent(std::int64_t start, std::int64_t used) {
  if (used == 0) return 100;
  if (start == 0) return 0;
  return (start - used) * 100 / start;
}

}  // namespace

int EvaluationGrade(std::int64_t percent) {
  // More money spent than the camp began with gives a negative percentage: it grades as nothing kept.
  const std::int64_t decile = std::clamp<std::int64_t>(percent, 0, 100) / 10;
  return kGradeOfDecile[decile];
}

int EvaluationPoints(int grade) { return 20 * std::clamp(grade, 0, 5); }

KWTCEvaluation ComputeEvaluation(const KWTCGameState& game, int camp, int result) {
  KWTCEvaluation record;
  if (result == kOutcomeDraw || result == kOutcomeDefeat || camp < 0 || camp >= kCountryCount ||
      game.progress == nullptr) {
    record.turnLimit = record.turnsUsed = record.turnsLeft = record.speedPercent = -1;
    record.startMoney = record.moneySpent = record.moneyKept = record.moneyPercent = -1;
    record.startFuel = record.fuelSpent = record.fuelKept = record.fuelPercent = -1;
    record.startUnits = record.unitsLost = record.unitsNow = record.survivalPercent = -1;
    record.buildings = record.buildingsNotHeld = record.buildingsHeld = record.territoryPercent = -1;
    record.score = -1;
    return record;
  }
  const KWTCCountry& country = game.countries[camp];
  record.turnLimit = game.mapHeader.turnCount;
  record.turnsUsed = std::min<std::int32_t>(game.progress->turn, record.turnLimit);
  record.turnsLeft = record.turnLimit - record.turnsUsed;
  record.speedPercent = record.turnLimit > 0 ? record.turnsLeft * 100 / record.turnLimit : 0;
  record.startMoney = Total(country.moneyEarned);
  record.moneySpent = Total(country.moneySpent);
  record.moneyKept = record.startMoney - record.moneySpent;
  record.moneyPercent = KeptPercent(record.startMoney, record.moneySpent);
  record.startFuel = Total(country.fuelEarned);
  record.fuelSpent = Total(country.fuelSpent);
  record.fuelKept = record.startFuel - record.fuelSpent;
  record.fuelPercent = KeptPercent(record.startFuel, record.fuelSpent);
  record.startUnits = country.unitsFielded;
  record.unitsLost = country.unitsLost;
  record.unitsNow = game.CountDeployedUnits(camp);
  record.survivalPercent = record.startUnits > 0 ? static_cast<std::int32_t>(std::min<std::int64_t>(
                                                       std::int64_t{record.unitsNow} * 100 / record.startUnits, 100))
                                                 : 0;
  for (const KWTCBuilding& building : game.buildings) {
    ++record.buildings;
    if (building.owner == 0 || !game.IsAllied(camp, building.owner - 1)) ++record.buildingsNotHeld;
  }
  record.buildingsHeld = record.buildings - record.buildingsNotHeld;
  // A map without buildings grades its ground as fully held: there was nothing to lose.
  record.territoryPercent = record.buildings > 0 ? record.buildingsHeld * 100 / record.buildings : 100;
  record.score =
      (EvaluationPoints(EvaluationGrade(record.speedPercent)) + EvaluationPoints(EvaluationGrade(record.moneyPercent)) +
       EvaluationPoints(EvaluationGrade(record.survivalPercent)) +
       EvaluationPoints(EvaluationGrade(record.territoryPercent))) /
      4;
  return record;
}
