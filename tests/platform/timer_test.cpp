// Timers: WM_TIMER after the period, coalescing, KillTimer, thread timers and the callback form.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/message_queue.h"
#include "platform/window_manager.h"
#include "tests/platform/window_test_helpers.h"

using window_testing::ScopedClass;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Sets timers on windows and on bare threads, then reads the queue to see which WM_TIMER messages
// come out and when. GetMessageA is used where a timer must fire, and a sleep followed by
// PeekMessageA where the number of messages matters or none may come. The fixture drains the queue
// after each test, so a leftover message cannot reach the next one.
class Timers : public ::testing::Test {
 protected:
  void TearDown() override { window_testing::DrainQueue(); }
};

TEST_F(Timers, MessageArrivesAfterItsPeriod) {
  ScopedClass windows;
  HWND window = windows.Create();
  Clock::time_point start = Clock::now();
  ASSERT_EQ(SetTimer(window, 5, 60, nullptr), 5u);
  MSG message;
  ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
  // The lower bound sits 5 ms under the period of 60 to allow for clock granularity; the upper one
  // is loose so that a busy machine still passes.
  EXPECT_GE(Clock::now() - start, milliseconds(55));
  EXPECT_LT(Clock::now() - start, milliseconds(5000));
  EXPECT_EQ(message.message, WM_TIMER);
  EXPECT_EQ(message.hwnd, window);
  EXPECT_EQ(message.wParam, 5u);
  KillTimer(window, 5);
  DestroyWindow(window);
}

TEST_F(Timers, LateTimerGivesOneMessageAndKillStopsIt) {
  ScopedClass windows;
  HWND window = windows.Create();
  SetTimer(window, 1, 20, nullptr);
  // With a period of 20 ms, 150 ms spans seven periods, yet a single message waits.
  std::this_thread::sleep_for(milliseconds(150));  // several periods pass unserved
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_TIMER);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));  // coalesced: the period restarts now

  EXPECT_TRUE(KillTimer(window, 1));
  EXPECT_FALSE(KillTimer(window, 1));
  // Three periods of the killed timer, long enough for a message to show up if it were still
  // running.
  std::this_thread::sleep_for(milliseconds(60));
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));

  SetTimer(window, 2, 10, nullptr);
  DestroyWindow(window);  // its timers go with it
  std::this_thread::sleep_for(milliseconds(40));
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

std::atomic<int> callbackCalls{0};
std::atomic<UINT_PTR> callbackId{0};
// Runs inside DispatchMessageA; a thread timer has no window, so the handle must be null.
void CountingCallback(HWND window, UINT message, UINT_PTR timerId, DWORD) {
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(message, WM_TIMER);
  callbackId = timerId;
  callbackCalls++;
}

TEST_F(Timers, ThreadTimerCallsItsCallbackOnDispatch) {
  callbackCalls = 0;
  UINT_PTR id = SetTimer(nullptr, 0, 15, CountingCallback);
  ASSERT_NE(id, 0u);
  UINT_PTR other = SetTimer(nullptr, 0, 15, CountingCallback);
  EXPECT_NE(other, id);  // thread timers get fresh ids
  // Leaves one timer with this callback, so the call count of 1 below belongs to the first id.
  KillTimer(nullptr, other);
  MSG message;
  // A window filter of -1 takes only messages that carry no window, which is what a thread timer
  // produces.
  ASSERT_TRUE(GetMessageA(&message, reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1)), 0, 0));
  EXPECT_EQ(message.message, WM_TIMER);
  EXPECT_EQ(message.hwnd, nullptr);
  DispatchMessageA(&message);
  EXPECT_EQ(callbackCalls, 1);
  EXPECT_EQ(callbackId, id);
  EXPECT_TRUE(KillTimer(nullptr, id));

  // A posted WM_TIMER whose lParam is no live timer's callback calls nothing.
  PostThreadMessageA(platform::QueueThreadId(), WM_TIMER, id, reinterpret_cast<LPARAM>(CountingCallback));
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  DispatchMessageA(&message);
  EXPECT_EQ(callbackCalls, 1);
}

TEST_F(Timers, TimersOfAWorkerThreadFireInItsOwnLoop) {
  ScopedClass windows;
  std::atomic<int> ticks{0};
  std::thread worker([&] {
    // Created on the worker, because the window's messages and timers go to the thread that made
    // it.
    HWND window = windows.Create();
    SetTimer(window, 3, 20, nullptr);
    MSG message;
    // The count is tested before GetMessageA, so after the third tick the loop ends without
    // waiting for a fourth.
    while (ticks < 3 && GetMessageA(&message, nullptr, 0, 0)) {
      if (message.message == WM_TIMER && message.hwnd == window) ticks++;
    }
    DestroyWindow(window);
  });
  worker.join();
  EXPECT_EQ(ticks, 3);
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));  // not this thread's
}

}  // namespace
