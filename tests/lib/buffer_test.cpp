// The owned character buffer: copies, lengths, the closing zero byte and the empty buffer.
#include "lib/buffer.h"

#include <gtest/gtest.h>

#include <cstring>

// Checks that tqCBuffer gives readable text with or without a block, keeps its own copy of a
// string, and closes a sized block with a zero byte.
TEST(Buffer, LengthZeroGivesAnEmptyTextAndNoBlock) {
  tqCBuffer empty(0);
  EXPECT_STREQ(empty.GetText(), "");
  EXPECT_EQ(empty.GetBuffer(), nullptr);
  tqCBuffer fromEmpty;
  fromEmpty.InitFromString("");
  EXPECT_STREQ(fromEmpty.GetText(), "");
  EXPECT_EQ(fromEmpty.GetLength(), 0);
  fromEmpty.InitFromString(nullptr);
  EXPECT_STREQ(fromEmpty.GetText(), "");
  tqCBuffer negative(-3);
  EXPECT_EQ(negative.GetLength(), 0);
}

TEST(Buffer, InitFromStringCopiesTheTextWithItsLength) {
  char source[] = "兵器";  // Shift-JIS: four bytes
  tqCBuffer buffer;
  buffer.InitFromString(source);
  // The source changes after the copy, so the checks below pass only if the buffer owns its bytes.
  source[0] = 'x';
  EXPECT_EQ(buffer.GetLength(), 4);
  EXPECT_STREQ(buffer.GetText(), "兵器");
  buffer.InitFromString("ab");
  EXPECT_EQ(buffer.GetLength(), 2);
  EXPECT_STREQ(buffer.GetText(), "ab");
}

TEST(Buffer, ResizeEndsTheBlockWithAZeroByte) {
  tqCBuffer buffer(5);
  ASSERT_NE(buffer.GetBuffer(), nullptr);
  // Only the five requested bytes are filled, so the text can end after the fifth z only through a
  // zero byte behind them.
  std::memset(buffer.GetBuffer(), 'z', 5);
  EXPECT_STREQ(buffer.GetText(), "zzzzz");
  buffer.Resize(0);
  EXPECT_STREQ(buffer.GetText(), "");
}
