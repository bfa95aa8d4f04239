// The test clock: sleeps and timers run on it without wall time, a jump wakes a thread waiting for a
// timer, and waits for other threads keep their wall-clock limits.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/backend/headless/headless_display.h"
#include "platform/message_queue.h"
#include "platform/sync.h"
#include "platform/threads.h"
#include "platform/time.h"
#include "tests/platform/window_test_helpers.h"

namespace {

using Wall = std::chrono::steady_clock;
using std::chrono::milliseconds;

class TestClock : public ::testing::Test {
 protected:
  void SetUp() override { platform::headless::UseTestClock(); }
  void TearDown() override { window_testing::DrainQueue(); }
};

TEST_F(TestClock, ASleepOfMinutesMovesTheClockAndTakesNoWallTime) {
  Wall::time_point start = Wall::now();
  DWORD before = GetTickCount();
  Sleep(5 * 60 * 1000);
  EXPECT_GE(GetTickCount() - before, 5u * 60 * 1000);
  EXPECT_LT(Wall::now() - start, milliseconds(1000));
  EXPECT_EQ(timeGetTime() - GetTickCount(), 0u);
}

TEST_F(TestClock, AdvancingBringsATimerDueAndWakesTheThreadWaitingForIt) {
  std::atomic<HWND> window{nullptr};
  std::atomic<bool> fired{false};
  std::thread owner([&] {
    window_testing::ScopedClass windows;
    window = windows.Create();
    SetTimer(window, 1, 10 * 60 * 1000, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
      if (message.message == WM_TIMER) {
        fired = true;
        DestroyWindow(window);
        PostQuitMessage(0);
      }
    }
  });
  while (window == nullptr) std::this_thread::yield();
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_FALSE(fired);
  Wall::time_point start = Wall::now();
  platform::headless::AdvanceClock(10 * 60 * 1000);
  owner.join();
  EXPECT_TRUE(fired);
  EXPECT_LT(Wall::now() - start, milliseconds(5000));
}

TEST_F(TestClock, AdvancingToTheNextTimerReachesTheEarliestOne) {
  window_testing::ScopedClass windows;
  HWND window = windows.Create();
  EXPECT_FALSE(platform::headless::AdvanceToNextTimer());
  SetTimer(window, 1, 40 * 1000, nullptr);
  SetTimer(window, 2, 30 * 1000, nullptr);
  DWORD before = GetTickCount();
  ASSERT_TRUE(platform::headless::AdvanceToNextTimer());
  EXPECT_GE(GetTickCount() - before, 29u * 1000);
  EXPECT_LT(GetTickCount() - before, 40u * 1000);
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_TIMER);
  EXPECT_EQ(message.wParam, 2u);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  DestroyWindow(window);
}

TEST_F(TestClock, AWaitForAnotherThreadKeepsItsWallLimitWhileTheClockJumps) {
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::thread sleeper([] {
    for (int i = 0; i < 50; ++i) Sleep(60 * 1000);
  });
  // The other thread sets the event only after the sleeps: the wait must not give up on the jumps.
  std::thread setter([&] {
    sleeper.join();
    SetEvent(event);
  });
  EXPECT_EQ(WaitForSingleObject(event, 60 * 1000), WAIT_OBJECT_0);
  setter.join();
  CloseHandle(event);
}

}  // namespace

TEST(TestClockHeld, NeitherSleepsNorTheWallClockMoveItAndATimerComesDueOnlyWhenAdvanced) {
  platform::headless::UseTestClock();
  window_testing::ScopedClass windows;
  HWND window = windows.Create();
  SetTimer(window, 1, 50, nullptr);
  platform::headless::HoldClock();
  DWORD held = GetTickCount();
  Sleep(60 * 1000);
  std::this_thread::sleep_for(milliseconds(80));
  EXPECT_EQ(GetTickCount(), held) << "a held clock stands still";
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE)) << "no timer comes due";
  platform::headless::AdvanceClock(50);
  EXPECT_EQ(GetTickCount() - held, 50u);
  EXPECT_TRUE(PeekMessageA(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE)) << "the test's advance brings it due";
  platform::headless::ReleaseClock();
  DWORD released = GetTickCount();
  EXPECT_GE(released, held + 50) << "released, it runs on from where it stood";
  Sleep(1000);
  EXPECT_GE(GetTickCount() - released, 1000u);
  KillTimer(window, 1);
  DestroyWindow(window);
  window_testing::DrainQueue();
}
