// A battle film clock that the test advances: the draw thread's waits end when the time is reached or the scene
// wakes it, never on the wall clock.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "battle/real_fight_clock.h"

namespace screen_kit {

class FilmClock : public KWTCRealFightClock {
 public:
  FilmClock() { SetRealFightClock(this); }
  ~FilmClock() override { SetRealFightClock(nullptr); }
  DWORD Now() override {
    std::lock_guard<std::mutex> hold(mutex_);
    ++reads_;
    return now_;
  }
  void WaitUntil(DWORD time) override {
    std::unique_lock<std::mutex> hold(mutex_);
    changed_.wait(hold, [&] { return static_cast<std::int32_t>(now_ - time) >= 0 || woken_; });
    woken_ = false;
  }
  void Wake() override {
    std::lock_guard<std::mutex> hold(mutex_);
    woken_ = true;
    changed_.notify_all();
  }
  // How often the clock was read: once per pass of the draw thread.
  int Reads() {
    std::lock_guard<std::mutex> hold(mutex_);
    return reads_;
  }
  void Advance(DWORD milliseconds) {
    std::lock_guard<std::mutex> hold(mutex_);
    now_ += milliseconds;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  DWORD now_ = 1000;
  bool woken_ = false;
  int reads_ = 0;
};

}  // namespace screen_kit
