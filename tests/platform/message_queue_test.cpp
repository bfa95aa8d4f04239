// Message queues: the retrieval order, filters, WM_QUIT, cross-thread sending, timers and the paint stage.
#include "platform/message_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/sync.h"
#include "platform/window_manager.h"
#include "tests/platform/window_test_helpers.h"

using window_testing::Log;
using window_testing::Logged;
using window_testing::ScopedClass;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Checks the message queue that belongs to each thread: which message comes next, what filters let
// through, how sends between threads are answered, and when painting is due. The test thread's
// queue and the shared log outlast a single test, so the fixture empties both. In the cross-thread
// tests an owner thread creates a window, publishes its handle through an atomic and usually pumps
// until EndLoop, and the test thread waits for the handle before it sends. The owner also destroys
// the window, as only the creating thread may do that.
class Messages : public ::testing::Test {
 protected:
  void SetUp() override { Log().Take(); }
  void TearDown() override {
    window_testing::DrainQueue();
    Log().Take();
  }
};

// Waits until the calling thread has a sent message waiting.
void WaitForSentMessage() {
  while (!(GetQueueStatus(QS_SENDMESSAGE) & QS_SENDMESSAGE)) std::this_thread::sleep_for(milliseconds(1));
}

// Makes one message of each kind ready, in the reverse of the expected order, so the result cannot
// come from the order of arrival.
TEST_F(Messages, RetrievalOrderIsSentPostedInputPaintTimer) {
  ScopedClass windows;
  HWND window = windows.Create(nullptr, WS_POPUP | WS_VISIBLE);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);  // the first paint
  Log().Take();

  SetTimer(window, 1, 10, nullptr);
  // Longer than the 10 ms period, so the timer is due before the first look at the queue.
  std::this_thread::sleep_for(milliseconds(30));
  InvalidateRect(window, nullptr, FALSE);
  platform::PostInputMessage(window, WM_LBUTTONDOWN, 0, 0);
  PostMessageA(window, WM_USER + 1, 0, 0);
  // A send from the window's own thread would call the procedure directly. Another thread is
  // needed to have it wait, and that thread stays blocked until the loop below serves it.
  std::thread sender([&] { SendMessageA(window, WM_USER + 2, 0, 0); });
  WaitForSentMessage();

  std::vector<UINT> order;
  // Four steps cover five messages, because the sent one runs inside PeekMessageA and is never
  // handed out. The first step runs WM_USER + 2 and returns WM_USER + 1. The limit also keeps the
  // repeating timer from adding more entries.
  for (int step = 0; step < 4 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++step) {
    DispatchMessageA(&message);  // the default procedure validates on WM_PAINT
  }
  sender.join();
  KillTimer(window, 1);
  // The order is read from the procedure's log, as the sent message never shows up in the MSG
  // structure.
  for (const Logged& entry : Log().Take()) order.push_back(entry.message);
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 2, WM_USER + 1, WM_LBUTTONDOWN, WM_PAINT, WM_TIMER}));
  DestroyWindow(window);
}

TEST_F(Messages, QuitComesOnceThePostedMessagesAreGone) {
  // Asked for before the two posts, yet reported after them: the quit request is kept apart from
  // the posted messages and comes up only when none are left.
  PostQuitMessage(7);
  PostThreadMessageA(platform::QueueThreadId(), WM_USER + 1, 0, 0);
  PostMessageA(nullptr, WM_USER + 2, 0, 0);
  MSG message;
  ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, WM_USER + 1);
  ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, WM_USER + 2);
  EXPECT_EQ(message.hwnd, nullptr);
  // GetMessageA returns zero for WM_QUIT but still fills in the message, so the exit code can be
  // read from wParam.
  EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 7u);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));  // given once

  PostQuitMessage(3);  // passes any filter, and stays when not removed
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
  EXPECT_EQ(message.message, WM_QUIT);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(message.wParam, 3u);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Messages, PeekFiltersByRangeWindowAndRemoval) {
  ScopedClass windows;
  HWND first = windows.Create();
  HWND second = windows.Create();
  // As a filter, the handle -1 selects only messages posted to the thread with no window.
  const HWND threadOnly = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));
  struct Case {
    HWND filter;
    UINT low, high;
    // Posted messages come before input whatever their order of arrival. In the second case
    // WM_USER + 1 therefore precedes the mouse and key messages. A range of 0 to 0 means no limit
    // by number.
    std::vector<Logged> expected;  // in retrieval order
  };
  std::vector<Case> cases = {
      {nullptr,
       WM_MOUSEMOVE,
       WM_MBUTTONDBLCLK,
       {{first, WM_MOUSEMOVE}, {first, WM_RBUTTONDOWN}, {second, WM_MBUTTONDBLCLK}}},
      {first, 0, 0, {{first, WM_USER + 1}, {first, WM_MOUSEMOVE}, {first, WM_RBUTTONDOWN}, {first, WM_KEYDOWN}}},
      {threadOnly, 0, 0, {{nullptr, WM_USER + 3}}},
      {second, WM_USER, WM_USER + 10, {{second, WM_USER + 2}}},
  };
  for (const Case& c : cases) {
    PostMessageA(first, WM_USER + 1, 0, 0);
    PostMessageA(second, WM_USER + 2, 0, 0);
    PostMessageA(nullptr, WM_USER + 3, 0, 0);
    // The lParam values 1 and 2 tell the two moves apart, so the loop below can check that the
    // later one survived.
    platform::PostInputMessage(first, WM_MOUSEMOVE, 0, 1);
    platform::PostInputMessage(first, WM_MOUSEMOVE, 0, 2);  // replaces the move before it
    platform::PostInputMessage(first, WM_RBUTTONDOWN, 0, 0);
    platform::PostInputMessage(first, WM_KEYDOWN, 0, 0);
    platform::PostInputMessage(second, WM_MBUTTONDBLCLK, 0, 0);

    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, c.filter, c.low, c.high, PM_NOREMOVE));
    // Looking without removal must show the same message that the removing loop then takes first.
    EXPECT_EQ((Logged{message.hwnd, message.message}), c.expected.front());
    std::vector<Logged> taken;
    while (PeekMessageA(&message, c.filter, c.low, c.high, PM_REMOVE)) {
      taken.push_back({message.hwnd, message.message});
      if (message.message == WM_MOUSEMOVE) {
        EXPECT_EQ(message.lParam, 2);
      }
    }
    EXPECT_EQ(taken, c.expected);
    // Throws away what the filter held back, so that each case starts with only its own messages.
    window_testing::DrainQueue();
  }
  DestroyWindow(first);
  DestroyWindow(second);
}

// Answers WM_USER + 1 after a pause, telling whether it ran as a cross-thread send.
std::atomic<DWORD> answeringThread{0};
LRESULT SlowAnswerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 1) {
    std::this_thread::sleep_for(milliseconds(50));
    answeringThread = platform::QueueThreadId();
    // InSendMessage is true only while a message sent from another thread is being handled. A
    // direct call would answer -1 and fail the test.
    return InSendMessage() ? 42 : -1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(Messages, CrossThreadSendBlocksUntilTheOwnerAnswers) {
  ScopedClass windows(SlowAnswerProc);
  std::atomic<HWND> window{nullptr};
  DWORD ownerThread = 0;
  std::thread owner([&] {
    ownerThread = platform::QueueThreadId();
    window = windows.Create();
    window.notify_all();
    window_testing::RunLoop();
    DestroyWindow(window);
  });
  // Returns at once if the handle is already stored, so it does not matter whether the owner's
  // notify comes before or after this wait.
  window.wait(nullptr);
  Clock::time_point start = Clock::now();
  EXPECT_EQ(SendMessageA(window, WM_USER + 1, 0, 0), 42);
  // The procedure sleeps for 50 ms, and the bound leaves 5 ms of slack between the clocks.
  EXPECT_GE(Clock::now() - start, milliseconds(45));
  window_testing::EndLoop(window);
  owner.join();
  // ownerThread is a plain variable, and reading it is sound only after the join above.
  EXPECT_EQ(answeringThread, ownerThread);
  EXPECT_FALSE(InSendMessage());
}

LRESULT PingProcForWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 1) return 77;
  return DefWindowProcA(window, message, wParam, lParam);
}

// Sends back to the window given in wParam while it handles WM_USER + 1.
LRESULT CallBackProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Sends back to a thread that is itself blocked waiting for this answer. That window replies 10,
  // and adding 1 gives the 11 the test expects, so the value proves that the inner send really
  // ran.
  if (message == WM_USER + 1) return SendMessageA(reinterpret_cast<HWND>(wParam), WM_USER + 2, 0, 0) + 1;
  if (message == WM_USER + 2) return 10;
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(Messages, WaitingSenderServesMessagesSentToIt) {
  ScopedClass windows(CallBackProc);
  HWND mine = windows.Create();
  std::atomic<HWND> theirs{nullptr};
  std::thread owner([&] {
    theirs = windows.Create();
    theirs.notify_all();
    window_testing::RunLoop();
    DestroyWindow(theirs);
  });
  theirs.wait(nullptr);
  // Their procedure sends to my window while I wait for its answer: I must run that send meanwhile.
  EXPECT_EQ(SendMessageA(theirs, WM_USER + 1, reinterpret_cast<WPARAM>(mine), 0), 11);
  window_testing::EndLoop(theirs);
  owner.join();
  DestroyWindow(mine);
}

TEST_F(Messages, AThreadWaitingOnAnEventStillRunsMessagesSentToIt) {
  // The owner blocks in WaitForSingleObject on an event that only the sender sets, after the sender's
  // message has been answered: without serving sent messages during the wait, both would hang.
  ScopedClass windows(PingProcForWait);
  HANDLE release = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  std::atomic<HWND> window{nullptr};
  // Starts as a failure value, so a wait that never stored its result cannot pass as success.
  std::atomic<DWORD> waitResult{WAIT_FAILED};
  std::thread owner([&] {
    window = windows.Create();
    window.notify_all();
    // The owner runs no message loop, so the sender can be answered only from within this wait.
    // The limit of 10 seconds turns a hang into a timeout, which the check of the result then
    // reports.
    waitResult = WaitForSingleObject(release, 10000);
    DestroyWindow(window);
  });
  window.wait(nullptr);
  std::this_thread::sleep_for(milliseconds(20));  // let the owner enter its wait
  EXPECT_EQ(SendMessageA(window, WM_USER + 1, 0, 0), 77);
  SetEvent(release);
  owner.join();
  EXPECT_EQ(waitResult.load(), WAIT_OBJECT_0);
  CloseHandle(release);
}

std::atomic<int> pingCount{0};
LRESULT PingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Answers with the count after adding one, so a real answer is at least 1 and a zero means that
  // the procedure did not run.
  if (message == WM_USER + 1) return ++pingCount;
  return DefWindowProcA(window, message, wParam, lParam);
}

// Both threads send at the same time, so each is often waiting while the other's message waits for
// it. The rounds finish only if a blocked sender serves incoming sends.
TEST_F(Messages, ThreadsSendingToEachOtherDoNotDeadlock) {
  ScopedClass windows(PingProc);
  constexpr int kRounds = 300;
  std::atomic<HWND> windowOf[2] = {nullptr, nullptr};
  std::atomic<int> finished{0};
  auto side = [&](int self) {
    windowOf[self] = windows.Create();
    while (windowOf[1 - self] == nullptr) std::this_thread::yield();
    for (int round = 0; round < kRounds; ++round) EXPECT_GT(SendMessageA(windowOf[1 - self], WM_USER + 1, 0, 0), 0);
    // Only the side that finishes second ends the two loops. If the first one stopped pumping on
    // its own, the other's remaining sends would find nobody to answer them.
    if (++finished == 2) {
      window_testing::EndLoop(windowOf[0]);
      window_testing::EndLoop(windowOf[1]);
    }
    window_testing::RunLoop();  // keep answering the other side until it is done too
    DestroyWindow(windowOf[self]);
  };
  pingCount = 0;
  std::thread a(side, 0), b(side, 1);
  a.join();
  b.join();
  // Each side answers 300 pings, 600 in all, so none was lost or run twice.
  EXPECT_EQ(pingCount, 2 * kRounds);
}

TEST_F(Messages, SendToAnEndedThreadAnswersZero) {
  ScopedClass windows(PingProc);
  HWND window = nullptr;
  // The thread ends right after creating the window, so by the time join returns the window's
  // owner is gone.
  std::thread([&] { window = windows.Create(); }).join();
  EXPECT_EQ(SendMessageA(window, WM_USER + 1, 0, 0), 0);

  // The owner ends while the sender is already waiting on it.
  std::atomic<HWND> late{nullptr};
  std::atomic<bool> release{false};
  std::thread owner([&] {
    late = windows.Create();
    late.notify_all();
    // Waits on a plain atomic, not through the platform's wait functions, so sent messages are not
    // served here and the sender stays blocked until this thread ends.
    release.wait(false);  // never pumps
  });
  late.wait(nullptr);
  // A third thread has to do the release, as the test thread is stuck in its send. The pause gives
  // that send time to start waiting.
  std::thread releaser([&] {
    std::this_thread::sleep_for(milliseconds(50));
    release = true;
    release.notify_all();
  });
  pingCount = 0;
  EXPECT_EQ(SendMessageA(late, WM_USER + 1, 0, 0), 0);
  owner.join();
  releaser.join();
  EXPECT_EQ(pingCount, 0);
}

TEST_F(Messages, SendToAWindowDestroyedBeforeItsTurnAnswersZero) {
  ScopedClass windows(PingProc);
  std::atomic<HWND> window{nullptr};
  std::atomic<bool> destroy{false};
  std::thread owner([&] {
    window = windows.Create();
    window.notify_all();
    while (!(GetQueueStatus(QS_SENDMESSAGE) & QS_SENDMESSAGE)) std::this_thread::sleep_for(milliseconds(1));
    DestroyWindow(window);  // with the send still queued
  });
  window.wait(nullptr);
  pingCount = 0;
  // The owner sees the waiting send through its queue status, which does not run it, and then
  // destroys the window. The sender has to be let go with 0 and not left waiting.
  EXPECT_EQ(SendMessageA(window, WM_USER + 1, 0, 0), 0);
  owner.join();
  // The answer 0 came without the procedure having run.
  EXPECT_EQ(pingCount, 0);
}

TEST_F(Messages, SendTimeoutBoundsTheWaitAndTakesTheMessageBack) {
  ScopedClass windows(PingProc);
  std::atomic<HWND> window{nullptr};
  std::atomic<bool> pump{false};
  std::thread owner([&] {
    window = windows.Create();
    window.notify_all();
    // Keeps the owner from pumping until the first send has timed out.
    pump.wait(false);
    window_testing::RunLoop();
    DestroyWindow(window);
  });
  window.wait(nullptr);
  pingCount = 0;
  // A value that is neither 0 nor a likely answer, so the check below shows that the timeout wrote
  // 0 over it.
  DWORD_PTR result = 99;
  EXPECT_FALSE(SendMessageTimeoutA(window, WM_USER + 1, 0, 0, SMTO_NORMAL, 50, &result));
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  EXPECT_EQ(result, 0u);
  pump = true;
  pump.notify_all();
  EXPECT_TRUE(SendMessageTimeoutA(window, WM_USER + 1, 0, 0, SMTO_NORMAL, 5000, &result));
  // The procedure answers with its running count. Had the message that timed out stayed in the
  // queue, it would have run first and this answer would be 2.
  EXPECT_EQ(result, 1u);  // the timed-out message never ran
  window_testing::EndLoop(window);
  owner.join();
}

TEST_F(Messages, PostedMessagesKeepTheirOrderAcrossThreads) {
  ScopedClass windows;
  HWND window = windows.Create();
  std::thread poster([&] {
    for (UINT i = 0; i < 100; ++i) PostMessageA(window, WM_USER, i, 0);
    // Ends the receiving loop: dispatching it destroys the window. It is posted last, so all the
    // numbered messages have to come out before it.
    PostMessageA(window, WM_CLOSE, 0, 0);
  });
  MSG message;
  std::vector<WPARAM> received;
  // IsWindow is tested first, because after the window is gone GetMessageA would block on a queue
  // that gets nothing more.
  while (IsWindow(window) && GetMessageA(&message, nullptr, 0, 0)) {
    if (message.message == WM_USER) received.push_back(message.wParam);
    DispatchMessageA(&message);
  }
  poster.join();
  // Ends the test if any message is missing, since the loop below indexes a hundred entries.
  ASSERT_EQ(received.size(), 100u);
  for (WPARAM i = 0; i < 100; ++i) EXPECT_EQ(received[i], i);
}

TEST_F(Messages, WaitMessageReturnsWhenSomethingArrives) {
  // The first look makes this thread's queue, so the post cannot come before there is a queue to take it.
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  // The capture is evaluated on the test's thread. Asking for the id inside the lambda would give
  // the poster's own thread.
  std::thread poster([thread = platform::QueueThreadId()] {
    std::this_thread::sleep_for(milliseconds(30));
    EXPECT_TRUE(PostThreadMessageA(thread, WM_USER + 9, 0, 0));
  });
  // WaitMessage only reports that something has arrived and leaves it in the queue, so the peek
  // below still finds it.
  EXPECT_TRUE(WaitMessage());
  poster.join();
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_USER + 9u);
}

TEST_F(Messages, PaintStageFollowsTheInvalidArea) {
  ScopedClass windows;
  HWND window = windows.Create(nullptr, WS_POPUP, "", 0, 200, 100);
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));  // hidden, never painted

  RECT area{10, 10, 20, 20};
  InvalidateRect(window, &area, FALSE);
  area = RECT{150, 50, 400, 60};  // cut to the client area
  InvalidateRect(window, &area, FALSE);
  RECT update{};
  // The update area is the box around both parts. The second part is cut to the client width of
  // 200, so {10, 10, 20, 20} and {150, 50, 200, 60} give {10, 10, 200, 60}.
  ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
  EXPECT_EQ(update.left, 10);
  EXPECT_EQ(update.top, 10);
  EXPECT_EQ(update.right, 200);
  EXPECT_EQ(update.bottom, 60);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));  // still hidden

  ShowWindow(window, SW_SHOW);
  // WM_PAINT stays until the window is validated, even when removed.
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_PAINT);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_PAINT);
  area = RECT{0, 0, 50, 50};
  ValidateRect(window, &area);  // covers only part of it
  // With a null rectangle the call only tells whether anything is still invalid. The area at 150
  // to 200 lies outside the validated corner, so the answer is yes.
  EXPECT_TRUE(GetUpdateRect(window, nullptr, FALSE));
  DispatchMessageA(&message);  // the default procedure validates everything
  EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));

  Log().Take();
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);  // paints at once, without the queue
  // The log is read with no peek or dispatch in between, so the one WM_PAINT entry must come from
  // UpdateWindow calling the procedure directly.
  EXPECT_EQ(Log().Take({WM_PAINT}), (std::vector<Logged>{{window, WM_PAINT}}));
  EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
  DestroyWindow(window);
}

}  // namespace
