// The two generated stages of a queue: WM_PAINT from each window's invalid area and WM_TIMER from timers.
#include <algorithm>
#include <memory>

#include "platform/message_queue.h"
#include "platform/window_manager.h"
#include "platform/window_state.h"

namespace platform::windows {
namespace {

const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));

bool IsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

RECT ClientRect(const Window& window) { return RECT{0, 0, std::max(0, window.width), std::max(0, window.height)}; }

RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

bool Contains(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

void AddToUpdateLocked(Window& window, RECT area, bool erase) {
  area = Intersect(area, ClientRect(window));
  if (IsEmpty(area)) return;
  RECT& update = window.updateRect;
  if (IsEmpty(update)) {
    update = area;
  } else {
    update = RECT{std::min(update.left, area.left), std::min(update.top, area.top), std::max(update.right, area.right),
                  std::max(update.bottom, area.bottom)};
  }
  if (erase) window.updateErase = true;
  if (std::shared_ptr<ThreadQueue> queue = QueueOfLocked(window.threadId)) WakeQueueLocked(*queue);
}

bool TimerPassesFilter(const Timer& timer, HWND filter, UINT filterMin, UINT filterMax) {
  return PassesFilter(timer.window, WM_TIMER, filter, filterMin, filterMax);
}

std::shared_ptr<ThreadQueue> TimerQueueLocked(HWND window) {
  if (window == nullptr) return CurrentQueueLocked();
  std::shared_ptr<Window> record = FindWindowLocked(window);
  return record != nullptr ? QueueOfLocked(record->threadId) : nullptr;
}

}  // namespace

void InvalidateWholeLocked(Window& window, bool erase) { AddToUpdateLocked(window, ClientRect(window), erase); }

bool FindPaintMessageLocked(const ThreadQueue& queue, HWND filter, UINT filterMin, UINT filterMax, MSG* out) {
  if (filter == kThreadMessagesOnly || !PassesFilter(nullptr, WM_PAINT, nullptr, filterMin, filterMax)) return false;
  // Creation order, so a parent made before its children is painted first.
  for (auto& [number, window] : System().windows) {
    if (window->threadId != queue.threadId || IsEmpty(window->updateRect)) continue;
    if ((filter != nullptr && window->handle != filter) || !IsVisibleLocked(*window)) continue;
    *out = MSG{window->handle, WM_PAINT, 0, 0, TickNow(), POINT{0, 0}};
    return true;
  }
  return false;
}

bool TakeTimerMessageLocked(ThreadQueue& queue, HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* out) {
  Clock::time_point now = Clock::now();
  Timer* chosen = nullptr;
  for (Timer& timer : queue.timers) {
    if (timer.due > now || !TimerPassesFilter(timer, filter, filterMin, filterMax)) continue;
    if (chosen == nullptr || timer.due < chosen->due) chosen = &timer;
  }
  if (chosen == nullptr) return false;
  *out = MSG{chosen->window, WM_TIMER, chosen->id, reinterpret_cast<LPARAM>(chosen->callback), TickNow(), POINT{0, 0}};
  // However late the timer is, it gives one message; the next period starts when that one is taken.
  if (remove) chosen->due = now + std::chrono::milliseconds(chosen->periodMs);
  return true;
}

Clock::time_point NextTimerDueLocked(const ThreadQueue& queue, HWND filter, UINT filterMin, UINT filterMax) {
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
  auto sameTimer = [&](const Timer& timer) { return timer.window == window && timer.id == timerId; };
  auto existing = std::find_if(queue->timers.begin(), queue->timers.end(), sameTimer);
  // A thread timer is replaced only through the id it was given; otherwise it gets a fresh id.
  if (window == nullptr && existing == queue->timers.end()) timerId = System().nextThreadTimerId++;
  UINT period = std::max(elapseMs, USER_TIMER_MINIMUM);
  Clock::time_point due = Clock::now() + std::chrono::milliseconds(period);
  if (existing != queue->timers.end()) {
    *existing = Timer{window, timerId, period, callback, due};
  } else {
    queue->timers.push_back(Timer{window, timerId, period, callback, due});
  }
  WakeQueueLocked(*queue);  // a waiting GetMessageA recomputes its deadline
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
  return removed > 0 ? TRUE : FALSE;
}

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  AddToUpdateLocked(*window, rect != nullptr ? *rect : ClientRect(*window), erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND handle, const RECT* rect) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The area is one rectangle: a part can only be taken away when it covers the whole.
  if (rect == nullptr || Contains(*rect, window->updateRect)) {
    window->updateRect = RECT{0, 0, 0, 0};
    window->updateErase = false;
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND handle, RECT* rect, BOOL) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  bool invalid = !IsEmpty(window->updateRect);
  if (rect != nullptr) *rect = invalid ? window->updateRect : RECT{0, 0, 0, 0};
  return invalid ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND handle) {
  {
    std::lock_guard lock(System().lock);
    std::shared_ptr<Window> window = FindWindowLocked(handle);
    if (window == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    if (IsEmpty(window->updateRect) || !IsVisibleLocked(*window)) return TRUE;
  }
  DeliverMessage(handle, WM_PAINT, 0, 0);
  return TRUE;
}
