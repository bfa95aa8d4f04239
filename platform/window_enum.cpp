// Window enumeration over a snapshot of the window tree taken under the window-system lock.
#include "platform/window_enum.h"

#include <mutex>
#include <vector>

#include "platform/window_manager.h"
#include "platform/window_state.h"

using platform::windows::FindWindowLocked;
using platform::windows::System;

namespace {

// Collects window handles into a vector while holding the system lock, then releases the lock and
// hands them one by one to the caller's callback through Run. Descendants are gathered depth
// first: children A and B, where A holds A1, give A, A1, B. An empty snapshot, such as that of an
// unknown parent, counts as a completed enumeration and answers TRUE.
void AddDescendantsLocked(HWND parent, std::vector<HWND>* out) {
  auto window = FindWindowLocked(parent);
  if (window == nullptr) return;
  for (HWND child : window->children) {
    out->push_back(child);
    AddDescendantsLocked(child, out);
  }
}

// Runs the callback over windows that still exist when their turn comes.
BOOL Run(const std::vector<HWND>& windows, WNDENUMPROC callback, LPARAM lParam) {
  for (HWND window : windows) {
    // An earlier callback may have destroyed this window, since the handles are a copy taken
    // beforehand.
    if (!IsWindow(window)) continue;
    if (!callback(window, lParam)) return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam) {
  if (callback == nullptr) return FALSE;
  std::vector<HWND> windows;
  {
    // The lock ends with this block, so callbacks run without this call holding it.
    std::lock_guard lock(System().lock);
    windows = System().topLevel;
  }
  return Run(windows, callback, lParam);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam) {
  if (callback == nullptr) return FALSE;
  // A null parent stands for the desktop, whose children are the top-level windows.
  if (parent == nullptr) return EnumWindows(callback, lParam);
  std::vector<HWND> windows;
  {
    std::lock_guard lock(System().lock);
    AddDescendantsLocked(parent, &windows);
  }
  return Run(windows, callback, lParam);
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC callback, LPARAM lParam) {
  if (callback == nullptr) return FALSE;
  std::vector<HWND> windows;
  {
    std::lock_guard lock(System().lock);
    for (HWND top : System().topLevel) {
      auto window = FindWindowLocked(top);
      if (window != nullptr && window->threadId == threadId) windows.push_back(top);
    }
  }
  return Run(windows, callback, lParam);
}
