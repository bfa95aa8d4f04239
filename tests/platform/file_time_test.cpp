// File times: FILETIME and SYSTEMTIME conversions, comparison, and local time from the host's zone.
#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"

namespace {

// Checks the conversions between calendar times and FILETIME, a count of 100 ns ticks since the
// start of 1601 split into two 32-bit halves. Ticks and FromTicks join and split those halves so
// that the tests can compare and subtract plain 64-bit numbers. The local time tests also switch
// the host's zone through ScopedTimeZone, which changes the environment of the whole process until
// it is destroyed.
std::uint64_t Ticks(const FILETIME& time) { return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime; }

FILETIME FromTicks(std::uint64_t ticks) { return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)}; }

// Sets the host's time zone for the life of the object.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    const char* previous = std::getenv("TZ");
    hadZone_ = previous != nullptr;
    // The text is copied because setenv may invalidate the pointer getenv gave.
    if (hadZone_) previous_ = previous;
    setenv("TZ", zone, 1);
    // The C library takes up a changed TZ here; the destructor calls it again for the same reason.
    tzset();
  }
  ~ScopedTimeZone() {
    if (hadZone_) {
      setenv("TZ", previous_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  // Tells a TZ that was unset from one that was set but empty, since the two are restored
  // differently.
  bool hadZone_;
  std::string previous_;
};

// 3600 seconds of 10,000,000 ticks each.
constexpr std::uint64_t kTicksPerHour = 36'000'000'000ull;

}  // namespace

TEST(FileTime, SystemTimesConvertBothWays) {
  struct Case {
    SYSTEMTIME time;  // year, month, day of week, day, hour, minute, second, milliseconds
    std::uint64_t ticks;
  };
  for (const Case& c : std::vector<Case>{
           {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},
           {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000ull},
           {{2000, 2, 2, 29, 12, 34, 56, 789}, 125963012967890000ull},
           {{2024, 12, 2, 31, 23, 59, 59, 999}, 133801631999990000ull},
           {{30827, 12, 5, 31, 23, 59, 59, 999}, 0x7FFF35F4F06C58F0ull},
       }) {
    FILETIME converted;
    ASSERT_TRUE(SystemTimeToFileTime(&c.time, &converted)) << c.time.wYear;
    EXPECT_EQ(Ticks(converted), c.ticks) << c.time.wYear;
    SYSTEMTIME back;
    FILETIME given = FromTicks(c.ticks);
    ASSERT_TRUE(FileTimeToSystemTime(&given, &back)) << c.time.wYear;
    // The day of the week is compared too, so the way back has to work it out from the ticks: 29
    // February 2000 gives 2, a Tuesday.
    EXPECT_EQ(std::vector<int>({back.wYear, back.wMonth, back.wDayOfWeek, back.wDay, back.wHour, back.wMinute,
                                back.wSecond, back.wMilliseconds}),
              std::vector<int>({c.time.wYear, c.time.wMonth, c.time.wDayOfWeek, c.time.wDay, c.time.wHour,
                                c.time.wMinute, c.time.wSecond, c.time.wMilliseconds}));
  }
}

TEST(FileTime, ImpossibleTimesAreRefused) {
  // In turn: month 13, 29 February in a common year, the same in 1900 (divisible by 100 but not by
  // 400), a year before 1601, day 0, hour 24 and millisecond 1000.
  for (const SYSTEMTIME& time : std::vector<SYSTEMTIME>{{2001, 13, 0, 1, 0, 0, 0, 0},
                                                        {2001, 2, 0, 29, 0, 0, 0, 0},
                                                        {1900, 2, 0, 29, 0, 0, 0, 0},
                                                        {1600, 12, 0, 31, 0, 0, 0, 0},
                                                        {2001, 1, 0, 0, 0, 0, 0, 0},
                                                        {2001, 1, 0, 1, 24, 0, 0, 0},
                                                        {2001, 1, 0, 1, 0, 0, 0, 1000}}) {
    FILETIME out;
    EXPECT_FALSE(SystemTimeToFileTime(&time, &out)) << time.wYear << "-" << time.wMonth << "-" << time.wDay;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  // The smallest count with the top bit set, which would be negative as a signed number.
  FILETIME tooLarge = FromTicks(0x8000000000000000ull);
  SYSTEMTIME out;
  EXPECT_FALSE(FileTimeToSystemTime(&tooLarge, &out));
}

TEST(FileTime, CompareOrdersByBothHalves) {
  // The earlier time has the larger low half, so comparing the low halves first would give the
  // opposite order.
  FILETIME early = FromTicks(0x00000001FFFFFFFFull);
  FILETIME late = FromTicks(0x0000000200000000ull);
  EXPECT_EQ(CompareFileTime(&early, &late), -1);
  EXPECT_EQ(CompareFileTime(&late, &early), 1);
  EXPECT_EQ(CompareFileTime(&late, &late), 0);
}

TEST(FileTime, LocalTimeUsesTheHostZoneOfThatMoment) {
  SYSTEMTIME winter{2021, 1, 0, 15, 12, 0, 0, 0};
  SYSTEMTIME summer{2021, 7, 0, 15, 12, 0, 0, 0};
  FILETIME winterUtc;
  FILETIME summerUtc;
  ASSERT_TRUE(SystemTimeToFileTime(&winter, &winterUtc));
  ASSERT_TRUE(SystemTimeToFileTime(&summer, &summerUtc));
  struct Case {
    const char* zone;
    int winterHours;
    int summerHours;
  };
  // POSIX zone strings count westward, so JST-9 lies nine hours ahead of UTC. The last zone has
  // summer time from the last Sunday of March to the last Sunday of October, hence one hour in
  // January and two in July.
  for (const Case& c : std::vector<Case>{{"UTC0", 0, 0}, {"JST-9", 9, 9}, {"CET-1CEST,M3.5.0,M10.5.0/3", 1, 2}}) {
    ScopedTimeZone zone(c.zone);
    FILETIME local;
    ASSERT_TRUE(FileTimeToLocalFileTime(&winterUtc, &local));
    EXPECT_EQ(Ticks(local) - Ticks(winterUtc), c.winterHours * kTicksPerHour) << c.zone;
    ASSERT_TRUE(FileTimeToLocalFileTime(&summerUtc, &local));
    EXPECT_EQ(Ticks(local) - Ticks(summerUtc), c.summerHours * kTicksPerHour) << c.zone;
  }
}

TEST(FileTime, LocalClockIsTheSystemClockInTheHostZone) {
  ScopedTimeZone zone("JST-9");
  SYSTEMTIME utcNow;
  SYSTEMTIME localNow;
  GetSystemTime(&utcNow);
  GetLocalTime(&localNow);
  FILETIME utcTime;
  FILETIME localTime;
  ASSERT_TRUE(SystemTimeToFileTime(&utcNow, &utcTime));
  ASSERT_TRUE(SystemTimeToFileTime(&localNow, &localTime));
  std::int64_t difference =
      static_cast<std::int64_t>(Ticks(localTime) - Ticks(utcTime)) - 9 * static_cast<std::int64_t>(kTicksPerHour);
  EXPECT_LT(std::llabs(difference), 20'000'000);  // the two readings lie less than 2 s apart
  EXPECT_GE(utcNow.wYear, 2024);
}
