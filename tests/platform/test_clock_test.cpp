// The test clock: sleeps and timers run on it without wall time, a jump wakes a thread waiting for a
// timer, a process with nothing to do but wait moves it on to the next timer unless a thread runs, and waits for
// other threads keep their wall-clock limits.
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
  // The test's thread has its queue and polls (WaitIdle): the clock does not jump by itself meanwhile.
  GetQueueStatus(QS_ALLINPUT);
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

TEST_F(TestClock, WhenEveryThreadWaitsForMessagesTheClockMovesOnToTheNextTimer) {
  window_testing::ScopedClass windows;
  HWND window = windows.Create();
  // Another thread's loop waits with nothing to do, as a user-interface thread does.
  std::atomic<DWORD> otherId{0};
  std::thread other([&] {
    GetQueueStatus(QS_ALLINPUT);
    otherId = GetCurrentThreadId();
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    }
  });
  while (otherId == 0) std::this_thread::yield();
  SetTimer(window, 1, 10 * 60 * 1000, nullptr);
  Wall::time_point start = Wall::now();
  DWORD before = GetTickCount();
  MSG message;
  ASSERT_GT(GetMessageA(&message, nullptr, 0, 0), 0);
  EXPECT_EQ(message.message, static_cast<UINT>(WM_TIMER));
  EXPECT_GE(GetTickCount() - before, 10u * 60 * 1000);
  EXPECT_LT(Wall::now() - start, milliseconds(5000));
  KillTimer(window, 1);
  DestroyWindow(window);
  PostThreadMessageA(otherId, WM_QUIT, 0, 0);
  other.join();
}

// What runs keeps the clock from jumping: a thread with a queue that is not waiting for messages, or a thread
// started by CreateThread. Each works a while on the wall clock, then posts; the poster's message comes before
// the test's thread's timer of ten minutes.
TEST_F(TestClock, WhileAThreadRunsTheClockKeepsToTheWallClock) {
  struct Case {
    const char* what;
    bool createThread;
  };
  for (const Case& c : {Case{"a thread with a queue", false}, Case{"a thread started by CreateThread", true}}) {
    SCOPED_TRACE(c.what);
    window_testing::ScopedClass windows;
    HWND window = windows.Create();
    SetTimer(window, 1, 10 * 60 * 1000, nullptr);
    static HWND target = nullptr;
    static std::atomic<bool> ready{false};
    target = window;
    ready = false;
    // The thread started by CreateThread makes no queue: it posts without one.
    auto work = [](LPVOID withQueue) -> DWORD {
      if (withQueue != nullptr) GetQueueStatus(QS_ALLINPUT);
      ready = true;
      std::this_thread::sleep_for(milliseconds(100));
      PostMessageA(target, WM_USER, 0, 0);
      return 0;
    };
    std::thread queued;
    HANDLE started = nullptr;
    if (c.createThread) {
      started = CreateThread(nullptr, 0, work, nullptr, 0, nullptr);
    } else {
      queued = std::thread([&] { work(&queued); });
    }
    while (!ready) std::this_thread::yield();
    MSG message;
    ASSERT_GT(GetMessageA(&message, nullptr, 0, 0), 0);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER));
    if (started != nullptr) {
      EXPECT_EQ(WaitForSingleObject(started, 60 * 1000), WAIT_OBJECT_0);
      CloseHandle(started);
    } else {
      queued.join();
    }
    KillTimer(window, 1);
    DestroyWindow(window);
    window_testing::DrainQueue();
  }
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
