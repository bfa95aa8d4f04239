// Tests of the hex-area walk, its finishing sorts and draws, and the troop-centred base.
#include "model/search/hex_scanner.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "model/game_state.h"
#include "model/map/map_cell.h"
#include "model/movement/move_range.h"
#include "platform/crt_rand.h"
#include "support/test_support.h"
#include "tests/model/support/scenes.h"

namespace {

// Records every visit in order, with the ring it was made in; can stop on a chosen cell.
class VisitRecorder : public KWTCHexScanner {
 public:
  explicit VisitRecorder(KWTCGameData* game) : KWTCHexScanner(game) {}
  std::vector<KWTCHexPos> cells;
  std::vector<int> rings;
  // The default lies off the map and the walk visits only cells on it, so a recorder that leaves
  // this alone never stops itself.
  KWTCHexPos stopAt{-1, -1};
  // Cells that count as "something" for ring continuation.
  std::vector<KWTCHexPos> qualifying;

 protected:
  // The cell is recorded before the stop test, so the stopping cell is itself the last entry.
  // cells and rings grow together and share their indexes.
  void Visit(int column, int row) override {
    cells.push_back({column, row});
    rings.push_back(ringCounter);
    if (KWTCHexPos{column, row} == stopAt) stop = 1;
    for (const KWTCHexPos& cell : qualifying) {
      // Set here but not cleared here: the walk has to reset the flag for each new ring, or one
      // qualifying cell would keep all later rings going.
      if (cell == KWTCHexPos{column, row}) ringHadSomething = 1;
    }
  }
};

class HexScannerTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the folder exists before the map
  // and outlives it. game refers into map and has to come after it.
  testing_support::TempProgramFolder folder;
  small_game::SmallGame map{move_test::kMoveMap};
  KWTCGameState& game = map.State();
};

TEST_F(HexScannerTest, RingOneGoesRoundFromTheLeftClockwise) {
  // Both row parities: odd rows are shifted right.
  struct Case {
    int column, row;
    std::vector<KWTCHexPos> ring;
  };
  // The parity shows in the upper neighbours: from row 4, column 5 they are columns 4 and 5, from
  // row 5, column 5 they are columns 5 and 6.
  for (const Case& c : std::vector<Case>{
           {5, 4, {{4, 4}, {4, 3}, {5, 3}, {6, 4}, {5, 5}, {4, 5}}},
           {5, 5, {{4, 5}, {5, 4}, {6, 4}, {6, 5}, {6, 6}, {5, 6}}},
       }) {
    VisitRecorder walk(map.game.get());
    // Leaves the centre out, so that the recorded cells can be compared with the ring alone.
    walk.minimumRadius = 1;
    walk.Scan(c.column, c.row, 1);
    EXPECT_EQ(walk.cells, c.ring) << c.column << "," << c.row;
  }
}

TEST_F(HexScannerTest, EveryRingHoldsItsCellsOnceAtItsDistance) {
  VisitRecorder walk(map.game.get());
  walk.Scan(6, 5, 4);
  // Ring r has 6r cells, 61 in all with the centre. This holds only where radius 4 stays on the
  // map, here columns 2 to 10 and rows 1 to 9.
  ASSERT_EQ(walk.cells.size(), 1u + 6 + 12 + 18 + 24);
  for (std::size_t i = 0; i < walk.cells.size(); ++i) {
    EXPECT_EQ(GetHexDistance(6, 5, walk.cells[i].column, walk.cells[i].row), walk.rings[i]);
    // Distinct cells, each at its ring's distance, together with the total of 61 leave no room for
    // a missing cell.
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(walk.cells[i] == walk.cells[j]);
  }
  // The lower-left corner of each ring comes last.
  EXPECT_EQ(walk.cells.back(), (KWTCHexPos{4, 9}));
}

TEST_F(HexScannerTest, RadiusZeroAndTheMinimumRadius) {
  VisitRecorder centre(map.game.get());
  centre.Scan(3, 3, 0);
  EXPECT_EQ(centre.cells, (std::vector<KWTCHexPos>{{3, 3}}));
  VisitRecorder nothing(map.game.get());
  nothing.minimumRadius = 1;
  // The centre counts as ring 0, so a minimum above the radius leaves nothing to visit.
  nothing.Scan(3, 3, 0);
  EXPECT_TRUE(nothing.cells.empty());
  VisitRecorder outer(map.game.get());
  outer.minimumRadius = 2;
  outer.Scan(5, 5, 2);
  EXPECT_EQ(outer.cells.size(), 12u);
  EXPECT_EQ(outer.ringCounter, 2);
}

TEST_F(HexScannerTest, TheCornerVisitsOnlyCellsOnTheMapInRingOrder) {
  VisitRecorder walk(map.game.get());
  walk.Scan(0, 0, 2);
  // Ring 1 keeps two of its six cells and ring 2 four of its twelve. Cells off the map are skipped
  // without ending the walk or changing the order of the others.
  EXPECT_EQ(walk.cells, (std::vector<KWTCHexPos>{{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}, {1, 2}, {0, 2}}));
  EXPECT_EQ(walk.ringCounter, 2);
}

TEST_F(HexScannerTest, StopOnTheCentreEndsBeforeRingOne) {
  VisitRecorder walk(map.game.get());
  walk.stopAt = {4, 4};
  walk.Scan(4, 4, 3);
  EXPECT_EQ(walk.cells.size(), 1u);
  EXPECT_EQ(walk.ringCounter, 0);
  VisitRecorder inRing(map.game.get());
  inRing.stopAt = {5, 3};  // third cell of ring 1 around (5, 4)
  inRing.Scan(5, 4, 3);
  // The centre plus (4, 4), (4, 3) and (5, 3): the stop takes effect inside the ring, not at its
  // end.
  EXPECT_EQ(inRing.cells.size(), 4u);
}

TEST_F(HexScannerTest, RingContinuationEndsAfterARingWithNothing) {
  VisitRecorder walk(map.game.get());
  // The centre does not qualify either, yet ring 1 is still walked: the test for an empty ring
  // starts with ring 1.
  walk.ringContinuation = 1;
  walk.Scan(5, 4, 3);
  // Ring 1 had nothing: ring 2 is never walked.
  EXPECT_EQ(walk.cells.size(), 7u);
  VisitRecorder longer(map.game.get());
  longer.ringContinuation = 1;
  longer.qualifying = {{4, 4}};  // in ring 1 only
  longer.Scan(5, 4, 3);
  // Ring 1 qualifies and so lets ring 2 be walked. Ring 2 has nothing, so ring 3 is left out
  // although the radius allows it.
  EXPECT_EQ(longer.cells.size(), 1u + 6 + 12);
}

TEST_F(HexScannerTest, AScannerScannedTwiceCountsItsRingsAgain) {
  VisitRecorder walk(map.game.get());
  walk.Scan(5, 4, 2);
  walk.Scan(5, 4, 2);
  // The counter starts afresh, giving 2 and not 4. The recorder's own lists are not cleared
  // between scans and hold both walks.
  EXPECT_EQ(walk.ringCounter, 2);
}

// A scanner whose list the test fills.
class ListScanner : public KWTCHexScanner {
 public:
  explicit ListScanner(KWTCGameData* game) : KWTCHexScanner(game) {}
  // The row is fixed at 0 and the column serves as the entry's label, so Columns() shows where
  // each entry ended up after a sort or draw.
  void Add(int column, std::int32_t value, std::int32_t extra = 0) { AddResult(column, 0, value, extra); }
  std::vector<int> Columns() const {
    std::vector<int> columns;
    for (const KWTCHexResult& entry : results_) columns.push_back(entry.column);
    return columns;
  }
};

TEST_F(HexScannerTest, SortsTakeTheLaterEntryOnTiesAndCompareValuesUnsigned) {
  ListScanner asc(map.game.get());
  asc.Add(0, 5);
  asc.Add(1, 3);
  asc.Add(2, 3);
  asc.SortByValueAsc();
  EXPECT_EQ(asc.Columns(), (std::vector<int>{2, 1, 0}));

  ListScanner unsignedOrder(map.game.get());
  unsignedOrder.Add(0, -1);
  unsignedOrder.Add(1, 7);
  unsignedOrder.Add(2, 0);
  unsignedOrder.SortByValueAsc();
  // As an unsigned number -1 is 0xFFFFFFFF, the largest value, so it comes after 0 and 7.
  EXPECT_EQ(unsignedOrder.Columns(), (std::vector<int>{2, 1, 0}));

  ListScanner desc(map.game.get());
  desc.Add(0, 3);
  desc.Add(1, 9);
  desc.Add(2, 3);
  desc.Add(3, 9);
  desc.SortByValueDesc();
  // Ties are not simply reversed. Entry 3 swaps places with entry 0, which then stands behind
  // entry 2 and is the later of the two 3s when their turn comes. A sort that only reversed ties
  // would give 3, 1, 2, 0.
  EXPECT_EQ(desc.Columns(), (std::vector<int>{3, 1, 0, 2}));

  ListScanner extra(map.game.get());
  extra.Add(0, 0, 1);
  extra.Add(1, 0, -2);
  extra.Add(2, 0, 1);
  extra.SortByExtraAsc();
  // The extra is compared signed, unlike the value: -2 comes before 1.
  EXPECT_EQ(extra.Columns(), (std::vector<int>{1, 2, 0}));
}

TEST(HexScannerSort, TheFastSortGivesTheSelectionSortsOrder) {
  // A fixed seed gives the same lists on each run, so a failure can be repeated.
  std::mt19937 random(11);
  for (const KWTCHexSortKey key : {KWTCHexSortKey::kValueAsc, KWTCHexSortKey::kValueDesc, KWTCHexSortKey::kExtraAsc}) {
    for (const int count : {0, 1, 2, 47, 48, 49, 100, 331, 1000}) {
      for (const int spread : {2, 10, 1000}) {
        std::vector<KWTCHexResult> list;
        for (int i = 0; i < count; ++i) {
          // A spread of 2 gives only 0 and 1, which makes long runs of ties. The wider spreads are
          // shifted down by one to include -1, which the value sorts must treat as the largest.
          const int value = static_cast<int>(random() % spread) - (spread > 2 ? 1 : 0);
          list.push_back({static_cast<std::int16_t>(i), 0, value, static_cast<std::int32_t>(random() % spread) - 1});
        }
        // Copied before either sort runs, because the order of ties depends on the starting order.
        std::vector<KWTCHexResult> literal = list;
        SelectionSortHexResults(literal, key);
        SortHexResults(list, key);
        for (int i = 0; i < count; ++i) {
          // Columns are the original positions and unique within a list, so comparing them alone
          // also checks the order of ties.
          ASSERT_EQ(list[static_cast<std::size_t>(i)].column, literal[static_cast<std::size_t>(i)].column)
              << "count " << count << " spread " << spread << " position " << i;
        }
      }
    }
  }
}

TEST_F(HexScannerTest, ShuffleLeadingTiesLeavesDistinctLeadersAndDrawsNothing) {
  platform::CrtSrand(5);
  game.randomTable.Fill();
  ListScanner list(map.game.get());
  list.Add(0, 1);
  list.Add(1, 2);
  list.Add(2, 2);
  // The single 1 leads alone. The two 2s behind it are tied but are not leaders, so they stay in
  // place and cost no draw.
  list.ShuffleLeadingTies();
  EXPECT_EQ(list.Columns(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(game.randomTable.GetGroupCursor(), 0);
  ListScanner empty(map.game.get());
  empty.SortByValueAscShuffleTies();
  // An empty list yields the off-map position and leaves the random table's cursor where it was.
  EXPECT_EQ(empty.PickRandomResult(), (KWTCHexPos{-1, -1}));
  EXPECT_EQ(game.randomTable.GetGroupCursor(), 0);
}

// The draws of each finisher, counted on the table's cursor, and their results repeated from the
// same table.
TEST_F(HexScannerTest, ShuffledResultsRepeatFromTheSameRandomTable) {
  // Reseeding and refilling in each run puts the table and its cursor back to the same start;
  // without this the second run would draw other numbers.
  auto run = [&](int finisher) {
    platform::CrtSrand(77);
    game.randomTable.Fill();
    ListScanner list(map.game.get());
    // Columns 0, 3, 6 and 9 get value 0 and the rest their own distinct number, so exactly four
    // entries tie for the lead.
    for (int i = 0; i < 12; ++i) list.Add(i, i % 3 == 0 ? 0 : i);
    switch (finisher) {
      case 0:
        list.SortByValueAscJitter();
        break;
      case 1:
        list.SortByValueAscShuffleTies();
        break;
      case 2:
        list.ShuffleResults();
        break;
      default:
        // The pick does not change the list, so the picked column is appended as a thirteenth
        // entry to let the comparison of Columns() see it.
        list.Add(list.PickRandomResult().column, 0);
        break;
    }
    return std::make_pair(list.Columns(), game.randomTable.GetGroupCursor());
  };
  for (int finisher = 0; finisher < 4; ++finisher) {
    const auto first = run(finisher);
    const auto second = run(finisher);
    EXPECT_EQ(first, second) << finisher;
  }
  // ShuffleResults draws once per entry; ShuffleLeadingTies once per tied leader (4 zeros here).
  EXPECT_EQ(run(2).second, 12);
  EXPECT_EQ(run(1).second, 4);
  EXPECT_EQ(run(3).second, 1);
  // The jitter draws once per entry plus once per swap.
  EXPECT_GE(run(0).second, 12);
}

TEST_F(HexScannerTest, TheTroopScannerBuildsItsRangeWithTheTroopsReach) {
  map.Fill(move_test::kPlain);
  const int troop = map.AddTroop({.country = 0, .weapon = move_test::kInfantry, .column = 5, .row = 4});
  // With no range passed in, the scanner makes and computes its own, starting from the troop's
  // cell.
  KWTCTroopHexScanner scanner(0, troop, nullptr, map.game.get());
  EXPECT_TRUE(scanner.ownsRange);
  EXPECT_EQ(scanner.reach, 10);
  EXPECT_EQ(scanner.routeMoveType, move_test::kMoveFoot);
  EXPECT_EQ(scanner.Range().GetCost(5, 4), 0);
  EXPECT_EQ(scanner.Range().GetCost(7, 4), 2);
  EXPECT_TRUE(scanner.Range().CanStopAt(6, 4));

  // The given cell replaces the troop's own as the start, and 3 is the budget: (4, 1) costs
  // exactly 3, while (5, 1) would cost 4 and reads -1, the mark of an unreached cell.
  KWTCTroopHexScanner from(0, troop, KWTCHexPos{1, 1}, 3, map.game.get());
  EXPECT_EQ(from.Range().GetCost(1, 1), 0);
  EXPECT_EQ(from.Range().GetCost(4, 1), 3);
  EXPECT_EQ(from.Range().GetCost(5, 1), -1);

  KWTCMoveRange borrowed(0, troop, map.game.get());
  borrowed.budget = 1;
  borrowed.Compute();
  // The reach is the 4 passed here, not the range's budget of 1. The scanner refers to the
  // caller's range without copying it, so that range must be computed first and outlive the
  // scanner.
  KWTCTroopHexScanner reach(0, troop, 4, &borrowed, map.game.get());
  EXPECT_FALSE(reach.ownsRange);
  EXPECT_EQ(reach.reach, 4);
  EXPECT_EQ(&reach.Range(), &borrowed);

  // Ship movement types above 15 measure their supply distances as tracked vehicles.
  const int ship = map.AddTroop({.country = 0, .weapon = move_test::kShip, .column = 0, .row = 0});
  KWTCTroopHexScanner sea(0, ship, nullptr, map.game.get());
  EXPECT_EQ(sea.routeMoveType, 7);
}

TEST_F(HexScannerTest, TheCandidateListSortsWhatTheCallerAdds) {
  KWTCCandidateList list(1, 2, 3, map.game.get());
  list.Add(1, 1, 4, 0);
  list.Add(2, 1, 9, 0);
  list.Add(3, 1, 4, 0);
  // The scan returns the three entries added by hand, sorted by value downwards: 9 first, then
  // column 3 before column 1 because the later of two ties wins.
  EXPECT_EQ(list.Scan(0, 0, 0), 3);
  int column = 0, row = 0;
  ASSERT_TRUE(list.GetResultHex(0, column, row));
  EXPECT_EQ(column, 2);
  ASSERT_TRUE(list.GetResultHex(1, column, row));
  EXPECT_EQ(column, 3);
  // Valid indexes are 0 to 2; one past the end is refused by the return value.
  EXPECT_FALSE(list.GetResultHex(3, column, row));
  EXPECT_EQ(list.values[2], 3);
}

}  // namespace
