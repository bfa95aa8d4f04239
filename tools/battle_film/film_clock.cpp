// The clock of the battle film tool.
#include "tools/battle_film/film_clock.h"

#include <cstdint>

#include "platform/sync.h"
#include "platform/time.h"

KWTCFilmToolClock::KWTCFilmToolClock() : changed_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}

KWTCFilmToolClock::~KWTCFilmToolClock() { CloseHandle(changed_); }

void KWTCFilmToolClock::Restart(bool fast, long holdAt) {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    fast_ = fast;
    started_ = false;
    fastTime_ = 0;
    holding_ = !fast && holdAt >= 0;
    holdAt_ = holding_ ? static_cast<DWORD>(holdAt) : 0;
  }
  SetEvent(changed_);
}

void KWTCFilmToolClock::Release() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    holding_ = false;
  }
  SetEvent(changed_);
}

DWORD KWTCFilmToolClock::Now() {
  std::lock_guard<std::mutex> hold(mutex_);
  return TimeLocked();
}

DWORD KWTCFilmToolClock::TimeLocked() {
  if (fast_) return fastTime_;
  const DWORD wall = timeGetTime();
  if (!started_) {
    started_ = true;
    offset_ = wall;
  }
  // While held the start moves with the wall clock, so that the time goes on from the hold when let go.
  if (holding_ && static_cast<std::int32_t>(wall - offset_ - holdAt_) >= 0) offset_ = wall - holdAt_;
  return wall - offset_;
}

void KWTCFilmToolClock::WaitUntil(DWORD time) {
  for (;;) {
    DWORD wait = 0;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      if (woken_) {
        woken_ = false;
        return;
      }
      if (fast_) {
        if (static_cast<std::int32_t>(time - fastTime_) > 0) fastTime_ = time;
        return;
      }
      const DWORD now = TimeLocked();
      const auto left = static_cast<std::int32_t>(time - now);
      if (left <= 0) return;
      // Held short of the time: only a release or a wake ends the wait.
      const bool held = holding_ && static_cast<std::int32_t>(time - holdAt_) > 0 && now == holdAt_;
      wait = held ? INFINITE : static_cast<DWORD>(left);
    }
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
