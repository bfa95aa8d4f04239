// The game calendar: a date and hour with Gregorian leap years, and the six times of day.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
// A calendar date with its hour, as the map header, the progress and campaign records, the dated
// weapon lists and the history texts keep it. Packed so that it sits at any offset of a stored record.
struct KWTCGameDate {
  std::uint16_t year;
  std::uint16_t month;  // 1-12
  std::uint16_t day;    // 1-31
  std::uint16_t hour;   // 0-23

  void Set(int newYear, int newMonth, int newDay, int newHour);

  bool IsEqual(const KWTCGameDate& other) const;
  // Earlier than or equal to the other date.
  bool IsNotAfter(const KWTCGameDate& other) const;
  bool IsAfter(const KWTCGameDate& other) const { return !IsNotAfter(other); }

  bool IsLeapYear() const;
  // Days of the date's month; 31 for a month outside 1-12.
  std::int32_t GetDaysInMonth() const;
  // Day 1 at hour 0.
  bool IsMonthStart() const;

  void AddYears(int count);
  void SubtractYears(int count);
  // The counts of the following are never negative; a negative count leaves the date as it is.
  void AddMonths(int count);
  void SubtractMonths(int count);
  void AddDays(int count);
  void SubtractDays(int count);
  void AddHours(int count);

  // Hours from this date to a date that is not earlier.
  std::int32_t HoursUntil(const KWTCGameDate& later) const;
};
#pragma pack(pop)
static_assert(sizeof(KWTCGameDate) == 8);

// A turn lasts four hours; the six times of day begin at hours 3, 7, 11, 15, 19 and 23.
constexpr int kTimeSlotCount = 6;
constexpr int kHoursPerTurn = 4;

// Hour at which a time of day begins; a slot outside 0-5 counts as slot 0.
int GetTimeSlotHour(int slot);
// Time of day an hour belongs to (hours 0-3 slot 0 ... 20-23 slot 5); hours outside 0-23 are
// clamped into that range.
int GetTimeSlotOfHour(int hour);
