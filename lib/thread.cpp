// The thread base: starting, stopping, waiting for the end and freeing an object that deletes itself.
#include "lib/thread.h"

#include "lib/randomize.h"
#include "platform/sync.h"
#include "platform/threads.h"

tqCThread::tqCThread() : finishedEvent_(new tqCEvent(0, FALSE)) {}

tqCThread::~tqCThread() {
  stop_.store(1);
  bool workRuns = started_ && !IsFinished();
  if (workRuns && thread_ != nullptr && GetCurrentThreadId() != threadId_.load()) {
    WaitForSingleObject(thread_, INFINITE);
  }
  if (thread_ != nullptr) CloseHandle(thread_);
  thread_ = nullptr;
  if (finishedEvent_ != nullptr) finishedEvent_->Close();
  delete finishedEvent_;
  finishedEvent_ = nullptr;
}

void tqCThread::Start() {
  if (started_ && !IsFinished()) return;
  if (thread_ != nullptr) CloseHandle(thread_);
  thread_ = nullptr;
  // A finished event of an earlier run that nobody waited for must not answer for this one.
  ResetEvent(finishedEvent_->GetHandle());
  endState_.store(0);
  stop_.store(0);
  started_ = true;
  unsigned id = 0;
  std::uintptr_t handle = _beginthreadex(nullptr, 0, tqThreadProc, this, 0, &id);
  if (handle == 0) {
    started_ = false;
    return;
  }
  threadId_.store(id);
  thread_ = reinterpret_cast<HANDLE>(handle);
}

bool tqCThread::StopAndWait(DWORD timeoutMs) {
  if (!started_) return true;
  stop_.store(1);
  if (IsFinished()) return true;
  return WaitForSingleObject(finishedEvent_->GetHandle(), timeoutMs) == WAIT_OBJECT_0;
}

void tqCThread::StopAndAutoDelete() {
  stop_.store(1);
  BYTE before = endState_.fetch_or(kAutoDelete);
  if (!started_ || (before & kFinished) != 0) delete this;
}

unsigned tqThreadProc(void* object) {
  auto* thread = static_cast<tqCThread*>(object);
  thread->threadId_.store(GetCurrentThreadId());
  Randomize();
  thread->Run();
  HANDLE finished = thread->finishedEvent_ != nullptr ? thread->finishedEvent_->GetHandle() : nullptr;
  BYTE before = thread->endState_.fetch_or(tqCThread::kFinished);
  if ((before & tqCThread::kAutoDelete) != 0) {
    delete thread;  // the owner has forgotten it
  } else if (finished != nullptr) {
    // From here the owner may free the object at any moment; only the copied handle is used (a closed
    // handle is refused, never reused).
    SetEvent(finished);
  }
  _endthreadex(0);
}
