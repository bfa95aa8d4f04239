// Tests of victory and elimination: capital and troop losses, victory labels, the outcome queries and finishing a game
// once.
#include <gtest/gtest.h>

#include <cstring>

#include "model/game_data.h"
#include "model/map/map_text.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "model/turns/turn_stats.h"
#include "tests/model/support/scenes.h"

using small_game::BuiltWeapon;

namespace {

// Places a label that counts for victory on a cell. The braces zero the other fields, and the
// label decides nothing unless a building stands on the same cell.
void AddVictoryLabel(small_game::SmallGame& g, int column, int row) {
  KWTCMapLabel label{};
  std::strcpy(label.text, "L");
  label.column = static_cast<std::uint8_t>(column);
  label.row = static_cast<std::uint8_t>(row);
  label.victory = 1;
  g.game->AddMapLabel(label);
}

}  // namespace

// One check runs the whole chain: the building change reveals the lost capital, country 2 is
// eliminated and its troops removed, and since the two survivors are allied, the game stops with a
// result for both.
TEST(Victory, AlliedSurvivorsWinWhenAThirdLosesItsCapital) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  // allies is a mask of country numbers. The alliance is entered on both sides, here and on the
  // next line.
  g.TakePart({.country = 0, .allies = 1u << 1, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.TakePart({.country = 1, .allies = 1u << 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.TakePart({.country = 2, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.AddWeapon(BuiltWeapon(1, 3));
  g.AddTroop({.country = 0, .weapon = 1, .column = 0, .row = 0});
  g.AddTroop({.country = 1, .weapon = 1, .column = 1, .row = 0});
  g.AddTroop({.country = 2, .weapon = 1, .column = 2, .row = 0});
  int capital = g.AddBuilding({.kind = phase_test::kCapital, .owner = 3, .column = 4, .row = 4});
  // Marks country 2 as an owner of a capital. The capital then passes to owner 1, which is country
  // 0, so the mask and the map disagree when the check runs.
  g.game->progress->capitalOwnerMask = 1u << 2;
  g.game->turnStats.resize(1);
  // Country 0 took the capital.
  g.game->GetBuilding(capital).owner = 1;
  // CheckElimination acts on these bits, so a test that changes the map directly has to set them
  // itself.
  g.game->pendingChecks = kPendingBuildingChanged;

  std::uint8_t found = g.game->CheckElimination(true);

  // Only the building bit was set, so the troop-loss bit in the answer arose during the check
  // itself.
  EXPECT_NE(found & kPendingTroopLossTest, 0);
  EXPECT_EQ(+g.game->GetCountry(2).result, kResultCapitalLost);
  EXPECT_EQ(+g.game->GetCountry(2).inPlayState, kCountryEliminated);
  // Elimination clears the troop count and the occupancy of the cell as well, so no trace of the
  // troop blocks the map.
  EXPECT_EQ(+g.game->troopCounts[2], 0);
  EXPECT_FALSE(g.game->IsLayerOccupied(2, 0, kLayerGround));
  EXPECT_EQ(+g.game->GetCountry(0).result, kResultAlliesRemain);
  EXPECT_EQ(+g.game->GetCountry(1).result, kResultAlliesRemain);
  EXPECT_EQ(+g.game->progress->stopFlag, kStopCapitalLost);
  EXPECT_EQ(+g.game->pendingChecks, 0);
}

// The building survives the fall of its country in a smaller form. Its record, the map cell and
// the statistics have to change together, or the map would show a capital that no longer exists.
TEST(Victory, LostCapitalBecomesALargeCityForTheAttacker) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.TakePart({.country = 1, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  int capital = g.AddBuilding({.kind = phase_test::kCapital, .owner = 2, .column = 3, .row = 3});
  g.game->GetBuilding(capital).durability = 85;
  g.game->turnStats.resize(1);
  g.game->progress->phase = 4;
  // It is country 0's turn, so the city goes to country 0: owner 1 in the numbering of buildings.
  g.game->progress->currentCountry = 0;

  g.game->LoseCapitals(1);

  const KWTCBuilding& b = g.game->GetBuilding(capital);
  EXPECT_EQ(+b.kind, phase_test::kLargeCity);
  EXPECT_EQ(+b.owner, 1);
  // The durability of 85 is cut to 70 with the change to a large city.
  EXPECT_EQ(+b.durability, 70);
  EXPECT_EQ(+g.game->FindCell(3, 3)->terrain, phase_test::kLargeCity);
  // In this scene's map the tile is 100 plus the building kind, so tile and terrain must both
  // follow the new kind.
  EXPECT_EQ(+g.game->FindCell(3, 3)->tile, 100 + phase_test::kLargeCity);
  EXPECT_FALSE(g.game->HasHomeCapital(1));
  EXPECT_EQ(g.game->turnStats.back().Get(0, kStatsBuildings), 1);
}

// A troop still in production keeps its country in play just like a finished one. Only when the
// last record is empty does the country fall, and with two enemies left that does not end the
// game.
TEST(Victory, TroopLossSparesACountryWhoseTroopsAreInProduction) {
  struct Case {
    std::uint16_t flags;  // of the country's only troop; 0xFFFF: the troop was destroyed
    bool eliminated;
  };
  for (const Case& c : std::vector<Case>{{kTroopInProduction, false}, {0, false}, {0xFFFF, true}}) {
    small_game::SmallGame g{{.setUp = phase_test::CityMap}};
    g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
    g.TakePart({.country = 1, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
    g.TakePart({.country = 2, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
    g.AddWeapon(BuiltWeapon(1, 3));
    g.AddTroop({.country = 0, .weapon = 1, .column = 0, .row = 0});
    g.AddTroop({.country = 2, .weapon = 1, .column = 5, .row = 5});
    int troop = g.AddTroop({.country = 1,
                            .weapon = 1,
                            .column = 2,
                            .row = 2,
                            .flags = static_cast<std::uint16_t>(c.flags == 0xFFFF ? 0 : c.flags)});
    // Overwriting the record with an empty one stands for the destruction of the troop, so the
    // elimination test must judge by the records themselves.
    if (c.flags == 0xFFFF) g.TroopRecord(1, troop) = KWTCTroopRecord{};
    g.game->pendingChecks = kPendingTroopLossTest;

    g.game->CheckElimination(false);

    EXPECT_EQ(g.game->GetCountry(1).inPlayState == kCountryEliminated, c.eliminated) << c.flags;
    EXPECT_EQ(+g.game->GetCountry(1).result, c.eliminated ? kResultTroopsLost : 0) << c.flags;
    // Two enemies remain: the game goes on.
    EXPECT_EQ(+g.game->progress->stopFlag, 0);
  }
}

// Labels held by allies count together, and all labels on intact buildings are needed.
// labelsToTake is 1, yet holding the first label alone is not enough while the enemy holds the
// second.
TEST(Victory, HoldingTheLabelsWinsForTheAlliesAndLosesForTheEnemy) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .allies = 1u << 1, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.TakePart({.country = 1, .allies = 1u << 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.TakePart({.country = 2, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.game->GetCountry(0).labelsToTake = 1;
  g.game->GetCountry(1).labelsToTake = 1;
  g.game->GetCountry(2).labelsToTake = 1;
  int a = g.AddBuilding({.kind = phase_test::kCity, .owner = 1, .column = 1, .row = 1});
  int b = g.AddBuilding({.kind = phase_test::kCity, .owner = 3, .column = 2, .row = 2});
  int ruin = g.AddBuilding({.kind = phase_test::kCity, .owner = 3, .column = 3, .row = 3});
  // The third label lies on a destroyed building. It still has the enemy as owner but must not
  // stand in the way of the victory.
  g.game->GetBuilding(ruin).destroyed = 1;
  AddVictoryLabel(g, 1, 1);
  AddVictoryLabel(g, 2, 2);
  AddVictoryLabel(g, 3, 3);
  // The winner is found from the country whose turn it is: country 1, although its ally holds one
  // of the two labels.
  g.game->progress->currentCountry = 1;
  g.game->pendingChecks = kPendingBuildingChanged;
  g.game->CheckElimination(false);
  EXPECT_EQ(+g.game->progress->stopFlag, 0);  // building b is still the enemy's

  g.game->GetBuilding(b).owner = 2;  // taken by country 1
  // The earlier check used up the pending bits, so the new change has to be announced again.
  g.game->pendingChecks = kPendingBuildingChanged;
  g.game->CheckElimination(false);

  EXPECT_EQ(+g.game->progress->stopFlag, kStopLabelsHeld);
  EXPECT_EQ(+g.game->GetCountry(1).result, kResultLabelsHeld);
  EXPECT_EQ(+g.game->GetCountry(0).result, kResultLabelsHeld);
  // The loser gets the same reason shifted by the loss offset, so one number tells both the cause
  // and the side.
  EXPECT_EQ(+g.game->GetCountry(2).result, kResultLossOffset + kResultLabelsHeld);
  EXPECT_EQ(g.game->GetWinningCountry(), 1);
  EXPECT_GE(a, 0);
}

// Outcome and victory are separate queries. Turn 8 is within the limit of 10 and gives a great
// victory, turn 12 a plain one. In a campaign, result 3 yields a great victory while IsVictory
// stays false; result 1 makes it true.
TEST(Victory, OutcomeQueriesOfASingleMapAndACampaign) {
  struct Case {
    bool campaign;
    int turn;
    int gameEndState;
    std::uint16_t result;
    int wantOutcome;
    bool wantVictory;
  };
  // Great-victory turn 10; country 1 is the user's (and the campaign side of campaign 2).
  for (const Case& c : std::vector<Case>{{false, 8, kGameEndByRules, 3, kOutcomeGreatVictory, true},
                                         {false, 12, kGameEndByRules, 3, kOutcomeVictory, true},
                                         {false, 12, kGameEndByRules, 103, kOutcomeDefeat, false},
                                         {false, 12, kGameEndByRules, 0, kOutcomeDraw, false},
                                         {true, 8, kGameEndByRules, 3, kOutcomeGreatVictory, false},
                                         {true, 12, kGameEndByRules, 1, kOutcomeVictory, true},
                                         {true, 12, kGameEndByRules, 111, kOutcomeDefeat, false},
                                         {false, 8, kGameEndDraw, 3, kOutcomeDraw, false},
                                         {true, 8, kGameEndDefeat, 3, kOutcomeDefeat, false}}) {
    small_game::SmallGame g{{.setUp = phase_test::CityMap}};
    g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
    g.TakePart({.country = 1, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
    g.game->GetCountry(1).participation = kCountryUserPlayed;
    g.game->GetCountry(1).result = c.result;
    // Result 111 goes with an eliminated country, so the result country must still be found as 1
    // when that country is out of play.
    if (c.result == 111) g.game->GetCountry(1).inPlayState = kCountryEliminated;
    g.game->mapHeader.greatVictoryTurn = 10;
    g.game->progress->turn = static_cast<std::uint16_t>(c.turn);
    // The turn belongs to country 0, so the expected result country 1 cannot come from whoever is
    // moving.
    g.game->progress->currentCountry = 0;
    g.game->progress->gameKind = static_cast<std::uint16_t>(c.campaign ? kGameKindCampaign : kGameKindSingleMap);
    g.game->campaignId = 2;
    // A draw or defeat set here overrides the country's own result: result 3 on turn 8 would
    // otherwise be a great victory.
    g.game->gameEndState = c.gameEndState;
    EXPECT_EQ(g.game->GetResultCountry(), 1);
    EXPECT_EQ(g.game->GetGameOutcome(), c.wantOutcome) << c.campaign << " " << c.turn << " " << c.result;
    EXPECT_EQ(g.game->IsVictory(), c.wantVictory) << c.campaign << " " << c.turn << " " << c.result;
  }
}

TEST(Victory, EliminatedCountryNeverKeepsItsBuildings) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.TakePart({.country = 1, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.AddWeapon(BuiltWeapon(1, 3));
  int city = g.AddBuilding({.kind = phase_test::kCity, .owner = 1, .column = 2, .row = 2});
  int stored = g.AddTroop({.country = 0, .weapon = 1, .column = 2, .row = 2, .flags = kTroopStored});
  g.game->progress->currentCountry = 0;  // it falls in its own turn, with no capital
  // Both coordinates at -1 mean that no capital is recorded for this country.
  g.game->progress->capitals[0] = {-1, -1};

  // With no attacker to inherit, the city becomes ownerless, owner 0. Its garrison must be emptied
  // too, or it would refer to a stored troop whose record no longer exists.
  g.game->EliminateCountry(0);

  EXPECT_EQ(+g.game->GetBuilding(city).owner, 0);
  EXPECT_EQ(g.game->GetBuilding(city).CountGarrison(), 0);
  EXPECT_EQ(+g.game->GetCountry(0).inPlayState, kCountryEliminated);
  EXPECT_EQ(g.game->FindTroopRecord(0, stored), nullptr);
}

// The first call books the game and sets nextCampaignMap to -1; later calls return false and leave
// everything alone. Calling it twice must therefore not advance a campaign twice.
TEST(Victory, FinishGameBooksAGameOnce) {
  small_game::SmallGame g{{.setUp = phase_test::CityMap}};
  g.TakePart({.country = 0, .money = 100000, .moneyCap = 999999, .fuel = 100000, .fuelCap = 999999});
  g.game->nextCampaignMap = 4;
  EXPECT_TRUE(g.game->FinishGame());
  EXPECT_EQ(g.game->nextCampaignMap, -1);
  // Written again so that a second booking would show up as -1.
  g.game->nextCampaignMap = 4;
  EXPECT_FALSE(g.game->FinishGame());
  EXPECT_EQ(g.game->nextCampaignMap, 4);

  // The mark travels with the progress record (a save of the finished game); a new game clears it.
  KWTCGameProgress saved = *g.game->progress;
  // A fresh scene receives only the copied progress record, so the refusal below must come from a
  // mark inside that record.
  small_game::SmallGame loaded{{.setUp = phase_test::CityMap}};
  *loaded.game->progress = saved;
  EXPECT_FALSE(loaded.game->FinishGame());
  // The reset clears the mark, after which the same object can be finished once more.
  loaded.game->progress->ResetForNewGame();
  EXPECT_TRUE(loaded.game->FinishGame());
}
