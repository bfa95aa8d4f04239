// The main of the test programs that run the game's code: the platform's clock is the test clock, so
// that timers and sleeps of the code under test run as fast as the tests move the clock.
#include <gtest/gtest.h>

#include "platform/backend/headless/headless_display.h"
#include "platform/message_queue.h"

int main(int argc, char** argv) {
  platform::headless::UseTestClock();
  // The tests' thread has its message queue from the start: while it runs between its steps, or waits for a
  // user-interface thread's answer, the clock does not jump to another thread's next timer.
  GetQueueStatus(QS_ALLINPUT);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
