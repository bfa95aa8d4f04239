// The generals of general.dat: one-line records, texts that run over lines, and damaged records.
#include "model/lists/general.h"

#include <gtest/gtest.h>

#include <string>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/list_test_helpers.h"
#include "support/test_support.h"

using testing_support::TempProgramFolder;

namespace {

// Feeds small general.dat texts to the game state's loader and checks how lines are joined into
// records. Load writes the text into a temporary folder, lets a fresh game read it and returns a
// copy of the list, so the result outlives both. Rank, battle record and remarks can run over
// several lines, and the tests fix where such a text ends and which columns follow it. The refusal
// tests call the loader directly, since they need the game object after the error.
std::vector<KWTCGeneral> Load(const std::string& text) {
  TempProgramFolder folder;
  folder.Write("general.dat", text);
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadGenerals();
  return game.generals;
}

}  // namespace

TEST(Generals, OneLineRecordsAndRemarksOnLinesOfTheirOwn) {
  auto generals = Load(
      "1,帝国,海軍,榊 道隆,さかき,中将,司令官,1888-1957,戦歴,備考\r\n"
      "続きの一行\r\n"
      ",空の先頭\r\n"
      "2,合衆国,陸軍,名,読み,大将,軍司令官,1882-1963,記録,覚え書き\r\n");
  ASSERT_EQ(generals.size(), 2u);
  const KWTCGeneral& first = generals[0];
  EXPECT_STREQ(first.name, "榊 道隆");
  EXPECT_STREQ(first.secondName, "さかき");
  EXPECT_STREQ(first.rank, "中将");
  EXPECT_STREQ(first.post, "司令官");
  EXPECT_STREQ(first.era, "1888-1957");
  EXPECT_STREQ(first.battleRecord, "戦歴");
  // The line that begins with a comma has an empty first column, so it adds a line break and no
  // text.
  EXPECT_STREQ(first.remarks, "備考\r\n続きの一行\r\n");
  EXPECT_STREQ(generals[1].remarks, "覚え書き");
}

TEST(Generals, ARankThatEndsItsLineRunsOnAndTheLineThatEndsItGivesTheRest) {
  auto generals = Load(
      "1,a,b,名,読み,一行目\r\n"
      "二行目\r\n"
      "三行目,職,時代,戦歴,備考\r\n");
  ASSERT_EQ(generals.size(), 1u);
  // The third line's first column ends the rank, and its other four columns fill post, era, battle
  // record and remarks.
  EXPECT_STREQ(generals[0].rank, "一行目\r\n二行目\r\n三行目");
  EXPECT_STREQ(generals[0].post, "職");
  EXPECT_STREQ(generals[0].era, "時代");
  EXPECT_STREQ(generals[0].battleRecord, "戦歴");
  EXPECT_STREQ(generals[0].remarks, "備考");
}

TEST(Generals, ABattleRecordThatEndsItsLineRunsOnUntilALineGivesTheRemarks) {
  auto generals = Load(
      "1,a,b,名,読み,階級,職,時代,一九四一年\r\n"
      "一九四二年\r\n"
      "一九四四年,備考\r\n"
      "備考の二行目\r\n"
      "2,a,b,次,読み,階級,職,時代,戦歴\r\n");
  ASSERT_EQ(generals.size(), 2u);
  // The first comma after the open battle record closes it, so 一九四四年 is its last line and 備考
  // starts the remarks.
  EXPECT_STREQ(generals[0].battleRecord, "一九四一年\r\n一九四二年\r\n一九四四年");
  EXPECT_STREQ(generals[0].remarks, "備考\r\n備考の二行目");
  EXPECT_STREQ(generals[1].name, "次");
  EXPECT_STREQ(generals[1].battleRecord, "戦歴") << "a record left open at the end still counts";
}

TEST(Generals, LongTextsAreCutToTheirFields) {
  std::string longText(300, 'x');
  std::string lines =
      "1,a,b," + std::string(70, 'n') + ",r," + std::string(30, 'k') + ",p,e," + longText + "," + longText + "\r\n";
  // The record's own line already overfills the remarks, so these 200 lines must add nothing.
  for (int i = 0; i < 200; ++i) lines += "もう一行\r\n";
  auto generals = Load(lines);
  ASSERT_EQ(generals.size(), 1u);
  // Each text keeps its first bytes up to its field's limit: 70 become 63, 30 become 23 and 300
  // become 255.
  EXPECT_EQ(std::string(generals[0].name), std::string(63, 'n'));
  EXPECT_EQ(std::string(generals[0].rank), std::string(23, 'k'));
  EXPECT_EQ(std::string(generals[0].battleRecord), std::string(255, 'x'));
  EXPECT_EQ(std::string(generals[0].remarks).size(), 255u);
}

TEST(Generals, RecordsWithoutTheirColumnsAreRefused) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"1,a,b,名\r\n", "1行目"},                       // no rank column
      {"1,a,b,名,読み,階級,職\r\n", "1行目"},          // no era and battle record
      {"1,a,b,名,読み,階級\r\n続き,職\r\n", "2行目"},  // the continued rank's end lacks fields
  };
  for (const Case& c : cases) {
    TempProgramFolder folder;
    folder.Write("general.dat", c.text);
    KWTCGameHolder holder;
    KWTCGameState& game = holder.State();
    std::string error = list_tests::DataFileError([&] { game.LoadGenerals(); });
    EXPECT_NE(error.find("general.dat"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_TRUE(game.generals.empty());
  }
}

TEST(Generals, MissingFileShowsItsMessageAndThrows) {
  TempProgramFolder folder;
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  EXPECT_EQ(list_tests::MissingFileMessage([&] { game.LoadGenerals(); }), "将官データ general.dat が見つかりません。");
}
