// The weather of each turn, drawn from the weather table by climate, and the ground counters it moves.
#include <algorithm>

#include "lib/error.h"
#include "model/game_state.h"
#include "model/map/map_header.h"
#include "model/turns/game_progress.h"

namespace {

// Rows and columns of the weather table: 晴れ, 曇り, 雨 (or 雪), 嵐 (or 吹雪), 霧.
constexpr int kFogColumn = 4;

// The table row of a weather: snow reads as rain, a blizzard as a storm, fog as row 4. A weather
// outside 0-6 (a damaged record) reads as fair weather.
int WeatherRow(int weather) {
  switch (weather) {
    case kWeatherCloudy:
    case kWeatherRain:
    case kWeatherStorm:
      return weather;
    case kWeatherSnow:
      return kWeatherRain;
    case kWeatherBlizzard:
      return kWeatherStorm;
    case kWeatherFog:
      return kFogColumn;
    default:
      return kWeatherClear;
  }
}

bool IsWet(int weather) { return weather == kWeatherRain || weather == kWeatherStorm; }
bool IsSnowy(int weather) { return weather == kWeatherSnow || weather == kWeatherBlizzard; }
// Rain becomes snow and a storm a blizzard, and back.
int Freeze(int weather) { return IsWet(weather) ? weather + 2 : weather; }
int Thaw(int weather) { return IsSnowy(weather) ? weather - 2 : weather; }

bool IsWinterMonth(int month) { return (month >= 1 && month <= 3) || month == 11 || month == 12; }
bool IsThawMonth(int month) { return month >= 4 && month <= 10; }

int ClampGround(int value) { return std::clamp(value, 0, kGroundCounterMax); }

}  // namespace

int DrawWeatherAfter(int currentWeather, const KWTCMapHeader& header, int month, const KWTCWeatherTable& table,
                     const KWTCRandomDraw& draw) {
  const int row = WeatherRow(currentWeather);
  // A climate outside 0-5 has no rows in the table: every percentage reads as 0, so it stays fair.
  const int climate = header.climate;
  int remaining = draw(0, 100);
  int drawn = kWeatherClear;
  for (int column = 0; column < kWeatherColumns; ++column) {
    remaining -= table.GetPercent(climate, row, column);
    if (remaining <= 0) {
      drawn = column == kFogColumn ? kWeatherFog : column;
      break;
    }
  }

  switch (climate) {
    case 0:
      if (header.climateVariant == 1) {
        if (draw(0, 10) <= 4) return kWeatherRain;
      } else if (header.climateVariant == 2) {
        if (IsWet(drawn)) return kWeatherClear;
      }
      break;
    case 2:
    case 4:
      // The season of the map's start decides, all game long; the thaw below undoes it in summer.
      if (IsWinterMonth(header.startMonth)) drawn = Freeze(drawn);
      break;
    case 5:
      drawn = Freeze(drawn);
      break;
    default:
      break;
  }
  if (IsThawMonth(month)) drawn = Thaw(drawn);
  return drawn;
}

void KWTCGameProgress::DrawWeather(KWTCGameState* game) {
  KWTCGameState* current = game != nullptr ? game : GetGameState();
  if (current == nullptr) throw new tqCError(0, "no game object");
  KWTCGameState& data = *current;
  if (turn < 2) {
    const int first = data.mapHeader.firstWeather;
    weather = static_cast<std::uint8_t>(first < kWeatherCount ? first : kWeatherClear);
    return;
  }
  weather = static_cast<std::uint8_t>(DrawWeatherAfter(weather, data.mapHeader, date.month, data.weatherTable,
                                                       [&data](int lo, int hi) { return data.Random(lo, hi); }));
}

void KWTCGameProgress::UpdateGroundCondition() {
  int wetChange = 0;
  int snowChange = 0;
  switch (weather) {
    case kWeatherClear:
      wetChange = -2;
      snowChange = -2;
      break;
    case kWeatherCloudy:
      wetChange = -1;
      snowChange = -1;
      break;
    case kWeatherRain:
      wetChange = 2;
      break;
    case kWeatherStorm:
      wetChange = 3;
      break;
    case kWeatherSnow:
      snowChange = 2;
      break;
    case kWeatherBlizzard:
      snowChange = 3;
      break;
    default:  // 霧 changes nothing
      break;
  }
  wetness = static_cast<std::uint8_t>(ClampGround(wetness + wetChange));
  snowCover = static_cast<std::uint8_t>(ClampGround(snowCover + snowChange));
}
