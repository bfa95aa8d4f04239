// File times: FILETIME (100 ns since 1601, UTC) and SYSTEMTIME conversions, and the clocks.
#include <time.h>

#include <cstdint>

#include "platform/files.h"

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
// The same span as kSecondsFrom1601To1970 in days: 134,774 * 86,400 = 11,644,473,600. The two must
// stay in step.
constexpr std::int64_t kDaysFrom1601To1970 = 134'774;
// A FILETIME with the high bit set is not a time to Windows.
constexpr std::uint64_t kLargestTime = 0x7FFFFFFFFFFFFFFFull;

// The high half is widened before the shift, since shifting a 32-bit DWORD by 32 is undefined.
std::uint64_t TicksOf(const FILETIME& time) {
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME FileTimeOf(std::uint64_t ticks) {
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  // January and February count as months of the previous year, so a leap day falls at the year's
  // end and shifts no later month.
  year -= month <= 2;
  // Division truncates toward zero, so negative years are lowered by 399 first to round down: year
  // -1 gives era -1 and yearOfEra 399.
  std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  // Months run from March = 0, and (153 * m + 2) / 5 is the number of days before month m: 0, 31,
  // 61, 92. For 1970-01-01 the year is 1969, the era 4, dayOfYear 306 and dayOfEra 135,080; 4 *
  // 146,097 + 135,080 - 719,468 = 0.
  unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

void CivilFromDays(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day) {
  days += 719468;
  std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
  // Takes the leap days out before dividing by 365. The last term matters only on the era's final
  // day: 146,096 - 100 + 4 - 1 = 145,999 gives year 399, where 146,000 would give 400.
  unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  unsigned monthIndex = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2);
}

bool IsLeapYear(unsigned year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table unchecked.
unsigned DaysInMonth(unsigned year, unsigned month) {
  static constexpr unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A struct tm counts years from 1900 and months from 0; both structures number weekdays from
// Sunday = 0.
SYSTEMTIME SystemTimeOf(const struct tm& fields, long nanoseconds) {
  SYSTEMTIME out;
  out.wYear = static_cast<WORD>(fields.tm_year + 1900);
  out.wMonth = static_cast<WORD>(fields.tm_mon + 1);
  out.wDayOfWeek = static_cast<WORD>(fields.tm_wday);
  out.wDay = static_cast<WORD>(fields.tm_mday);
  out.wHour = static_cast<WORD>(fields.tm_hour);
  out.wMinute = static_cast<WORD>(fields.tm_min);
  out.wSecond = static_cast<WORD>(fields.tm_sec > 59 ? 59 : fields.tm_sec);  // no leap second
  out.wMilliseconds = static_cast<WORD>(nanoseconds / 1'000'000);
  return out;
}

}  // namespace

namespace platform {

FILETIME FileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds) {
  // A remainder under 100 ns is dropped: 1 s and 250 ns give 116,444,736,010,000,002 ticks.
  std::int64_t ticks = (seconds + kSecondsFrom1601To1970) * kTicksPerSecond + nanoseconds / 100;
  // Times before 1601 become 0, because the unsigned cast would turn them into huge values.
  return FileTimeOf(ticks < 0 ? 0 : static_cast<std::uint64_t>(ticks));
}

}  // namespace platform

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
  if (utc == nullptr || local == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::uint64_t ticks = TicksOf(*utc);
  // The offset of the host's time zone at that moment (summer time included).
  time_t seconds = static_cast<time_t>(static_cast<std::int64_t>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970);
  struct tm fields;
  if (localtime_r(&seconds, &fields) == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // tm_gmtoff is in seconds east of UTC, so one hour adds 36,000,000,000 ticks. Shifting the whole
  // tick count keeps the fraction of a second.
  std::int64_t localTicks =
      static_cast<std::int64_t>(ticks) + static_cast<std::int64_t>(fields.tm_gmtoff) * kTicksPerSecond;
  // A zone behind UTC can push a time close to 1601 below zero, which a FILETIME cannot hold;
  // *local is then left untouched.
  if (ticks > kLargestTime || localTicks < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *local = FileTimeOf(static_cast<std::uint64_t>(localTicks));
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* out) {
  if (time == nullptr || out == nullptr || TicksOf(*time) > kLargestTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::uint64_t ticks = TicksOf(*time);
  std::int64_t days = static_cast<std::int64_t>(ticks / kTicksPerDay);
  // The time of day in ticks, from which the hour to millisecond fields are cut.
  std::uint64_t inDay = ticks % kTicksPerDay;
  std::int64_t year;
  unsigned month;
  unsigned day;
  CivilFromDays(days - kDaysFrom1601To1970, year, month, day);
  out->wYear = static_cast<WORD>(year);
  out->wMonth = static_cast<WORD>(month);
  out->wDayOfWeek = static_cast<WORD>((days + 1) % 7);  // 1601-01-01 was a Monday
  out->wDay = static_cast<WORD>(day);
  out->wHour = static_cast<WORD>(inDay / (kTicksPerSecond * 3600));
  out->wMinute = static_cast<WORD>(inDay / (kTicksPerSecond * 60) % 60);
  out->wSecond = static_cast<WORD>(inDay / kTicksPerSecond % 60);
  // 10,000 ticks make a millisecond; anything finer is lost, so a trip through SYSTEMTIME and back
  // may not return the same FILETIME.
  out->wMilliseconds = static_cast<WORD>(inDay / 10'000 % 1000);
  return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* time, FILETIME* out) {
  // The order matters: the null tests precede every field access, and the month is checked before
  // DaysInMonth uses it. Year 30827 is the last that fits whole below kLargestTime. wDayOfWeek is
  // ignored.
  if (time == nullptr || out == nullptr || time->wYear < 1601 || time->wYear > 30827 || time->wMonth < 1 ||
      time->wMonth > 12 || time->wDay < 1 || time->wDay > DaysInMonth(time->wYear, time->wMonth) || time->wHour > 23 ||
      time->wMinute > 59 || time->wSecond > 59 || time->wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // 1601-01-01 gives -134,774 + 134,774 = 0, the first FILETIME day.
  std::int64_t days = DaysFromCivil(time->wYear, time->wMonth, time->wDay) + kDaysFrom1601To1970;
  std::int64_t seconds = days * 86'400 + time->wHour * 3600 + time->wMinute * 60 + time->wSecond;
  *out = FileTimeOf(static_cast<std::uint64_t>(seconds * kTicksPerSecond + time->wMilliseconds * 10'000));
  return TRUE;
}

// Compares whole 64-bit counts, so the high halves decide first. Both pointers must be valid.
LONG CompareFileTime(const FILETIME* a, const FILETIME* b) {
  std::uint64_t first = TicksOf(*a);
  std::uint64_t second = TicksOf(*b);
  return first < second ? -1 : first > second ? 1 : 0;
}

void GetLocalTime(SYSTEMTIME* out) {
  struct timespec now;
  // One clock reading supplies both the fields and the milliseconds, so they belong to the same
  // instant.
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm fields;
  localtime_r(&now.tv_sec, &fields);
  *out = SystemTimeOf(fields, now.tv_nsec);
}

void GetSystemTime(SYSTEMTIME* out) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm fields;
  // Differs from GetLocalTime only here: the fields are broken down in UTC.
  gmtime_r(&now.tv_sec, &fields);
  *out = SystemTimeOf(fields, now.tv_nsec);
}
