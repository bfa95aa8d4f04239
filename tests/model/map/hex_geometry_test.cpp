// Hex geometry: neighbours at the map's edges, opposite directions, and distance against a walk.
#include "model/map/hex_geometry.h"

#include <gtest/gtest.h>

#include <queue>
#include <vector>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "support/test_support.h"

namespace {

// Both parts are -1, which no cell on the map can have, so one comparison is enough to recognise a
// missing neighbour.
constexpr KWTCHexPos kNone{-1, -1};

// Steps from a cell to every cell of the map, by a breadth-first walk over the neighbours.
std::vector<int> WalkDistances(const KWTCMapSize& map, KWTCHexPos from) {
  // Cells lie row by row. The -1 marks a cell not reached yet and doubles as the visited flag; if
  // a cell stayed unreached, its -1 could never equal a real distance and the comparison would
  // fail.
  std::vector<int> steps(map.width * map.height, -1);
  std::queue<KWTCHexPos> open;
  steps[from.row * map.width + from.column] = 0;
  open.push(from);
  // The queue hands out cells in order of their distance, so the first arrival at a cell is also
  // the shortest and later ones are skipped.
  while (!open.empty()) {
    const KWTCHexPos at = open.front();
    open.pop();
    for (int direction = 0; direction < kHexDirectionCount; ++direction) {
      const KWTCHexPos next = GetNeighbourHex(map, at.column, at.row, direction);
      // This has to come before the indexing below, since row -1 would give a negative index.
      if (next == kNone) continue;
      int& known = steps[next.row * map.width + next.column];
      if (known >= 0) continue;
      known = steps[at.row * map.width + at.column] + 1;
      open.push(next);
    }
  }
  return steps;
}

}  // namespace

TEST(HexNeighbour, EdgesOfTheMapGiveNone) {
  const KWTCMapSize map{6, 4};
  struct Case {
    int column, row, direction;
    KWTCHexPos want;
  };
  // Odd rows lie half a hex to the right, so diagonal steps depend on the row. Lower left (1) from
  // (2, 2) goes to column 1, but from (0, 1) it stays in column 0 and is on the map even at the
  // left edge. Lower right (2) from (5, 1) would need column 6 and gives none, while from (5, 2)
  // it reaches (5, 3).
  const std::vector<Case> cases = {
      {0, 1, 1, {0, 2}}, {0, 0, 1, kNone},  {5, 0, 4, kNone},  {0, 0, 0, kNone},  {0, 0, 5, kNone},  {0, 0, 2, {0, 1}},
      {0, 1, 0, kNone},  {0, 1, 5, {0, 0}}, {0, 1, 4, {1, 0}}, {5, 1, 3, kNone},  {5, 1, 2, kNone},  {5, 1, 4, kNone},
      {5, 1, 1, {5, 2}}, {5, 1, 5, {5, 0}}, {5, 2, 2, {5, 3}}, {5, 2, 3, kNone},  {0, 3, 1, kNone},  {0, 3, 2, kNone},
      {2, 3, 4, {3, 2}}, {2, 3, 5, {2, 2}}, {2, 2, 0, {1, 2}}, {2, 2, 1, {1, 3}}, {2, 2, 2, {2, 3}}, {2, 2, 3, {3, 2}},
      {2, 2, 4, {2, 1}}, {2, 2, 5, {1, 1}},
  };
  for (const Case& c : cases) {
    const KWTCHexPos got = GetNeighbourHex(map, c.column, c.row, c.direction);
    EXPECT_EQ(got, c.want) << "(" << c.column << ", " << c.row << ") direction " << c.direction << " gave ("
                           << got.column << ", " << got.row << ")";
  }
}

TEST(HexNeighbour, DirectionOutOfRangeGivesTheCellItselfOrNone) {
  const KWTCMapSize map{6, 4};
  // An unknown direction moves by nothing, and the result is then checked against the map like any
  // other. So (2, 1) comes back unchanged, while (6, 1) on a map six wide gives none.
  EXPECT_EQ(GetNeighbourHex(map, 2, 1, 6), (KWTCHexPos{2, 1}));
  EXPECT_EQ(GetNeighbourHex(map, 2, 1, -1), (KWTCHexPos{2, 1}));
  EXPECT_EQ(GetNeighbourHex(map, 6, 1, 6), kNone);
  EXPECT_EQ(GetNeighbourHex(map, -1, 0, 7), kNone);
  // A cell outside the map still has its neighbours on the map.
  EXPECT_EQ(GetNeighbourHex(map, -1, 0, 3), (KWTCHexPos{0, 0}));
}

// Opposite directions are three apart, such as 1 and 4. A diagonal step changes between odd and
// even rows, so the way back uses the other column offset: (2, 2) goes by 1 to (1, 3), and from
// there 4 adds a column and returns to (2, 2).
TEST(HexNeighbour, OppositeDirectionLeadsBack) {
  const KWTCMapSize map{9, 7};
  for (int row = 0; row < map.height; ++row) {
    for (int column = 0; column < map.width; ++column) {
      for (int direction = 0; direction < kHexDirectionCount; ++direction) {
        const KWTCHexPos next = GetNeighbourHex(map, column, row, direction);
        if (next == kNone) continue;
        EXPECT_EQ(GetNeighbourHex(map, next.column, next.row, OppositeHexDirection(direction)),
                  (KWTCHexPos{column, row}))
            << column << ", " << row << " direction " << direction;
      }
    }
  }
}

TEST(HexNeighbour, CurrentMapSizeComesFromTheMapHeader) {
  // Declared first, the folder is destroyed last and outlives the holder.
  testing_support::TempProgramFolder folder;
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.mapHeader.width = 3;
  game.mapHeader.height = 2;
  // The current game is a global pointer. It must be put back before the holder goes out of scope,
  // or later tests would use a destroyed game.
  KWTCGameData* previous = GetGameData();
  SetGameData(holder.Game());
  EXPECT_EQ(GetNeighbourHex(1, 0, 3), (KWTCHexPos{2, 0}));
  EXPECT_EQ(GetNeighbourHex(2, 0, 3), kNone);
  EXPECT_EQ(GetNeighbourHex(0, 1, 2), kNone);
  // The size is read at each call, so widening the map makes (3, 0) appear at once.
  game.mapHeader.width = 4;
  EXPECT_EQ(GetNeighbourHex(2, 0, 3), (KWTCHexPos{3, 0}));
  SetGameData(previous);
  // Without a game object there is no map, so no neighbour.
  SetGameData(nullptr);
  EXPECT_EQ(GetNeighbourHex(1, 0, 3), kNone);
  SetGameData(previous);
}

TEST(HexDistance, KnownPairs) {
  struct Case {
    KWTCHexPos from, to;
    int steps;
  };
  // Each row step can also shift the column by half a hex. From (4, 4) to (0, 0), four row steps
  // cover two columns and two more steps remain, which makes 6. From (0, 1) to (3, 5), four rows
  // bring the column to 2 and one step east makes 5.
  const std::vector<Case> cases = {
      {{0, 0}, {1, 1}, 2}, {{1, 0}, {0, 1}, 1}, {{3, 3}, {3, 3}, 0}, {{0, 0}, {5, 0}, 5},
      {{0, 0}, {0, 4}, 4}, {{0, 1}, {1, 0}, 1}, {{0, 1}, {3, 5}, 5}, {{4, 4}, {0, 0}, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetHexDistance(c.from, c.to), c.steps)
        << "(" << c.from.column << ", " << c.from.row << ") to (" << c.to.column << ", " << c.to.row << ")";
  }
}

TEST(HexDistance, MatchesAWalkBetweenEveryPairOfCells) {
  const KWTCMapSize map{9, 7};
  for (int fromRow = 0; fromRow < map.height; ++fromRow) {
    for (int fromColumn = 0; fromColumn < map.width; ++fromColumn) {
      // The walk knows only the neighbour function, so it checks the distance formula
      // independently. It also cannot leave the map, which shows that the shortest way between two
      // cells never needs to.
      const std::vector<int> steps = WalkDistances(map, {fromColumn, fromRow});
      for (int toRow = 0; toRow < map.height; ++toRow) {
        for (int toColumn = 0; toColumn < map.width; ++toColumn) {
          // ASSERT stops at the first wrong pair, where EXPECT could print thousands of failures
          // for one mistake.
          ASSERT_EQ(GetHexDistance(fromColumn, fromRow, toColumn, toRow), steps[toRow * map.width + toColumn])
              << "(" << fromColumn << ", " << fromRow << ") to (" << toColumn << ", " << toRow << ")";
        }
      }
    }
  }
}
