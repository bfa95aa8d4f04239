// Orders replayed: the same orders on the same seed give the same game, also after the game was saved and loaded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/combat/fight_record.h"
#include "model/commands/command_codes.h"
#include "model/game_data.h"
#include "model/sight/sight_map.h"
#include "model/support/rifle_field.h"
#include "model/troops/troop_record.h"

namespace {

using rifle_field::RifleField;

// Two riflemen of camp 0 against two of camp 1; the sight maps are in use.
struct Skirmish : RifleField {
  Skirmish() {
    Seed(9);
    Place(0, 1, 2);
    Place(0, 1, 3);
    Place(1, 5, 2);
    Place(1, 6, 3);
    game->sightMap = std::make_unique<KWTCSightMap>(*game);
    game->RecomputeSight();
  }
  std::string Save(const char* name) {
    const std::string path = folder.Path() + name;
    EXPECT_TRUE(game->SaveGameToFile(path.c_str(), false));
    return folder.Read(name);
  }
  bool Load(const std::string& bytes) {
    const std::string path = folder.Write("start.ggs", bytes);
    return game->LoadGameFromFile(path.c_str());
  }
};

void Walk(KWTCGameData& game, int country, int troop, int column, int row) {
  game.SelectTroop(country, troop, false);
  game.ExecuteCommandTo(column, row, 0, 0, 0, false);
  game.FinishTroopAction();
}

void Attack(KWTCGameData& game, int country, int troop, int targetCountry, int target) {
  game.SelectTroop(country, troop, false);
  const KWTCTroopRecord& attacker = game.GetTroopRecord(country, troop);
  KWTCFightRecord& record = game.fightRecord;
  record = KWTCFightRecord{};
  record.SetAttacker(country, troop, attacker.column, attacker.row, false, &game);
  record.SetDefender(targetCountry, target, &game);
  record.ChooseArms(&game);
  record.ComputeRates(&game);
  game.ExecuteCommand({}, attacker.column, attacker.row, kCommandBattle, 0, 0);
  game.FinishTroopAction();
}

// Walks up to the enemy, fights and answers; the strengths of the four troops afterwards.
std::vector<int> PlayOrders(KWTCGameData& game) {
  Walk(game, 0, 0, 4, 2);
  Attack(game, 0, 0, 1, 0);
  Walk(game, 0, 1, 4, 3);
  Attack(game, 0, 1, 1, 0);
  Attack(game, 1, 0, 0, 0);
  Walk(game, 1, 1, 5, 3);
  std::vector<int> strengths;
  for (int country = 0; country < 2; ++country) {
    for (int troop = 0; troop < 2; ++troop) strengths.push_back(game.GetTroopRecord(country, troop).SumUnitStrength());
  }
  return strengths;
}

TEST(OrderReplay, TheSameOrdersOnTheSameSeedPlayTheSameGameAlsoAfterASaveAndALoad) {
  Skirmish first;
  const std::string start = first.Save("start.ggs");
  const std::vector<int> strengths = PlayOrders(first.Game());
  // The orders really fought: both sides lost strength.
  ASSERT_LT(strengths[0] + strengths[1], 200);
  ASSERT_LT(strengths[2] + strengths[3], 200);
  const std::string played = first.Save("played.ggs");

  {
    Skirmish second;
    EXPECT_EQ(PlayOrders(second.Game()), strengths);
    EXPECT_EQ(second.Save("played.ggs"), played);
  }

  SetGameData(&first.Game());
  // The saved start, loaded over the game already played, plays the same again.
  ASSERT_TRUE(first.Load(start));
  EXPECT_EQ(first.Save("reloaded.ggs"), start);
  EXPECT_EQ(PlayOrders(first.Game()), strengths);
  EXPECT_EQ(first.Save("replayed.ggs"), played);
}

}  // namespace
