// The window base: registration, attaching and detaching, the lookup, the window procedure and the frame window.
#include "lib/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lib/app_core.h"
#include "lib/control.h"
#include "platform/gdi_dc.h"
#include "platform/message_queue.h"
#include "platform/owner_draw.h"
#include "platform/resources.h"
#include "platform/sync.h"
#include "platform/window_input.h"

namespace {

// Ties a system window to a C++ object and turns its messages into virtual calls. Create makes the
// window and Attach stores the object's address in a window property and installs tqWindowProc.
// For each message that procedure finds the object through FromHandle, and HandleMessage passes to
// the previous procedure what the object leaves unhandled. WM_DESTROY ends the tie, by deleting
// the object or by detaching it. The end of the code converts window text to and from scaled whole
// numbers.
constexpr const char* kObjectProperty = "w+";
constexpr const char* kWindowMapMutexName = "PVN_MUT_GETWIN";

HANDLE windowMapMutex = nullptr;

// The block the window allocator handed out last on this thread; the next base initialisation compares
// its object with it and clears it, so only the object a new-expression made counts as self-deleting.
thread_local void* lastWindowBlock = nullptr;

}  // namespace

void CreateWindowMapMutex() {
  // The handle stays open until CloseWindowMapMutex, because a named mutex exists only while some
  // handle to it is open, and FromHandle opens it by name.
  if (windowMapMutex == nullptr) windowMapMutex = CreateMutexA(nullptr, FALSE, kWindowMapMutexName);
}

void CloseWindowMapMutex() {
  if (windowMapMutex != nullptr) CloseHandle(windowMapMutex);
  windowMapMutex = nullptr;
}

void* tqCWindow::operator new(std::size_t size) {
  void* block = ::operator new(size);
  lastWindowBlock = block;
  return block;
}

void tqCWindow::operator delete(void* block) { ::operator delete(block); }

tqCWindow::tqCWindow(const char* name, tqCWindow* parentObject, int childId) {
  Init(name != nullptr ? name : "", parentObject, childId);
}

void tqCWindow::Init(const char* name, tqCWindow* parentObject, int childId) {
  previousProc = nullptr;
  window = nullptr;
  // Holds 1 only when operator new has just returned this very address. An object on the stack, or
  // a window held as a member further inside a larger object, has another address and gets 0, so
  // WM_DESTROY will not delete it.
  autoDelete = lastWindowBlock == static_cast<void*>(this) ? 1 : 0;
  lastWindowBlock = nullptr;
  className = name;
  parent = parentObject;
  id = childId;

  classDescription = WNDCLASSA{};
  classDescription.style = CS_CLASSDC | CS_HREDRAW | CS_VREDRAW;
  // For a class registered from this description, Attach later saves this as previousProc, so
  // unhandled messages get the system's default treatment.
  classDescription.lpfnWndProc = DefWindowProcA;
  classDescription.hInstance = tqCApp::GetInstance();
  classDescription.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  classDescription.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  classDescription.lpszClassName = className.c_str();

  title = nullptr;
  style = parentObject != nullptr ? WS_CHILD | WS_VISIBLE : 0;
  exStyle = 0;
  x = y = width = height = CW_USEDEFAULT;
  createParam = 0;
}

tqCWindow::~tqCWindow() { Detach(false); }

BOOL tqCWindow::Destroy() { return DestroyWindow(window); }

bool tqCWindow::Create() {
  WNDCLASSA found;
  // The description's name points into this object, which may have been copied into a new string.
  classDescription.lpszClassName = className.c_str();
  // Asks first for a class of this program, then for one of the system's own. A known name, such
  // as that of a standard control, is used as it is and the description is not registered.
  if (!GetClassInfoA(tqCApp::GetInstance(), className.c_str(), &found) &&
      !GetClassInfoA(nullptr, className.c_str(), &found)) {
    RegisterClassA(&classDescription);
  }
  HWND parentWindow = parent != nullptr ? parent->window : nullptr;
  // For a child window the menu argument carries the control id, which is why id is cast to HMENU.
  HWND created = CreateWindowExA(exStyle, className.c_str(), title, style, x, y, width, height, parentWindow,
                                 reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), classDescription.hInstance,
                                 &createParam);
  // The object is bound only after CreateWindowExA returns, so messages sent during creation,
  // WM_CREATE among them, go to the class's own procedure and do not reach OnMessage.
  if (created != nullptr) Attach(created, false);
  return window != nullptr;
}

int tqCWindow::OnMessage(tqCMessage&) { return 0; }
int tqCWindow::OnCommand(tqCMessage&, int, int) { return 0; }
int tqCWindow::OnNotify(tqCMessage&, WPARAM, LPARAM) { return 0; }

void tqCWindow::Attach(HWND handle, bool keepProcedure) {
  window = handle;
  // The property goes in before the procedure is swapped: tqWindowProc finds the object through it
  // and would otherwise treat the window as one without an object.
  SetPropA(handle, kObjectProperty, this);
  if (!keepProcedure) {
    previousProc = reinterpret_cast<WNDPROC>(GetWindowLongA(handle, GWL_WNDPROC));
    SetWindowLongA(handle, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&tqWindowProc));
  }
}

void tqCWindow::Detach(bool keepProcedure) {
  if (window == nullptr) return;
  // previousProc is null when Attach kept the procedure, so there is nothing to put back. The
  // procedure is restored before the property goes, the reverse of Attach.
  if (!keepProcedure && previousProc != nullptr) {
    SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc));
  }
  RemovePropA(window, kObjectProperty);
  // A null window makes a second Detach do nothing, so the destructor may follow a detach done at
  // WM_DESTROY.
  window = nullptr;
}

tqCWindow* tqCWindow::FromHandle(HWND handle) {
  if (handle == nullptr) return nullptr;
  // Each lookup opens and closes its own handle. If the mutex cannot be opened, for instance
  // before CreateWindowMapMutex has run, the property is read without the lock.
  HANDLE mutex = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, kWindowMapMutexName);
  if (mutex != nullptr) WaitForSingleObject(mutex, INFINITE);
  auto* object = static_cast<tqCWindow*>(GetPropA(handle, kObjectProperty));
  if (mutex != nullptr) {
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  }
  return object;
}

int tqCWindow::Dispatch(tqCMessage& message) {
  switch (message.message) {
    case WM_NOTIFY:
      return OnNotify(message, message.wParam, message.lParam);
    case WM_COMMAND:
      // The low word is the id of the control or menu item, the high word the notification code.
      return OnCommand(message, LOWORD(message.wParam), HIWORD(message.wParam));
    default:
      return OnMessage(message);
  }
}

LRESULT tqCWindow::HandleMessage(tqCMessage& message) {
  if (Dispatch(message) != 0) return message.result;
  return CallWindowProcA(previousProc, window, message.message, message.wParam, message.lParam);
}

tqCControl* OwnerDrawnControl(HWND parentWindow, LPARAM drawItem) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(drawItem);
  // A menu item's id is no child id: it may equal one and must not reach that control.
  if (item == nullptr || item->CtlType == ODT_MENU) return nullptr;
  // The cast gives null both for a window without an object and for an object that is no
  // tqCControl.
  return dynamic_cast<tqCControl*>(tqCWindow::FromHandle(GetDlgItem(parentWindow, static_cast<int>(item->CtlID))));
}

HCURSOR ForcedCursor() {
  const tqCApp* app = tqCApp::GetApp();
  return app != nullptr ? app->appCursor : nullptr;
}

LRESULT tqWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  tqCWindow* object = tqCWindow::FromHandle(handle);
  // Only a window whose object has gone without detaching gets here without one.
  if (object == nullptr) return DefWindowProcA(handle, message, wParam, lParam);
  tqCMessage record{message, wParam, lParam, 0};
  switch (message) {
    case WM_DESTROY: {
      // The object sees the message while still attached, and the answer is copied out because the
      // object may be gone by the return. Messages that follow, such as WM_NCDESTROY, go to the
      // restored procedure.
      const LRESULT result = object->HandleMessage(record);
      if (object->autoDelete != 0) {
        delete object;
      } else {
        object->Detach(false);
      }
      return result;
    }
    case WM_DRAWITEM: {
      tqCControl* control = OwnerDrawnControl(handle, lParam);
      if (control == nullptr) return object->HandleMessage(record);
      control->DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return 1;
    }
    case WM_SETCURSOR:
      if (HCURSOR cursor = ForcedCursor()) {
        SetCursor(cursor);
        // Answering 1 ends the handling here; passed on, the message would let the default
        // procedure set the class cursor again.
        return 1;
      }
      return object->HandleMessage(record);
    case WM_MOUSEMOVE:
      if (HCURSOR cursor = ForcedCursor()) SetCursor(cursor);
      return object->HandleMessage(record);
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
      if (tqCApp::GetPaletteMode() != 0) RealizePaletteAndRepaint(handle);
      return object->HandleMessage(record);
    default:
      return object->HandleMessage(record);
  }
}

tqCFrameWindow::tqCFrameWindow(const char* name) : tqCWindow(name, nullptr, 0) {
  style = WS_OVERLAPPEDWINDOW;
  if (classDescription.hIcon == nullptr) classDescription.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
}

// Closing a frame window made with new leads here through the delete at WM_DESTROY; one made on
// the stack gets here when its scope ends.
tqCFrameWindow::~tqCFrameWindow() { PostQuitMessage(0); }

int tqCFrameWindow::OnMessage(tqCMessage&) { return 0; }

std::string FormatFixed(int value, int scale) {
  char text[256];
  const char* format = nullptr;
  switch (scale) {
    case 1000:
      format = "%d.%03d";
      break;
    case 100:
      format = "%d.%02d";
      break;
    case 10:
      format = "%d.%01d";
      break;
    default:
      std::snprintf(text, sizeof text, "%d", value);
      return text;
  }
  // The sign is written on its own, so that a value between -1 and 0 keeps it.
  const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
  std::snprintf(text, sizeof text, format, static_cast<int>(magnitude / scale), static_cast<int>(magnitude % scale));
  return value < 0 ? "-" + std::string(text) : std::string(text);
}

int ParseFixed(const char* text, int scale) {
  const int whole = std::atoi(text) * scale;
  const char* point = std::strchr(text, '.');
  if (point == nullptr) return whole;
  // The fraction is added as it stands, so it needs as many digits as the scale has zeros, the
  // form FormatFixed writes: "12.05" at scale 100 is 1200 + 5 = 1205.
  const int magnitude = std::abs(whole) + std::atoi(point + 1);
  // The sign is the text's own, so that "-0.500" reads as a negative number.
  const char* first = text + std::strspn(text, " \t\n\v\f\r");
  return *first == '-' ? -magnitude : magnitude;
}

int tqCWindow::GetTextAsFixed(int scale) const {
  // One character more than the text, for the terminating zero that GetWindowTextA counts in its
  // limit.
  std::string text(static_cast<std::size_t>(std::max(0, GetWindowTextLengthA(window))) + 1, '\0');
  GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  return ParseFixed(text.c_str(), scale);
}

void tqCWindow::SetTextAsFixed(int value, int scale) { SetWindowTextA(window, FormatFixed(value, scale).c_str()); }
