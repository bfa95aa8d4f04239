// Windows: creation and destruction with their message order, the window tree and lookups.
//
// Lock design. One mutex, WindowSystem::lock, guards every piece of window-manager state: the class
// list, the window table with each window's fields and the tree, and every thread's queue (sent, posted
// and input messages, timers, quit request, counters). It is held only for short reads and changes and is
// never held while a window procedure, a timer callback or any other program code runs: a procedure is
// read under the lock, the lock is released, and the procedure is called with a shared_ptr that keeps the
// window record alive, so a window destroyed by its own procedure is never freed under a running call.
// Waiting threads (GetMessageA, a blocked sender) sleep on their own queue's condition variable with this
// same mutex, so a post, a send, an answer or the end of a thread wakes exactly the threads it concerns and
// no wake-up can be lost between a check and a wait. Thread numbers are those of GetCurrentThreadId, whose
// first call on a thread takes the kernel-object lock of the threads layer: that lock may be taken inside
// this one, never the other way round.
//
// Handles are numbers (from 0x10000, step 4) that are never reused, so a stale HWND never reaches a newer
// window; HWND__ is never defined.
#include "platform/window_manager.h"

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/message_queue.h"
#include "platform/sjis.h"
#include "platform/threads.h"
#include "platform/window_input.h"
#include "platform/window_state.h"

namespace platform::windows {

WindowSystem& System() {
  static WindowSystem* system = new WindowSystem;  // outlives every static destructor and thread exit
  return *system;
}

DWORD CurrentThreadId() {
  thread_local DWORD id = ::GetCurrentThreadId();
  return id;
}

DWORD TickNow() { return static_cast<DWORD>(platform::clock::NowMs()); }

std::shared_ptr<Window> FindWindowLocked(HWND window) {
  WindowSystem& system = System();
  auto found = system.windows.find(NumberOf(window));
  return found == system.windows.end() ? nullptr : found->second;
}

LRESULT CallProcedure(const std::shared_ptr<Window>& window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC procedure;
  {
    std::lock_guard lock(System().lock);
    if (FindWindowLocked(window->handle) != window) return 0;  // destroyed meanwhile: dropped
    procedure = window->procedure;
  }
  if (procedure == nullptr) return 0;
  return procedure(window->handle, message, wParam, lParam);
}

namespace {

std::vector<HWND>& SiblingsLocked(const Window& window) {
  if (window.parent != nullptr) {
    std::shared_ptr<Window> parent = FindWindowLocked(window.parent);
    if (parent != nullptr) return parent->children;
  }
  return System().topLevel;
}

void RemoveWindowLocked(const std::shared_ptr<Window>& window) {
  WindowSystem& system = System();
  std::erase(SiblingsLocked(*window), window->handle);
  system.windows.erase(NumberOf(window->handle));
  for (auto& [number, other] : system.windows) {
    if (other->owner == window->handle) other->owner = nullptr;
  }
  window->windowClass->windowCount--;
  window->properties.clear();
  if (system.focus == window->handle) system.focus = nullptr;
  if (system.active == window->handle) system.active = nullptr;
  if (system.capture == window->handle) system.capture = nullptr;
  if ((window->style & WS_CHILD) && (window->style & WS_VISIBLE)) {
    // What the child covered shows again: the parent and the siblings below it repaint there.
    if (std::shared_ptr<Window> parent = FindWindowLocked(window->parent)) {
      InvalidateUncoveredLocked(
          *parent, platform::Region(RECT{window->x, window->y, window->x + window->width, window->y + window->height}));
    }
  }
  NotePictureChangeLocked();
  ForgetWindowMessagesLocked(*window);
}

// Removes a window and everything under it, deepest first, without messages.
void RemoveTreeLocked(const std::shared_ptr<Window>& window) {
  std::vector<HWND> children = window->children;
  for (HWND child : children) {
    if (std::shared_ptr<Window> record = FindWindowLocked(child)) RemoveTreeLocked(record);
  }
  RemoveWindowLocked(window);
}

void MarkDestroyingLocked(Window& window) {
  window.stage = WindowStage::kDestroying;
  for (HWND child : window.children) {
    if (std::shared_ptr<Window> record = FindWindowLocked(child)) MarkDestroyingLocked(*record);
  }
}

// WM_DESTROY to the window, then its children's whole destruction, then WM_NCDESTROY, then removal.
void DestroyTree(HWND handle) {
  DeliverMessage(handle, WM_DESTROY, 0, 0);
  std::vector<HWND> children;
  {
    std::lock_guard lock(System().lock);
    std::shared_ptr<Window> window = FindWindowLocked(handle);
    if (window == nullptr) return;
    children = window->children;
  }
  for (HWND child : children) DestroyTree(child);
  DeliverMessage(handle, WM_NCDESTROY, 0, 0);
  std::lock_guard lock(System().lock);
  if (std::shared_ptr<Window> window = FindWindowLocked(handle)) RemoveWindowLocked(window);
}

int ResolveDefault(int value) { return value == CW_USEDEFAULT ? 0 : value; }

bool MatchesText(const std::string& text, LPCSTR wanted) {
  return wanted == nullptr || SjisCompareNoCase(text, wanted) == 0;
}

bool MatchesClass(const Window& window, LPCSTR className) {
  if (className == nullptr) return true;
  if (IS_INTRESOURCE(className)) {
    return window.windowClass->atom == static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(className));
  }
  return SjisCompareNoCase(window.windowClass->name, className) == 0;
}

}  // namespace

void RemoveThreadWindowsLocked(DWORD threadId) {
  std::vector<std::shared_ptr<Window>> ended;
  for (auto& [number, window] : System().windows) {
    if (window->threadId == threadId) ended.push_back(window);
  }
  for (const std::shared_ptr<Window>& window : ended) {
    if (FindWindowLocked(window->handle) == window) RemoveTreeLocked(window);
  }
}

}  // namespace platform::windows

using namespace platform::windows;

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID createParameter) {
  platform::RegisterControlClasses();
  WindowSystem& system = System();
  auto window = std::make_shared<Window>();
  {
    std::lock_guard lock(system.lock);
    std::shared_ptr<WindowClass> windowClass = FindClassLocked(className);
    if (windowClass == nullptr) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    if (style & WS_CHILD) {
      std::shared_ptr<Window> parentWindow = FindWindowLocked(parent);
      if (parentWindow == nullptr || parentWindow->stage == WindowStage::kDestroying) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
      }
      window->parent = parent;
    } else if (parent != nullptr) {
      std::shared_ptr<Window> owner = FindWindowLocked(parent);
      if (owner == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
      }
      while (owner->parent != nullptr) owner = FindWindowLocked(owner->parent);  // owners are top-level
      window->owner = owner->handle;
    }
    CurrentQueueLocked();  // the creating thread owns the window and gets its queue now
    window->handle = reinterpret_cast<HWND>(system.nextWindowNumber);
    system.nextWindowNumber += 4;
    window->threadId = CurrentThreadId();
    window->windowClass = windowClass;
    window->procedure = windowClass->description.lpfnWndProc;
    window->style = style;
    window->exStyle = exStyle;
    window->id = reinterpret_cast<LONG_PTR>(menu);
    window->instance = instance;
    window->extraBytes.assign(static_cast<std::size_t>(windowClass->description.cbWndExtra), 0);
    if (windowName != nullptr) window->text = windowName;
    window->x = ResolveDefault(x);
    window->y = ResolveDefault(y);
    window->width = ResolveDefault(width);
    window->height = ResolveDefault(height);
    system.windows.emplace(NumberOf(window->handle), window);
    std::vector<HWND>& siblings = SiblingsLocked(*window);
    siblings.insert(siblings.begin(), window->handle);
    windowClass->windowCount++;
    SizeStoreLocked(*window);
  }
  HWND handle = window->handle;
  CREATESTRUCTA creation{};
  creation.lpCreateParams = createParameter;
  creation.hInstance = instance;
  creation.hMenu = menu;
  creation.hwndParent = window->parent != nullptr ? window->parent : window->owner;
  creation.cx = window->width;
  creation.cy = window->height;
  creation.x = window->x;
  creation.y = window->y;
  creation.style = static_cast<LONG>(style);
  creation.lpszName = windowName;
  creation.lpszClass = className;
  creation.dwExStyle = exStyle;
  LPARAM creationParameter = reinterpret_cast<LPARAM>(&creation);

  if (CallProcedure(window, WM_NCCREATE, 0, creationParameter) == 0) {
    CallProcedure(window, WM_NCDESTROY, 0, 0);
    std::lock_guard lock(system.lock);
    if (FindWindowLocked(handle) == window) RemoveTreeLocked(window);
    return nullptr;
  }
  if (CallProcedure(window, WM_CREATE, 0, creationParameter) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  bool activate;
  {
    std::lock_guard lock(system.lock);
    if (FindWindowLocked(handle) != window) return nullptr;  // the procedure destroyed it
    if (window->stage == WindowStage::kCreating) window->stage = WindowStage::kAlive;
    if (window->style & WS_VISIBLE) InvalidateWholeLocked(*window, true);
    // A top-level window made visible becomes the active window, as when it is shown.
    activate = (window->style & WS_VISIBLE) && !(window->style & WS_CHILD) && !(window->exStyle & WS_EX_TOPMOST);
  }
  if (activate) SetActiveWindow(handle);
  return handle;
}

BOOL DestroyWindow(HWND handle) {
  std::vector<HWND> owned;
  {
    std::lock_guard lock(System().lock);
    std::shared_ptr<Window> window = FindWindowLocked(handle);
    if (window == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    if (window->threadId != CurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    if (window->stage == WindowStage::kDestroying) return TRUE;
    for (auto& [number, other] : System().windows) {
      if (other->owner == handle && other->threadId == window->threadId) owned.push_back(other->handle);
    }
  }
  for (HWND ownedWindow : owned) DestroyWindow(ownedWindow);
  HWND owner = nullptr;
  bool wasActive = false;
  {
    std::lock_guard lock(System().lock);
    std::shared_ptr<Window> window = FindWindowLocked(handle);
    if (window == nullptr || window->stage == WindowStage::kDestroying) return TRUE;
    MarkDestroyingLocked(*window);
    wasActive = System().active == handle;
    owner = window->owner;
  }
  DestroyTree(handle);
  // The active window's going hands the activation on, as the system does: to its owner, else to the next
  // visible and enabled top-level window of the thread, which takes the keyboard focus with it. The windows
  // that float above the rest (tooltips, popup menus) are never that next window, as they are never
  // activated when shown.
  if (wasActive && GetActiveWindow() == nullptr) {
    HWND next = nullptr;
    {
      std::lock_guard lock(System().lock);
      const auto takes = [](const std::shared_ptr<Window>& candidate) {
        return candidate != nullptr && candidate->threadId == CurrentThreadId() &&
               candidate->stage != WindowStage::kDestroying && (candidate->style & WS_VISIBLE) &&
               !(candidate->style & WS_DISABLED) && !(candidate->style & WS_CHILD);
      };
      if (takes(FindWindowLocked(owner))) next = owner;
      for (auto top = System().topLevel.begin(); next == nullptr && top != System().topLevel.end(); ++top) {
        std::shared_ptr<Window> candidate = FindWindowLocked(*top);
        if (takes(candidate) && !(candidate->exStyle & WS_EX_TOPMOST)) next = *top;
      }
    }
    if (next != nullptr) SetActiveWindow(next);
  }
  return TRUE;
}

BOOL IsWindow(HWND handle) {
  std::lock_guard lock(System().lock);
  return FindWindowLocked(handle) != nullptr;
}

HWND GetParent(HWND handle) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (window->style & WS_CHILD) return window->parent;
  return (window->style & WS_POPUP) ? window->owner : nullptr;
}

HWND SetParent(HWND handle, HWND newParent) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr || (newParent != nullptr && FindWindowLocked(newParent) == nullptr)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // A window cannot move under itself or one of its own descendants.
  for (std::shared_ptr<Window> up = FindWindowLocked(newParent); up != nullptr; up = FindWindowLocked(up->parent)) {
    if (up == window) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  }
  HWND previous = window->parent;
  std::erase(SiblingsLocked(*window), handle);
  window->parent = newParent;
  if (newParent != nullptr) window->owner = nullptr;
  std::vector<HWND>& siblings = SiblingsLocked(*window);
  siblings.insert(siblings.begin(), handle);
  return previous;
}

BOOL IsChild(HWND parent, HWND handle) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  while (window != nullptr && (window->style & WS_CHILD) && window->parent != nullptr) {
    if (window->parent == parent) return TRUE;
    window = FindWindowLocked(window->parent);
  }
  return FALSE;
}

HWND GetWindow(HWND handle, UINT relation) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (relation == GW_OWNER) return window->owner;
  if (relation == GW_CHILD) return window->children.empty() ? nullptr : window->children.front();
  const std::vector<HWND>& siblings = SiblingsLocked(*window);
  auto self = std::find(siblings.begin(), siblings.end(), handle);
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      return (self == siblings.end() || self + 1 == siblings.end()) ? nullptr : *(self + 1);
    case GW_HWNDPREV:
      return (self == siblings.end() || self == siblings.begin()) ? nullptr : *(self - 1);
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

HWND GetTopWindow(HWND parent) {
  if (parent != nullptr) return GetWindow(parent, GW_CHILD);
  std::lock_guard lock(System().lock);
  return System().topLevel.empty() ? nullptr : System().topLevel.front();
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
  std::lock_guard lock(System().lock);
  for (HWND handle : System().topLevel) {
    std::shared_ptr<Window> window = FindWindowLocked(handle);
    if (window != nullptr && MatchesClass(*window, className) && MatchesText(window->text, windowName)) {
      return handle;
    }
  }
  return nullptr;
}

DWORD GetWindowThreadProcessId(HWND handle, DWORD* processId) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (processId != nullptr) *processId = static_cast<DWORD>(::getpid());
  return window->threadId;
}

HWND GetDlgItem(HWND dialog, int id) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(dialog);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  for (HWND child : window->children) {
    std::shared_ptr<Window> record = FindWindowLocked(child);
    if (record != nullptr && static_cast<int>(record->id) == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND handle) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return (window->style & WS_CHILD) ? static_cast<int>(window->id) : 0;
}
