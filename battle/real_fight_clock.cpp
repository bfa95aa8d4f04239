// The battle film's clock.
#include "battle/real_fight_clock.h"

#include <atomic>

#include "platform/sync.h"
#include "platform/time.h"

namespace {

// The multimedia timer; a wait sleeps on an event that Wake sets.
class SystemClock : public KWTCRealFightClock {
 public:
  // The event resets itself: one Wake ends one wait, and a Wake that comes before the wait makes
  // the next one return at once.
  SystemClock() : wake_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}
  DWORD Now() override { return timeGetTime(); }
  void WaitUntil(DWORD time) override {
    // The signed difference stays right when the 32-bit millisecond count wraps; a time already
    // past gives no wait.
    const auto left = static_cast<std::int32_t>(time - timeGetTime());
    if (left > 0) WaitForSingleObject(wake_, static_cast<DWORD>(left));
  }
  void Wake() override { SetEvent(wake_); }

 private:
  HANDLE wake_;
};

// Atomic, as the draw thread reads it.
std::atomic<KWTCRealFightClock*> testClock{nullptr};

}  // namespace

KWTCRealFightClock& RealFightClock() {
  static SystemClock system;
  KWTCRealFightClock* clock = testClock.load();
  return clock != nullptr ? *clock : system;
}

void SetRealFightClock(KWTCRealFightClock* clock) { testClock.store(clock); }
