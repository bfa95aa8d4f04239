// The system's millisecond clocks.
#pragma once

#include "platform/win_types.h"

// Milliseconds on the platform's clock (platform/clock.h: the monotonic clock, or the test clock); wraps
// after about 49.7 days.
DWORD GetTickCount();
// The multimedia timer: the same clock as GetTickCount, at millisecond resolution.
DWORD timeGetTime();
