// The progress record of a map game (turn, phase, turn order, date, weather, ground, capitals) and the rules that
// advance it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "model/country.h"
#include "model/game_date.h"
#include "model/lists/weather_table.h"
#include "model/name_tables.h"
#include "model/troops/troop_tables.h"

class KWTCGameState;
struct KWTCMapHeader;

// Current country while a new turn begins, before the first country's phases run.
constexpr int kNoCurrentCountry = 9;
// Player country when the user watches no country.
constexpr int kNoPlayerCountry = 8;
// FindTurnPosition of a country that is not in the turn order.
constexpr int kTurnPositionAbsent = 8;

// Kinds of game.
constexpr int kGameKindCampaign = 1;
constexpr int kGameKindSingleMap = 2;

// Stop flag: why the game must stop (0 while it runs).
constexpr int kStopCapitalLost = 1;
constexpr int kStopTroopsLost = 2;
constexpr int kStopLabelsHeld = 3;

// Phases of a country's turn run 0-6.
constexpr int kPhaseCount = 7;
// The phases the rules name directly.
constexpr int kActionPhase = 4;
constexpr int kProductionPhase = 5;

// Weather of a turn (kWeatherCount kinds).
constexpr int kWeatherClear = 0;     // 晴れ
constexpr int kWeatherCloudy = 1;    // 曇り
constexpr int kWeatherRain = 2;      // 雨
constexpr int kWeatherStorm = 3;     // 嵐
constexpr int kWeatherSnow = 4;      // 雪
constexpr int kWeatherBlizzard = 5;  // 吹雪
constexpr int kWeatherFog = 6;       // 霧

// Both ground counters stay within 0-20.
constexpr int kGroundCounterMax = 20;

// A capital order is a byte of the cell; the search starts above every one.
constexpr int kNoCapitalOrder = 10000;

constexpr int kUserMusicNameSize = 260;

// A source of random draws in [lo, hi], both inclusive: the game's random table in play, a script
// in tests.
using KWTCRandomDraw = std::function<int(int lo, int hi)>;

#pragma pack(push, 1)

// A capital's cell; (-1, -1) when the country has none.
struct KWTCCapitalPosition {
  std::int32_t column;
  std::int32_t row;
};
static_assert(sizeof(KWTCCapitalPosition) == 8);

// Where a map game is, 2220 bytes, stored as it lies in memory in save files (little-endian). The
// unused bytes are kept and never read.
//
// The operations that look at the map, the countries or the rules take the game object; null means
// the one game object of the program (GetGameData).
struct KWTCGameProgress {
  std::uint16_t turn;            // 0 before the first turn, then 1, 2, ...
  std::uint16_t phase;           // 0-6; 1 after a reset
  std::uint16_t currentCountry;  // country whose phases run; kNoCurrentCountry while a turn begins
  std::uint8_t gameFinished;     // 1 once the end of the game has been booked (FinishGame)
  std::uint8_t unused7;
  std::uint8_t playerCountry;             // the country the user watches and plays; kNoPlayerCountry = none
  std::uint8_t stopFlag;                  // 0 while the game runs, else kStop...
  std::uint8_t wetness;                   // ground counter 0-20
  std::uint8_t snowCover;                 // ground counter 0-20
  std::uint16_t gameKind;                 // kGameKindCampaign or kGameKindSingleMap; kept by resets
  std::uint8_t turnOrder[kCountryCount];  // countries in the order they move this turn
  std::uint8_t capitalOwnerMask;          // bit c: country c owned a capital when the game started
  std::uint8_t unused23;
  std::int16_t keyTroopCounts[kTroopTableCount];           // per country 0-8, counted key troops at the start
  std::int16_t clearedValues[8];                           // never read; cleared by resets
  char userMusicNames[kCountryCount][kUserMusicNameSize];  // file of each country's user-music anthem
  std::uint8_t nextTurnOrder[kCountryCount];               // the order of the next turn
  std::uint8_t weather;                                    // kWeather... of this turn
  std::uint8_t unused2147;
  KWTCCapitalPosition capitals[kCountryCount];
  KWTCGameDate date;

  // Every byte 0.
  KWTCGameProgress();

  // A new map game: turn 0, phase 1, current country 0, no player country, the stop flag, the
  // capital-owner mask, key-troop counts, turn order, the cleared values and the music names 0.
  // Game kind, next order, weather, capitals and date stay.
  void ResetForNewGame();
  // Date of the first turn: the map header's start date, at the hour its start time of day begins.
  void SetStartDate(const KWTCGameState* game = nullptr);
  // Turn 1, phase 0, no current country, order 0-7, the next order drawn, both ground counters 0.
  void StartFirstTurn(KWTCGameState* game = nullptr);
  void IncrementTurn() { ++turn; }
  // The next turn: four hours later, phase 0, no current country; the drawn next order becomes the
  // order and the one after it is drawn.
  void NextTurn(KWTCGameState* game = nullptr);

  // Draws the next turn's order from this turn's (rules 43 and 49).
  void ShuffleTurnOrder(KWTCGameState* game = nullptr);
  // Country at position 0-7; -1 for any other position.
  int GetTurnOrder(int position) const;
  int GetNextTurnOrder(int position) const;
  // Position of the country in this turn's order; kTurnPositionAbsent when absent.
  int FindTurnPosition(int country) const;

  // Counts each table's used troops with key-troop bits 0 or 2 into the key-troop counts.
  void CountPresentTroops(const KWTCGameState* game = nullptr);
  // Adds to the capital-owner mask the owner of every building on a cell of capital category.
  void MarkCapitalOwners(const KWTCGameState* game = nullptr);
  // Makes the country's home capital on the cell of lowest capital order its capital position;
  // answers its building index + 1, or 0 (and (-1, -1)) when it holds no home capital.
  int UpdateCapital(int country, const KWTCGameState* game = nullptr);

  // Weather of a new turn: the map's first weather up to turn 1, a draw from the weather table later.
  void DrawWeather(KWTCGameState* game = nullptr);
  // Moves the wetness and snow cover by the weather just drawn.
  void UpdateGroundCondition();

  // Time of day 0-5 of the game date.
  int GetTimeOfDay() const { return GetTimeSlotOfHour(date.hour); }

  // Checks a record read from a save: every country number, turn order entry, the weather, phase,
  // ground counters, capital cells and date in range; a bad one throws a tqCDataFileError naming
  // fileName. Forces the NUL at the end of each music name.
  void CheckStored(const char* fileName);
};
#pragma pack(pop)

static_assert(sizeof(KWTCGameProgress) == 2220);
static_assert(offsetof(KWTCGameProgress, phase) == 2);
static_assert(offsetof(KWTCGameProgress, currentCountry) == 4);
static_assert(offsetof(KWTCGameProgress, playerCountry) == 8);
static_assert(offsetof(KWTCGameProgress, stopFlag) == 9);
static_assert(offsetof(KWTCGameProgress, wetness) == 10);
static_assert(offsetof(KWTCGameProgress, snowCover) == 11);
static_assert(offsetof(KWTCGameProgress, gameKind) == 12);
static_assert(offsetof(KWTCGameProgress, turnOrder) == 14);
static_assert(offsetof(KWTCGameProgress, capitalOwnerMask) == 22);
static_assert(offsetof(KWTCGameProgress, keyTroopCounts) == 24);
static_assert(offsetof(KWTCGameProgress, clearedValues) == 42);
static_assert(offsetof(KWTCGameProgress, userMusicNames) == 58);
static_assert(offsetof(KWTCGameProgress, nextTurnOrder) == 2138);
static_assert(offsetof(KWTCGameProgress, weather) == 2146);
static_assert(offsetof(KWTCGameProgress, capitals) == 2148);
static_assert(offsetof(KWTCGameProgress, date) == 2212);

// The next turn's order (the rule of ShuffleTurnOrder): 0-7 unless shuffle is on; then each position
// swapped with a drawn one (0-7), and unless keepShuffle is on, the first active country of the next
// order swapped with the next active one when it is also the last active country of this turn.
void ShuffleTurnOrderOf(const std::uint8_t order[kCountryCount], std::uint8_t next[kCountryCount],
                        const bool active[kCountryCount], bool shuffle, bool keepShuffle, const KWTCRandomDraw& draw);

// The weather drawn for a turn after the current weather (the rule of DrawWeather from turn 2 on),
// under the map header's climate, variant and start month and the month of the game date. Draws
// one number 0-100, and one more 0-10 for climate 0 variant 1.
int DrawWeatherAfter(int currentWeather, const KWTCMapHeader& header, int month, const KWTCWeatherTable& table,
                     const KWTCRandomDraw& draw);
