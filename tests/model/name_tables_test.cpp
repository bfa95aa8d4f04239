// Shared name tables and the Shift-JIS aware trimming and lower-casing.
#include "model/name_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "support/test_support.h"

// Checks the lookups that turn small integers into colours and display names, and the two text
// helpers that must respect Shift-JIS character boundaries. Most tests walk a table of inputs and
// expected results. An index outside a table has to answer a usable fallback, grey for colours and
// an empty string for names, never null. The byte counts and second-byte cases hold only while the
// string literals are compiled to Shift-JIS.
TEST(NameTables, ColorsBySlotAndGreyOutOfRange) {
  // Red lands in the low byte and blue in the third, so 0x12, 0x34, 0x56 packs to 0x00563412.
  EXPECT_EQ(MakeColorRef(0x12, 0x34, 0x56), 0x00563412u);
  const std::uint32_t grey = MakeColorRef(198, 198, 198);
  const std::vector<std::uint32_t> want = {
      grey,
      MakeColorRef(0, 80, 240),
      MakeColorRef(224, 0, 0),
      MakeColorRef(0, 160, 80),
      MakeColorRef(200, 160, 0),
      MakeColorRef(160, 0, 200),
      MakeColorRef(0, 200, 240),
      MakeColorRef(240, 144, 0),
      MakeColorRef(240, 48, 160),
      grey,
  };
  // The list holds ten entries, so kColorSlotCount may not grow past 10 without extending it.
  // Slots 0 and 9 are grey inside the table as well.
  for (int slot = 0; slot < kColorSlotCount; ++slot) EXPECT_EQ(GetColorRef(slot), want[slot]) << slot;
  EXPECT_EQ(GetColorRef(-1), grey);
  EXPECT_EQ(GetColorRef(10), grey);
  EXPECT_EQ(GetColorRef(255), grey);
}

TEST(NameTables, LookupsByIndexAndEmptyOutOfRange) {
  struct Case {
    const char* (*lookup)(int);
    int index;
    const char* want;
  };
  // Colour names start one below the colour slots: name 0, BLUE, belongs to slot 1, and name 7,
  // MAGENTA, to slot 8.
  const std::vector<Case> cases = {
      {GetColorName, 0, "BLUE"},
      {GetColorName, 7, "MAGENTA"},
      {GetColorName, 8, "民間人"},
      {GetColorName, 9, ""},
      {GetColorName, -1, ""},
      {GetWeaponTypeName, 0, "戦闘機"},
      {GetWeaponTypeName, 24, "牽引対空砲"},
      {GetWeaponTypeName, 26, "対戦車自走砲"},
      {GetWeaponTypeName, 35, "歩兵"},
      {GetWeaponTypeName, 51, "特攻・海"},
      {GetWeaponTypeName, 52, ""},
      {GetWeaponTypeName, -1, ""},
      {GetMoveTypeName, 0, "高空"},
      {GetMoveTypeName, 6, "無限軌道・戊"},
      {GetMoveTypeName, 15, "軌道"},
      {GetMoveTypeName, 21, "海中・乙"},
      {GetMoveTypeName, 22, ""},
      {GetMoveTypeName, -1, ""},
      {GetTimeOfDayName, 0, "早朝"},
      {GetTimeOfDayName, 3, "夕方"},
      {GetTimeOfDayName, 5, "深夜"},
      {GetTimeOfDayName, 6, ""},
      {GetWeatherName, 0, "晴れ"},
      {GetWeatherName, 5, "吹雪"},
      {GetWeatherName, 6, "霧"},
      {GetWeatherName, 7, ""},
      {GetWeatherName, -1, ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.lookup(c.index), c.want) << "index " << c.index;
}

TEST(NameTables, RocketTypeIsShownHalfWidthButMatchedFullWidth) {
  EXPECT_STREQ(GetWeaponTypeName(25), "自走ﾛｹｯﾄ砲");
  EXPECT_STREQ(kWeaponTypeNames[25], "自走ロケット砲");
  // Half-width katakana take one byte each in Shift-JIS.
  EXPECT_EQ(std::strlen(GetWeaponTypeName(25)), 10u);
  EXPECT_EQ(std::strlen(kWeaponTypeNames[25]), 14u);
  for (int type = 0; type < kWeaponTypeCount; ++type) {
    // This must stop the test, because strlen on a null entry is undefined.
    ASSERT_NE(kWeaponTypeNames[type], nullptr) << type;
    EXPECT_GT(std::strlen(kWeaponTypeNames[type]), 0u) << type;
    // Type 25 is the one index where the displayed name may differ from the table.
    if (type != 25) {
      EXPECT_STREQ(GetWeaponTypeName(type), kWeaponTypeNames[type]) << type;
    }
  }
}

TEST(NameTables, MoveTypeTableIsFull) {
  for (int type = 0; type < kMoveTypeCount; ++type) {
    ASSERT_NE(kMoveTypeNames[type], nullptr) << type;
    EXPECT_STREQ(GetMoveTypeName(type), kMoveTypeNames[type]);
    EXPECT_GT(std::strlen(kMoveTypeNames[type]), 0u) << type;
  }
}

// The lowest set bit that has a name decides. 0x201 answers for 0x001 and not 0x200, while 0x140
// skips the nameless 0x40 and answers for 0x100. A mask without a named bit gives an empty string.
TEST(NameTables, CarryClassNameIsTheLowestClassBit) {
  struct Case {
    std::uint32_t mask;
    const char* want;
  };
  const std::vector<Case> cases = {
      {0x3C, "歩兵"},        {0x40, ""},     {0x0, ""},    {0x200, "艦載機"}, {0x201, "小型潜水艦"},
      {0x380, "小型水上機"}, {0x30, "車両"}, {0x1000, ""}, {0x002, "小型艦"}, {0x140, "水上機"},
  };
  for (const Case& c : cases) EXPECT_STREQ(GetCarryClassName(c.mask), c.want) << std::hex << c.mask;
}

TEST(NameTables, AIPolicyNames) {
  // Declared before the holder, so the folder is destroyed after it.
  testing_support::TempProgramFolder folder;
  KWTCGameHolder holder;
  const KWTCGameState& game = holder.State();
  EXPECT_STREQ(game.GetAIPolicyName(0), "侵攻重視");
  EXPECT_STREQ(game.GetAIPolicyName(1), "防御重視");
  EXPECT_STREQ(game.GetAIPolicyName(2), "攻防均衡");
  EXPECT_STREQ(game.GetAIPolicyName(3), "");
  EXPECT_STREQ(game.GetAIPolicyName(-1), "");
}

TEST(NameText, AssignTrimmedCutsTrailingBlanksOnly) {
  struct Case {
    const char* text;
    const char* want;
  };
  const std::vector<Case> cases = {
      {"零式  　", "零式"},
      {"A B", "A B"},
      {"名前　名前 ", "名前　名前"},
      {"  ", ""},
      {"　", ""},
      {"", ""},
      {" lead", " lead"},
      {"A　 B　", "A　 B"},
      // 求 is 8B 81: its second byte and the @ after it are not a full-width blank.
      {"求@", "求@"},
      // A lead byte that ends the text is a character of its own.
      {"AB\x81", "AB\x81"},
      {"AB \x81", "AB \x81"},
  };
  for (const Case& c : cases) {
    // Starting from old text shows that an empty result really overwrites the target.
    std::string target = "old";
    AssignTrimmed(target, c.text);
    EXPECT_EQ(target, c.want) << "text of " << std::strlen(c.text) << " bytes";
  }
  std::string target = "old";
  // A null text clears the target just as an empty one does.
  AssignTrimmed(target, nullptr);
  EXPECT_EQ(target, "");
}

TEST(NameText, LowercaseAsciiLeavesDoubleByteCharactersAlone) {
  struct Case {
    const char* text;
    const char* want;
  };
  // ア is 83 41 and イ is 83 43: their second bytes read as A and C.
  const std::vector<Case> cases = {
      {"UNIT01.BMP", "unit01.bmp"}, {"アイ", "アイ"}, {"XアY", "xアy"}, {"Ａ", "Ａ"}, {"Z\x83", "z\x83"}, {"", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // The pointer overload works in place and stops at the terminator, so it must cope with a lead
    // byte directly before it, as in "Z\x83".
    LowercaseAscii(text.data());
    EXPECT_EQ(text, c.want);
    std::string again = c.text;
    LowercaseAscii(again);
    EXPECT_EQ(again, c.want);
  }
}
