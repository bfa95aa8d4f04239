// The one-bit-per-cell map mask: size, bit placement, cells outside, and Fill.
#include "model/map/map_bit_mask.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "support/test_support.h"

// Ten by three cells are 30 bits, so four bytes with two bits to spare. Fill writes whole bytes
// and sets those two as well, so code that reads the raw bytes must not take them for cells.
TEST(MapBitMask, SizeRoundsUpToWholeBytesAndFillSetsThePadding) {
  KWTCMapBitMask mask(10, 3);
  EXPECT_EQ(mask.GetByteCount(), 4);
  mask.Fill();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mask.GetBits()[i], 0xFF) << i;
  EXPECT_EQ(KWTCMapBitMask(8, 1).GetByteCount(), 1);
  EXPECT_EQ(KWTCMapBitMask(9, 1).GetByteCount(), 2);
  EXPECT_EQ(KWTCMapBitMask(128, 128).GetByteCount(), 2048);
  // A width of zero or less gives an empty mask rather than a negative size.
  EXPECT_EQ(KWTCMapBitMask(0, 5).GetByteCount(), 0);
  EXPECT_EQ(KWTCMapBitMask(-3, 5).GetByteCount(), 0);
}

TEST(MapBitMask, CellBitIsRowTimesWidthPlusColumnLowestBitFirst) {
  KWTCMapBitMask mask(10, 3);
  struct Case {
    int column, row, byte, bit;
  };
  // Cell (9, 2) is bit 2 * 10 + 9 = 29, which is byte 3, bit 5.
  const std::vector<Case> cases = {{0, 0, 0, 0}, {7, 0, 0, 7}, {9, 0, 1, 1}, {0, 1, 1, 2}, {9, 2, 3, 5}};
  for (const Case& c : cases) {
    // Starting from a full mask, one cleared cell leaves exactly one zero bit, so a wrong or
    // second change shows in some byte.
    mask.Fill();
    mask.Clear(c.column, c.row);
    for (int i = 0; i < mask.GetByteCount(); ++i) {
      const int want = i == c.byte ? 0xFF & ~(1 << c.bit) : 0xFF;
      EXPECT_EQ(mask.GetBits()[i], want) << "cell (" << c.column << ", " << c.row << ") byte " << i;
    }
    EXPECT_FALSE(mask.Test(c.column, c.row));
    mask.Set(c.column, c.row);
    EXPECT_TRUE(mask.Test(c.column, c.row));
    EXPECT_EQ(mask.GetBits()[c.byte], 0xFF);
  }
}

TEST(MapBitMask, CellsOutsideTestTrueAndAreNotChanged) {
  KWTCMapBitMask mask(10, 3);
  mask.Fill();
  for (int column = 0; column < 10; ++column) {
    for (int row = 0; row < 3; ++row) mask.Clear(column, row);
  }
  EXPECT_EQ(mask.GetBits()[3], 0xC0);  // only the two unused bits stay set
  // Column and row must each be checked, not just the bit number: (10, 0) would be bit 10, which
  // belongs to cell (0, 1), and (10, 2) would be bit 30 in the padding.
  const std::vector<std::pair<int, int>> outside = {{-1, 0}, {10, 0}, {0, -1}, {0, 3}, {10, 2}, {-1, -1}};
  for (const auto& [column, row] : outside) {
    EXPECT_TRUE(mask.Test(column, row)) << column << ", " << row;
    mask.Set(column, row);
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mask.GetBits()[i], 0) << i;
  EXPECT_EQ(mask.GetBits()[3], 0xC0);
  // Set was tried on cleared bits; Clear needs a full mask for a stray write to show.
  mask.Fill();
  for (const auto& [column, row] : outside) mask.Clear(column, row);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mask.GetBits()[i], 0xFF) << i;
}

TEST(MapBitMask, TakesItsSizeFromTheCurrentMap) {
  testing_support::TempProgramFolder folder;
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.mapHeader.width = 6;
  game.mapHeader.height = 4;
  KWTCGameData* previous = GetGameData();
  SetGameData(holder.Game());
  // Built without a size, the mask takes 6 by 4 cells from the map header: 24 bits, three bytes.
  KWTCMapBitMask mask;
  EXPECT_EQ(mask.GetWidth(), 6);
  EXPECT_EQ(mask.GetHeight(), 4);
  EXPECT_EQ(mask.GetByteCount(), 3);
  SetGameData(nullptr);
  KWTCMapBitMask none;
  EXPECT_EQ(none.GetByteCount(), 0);
  EXPECT_TRUE(none.Test(0, 0));
  // With no bytes behind it, both writes must do nothing.
  none.Fill();
  none.Set(0, 0);
  SetGameData(previous);
}
