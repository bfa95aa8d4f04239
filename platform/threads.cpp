// Threads as kernel objects over std::thread: the start trampoline, the end signal, exit codes and Sleep.
#include "platform/threads.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>  // brings the clocks; <chrono> does not convert to the Shift-JIS execution set

#include "platform/clock.h"
#include "platform/sync.h"
#include "platform/wait_objects.h"

namespace platform {
namespace {

// Runs each thread on a detached std::thread and mirrors its life in a ThreadObject that handles
// refer to. CreateThread makes the object and its handle; RunThread, on the new thread, adopts the
// number, calls the routine and records the exit code under the kernel lock. RunThread holds its
// own shared_ptr, so the end can be recorded even after the handle was closed. An early exit
// travels up to RunThread as a ThreadExit exception.
class ThreadObject : public waits::Waitable {
 public:
  explicit ThreadObject(DWORD id) : id_(id) {}

  bool IsSignalledFor(DWORD) const override { return ended_; }
  void Acquire(DWORD) override {}

  DWORD Id() const { return id_; }
  // A thread that ends with 259 reads the same as a running one; the signalled state is what tells
  // them apart.
  DWORD ExitCode() const { return ended_ ? exitCode_ : STILL_ACTIVE; }
  // The caller holds the kernel lock. Code and flag are set before the wake-up, so a woken waiter
  // finds the thread ended.
  void End(DWORD exitCode) {
    exitCode_ = exitCode;
    ended_ = true;
    waits::WakeWaiters(*this);
  }

 private:
  DWORD id_;
  DWORD exitCode_ = STILL_ACTIVE;
  bool ended_ = false;
};

// Thrown by _endthreadex and caught by the trampoline of the thread.
struct ThreadExit {
  DWORD exitCode;
};

// Tells ExitThread whether RunThread is further up this thread's stack to catch a ThreadExit.
thread_local bool startedByThisLayer = false;
std::atomic<int> liveThreads{0};

void RunThread(std::shared_ptr<ThreadObject> thread, LPTHREAD_START_ROUTINE start, LPVOID parameter) {
  waits::AdoptThreadId(thread->Id());
  startedByThisLayer = true;
  DWORD exitCode;
  try {
    exitCode = start(parameter);
  } catch (const ThreadExit& exit) {
    exitCode = exit.exitCode;
  }
  std::lock_guard guard(waits::KernelLock());
  thread->End(exitCode);
  liveThreads.fetch_sub(1);
}

// _beginthreadex's routine has the same shape as CreateThread's; the parameter carries both.
struct CrtStart {
  unsigned (*start)(void*);
  void* parameter;
};

DWORD RunCrtStart(LPVOID parameter) {
  std::unique_ptr<CrtStart> crtStart(static_cast<CrtStart*>(parameter));
  auto start = crtStart->start;
  void* startParameter = crtStart->parameter;
  // Frees the carrier before the routine runs, so it is not held for the thread's whole life.
  crtStart.reset();
  return start(startParameter);
}

}  // namespace
}  // namespace platform

HANDLE CreateThread(LPVOID, std::size_t, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags, DWORD* threadId) {
  if (start == nullptr || flags != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto thread = std::make_shared<platform::ThreadObject>(platform::waits::NewThreadId());
  HANDLE handle = platform::waits::CreateHandle(thread);
  if (handle == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Counted before the start: a very short thread could otherwise subtract itself first and bring
  // the count to -1.
  platform::liveThreads.fetch_add(1);
  try {
    std::thread(platform::RunThread, thread, start, parameter).detach();
  } catch (const std::system_error&) {
    platform::liveThreads.fetch_sub(1);
    CloseHandle(handle);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (threadId != nullptr) *threadId = thread->Id();
  return handle;
}

std::uintptr_t _beginthreadex(void* security, unsigned stackSize, unsigned (*start)(void*), void* parameter,
                              unsigned flags, unsigned* threadId) {
  if (start == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The carrier passes through a void pointer. RunCrtStart owns it once the thread has started; if
  // CreateThread fails, RunCrtStart never runs and it is deleted here.
  auto* crtStart = new platform::CrtStart{start, parameter};
  DWORD id = 0;
  HANDLE handle = CreateThread(security, stackSize, platform::RunCrtStart, crtStart, flags, &id);
  if (handle == nullptr) {
    delete crtStart;
    return 0;
  }
  if (threadId != nullptr) *threadId = id;
  return reinterpret_cast<std::uintptr_t>(handle);
}

void _endthreadex(unsigned exitCode) { ExitThread(exitCode); }

void ExitThread(DWORD exitCode) {
  // Without RunThread above it the exception would find no handler and end the process, hence
  // pthread_exit for other threads.
  if (platform::startedByThisLayer) throw platform::ThreadExit{exitCode};
  pthread_exit(nullptr);
}

DWORD GetCurrentThreadId() { return platform::waits::CurrentThreadId(); }

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

BOOL GetExitCodeThread(HANDLE handle, DWORD* exitCode) {
  std::lock_guard guard(platform::waits::KernelLock());
  auto thread = platform::waits::FindAsLocked<platform::ThreadObject>(handle);
  if (thread == nullptr || exitCode == nullptr) {
    SetLastError(thread == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *exitCode = thread->ExitCode();
  return TRUE;
}

void Sleep(DWORD milliseconds) {
  if (milliseconds == INFINITE) {
    // INFINITE taken as a plain number of milliseconds would end after about 49.7 days, so the
    // sleep is repeated for good.
    for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
  }
  if (milliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  if (!platform::clock::TestClockOn()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return;
  }
  // The test clock jumps to the waking time; a millisecond of real sleep still lets the other threads run.
  platform::clock::TimePoint wakes = platform::clock::Now() + std::chrono::milliseconds(milliseconds);
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  platform::clock::SleptUntil(wakes);
}

void ExitProcess(UINT exitCode) { std::_Exit(static_cast<int>(exitCode)); }

int platform::LiveThreads() { return liveThreads.load(); }
