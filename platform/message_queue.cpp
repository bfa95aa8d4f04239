// Thread queues: their lifetime, posting, cross-thread sending and retrieval in the Windows order.
// The lock design is described at the top of window_manager.cpp.
#include "platform/message_queue.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/clock.h"
#include "platform/sync.h"
#include "platform/threads.h"
#include "platform/tooltip.h"
#include "platform/window_manager.h"
#include "platform/window_state.h"

namespace platform::windows {
namespace {

// Holds a thread's queue; its destruction at the thread's end answers every sender still waiting on the
// thread with 0 and removes the thread's windows (Windows destroys them too; no message reaches their
// procedures, since the thread can no longer run them).
struct QueueOwner {
  std::shared_ptr<ThreadQueue> queue;

  ~QueueOwner() {
    if (queue == nullptr) return;
    WindowSystem& system = System();
    std::lock_guard lock(system.lock);
    queue->alive = false;
    auto registered = system.queues.find(queue->threadId);
    if (registered != system.queues.end() && registered->second == queue) system.queues.erase(registered);
    std::erase_if(system.attachedInput, [&](const std::pair<DWORD, DWORD>& pair) {
      return pair.first == queue->threadId || pair.second == queue->threadId;
    });
    for (SentMessage& pending : queue->sent) {
      pending.record->done = true;
      pending.record->dropped = true;
      pending.record->sender->wake.notify_all();
    }
    queue->sent.clear();
    queue->posted.clear();
    queue->input.clear();
    queue->rawMouse.clear();
    queue->timers.clear();
    RemoveThreadWindowsLocked(queue->threadId);
  }
};

MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG made{};
  made.hwnd = window;
  made.message = message;
  made.wParam = wParam;
  made.lParam = lParam;
  made.time = TickNow();
  return made;
}

// Runs the oldest message sent to this thread, with the lock released during the procedure, and hands
// the answer back to its sender.
void ServeSentLocked(std::unique_lock<std::mutex>& lock, ThreadQueue& queue) {
  SentMessage sent = std::move(queue.sent.front());
  queue.sent.pop_front();
  std::shared_ptr<Window> window = FindWindowLocked(sent.window);
  LRESULT result = 0;
  bool ran = window != nullptr && window->threadId == queue.threadId;
  if (ran) {
    queue.servingCrossThread++;
    lock.unlock();
    try {
      result = CallProcedure(window, sent.message, sent.wParam, sent.lParam);
    } catch (...) {
      lock.lock();
      queue.servingCrossThread--;
      sent.record->done = true;
      sent.record->sender->wake.notify_all();
      throw;
    }
    lock.lock();
    queue.servingCrossThread--;
  }
  sent.record->done = true;
  sent.record->dropped = !ran;
  sent.record->result = result;
  sent.record->sender->wake.notify_all();
}

// The wait hook of the synchronisation layer: a thread blocked in WaitForSingleObject still runs the
// messages other threads send it, so a sender never waits on a thread that waits on the sender.
void ServeSentWhileWaiting() {
  std::unique_lock lock(System().lock);
  std::shared_ptr<ThreadQueue> queue = QueueOfLocked(CurrentThreadId());
  if (queue == nullptr) return;
  while (!queue->sent.empty()) ServeSentLocked(lock, *queue);
}

// A jump of the test clock may bring a timer due: every thread waiting for one looks at the clock again.
void WakeQueuesAfterJump() {
  std::lock_guard lock(System().lock);
  for (auto& [threadId, queue] : System().queues) queue->wake.notify_all();
}

// The test clock's jump while the process has nothing to do: the time of the next timer of any thread once
// every thread with a queue waits in GetMessageA or WaitMessage with nothing to take and no thread started by
// CreateThread runs (max otherwise, and always off the test clock or while it is held). A thread that runs (a
// test between its steps, a worker) or polls (WaitIdle) keeps the clock with the wall clock.
Clock::time_point QuietUntilLocked() {
  constexpr Clock::time_point kNever = Clock::time_point::max();
  if (!platform::clock::TestClockOn() || platform::clock::Held() || platform::LiveThreads() > 0) return kNever;
  const Clock::time_point now = platform::clock::Now();
  Clock::time_point next = kNever;
  MSG paint;
  for (auto& [threadId, queue] : System().queues) {
    if (!queue->alive) continue;
    if (queue->waitingForMessages == 0 || !queue->sent.empty() || !queue->posted.empty() || !queue->input.empty() ||
        !queue->rawMouse.empty() || queue->quitRequested || FindPaintMessageLocked(*queue, nullptr, 0, 0, &paint)) {
      return kNever;
    }
    const Clock::time_point due = NextTimerDueLocked(*queue, nullptr, 0, 0);
    if (due <= now) return kNever;
    next = std::min(next, due);
  }
  return next;
}

// Waits on the thread's wake until the timer due (max: none) can be taken or something arrives, and the caller
// looks again. On the test clock, a process with nothing else to do moves the clock on to the next timer
// instead, and the caller looks again at once: what arrived while the lock was free is not missed.
void WaitForMessagesLocked(std::unique_lock<std::mutex>& lock, ThreadQueue& queue, Clock::time_point due) {
  queue.waiting++;
  queue.waitingForMessages++;
  const Clock::time_point jump = QuietUntilLocked();
  if (jump != Clock::time_point::max()) {
    queue.waitingForMessages--;
    queue.waiting--;
    // The jump's listener takes the lock to wake the other waiting threads.
    lock.unlock();
    platform::clock::AdvanceTo(jump);
    lock.lock();
    return;
  }
  if (due == Clock::time_point::max()) {
    queue.wake.wait(lock);
  } else {
    queue.wake.wait_until(lock, platform::clock::WallTimeOf(due));
  }
  queue.waitingForMessages--;
  queue.waiting--;
}

void InstallWaitHook() {
  static std::once_flag installed;
  std::call_once(installed, [] { platform::SetWaitHook(ServeSentWhileWaiting); });
}

// Sends and waits; completed tells whether the message was answered (not missing, dropped or timed out).
LRESULT Send(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, const UINT* timeoutMs,
             bool* completed) {
  *completed = false;
  std::unique_lock lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (window->threadId == CurrentThreadId()) {
    lock.unlock();
    *completed = true;
    return CallProcedure(window, message, wParam, lParam);
  }
  std::shared_ptr<ThreadQueue> target = QueueOfLocked(window->threadId);
  if (target == nullptr) return 0;
  std::shared_ptr<ThreadQueue> self = CurrentQueueLocked();
  auto record = std::make_shared<SendRecord>();
  record->sender = self;
  InstallWaitHook();
  target->sent.push_back(SentMessage{handle, message, wParam, lParam, record});
  WakeQueueLocked(*target);
  platform::AlertThread(window->threadId);

  Clock::time_point deadline =
      timeoutMs != nullptr ? Clock::now() + std::chrono::milliseconds(*timeoutMs) : Clock::time_point::max();
  while (!record->done) {
    if (!(flags & SMTO_BLOCK) && !self->sent.empty()) {
      ServeSentLocked(lock, *self);
      continue;
    }
    if (timeoutMs == nullptr) {
      self->wake.wait(lock);
    } else if (self->wake.wait_until(lock, deadline) == std::cv_status::timeout && !record->done) {
      // A message that has not started yet is taken back, so it never runs after its sender gave up.
      std::erase_if(target->sent, [&](const SentMessage& queued) { return queued.record == record; });
      SetLastError(ERROR_TIMEOUT);
      return 0;
    }
  }
  *completed = !record->dropped;
  return record->result;
}

bool Retrieve(MSG* out, HWND filter, UINT filterMin, UINT filterMax, UINT flags, bool wait) {
  std::unique_lock lock(System().lock);
  std::shared_ptr<ThreadQueue> queue = CurrentQueueLocked();
  UINT stages = flags >> 16;
  if (stages == 0) stages = QS_ALLINPUT;
  bool remove = (flags & PM_REMOVE) != 0;
  auto passes = [&](const MSG& queued) {
    return PassesFilter(queued.hwnd, queued.message, filter, filterMin, filterMax);
  };
  auto takeFrom = [&](std::deque<MSG>& messages) {
    auto found = std::find_if(messages.begin(), messages.end(), passes);
    if (found == messages.end()) return false;
    *out = *found;
    if (remove) messages.erase(found);
    return true;
  };
  for (;;) {
    if (!queue->sent.empty()) {
      ServeSentLocked(lock, *queue);
      continue;
    }
    queue->arrivalsSeen = queue->arrivals;
    queue->lastLook = platform::clock::Now();
    bool found = false;
    if (stages & QS_POSTMESSAGE) {
      found = takeFrom(queue->posted);
      if (!found && queue->quitRequested) {
        *out = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(queue->quitCode), 0);
        if (remove) queue->quitRequested = false;
        found = true;
      }
    }
    if (!found && (stages & QS_INPUT)) found = takeFrom(queue->input);
    // A mouse event gets its window only when it is the next to be read, so that what the events before it
    // did (a capture taken by a press) counts for it.
    if (!found && (stages & QS_INPUT) && !queue->rawMouse.empty()) {
      CookRawMouseLocked(lock, *queue);
      continue;
    }
    if (!found && (stages & QS_PAINT)) found = FindPaintMessageLocked(*queue, filter, filterMin, filterMax, out);
    if (!found && (stages & QS_TIMER)) {
      found = TakeTimerMessageLocked(*queue, filter, filterMin, filterMax, remove, out);
    }
    if (found) {
      if (remove) queue->lastMessageTime = out->time;
      return true;
    }
    if (!wait) return false;
    WaitForMessagesLocked(lock, *queue, NextTimerDueLocked(*queue, filter, filterMin, filterMax));
  }
}

bool BadFilterWindow(HWND filter) {
  if (filter == nullptr || filter == reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1))) return false;
  return !IsWindow(filter);
}

}  // namespace

std::shared_ptr<ThreadQueue> CurrentQueueLocked() {
  thread_local QueueOwner owner;
  if (owner.queue == nullptr) {
    static std::once_flag listening;
    std::call_once(listening, [] { platform::clock::SetJumpListener(WakeQueuesAfterJump); });
    owner.queue = std::make_shared<ThreadQueue>();
    owner.queue->threadId = CurrentThreadId();
    System().queues[owner.queue->threadId] = owner.queue;
  }
  return owner.queue;
}

std::shared_ptr<ThreadQueue> QueueOfLocked(DWORD threadId) {
  WindowSystem& system = System();
  auto found = system.queues.find(threadId);
  if (found == system.queues.end() || !found->second->alive) return nullptr;
  return found->second;
}

void WakeQueueLocked(ThreadQueue& queue) {
  queue.arrivals++;
  queue.wake.notify_all();
}

bool PassesFilter(HWND messageWindow, UINT message, HWND filter, UINT filterMin, UINT filterMax) {
  if (filter == reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1))) {
    if (messageWindow != nullptr) return false;
  } else if (filter != nullptr && messageWindow != filter) {
    return false;
  }
  return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

void ForgetWindowMessagesLocked(const Window& window) {
  std::shared_ptr<ThreadQueue> queue = QueueOfLocked(window.threadId);
  if (queue == nullptr) return;
  auto forWindow = [&](const MSG& queued) { return queued.hwnd == window.handle; };
  std::erase_if(queue->posted, forWindow);
  std::erase_if(queue->input, forWindow);
  std::erase_if(queue->rawMouse, [&](const RawMouse& raw) { return raw.target == window.handle; });
  std::erase_if(queue->timers, [&](const Timer& timer) { return timer.window == window.handle; });
  // Senders waiting on the window get their 0 now rather than when (or if) the thread pumps again.
  std::erase_if(queue->sent, [&](const SentMessage& sent) {
    if (sent.window != window.handle) return false;
    sent.record->done = true;
    sent.record->dropped = true;
    sent.record->sender->wake.notify_all();
    return true;
  });
}

LRESULT DeliverMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  bool completed;
  return Send(window, message, wParam, lParam, SMTO_NORMAL, nullptr, &completed);
}

}  // namespace platform::windows

using namespace platform::windows;

DWORD platform::QueueThreadId() { return CurrentThreadId(); }

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == nullptr) return PostThreadMessageA(CurrentThreadId(), message, wParam, lParam);
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> record = FindWindowLocked(window);
  std::shared_ptr<ThreadQueue> queue = record != nullptr ? QueueOfLocked(record->threadId) : nullptr;
  if (queue == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  queue->posted.push_back(MakeMessage(window, message, wParam, lParam));
  WakeQueueLocked(*queue);
  return TRUE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<ThreadQueue> queue = threadId == CurrentThreadId() ? CurrentQueueLocked() : QueueOfLocked(threadId);
  if (queue == nullptr) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  queue->posted.push_back(MakeMessage(nullptr, message, wParam, lParam));
  WakeQueueLocked(*queue);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<ThreadQueue> queue = CurrentQueueLocked();
  queue->quitRequested = true;
  queue->quitCode = exitCode;
  WakeQueueLocked(*queue);
}

BOOL platform::PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> record = FindWindowLocked(window);
  std::shared_ptr<ThreadQueue> queue = record != nullptr ? QueueOfLocked(record->threadId) : nullptr;
  if (queue == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (message == WM_MOUSEMOVE && !queue->input.empty() && queue->input.back().message == WM_MOUSEMOVE &&
      queue->input.back().hwnd == window) {
    queue->input.back() = MakeMessage(window, message, wParam, lParam);
  } else {
    queue->input.push_back(MakeMessage(window, message, wParam, lParam));
  }
  WakeQueueLocked(*queue);
  return TRUE;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DeliverMessage(window, message, wParam, lParam);
}

LRESULT SendMessageTimeoutA(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                            DWORD_PTR* result) {
  bool completed;
  LRESULT answer = Send(window, message, wParam, lParam, flags, &timeoutMs, &completed);
  if (result != nullptr) *result = completed ? static_cast<DWORD_PTR>(answer) : 0;
  return completed ? TRUE : FALSE;
}

BOOL InSendMessage() {
  std::lock_guard lock(System().lock);
  return CurrentQueueLocked()->servingCrossThread > 0;
}

BOOL GetMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax) {
  if (message == nullptr || BadFilterWindow(window)) {
    SetLastError(message == nullptr ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  Retrieve(message, window, filterMin, filterMax, PM_REMOVE, true);
  return message->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (message == nullptr || BadFilterWindow(window)) {
    SetLastError(message == nullptr ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return Retrieve(message, window, filterMin, filterMax, removeFlags, false) ? TRUE : FALSE;
}

LRESULT DispatchMessageA(const MSG* message) {
  if (message == nullptr) return 0;
  std::unique_lock lock(System().lock);
  if (message->message == WM_TIMER && message->lParam != 0) {
    // Only the callback of a live timer is called, never an arbitrary lParam of a posted WM_TIMER.
    std::shared_ptr<ThreadQueue> queue = CurrentQueueLocked();
    auto callback = reinterpret_cast<TIMERPROC>(message->lParam);
    bool live = std::any_of(queue->timers.begin(), queue->timers.end(), [&](const Timer& timer) {
      return timer.window == message->hwnd && timer.id == message->wParam && timer.callback == callback;
    });
    lock.unlock();
    if (live) callback(message->hwnd, WM_TIMER, message->wParam, TickNow());
    return 0;
  }
  if (message->hwnd == nullptr) return 0;
  std::shared_ptr<Window> window = FindWindowLocked(message->hwnd);
  if (window == nullptr || window->threadId != CurrentThreadId()) {
    SetLastError(window == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_WINDOW_OF_OTHER_THREAD);
    return 0;
  }
  lock.unlock();
  platform::RelayToToolTips(*message);
  return CallProcedure(window, message->message, message->wParam, message->lParam);
}

BOOL WaitMessage() {
  std::unique_lock lock(System().lock);
  std::shared_ptr<ThreadQueue> queue = CurrentQueueLocked();
  for (;;) {
    if (!queue->sent.empty()) {
      ServeSentLocked(lock, *queue);
      return TRUE;
    }
    if (queue->arrivals != queue->arrivalsSeen) return TRUE;
    // A timer that fell due after the last look is news as well.
    Clock::time_point due = NextTimerDueLocked(*queue, nullptr, 0, 0);
    if (due != Clock::time_point::max() && due > queue->lastLook && due <= platform::clock::Now()) return TRUE;
    WaitForMessagesLocked(lock, *queue, due <= queue->lastLook ? Clock::time_point::max() : due);
  }
}

LONG GetMessageTime() {
  std::lock_guard lock(System().lock);
  return static_cast<LONG>(CurrentQueueLocked()->lastMessageTime);
}

DWORD GetQueueStatus(UINT flags) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<ThreadQueue> queue = CurrentQueueLocked();
  UINT kinds = 0;
  if (!queue->sent.empty()) kinds |= QS_SENDMESSAGE;
  if (!queue->posted.empty() || queue->quitRequested) kinds |= QS_POSTMESSAGE;
  if (!queue->rawMouse.empty()) kinds |= QS_MOUSEBUTTON | QS_MOUSEMOVE;
  for (const MSG& queued : queue->input) {
    if (queued.message == WM_MOUSEMOVE) {
      kinds |= QS_MOUSEMOVE;
    } else if (queued.message >= WM_MOUSEFIRST && queued.message <= WM_MOUSELAST) {
      kinds |= QS_MOUSEBUTTON;
    } else {
      kinds |= QS_KEY;
    }
  }
  MSG ignored;
  if (FindPaintMessageLocked(*queue, nullptr, 0, 0, &ignored)) kinds |= QS_PAINT;
  if (NextTimerDueLocked(*queue, nullptr, 0, 0) <= platform::clock::Now()) kinds |= QS_TIMER;
  kinds &= flags;
  return static_cast<DWORD>(kinds) | (static_cast<DWORD>(kinds) << 16);
}
