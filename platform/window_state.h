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

#include "platform/gdi_bitmap.h"
#include "platform/region.h"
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

// One scroll bar's numbers: the window's own horizontal and vertical bars, or a scroll-bar control's.
struct ScrollBarState {
  int min = 0;
  int max = 100;
  unsigned page = 0;
  int pos = 0;
  int trackPos = 0;
  bool tracking = false;  // the thumb is being dragged: it is drawn at trackPos
  bool arrowsDisabled = false;
};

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
  // The window rectangle: in the parent's client coordinates for a child, on the desktop otherwise.
  int x = 0, y = 0, width = 0, height = 0;
  platform::Region update;  // the invalid part of the client area, in client coordinates
  bool updateErase = false;
  bool frameDirty = true;  // the non-client area needs drawing
  // Top-level windows: the backing store every window of the tree paints into.
  std::shared_ptr<platform::Bitmap> store;
  std::shared_ptr<std::mutex> storeLock;
  // The window's region in window coordinates; empty optional for a plain rectangle.
  bool hasShape = false;
  platform::Region shape;
  WindowStage stage = WindowStage::kCreating;
  // A modal dialog's window: while its owner is disabled, the owner and the owner's other windows take no
  // mouse input and stay below it.
  bool modal = false;
  ScrollBarState scrollBars[3];  // SB_HORZ, SB_VERT, SB_CTL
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

// Mouse input routed to a window but not yet hit-tested: the thread that owns the window asks it
// WM_NCHITTEST when it takes the message, as Windows does.
struct RawMouse {
  HWND target;
  UINT message;  // the client message it stands for (WM_MOUSEMOVE ... WM_MOUSEWHEEL)
  WPARAM wParam;
  POINT screen;
  bool captured;
  DWORD time;
};

struct ThreadQueue {
  DWORD threadId = 0;
  bool alive = true;
  std::condition_variable wake;  // used with the window-system lock
  std::deque<SentMessage> sent;
  std::deque<MSG> posted;
  std::deque<MSG> input;
  std::deque<RawMouse> rawMouse;
  std::vector<Timer> timers;
  bool quitRequested = false;
  int quitCode = 0;
  // Arrivals counted, and the count at the thread's last look, for WaitMessage.
  std::uint64_t arrivals = 0;
  std::uint64_t arrivalsSeen = 0;
  Clock::time_point lastLook{};
  int servingCrossThread = 0;  // depth of cross-thread sent messages being run
  int waiting = 0;             // the thread sleeps in GetMessageA or WaitMessage, or WaitIdle polls
  int waitingForMessages = 0;  // the thread sleeps in GetMessageA or WaitMessage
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
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  // Threads whose input is attached (AttachThreadInput): they share focus and may set the foreground
  // for one another.
  std::vector<std::pair<DWORD, DWORD>> attachedInput;
  POINT cursor{0, 0};
  int desktopWidth = 1024;
  int desktopHeight = 768;
  // Counts every change that may alter the picture, so a display knows when to composite again.
  std::uint64_t pictureChanges = 0;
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

// Geometry. Insets of the non-client area (frame, caption, menu bar) on each side.
RECT InsetsLocked(const Window& window);
// The client area's size as a rectangle at 0, 0.
RECT ClientRectLocked(const Window& window);
// The window's top-left corner in its top-level window's coordinates (0, 0 for a top-level window).
POINT OffsetInTopLocked(const Window& window);
// The top-level window of a window (itself for a top-level one).
std::shared_ptr<Window> TopLevelLocked(const std::shared_ptr<Window>& window);
// The part of a window (its client area, or its whole rectangle) that drawing may touch, in the
// coordinates of its top-level window's store: cut by ancestors, siblings above with WS_CLIPSIBLINGS,
// children with WS_CLIPCHILDREN and window regions.
platform::Region VisibleAreaLocked(const Window& window, bool clientOnly);
// Makes or resizes the store of a top-level window to its rectangle.
void SizeStoreLocked(Window& window);
// Adds an area (client coordinates) to the invalid region, and to children that it covers when the window
// does not clip them.
void InvalidateAreaLocked(Window& window, const platform::Region& area, bool erase);
// Invalidates an area (client coordinates) that a child left: in the window and in every visible child
// under it, clipped or not, at every depth, since whatever showed there before is gone.
void InvalidateUncoveredLocked(Window& window, const platform::Region& area);
void NotePictureChangeLocked();
// The visible top-level window under a desktop point, and the deepest enabled child there.
HWND TopLevelAtLocked(POINT point);
HWND WindowAtLocked(POINT point);
// The modal dialog that blocks a top-level window (its owner disabled under it, or another window of that
// owner), or null.
HWND BlockingModalLocked(HWND top);
// Moves every modal dialog, with the windows it owns, above the windows it blocks.
void KeepModalsAboveLocked();
// Turns the oldest raw mouse event of the queue into a message in its input stage; the lock is released
// while the window answers WM_NCHITTEST.
void CookRawMouseLocked(std::unique_lock<std::mutex>& lock, ThreadQueue& queue);

// Delivers a message to a window's procedure: a direct call on its thread, a cross-thread send otherwise.
LRESULT DeliverMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs a procedure for a window that is kept alive during the call.
LRESULT CallProcedure(const std::shared_ptr<Window>& window, UINT message, WPARAM wParam, LPARAM lParam);

inline std::uintptr_t NumberOf(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

}  // namespace platform::windows
