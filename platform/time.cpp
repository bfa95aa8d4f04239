// The system's millisecond clocks over the platform's clock.
#include "platform/time.h"

#include "platform/clock.h"

DWORD GetTickCount() { return static_cast<DWORD>(platform::clock::NowMs()); }

DWORD timeGetTime() { return GetTickCount(); }
