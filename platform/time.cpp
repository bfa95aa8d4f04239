// The system's millisecond clocks over the monotonic clock.
#include "platform/time.h"

#include <ctime>

DWORD GetTickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  auto milliseconds =
      static_cast<unsigned long long>(now.tv_sec) * 1000u + static_cast<unsigned long long>(now.tv_nsec) / 1000000u;
  return static_cast<DWORD>(milliseconds);
}

DWORD timeGetTime() { return GetTickCount(); }
