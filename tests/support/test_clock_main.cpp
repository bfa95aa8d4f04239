// The main of the test programs that run the game's code: the platform's clock is the test clock, so
// that timers and sleeps of the code under test run as fast as the tests move the clock.
#include <gtest/gtest.h>

#include "platform/backend/headless/headless_display.h"

int main(int argc, char** argv) {
  platform::headless::UseTestClock();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
