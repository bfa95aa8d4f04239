// The turn order: country order under the built-in rules, the shuffle of rule 43 and the turn-boundary swap that rule
// 49 skips.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/rule_switches.h"
#include "model/turns/game_progress.h"
#include "platform/crt_rand.h"

namespace {

using Order = std::vector<int>;

// Position i holds country i. The list serves both as a starting order and as the expected result
// wherever nothing should have moved.
const Order kCountryOrder = {0, 1, 2, 3, 4, 5, 6, 7};

// Answers the scripted values in turn and records the bounds each draw asked for.
struct ScriptedDraws {
  std::vector<int> values;
  std::vector<std::pair<int, int>> asked;

  // The returned function captures this, so the ScriptedDraws object must stay alive and in place
  // for as long as the draw source is used.
  KWTCRandomDraw Source() {
    return [this](int lo, int hi) {
      // Recording comes first, so size() - 1 is the index of the current draw: the first call
      // reads values[0]. A draw beyond the script makes at() throw instead of returning garbage.
      asked.emplace_back(lo, hi);
      return values.at(asked.size() - 1);
    };
  }
};

// Runs one shuffle on plain arrays, without a game. thisTurn needs eight entries, while
// activeCountries may be empty. Besides returning the next order, it checks that exactly eight
// draws were made, each with the bounds 0 and 7, whatever the active countries are.
Order NextOrder(const Order& thisTurn, const std::vector<int>& activeCountries, bool keepShuffle,
                const std::vector<int>& draws) {
  std::uint8_t order[kCountryCount];
  std::uint8_t next[kCountryCount];
  bool active[kCountryCount] = {};
  for (int i = 0; i < kCountryCount; ++i) order[i] = static_cast<std::uint8_t>(thisTurn[static_cast<std::size_t>(i)]);
  for (int country : activeCountries) active[country] = true;
  ScriptedDraws script{draws, {}};
  ShuffleTurnOrderOf(order, next, active, true, keepShuffle, script.Source());
  EXPECT_EQ(script.asked, (std::vector<std::pair<int, int>>(8, {0, 7})));
  return Order(next, next + kCountryCount);
}

Order TurnOrderOf(const KWTCGameProgress& progress) {
  Order order;
  for (int i = 0; i < kCountryCount; ++i) order.push_back(progress.GetTurnOrder(i));
  return order;
}

// Only the listed countries are marked as taking part and in play; the others still hold a place
// in the turn order. Callers must keep the returned holder, because the game pointers they take
// from it point into it.
std::unique_ptr<KWTCGameHolder> MakeGame(const std::vector<int>& activeCountries) {
  auto holder = std::make_unique<KWTCGameHolder>();
  KWTCGameState* game = &holder->State();
  for (int country : activeCountries) {
    game->countries[country].participation = kCountryComputerPlayed;
    game->countries[country].inPlayState = 1;
  }
  // The fixed seed has to come before Fill, which draws from this generator. Two games made here
  // therefore get the same random table, on which the replay in the rule 43 test depends.
  platform::CrtSrand(20240611);
  game->randomTable.Fill();
  return holder;
}

}  // namespace

TEST(TurnOrder, BuiltInRulesKeepCountryOrderEveryTurnWithoutDrawing) {
  auto gameHolder = MakeGame({0, 1, 2, 3, 4, 5, 6, 7});
  KWTCGameState* game = &gameHolder->State();
  game->progress->StartFirstTurn(game);
  for (int turn = 1; turn <= 6; ++turn) {
    EXPECT_EQ(TurnOrderOf(*game->progress), kCountryOrder) << "turn " << turn;
    for (int i = 0; i < kCountryCount; ++i) EXPECT_EQ(game->progress->GetNextTurnOrder(i), i);
    game->progress->NextTurn(game);
  }
  // A cursor still at 0 after six turns shows that the built-in order leaves the random table
  // untouched, so later random results do not shift.
  EXPECT_EQ(game->randomTable.GetGroupCursor(), 0);
}

// Position i is swapped with position draws[i], for i from 0 to 7. With draws of 1 throughout, the
// first step gives 1, 0, 2, 3 and so on, the second changes nothing, and from the third on each
// country leaves position 1 for the one at i, which ends in 1, 7, 0, 2, 3, 4, 5, 6. The draws 7 to
// 0 make each swap twice and so restore the order.
TEST(TurnOrder, ShuffleSwapsEachPositionWithADrawnOne) {
  struct Case {
    std::vector<int> draws;
    Order want;
  };
  for (const Case& c : std::vector<Case>{
           {{0, 1, 2, 3, 4, 5, 6, 7}, kCountryOrder},
           {{1, 1, 1, 1, 1, 1, 1, 1}, {1, 7, 0, 2, 3, 4, 5, 6}},
           {{7, 0, 0, 0, 0, 0, 0, 0}, {0, 7, 1, 2, 3, 4, 5, 6}},
           {{7, 6, 5, 4, 3, 2, 1, 0}, kCountryOrder},
       }) {
    EXPECT_EQ(NextOrder(kCountryOrder, {0, 1, 2, 3, 4, 5, 6, 7}, true, c.draws), c.want);
  }
}

// After the shuffle, if the first active country is the one that moved last this turn, it changes
// places with the next active one. With country 1 inactive, 7, 1, 2 becomes 2, 1, 7: the inactive
// country keeps its position.
TEST(TurnOrder, LastMoverOfATurnDoesNotMoveFirstInTheNext) {
  // Draws that bring country 7 to the front: 7, 1, 2, 3, 4, 5, 6, 0.
  const std::vector<int> sevenFirst = {7, 1, 2, 3, 4, 5, 6, 7};
  // Draws that give 7, 6, 2, 3, 4, 5, 1, 0.
  const std::vector<int> sevenSixFirst = {7, 6, 2, 3, 4, 5, 6, 7};
  struct Case {
    const char* name;
    Order thisTurn;
    // Decides both who moved last and who moves first. With country 7 inactive, country 6 is the
    // last mover of the plain order, so 7, 6, 2 becomes 7, 2, 6.
    std::vector<int> active;
    std::vector<int> draws;
    bool keepShuffle;
    Order want;
  };
  for (const Case& c : std::vector<Case>{
           {"swapped with the next active",
            kCountryOrder,
            {0, 1, 2, 3, 4, 5, 6, 7},
            sevenFirst,
            false,
            {1, 7, 2, 3, 4, 5, 6, 0}},
           {"inactive countries are passed over",
            kCountryOrder,
            {0, 2, 3, 4, 5, 6, 7},
            sevenFirst,
            false,
            {2, 1, 7, 3, 4, 5, 6, 0}},
           {"rule 49 keeps the shuffle",
            kCountryOrder,
            {0, 1, 2, 3, 4, 5, 6, 7},
            sevenFirst,
            true,
            {7, 1, 2, 3, 4, 5, 6, 0}},
           {"another country moved last",
            {7, 6, 5, 4, 3, 2, 1, 0},
            {0, 1, 2, 3, 4, 5, 6, 7},
            sevenFirst,
            false,
            {7, 1, 2, 3, 4, 5, 6, 0}},
           {"the last active mover counts",
            kCountryOrder,
            {0, 1, 2, 3, 4, 5, 6},
            sevenSixFirst,
            false,
            {7, 2, 6, 3, 4, 5, 1, 0}},
           {"a lone country has no one to swap with",
            kCountryOrder,
            {0},
            {0, 1, 2, 3, 4, 5, 6, 7},
            false,
            kCountryOrder},
           {"no active country", kCountryOrder, {}, sevenFirst, false, {7, 1, 2, 3, 4, 5, 6, 0}},
       }) {
    EXPECT_EQ(NextOrder(c.thisTurn, c.active, c.keepShuffle, c.draws), c.want) << c.name;
  }
}

TEST(TurnOrder, Rule43ShufflesFromTheSecondTurnOn) {
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleShuffleTurnOrder, 1);
  auto gameHolder = MakeGame({0, 2, 3, 5, 6});
  KWTCGameState* game = &gameHolder->State();
  auto isActive = [&game](int country) { return game->countries[country].inPlayState == 1; };
  KWTCGameProgress& progress = *game->progress;
  progress.StartFirstTurn(game);
  // StartFirstTurn leaves the plain order even with the rule on; the first shuffle comes with
  // NextTurn.
  EXPECT_EQ(TurnOrderOf(progress), kCountryOrder);

  std::vector<Order> orders;
  for (int turn = 2; turn <= 40; ++turn) {
    const Order previous = TurnOrderOf(progress);
    const int cursor = game->randomTable.GetGroupCursor();
    progress.NextTurn(game);
    // Eight draws a turn, from the game's random table.
    EXPECT_EQ(game->randomTable.GetGroupCursor(), cursor + 8);
    const Order order = TurnOrderOf(progress);
    Order sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // Swaps may only rearrange, so the sorted order must again be 0 to 7, with no country lost or
    // doubled.
    ASSERT_EQ(sorted, kCountryOrder) << "turn " << turn;
    // The reverse search skips inactive countries at the end of the order. Dereferencing the
    // result needs at least one active country, and here there are five.
    const int lastBefore = *std::find_if(previous.rbegin(), previous.rend(), isActive);
    const int firstNow = *std::find_if(order.begin(), order.end(), isActive);
    EXPECT_NE(firstNow, lastBefore) << "turn " << turn;
    orders.push_back(order);
  }
  EXPECT_NE(std::count(orders.begin(), orders.end(), kCountryOrder), static_cast<long>(orders.size()));

  // The same table gives the same orders.
  auto againHolder = MakeGame({0, 2, 3, 5, 6});
  // The rule override is still in scope, so this second game shuffles too and must repeat the
  // recorded orders turn by turn.
  KWTCGameState* again = &againHolder->State();
  again->progress->StartFirstTurn(again);
  for (const Order& order : orders) {
    again->progress->NextTurn(again);
    EXPECT_EQ(TurnOrderOf(*again->progress), order);
  }
}

// All eight countries are active, so positions 7 and 0 are the last and first movers without any
// search. Over 79 turn changes at least one repeat must occur, which the swap would have
// prevented.
TEST(TurnOrder, Rule49LetsTheLastMoverGoFirst) {
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleShuffleTurnOrder, 1);
  rules.Set(kRuleKeepShuffledOrder, 1);
  auto gameHolder = MakeGame({0, 1, 2, 3, 4, 5, 6, 7});
  KWTCGameState* game = &gameHolder->State();
  KWTCGameProgress& progress = *game->progress;
  progress.StartFirstTurn(game);
  int repeats = 0;
  for (int turn = 2; turn <= 80; ++turn) {
    const int lastBefore = progress.GetTurnOrder(7);
    progress.NextTurn(game);
    if (progress.GetTurnOrder(0) == lastBefore) ++repeats;
  }
  EXPECT_GT(repeats, 0);
}

TEST(TurnOrder, PositionsOfCountries) {
  auto progress = std::make_unique<KWTCGameProgress>();
  const Order order = {3, 1, 4, 0, 5, 2, 6, 7};
  for (int i = 0; i < kCountryCount; ++i)
    progress->turnOrder[i] = static_cast<std::uint8_t>(order[static_cast<std::size_t>(i)]);
  struct Case {
    int country, position;
  };
  // FindTurnPosition is the inverse of GetTurnOrder: country 3 stands at position 0 and country 0
  // at position 3. Numbers outside 0 to 7 give the absent mark, not a neighbouring byte.
  for (const Case& c : std::vector<Case>{{3, 0}, {0, 3}, {7, 7}, {8, kTurnPositionAbsent}, {-1, kTurnPositionAbsent}}) {
    EXPECT_EQ(progress->FindTurnPosition(c.country), c.position) << c.country;
  }
  EXPECT_EQ(progress->GetTurnOrder(2), 4);
  EXPECT_EQ(progress->GetTurnOrder(8), -1);
  EXPECT_EQ(progress->GetTurnOrder(-1), -1);
  EXPECT_EQ(progress->GetNextTurnOrder(8), -1);
}
