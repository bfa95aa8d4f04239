// The map header: the current map's name, size, start date, length in turns, climate and allied-owner switches.
#pragma once

#include <cstdint>

#include "model/game_date.h"

// The largest map, in columns and in rows.
constexpr int kMaxMapSize = 128;

#pragma pack(push, 1)
// Stored byte for byte in the map file and in the save file.
struct KWTCMapHeader {
  std::uint8_t unused0[534];       // 0: kept and copied, never read
  std::uint16_t turnCount;         // 534: the game ends after this turn
  char mapName[42];                // 536: NUL-terminated
  std::uint16_t width;             // 578: columns, at most 128
  std::uint16_t height;            // 580: rows, at most 128
  std::uint8_t startTimeSlot;      // 582: time of day of the first turn, 0-5
  std::uint8_t unused583;          // 583
  std::uint16_t greatVictoryTurn;  // 584: a victory on or before this turn is a great victory
  std::uint16_t startYear;         // 586
  std::uint8_t startMonth;         // 588
  std::uint8_t startDay;           // 589
  std::uint8_t climate;            // 590: 0-5, picks the weather draw
  std::uint8_t firstWeather;       // 591: weather of the first turn
  std::uint8_t climateVariant;     // 592: 1 or 2, for climate 0
  // 1 = an allied owner counts as one's own:
  std::uint8_t alliedServesAndLands;  // 593: when a building serves troops and when aircraft land
  std::uint8_t alliedRefits;          // 594: for refitting
  std::uint8_t alliedClassMask4;      // 595: in the building test on the terrain's fourth class mask
  std::uint8_t alliedAdmits;          // 596: for admitting troops
  std::uint8_t alliedStores;          // 597: for storing troops
  std::uint8_t unused598[10];         // 598

  // The start date; its hour is the hour at which the start time of day begins.
  KWTCGameDate GetStartDate() const;
  // Stores the date's year, month and day and the time of day of its hour.
  void SetStartDate(const KWTCGameDate& date);
  // Date of the last turn: the start plus four hours for each turn after the first. A map of
  // 0 turns ends on its start date.
  KWTCGameDate GetEndDate() const;
};
#pragma pack(pop)
static_assert(sizeof(KWTCMapHeader) == 608);
