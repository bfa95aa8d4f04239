// Tests of the ring queue of cells: first in, first out across wrap-around and growth.
#include "model/movement/hex_queue.h"

#include <gtest/gtest.h>

TEST(HexQueue, KeepsOrderAcrossWrapAndGrowth) {
  KWTCHexQueue queue(16);
  int nextIn = 0;
  int nextOut = 0;
  // Push three, pop two, so the pending entries wrap round the ring and outgrow it several times.
  for (int round = 0; round < 20000; ++round) {
    for (int i = 0; i < 3; ++i, ++nextIn) queue.Push({nextIn, -nextIn});
    for (int i = 0; i < 2; ++i, ++nextOut) {
      ASSERT_FALSE(queue.IsEmpty());
      const KWTCHexPos front = queue.Front();
      ASSERT_EQ(front.column, nextOut);
      ASSERT_EQ(front.row, -nextOut);
      queue.Pop();
    }
  }
  EXPECT_EQ(queue.Size(), 20000u);
  EXPECT_GE(queue.Capacity(), 20000u);
  while (!queue.IsEmpty()) {
    ASSERT_EQ(queue.Front().column, nextOut++);
    queue.Pop();
  }
  EXPECT_EQ(nextOut, nextIn);
}

TEST(HexQueue, FullRingIsNotEmpty) {
  // The ring of the game's design looks empty when exactly its size is pending; this one grows.
  KWTCHexQueue queue;
  const int count = static_cast<int>(KWTCHexQueue::kInitialCapacity);
  for (int i = 0; i < count; ++i) queue.Push({i, 0});
  EXPECT_FALSE(queue.IsEmpty());
  queue.Push({count, 0});
  EXPECT_EQ(queue.Size(), static_cast<std::size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) {
    ASSERT_EQ(queue.Front().column, i);
    queue.Pop();
  }
  EXPECT_TRUE(queue.IsEmpty());
}
