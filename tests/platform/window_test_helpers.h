// Helpers of the window and message tests: a message log, a recording procedure and scoped classes.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/message_queue.h"
#include "platform/window_manager.h"

namespace window_testing {

struct Logged {
  HWND window;
  UINT message;
  bool operator==(const Logged&) const = default;
};

// Every message that reached a recording procedure, from any thread.
class MessageLog {
 public:
  void Add(HWND window, UINT message) {
    std::lock_guard lock(mutex_);
    entries_.push_back({window, message});
  }
  std::vector<Logged> Take() {
    std::lock_guard lock(mutex_);
    return std::move(entries_);
  }
  // Only the given messages, in order.
  std::vector<Logged> Take(const std::vector<UINT>& wanted) {
    std::vector<Logged> kept;
    for (const Logged& entry : Take()) {
      for (UINT message : wanted) {
        if (entry.message == message) kept.push_back(entry);
      }
    }
    return kept;
  }

 private:
  std::mutex mutex_;
  std::vector<Logged> entries_;
};

inline MessageLog& Log() {
  static MessageLog log;
  return log;
}

// Logs the message and leaves it to the default procedure.
inline LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().Add(window, message);
  return DefWindowProcA(window, message, wParam, lParam);
}

// A class registered for one test and unregistered after it (its windows must be gone by then).
class ScopedClass {
 public:
  explicit ScopedClass(WNDPROC procedure = RecordingProc, int extraBytes = 0) {
    static std::atomic<int> counter{0};
    name_ = "HalvoranTestClass" + std::to_string(counter++);
    WNDCLASSA description{};
    description.lpfnWndProc = procedure;
    description.cbWndExtra = extraBytes;
    description.lpszClassName = name_.c_str();
    EXPECT_NE(RegisterClassA(&description), 0);
  }
  ~ScopedClass() { UnregisterClassA(name_.c_str(), nullptr); }
  ScopedClass(const ScopedClass&) = delete;
  ScopedClass& operator=(const ScopedClass&) = delete;

  LPCSTR Name() const { return name_.c_str(); }
  HWND Create(HWND parent = nullptr, DWORD style = 0, LPCSTR text = "", int id = 0, int width = 100,
              int height = 80) const {
    return CreateWindowExA(0, Name(), text, style, 0, 0, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
  }

 private:
  std::string name_;
};

// Removes everything left in the calling thread's queue (posted, input, quit), without dispatching.
inline void DrainQueue() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_INPUT)) {
  }
}

// Runs the calling thread's message loop, answering what other threads send it, until EndLoop tells it to end.
inline void RunLoop() {
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
}
// Ends the message loop of the thread that owns the window.
inline void EndLoop(HWND window) { PostThreadMessageA(GetWindowThreadProcessId(window, nullptr), WM_QUIT, 0, 0); }

}  // namespace window_testing
