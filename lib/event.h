// An event record: an unnamed system event and the answer that the side which sets it writes first.
#pragma once

#include <atomic>

#include "platform/win_types.h"

// A request that another thread waits for carries the address of one of these: the side that serves the
// request writes its answer with SetResult (or Signal) and sets the event; the waiter reads the answer
// once its wait has returned.
class tqCEvent {
 public:
  // An unsignalled event, auto-reset unless manualReset is 1; the answer starts as the tag.
  explicit tqCEvent(int tag = 0, BOOL manualReset = FALSE);
  // Closes the handle when it is still open.
  ~tqCEvent();
  tqCEvent(const tqCEvent&) = delete;
  tqCEvent& operator=(const tqCEvent&) = delete;

  void Close();
  HANDLE GetHandle() const { return handle_; }

  int GetResult() const { return result_.load(); }
  void SetResult(int result) { result_.store(result); }
  // Writes the answer and sets the event.
  BOOL Signal(int result);

 private:
  std::atomic<int> result_;
  HANDLE handle_;
};
