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
// While held, the clock's time since the epoch, in its own ticks.
std::atomic<bool> held{false};
std::atomic<Wall::rep> heldAt{0};

// Raises value to at least wanted; whether it moved.
bool Raise(std::atomic<Wall::rep>& value, Wall::rep wanted) {
  Wall::rep current = value.load();
  while (wanted > current) {
    if (value.compare_exchange_weak(current, wanted)) return true;
  }
  return false;
}

void TellListener() {
  if (void (*listener)() = jumpListener.load()) listener();
}

}  // namespace

TimePoint Now() {
  if (held.load()) return TimePoint(Wall::duration(heldAt.load()));
  return Wall::now() + Wall::duration(ahead.load());
}

unsigned long NowMs() {
  return static_cast<unsigned long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count());
}

void UseTestClock() { testClock.store(true); }

bool TestClockOn() { return testClock.load(); }

void AdvanceTo(TimePoint time) {
  if (!testClock.load()) return;
  bool moved =
      held.load() ? Raise(heldAt, time.time_since_epoch().count()) : Raise(ahead, (time - Wall::now()).count());
  if (moved) TellListener();
}

void Advance(unsigned milliseconds) { AdvanceTo(Now() + std::chrono::milliseconds(milliseconds)); }

void SleptUntil(TimePoint time) {
  if (!held.load()) AdvanceTo(time);
}

void Hold() {
  if (!testClock.load() || held.load()) return;
  heldAt.store(Now().time_since_epoch().count());
  held.store(true);
}

void Release() {
  if (!held.load()) return;
  // The clock runs on from where it stood, or from where the wall clock took it if that is later: never back.
  Raise(ahead, heldAt.load() - Wall::now().time_since_epoch().count());
  held.store(false);
  TellListener();
}

bool Held() { return held.load(); }

Wall::time_point WallTimeOf(TimePoint time) {
  if (time == TimePoint::max()) return time;
  // A held clock reaches a later time only when a test advances it, which tells the waiting threads.
  if (held.load()) return time <= Now() ? Wall::now() : Wall::time_point::max();
  return time - Wall::duration(ahead.load());
}

void SetJumpListener(void (*listener)()) { jumpListener.store(listener); }

}  // namespace platform::clock
