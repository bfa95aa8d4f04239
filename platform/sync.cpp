// Events, the wait calls and critical sections.
#include "platform/sync.h"

#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/wait_objects.h"

namespace platform {
namespace {

// Provides events, waits and critical sections. An EventObject lives behind a handle of the wait
// service: SetEvent and ResetEvent reach it through ChangeEvent with the kernel lock held, and the
// wait calls hand their handles to waits::Wait. Critical sections use no handles; each keeps its
// own owner and entry count, while a per-thread total counts entries for HeldCriticalSections.
class EventObject : public waits::Waitable {
 public:
  EventObject(bool manualReset, bool signalled) : manualReset_(manualReset), signalled_(signalled) {}

  bool IsSignalledFor(DWORD) const override { return signalled_; }
  void Acquire(DWORD) override {
    // The wait that takes an auto-reset event clears it, so one Set lets one wait through.
    if (!manualReset_) signalled_ = false;
  }
  void Set() {
    // The flag goes up before the wake, so that a woken waiter finds the event set.
    signalled_ = true;
    waits::WakeWaiters(*this);
  }
  void Reset() { signalled_ = false; }

 private:
  bool manualReset_;
  bool signalled_;
};

thread_local int heldCriticalSections = 0;

}  // namespace

// A critical section: the owning thread and how often it has entered.
struct CriticalSectionState {
  // Guards the fields below and is held only while they are read or changed; what keeps other
  // threads out of the section is owner.
  std::mutex lock;
  std::condition_variable released;
  // Zero means free, so no thread may have the number 0.
  DWORD owner = 0;
  int entries = 0;
};

int HeldCriticalSections() { return heldCriticalSections; }

}  // namespace platform

HANDLE CreateEventA(LPVOID, BOOL manualReset, BOOL initialState, LPCSTR) {
  return platform::waits::CreateHandle(
      std::make_shared<platform::EventObject>(manualReset != FALSE, initialState != FALSE));
}

namespace {

// Runs the change on the event behind the handle; FALSE with ERROR_INVALID_HANDLE when there is none.
template <class Change>
BOOL ChangeEvent(HANDLE handle, Change change) {
  // Held over both lookup and change, so that other users of the lock see them as one step.
  std::lock_guard guard(platform::waits::KernelLock());
  auto event = platform::waits::FindAsLocked<platform::EventObject>(handle);
  if (event == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  change(*event);
  return TRUE;
}

}  // namespace

BOOL SetEvent(HANDLE event) {
  return ChangeEvent(event, [](platform::EventObject& object) { object.Set(); });
}

BOOL ResetEvent(HANDLE event) {
  return ChangeEvent(event, [](platform::EventObject& object) { object.Reset(); });
}

DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs) {
  return platform::waits::Wait(&handle, 1, false, timeoutMs, true);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs) {
  return platform::waits::Wait(handles, count, waitAll != FALSE, timeoutMs, true);
}

void InitializeCriticalSection(LPCRITICAL_SECTION section) { section->state = new platform::CriticalSectionState; }

void EnterCriticalSection(LPCRITICAL_SECTION section) {
  platform::CriticalSectionState& state = *section->state;
  DWORD self = platform::waits::CurrentThreadId();
  std::unique_lock lock(state.lock);
  // A thread that already owns the section must not wait, since only it could set owner back to 0.
  if (state.owner != self) {
    state.released.wait(lock, [&] { return state.owner == 0; });
    state.owner = self;
  }
  ++state.entries;
  ++platform::heldCriticalSections;
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) {
  platform::CriticalSectionState& state = *section->state;
  DWORD self = platform::waits::CurrentThreadId();
  std::lock_guard lock(state.lock);
  if (state.owner != self && state.owner != 0) return FALSE;
  state.owner = self;
  ++state.entries;
  ++platform::heldCriticalSections;
  return TRUE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION section) {
  platform::CriticalSectionState& state = *section->state;
  DWORD self = platform::waits::CurrentThreadId();
  std::lock_guard lock(state.lock);
  if (state.owner != self) return;
  --platform::heldCriticalSections;
  // After two entries the first leave only lowers the count to 1; the second frees the section and
  // wakes one waiter.
  if (--state.entries == 0) {
    state.owner = 0;
    state.released.notify_one();
  }
}

void DeleteCriticalSection(LPCRITICAL_SECTION section) {
  delete section->state;
  section->state = nullptr;
}
