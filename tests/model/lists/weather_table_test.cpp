// The weather table of weather.dat: 30 rows of five percentages, refused when damaged.
#include <gtest/gtest.h>

#include <string>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/list_test_helpers.h"
#include "support/test_support.h"

// g++ 12 at -O3 takes some joined strings of this file for overlapping copies (a false -Wrestrict).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

using testing_support::TempProgramFolder;

namespace {

std::string Rows(int count, const char* row = "熱帯,50,25,17,3,5") {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(row) + "\r\n";
  return text;
}

}  // namespace

TEST(WeatherTable, ThirtyRowsFillTheSixClimatesInFileOrder) {
  TempProgramFolder folder;
  std::string text;
  for (int i = 0; i < 30; ++i) {
    // Lines that begin with a comma are no rows.
    if (i == 7) text += ",1,2,3,4,5\r\n";
    text += "r" + std::to_string(i) + "," + std::to_string(i) + ",1,2,3," + std::to_string(100 - i) + "\n";
  }
  folder.Write("weather.dat", text);
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadWeather();
  EXPECT_EQ(game.weatherTable.GetPercent(0, 0, 0), 0);
  EXPECT_EQ(game.weatherTable.GetPercent(1, 2, 0), 7);   // row 5 + 2
  EXPECT_EQ(game.weatherTable.GetPercent(5, 4, 0), 29);  // the last row
  EXPECT_EQ(game.weatherTable.GetPercent(5, 4, 4), 71);
  EXPECT_EQ(game.weatherTable.GetPercent(6, 0, 0), 0);  // no climate 6
  EXPECT_EQ(game.weatherTable.GetPercent(0, 5, 0), 0);
}

TEST(WeatherTable, FewerRowsLeaveTheRestZero) {
  TempProgramFolder folder;
  folder.Write("weather.dat", Rows(5));
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadWeather();
  EXPECT_EQ(game.weatherTable.GetPercent(0, 4, 0), 50);
  EXPECT_EQ(game.weatherTable.GetPercent(1, 0, 0), 0);
}

TEST(WeatherTable, DamagedFilesAreRefusedNamingFileAndLine) {
  struct Case {
    std::string text;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {Rows(31), "31行目"},                        // more rows than the table holds
      {Rows(3) + "熱帯,50,25,17,3\r\n", "4行目"},  // a percentage missing
      {Rows(1, "熱帯,50,25,170,3,5"), "170"},      // not a percentage
      {Rows(1, "熱帯,-1,25,17,3,5"), "-1"},
  };
  for (const Case& c : cases) {
    TempProgramFolder folder;
    folder.Write("weather.dat", c.text);
    KWTCGameHolder holder;
    KWTCGameState& game = holder.State();
    game.weatherTable.rows[0][0] = 42;
    std::string error = list_tests::DataFileError([&] { game.LoadWeather(); });
    EXPECT_NE(error.find("weather.dat"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(game.weatherTable.rows[0][0], 42) << "a refused file changes nothing";
  }
}

TEST(WeatherTable, MissingFileShowsItsMessageAndThrows) {
  TempProgramFolder folder;
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  EXPECT_EQ(list_tests::MissingFileMessage([&] { game.LoadWeather(); }), "天候データ weather.dat が見つかりません。");
}
