// The game calendar: comparisons, month lengths and the carries between hours, days, months and years.
#include "model/game_date.h"

namespace {

// Does calendar arithmetic on 16-bit year, month, day and hour fields. AddHours hands whole days
// to AddDays, which carries through AddMonths, while SubtractDays borrows through SubtractMonths.
// Month lengths come from GetDaysInMonth, which needs the right year for February. HoursUntil
// measures both dates from 1 January of the starting date's year.
constexpr std::int32_t kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::int32_t kHoursInLeapYear = 8784;
constexpr std::int32_t kHoursInYear = 8760;

bool IsLeap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Hours from 1 January 0:00 of the date's year to the date at 0:00. The month walk takes the
// length of each month it leaves.
std::int32_t HoursIntoYear(const KWTCGameDate& date) {
  KWTCGameDate walk{};
  // The year must be set for February's length: 1 March of a leap year gives (31 + 29) * 24 = 1440
  // hours.
  walk.Set(date.year, 1, 1, 0);
  std::int32_t hours = 0;
  for (int month = 1; month < date.month; ++month) {
    walk.month = static_cast<std::uint16_t>(month);
    hours += walk.GetDaysInMonth() * 24;
  }
  return hours + (static_cast<std::int32_t>(date.day) - 1) * 24;
}

}  // namespace

void KWTCGameDate::Set(int newYear, int newMonth, int newDay, int newHour) {
  year = static_cast<std::uint16_t>(newYear);
  month = static_cast<std::uint16_t>(newMonth);
  day = static_cast<std::uint16_t>(newDay);
  hour = static_cast<std::uint16_t>(newHour);
}

bool KWTCGameDate::IsEqual(const KWTCGameDate& other) const {
  return year == other.year && month == other.month && day == other.day && hour == other.hour;
}

bool KWTCGameDate::IsNotAfter(const KWTCGameDate& other) const {
  if (year != other.year) return year < other.year;
  if (month != other.month) return month < other.month;
  if (day != other.day) return day < other.day;
  return hour <= other.hour;
}

bool KWTCGameDate::IsLeapYear() const { return IsLeap(year); }

std::int32_t KWTCGameDate::GetDaysInMonth() const {
  // Also keeps the table index below within 0-11.
  if (month < 1 || month > 12) return 31;
  if (month == 2 && IsLeapYear()) return 29;
  return kDaysInMonth[month - 1];
}

bool KWTCGameDate::IsMonthStart() const { return day == 1 && hour == 0; }

void KWTCGameDate::AddYears(int count) { year = static_cast<std::uint16_t>(year + count); }

void KWTCGameDate::SubtractYears(int count) { year = static_cast<std::uint16_t>(year - count); }

void KWTCGameDate::AddMonths(int count) {
  if (count < 0) return;
  const int newMonth = static_cast<int>(month) + count;
  if (newMonth <= 12) {
    month = static_cast<std::uint16_t>(newMonth);
    return;
  }
  // Taking 1 off first keeps December in its own year: 24 carries one year and gives month 12, 25
  // carries two and gives month 1.
  year = static_cast<std::uint16_t>(year + (newMonth - 1) / 12);
  month = static_cast<std::uint16_t>((newMonth - 1) % 12 + 1);
}

void KWTCGameDate::SubtractMonths(int count) {
  if (count < 0) return;
  // Signed, so that going back past January reaches the year carry.
  const int newMonth = static_cast<int>(month) - count;
  if (newMonth > 0) {
    month = static_cast<std::uint16_t>(newMonth);
    return;
  }
  // Month 2 less 2 is 0: one year back, month 12. Month 1 less 14 is -13: 25 / 12 = 2 years back,
  // month 12 - 1 = 11.
  year = static_cast<std::uint16_t>(year - (12 - newMonth) / 12);
  month = static_cast<std::uint16_t>(12 - (12 - newMonth) % 12);
}

void KWTCGameDate::AddDays(int count) {
  if (count < 0) return;
  std::int64_t newDay = static_cast<std::int64_t>(day) + count;
  // The length is taken anew after each month step: 30 January plus 30 is 60, less 31 is 29, which
  // is 29 February in a leap year and 1 March otherwise.
  for (std::int32_t length = GetDaysInMonth(); newDay > length; length = GetDaysInMonth()) {
    newDay -= length;
    AddMonths(1);
  }
  day = static_cast<std::uint16_t>(newDay);
}

void KWTCGameDate::SubtractDays(int count) {
  if (count < 0) return;
  // Signed, so that going back past the first of the month reaches the month carry.
  std::int64_t newDay = static_cast<std::int64_t>(day) - count;
  while (newDay <= 0) {
    // Step back first, because the days borrowed are those of the month entered: 1 March less 1 is
    // 0, then 28 or 29.
    SubtractMonths(1);
    newDay += GetDaysInMonth();
  }
  day = static_cast<std::uint16_t>(newDay);
}

void KWTCGameDate::AddHours(int count) {
  if (count < 0) return;
  const std::int64_t newHour = static_cast<std::int64_t>(hour) + count;
  if (newHour < 24) {
    hour = static_cast<std::uint16_t>(newHour);
    return;
  }
  // Hour 23 plus 4 is 27: one day carried, hour 3 left.
  AddDays(static_cast<int>(newHour / 24));
  hour = static_cast<std::uint16_t>(newHour % 24);
}

std::int32_t KWTCGameDate::HoursUntil(const KWTCGameDate& later) const {
  const std::int32_t fromYearStart = HoursIntoYear(*this);
  std::int32_t toLater = 0;
  for (int walkYear = year; walkYear < later.year; ++walkYear) {
    toLater += IsLeap(walkYear) ? kHoursInLeapYear : kHoursInYear;
  }
  // From 31 December 23:00 of a common year to 1:00 the next day: 8760 + 0 + 1 - 8736 - 23 = 2.
  toLater += HoursIntoYear(later);
  return toLater + later.hour - fromYearStart - hour;
}

int GetTimeSlotHour(int slot) {
  if (slot < 0 || slot >= kTimeSlotCount) slot = 0;
  return 3 + slot * kHoursPerTurn;
}

int GetTimeSlotOfHour(int hour) {
  if (hour < 0) hour = 0;
  if (hour > 23) hour = 23;
  // Each slot's starting hour is the last of its group of four, so hour 7 gives slot 1 and 23
  // gives slot 5.
  return hour / kHoursPerTurn;
}
