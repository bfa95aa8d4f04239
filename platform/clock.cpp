// The platform's clock: the monotonic clock plus the jumps of the test clock.
#include "platform/clock.h"

#include <atomic>

namespace platform::clock {
namespace {

using Wall = std::chrono::steady_clock;

std::atomic<bool> testClock{false};
// How far the clock is ahead of the monotonic clock, in its own ticks; it only grows.
std::atomic<Wall::rep> ahead{0};
std::atomic<void (*)()> jumpListener{nullptr};

}  // namespace

TimePoint Now() { return Wall::now() + Wall::duration(ahead.load()); }

unsigned long NowMs() {
  return static_cast<unsigned long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count());
}

void UseTestClock() { testClock.store(true); }

bool TestClockOn() { return testClock.load(); }

void AdvanceTo(TimePoint time) {
  if (!testClock.load()) return;
  Wall::rep wanted = (time - Wall::now()).count();
  Wall::rep current = ahead.load();
  bool moved = false;
  while (wanted > current) {
    if (ahead.compare_exchange_weak(current, wanted)) {
      moved = true;
      break;
    }
  }
  if (!moved) return;
  if (void (*listener)() = jumpListener.load()) listener();
}

void Advance(unsigned milliseconds) { AdvanceTo(Now() + std::chrono::milliseconds(milliseconds)); }

Wall::time_point WallTimeOf(TimePoint time) {
  if (time == TimePoint::max()) return time;
  return time - Wall::duration(ahead.load());
}

void SetJumpListener(void (*listener)()) { jumpListener.store(listener); }

}  // namespace platform::clock
