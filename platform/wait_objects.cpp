// The kernel lock, the table of waitable handles, waits with their grants, and the threads' numbers.
#include "platform/wait_objects.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>
// <chrono> is left out: its table of unit suffixes does not convert to the Shift-JIS execution set;
// <condition_variable> brings the clocks.

#include "platform/sync.h"

namespace platform::waits {

// One thread inside a wait. Its objects are shared so that they outlive a handle closed meanwhile.
struct WaitBlock {
  DWORD threadId = 0;
  bool waitAll = false;
  std::vector<std::shared_ptr<Waitable>> objects;
  int granted = -1;  // index of the object that satisfied the wait (0 for a wait on all)
  std::condition_variable wake;
};

namespace {

// What the layer knows of one live thread: its pending alert and the waits it is inside (innermost last;
// a wait hook may wait again).
struct ThreadRecord {
  DWORD id = 0;
  bool alerted = false;
  std::vector<WaitBlock*> waits;
};

struct Kernel {
  std::mutex lock;
  std::unordered_map<HANDLE, std::shared_ptr<Waitable>> handles;
  std::unordered_map<DWORD, ThreadRecord*> threads;
};

Kernel& TheKernel() {
  static Kernel* kernel = new Kernel;  // outlives every static and thread-local destructor
  return *kernel;
}

std::atomic<DWORD> nextThreadId{4};
std::atomic<WaitHook> waitHook{nullptr};
thread_local DWORD adoptedThreadId = 0;

// Registers the calling thread on first use and forgets it when the thread ends.
class ThreadRecordHolder {
 public:
  ThreadRecordHolder() {
    record_.id = adoptedThreadId != 0 ? adoptedThreadId : NewThreadId();
    std::lock_guard guard(KernelLock());
    TheKernel().threads[record_.id] = &record_;
  }
  ~ThreadRecordHolder() {
    std::lock_guard guard(KernelLock());
    TheKernel().threads.erase(record_.id);
  }
  ThreadRecord& Record() { return record_; }

 private:
  ThreadRecord record_;
};

ThreadRecord& Self() {
  thread_local ThreadRecordHolder holder;
  return holder.Record();
}

// The handle's entry in the handle registry; closing the handle drops the table's reference.
class WaitableHandle : public KernelObject {
 public:
  ~WaitableHandle() override {
    std::shared_ptr<Waitable> dropped;  // released after the lock: the object's destructor may do work
    {
      std::lock_guard guard(KernelLock());
      auto found = TheKernel().handles.find(handle_);
      if (found == TheKernel().handles.end()) return;
      dropped = std::move(found->second);
      TheKernel().handles.erase(found);
    }
  }
  void SetHandle(HANDLE handle) { handle_ = handle; }

 private:
  HANDLE handle_ = nullptr;
};

// Satisfies the wait now when its objects allow it, taking them for the waiter.
bool TrySatisfy(WaitBlock& block) {
  if (block.waitAll) {
    for (const auto& object : block.objects) {
      if (!object->IsSignalledFor(block.threadId)) return false;
    }
    for (const auto& object : block.objects) object->Acquire(block.threadId);
    block.granted = 0;
    return true;
  }
  for (std::size_t i = 0; i < block.objects.size(); ++i) {
    if (block.objects[i]->IsSignalledFor(block.threadId)) {
      block.objects[i]->Acquire(block.threadId);
      block.granted = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

void Dequeue(WaitBlock& block) {
  for (const auto& object : block.objects) std::erase(object->waiters, &block);
}

bool RepeatsAHandle(const HANDLE* handles, DWORD count) {
  std::vector<HANDLE> sorted(handles, handles + count);
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

}  // namespace

std::mutex& KernelLock() { return TheKernel().lock; }

void WakeWaiters(Waitable& object) {
  std::size_t i = 0;
  while (i < object.waiters.size()) {
    WaitBlock* block = object.waiters[i];
    if (object.IsSignalledFor(block->threadId) && TrySatisfy(*block)) {
      Dequeue(*block);  // removes it from this queue too, so the same index holds the next waiter
      block->wake.notify_one();
    } else {
      ++i;
    }
  }
}

HANDLE CreateHandleLocked(std::shared_ptr<Waitable> object) {
  auto* entry = new WaitableHandle;
  HANDLE handle = RegisterHandle(entry);
  if (handle == nullptr) {
    delete entry;
    return nullptr;
  }
  entry->SetHandle(handle);
  TheKernel().handles[handle] = std::move(object);
  return handle;
}

HANDLE CreateHandle(std::shared_ptr<Waitable> object) {
  std::lock_guard guard(KernelLock());
  return CreateHandleLocked(std::move(object));
}

std::shared_ptr<Waitable> FindLocked(HANDLE handle) {
  auto found = TheKernel().handles.find(handle);
  return found == TheKernel().handles.end() ? nullptr : found->second;
}

DWORD Wait(const HANDLE* handles, DWORD count, bool waitAll, DWORD timeoutMs, bool servesHook) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || handles == nullptr || (waitAll && RepeatsAHandle(handles, count))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  ThreadRecord& self = Self();  // before the lock: a first use registers the thread under it
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);

  WaitBlock block;  // declared before the lock, so its references are dropped after it is released
  std::unique_lock lock(KernelLock());
  block.threadId = self.id;
  block.waitAll = waitAll;
  for (DWORD i = 0; i < count; ++i) {
    std::shared_ptr<Waitable> object = FindLocked(handles[i]);
    if (object == nullptr) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    block.objects.push_back(std::move(object));
  }
  if (TrySatisfy(block)) return WAIT_OBJECT_0 + block.granted;
  auto hookToRun = [&]() -> WaitHook { return servesHook && self.alerted ? waitHook.load() : nullptr; };
  if (timeoutMs == 0 && hookToRun() == nullptr) return WAIT_TIMEOUT;

  for (const auto& object : block.objects) object->waiters.push_back(&block);
  self.waits.push_back(&block);
  bool timedOut = false;
  while (block.granted < 0) {
    if (WaitHook hook = hookToRun()) {
      self.alerted = false;
      lock.unlock();
      hook();
      lock.lock();
      continue;
    }
    if (timeoutMs == INFINITE) {
      block.wake.wait(lock);
    } else if (block.wake.wait_until(lock, deadline) == std::cv_status::timeout && block.granted < 0 &&
               hookToRun() == nullptr) {
      timedOut = true;
      break;
    }
  }
  self.waits.pop_back();
  if (timedOut) {
    Dequeue(block);
    return WAIT_TIMEOUT;
  }
  return WAIT_OBJECT_0 + block.granted;
}

DWORD NewThreadId() { return nextThreadId.fetch_add(4); }

void AdoptThreadId(DWORD threadId) {
  adoptedThreadId = threadId;
  Self();
}

DWORD CurrentThreadId() { return Self().id; }

}  // namespace platform::waits

namespace platform {

void SetWaitHook(WaitHook hook) { waits::waitHook.store(hook); }

BOOL AlertThread(DWORD threadId) {
  std::lock_guard guard(waits::KernelLock());
  auto& threads = waits::TheKernel().threads;
  auto found = threads.find(threadId);
  if (found == threads.end()) return FALSE;
  waits::ThreadRecord& record = *found->second;
  record.alerted = true;
  if (!record.waits.empty()) record.waits.back()->wake.notify_one();
  return TRUE;
}

}  // namespace platform
