// The weather table of weather.dat: for each climate, the chances of tomorrow's weather given today's.
#pragma once

#include <cstdint>

// Six climates of five rows each; a row is today's weather (0 晴れ, 1 曇り, 2 雨 or 雪, 3 嵐 or 吹雪,
// 4 霧) and holds the percentages of the next weather in the same order.
constexpr int kClimateCount = 6;
constexpr int kWeatherRowsPerClimate = 5;
constexpr int kWeatherTableRows = kClimateCount * kWeatherRowsPerClimate;
constexpr int kWeatherColumns = 5;

struct KWTCWeatherTable {
  std::uint8_t rows[kWeatherTableRows][kWeatherColumns]{};

  // Percentage of a row and column; 0 outside the table.
  int GetPercent(int climate, int row, int column) const;
  void Clear();
};
