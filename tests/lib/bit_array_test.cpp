// The bit array: layout, clearing on allocation, and indexes outside the array.
#include "lib/bit_array.h"

#include <gtest/gtest.h>

TEST(BitArray, SetsAndTestsSingleBitsAndStartsClear) {
  tqCBitArray bits(20);
  EXPECT_TRUE(bits.IsReady());
  EXPECT_EQ(bits.GetCount(), 20);
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(bits.Test(i));
  bits.Set(0);
  bits.Set(9);
  bits.Set(19);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(bits.Test(i), i == 0 || i == 9 || i == 19) << i;
  bits.Clear();
  EXPECT_FALSE(bits.Test(9));
}

TEST(BitArray, IndexesOutsideTheArraySetNothingAndTestFalse) {
  tqCBitArray bits(9);  // two bytes; bits 9-15 of the second byte are not part of the array
  for (int index : {-1, 9, 15, 16, 1000}) {
    bits.Set(index);
    EXPECT_FALSE(bits.Test(index)) << index;
  }
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(bits.Test(i)) << i;
  tqCBitArray none;
  none.Set(0);
  EXPECT_FALSE(none.Test(0));
  EXPECT_FALSE(none.IsReady());
}

TEST(BitArray, AllocateStartsOverAndZeroMakesItEmpty) {
  tqCBitArray bits(8);
  bits.Set(3);
  bits.Allocate(16);
  EXPECT_FALSE(bits.Test(3));
  EXPECT_EQ(bits.GetCount(), 16);
  bits.Allocate(0);
  EXPECT_FALSE(bits.IsReady());
  EXPECT_EQ(bits.GetCount(), 0);
  EXPECT_FALSE(bits.Test(0));
}
