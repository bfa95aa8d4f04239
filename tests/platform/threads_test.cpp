// Threads as kernel objects: waitable handles, exit codes, thread numbers, ending early, and the clocks.
#include "platform/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "platform/sync.h"
#include "platform/time.h"

namespace {

// Starts small thread bodies with CreateThread and _beginthreadex and checks what their handles,
// exit codes and numbers report. Manual-reset events serve as gates: a body blocks until the test
// has looked at the running thread, then the test opens the gate and waits on the thread or on a
// second event. The waits for something that must happen are bounded by the limit below, in
// milliseconds, so that a hang becomes a failure.
constexpr DWORD kLong = 10000;

DWORD WaitForGate(LPVOID parameter) {
  WaitForSingleObject(static_cast<HANDLE>(parameter), INFINITE);
  return 42;
}

// The destructor sets the flag, so a true flag proves that the locals of the ended thread were
// destroyed.
struct Unwound {
  std::atomic<bool>* flag;
  ~Unwound() { *flag = true; }
};

std::atomic<bool> unwound{false};

// Needs no return statement, because _endthreadex does not come back; the guard is built first so
// that ending the thread has something to unwind.
unsigned EndEarly(void*) {
  Unwound guard{&unwound};
  _endthreadex(7);
}

// Lives on the test's stack, so the thread must have read both handles before the test returns.
struct GateThenDone {
  HANDLE gate;
  HANDLE done;
};

// Waits at the gate, then sets the done event.
DWORD PassGateThenReport(LPVOID parameter) {
  auto* events = static_cast<GateThenDone*>(parameter);
  WaitForSingleObject(events->gate, INFINITE);
  SetEvent(events->done);
  return 0;
}

unsigned ReportId(void* parameter) {
  *static_cast<DWORD*>(parameter) = GetCurrentThreadId();
  return 0;
}

}  // namespace

TEST(ThreadHandle, IsSignalledWhenTheThreadEndsAndKeepsItsExitCode) {
  HANDLE gate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, WaitForGate, gate, 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  DWORD code = 0;
  // The gate is still closed, so the thread cannot have ended and has no exit code of its own yet.
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);

  SetEvent(gate);
  ASSERT_EQ(WaitForSingleObject(thread, kLong), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "an ended thread stays signalled";
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 42u);
  CloseHandle(thread);
  // The closed handle no longer names a thread, even though the thread's code was readable just
  // before.
  EXPECT_FALSE(GetExitCodeThread(thread, &code));
  CloseHandle(gate);
}

TEST(ThreadHandle, ClosingTheHandleLeavesTheThreadRunning) {
  HANDLE gate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  GateThenDone events{gate, done};
  HANDLE thread = CreateThread(nullptr, 0, PassGateThenReport, &events, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  // Closed while the thread still waits at the gate.
  EXPECT_TRUE(CloseHandle(thread));
  EXPECT_EQ(WaitForSingleObject(done, 0), WAIT_TIMEOUT);
  SetEvent(gate);
  EXPECT_EQ(WaitForSingleObject(done, kLong), WAIT_OBJECT_0) << "the thread ran on past the gate";
  CloseHandle(done);
  CloseHandle(gate);
}

TEST(ThreadEnd, EndThreadExUnwindsAndSetsTheExitCode) {
  unsigned id = 0;
  auto handle = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, EndEarly, nullptr, 0, &id));
  ASSERT_NE(handle, nullptr);
  EXPECT_NE(id, 0u);
  ASSERT_EQ(WaitForSingleObject(handle, kLong), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(handle, &code);
  EXPECT_EQ(code, 7u);
  EXPECT_TRUE(unwound.load());
  CloseHandle(handle);
}

TEST(ThreadId, IsNonZeroStableAndDifferentPerThread) {
  DWORD mine = GetCurrentThreadId();
  EXPECT_NE(mine, 0u);
  EXPECT_EQ(GetCurrentThreadId(), mine);
  std::set<DWORD> ids{mine};
  for (int i = 0; i < 4; ++i) {
    DWORD reported = 0;
    unsigned announced = 0;
    auto handle = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ReportId, &reported, 0, &announced));
    ASSERT_EQ(WaitForSingleObject(handle, kLong), WAIT_OBJECT_0);
    EXPECT_EQ(reported, announced) << "the thread knows the number its starter was told";
    ids.insert(reported);
    CloseHandle(handle);
  }
  DWORD foreign = 0;
  std::thread([&] { foreign = GetCurrentThreadId(); }).join();
  ids.insert(foreign);
  // The test's own number, four started threads and one std::thread make 1 + 4 + 1 = 6; a number
  // given twice would shrink the set.
  EXPECT_EQ(ids.size(), 6u);
}

TEST(ThreadStart, RefusesASuspendedStart) {
  // The start is refused as a whole, so WaitForGate never runs with its null parameter.
  EXPECT_EQ(CreateThread(nullptr, 0, WaitForGate, nullptr, 4, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(ThreadClock, TickCountAdvancesWithSleep) {
  DWORD start = GetTickCount();
  Sleep(30);
  // Unsigned subtraction stays right even when the tick count wraps between the two readings.
  DWORD elapsed = GetTickCount() - start;
  EXPECT_GE(elapsed, 29u);
  EXPECT_LT(elapsed, kLong);
  DWORD mm = timeGetTime();
  EXPECT_LE(mm - start, kLong);
}
