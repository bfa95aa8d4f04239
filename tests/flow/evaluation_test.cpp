// The evaluation of a won game: the grades of the deciles, the record of a camp from its totals, the map's turn
// limit and its buildings, and the draw or defeat that is not graded.
#include "flow/evaluation.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/support/small_game.h"
#include "model/turns/game_progress.h"
#include "model/turns/victory.h"

class KWTCGameState;

namespace {

using small_game::SmallGame;

TEST(EvaluationGrades, FollowTheDecilesAndGiveTwentyPointsAGrade) {
  struct Case {
    std::int64_t percent;
    int grade;
  };
  for (const Case& c : std::vector<Case>{
           {0, 0}, {39, 0}, {40, 1}, {50, 2}, {60, 3}, {70, 4}, {80, 5}, {99, 5}, {100, 5}, {-20, 0}, {250, 5}}) {
    EXPECT_EQ(EvaluationGrade(c.percent), c.grade) << c.percent;
  }
  EXPECT_EQ(EvaluationPoints(0), 0);
  EXPECT_EQ(EvaluationPoints(3), 60);
  EXPECT_EQ(EvaluationPoints(5), 100);
}

class EvaluationTest : public ::testing::Test {
 protected:
  EvaluationTest() {
    small.TakePart({.country = 0, .allies = 0x02});
    small.TakePart({.country = 1, .allies = 0x01});
    small.TakePart({.country = 2});
    small.AddWeapon({.id = 1, .machines = 5});
    game().mapHeader.turnCount = 40;
    game().progress->turn = 20;
  }
  KWTCGameState& game() { return small.State(); }
  KWTCCountry& camp() { return game().countries[0]; }
  // Buildings owned as given (country + 1, 0 ownerless).
  void Buildings(const std::vector<int>& owners) {
    for (std::size_t i = 0; i < owners.size(); ++i)
      small.AddBuilding(
          {.kind = 31, .owner = owners[i], .column = static_cast<int>(i % 6), .row = static_cast<int>(i / 6)});
  }
  SmallGame small;
};

TEST_F(EvaluationTest, AVictoryGradesSpeedMoneySurvivalAndTerritory) {
  // Speed 50 %, money 80 %, survival 100 % and territory 65 % give 40, 100, 100 and 60 points.
  camp().moneyEarned = 1000, camp().moneySpent = 200;
  camp().fuelEarned = 500, camp().fuelSpent = 400;
  camp().unitsFielded = 8, camp().unitsLost = 3;
  small.AddTroop({.country = 0, .weapon = 1, .column = 0, .row = 5});
  small.AddTroop({.country = 0, .weapon = 1, .column = 1, .row = 5});
  std::vector<int> owners(20, 3);
  for (int i = 0; i < 11; ++i) owners[static_cast<std::size_t>(i)] = 1;
  owners[11] = owners[12] = 2;  // the ally's count as held
  owners[13] = 0;
  Buildings(owners);
  const KWTCEvaluation record = ComputeEvaluation(game(), 0, kOutcomeVictory);
  EXPECT_EQ(record.turnLimit, 40);
  EXPECT_EQ(record.turnsUsed, 20);
  EXPECT_EQ(record.turnsLeft, 20);
  EXPECT_EQ(record.speedPercent, 50);
  EXPECT_EQ(record.moneyKept, 800);
  EXPECT_EQ(record.moneyPercent, 80);
  EXPECT_EQ(record.fuelKept, 100);
  EXPECT_EQ(record.fuelPercent, 20) << "shown, not scored";
  EXPECT_EQ(record.startUnits, 8);
  EXPECT_EQ(record.unitsLost, 3);
  EXPECT_EQ(record.unitsNow, 10);
  EXPECT_EQ(record.survivalPercent, 100) << "more units now than at the start is held at 100";
  EXPECT_EQ(record.buildings, 20);
  EXPECT_EQ(record.buildingsNotHeld, 7);
  EXPECT_EQ(record.buildingsHeld, 13);
  EXPECT_EQ(record.territoryPercent, 65);
  EXPECT_EQ(record.score, 75);
}

TEST_F(EvaluationTest, TheEdgesOfTheTotals) {
  struct Case {
    int turn;
    std::uint64_t startMoney, moneySpent;
    std::int64_t speed, money;
    int score;
  };
  // No building and no troop: territory counts as held, survival 0 without units at the start.
  for (const Case& c : std::vector<Case>{
           {40, 0, 0, 0, 100, 50},        // won on the last turn: speed 0; nothing spent keeps 100 % from nothing
           {55, 100, 0, 0, 100, 50},      // turns beyond the limit count as the limit
           {10, 0, 30, 75, 0, 45},        // spending from nothing keeps 0 %
           {0, 100, 250, 100, -150, 50},  // more spent than there was grades as nothing kept
       }) {
    game().progress->turn = c.turn;
    camp().moneyEarned = c.startMoney, camp().moneySpent = c.moneySpent;
    const KWTCEvaluation record = ComputeEvaluation(game(), 0, kOutcomeGreatVictory);
    EXPECT_EQ(record.speedPercent, c.speed) << c.turn;
    EXPECT_EQ(record.moneyPercent, c.money) << c.turn;
    EXPECT_EQ(record.survivalPercent, 0);
    EXPECT_EQ(record.territoryPercent, 100);
    EXPECT_EQ(record.score, c.score) << c.turn;
  }
}

TEST_F(EvaluationTest, ADrawOrADefeatIsNotGraded) {
  Buildings({1, 1});
  camp().moneyEarned = 1000;
  for (int result : {kOutcomeDraw, kOutcomeDefeat}) {
    const KWTCEvaluation record = ComputeEvaluation(game(), 0, result);
    EXPECT_EQ(record.score, -1);
    EXPECT_EQ(record.turnLimit, -1);
    EXPECT_EQ(record.startMoney, -1);
    EXPECT_EQ(record.territoryPercent, -1);
    EXPECT_EQ(record.buildingsHeld, -1);
  }
}

}  // namespace
