// The clock of the battle film tool: wall time from its first reading, or time that jumps to each wait's end to
// play a film as fast as it can be built; it stops at a chosen time until it is let go.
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

  // Time starts again at 0 with the next reading; fast, it runs ahead as the draw thread waits and holds nowhere.
  // A hold stops the clock at holdAt milliseconds until Release; a negative holdAt holds nowhere.
  void Restart(bool fast, long holdAt);
  // Lets a held clock run on.
  void Release();

  DWORD Now() override;
  void WaitUntil(DWORD time) override;
  void Wake() override;

 private:
  DWORD TimeLocked();

  std::mutex mutex_;
  HANDLE changed_;  // set at each change a wait must see
  bool fast_ = false, started_ = false, holding_ = false, woken_ = false;
  DWORD fastTime_ = 0, offset_ = 0, holdAt_ = 0;
};
