// Internal machinery behind every waitable handle (threads, events, mutexes): one lock, the objects' states,
// the queues of waiting threads and the threads' own numbers.
//
// Design. One process-wide lock guards every waitable object and every wait. A waiting thread puts one wait
// block on the queue of each object it waits for and sleeps on the block's own condition variable. Whoever
// makes an object signalled (SetEvent, ReleaseMutex, a thread's end) grants it to the queued blocks in
// arrival order at once, under the lock: the grant takes the object for that waiter (an auto-reset event
// resets, a mutex gets its owner) and wakes exactly that thread. So a signal can never be lost between a
// test and a sleep, and one SetEvent of an auto-reset event releases exactly one waiter.
//
// Objects are shared: the handle table, every wait block and a running thread each hold a reference, so
// closing a handle while another thread waits on it leaves the object alive until the last waiter leaves.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win_types.h"

namespace platform::waits {

struct WaitBlock;

// The state behind a waitable handle; every member and both operations need the kernel lock.
class Waitable {
 public:
  virtual ~Waitable() = default;

  // Whether a wait of the thread would be satisfied now.
  virtual bool IsSignalledFor(DWORD threadId) const = 0;
  // Takes the object for the thread whose wait it satisfies (resets an auto-reset event, owns a mutex).
  virtual void Acquire(DWORD threadId) = 0;

  std::vector<WaitBlock*> waiters;  // in arrival order
};

// The one lock of every waitable object.
std::mutex& KernelLock();

// Grants a signalled object to its queued waiters in arrival order (kernel lock held).
void WakeWaiters(Waitable& object);

// Puts the object behind a new handle (kernel lock not held); null when the registry refuses.
HANDLE CreateHandle(std::shared_ptr<Waitable> object);
// The same with the kernel lock already held by the caller.
HANDLE CreateHandleLocked(std::shared_ptr<Waitable> object);

// The object behind a handle, or null for a closed handle or one that is not waitable (kernel lock held).
std::shared_ptr<Waitable> FindLocked(HANDLE handle);

template <class T>
std::shared_ptr<T> FindAsLocked(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(FindLocked(handle));
}

// Waits for one (waitAll false) or all of the handles; answers WAIT_OBJECT_0 + index, WAIT_TIMEOUT or
// WAIT_FAILED like WaitForMultipleObjects. With servesHook, an alerted thread runs the wait hook meanwhile.
DWORD Wait(const HANDLE* handles, DWORD count, bool waitAll, DWORD timeoutMs, bool servesHook);

// Thread numbers: a new one for a thread about to be started, and taking it on as the calling thread's
// own before the thread does anything else.
DWORD NewThreadId();
void AdoptThreadId(DWORD threadId);
DWORD CurrentThreadId();

}  // namespace platform::waits
