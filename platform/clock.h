// The platform's one clock: GetTickCount, timeGetTime, message times, timers, Sleep and the positions of
// playing sounds all read it.
//
// It is the monotonic clock. With the test clock on (the headless tests turn it on) it still runs with the
// monotonic clock, but jumps forward where a test advances it and where a thread sleeps: Sleep moves the
// clock to the sleeper's waking time at once, so an animation of seconds takes no wall time, while a
// thread that sleeps to let another thread work still gives that thread its turn. Waits for another
// thread (WaitForSingleObject, SendMessageTimeoutA) keep their wall-clock limits, so a jump never makes
// such a wait give up early. When every thread with a message queue waits for messages with nothing to take
// and no thread started by CreateThread runs, only time can bring the next message: the clock moves on to the
// next timer of any thread (platform/message_queue.cpp), so a modal loop's hold of seconds takes no wall time
// either. The clock never runs slower than the wall clock.
#pragma once

// <condition_variable> brings the clocks; <chrono> itself does not compile with the Shift-JIS execution set.
#include <condition_variable>

namespace platform::clock {

using TimePoint = std::chrono::steady_clock::time_point;

TimePoint Now();
// Milliseconds on the clock, as GetTickCount answers them.
unsigned long NowMs();

// Turns the test clock on for the rest of the process.
void UseTestClock();
bool TestClockOn();
// Test clock only (ignored otherwise): moves the clock forward to at least the time given, then tells the
// listener, so that threads waiting for a timer look at the clock again.
void AdvanceTo(TimePoint time);
void Advance(unsigned milliseconds);
// Sleep's jump: the clock moves to the sleeper's waking time unless it is held.
void SleptUntil(TimePoint time);
// Test clock only: while held the clock stands still and moves only where a test advances it, so no timer
// comes due by a sleep or by the wall clock (a test that drives a window's timers itself); Release lets it run
// on from where it stood.
void Hold();
void Release();
bool Held();
// The monotonic-clock time at which the clock reaches the time given (the deadline of a wait).
std::chrono::steady_clock::time_point WallTimeOf(TimePoint time);
// Called after every jump; the message queues wake their waiting threads through it.
void SetJumpListener(void (*listener)());

}  // namespace platform::clock
