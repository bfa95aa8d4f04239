// The battle film's clock: the multimedia timer in the game, a clock the test advances in tests.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

class KWTCRealFightClock {
 public:
  virtual ~KWTCRealFightClock() = default;
  // Milliseconds.
  virtual DWORD Now() = 0;
  // Waits until the clock may have reached the time, or until Wake.
  virtual void WaitUntil(DWORD time) = 0;
  // Ends a wait at once (shutdown, a film's end).
  virtual void Wake() = 0;
};

// The clock the draw thread reads; the multimedia timer unless a test set its own.
KWTCRealFightClock& RealFightClock();
// A test's clock, or null for the multimedia timer again. Set only while no film runs.
void SetRealFightClock(KWTCRealFightClock* clock);
