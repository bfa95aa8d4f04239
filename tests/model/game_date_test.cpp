// The game calendar: carries across months and years, leap years, subtraction and hours between dates.
#include "model/game_date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Checks the calendar arithmetic of KWTCGameDate and the split of a day into time slots, with
// tables of hand-picked dates at month, year and leap-year edges and with long runs of sampled
// dates. Sampled results are measured against a day count worked out without KWTCGameDate, so a
// mistake shared by its adding and its subtracting still shows. The operations change a date in
// place, so a test that needs its start again works on a copy.
KWTCGameDate Date(int year, int month, int day, int hour) {
  KWTCGameDate date{};
  date.Set(year, month, day, hour);
  return date;
}

// Days since 1 January 1970 of a Gregorian date, by the era method: an oracle that shares nothing
// with the calendar's own month walk.
std::int64_t DaysFromCivil(int year, int month, int day) {
  // January and February count as the end of the year before, so a leap day comes last in its year
  // and shifts no other month.
  year -= month <= 2;
  // Division truncates toward zero, so a negative year is moved down by 399 first to round toward
  // the earlier era.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  // Months run from March as 0 to February as 11, and (153 * m + 2) / 5 gives the days before
  // month m: 0 for March, 31 for April, 61 for May.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 1 January 1970 has era 4, yearOfEra 369 and dayOfYear 306, so dayOfEra is 135080; 4 * 146097 +
  // 135080 - 719468 is 0.
  return era * 146097 + dayOfEra - 719468;
}

std::int64_t HoursSinceEpoch(const KWTCGameDate& date) {
  return DaysFromCivil(date.year, date.month, date.day) * 24 + date.hour;
}

::testing::AssertionResult SameDate(const KWTCGameDate& got, const KWTCGameDate& want) {
  if (got.IsEqual(want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got.year << "-" << got.month << "-" << got.day << " " << got.hour
                                       << ":00, want " << want.year << "-" << want.month << "-" << want.day << " "
                                       << want.hour << ":00";
}

// A small linear congruential generator, so that the sampled cases are the same on every run.
class CaseGenerator {
 public:
  // Answers 0 to below - 1; below must be positive. The shift keeps the upper 31 bits of the
  // state, which fit an int without a sign.
  int Next(int below) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(below));
  }

 private:
  // Each generator starts from this same seed, so two tests that draw in the same pattern meet the
  // same dates.
  std::uint64_t state_ = 12345;
};

KWTCGameDate RandomDate(CaseGenerator& random) {
  // The day stays 1 until year and month are known, since only then can GetDaysInMonth bound the
  // real draw. Years run from 1890 to 2109 and so take in 1900, 2000 and 2100.
  KWTCGameDate date = Date(1890 + random.Next(220), 1 + random.Next(12), 1, random.Next(24));
  date.day = static_cast<std::uint16_t>(1 + random.Next(date.GetDaysInMonth()));
  return date;
}

}  // namespace

TEST(GameDate, AddHoursCarriesIntoTheNextDayMonthAndYear) {
  struct Case {
    KWTCGameDate start;
    int hours;
    KWTCGameDate want;
  };
  // Adding 8760 hours (365 days) reaches the same date a year later from 1941, but only 31
  // December from the leap year 1944. Hour 20 plus 4 must become hour 0 of the next day, not hour
  // 24.
  const std::vector<Case> cases = {
      {Date(1944, 2, 28, 23), 4, Date(1944, 2, 29, 3)},  {Date(1943, 2, 28, 23), 4, Date(1943, 3, 1, 3)},
      {Date(1941, 12, 31, 20), 4, Date(1942, 1, 1, 0)},  {Date(1941, 12, 1, 7), 4, Date(1941, 12, 1, 11)},
      {Date(1900, 2, 28, 20), 4, Date(1900, 3, 1, 0)},   {Date(2000, 2, 28, 20), 4, Date(2000, 2, 29, 0)},
      {Date(1941, 1, 1, 3), 8760, Date(1942, 1, 1, 3)},  {Date(1944, 1, 1, 3), 8760, Date(1944, 12, 31, 3)},
      {Date(1941, 6, 30, 23), 0, Date(1941, 6, 30, 23)},
  };
  for (const Case& c : cases) {
    KWTCGameDate date = c.start;
    date.AddHours(c.hours);
    EXPECT_TRUE(SameDate(date, c.want)) << "plus " << c.hours << " hours";
  }
}

TEST(GameDate, HoursUntilCountsLeapYears) {
  EXPECT_EQ(Date(1941, 1, 1, 3).HoursUntil(Date(1942, 1, 1, 3)), 8760);
  // 366 days of 24 hours, because the span contains 29 February 1944.
  EXPECT_EQ(Date(1944, 1, 1, 3).HoursUntil(Date(1945, 1, 1, 3)), 8784);
  EXPECT_EQ(Date(1900, 1, 1, 0).HoursUntil(Date(1901, 1, 1, 0)), 8760);
  EXPECT_EQ(Date(2000, 1, 1, 0).HoursUntil(Date(2001, 1, 1, 0)), 8784);
  EXPECT_EQ(Date(1941, 12, 7, 19).HoursUntil(Date(1941, 12, 7, 19)), 0);
  EXPECT_EQ(Date(1944, 3, 1, 3).HoursUntil(Date(1944, 3, 1, 23)), 20);
}

TEST(GameDate, AddHoursThenHoursUntilGivesTheHoursBack) {
  const std::vector<KWTCGameDate> starts = {
      Date(1944, 2, 28, 23), Date(1943, 2, 28, 23),  Date(1941, 12, 31, 20), Date(1900, 2, 28, 23),
      Date(2000, 2, 29, 3),  Date(1999, 12, 31, 23), Date(1941, 1, 31, 19),  Date(1942, 4, 30, 0),
  };
  // The counts sit on and beside the carries: one and two days, months of 28 to 31 days (672, 696,
  // 720, 744), years of 365 and 366 days, and 17544 for one of each.
  const std::vector<int> hourCounts = {0,   1,   3,   4,   20,   23,   24,   25,    47,    48,    671,
                                       672, 696, 720, 744, 8759, 8760, 8784, 17544, 50000, 100000};
  for (const KWTCGameDate& start : starts) {
    for (int hours : hourCounts) {
      KWTCGameDate end = start;
      end.AddHours(hours);
      EXPECT_EQ(start.HoursUntil(end), hours) << start.year << "-" << start.month << "-" << start.day;
      // HoursUntil alone could agree with AddHours if both had the same month length wrong; the
      // independent count settles it.
      EXPECT_EQ(HoursSinceEpoch(end) - HoursSinceEpoch(start), hours);
    }
  }
  CaseGenerator random;
  for (int i = 0; i < 5000; ++i) {
    const KWTCGameDate start = RandomDate(random);
    const int hours = random.Next(50001);
    KWTCGameDate end = start;
    end.AddHours(hours);
    ASSERT_EQ(start.HoursUntil(end), hours) << start.year << "-" << start.month << "-" << start.day;
    ASSERT_EQ(HoursSinceEpoch(end) - HoursSinceEpoch(start), hours);
    // The day count cannot see a day past the month's end: 30 February 1943 gives the same number
    // as 2 March 1943. The range of the day is therefore checked separately.
    ASSERT_GE(end.day, 1);
    ASSERT_LE(end.day, end.GetDaysInMonth());
  }
}

TEST(GameDate, SubtractMonthsCarriesIntoEarlierYears) {
  struct Case {
    KWTCGameDate start;
    int months;
    KWTCGameDate want;
  };
  // March 1942 less 14 months is January 1941, and less 15 is December 1940, so the year must drop
  // once more exactly when the month passes January.
  const std::vector<Case> cases = {
      {Date(1942, 1, 15, 3), 1, Date(1941, 12, 15, 3)}, {Date(1942, 3, 15, 3), 15, Date(1940, 12, 15, 3)},
      {Date(1942, 3, 15, 3), 14, Date(1941, 1, 15, 3)}, {Date(1942, 3, 15, 3), 2, Date(1942, 1, 15, 3)},
      {Date(1942, 12, 1, 0), 12, Date(1941, 12, 1, 0)}, {Date(1942, 12, 1, 0), 0, Date(1942, 12, 1, 0)},
      {Date(1942, 6, 1, 0), 30, Date(1939, 12, 1, 0)},
  };
  for (const Case& c : cases) {
    KWTCGameDate date = c.start;
    date.SubtractMonths(c.months);
    EXPECT_TRUE(SameDate(date, c.want)) << "minus " << c.months << " months";
  }
}

TEST(GameDate, AddMonthsCarriesIntoLaterYearsAndSubtractUndoesIt) {
  KWTCGameDate date = Date(1941, 11, 1, 0);
  date.AddMonths(1);
  EXPECT_TRUE(SameDate(date, Date(1941, 12, 1, 0)));
  date.AddMonths(1);
  EXPECT_TRUE(SameDate(date, Date(1942, 1, 1, 0)));
  date.AddMonths(24);
  EXPECT_TRUE(SameDate(date, Date(1944, 1, 1, 0)));
  for (int month = 1; month <= 12; ++month) {
    for (int count = 0; count <= 40; ++count) {
      const KWTCGameDate start = Date(1942, month, 10, 7);
      KWTCGameDate moved = start;
      moved.AddMonths(count);
      // December plus 40 months is April 1946: 4 * 12 + 4 - 12 = 40. Day 10 exists in every month,
      // so the way back can restore the start exactly.
      EXPECT_EQ((moved.year - 1942) * 12 + moved.month - month, count);
      moved.SubtractMonths(count);
      EXPECT_TRUE(SameDate(moved, start)) << "month " << month << ", " << count << " months";
    }
  }
}

TEST(GameDate, SubtractDaysWalksBackAcrossMonthsAndYears) {
  struct Case {
    KWTCGameDate start;
    int days;
    KWTCGameDate want;
  };
  // From 10 January, 9 days back is still 1 January and 10 is 31 December. The last case crosses
  // the leap year 1944 and then 1943, 731 days in all.
  const std::vector<Case> cases = {
      {Date(1944, 3, 1, 3), 1, Date(1944, 2, 29, 3)},        {Date(1943, 3, 1, 3), 1, Date(1943, 2, 28, 3)},
      {Date(1942, 1, 1, 0), 1, Date(1941, 12, 31, 0)},       {Date(1942, 1, 10, 0), 9, Date(1942, 1, 1, 0)},
      {Date(1942, 1, 10, 0), 10, Date(1941, 12, 31, 0)},     {Date(1942, 1, 10, 0), 0, Date(1942, 1, 10, 0)},
      {Date(1945, 1, 1, 0), 366 + 365, Date(1943, 1, 1, 0)},
  };
  for (const Case& c : cases) {
    KWTCGameDate date = c.start;
    date.SubtractDays(c.days);
    EXPECT_TRUE(SameDate(date, c.want)) << "minus " << c.days << " days";
  }
  CaseGenerator random;
  for (int i = 0; i < 2000; ++i) {
    const KWTCGameDate start = RandomDate(random);
    const int days = random.Next(3000);
    KWTCGameDate date = start;
    date.SubtractDays(days);
    // Only whole days are compared here; the hour is covered when AddDays must bring back the full
    // start date.
    ASSERT_EQ(DaysFromCivil(start.year, start.month, start.day) - DaysFromCivil(date.year, date.month, date.day), days);
    date.AddDays(days);
    ASSERT_TRUE(SameDate(date, start));
  }
}

// A negative count does nothing; it does not turn adding into subtracting or the reverse. Midnight
// on 1 January is the start because a single hour back would change every field.
TEST(GameDate, NegativeCountsLeaveTheDateAlone) {
  const KWTCGameDate start = Date(1942, 1, 1, 0);
  KWTCGameDate date = start;
  date.AddHours(-4);
  date.AddDays(-1);
  date.SubtractDays(-1);
  date.AddMonths(-1);
  date.SubtractMonths(-1);
  EXPECT_TRUE(SameDate(date, start));
}

TEST(GameDate, ComparisonsOrderByYearMonthDayThenHour) {
  const KWTCGameDate date = Date(1942, 6, 5, 11);
  EXPECT_TRUE(date.IsNotAfter(date));
  EXPECT_FALSE(date.IsAfter(date));
  EXPECT_TRUE(date.IsEqual(Date(1942, 6, 5, 11)));
  struct Case {
    KWTCGameDate other;
    bool dateIsNotAfter;
  };
  // In several cases a lower field points the other way, as with 4 June 23:00, which is earlier
  // than 5 June 11:00 despite its later hour. A comparison that weighs the fields in the wrong
  // order fails there.
  const std::vector<Case> cases = {
      {Date(1942, 6, 5, 15), true},  {Date(1942, 6, 5, 7), false},    {Date(1942, 6, 6, 0), true},
      {Date(1942, 6, 4, 23), false}, {Date(1942, 7, 1, 0), true},     {Date(1942, 5, 31, 23), false},
      {Date(1943, 1, 1, 0), true},   {Date(1941, 12, 31, 23), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(date.IsNotAfter(c.other), c.dateIsNotAfter) << c.other.month << "/" << c.other.day;
    // For each pair IsAfter must be the exact opposite of IsNotAfter, with equal dates counted as
    // not after.
    EXPECT_EQ(date.IsAfter(c.other), !c.dateIsNotAfter);
    EXPECT_FALSE(date.IsEqual(c.other));
  }
}

TEST(GameDate, MonthLengthsAndLeapYears) {
  struct Case {
    int year, month, days;
  };
  // 1900 divides by 100 but not by 400, so its February has 28 days, while that of 2000 has 29.
  // Months 0 and 13 must answer 31.
  const std::vector<Case> cases = {
      {1900, 2, 28}, {2000, 2, 29},  {1944, 2, 29},  {1943, 2, 28}, {1941, 1, 31},
      {1941, 4, 30}, {1941, 12, 31}, {1941, 11, 30}, {1941, 0, 31}, {1941, 13, 31},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Date(c.year, c.month, 1, 0).GetDaysInMonth(), c.days) << c.year << "/" << c.month;
  EXPECT_FALSE(Date(1900, 1, 1, 0).IsLeapYear());
  EXPECT_TRUE(Date(2000, 1, 1, 0).IsLeapYear());
  EXPECT_TRUE(Date(1944, 1, 1, 0).IsLeapYear());
  EXPECT_FALSE(Date(1942, 1, 1, 0).IsLeapYear());
}

TEST(GameDate, MonthStartIsTheFirstAtMidnight) {
  EXPECT_TRUE(Date(1942, 3, 1, 0).IsMonthStart());
  EXPECT_FALSE(Date(1942, 3, 1, 3).IsMonthStart());
  EXPECT_FALSE(Date(1942, 3, 2, 0).IsMonthStart());
}

TEST(GameDate, AddAndSubtractYears) {
  KWTCGameDate date = Date(1942, 2, 28, 3);
  date.AddYears(3);
  EXPECT_EQ(date.year, 1945);
  date.SubtractYears(5);
  EXPECT_EQ(date.year, 1940);
}

TEST(GameDate, TimeSlotsAndTheirHours) {
  struct Case {
    int hour, slot;
  };
  // A slot covers four hours, so the slot is the hour divided by 4: 3 is still slot 0 and 4 opens
  // slot 1.
  for (const Case& c : std::vector<Case>{{0, 0}, {3, 0}, {4, 1}, {7, 1}, {11, 2}, {15, 3}, {19, 4}, {20, 5}, {23, 5}}) {
    EXPECT_EQ(GetTimeSlotOfHour(c.hour), c.slot) << "hour " << c.hour;
  }
  // A slot is represented by its last hour, slot * 4 + 3, which must map back to the same slot.
  const int slotHours[] = {3, 7, 11, 15, 19, 23};
  for (int slot = 0; slot < kTimeSlotCount; ++slot) {
    EXPECT_EQ(GetTimeSlotHour(slot), slotHours[slot]);
    EXPECT_EQ(GetTimeSlotOfHour(GetTimeSlotHour(slot)), slot);
  }
  // A slot or hour out of range (from a damaged file) still gives a valid hour or slot.
  EXPECT_EQ(GetTimeSlotHour(6), 3);
  EXPECT_EQ(GetTimeSlotHour(-1), 3);
  // Hours go to the nearest end, 24 to the last slot and -1 to the first, whereas a bad slot on
  // either side gives the hour of slot 0.
  EXPECT_EQ(GetTimeSlotOfHour(24), 5);
  EXPECT_EQ(GetTimeSlotOfHour(-1), 0);
}
