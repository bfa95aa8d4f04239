// The map header's date operations: start date in and out, and the date of the last turn.
#include "model/map/map_header.h"

KWTCGameDate KWTCMapHeader::GetStartDate() const {
  KWTCGameDate date{};
  date.Set(startYear, startMonth, startDay, GetTimeSlotHour(startTimeSlot));
  return date;
}

void KWTCMapHeader::SetStartDate(const KWTCGameDate& date) {
  startYear = date.year;
  startMonth = static_cast<std::uint8_t>(date.month);
  startDay = static_cast<std::uint8_t>(date.day);
  startTimeSlot = static_cast<std::uint8_t>(GetTimeSlotOfHour(date.hour));
}

KWTCGameDate KWTCMapHeader::GetEndDate() const {
  KWTCGameDate date = GetStartDate();
  // The first turn is the start itself; without turns there is nothing to go forward.
  if (turnCount > 0) date.AddHours((turnCount - 1) * kHoursPerTurn);
  return date;
}
