// The evaluation of a won game: how fast the deciding camp won and how much money, fuel, troops and ground it
// kept, as percentages turned into grades 0-5 and averaged into a score from 0 to 100.
#pragma once

#include <cstdint>

class KWTCGameState;

struct KWTCEvaluation {
  std::int32_t turnLimit = 0;
  std::int32_t turnsUsed = 0;
  std::int32_t turnsLeft = 0;
  std::int32_t speedPercent = 0;
  std::int64_t startMoney = 0;
  std::int64_t moneySpent = 0;
  std::int64_t moneyKept = 0;
  std::int64_t moneyPercent = 0;
  std::int64_t startFuel = 0;
  std::int64_t fuelSpent = 0;
  std::int64_t fuelKept = 0;
  std::int64_t fuelPercent = 0;
  std::int32_t startUnits = 0;
  std::int32_t unitsLost = 0;
  std::int32_t unitsNow = 0;
  std::int32_t survivalPercent = 0;
  std::int32_t buildings = 0;
  std::int32_t buildingsNotHeld = 0;
  std::int32_t buildingsHeld = 0;
  std::int32_t territoryPercent = 0;
  std::int32_t score = -1;  // -1: not graded (a draw or a defeat)
};

// The grade of a percentage by its decile (0-5); a percentage outside 0-100 is held to the nearer end.
int EvaluationGrade(std::int64_t percent);
// 20 points per grade.
int EvaluationPoints(int grade);
// The record of the camp for the result (0 great victory, 1 victory, 2 draw, 3 defeat): every value -1 for a
// draw or a defeat.
KWTCEvaluation ComputeEvaluation(const KWTCGameState& game, int camp, int result);
