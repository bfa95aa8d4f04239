// Scenarios of the user's orders: a march pays fuel for its walk, a march blocked by an enemy stops with its
// message, and choosing the next troop goes round the troops that can still act.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/game_data.h"
#include "model/support/rifle_field.h"
#include "model/support/test_screen_port.h"
#include "model/troops/troop_record.h"
#include "model/ui/screen_port.h"

namespace {

using rifle_field::RifleField;

constexpr int kRock = 5;  // no troop enters it
constexpr int kEventCannotMarch = 9;

// Records the event messages and the troops the information panel is asked to show.
class OrderPort : public test_support::InstalledScreenPort {
 public:
  void ShowEventMessage(int kind, int first, int second) override { messages.push_back({kind, first * 1000 + second}); }
  void PostSelectTroop(int country, int troop) override { selected.push_back(country * 1000 + troop); }

  std::vector<std::pair<int, int>> messages;
  std::vector<int> selected;
};

// Camp 0 is the user's; its riflemen march along row 2, the only row of the field that is not rock.
struct Corridor : RifleField {
  Corridor() {
    game->GetCountry(0).participation = kCountryUserPlayed;
    for (std::uint8_t& cost : Terrain(kRock).moveCosts) cost = 0;
    for (int column = 0; column < 8; ++column) {
      for (int row : {0, 1, 3, 4}) SetTerrain(column, row, kRock);
    }
  }
  void March(int troop, int column, int row) {
    KWTCTroopRecord& t = TroopRecord(0, troop);
    t.destinationColumn = static_cast<std::uint16_t>(column);
    t.destinationRow = static_cast<std::uint16_t>(row);
    t.marching = 1;
  }
  // One turn's marches; the troops may act again the next turn.
  void MarchOneTurn() {
    game->ContinueMarches();
    for (int t = 0; t < game->GetTroopCount(0); ++t)
      TroopRecord(0, t).flags &= static_cast<std::uint16_t>(~kTroopActed);
  }
};

TEST(MarchScenarios, AMarchPaysTheFuelOfTheCellsItWalksAndEndsQuietlyOnItsDestination) {
  Corridor f;
  OrderPort port;
  const int troop = f.Place(0, 0, 2);
  f.March(troop, 6, 2);
  f.MarchOneTurn();
  const KWTCTroopRecord& t = f.TroopRecord(0, troop);
  ASSERT_EQ(t.column, rifle_field::kMovement);
  EXPECT_EQ(t.fuel, rifle_field::kFuel - rifle_field::kMovement);
  // The movement runs out exactly on the destination: the order stands until the next turn,
  // which finds the troop there and ends the march without walking, paying or telling.
  f.MarchOneTurn();
  EXPECT_EQ(t.column, 6);
  EXPECT_EQ(t.marching, 1);
  f.MarchOneTurn();
  EXPECT_EQ(t.column, 6);
  EXPECT_EQ(t.marching, 0);
  EXPECT_EQ(t.fuel, rifle_field::kFuel - 6);
  EXPECT_TRUE(port.messages.empty());
}

TEST(MarchScenarios, AMarchSentToItsOwnCellEndsAtOnceWithoutAMessage) {
  Corridor f;
  OrderPort port;
  const int troop = f.Place(0, 2, 2);
  f.March(troop, 2, 2);
  f.MarchOneTurn();
  EXPECT_EQ(f.TroopRecord(0, troop).marching, 0);
  EXPECT_EQ(f.TroopRecord(0, troop).fuel, rifle_field::kFuel);
  EXPECT_TRUE(port.messages.empty());
}

TEST(MarchScenarios, AMarchBlockedByAnEnemyOnItsWayStopsWithItsMessage) {
  Corridor f;
  OrderPort port;
  const int troop = f.Place(0, 0, 2);
  f.March(troop, 7, 2);
  f.MarchOneTurn();
  const KWTCTroopRecord& t = f.TroopRecord(0, troop);
  EXPECT_EQ(t.column, rifle_field::kMovement);
  EXPECT_EQ(t.marching, 1);
  EXPECT_TRUE(port.messages.empty());
  // An enemy steps into the corridor: no way is left to the destination or near it.
  f.Place(1, 5, 2);
  f.MarchOneTurn();
  EXPECT_EQ(t.column, rifle_field::kMovement);
  EXPECT_EQ(t.marching, 0);
  EXPECT_EQ(t.fuel, rifle_field::kFuel - rifle_field::kMovement);
  EXPECT_EQ(port.messages, (std::vector<std::pair<int, int>>{{kEventCannotMarch, troop}}));
}

TEST(MarchScenarios, TheNextTroopGoesRoundTheTroopsThatCanStillAct) {
  RifleField f;
  OrderPort port;
  KWTCGameData& game = f.Game();
  game.GetCountry(0).participation = kCountryUserPlayed;
  for (int column = 0; column < 5; ++column) f.Place(0, column, 0);
  f.TroopRecord(0, 1).flags |= kTroopInProduction;
  f.TroopRecord(0, 4).SetActed();
  game.lastTroopChosen = -1;
  std::vector<int> chosen;
  for (int order = 0; order < 4; ++order) {
    port.selected.clear();
    game.SelectNextTroop();
    if (port.selected.empty()) break;
    const int troop = game.lastTroopChosen;
    chosen.push_back(troop);
    EXPECT_EQ(port.selected, std::vector<int>{troop});
    // The user orders the chosen troop one cell down.
    game.SelectTroop(0, troop, false);
    game.ExecuteCommandTo(f.TroopRecord(0, troop).column, 1, 0, 0, 0, false);
    game.FinishTroopAction();
    EXPECT_TRUE(f.TroopRecord(0, troop).HasFlag(kTroopActed));
  }
  EXPECT_EQ(chosen, (std::vector<int>{0, 2, 3}));
  // Every troop has acted: nothing more is chosen.
  EXPECT_EQ(game.lastTroopChosen, 3);
  EXPECT_EQ(game.actingFlag, 0);
}

}  // namespace
