// Events, waits, mutexes, critical sections, the wait hook and the cross-process single-instance lock.
#include "platform/sync.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/threads.h"
#include "platform/time.h"

namespace {

// Generous: a wait that must succeed gets this long, so a slow or instrumented run never fails it.
constexpr DWORD kLong = 10000;

// A name no other test run shares.
std::string UniqueName(const char* what) {
  // The process id keeps two runs at the same time apart. Within one run the name depends on what
  // alone, so each test has to pass its own word.
  return std::string("halvoran-test-") + what + "-" + std::to_string(getpid());
}

}  // namespace

TEST(EventContention, AutoResetReleasesExactlyOneWaiterPerSet) {
  constexpr int kWaiters = 8;
  constexpr int kSets = 5;
  HANDLE gate = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE released = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  std::atomic<int> passed{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < kWaiters; ++i) {
    waiters.emplace_back([&] {
      ASSERT_EQ(WaitForSingleObject(gate, INFINITE), WAIT_OBJECT_0);
      // Counted before released is set, so the main thread finds the count up to date as soon as
      // its wait returns.
      passed.fetch_add(1);
      SetEvent(released);
    });
  }
  // Each set waits for its waiter to come through, so no two sets can merge into one signal.
  for (int i = 0; i < kSets; ++i) {
    ASSERT_TRUE(SetEvent(gate));
    ASSERT_EQ(WaitForSingleObject(released, kLong), WAIT_OBJECT_0);
  }
  // Gives a wrongly released extra waiter 200 ms to show up; a check of the counter alone could
  // run before such a waiter got that far.
  EXPECT_EQ(WaitForSingleObject(released, 200), WAIT_TIMEOUT);
  EXPECT_EQ(passed.load(), kSets);
  EXPECT_EQ(WaitForSingleObject(gate, 0), WAIT_TIMEOUT) << "the event was taken by its waiter";

  // The three waiters left over wait without a time limit, so each needs a signal of its own
  // before the joins below can return.
  for (int i = kSets; i < kWaiters; ++i) {
    SetEvent(gate);
    ASSERT_EQ(WaitForSingleObject(released, kLong), WAIT_OBJECT_0);
  }
  for (auto& waiter : waiters) waiter.join();
  EXPECT_EQ(passed.load(), kWaiters);
  CloseHandle(gate);
  CloseHandle(released);
}

TEST(EventContention, ManyRoundsLoseNoSignalAndCountNoneTwice) {
  // Three waiters compete for every signal; each signal must wake exactly one of them, round after round.
  constexpr int kRounds = 300;
  HANDLE quit = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE work = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE wanted[] = {quit, work};  // quit first: it wins when both are set
  std::atomic<int> taken{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&] {
      // Index 1 is work, so the loop goes on only for a work signal. The quit event is
      // manual-reset and stays set, which lets one SetEvent end all three threads.
      while (WaitForMultipleObjects(2, wanted, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        taken.fetch_add(1);
        SetEvent(done);
      }
    });
  }
  for (int i = 0; i < kRounds; ++i) {
    SetEvent(work);
    // Waiting for done before the next set keeps two work signals from merging. A lost signal
    // shows as a timeout here, one counted twice as a wrong number in the next check.
    ASSERT_EQ(WaitForSingleObject(done, kLong), WAIT_OBJECT_0) << "round " << i;
    ASSERT_EQ(taken.load(), i + 1);
  }
  SetEvent(quit);
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(taken.load(), kRounds);
  EXPECT_EQ(WaitForSingleObject(done, 0), WAIT_TIMEOUT);
  for (HANDLE event : wanted) CloseHandle(event);
  CloseHandle(done);
}

TEST(EventWait, ManualResetReleasesEveryWaiterAndStaysSet) {
  HANDLE gate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> passed{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 6; ++i) {
    waiters.emplace_back([&] {
      if (WaitForSingleObject(gate, kLong) == WAIT_OBJECT_0) passed.fetch_add(1);
    });
  }
  // The waiters may not have begun to wait yet. That does no harm, since a manual-reset event
  // stays set and lets latecomers through as well.
  SetEvent(gate);
  for (auto& waiter : waiters) waiter.join();
  EXPECT_EQ(passed.load(), 6);
  EXPECT_EQ(WaitForSingleObject(gate, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(gate, 0), WAIT_OBJECT_0);
  ResetEvent(gate);
  EXPECT_EQ(WaitForSingleObject(gate, 0), WAIT_TIMEOUT);
  CloseHandle(gate);
}

TEST(EventWait, InitialStateAndAutoResetOnTheWaitingThreadItself) {
  // Created already set: the first wait succeeds without any SetEvent and takes the signal, so the
  // second one times out.
  HANDLE set = CreateEventA(nullptr, FALSE, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(set, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(set, 0), WAIT_TIMEOUT);
  SetEvent(set);
  SetEvent(set);  // two sets without a waiter leave one signal
  EXPECT_EQ(WaitForSingleObject(set, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(set, 0), WAIT_TIMEOUT);
  CloseHandle(set);
}

TEST(EventWait, TimedWaitTimesOutAfterItsTime) {
  HANDLE never = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  DWORD start = GetTickCount();
  EXPECT_EQ(WaitForSingleObject(never, 60), WAIT_TIMEOUT);
  // Allows one millisecond less than asked, as the tick count moves in whole milliseconds. The
  // unsigned difference stays right even if the counter wraps during the wait.
  EXPECT_GE(GetTickCount() - start, 59u);
  EXPECT_EQ(WaitForSingleObject(never, 0), WAIT_TIMEOUT);
  // The same handle may appear twice when waiting for any object; only a wait for all of them
  // refuses duplicates.
  HANDLE both[] = {never, never};
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 30), WAIT_TIMEOUT);
  CloseHandle(never);
}

TEST(EventWait, ClosedOrUnknownHandlesFailCleanly) {
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  CloseHandle(event);
  EXPECT_FALSE(SetEvent(event));
  // The error code has to be read right after the failing call, before another call can replace
  // it.
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
}

TEST(EventWait, HandleClosedDuringAWaitLeavesTheWaiterSafe) {
  HANDLE doomed = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE wake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE waiting = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  DWORD answer = 0;
  std::thread waiter([&] {
    HANDLE both[] = {doomed, wake};
    // Tells only that the waiter is about to wait, since nothing can be signalled from inside the
    // wait itself. Hence the short sleep on the other side.
    SetEvent(waiting);
    answer = WaitForMultipleObjects(2, both, FALSE, kLong);
  });
  ASSERT_EQ(WaitForSingleObject(waiting, kLong), WAIT_OBJECT_0);
  Sleep(20);  // most likely inside its wait now; the outcome is the same either way
  CloseHandle(doomed);
  EXPECT_FALSE(SetEvent(doomed));
  // The wake event is the waiter's way out once doomed is gone. It is closed only after the join,
  // when no thread can be waiting on it.
  SetEvent(wake);
  waiter.join();
  // Either the wait began before the close (and ends by the other event) or after it (and fails).
  EXPECT_TRUE(answer == WAIT_OBJECT_0 + 1 || answer == WAIT_FAILED) << answer;
  CloseHandle(wake);
  CloseHandle(waiting);
}

TEST(SyncWaitMultiple, AnyAnswersTheLowestSignalledIndex) {
  HANDLE events[3];
  for (HANDLE& event : events) event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  SetEvent(events[2]);
  // Set in reverse order on purpose: the answer follows the position in the array, not the time of
  // the signal. Each successful wait takes one event and leaves the other set, so index 2 comes
  // next.
  SetEvent(events[1]);
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 2);
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_TIMEOUT);
  for (HANDLE event : events) CloseHandle(event);
}

TEST(SyncWaitMultiple, AllTakesEveryObjectAtOnceOrNone) {
  HANDLE first = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE second = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE both[] = {first, second};
  SetEvent(first);
  // Only first is set, so the wait runs out. It must not have taken first on the way, which the
  // next wait checks and in doing so resets the event for the second half.
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 20), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0) << "a failed wait on all takes nothing";

  DWORD answer = 0;
  std::thread waiter([&] { answer = WaitForMultipleObjects(2, both, TRUE, kLong); });
  // The first signal alone cannot end the wait; the waiter returns only when it can take both
  // events in one step.
  SetEvent(first);
  SetEvent(second);
  waiter.join();
  EXPECT_EQ(answer, WAIT_OBJECT_0);
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_TIMEOUT) << "both were taken";

  HANDLE repeated[] = {first, first};
  EXPECT_EQ(WaitForMultipleObjects(2, repeated, TRUE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  CloseHandle(first);
  CloseHandle(second);
}

TEST(MutexNamed, SameNameIsTheSameMutex) {
  std::string name = UniqueName("same");
  // Created as owned by this thread, which is what the later waits from other threads run into.
  // ERROR_SUCCESS tells that the name was new, ERROR_ALREADY_EXISTS that an existing mutex was
  // opened.
  HANDLE first = CreateMutexA(nullptr, TRUE, name.c_str());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  HANDLE second = CreateMutexA(nullptr, FALSE, name.c_str());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  HANDLE opened = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str());
  ASSERT_NE(opened, nullptr);
  EXPECT_NE(second, first);

  // Owned through the first handle, so another thread cannot take it through the others.
  DWORD otherAnswer = 0;
  // The wait needs a thread of its own, because the owner's wait on its own mutex would succeed at
  // once.
  std::thread([&] { otherAnswer = WaitForSingleObject(opened, 30); }).join();
  EXPECT_EQ(otherAnswer, WAIT_TIMEOUT);
  EXPECT_TRUE(ReleaseMutex(second));  // any handle of the same mutex releases it
  std::thread([&] {
    otherAnswer = WaitForSingleObject(opened, kLong);
    ReleaseMutex(opened);
  }).join();
  EXPECT_EQ(otherAnswer, WAIT_OBJECT_0);

  // Three handles stand for the one mutex, and each counts: the name disappears only when the last
  // of them is closed.
  CloseHandle(first);
  CloseHandle(second);
  CloseHandle(opened);
  EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str()), nullptr) << "the last handle took the name along";
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(MutexNamed, OwnershipIsReentrantAndReleasedAsOftenAsTaken) {
  HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
  ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
  ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);

  DWORD otherAnswer = 0;
  BOOL otherRelease = TRUE;
  std::thread([&] {
    // A thread that does not own the mutex cannot release it, and the failed attempt must not
    // lower the owner's count, which stands at two.
    otherRelease = ReleaseMutex(mutex);
    otherAnswer = WaitForSingleObject(mutex, 20);
  }).join();
  EXPECT_FALSE(otherRelease);
  EXPECT_EQ(otherAnswer, WAIT_TIMEOUT);

  EXPECT_TRUE(ReleaseMutex(mutex));
  std::thread([&] { otherAnswer = WaitForSingleObject(mutex, 20); }).join();
  EXPECT_EQ(otherAnswer, WAIT_TIMEOUT) << "still owned once";

  EXPECT_TRUE(ReleaseMutex(mutex));
  // Two waits allow two releases. The third finds the mutex free and fails, even on the thread
  // that owned it before.
  EXPECT_FALSE(ReleaseMutex(mutex));
  EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
  std::thread([&] {
    otherAnswer = WaitForSingleObject(mutex, kLong);
    ReleaseMutex(mutex);
  }).join();
  EXPECT_EQ(otherAnswer, WAIT_OBJECT_0);
  CloseHandle(mutex);
}

TEST(MutexNamed, AWaiterGetsTheMutexWhenTheOwnerReleasesIt) {
  HANDLE mutex = CreateMutexA(nullptr, TRUE, nullptr);
  std::atomic<bool> owned{false};
  std::thread waiter([&] {
    ASSERT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);
    owned = true;
    ReleaseMutex(mutex);
  });
  Sleep(10);
  // Holds however slowly the waiter starts, since this thread still owns the mutex; the sleep only
  // makes it likely that the waiter really is blocked.
  EXPECT_FALSE(owned.load());
  ReleaseMutex(mutex);
  waiter.join();
  EXPECT_TRUE(owned.load());
  CloseHandle(mutex);
}

TEST(MutexSingleInstance, ALockHeldByAnotherProcessIsSeenAndDroppedWhenItEnds) {
  std::string name = UniqueName("instance");
  // Opened before the fork so that both processes share it: the child reports through it that the
  // lock is taken, and the parent checks nothing earlier.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only the lock file and the pipe here: the child of a threaded process keeps to simple calls.
    int lock = platform::AcquireSingleInstanceLock(name.c_str());
    char answer = lock >= 0 ? 'y' : 'n';
    if (write(ready[1], &answer, 1) != 1) _exit(2);
    // Keeps the lock held and never returns into the test framework, whose copy in the child must
    // not go on running tests.
    for (;;) pause();  // until killed
  }
  // With the parent's own write end closed, a child that dies before answering makes the read
  // return 0 instead of blocking forever.
  close(ready[1]);
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  close(ready[0]);
  ASSERT_EQ(answer, 'y');

  EXPECT_TRUE(platform::IsSingleInstanceLockHeld(name.c_str()));
  EXPECT_EQ(platform::AcquireSingleInstanceLock(name.c_str()), -1) << "a second holder is refused";
  // The program's own check: the other instance's mutex is visible by name.
  HANDLE opened = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str());
  EXPECT_NE(opened, nullptr);
  HANDLE created = CreateMutexA(nullptr, FALSE, name.c_str());
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // Both handles must go before the child is killed, or this process would itself keep the name
  // alive and the later checks would still find it.
  CloseHandle(opened);
  CloseHandle(created);

  // SIGKILL leaves the child no chance to clean up, so the lock has to vanish through the end of
  // the process alone. The waitpid after it makes sure that end has come before the lock is looked
  // at again.
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);

  EXPECT_FALSE(platform::IsSingleInstanceLockHeld(name.c_str()));
  EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str()), nullptr);
  HANDLE ours = CreateMutexA(nullptr, FALSE, name.c_str());
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_TRUE(platform::IsSingleInstanceLockHeld(name.c_str())) << "now this process holds the name";
  CloseHandle(ours);
  EXPECT_FALSE(platform::IsSingleInstanceLockHeld(name.c_str()));
  // The lock taken directly is a plain number and not a HANDLE: it is -1 on refusal and is given
  // back through ReleaseSingleInstanceLock.
  int lock = platform::AcquireSingleInstanceLock(name.c_str());
  EXPECT_GE(lock, 0);
  platform::ReleaseSingleInstanceLock(lock);
}

TEST(CriticalSection, ReentrantForTheOwnerExclusiveForOthers) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  EXPECT_TRUE(TryEnterCriticalSection(&section));
  // Counts entries, not sections: one section entered twice gives 2.
  EXPECT_EQ(platform::HeldCriticalSections(), 2);

  BOOL otherTry = TRUE;
  std::thread([&] { otherTry = TryEnterCriticalSection(&section); }).join();
  EXPECT_FALSE(otherTry);
  LeaveCriticalSection(&section);
  std::thread([&] { otherTry = TryEnterCriticalSection(&section); }).join();
  EXPECT_FALSE(otherTry) << "entered twice, left once";

  std::atomic<bool> entered{false};
  std::thread blocked([&] {
    LeaveCriticalSection(&section);  // not the owner: nothing happens
    EnterCriticalSection(&section);
    entered = true;
    LeaveCriticalSection(&section);
  });
  Sleep(10);
  EXPECT_FALSE(entered.load());
  // The second leave matches the second entry and frees the section. Had the leave on the other
  // thread counted, that thread would have got in before this point.
  LeaveCriticalSection(&section);
  blocked.join();
  EXPECT_TRUE(entered.load());
  EXPECT_EQ(platform::HeldCriticalSections(), 0);
  DeleteCriticalSection(&section);
}

TEST(CriticalSection, KeepsCountersExactUnderContention) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  int counter = 0;  // plain: only the section protects it
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 5000; ++i) {
        EnterCriticalSection(&section);
        // Entered twice each round, so the inner leave must not open the section to other threads.
        // Four threads with 5000 rounds each have to end at exactly 20000.
        EnterCriticalSection(&section);
        ++counter;
        LeaveCriticalSection(&section);
        LeaveCriticalSection(&section);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(counter, 20000);
  DeleteCriticalSection(&section);
}

namespace {

// The hook is a plain function without arguments, so it reaches the test through these two
// variables. The thread id is atomic because the waiting thread writes it and the test reads it.
std::atomic<DWORD> hookThread{0};
HANDLE hookEvent = nullptr;

void HookSetsTheEvent() {
  hookThread = GetCurrentThreadId();
  SetEvent(hookEvent);
}

}  // namespace

TEST(SyncWaitHook, AnAlertedWaitRunsTheHookOnTheWaitingThread) {
  hookEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE idKnown = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  // Installed after the event exists and before the waiter starts, so the hook cannot run with a
  // null event or be missed by the wait.
  platform::SetWaitHook(HookSetsTheEvent);
  std::atomic<DWORD> waiterId{0};
  DWORD answer = 0;
  std::thread waiter([&] {
    // Stored before idKnown is set, so the main thread never alerts thread 0.
    waiterId = GetCurrentThreadId();
    SetEvent(idKnown);
    // Nothing but the hook sets this event, so a successful wait proves that the hook ran.
    answer = WaitForSingleObject(hookEvent, kLong);
  });
  ASSERT_EQ(WaitForSingleObject(idKnown, kLong), WAIT_OBJECT_0);
  // Whether the alert comes before or during the wait, the wait runs the hook, which sets its event.
  EXPECT_TRUE(platform::AlertThread(waiterId));
  waiter.join();
  // The hook is removed before its event is closed, so no later wait in this process can run it on
  // a dead handle.
  platform::SetWaitHook(nullptr);
  EXPECT_EQ(answer, WAIT_OBJECT_0);
  EXPECT_EQ(hookThread.load(), waiterId.load());
  EXPECT_FALSE(platform::AlertThread(waiterId)) << "the thread has ended";
  CloseHandle(hookEvent);
  CloseHandle(idKnown);
}
