// An event record: an unnamed system event and the answer that the side which sets it writes first.
#include "lib/event.h"

#include "platform/sync.h"

tqCEvent::tqCEvent(int tag, BOOL manualReset)
    : result_(tag), handle_(CreateEventA(nullptr, manualReset == 1, FALSE, nullptr)) {}

tqCEvent::~tqCEvent() { Close(); }

void tqCEvent::Close() {
  if (handle_ != nullptr) CloseHandle(handle_);
  handle_ = nullptr;
}

BOOL tqCEvent::Signal(int result) {
  SetResult(result);
  return SetEvent(handle_);
}
