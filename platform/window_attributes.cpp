// Window attributes: texts, window longs, properties, visibility and enabling, and the default procedure.
#include <cstring>
#include <memory>
#include <string>

#include "platform/message_queue.h"
#include "platform/sjis.h"
#include "platform/window_manager.h"
#include "platform/window_state.h"

namespace platform::windows {

bool IsVisibleLocked(const Window& window) {
  const Window* current = &window;
  for (;;) {
    if (!(current->style & WS_VISIBLE)) return false;
    if (!(current->style & WS_CHILD) || current->parent == nullptr) return true;
    std::shared_ptr<Window> parent = FindWindowLocked(current->parent);
    if (parent == nullptr) return true;
    current = parent.get();
  }
}

namespace {

// Property names: atoms as "#number", strings folded in ASCII case (as atom names are).
std::string PropertyKey(LPCSTR name) {
// g++ 12 at -O3 takes the joined strings for overlapping copies (a false -Wrestrict).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  return SjisToLowerAscii(name);
}

LONG_PTR StyleValue(DWORD style) { return static_cast<LONG>(style); }

int CopyText(const std::string& text, LPSTR buffer, std::size_t bufferSize) {
  if (buffer == nullptr || bufferSize == 0) return 0;
  std::size_t length = SjisCutLength(text, bufferSize - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

void InvalidateShownTreeLocked(Window& window) {
  if (!(window.style & WS_VISIBLE)) return;
  InvalidateWholeLocked(window, true);
  for (HWND child : window.children) {
    if (std::shared_ptr<Window> record = FindWindowLocked(child)) InvalidateShownTreeLocked(*record);
  }
}

}  // namespace
}  // namespace platform::windows

using namespace platform::windows;

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  if (!IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int GetWindowTextA(HWND window, LPSTR buffer, int bufferSize) {
  if (buffer == nullptr || bufferSize <= 0) return 0;
  buffer[0] = '\0';
  return static_cast<int>(
      SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(bufferSize), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND window) { return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0)); }

int GetClassNameA(HWND handle, LPSTR buffer, int bufferSize) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr || bufferSize <= 0) {
    SetLastError(window == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  return CopyText(window->windowClass->name, buffer, static_cast<std::size_t>(bufferSize));
}

LONG_PTR GetWindowLongA(HWND handle, int index) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    case GWL_WNDPROC:
      return reinterpret_cast<LONG_PTR>(window->procedure);
    case GWL_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(window->instance);
    case GWL_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>((window->style & WS_CHILD) ? window->parent : window->owner);
    case GWL_STYLE:
      return StyleValue(window->style);
    case GWL_EXSTYLE:
      return StyleValue(window->exStyle);
    case GWL_USERDATA:
      return window->userData;
    case GWL_ID:
      return window->id;
    default:
      break;
  }
  if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > window->extraBytes.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  LONG_PTR value;
  std::memcpy(&value, window->extraBytes.data() + index, sizeof value);
  return value;
}

LONG_PTR SetWindowLongA(HWND handle, int index, LONG_PTR value) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LONG_PTR previous = 0;
  switch (index) {
    case GWL_WNDPROC:
      previous = reinterpret_cast<LONG_PTR>(window->procedure);
      window->procedure = reinterpret_cast<WNDPROC>(value);
      return previous;
    case GWL_HINSTANCE:
      previous = reinterpret_cast<LONG_PTR>(window->instance);
      window->instance = reinterpret_cast<HINSTANCE>(value);
      return previous;
    case GWL_HWNDPARENT:
      if (window->style & WS_CHILD) return reinterpret_cast<LONG_PTR>(window->parent);
      previous = reinterpret_cast<LONG_PTR>(window->owner);
      window->owner = reinterpret_cast<HWND>(value);
      return previous;
    case GWL_STYLE:
      previous = StyleValue(window->style);
      window->style = static_cast<DWORD>(value);
      return previous;
    case GWL_EXSTYLE:
      previous = StyleValue(window->exStyle);
      window->exStyle = static_cast<DWORD>(value);
      return previous;
    case GWL_USERDATA:
      previous = window->userData;
      window->userData = value;
      return previous;
    case GWL_ID:
      previous = window->id;
      window->id = value;
      return previous;
    default:
      break;
  }
  if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > window->extraBytes.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  std::memcpy(&previous, window->extraBytes.data() + index, sizeof previous);
  std::memcpy(window->extraBytes.data() + index, &value, sizeof value);
  return previous;
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return procedure == nullptr ? 0 : procedure(window, message, wParam, lParam);
}

LRESULT DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(handle);
      return 0;
    case WM_PAINT:
      ValidateRect(handle, nullptr);
      return 0;
    case WM_MOUSEWHEEL: {
      HWND parent = (GetWindowLongA(handle, GWL_STYLE) & WS_CHILD) ? GetParent(handle) : nullptr;
      return parent == nullptr ? 0 : SendMessageA(parent, message, wParam, lParam);
    }
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      break;
    default:
      return 0;
  }
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) return 0;
  if (message == WM_SETTEXT) {
    window->text = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
    return TRUE;
  }
  if (message == WM_GETTEXT) return CopyText(window->text, reinterpret_cast<LPSTR>(lParam), wParam);
  return static_cast<LRESULT>(window->text.size());
}

BOOL SetPropA(HWND handle, LPCSTR name, HANDLE value) {
  if (name == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  std::string key = PropertyKey(name);
  for (auto& [existing, stored] : window->properties) {
    if (existing == key) {
      stored = value;
      return TRUE;
    }
  }
  window->properties.emplace_back(std::move(key), value);
  return TRUE;
}

HANDLE GetPropA(HWND handle, LPCSTR name) {
  if (name == nullptr) return nullptr;
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) return nullptr;
  std::string key = PropertyKey(name);
  for (const auto& [existing, stored] : window->properties) {
    if (existing == key) return stored;
  }
  return nullptr;
}

HANDLE RemovePropA(HWND handle, LPCSTR name) {
  if (name == nullptr) return nullptr;
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) return nullptr;
  std::string key = PropertyKey(name);
  for (auto entry = window->properties.begin(); entry != window->properties.end(); ++entry) {
    if (entry->first == key) {
      HANDLE stored = entry->second;
      window->properties.erase(entry);
      return stored;
    }
  }
  return nullptr;
}

BOOL ShowWindow(HWND handle, int command) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  bool wasVisible = (window->style & WS_VISIBLE) != 0;
  DWORD& style = window->style;
  switch (command) {
    case SW_HIDE:
      style &= ~WS_VISIBLE;
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      style = (style & ~WS_MAXIMIZE) | WS_MINIMIZE | WS_VISIBLE;
      break;
    case SW_SHOWMAXIMIZED:
      style = (style & ~WS_MINIMIZE) | WS_MAXIMIZE | WS_VISIBLE;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
      style = (style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | WS_VISIBLE;
      break;
    default:  // SW_SHOW, SW_SHOWNA, SW_SHOWNOACTIVATE
      style |= WS_VISIBLE;
      break;
  }
  if (!wasVisible && (style & WS_VISIBLE)) InvalidateShownTreeLocked(*window);
  return wasVisible;
}

BOOL IsWindowVisible(HWND handle) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  return window != nullptr && IsVisibleLocked(*window);
}

BOOL IsIconic(HWND handle) { return (GetWindowLongA(handle, GWL_STYLE) & WS_MINIMIZE) != 0; }

BOOL IsZoomed(HWND handle) { return (GetWindowLongA(handle, GWL_STYLE) & WS_MAXIMIZE) != 0; }

BOOL EnableWindow(HWND handle, BOOL enable) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  bool wasDisabled = (window->style & WS_DISABLED) != 0;
  if (enable) {
    window->style &= ~WS_DISABLED;
  } else {
    window->style |= WS_DISABLED;
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND handle) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  return window != nullptr && !(window->style & WS_DISABLED);
}
