// The two generated stages of a queue: WM_PAINT from each window's invalid area and WM_TIMER from timers.
#include <algorithm>
#include <memory>

#include "platform/clock.h"
#include "platform/message_queue.h"
#include "platform/window_manager.h"
#include "platform/window_state.h"

namespace platform::windows {
namespace {

// Keeps paint and timer messages as state instead of queued entries, and makes each one when a
// thread looks for it. Invalidation adds to a window's update region and wakes its thread's queue,
// and WM_PAINT is found for as long as that region is not empty. Timers sit in a queue's list with
// their due times, from which WM_TIMER is made and a waiting thread's deadline is worked out.
// Functions ending in Locked expect the caller to hold System().lock, which the public ones take
// themselves.
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));

bool TimerPassesFilter(const Timer& timer, HWND filter, UINT filterMin, UINT filterMax) {
  return PassesFilter(timer.window, WM_TIMER, filter, filterMin, filterMax);
}

// A window's timers belong to the queue of the thread that owns the window, whichever thread asks;
// without a window it is the caller's own queue. Null when the window is unknown.
std::shared_ptr<ThreadQueue> TimerQueueLocked(HWND window) {
  if (window == nullptr) return CurrentQueueLocked();
  std::shared_ptr<Window> record = FindWindowLocked(window);
  return record != nullptr ? QueueOfLocked(record->threadId) : nullptr;
}

}  // namespace

void InvalidateWholeLocked(Window& window, bool erase) {
  // Set apart from the update region, so the frame is marked even when the client area is empty
  // and nothing is added below.
  window.frameDirty = true;
  InvalidateAreaLocked(window, platform::Region(ClientRectLocked(window)), erase);
}

void InvalidateAreaLocked(Window& window, const platform::Region& area, bool erase) {
  // Clipped to the client area, so callers may pass areas that reach outside it. An empty result
  // also ends the descent into children.
  platform::Region added = area.Intersect(platform::Region(ClientRectLocked(window)));
  if (added.Empty()) return;
  window.update = window.update.Union(added);
  // Only ever set here: a later call without erase does not cancel an erase still owed.
  if (erase) window.updateErase = true;
  if (std::shared_ptr<ThreadQueue> queue = QueueOfLocked(window.threadId)) WakeQueueLocked(*queue);
  if (window.style & WS_CLIPCHILDREN) return;
  // The parent paints over children it does not clip, so they paint again after it.
  for (HWND child : window.children) {
    std::shared_ptr<Window> record = FindWindowLocked(child);
    if (record == nullptr || !(record->style & WS_VISIBLE)) continue;
    RECT insets = InsetsLocked(*record);
    platform::Region inChild = added;
    // From the parent's client coordinates to the child's. With the child at (10, 20) and insets
    // of 2, the parent's (15, 25)-(30, 40) becomes (3, 3)-(18, 18).
    inChild.Offset(-(record->x + insets.left), -(record->y + insets.top));
    InvalidateAreaLocked(*record, inChild, erase);
  }
}

// Descends into visible children even where the parent clips them, and looks at their frames as
// well as their client areas.
void InvalidateUncoveredLocked(Window& window, const platform::Region& area) {
  // A window that does not clip its children has made them invalid there already, but not what they clip.
  InvalidateAreaLocked(window, area, true);
  for (HWND child : window.children) {
    std::shared_ptr<Window> record = FindWindowLocked(child);
    if (record == nullptr || !(record->style & WS_VISIBLE)) continue;
    platform::Region inWindow = area;
    inWindow.Offset(-record->x, -record->y);
    // The child's whole outer rectangle, frame included. For a 50 × 40 child at (10, 20), an area
    // of (0, 0)-(30, 30) shifts to (-10, -20)-(20, 10) and is cut to (0, 0)-(20, 10). With insets
    // of 2 that is (-2, -2)-(18, 8) in client coordinates; the strip outside the client area shows
    // that the frame was uncovered.
    inWindow = inWindow.Intersect(platform::Region(RECT{0, 0, record->width, record->height}));
    if (inWindow.Empty()) continue;
    RECT insets = InsetsLocked(*record);
    platform::Region inChild = inWindow;
    inChild.Offset(-insets.left, -insets.top);
    // A frame (border, scroll bars) is drawn when the window paints, so an uncovered frame repaints it whole.
    if (!inChild.Subtract(platform::Region(ClientRectLocked(*record))).Empty()) InvalidateWholeLocked(*record, true);
    InvalidateUncoveredLocked(*record, inChild);
  }
}

// Changes nothing in the window, so the same message is found again until its update region is
// emptied, for example by ValidateRect.
bool FindPaintMessageLocked(const ThreadQueue& queue, HWND filter, UINT filterMin, UINT filterMax, MSG* out) {
  // A paint message always has a window, so a search for thread messages only cannot match. The
  // null windows limit this test to the message range; the loop checks the window itself.
  if (filter == kThreadMessagesOnly || !PassesFilter(nullptr, WM_PAINT, nullptr, filterMin, filterMax)) return false;
  // Creation order, so a parent made before its children is painted first.
  for (auto& [number, window] : System().windows) {
    if (window->threadId != queue.threadId || window->update.Empty()) continue;
    // A hidden window keeps its update region and is painted once it is visible.
    if ((filter != nullptr && window->handle != filter) || !IsVisibleLocked(*window)) continue;
    *out = MSG{window->handle, WM_PAINT, 0, 0, TickNow(), POINT{0, 0}};
    return true;
  }
  return false;
}

bool TakeTimerMessageLocked(ThreadQueue& queue, HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* out) {
  Clock::time_point now = platform::clock::Now();
  Timer* chosen = nullptr;
  for (Timer& timer : queue.timers) {
    if (timer.due > now || !TimerPassesFilter(timer, filter, filterMin, filterMax)) continue;
    // The longest overdue timer goes first, so a short period cannot starve the others. On equal
    // times the one earlier in the list wins.
    if (chosen == nullptr || timer.due < chosen->due) chosen = &timer;
  }
  if (chosen == nullptr) return false;
  *out = MSG{chosen->window, WM_TIMER, chosen->id, reinterpret_cast<LPARAM>(chosen->callback), TickNow(), POINT{0, 0}};
  // However late the timer is, it gives one message; the next period starts when that one is taken.
  if (remove) chosen->due = now + std::chrono::milliseconds(chosen->periodMs);
  return true;
}

Clock::time_point NextTimerDueLocked(const ThreadQueue& queue, HWND filter, UINT filterMin, UINT filterMax) {
  // Stays at the maximum when no timer passes the filter, meaning there is no deadline. A time
  // already past is returned as it is.
  Clock::time_point next = Clock::time_point::max();
  for (const Timer& timer : queue.timers) {
    if (TimerPassesFilter(timer, filter, filterMin, filterMax)) next = std::min(next, timer.due);
  }
  return next;
}

}  // namespace platform::windows

using namespace platform::windows;

UINT_PTR SetTimer(HWND window, UINT_PTR timerId, UINT elapseMs, TIMERPROC callback) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<ThreadQueue> queue = TimerQueueLocked(window);
  if (queue == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Window and id together identify a timer, so two windows may use the same id.
  auto sameTimer = [&](const Timer& timer) { return timer.window == window && timer.id == timerId; };
  auto existing = std::find_if(queue->timers.begin(), queue->timers.end(), sameTimer);
  // A thread timer is replaced only through the id it was given; otherwise it gets a fresh id.
  if (window == nullptr && existing == queue->timers.end()) timerId = System().nextThreadTimerId++;
  // Shorter periods, zero included, are raised to the minimum.
  UINT period = std::max(elapseMs, USER_TIMER_MINIMUM);
  Clock::time_point due = platform::clock::Now() + std::chrono::milliseconds(period);
  if (existing != queue->timers.end()) {
    *existing = Timer{window, timerId, period, callback, due};
  } else {
    queue->timers.push_back(Timer{window, timerId, period, callback, due});
  }
  WakeQueueLocked(*queue);  // a waiting GetMessageA recomputes its deadline
  // Zero would read as failure, so a window timer with id 0 reports 1.
  return (window != nullptr && timerId == 0) ? 1 : timerId;
}

BOOL KillTimer(HWND window, UINT_PTR timerId) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<ThreadQueue> queue = TimerQueueLocked(window);
  if (queue == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  auto removed =
      std::erase_if(queue->timers, [&](const Timer& timer) { return timer.window == window && timer.id == timerId; });
  // A timer that was not there gives FALSE without setting an error, unlike an unknown window.
  return removed > 0 ? TRUE : FALSE;
}

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
  std::lock_guard lock(System().lock);
  if (handle == nullptr) {
    // The whole desktop: every top-level window.
    for (HWND top : System().topLevel) {
      if (std::shared_ptr<Window> window = FindWindowLocked(top)) InvalidateWholeLocked(*window, erase != FALSE);
    }
    return TRUE;
  }
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  InvalidateAreaLocked(*window, platform::Region(rect != nullptr ? *rect : ClientRectLocked(*window)), erase != FALSE);
  return TRUE;
}

BOOL InvalidateRgn(HWND handle, HRGN region, BOOL erase) {
  // No region means the whole client area. This comes before the lock, since InvalidateRect takes
  // it itself.
  if (region == nullptr) return InvalidateRect(handle, nullptr, erase);
  platform::Region* area = platform::FindRegion(region);
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr || area == nullptr) return FALSE;
  InvalidateAreaLocked(*window, *area, erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND handle, const RECT* rect) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  window->update = rect == nullptr ? platform::Region() : window->update.Subtract(platform::Region(*rect));
  // The erase request lasts while any part is still invalid.
  if (window->update.Empty()) window->updateErase = false;
  return TRUE;
}

BOOL GetUpdateRect(HWND handle, RECT* rect, BOOL) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  bool invalid = !window->update.Empty();
  // Reading the bounds does not validate anything, so WM_PAINT remains due.
  if (rect != nullptr) *rect = window->update.Bounds();
  return invalid ? TRUE : FALSE;
}

int GetUpdateRgn(HWND handle, HRGN region, BOOL) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  platform::Region* area = platform::FindRegion(region);
  if (window == nullptr || area == nullptr) return ERROR;
  *area = window->update;
  // The answer tells the shape: none, a single rectangle or several.
  return area->Empty() ? NULLREGION : area->Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL UpdateWindow(HWND handle) {
  {
    std::lock_guard lock(System().lock);
    std::shared_ptr<Window> window = FindWindowLocked(handle);
    if (window == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    // Nothing to paint counts as success, and no message is sent.
    if (window->update.Empty() || !IsVisibleLocked(*window)) return TRUE;
  }
  // Delivered directly, without going through the queue search, and after the block above has let
  // go of the lock.
  DeliverMessage(handle, WM_PAINT, 0, 0);
  return TRUE;
}
