// The map header's stored layout and its start and end dates.
#include "model/map/map_header.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

TEST(MapHeader, FieldsSitAtTheirStoredOffsets) {
  EXPECT_EQ(sizeof(KWTCMapHeader), 608u);
  EXPECT_EQ(offsetof(KWTCMapHeader, turnCount), 534u);
  EXPECT_EQ(offsetof(KWTCMapHeader, mapName), 536u);
  EXPECT_EQ(offsetof(KWTCMapHeader, width), 578u);
  EXPECT_EQ(offsetof(KWTCMapHeader, height), 580u);
  EXPECT_EQ(offsetof(KWTCMapHeader, startTimeSlot), 582u);
  EXPECT_EQ(offsetof(KWTCMapHeader, unused583), 583u);
  EXPECT_EQ(offsetof(KWTCMapHeader, greatVictoryTurn), 584u);
  EXPECT_EQ(offsetof(KWTCMapHeader, startYear), 586u);
  EXPECT_EQ(offsetof(KWTCMapHeader, startMonth), 588u);
  EXPECT_EQ(offsetof(KWTCMapHeader, startDay), 589u);
  EXPECT_EQ(offsetof(KWTCMapHeader, climate), 590u);
  EXPECT_EQ(offsetof(KWTCMapHeader, firstWeather), 591u);
  EXPECT_EQ(offsetof(KWTCMapHeader, climateVariant), 592u);
  EXPECT_EQ(offsetof(KWTCMapHeader, alliedServesAndLands), 593u);
  EXPECT_EQ(offsetof(KWTCMapHeader, alliedRefits), 594u);
  EXPECT_EQ(offsetof(KWTCMapHeader, alliedClassMask4), 595u);
  EXPECT_EQ(offsetof(KWTCMapHeader, alliedAdmits), 596u);
  EXPECT_EQ(offsetof(KWTCMapHeader, alliedStores), 597u);
  EXPECT_EQ(offsetof(KWTCMapHeader, unused598), 598u);
}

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
