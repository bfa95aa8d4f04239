// Internal state shared by the window manager and the message queues: classes, windows, thread queues and
// the one lock that guards them all (the design is described at the top of window_manager.cpp).
#pragma once

// <condition_variable> brings the clocks; <chrono> itself is left out because its table of unit
// suffixes does not compile with the Shift-JIS execution character set.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/window_types.h"

namespace platform::windows {

using Clock = std::chrono::steady_clock;

struct WindowClass {
  ATOM atom = 0;
  std::string name;
  std::string menuName;
  WNDCLASSEXA description{};  // its name pointers point into the two strings above
  bool system = false;
  int windowCount = 0;
};

enum class WindowStage { kCreating, kAlive, kDestroying };

struct Window {
  HWND handle = nullptr;
  DWORD threadId = 0;
  std::shared_ptr<WindowClass> windowClass;
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;       // child windows only
  HWND owner = nullptr;        // top-level windows only
  std::vector<HWND> children;  // z-order, topmost first
  std::string text;
  LONG_PTR id = 0;  // child id, or the menu of a top-level window
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  std::vector<unsigned char> extraBytes;
  std::vector<std::pair<std::string, HANDLE>> properties;
  int x = 0, y = 0, width = 0, height = 0;
  RECT updateRect{};  // empty when nothing is invalid
  bool updateErase = false;
  WindowStage stage = WindowStage::kCreating;
};

// The answer slot of one cross-thread send; the sender waits until done.
struct ThreadQueue;
struct SendRecord {
  bool done = false;
  bool dropped = false;  // the window or its thread went away before an answer
  LRESULT result = 0;
  std::shared_ptr<ThreadQueue> sender;
};

struct SentMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::shared_ptr<SendRecord> record;
};

struct Timer {
  HWND window;
  UINT_PTR id;
  UINT periodMs;
  TIMERPROC callback;
  Clock::time_point due;
};

struct ThreadQueue {
  DWORD threadId = 0;
  bool alive = true;
  std::condition_variable wake;  // used with the window-system lock
  std::deque<SentMessage> sent;
  std::deque<MSG> posted;
  std::deque<MSG> input;
  std::vector<Timer> timers;
  bool quitRequested = false;
  int quitCode = 0;
  // Arrivals counted, and the count at the thread's last look, for WaitMessage.
  std::uint64_t arrivals = 0;
  std::uint64_t arrivalsSeen = 0;
  Clock::time_point lastLook{};
  int servingCrossThread = 0;  // depth of cross-thread sent messages being run
  DWORD lastMessageTime = 0;
};

struct WindowSystem {
  std::mutex lock;
  std::map<std::uintptr_t, std::shared_ptr<Window>> windows;  // by handle number: creation order
  std::vector<HWND> topLevel;                                 // z-order, topmost first
  std::vector<std::shared_ptr<WindowClass>> classes;
  std::map<DWORD, std::shared_ptr<ThreadQueue>> queues;
  std::uintptr_t nextWindowNumber = 0x10000;
  ATOM nextAtom = 0xC000;
  UINT_PTR nextThreadTimerId = 0x7F00;
};

WindowSystem& System();
DWORD CurrentThreadId();
DWORD TickNow();

// The functions below named ...Locked expect the system lock to be held by the caller.
std::shared_ptr<Window> FindWindowLocked(HWND window);
// A class by name (without ASCII case) or atom.
std::shared_ptr<WindowClass> FindClassLocked(LPCSTR className);
// Removes every window of an ended thread, and their children, without sending them anything.
void RemoveThreadWindowsLocked(DWORD threadId);
// The calling thread's queue, made on first use; its thread's end destroys the thread's windows.
std::shared_ptr<ThreadQueue> CurrentQueueLocked();
std::shared_ptr<ThreadQueue> QueueOfLocked(DWORD threadId);
// Drops queued messages, timers and the paint state of a window that goes away.
void ForgetWindowMessagesLocked(const Window& window);
void InvalidateWholeLocked(Window& window, bool erase);
// The window and every parent above it have WS_VISIBLE.
bool IsVisibleLocked(const Window& window);
// True when a message of the queue passes a window filter and a range filter.
bool PassesFilter(HWND messageWindow, UINT message, HWND filter, UINT filterMin, UINT filterMax);
// The paint stage: a WM_PAINT for a visible window of the queue's thread with an invalid area.
bool FindPaintMessageLocked(const ThreadQueue& queue, HWND filter, UINT filterMin, UINT filterMax, MSG* out);
// The timer stage: the most overdue timer that passes the filters; removing restarts its period.
bool TakeTimerMessageLocked(ThreadQueue& queue, HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* out);
// When the next timer that passes the filters falls due; Clock::time_point::max() when none does.
Clock::time_point NextTimerDueLocked(const ThreadQueue& queue, HWND filter, UINT filterMin, UINT filterMax);
// Counts an arrival in a queue and wakes its thread.
void WakeQueueLocked(ThreadQueue& queue);

// Delivers a message to a window's procedure: a direct call on its thread, a cross-thread send otherwise.
LRESULT DeliverMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs a procedure for a window that is kept alive during the call.
LRESULT CallProcedure(const std::shared_ptr<Window>& window, UINT message, WPARAM wParam, LPARAM lParam);

inline std::uintptr_t NumberOf(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

}  // namespace platform::windows
