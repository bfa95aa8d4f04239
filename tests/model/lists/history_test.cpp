// The history of history.dat: dates carried from line to line, and finding the texts of dates.
#include "model/lists/history.h"

#include <gtest/gtest.h>

#include <string>

#include "model/list_test_helpers.h"
#include "support/test_support.h"

using testing_support::TempProgramFolder;

// Checks how history lines become dated entries and how those entries are looked up again. Load
// carries year and day separately from line to line, so an empty column takes the last value
// given. The lookup test covers date ranges, the texts of one date and the full list, and the last
// test separates an absent file, which is accepted, from a bad date, which is refused.
TEST(History, EmptyColumnsKeepTheDateOfTheLineBefore) {
  TempProgramFolder folder;
  folder.Write("history.dat",
               "1941,1208,開戦\r\n"
               ",,同じ日の二頁目\r\n"
               "1942,,年だけ変わる\r\n"
               ",215\r\n"
               ",,日付だけの行の次\n"
               "1943\r\n"
               ",501,三つ目の欄が無い行の次,余分な欄\r\n");
  KWTCHistory history;
  history.Load();
  const auto& entries = history.GetEntries();
  // Seven lines give five entries, because ",215" and "1943" have no text column and only change
  // the carried date.
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].dateKey, 19411208);
  EXPECT_EQ(entries[1].dateKey, 19411208);
  // The key is year * 10000 plus month and day: 1942 joins the carried 1208 to give 19421208.
  EXPECT_EQ(entries[2].dateKey, 19421208);
  EXPECT_EQ(entries[3].dateKey, 19420215);
  EXPECT_EQ(entries[4].dateKey, 19430501);
  EXPECT_EQ(entries[4].text, "三つ目の欄が無い行の次");
  // The length is counted in bytes, not in characters.
  EXPECT_EQ(history.GetLongestText(), static_cast<int>(std::string("三つ目の欄が無い行の次").size()));
}

TEST(History, DatesInARangeOnceEachAndTheTextsOfOneDate) {
  TempProgramFolder folder;
  folder.Write("history.dat", "1941,1208,a\r\n,,b\r\n,1210,c\r\n1942,215,d\r\n");
  KWTCHistory history;
  history.Load();
  // The key 1 is there beforehand to show that CollectDates appends to the list.
  std::vector<std::int32_t> keys = {1};
  history.CollectDates(19411208, 19420214, keys);
  EXPECT_EQ(keys, (std::vector<std::int32_t>{1, 19411208, 19411210}));
  keys.clear();
  history.CollectDates(19411209, 19411209, keys);
  EXPECT_TRUE(keys.empty());
  std::vector<const char*> texts;
  history.TextsForDate(19411208, texts);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_STREQ(texts[0], "a");
  EXPECT_STREQ(texts[1], "b");
  std::vector<std::int32_t> all;
  texts.clear();
  history.AllEntries(texts, all);
  EXPECT_EQ(all, (std::vector<std::int32_t>{19411208, 19411208, 19411210, 19420215}));
}

TEST(History, MissingFileGivesNoEntriesAndBadDatesAreRefused) {
  {
    TempProgramFolder folder;
    KWTCHistory history;
    history.Load();
    EXPECT_TRUE(history.GetEntries().empty());
  }
  // In the first text a good line precedes the bad one, and it too must be dropped.
  for (const char* text : {"1941,1208,a\r\n99999999,101,b\r\n", "1941,1232,a\r\n", "-1,101,a\r\n"}) {
    TempProgramFolder folder;
    folder.Write("history.dat", text);
    KWTCHistory history;
    std::string error = list_tests::DataFileError([&] { history.Load(); });
    EXPECT_NE(error.find("history.dat"), std::string::npos) << error;
    EXPECT_TRUE(history.GetEntries().empty());
  }
}
