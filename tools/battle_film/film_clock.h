// The clock of the battle film tool: time that jumps to the end of each of the draw thread's waits, so that a
// film plays every frame in order as fast as the frames can be built, whatever else the machine does; it stops
// at a chosen time until it is let go, and then runs on with the wall clock.
#pragma once

#include <mutex>

#include "battle/real_fight_clock.h"
#include "platform/win_types.h"

class KWTCFilmToolClock : public KWTCRealFightClock {
 public:
  KWTCFilmToolClock();
  ~KWTCFilmToolClock() override;
  KWTCFilmToolClock(const KWTCFilmToolClock&) = delete;
  KWTCFilmToolClock& operator=(const KWTCFilmToolClock&) = delete;

  // Time starts again at 0, jumping ahead; it stops at holdAt milliseconds until Release (a negative holdAt holds
  // nowhere).
  void Restart(long holdAt);
  // Lets a held clock run on with the wall clock from the time it stopped at.
  void Release();

  DWORD Now() override;
  void WaitUntil(DWORD time) override;
  void Wake() override;

 private:
  DWORD TimeLocked() const;

  std::mutex mutex_;
  HANDLE changed_;  // set at each change a wait must see
  bool jumping_ = true, holding_ = false, woken_ = false;
  DWORD jumpTime_ = 0, offset_ = 0, holdAt_ = 0;
};
