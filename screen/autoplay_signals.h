// Ctrl-C, SIGTERM and SIGHUP during an autoplay: the run stops as a cancelled game does and ends through its
// own path, which removes its folder.
#pragma once

#include <functional>

// The signals are blocked in every thread and taken by a thread of their own that waits for them, so no code of
// the program runs inside a signal handler. The first signal calls the stop action; a second one ends the process
// at once, as the signal does by default.
namespace autoplay_signals {

// Blocks SIGINT, SIGTERM and SIGHUP, those not ignored (a start with nohup or in the background keeps its
// ignored signals), in the calling thread and so in every thread made after it, and starts the waiting thread.
// Called once, before any other thread is made.
void Install();

// What the first signal does from now on, called on the waiting thread; an empty action only records the
// signal. An action set after a signal came is called at once.
void SetStopAction(std::function<void()> action);

// The first signal that came, 0 while none has.
int Received();

// The signal's name for the report ("SIGINT"...).
const char* SignalName(int signal);

}  // namespace autoplay_signals
