// The thread base: a derived class supplies the work (Run), which polls the stop flag and returns.
#pragma once

#include <atomic>

#include "lib/event.h"
#include "platform/win_types.h"

// Life of a thread object: constructed -> Start -> running its work -> finished (flag set, finished event
// signalled) -> deleted by its owner after StopAndWait, or by itself after StopAndAutoDelete.
//
// The stop, finished and auto-delete flags are atomic bytes: the owner and the thread read and write them
// without a lock. The finished and auto-delete flags share one byte, so that exactly one side frees an
// auto-deleting object: the thread when it finishes after the request, the owner when the thread had
// already finished (or never started).
//
// Deleting an object whose work still runs sets the stop flag and waits until the work has returned, so
// the thread never uses a freed object. The wait happens in this base's destructor, after a derived
// class's own members are gone; owners therefore call StopAndWait before deleting (as the game does), or a
// derived class whose work uses its own members calls it in its own destructor.
class tqCThread {
 public:
  tqCThread();
  virtual ~tqCThread();
  tqCThread(const tqCThread&) = delete;
  tqCThread& operator=(const tqCThread&) = delete;

  // Clears the stop flag and starts the work on a new thread. Does nothing while an earlier start still
  // runs; when the system refuses a thread the object stays not started.
  void Start();
  // True at once when never started or when the work has already returned; otherwise sets the stop flag
  // and waits for the finished event up to the time-out (INFINITE allowed): false when it ran out.
  bool StopAndWait(DWORD timeoutMs);
  // Sets the stop flag and hands the object over to its thread, which frees it when the work returns;
  // the owner forgets the object. Frees it at once when the work has returned already or never started.
  void StopAndAutoDelete();

  void RequestStop() { stop_.store(1); }
  void ClearStop() { stop_.store(0); }
  bool IsStopRequested() const { return stop_.load() != 0; }
  // The stop flag itself, for work that hands it on as an abort flag.
  const std::atomic<BYTE>& StopFlag() const { return stop_; }

  bool IsStarted() const { return started_; }
  // The work has returned (set by the thread itself).
  bool IsFinished() const { return (endState_.load() & kFinished) != 0; }
  unsigned GetThreadId() const { return threadId_.load(); }
  HANDLE GetThreadHandle() const { return thread_; }

 protected:
  // The work; runs on the new thread.
  virtual void Run() = 0;

 private:
  friend unsigned tqThreadProc(void* object);

  static constexpr BYTE kAutoDelete = 1;
  static constexpr BYTE kFinished = 2;

  // Written by Start and by the new thread itself, which may ask for it before Start returns.
  std::atomic<unsigned> threadId_{0};
  tqCEvent* finishedEvent_;  // auto-reset; owned
  std::atomic<BYTE> stop_{0};
  HANDLE thread_ = nullptr;
  std::atomic<BYTE> endState_{0};  // kAutoDelete | kFinished
  bool started_ = false;
};

// The thread's entry: seeds the thread's random generator, runs the work, marks it finished and signals
// the finished event, frees an auto-deleting object, and ends the thread with exit code 0.
unsigned tqThreadProc(void* object);
