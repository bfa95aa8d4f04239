// The weather of each turn: the draw from the weather table, the climate rules, the thaw, and the ground counters it
// moves.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/map/map_header.h"
#include "model/turns/game_progress.h"
#include "platform/crt_rand.h"

namespace {

// Answers the scripted values in turn and records the bounds each draw asked for.
struct ScriptedDraws {
  // One answer per draw the test expects. A draw beyond the script makes at() throw
  // std::out_of_range, so an unexpected extra draw fails the test.
  std::vector<int> values;
  std::vector<std::pair<int, int>> asked;

  // The callable keeps a pointer to this object, so the script must stay alive and in place for as
  // long as the callable is used.
  KWTCRandomDraw Source() {
    return [this](int lo, int hi) {
      // The bounds are stored before the answer is read, which makes size() - 1 the index of the
      // current draw: 0 for the first, 1 for the second.
      asked.emplace_back(lo, hi);
      return values.at(asked.size() - 1);
    };
  }
};

// The rows of all climates lie one after another in a single array, so a row is found at climate *
// kWeatherRowsPerClimate + row. The percentages are read without a check and must hold at least
// kWeatherColumns values.
void SetRow(KWTCWeatherTable& table, int climate, int row, std::vector<int> percents) {
  for (int column = 0; column < kWeatherColumns; ++column) {
    table.rows[climate * kWeatherRowsPerClimate + row][column] =
        static_cast<std::uint8_t>(percents[static_cast<std::size_t>(column)]);
  }
}

// Every row of the climate gives the one column for sure (any draw above 0).
void SetSure(KWTCWeatherTable& table, int climate, int column) {
  // The draw is reduced column by column and stops once nothing is left. A draw of 0 therefore
  // stops at the first column even when that column is 0 percent, and gives clear weather instead
  // of the chosen one.
  std::vector<int> percents(kWeatherColumns, 0);
  percents[static_cast<std::size_t>(column)] = 100;
  for (int row = 0; row < kWeatherRowsPerClimate; ++row) SetRow(table, climate, row, percents);
}

// The table column that gives a weather 0-3 or 6.
int ColumnOf(int weather) { return weather == kWeatherFog ? 4 : weather; }

// The default variant 0 and the start in June keep the variant rules and the winter snow of
// climate 2 out of play, so tests that pass just climate 1 or 3 see the plain result of the table.
KWTCMapHeader MakeHeader(int climate, int variant = 0, int startMonth = 6) {
  KWTCMapHeader header{};
  header.climate = static_cast<std::uint8_t>(climate);
  header.climateVariant = static_cast<std::uint8_t>(variant);
  header.startMonth = static_cast<std::uint8_t>(startMonth);
  return header;
}

}  // namespace

// Each column covers its upper bound. With 20 percent in every column, a draw of 40 becomes 20 and
// then 0, which stops at cloudy, while 41 becomes 21, then 1, then -19, and stops at rain. The
// first column has one value more than the others, 0 to 20, because the draw starts at 0.
TEST(Weather, DrawSubtractsTheRowsPercentagesInTurn) {
  KWTCWeatherTable table{};
  SetRow(table, 1, 0, {20, 20, 20, 20, 20});
  SetRow(table, 1, 1, {10, 10, 10, 10, 10});  // sums to 50: the rest is fair weather
  // In an empty row, 0 stops at the first column and 1 runs through every column to the fair
  // weather at the end. The result is the same, reached in two ways.
  SetRow(table, 1, 2, {0, 0, 0, 0, 0});
  struct Case {
    int row, draw, want;
  };
  for (const Case& c : std::vector<Case>{{0, 0, kWeatherClear},
                                         {0, 20, kWeatherClear},
                                         {0, 21, kWeatherCloudy},
                                         {0, 40, kWeatherCloudy},
                                         {0, 41, kWeatherRain},
                                         {0, 61, kWeatherStorm},
                                         {0, 80, kWeatherStorm},
                                         {0, 81, kWeatherFog},
                                         {0, 100, kWeatherFog},
                                         {1, 50, kWeatherFog},
                                         {1, 51, kWeatherClear},
                                         {1, 100, kWeatherClear},
                                         {2, 0, kWeatherClear},
                                         {2, 1, kWeatherClear}}) {
    ScriptedDraws script{{c.draw}, {}};
    // The row number is passed as today's weather, which works because the weathers 0 to 2 use the
    // rows of the same number.
    EXPECT_EQ(DrawWeatherAfter(c.row, MakeHeader(1), 6, table, script.Source()), c.want)
        << "row " << c.row << " draw " << c.draw;
    // Both bounds belong to the one draw made here, and a row that runs out of percentages doesn't
    // cause another.
    EXPECT_EQ(script.asked, (std::vector<std::pair<int, int>>{{0, 100}}));
  }
}

TEST(Weather, TodaysWeatherPicksTheRowAndTheClimateItsRows) {
  // Climate 3, row r gives column r for sure; climate 1 always gives fog.
  KWTCWeatherTable table{};
  for (int row = 0; row < kWeatherRowsPerClimate; ++row) {
    std::vector<int> percents(kWeatherColumns, 0);
    // The row number also serves as a column, so this needs at least as many columns as rows.
    percents[static_cast<std::size_t>(row)] = 100;
    SetRow(table, 3, row, percents);
  }
  // Climate 1 answers fog whatever the row. Rain today gives rain in climate 3 and fog in climate
  // 1, which shows that the climate chooses the rows.
  SetSure(table, 1, 4);
  struct Case {
    int today, climate, want;
  };
  // Snow and blizzard have no rows of their own: snow reads the rain row, blizzard the storm row,
  // and fog, weather 6, reads row 4. Climate 255 is the largest value the header's byte can hold.
  for (const Case& c : std::vector<Case>{{kWeatherClear, 3, kWeatherClear},
                                         {kWeatherCloudy, 3, kWeatherCloudy},
                                         {kWeatherRain, 3, kWeatherRain},
                                         {kWeatherStorm, 3, kWeatherStorm},
                                         {kWeatherSnow, 3, kWeatherRain},
                                         {kWeatherBlizzard, 3, kWeatherStorm},
                                         {kWeatherFog, 3, kWeatherFog},
                                         {9, 3, kWeatherClear},  // a damaged weather reads as fair
                                         {kWeatherRain, 1, kWeatherFog},
                                         {kWeatherRain, 6, kWeatherClear},  // a climate without rows
                                         {kWeatherRain, 255, kWeatherClear}}) {
    // With 100 percent in a single column, a draw of 50 passes the empty columns unchanged and
    // stops at the full one, at 50 - 100 = -50.
    ScriptedDraws script{{50}, {}};
    EXPECT_EQ(DrawWeatherAfter(c.today, MakeHeader(c.climate), 6, table, script.Source()), c.want)
        << "today " << c.today << " climate " << c.climate;
  }
}

TEST(Weather, ClimateRulesAndTheThaw) {
  struct Case {
    const char* name;
    int climate, variant, startMonth, month, drawn;
    std::vector<int> draws;
    int want;
  };
  // For climates 2 and 4 both the start month and the current month count. A December start gives
  // snow in November but not in April or October, and a June start gives rain even in January.
  // Climate 5 ignores a July start but still has rain and storm in July itself. Clear, cloudy and
  // fog have no winter form; rain becomes snow and a storm becomes a blizzard.
  for (const Case& c : std::vector<Case>{
           {"variant 1: rain on a second draw of 4", 0, 1, 6, 6, kWeatherClear, {50, 4}, kWeatherRain},
           {"variant 1: no rain on 5", 0, 1, 6, 6, kWeatherClear, {50, 5}, kWeatherClear},
           {"variant 1: rain on 0 after fog", 0, 1, 6, 6, kWeatherFog, {50, 0}, kWeatherRain},
           {"variant 1: a storm stays on 10", 0, 1, 6, 6, kWeatherStorm, {50, 10}, kWeatherStorm},
           {"variant 2: rain clears", 0, 2, 6, 6, kWeatherRain, {50}, kWeatherClear},
           {"variant 2: a storm clears", 0, 2, 6, 6, kWeatherStorm, {50}, kWeatherClear},
           {"variant 2: cloud stays", 0, 2, 6, 6, kWeatherCloudy, {50}, kWeatherCloudy},
           {"other variant: rain stays", 0, 0, 1, 1, kWeatherRain, {50}, kWeatherRain},
           {"climate 1: no snow in winter", 1, 0, 1, 1, kWeatherRain, {50}, kWeatherRain},
           {"climate 3: no snow in winter", 3, 0, 12, 12, kWeatherStorm, {50}, kWeatherStorm},
           {"climate 2 from December: snow", 2, 0, 12, 12, kWeatherRain, {50}, kWeatherSnow},
           {"climate 2 from December: blizzard", 2, 0, 12, 2, kWeatherStorm, {50}, kWeatherBlizzard},
           {"climate 2 from December, in April: rain", 2, 0, 12, 4, kWeatherRain, {50}, kWeatherRain},
           {"climate 2 from December, in October: storm", 2, 0, 12, 10, kWeatherStorm, {50}, kWeatherStorm},
           {"climate 2 from December, in November: snow", 2, 0, 12, 11, kWeatherRain, {50}, kWeatherSnow},
           {"climate 2 from June, in January: rain", 2, 0, 6, 1, kWeatherRain, {50}, kWeatherRain},
           {"climate 4 from March: blizzard", 4, 0, 3, 3, kWeatherStorm, {50}, kWeatherBlizzard},
           {"climate 4 from November, in May: rain", 4, 0, 11, 5, kWeatherRain, {50}, kWeatherRain},
           {"climate 4 from April: rain", 4, 0, 4, 1, kWeatherRain, {50}, kWeatherRain},
           {"climate 5: snow in any season's start", 5, 0, 7, 1, kWeatherRain, {50}, kWeatherSnow},
           {"climate 5: thaw in July", 5, 0, 7, 7, kWeatherStorm, {50}, kWeatherStorm},
           {"climate 5: fog stays", 5, 0, 7, 1, kWeatherFog, {50}, kWeatherFog},
           {"climate 5: cloud stays", 5, 0, 1, 1, kWeatherCloudy, {50}, kWeatherCloudy},
       }) {
    KWTCWeatherTable table{};
    // All rows of the climate are set, so the fixed clear weather passed as today's has no
    // influence and the first draw of 50 always yields the drawn weather of the case.
    SetSure(table, c.climate, ColumnOf(c.drawn));
    ScriptedDraws script{c.draws, {}};
    EXPECT_EQ(DrawWeatherAfter(kWeatherClear, MakeHeader(c.climate, c.variant, c.startMonth), c.month, table,
                               script.Source()),
              c.want)
        << c.name;
    // The second draw of variant 1 is expected after fog and storm too, not just after clear
    // weather. Draws move the cursor of the game's random table, so a skipped or added one would
    // shift the random numbers that follow.
    std::vector<std::pair<int, int>> wantAsked = {{0, 100}};
    if (c.climate == 0 && c.variant == 1) wantAsked.emplace_back(0, 10);
    EXPECT_EQ(script.asked, wantAsked) << c.name;
  }
}

TEST(Weather, FirstTurnTakesTheMapsWeatherWithoutADraw) {
  KWTCGameHolder holder;
  KWTCGameState* game = &holder.State();
  platform::CrtSrand(7);
  game->randomTable.Fill();
  // A draw in climate 0 would come out cloudy, a weather that none of the cases expects.
  SetSure(game->weatherTable, 0, 1);
  struct Case {
    int turn, first, want;
  };
  // Turns 0 and 1 both count as the first. Snow and blizzard can come straight from the map, and
  // 7, which is no weather, falls back to clear.
  for (const Case& c : std::vector<Case>{{0, kWeatherStorm, kWeatherStorm},
                                         {1, kWeatherFog, kWeatherFog},
                                         {1, kWeatherBlizzard, kWeatherBlizzard},
                                         {1, 7, kWeatherClear}}) {
    game->progress->turn = static_cast<std::uint16_t>(c.turn);
    game->mapHeader.firstWeather = static_cast<std::uint8_t>(c.first);
    game->progress->DrawWeather(game);
    // The unary plus widens the byte to int, so that a failure prints a number instead of a
    // character.
    EXPECT_EQ(+game->progress->weather, c.want) << c.first;
  }
  EXPECT_EQ(game->randomTable.GetGroupCursor(), 0);
}

TEST(Weather, LaterTurnsDrawFromTheGamesRandomTable) {
  KWTCGameHolder holder;
  KWTCGameState* game = &holder.State();
  platform::CrtSrand(99);
  game->randomTable.Fill();
  SetRow(game->weatherTable, 0, 1, {25, 25, 20, 10, 20});
  SetRow(game->weatherTable, 0, 2, {50, 20, 10, 10, 10});
  game->mapHeader = MakeHeader(0, 1, 6);
  // Any turn above 1 leaves the map's first weather aside and draws.
  game->progress->turn = 5;
  game->progress->date.Set(1942, 6, 1, 3);
  for (int today : {kWeatherCloudy, kWeatherSnow, kWeatherCloudy, kWeatherRain}) {
    // A copy taken before the draw yields the same numbers as the game's table, so the expected
    // weather can be worked out without moving the game's own cursor. The month 6 passed below has
    // to match the date set above.
    KWTCRandomTable replay = game->randomTable;
    const int want = DrawWeatherAfter(today, game->mapHeader, 6, game->weatherTable,
                                      [&replay](int lo, int hi) { return replay.Next(lo, hi); });
    game->progress->weather = static_cast<std::uint8_t>(today);
    game->progress->DrawWeather(game);
    EXPECT_EQ(+game->progress->weather, want);
    // Variant 1 of climate 0 draws twice.
    EXPECT_EQ(game->randomTable.GetGroupCursor(), replay.GetGroupCursor());
  }
  // Four turns of two draws each move the cursor by 8.
  EXPECT_EQ(game->randomTable.GetGroupCursor(), 8);
}

TEST(Weather, GroundCountersFollowTheWeatherWithin0To20) {
  struct Case {
    int weather, wet, snow, wantWet, wantSnow;
  };
  // Clear weather takes 2 from both counters and cloudy 1. Rain adds 2 to the wetness, and a
  // blizzard adds 3 to the snow, as in 2 to 5. Results stop at the ends: 1 - 2 gives 0 rather than
  // wrapping round in the unsigned byte, and 19 + 2 gives 20. Rain leaves the snow as it is, and
  // fog changes neither.
  for (const Case& c : std::vector<Case>{{kWeatherClear, 5, 6, 3, 4},
                                         {kWeatherClear, 1, 0, 0, 0},
                                         {kWeatherCloudy, 1, 1, 0, 0},
                                         {kWeatherCloudy, 0, 20, 0, 19},
                                         {kWeatherRain, 3, 3, 5, 3},
                                         {kWeatherRain, 19, 3, 20, 3},
                                         {kWeatherStorm, 19, 0, 20, 0},
                                         {kWeatherStorm, 17, 0, 20, 0},
                                         {kWeatherSnow, 4, 19, 4, 20},
                                         {kWeatherBlizzard, 4, 18, 4, 20},
                                         {kWeatherBlizzard, 4, 2, 4, 5},
                                         {kWeatherFog, 7, 8, 7, 8}}) {
    auto progress = std::make_unique<KWTCGameProgress>();
    progress->weather = static_cast<std::uint8_t>(c.weather);
    progress->wetness = static_cast<std::uint8_t>(c.wet);
    progress->snowCover = static_cast<std::uint8_t>(c.snow);
    progress->UpdateGroundCondition();
    EXPECT_EQ(+progress->wetness, c.wantWet) << "weather " << c.weather << " wet " << c.wet;
    EXPECT_EQ(+progress->snowCover, c.wantSnow) << "weather " << c.weather << " snow " << c.snow;
  }
}

TEST(Weather, SnowTurnsToRainWhenTheDateReachesApril) {
  // A map of climate 2 that started in December, late on 31 March: every drawn rain is snow until
  // April comes, then rain again.
  KWTCGameHolder holder;
  KWTCGameState* game = &holder.State();
  platform::CrtSrand(4321);
  game->randomTable.Fill();
  SetSure(game->weatherTable, 2, 2);
  game->mapHeader = MakeHeader(2, 0, 12);
  KWTCGameProgress& progress = *game->progress;
  // This has to come before the turn, date and weather below, which replace its values as the
  // starting point of the loop.
  progress.StartFirstTurn(game);
  progress.turn = 700;
  progress.date.Set(1942, 3, 31, 15);
  progress.weather = kWeatherSnow;
  // A draw of exactly 0 would give fair weather; this seed draws none in these turns.
  KWTCRandomTable replay = game->randomTable;
  // The copy is used up here, not the game's table. Climate 2 makes one draw a turn, so four
  // numbers cover the four turns.
  for (int i = 0; i < 4; ++i) ASSERT_NE(replay.Next(0, 100), 0);

  struct Turn {
    int month, day, hour, weather, wet, snow;
  };
  // A turn lasts four hours, so 31 March 23:00 is followed by 1 April 3:00. The snow cover grows
  // by 2 in each of the two March turns and then stays at 4, because rain adds wetness without
  // melting snow.
  for (const Turn& want : std::vector<Turn>{{3, 31, 19, kWeatherSnow, 0, 2},
                                            {3, 31, 23, kWeatherSnow, 0, 4},
                                            {4, 1, 3, kWeatherRain, 2, 4},
                                            {4, 1, 7, kWeatherRain, 4, 4}}) {
    // The order matters: the date moves first so that the draw sees the new month, and the
    // counters come last so that they follow the new weather. Drawing before the date moved would
    // still give snow in the first turn of April.
    progress.NextTurn(game);
    progress.DrawWeather(game);
    progress.UpdateGroundCondition();
    EXPECT_EQ(+progress.date.month, want.month);
    EXPECT_EQ(+progress.date.day, want.day);
    EXPECT_EQ(+progress.date.hour, want.hour);
    EXPECT_EQ(+progress.weather, want.weather) << want.month << "/" << want.day << " " << want.hour;
    EXPECT_EQ(+progress.wetness, want.wet);
    EXPECT_EQ(+progress.snowCover, want.snow);
  }
}
