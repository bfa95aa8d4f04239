// The clock of the battle film tool.
#include "tools/battle_film/film_clock.h"

#include <cstdint>

#include "platform/sync.h"
#include "platform/time.h"

// Keeps film time in two ways under one mutex: jumping, where WaitUntil moves jumpTime_ forward
// itself, or running, where time is timeGetTime() less offset_. Restart, Release and Wake change
// the state first and then signal changed_, so that a sleeping WaitUntil looks again. The event
// resets itself, so each signal frees one wait.
KWTCFilmToolClock::KWTCFilmToolClock() : changed_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}

KWTCFilmToolClock::~KWTCFilmToolClock() { CloseHandle(changed_); }

void KWTCFilmToolClock::Restart(long holdAt) {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    jumping_ = true;
    jumpTime_ = 0;
    holding_ = holdAt >= 0;
    holdAt_ = holding_ ? static_cast<DWORD>(holdAt) : 0;
  }
  SetEvent(changed_);
}

void KWTCFilmToolClock::Release() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    if (holding_ && jumping_) {
      jumping_ = false;
      // Time goes on from where it stood: held at 4000 with timeGetTime() at 90000, the offset
      // becomes 86000.
      offset_ = timeGetTime() - jumpTime_;
    }
    holding_ = false;
  }
  SetEvent(changed_);
}

DWORD KWTCFilmToolClock::Now() {
  std::lock_guard<std::mutex> hold(mutex_);
  return TimeLocked();
}

DWORD KWTCFilmToolClock::TimeLocked() const { return jumping_ ? jumpTime_ : timeGetTime() - offset_; }

void KWTCFilmToolClock::WaitUntil(DWORD time) {
  for (;;) {
    DWORD wait = 0;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      // A wake that comes before the wait is kept and ends the next one.
      if (woken_) {
        woken_ = false;
        return;
      }
      const DWORD now = TimeLocked();
      // The signed difference stays right when the 32-bit millisecond count wraps round.
      const auto left = static_cast<std::int32_t>(time - now);
      if (left <= 0) return;
      if (jumping_) {
        // Held short of the time: the clock goes as far as the hold, then only a release or a wake ends the wait.
        const bool past = holding_ && static_cast<std::int32_t>(time - holdAt_) > 0;
        if (!past) {
          jumpTime_ = time;
          return;
        }
        if (now != holdAt_) {
          jumpTime_ = holdAt_;
          return;
        }
        wait = INFINITE;
      } else {
        wait = static_cast<DWORD>(left);
      }
    }
    // Sleeps without the mutex, or Release and Wake could not get in.
    WaitForSingleObject(changed_, wait);
  }
}

void KWTCFilmToolClock::Wake() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    woken_ = true;
  }
  SetEvent(changed_);
}
