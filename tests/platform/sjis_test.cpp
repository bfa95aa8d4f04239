// Shift-JIS helpers: conversion both ways, lead bytes, character-safe cuts and ASCII case folding.
#include "platform/sjis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/path_helpers.h"

using platform_testing::Utf8;

TEST(Sjis, LiteralsAreCompiledToCodePage932) {
  EXPECT_EQ(std::string("表"), "\x95\x5C");
  EXPECT_EQ(std::string("ソ"), "\x83\x5C");
  EXPECT_EQ(std::string("\\~"), "\x5C\x7E");
}

TEST(Sjis, ConvertsBothWaysWithTheWindowsTable) {
  struct Case {
    std::string sjis;
    std::string utf8;
  };
  // '\' and '~' stay ASCII, and ～ ① 髙 exist: only the CP932 table does both.
  for (const Case& c : std::vector<Case>{{"表ソ", Utf8(u8"表ソ")},
                                         {"\\~", "\\~"},
                                         {"\x81\x60", Utf8(u8"～")},
                                         {"\x87\x40", Utf8(u8"①")},
                                         {"\xFB\xFC", Utf8(u8"髙")},
                                         {"\xB1\xDD", Utf8(u8"ｱﾝ")},
                                         {"bmp\\地図.bmp", Utf8(u8"bmp\\地図.bmp")},
                                         {"", ""}}) {
    EXPECT_EQ(platform::SjisToUtf8(c.sjis), c.utf8) << c.utf8;
    EXPECT_EQ(platform::Utf8ToSjis(c.utf8), c.sjis) << c.utf8;
    EXPECT_TRUE(platform::IsValidSjis(c.sjis)) << c.utf8;
  }
}

TEST(Sjis, BrokenTextBecomesQuestionMarks) {
  struct Case {
    std::string sjis;
    std::string utf8;
  };
  for (const Case& c : std::vector<Case>{{"\x81", "?"},  // a lead byte ending the text
                                         {"a\x95", "a?"},
                                         {"\x81\x20z", "? z"},  // a lead byte without a trail byte
                                         {"\xFD"
                                          "a",
                                          "?a"}}) {
    EXPECT_EQ(platform::SjisToUtf8(c.sjis), c.utf8);
    EXPECT_FALSE(platform::IsValidSjis(c.sjis));
  }
  std::string korean = Utf8(u8"a한b");  // no such character in CP932
  EXPECT_EQ(platform::Utf8ToSjis(korean), "a?b");
  EXPECT_EQ(platform::Utf8ToSjis("a\xC3"), "a?");  // a cut UTF-8 sequence
}

TEST(Sjis, LeadBytes) {
  struct Case {
    int value;
    bool lead;
  };
  for (const Case& c : std::vector<Case>{{0x40, false},
                                         {0x80, false},
                                         {0x81, true},
                                         {0x9F, true},
                                         {0xA0, false},
                                         {0xB1, false},
                                         {0xDF, false},
                                         {0xE0, true},
                                         {0xFC, true},
                                         {0xFD, false}}) {
    EXPECT_EQ(IsDBCSLeadByte(static_cast<BYTE>(c.value)) != FALSE, c.lead) << c.value;
  }
}

TEST(Sjis, CutsNeverSplitACharacter) {
  struct Case {
    std::string text;
    std::size_t maxBytes;
    std::size_t length;
  };
  for (const Case& c : std::vector<Case>{{"表ソ", 3, 2},
                                         {"表ソ", 4, 4},
                                         {"a表", 2, 1},
                                         {"a表", 3, 3},
                                         {"abc", 2, 2},
                                         {"abc", 10, 3},
                                         {"ab\x81", 10, 2},  // a lead byte at the very end is left out
                                         {"\x81", 1, 0},
                                         {"", 5, 0}}) {
    EXPECT_EQ(platform::SjisCutLength(c.text, c.maxBytes), c.length) << c.text << " " << c.maxBytes;
  }
}

TEST(Sjis, CopySjisFieldStaysInsideTheField) {
  char memory[8];
  std::memset(memory, '#', sizeof memory);
  platform::CopySjisField(memory, 5, "a表ソ");  // room for 4 bytes: "a表" and a NUL, never half of ソ
  EXPECT_STREQ(memory, "a表");
  EXPECT_EQ(memory[3], '\0');
  EXPECT_EQ(memory[4], '\0');
  EXPECT_EQ(memory[5], '#');

  platform::CopySjisField(memory, 1, "abc");
  EXPECT_EQ(memory[0], '\0');
  EXPECT_EQ(memory[1], '\x95');  // outside the one-byte field, which holds only the NUL
}

TEST(Sjis, CaseFoldingSkipsTrailBytes) {
  // ア is 0x83 0x41: its trail byte is 'A' and must stay.
  EXPECT_EQ(platform::SjisToLowerAscii("ABアZ表"), "abアz表");
  EXPECT_EQ(platform::SjisToLowerAscii("\x83"), "\x83");  // a lone lead byte is kept, nothing read after it

  struct Case {
    std::string a;
    std::string b;
    int sign;
  };
  for (const Case& c : std::vector<Case>{{"Environment", "ENVIRONMENT", 0},
                                         {"アB", "アb", 0},
                                         {"ア", "\x83\x61", -1},  // differ only in a trail byte's case
                                         {"abc", "abd", -1},
                                         {"abc", "ab", 1},
                                         {"", "", 0}}) {
    int result = platform::SjisCompareNoCase(c.a, c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " / " << c.b;
    int reverse = platform::SjisCompareNoCase(c.b, c.a);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign) << c.a << " / " << c.b;
  }
}

// Destructors that run while a thread ends (statics at process exit among them) still convert:
// the thread's own descriptors are gone by then.
TEST(Sjis, ConvertsWhileTheThreadEnds) {
  std::string seen;
  std::thread([&seen] {
    struct Late {
      std::string* out = nullptr;
      ~Late() {
        if (out != nullptr) *out = platform::SjisToUtf8("表");
      }
    };
    thread_local Late late;
    late.out = &seen;
    platform::SjisToUtf8("x");  // opens the thread's descriptors after `late` exists
  }).join();
  EXPECT_EQ(seen, "\xE8\xA1\xA8");  // 表 in UTF-8
}
