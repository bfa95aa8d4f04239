// The one application object of the library tests and helpers for the window tests.
#pragma once

#include <string>

#include "lib/app_core.h"
#include "platform/message_queue.h"

namespace lib_testing {

// The test program's application object (made before the tests run, as the program's is).
tqCApp& App();

// Removes every message left in the calling thread's queue, without dispatching.
inline void DrainQueue() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
}

// Dispatches every message waiting in the calling thread's queue.
inline void PumpWaiting() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// A class name no other test uses.
std::string UniqueClassName(const char* stem);

}  // namespace lib_testing
