// The map header's stored layout and its start and end dates.
#include "model/map/map_header.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The fields sit at their stored offsets.
static_assert(sizeof(KWTCMapHeader) == 608);
// Each number is the field's place in the stored record, so adding, widening or moving a field
// stops the build instead of silently shifting what is read from a stored header. The name has the
// 42 bytes from 536 up to the width at 578.
static_assert(offsetof(KWTCMapHeader, turnCount) == 534);
static_assert(offsetof(KWTCMapHeader, mapName) == 536);
static_assert(offsetof(KWTCMapHeader, width) == 578);
static_assert(offsetof(KWTCMapHeader, height) == 580);
static_assert(offsetof(KWTCMapHeader, startTimeSlot) == 582);
// The time slot takes one byte, so this spare byte puts greatVictoryTurn on the even offset 584.
static_assert(offsetof(KWTCMapHeader, unused583) == 583);
static_assert(offsetof(KWTCMapHeader, greatVictoryTurn) == 584);
static_assert(offsetof(KWTCMapHeader, startYear) == 586);
static_assert(offsetof(KWTCMapHeader, startMonth) == 588);
static_assert(offsetof(KWTCMapHeader, startDay) == 589);
static_assert(offsetof(KWTCMapHeader, climate) == 590);
static_assert(offsetof(KWTCMapHeader, firstWeather) == 591);
static_assert(offsetof(KWTCMapHeader, climateVariant) == 592);
static_assert(offsetof(KWTCMapHeader, alliedServesAndLands) == 593);
static_assert(offsetof(KWTCMapHeader, alliedRefits) == 594);
static_assert(offsetof(KWTCMapHeader, alliedClassMask4) == 595);
static_assert(offsetof(KWTCMapHeader, alliedAdmits) == 596);
static_assert(offsetof(KWTCMapHeader, alliedStores) == 597);
static_assert(offsetof(KWTCMapHeader, unused598) == 598);

TEST(MapHeader, StartDateTakesTheHourOfTheTimeOfDay) {
  KWTCMapHeader header{};
  header.startYear = 1941;
  header.startMonth = 12;
  header.startDay = 8;
  header.startTimeSlot = 1;
  const KWTCGameDate start = header.GetStartDate();
  EXPECT_EQ(start.year, 1941);
  EXPECT_EQ(start.month, 12);
  EXPECT_EQ(start.day, 8);
  EXPECT_EQ(start.hour, 7);

  // Hour 22 lies between two slots. It is stored as slot 5, which reads back as 23, so a round
  // trip keeps the day but not the exact hour.
  KWTCGameDate date{};
  date.Set(1944, 6, 6, 22);
  header.SetStartDate(date);
  EXPECT_EQ(header.startYear, 1944);
  EXPECT_EQ(header.startMonth, 6);
  EXPECT_EQ(header.startDay, 6);
  EXPECT_EQ(header.startTimeSlot, 5);
  EXPECT_EQ(header.GetStartDate().hour, 23);
}

TEST(MapHeader, EndDateIsTheDateOfTheLastTurn) {
  // From 1 December 1941 at 7:00 (time of day 1); a map of 0 turns ends where it starts.
  KWTCMapHeader header{};
  header.startYear = 1941;
  header.startMonth = 12;
  header.startDay = 1;
  header.startTimeSlot = 1;
  struct Want {
    int turns, year, month, day, hour;
  };
  // Turns are four hours apart and turn 1 is the start itself, so n turns end (n - 1) * 4 hours
  // after it. Six turns give 20 hours, 3:00 the next day; 185 give 736 hours, or 30 days and 16
  // hours, 23:00 on 31 December. One more turn crosses into 1942.
  const std::vector<Want> wants = {
      {2, 1941, 12, 1, 11}, {1, 1941, 12, 1, 7},     {0, 1941, 12, 1, 7},
      {6, 1941, 12, 2, 3},  {185, 1941, 12, 31, 23}, {186, 1942, 1, 1, 3},
  };
  for (const Want& w : wants) {
    header.turnCount = static_cast<std::uint16_t>(w.turns);
    const KWTCGameDate end = header.GetEndDate();
    EXPECT_EQ(end.year, w.year) << w.turns << " turns";
    EXPECT_EQ(end.month, w.month) << w.turns << " turns";
    EXPECT_EQ(end.day, w.day) << w.turns << " turns";
    EXPECT_EQ(end.hour, w.hour) << w.turns << " turns";
  }
}
