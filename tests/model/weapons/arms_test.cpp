// Arms records of warm.dat: the columns, skipped lines, the id map and look-ups, damaged files and the bundled set.
#include "model/weapons/arms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/error.h"
#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/list_test_helpers.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "support/test_support.h"

using testing_support::TempProgramFolder;

namespace {

using Fields = std::vector<std::string>;

// Fields are joined without quoting, so a comma inside a field would shift the columns after it.
std::string CsvLine(const Fields& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + fields[i];
  return line + "\r\n";
}

// A line of the arms with all other columns empty.
Fields Arms(const std::string& name, const std::string& secondName) {
  Fields fields(kWarmFieldCount);
  fields[0] = name;
  fields[1] = secondName;
  return fields;
}

}  // namespace

TEST(ArmsLoader, EveryColumnFillsItsField) {
  TempProgramFolder folder;
  Fields f = Arms("高射砲", "88mm");
  // Ten times the column number gives each field a value of its own, so a swapped pair of columns
  // shows up.
  for (int column = 2; column <= 11; ++column) f[column] = std::to_string(column * 10);
  f[12] = "対空";
  f[13] = "1234";
  for (int column = 14; column <= 24; ++column) f[column] = "○";  // 17, 18, 23 and 24 are not read
  f[25] = "武器Ｂ";
  folder.Write("warm.dat", CsvLine(f));
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadArms();
  ASSERT_EQ(game.arms.size(), 1u);
  // Ids start at 1, so id 1 is the first record, arms[0].
  const KWTCArms& a = game.GetArms(1);
  EXPECT_STREQ(a.name, "高射砲");
  EXPECT_STREQ(a.secondName, "88mm");
  EXPECT_EQ(a.range, 20);
  EXPECT_EQ(a.shots, 30);
  // Columns 4-11 hold target kinds 0, 1, 2, 3, 6, 4, 5 and 7.
  const int want[kTargetKindCount] = {40, 50, 60, 70, 90, 100, 80, 110};
  // Column 8 goes to kind 6, which moves columns 9 and 10 down to kinds 4 and 5. That is why
  // attack[4] is 90 and attack[6] is 80.
  for (int kind = 0; kind < kTargetKindCount; ++kind) EXPECT_EQ(a.attack[kind], want[kind]) << kind;
  EXPECT_EQ(a.kind, kArmsKindAntiAir);
  EXPECT_EQ(a.ammoPrice, 1234);
  // Seven marks are read. Columns 14, 15, 16, 19 and 20 make up the low five bits, 0x1F, and
  // columns 21 and 22 add 0x80 and 0x100.
  EXPECT_EQ(a.flags, 0x019F);
  EXPECT_EQ(a.weaponClass, 1);
  EXPECT_EQ(a.spare[0] | a.spare[1] | a.spare[2], 0);
}

TEST(ArmsLoader, OnlyLinesWithBothNamesUseAnId) {
  TempProgramFolder folder;
  // The heading has far fewer columns than an arms line but is skipped, not refused, because it
  // has no second name. The column count matters just for lines with both names.
  folder.Write("warm.dat", CsvLine(Arms("小銃", "6.5mm")) + CsvLine(Arms("小銃", "")) + CsvLine(Arms("", "6.5mm")) +
                               "\r\n見出し\r\n" + CsvLine(Arms("小銃", "7.7mm")));
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadArms();
  ASSERT_EQ(game.arms.size(), 2u);
  // Ids are given without gaps: the sixth line of the file becomes id 2, since the four lines
  // between the two arms use none.
  EXPECT_STREQ(game.GetArms(2).secondName, "7.7mm");
  EXPECT_EQ(game.armsIdMap[1], 1);
  EXPECT_EQ(game.armsIdMap[2], 2);
  EXPECT_EQ(game.armsIdMap[3], 0);
}

TEST(ArmsLoader, FindArmsTellsSecondNamesApartAndGivesTheFirstOfARepeatedPair) {
  TempProgramFolder folder;
  Fields repeated = Arms("爆弾", "250kg");
  // The range of 9 tells the repeated record from the first one with the same names.
  repeated[2] = "9";
  folder.Write("warm.dat", CsvLine(Arms("爆弾", "60kg")) + CsvLine(Arms("爆弾", "250kg")) + CsvLine(repeated));
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadArms();
  ASSERT_EQ(game.arms.size(), 3u);
  EXPECT_EQ(game.FindArms("爆弾", "60kg"), 1);
  EXPECT_EQ(game.FindArms("爆弾", "250kg"), 2);
  // The repeated pair keeps its own id and record. FindArms stops at the earlier one, so the later
  // can be reached by id alone.
  EXPECT_EQ(game.GetArms(3).range, 9);
  // Both names must match in full, so the beginning of a second name finds nothing. 0 means not
  // found, which is possible because ids start at 1.
  EXPECT_EQ(game.FindArms("爆弾", "250"), 0);
  EXPECT_EQ(game.FindArms("爆弾", ""), 0);
  EXPECT_EQ(game.FindArms("魚雷", "60kg"), 0);
}

TEST(ArmsLoader, NuclearArmsLoseTheirFireFlags) {
  TempProgramFolder folder;
  Fields nuclear = Arms("原子爆弾", "20kt");
  Fields bomb = Arms("爆弾", "1t");
  // Pointers are needed here: a braced list of the Fields themselves would hold copies, and the
  // marks would be lost.
  for (Fields* f : {&nuclear, &bomb}) {
    for (int column : {14, 15, 16, 19, 20}) (*f)[column] = "○";
  }
  nuclear[12] = "核";
  bomb[12] = "航空爆弾";
  folder.Write("warm.dat", CsvLine(nuclear) + CsvLine(bomb));
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadArms();
  EXPECT_EQ(game.GetArms(1).kind, kArmsKindNuclear);
  // Both lines carry the same five marks, so the difference comes from the kind alone. The
  // ordinary bomb keeps 0x1F, while the nuclear one is left with the blast flag.
  EXPECT_EQ(game.GetArms(1).flags, kArmsFlagBlast);
  EXPECT_EQ(game.GetArms(2).flags, 0x1F);
}

TEST(ArmsLoader, KindAndClassAreWholeTextsAndUnknownTextsGiveZero) {
  struct Case {
    const char* kind;
    const char* weaponClass;
    int wantKind, wantClass;
  };
  // A text that is the beginning of a known one, or has a space after it, counts as unknown. Class
  // 0 is also the value of 武器Ａ, so the number alone doesn't tell an unknown class from that one.
  const std::vector<Case> cases = {{"特攻", "武器Ｃ", 13, 2},
                                   {"ミサイル", "武器Ａ", 8, 0},
                                   {"航空", "武器", 0, 0},
                                   {"魚雷 ", "武器Ｂ ", 0, 0},
                                   {"", "", 0, 0}};
  TempProgramFolder folder;
  std::string file;
  for (const Case& c : cases) {
    // The length of the file so far grows with each line and gives every arms a second name of its
    // own.
    Fields f = Arms("兵装", std::to_string(file.size()));
    f[12] = c.kind;
    f[25] = c.weaponClass;
    f[14] = "○x";  // flags must be exactly the mark
    file += CsvLine(f);
  }
  folder.Write("warm.dat", file);
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadArms();
  ASSERT_EQ(game.arms.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(game.arms[i].kind, cases[i].wantKind) << i;
    EXPECT_EQ(game.arms[i].weaponClass, cases[i].wantClass) << i;
    EXPECT_EQ(game.arms[i].flags, 0) << i;
  }
}

TEST(ArmsLoader, LongNamesAreCutAtACharacterBoundary) {
  TempProgramFolder folder;
  // 20 and 10 bytes: the last character of each would end past its field.
  folder.Write("warm.dat", CsvLine(Arms("機関砲機関砲機関砲機関", "12345678砲")));
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadArms();
  EXPECT_STREQ(game.GetArms(1).name, "機関砲機関砲機関砲");
  EXPECT_STREQ(game.GetArms(1).secondName, "12345678");
  // The names are stored in their cut form, and that form finds the record.
  EXPECT_EQ(game.FindArms("機関砲機関砲機関砲", "12345678"), 1);
}

TEST(ArmsLoader, IdsNeverReadGiveAnEmptyRecord) {
  TempProgramFolder folder;
  folder.Write("warm.dat", CsvLine(Arms("小銃", "6.5mm")));
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadArms();
  // The ids cover both sides of each limit: 2 is the first id not read, 19999 the last one the id
  // map can hold, and 20000 the first outside it. 65536 would turn into 0 if it were cut to 16
  // bits.
  for (int id : {0, -1, 2, 19999, 20000, 65536}) {
    const KWTCArms& a = game.GetArms(id);
    EXPECT_EQ(a.name[0], '\0') << id;
    EXPECT_EQ(a.range, 0) << id;
  }
}

TEST(ArmsLoader, DamagedFilesAreRefusedNamingTheFileAndLine) {
  Fields shortLine = Arms("小銃", "6.5mm");
  shortLine.resize(kWarmFieldCount - 1);
  std::string tooMany;
  for (int n = 0; n < kArmsIdMapSize; ++n)
    tooMany += std::to_string(n) + ",a" + std::string(kWarmFieldCount - 2, ',') + "\n";
  struct Case {
    std::string file;
    std::vector<std::string> wanted;
  };
  const std::vector<Case> cases = {
      {CsvLine(Arms("小銃", "7.7mm")) + CsvLine(shortLine), {"warm.dat", "2行目", "25"}},
      {tooMany, {"warm.dat", "20000行目", "19999"}},
  };
  for (const Case& c : cases) {
    TempProgramFolder folder;
    folder.Write("warm.dat", c.file);
    KWTCGameHolder holder;
    KWTCGameState& game = holder.State();
    std::string error = list_tests::DataFileError([&game] { game.LoadArms(); });
    ASSERT_FALSE(error.empty());
    for (const std::string& part : c.wanted) EXPECT_NE(error.find(part), std::string::npos) << error;
    // The first case has a good line before the damaged one, so this also shows that a failed load
    // leaves no partly filled list behind.
    EXPECT_TRUE(game.arms.empty());
  }
}

TEST(ArmsLoader, AMissingFileShowsItsMessageAndEndsStartUp) {
  TempProgramFolder folder;
  platform::SetMessageBoxEcho(false);
  // Taking the boxes empties the record of earlier ones, so the count below covers this test
  // alone.
  platform::TakeShownMessageBoxes();
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  EXPECT_THROW(
      {
        try {
          game.LoadArms();
        } catch (tqCError* error) {
          // The error is thrown as a pointer and belongs to whoever catches it. It is deleted
          // here, and an int is thrown in its place for EXPECT_THROW to see.
          delete error;
          throw 0;
        }
      },
      int);
  std::vector<platform::ShownMessageBox> boxes = platform::TakeShownMessageBoxes();
  // The echo is restored before the ASSERT, which would leave the test at once on failure and keep
  // the echo off for later tests.
  platform::SetMessageBoxEcho(true);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "兵装データ warm.dat が見つかりません");
}

TEST(ArmsBundledData, CoversEveryArmsKindAndFindsItsArms) {
  platform::SetProgramFolder(HALVORAN_GAME_DIR "/");
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadArms();
  // The folder is reset before the first ASSERT for the same reason: a failure there must not
  // leave the bundled folder set for other tests.
  platform::SetProgramFolder("");
  ASSERT_GE(game.arms.size(), 60u);
  bool kinds[kArmsKindCount] = {};
  for (const KWTCArms& a : game.arms) kinds[a.kind] = true;
  for (int kind = 0; kind < kArmsKindCount; ++kind) EXPECT_TRUE(kinds[kind]) << kArmsKindNames[kind];

  int gun = game.FindArms("機関銃", "7.7mm");
  int torpedo = game.FindArms("航空魚雷", "45cm");
  int charge = game.FindArms("爆雷", "投射機");
  int aa = game.FindArms("高射砲", "88mm");
  int battleship = game.FindArms("艦砲", "46cm");
  int supply = game.FindArms("補給物資", "標準");
  // An id of 0 gives an empty record with zero values, and the check that a torpedo has no ground
  // attack would then pass without testing anything.
  for (int id : {gun, torpedo, charge, aa, battleship, supply}) ASSERT_NE(id, 0);
  EXPECT_GT(game.GetArms(gun).attack[kTargetHighAir], 0);
  EXPECT_GT(game.GetArms(torpedo).attack[kTargetSurface], 0);
  EXPECT_EQ(game.GetArms(torpedo).attack[kTargetGround], 0);
  EXPECT_GT(game.GetArms(charge).attack[kTargetUnderwater], 0);
  EXPECT_GT(game.GetArms(aa).attack[kTargetLowAir], 0);
  EXPECT_GT(game.GetArms(battleship).range, game.GetArms(game.FindArms("艦砲", "12.7cm")).range);
  EXPECT_EQ(game.GetArms(supply).kind, kArmsKindSupply);
  for (const KWTCArms& a : game.arms) {
    if (a.kind == kArmsKindNuclear) {
      EXPECT_EQ(a.flags & kNuclearClearedFlags, 0);
    }
  }
}
