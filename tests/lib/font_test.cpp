// The program's fonts: the description they are made with and the handle's life.
#include "lib/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(Font, CreateDescribesAFixedPitchShiftJisFont) {
  tqCFont font;
  HFONT handle = font.Create(16, 700, "ＭＳ ゴシック");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(font.GetFont(), handle);
  LOGFONTA description{};
  // GetObjectA answers the number of bytes it wrote, so equality with the size shows that the
  // whole description was filled in before its fields are compared.
  ASSERT_EQ(GetObjectA(handle, sizeof description, &description), static_cast<int>(sizeof description));
  EXPECT_EQ(description.lfHeight, 16);
  EXPECT_EQ(description.lfWeight, 700);
  EXPECT_EQ(description.lfWidth, 0);
  EXPECT_EQ(description.lfItalic, 0);
  EXPECT_EQ(description.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(description.lfOutPrecision, OUT_TT_PRECIS);
  EXPECT_EQ(description.lfQuality, 0);
  EXPECT_EQ(description.lfPitchAndFamily, FF_MODERN | FIXED_PITCH);
  EXPECT_STREQ(description.lfFaceName, "ＭＳ ゴシック");
}

TEST(Font, FaceNameIsEmptyWhenNullAndCutTo31Bytes) {
  tqCFont font;
  LOGFONTA description{};
  // The description is copied out at once, because the next Create on the same holder deletes this
  // font.
  GetObjectA(font.Create(12, 400, nullptr), sizeof description, &description);
  EXPECT_STREQ(description.lfFaceName, "");
  std::string longName(40, 'a');
  GetObjectA(font.Create(12, 400, longName.c_str()), sizeof description, &description);
  // lfFaceName has room for 32 bytes including the terminating zero, so of the 40 letters 31
  // remain.
  EXPECT_EQ(std::strlen(description.lfFaceName), 31u);
}

TEST(Font, TheHolderDeletesItsFont) {
  HFONT first;
  {
    tqCFont font;
    // The handle is kept outside the inner block so that it can still be queried after the
    // holder's destructor has run.
    first = font.Create(10, 400, "x");
    HFONT second = font.Create(12, 400, "x");
    EXPECT_FALSE(DeleteObject(first)) << "a second Create deletes the first font";
    EXPECT_EQ(font.GetFont(), second);
  }
  EXPECT_EQ(GetObjectA(first, 0, nullptr), 0);
}
