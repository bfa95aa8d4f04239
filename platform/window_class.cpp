// Window classes: registration, lookup by name or atom, and unregistration.
#include <cstring>
#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/sjis.h"
#include "platform/window_manager.h"
#include "platform/window_state.h"

namespace platform::windows {

// Keeps the table of window classes in the shared WindowSystem state and answers the class calls
// from it. The two public register calls check their argument and, like RegisterSystemClass, end
// in Register, which copies the caller's strings into a shared record and hands out the next atom.
// FindClassLocked resolves a class key, either a string or an atom packed into the pointer, and
// expects its caller to hold the system lock. Unregistering removes the record from the table,
// while the info calls copy its description out.
std::shared_ptr<WindowClass> FindClassLocked(LPCSTR className) {
  if (className == nullptr) return nullptr;
  WindowSystem& system = System();
  if (IS_INTRESOURCE(className)) {
    auto atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(className));
    for (const auto& entry : system.classes) {
      if (entry->atom == atom) return entry;
    }
    return nullptr;
  }
  for (const auto& entry : system.classes) {
    if (SjisCompareNoCase(entry->name, className) == 0) return entry;
  }
  return nullptr;
}

namespace {

// The duplicate check and the insertion happen under one lock, so two threads cannot both add the
// same name. Names that SjisCompareNoCase treats as equal count as duplicates, whoever registered
// them first.
ATOM Register(const WNDCLASSEXA& description, bool system) {
  // A name that is really a packed atom is refused here, since the code below reads it as a
  // string.
  if (description.lpszClassName == nullptr || IS_INTRESOURCE(description.lpszClassName) ||
      description.lpszClassName[0] == '\0' || description.cbWndExtra < 0 || description.cbClsExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WindowSystem& state = System();
  std::lock_guard lock(state.lock);
  if (FindClassLocked(description.lpszClassName) != nullptr) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto entry = std::make_shared<WindowClass>();
  entry->atom = state.nextAtom++;
  entry->name = description.lpszClassName;
  // A menu name may be an integer resource id in pointer form. Such a value is not a string and
  // must not be copied as one, so it stays in the description unchanged.
  bool hasMenuName = description.lpszMenuName != nullptr && !IS_INTRESOURCE(description.lpszMenuName);
  if (hasMenuName) entry->menuName = description.lpszMenuName;
  entry->description = description;
  entry->description.cbSize = sizeof(WNDCLASSEXA);
  // The copied description still points at the caller's strings, which may vanish after the call.
  // It is redirected to the record's own copies, whose addresses hold because the table stores
  // shared pointers and the record itself never moves when the vector grows.
  entry->description.lpszClassName = entry->name.c_str();
  if (hasMenuName) entry->description.lpszMenuName = entry->menuName.c_str();
  entry->system = system;
  state.classes.push_back(entry);
  return entry->atom;
}

// The wide structure starts zeroed, so hIconSm, which WNDCLASSA lacks, stays null.
WNDCLASSEXA Widen(const WNDCLASSA& windowClass) {
  WNDCLASSEXA wide{};
  wide.cbSize = sizeof(WNDCLASSEXA);
  wide.style = windowClass.style;
  wide.lpfnWndProc = windowClass.lpfnWndProc;
  wide.cbClsExtra = windowClass.cbClsExtra;
  wide.cbWndExtra = windowClass.cbWndExtra;
  wide.hInstance = windowClass.hInstance;
  wide.hIcon = windowClass.hIcon;
  wide.hCursor = windowClass.hCursor;
  wide.hbrBackground = windowClass.hbrBackground;
  wide.lpszMenuName = windowClass.lpszMenuName;
  wide.lpszClassName = windowClass.lpszClassName;
  return wide;
}

}  // namespace
}  // namespace platform::windows

using namespace platform::windows;

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
  if (windowClass == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Register(Widen(*windowClass), false);
}

// The size field must match exactly, which rejects a structure the caller forgot to initialise.
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
  if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Register(*windowClass, false);
}

ATOM platform::RegisterSystemClass(const WNDCLASSEXA& windowClass) { return Register(windowClass, true); }

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  WindowSystem& state = System();
  std::lock_guard lock(state.lock);
  std::shared_ptr<WindowClass> entry = FindClassLocked(className);
  // System classes cannot be removed; the caller gets the same error as for an unknown name.
  if (entry == nullptr || entry->system) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // A class with living windows stays registered, so the count must fall to zero first.
  if (entry->windowCount > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  std::erase(state.classes, entry);
  return TRUE;
}

BOOL GetClassInfoExA(HINSTANCE, LPCSTR className, WNDCLASSEXA* windowClass) {
  // The standard controls exist from the start, even before the first window is made.
  platform::RegisterControlClasses();
  WindowSystem& state = System();
  std::lock_guard lock(state.lock);
  std::shared_ptr<WindowClass> entry = FindClassLocked(className);
  if (entry == nullptr) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // The name pointers stay valid while the class is registered.
  if (windowClass != nullptr) *windowClass = entry->description;
  return entry->atom;
}

// Goes through the wide form and copies the shared fields back; on failure the caller's structure
// is left untouched.
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* windowClass) {
  WNDCLASSEXA wide{};
  BOOL found = GetClassInfoExA(instance, className, &wide);
  if (found && windowClass != nullptr) {
    windowClass->style = wide.style;
    windowClass->lpfnWndProc = wide.lpfnWndProc;
    windowClass->cbClsExtra = wide.cbClsExtra;
    windowClass->cbWndExtra = wide.cbWndExtra;
    windowClass->hInstance = wide.hInstance;
    windowClass->hIcon = wide.hIcon;
    windowClass->hCursor = wide.hCursor;
    windowClass->hbrBackground = wide.hbrBackground;
    windowClass->lpszMenuName = wide.lpszMenuName;
    windowClass->lpszClassName = wide.lpszClassName;
  }
  return found;
}
