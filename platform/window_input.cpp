// Input routing: the display thread picks the target window of each mouse event (capture, or the window
// under the point) and queues it raw on the window's thread, which hit-tests it when it takes it; keys go
// to the focus window. Focus, activation and capture live in the window system under its lock.
#include "platform/window_input.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>

#include "platform/message_queue.h"
#include "platform/sjis.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "platform/window_state.h"

namespace platform::windows {
namespace {

// The two threads share their input: one thread, or attached either way.
bool InputSharedLocked(DWORD first, DWORD second) {
  // Attachment is checked pair by pair and not chained: with 1-2 and 2-3 attached, threads 1 and 3
  // still do not share input.
  if (first == second) return true;
  for (const auto& [a, b] : System().attachedInput) {
    if ((a == first && b == second) || (a == second && b == first)) return true;
  }
  return false;
}

// Held (0x80) and pressed-since-last-read (0x01) bits per virtual key, shared by every thread.
std::array<std::atomic<std::uint8_t>, 256>& KeyTable() {
  static std::array<std::atomic<std::uint8_t>, 256> table{};
  return table;
}

// A press sets both bits (0x81) and a release clears only 0x80, so a key tapped between two reads
// leaves 0x01 behind for GetAsyncKeyState. The mask on the index keeps any key value inside the
// 256 entries.
void SetKey(int key, bool down) {
  std::atomic<std::uint8_t>& entry = KeyTable()[static_cast<std::size_t>(key & 0xFF)];
  if (down) {
    entry.fetch_or(0x81);
  } else {
    entry.fetch_and(static_cast<std::uint8_t>(~0x80));
  }
}

bool KeyHeld(int key) { return (KeyTable()[static_cast<std::size_t>(key & 0xFF)].load() & 0x80) != 0; }

WPARAM MouseKeysNow() {
  WPARAM keys = 0;
  if (KeyHeld(VK_LBUTTON)) keys |= MK_LBUTTON;
  if (KeyHeld(VK_RBUTTON)) keys |= MK_RBUTTON;
  if (KeyHeld(VK_MBUTTON)) keys |= MK_MBUTTON;
  if (KeyHeld(VK_SHIFT)) keys |= MK_SHIFT;
  if (KeyHeld(VK_CONTROL)) keys |= MK_CONTROL;
  return keys;
}

// The casts keep the low 16 bits, so negative coordinates survive as two's complement: x = -5, y =
// 10 packs as 0xFFFB in the low word and 0x000A in the high word. Readers must sign-extend each
// half.
LPARAM PointParameter(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// The last button press, for double clicks.
struct LastPress {
  // The message is kept along with the window so that a left press followed by a right press does
  // not pair up. A null window matches no target, which makes a default record mean "no press
  // pending".
  HWND window = nullptr;
  UINT message = 0;
  DWORD time = 0;
  POINT point{0, 0};
};

// One record serves all windows and threads. It is a plain static, so the caller must hold the
// window system's lock while using the reference.
LastPress& LastPressLocked() {
  static LastPress last;
  return last;
}

constexpr DWORD kDoubleClickMs = 500;

// Requires the window system's lock. An event for a window that has gone, or whose thread has no
// queue, is dropped.
void QueueRawLocked(HWND target, UINT message, WPARAM wParam, POINT point, bool captured) {
  std::shared_ptr<Window> window = FindWindowLocked(target);
  if (window == nullptr) return;
  std::shared_ptr<ThreadQueue> queue = QueueOfLocked(window->threadId);
  if (queue == nullptr) return;
  // Consecutive moves over one window collapse into the last queued entry, so a slow thread sees
  // the newest position instead of a backlog. Only the back entry is compared, so a move is not
  // merged across a button event and presses keep their place in the order.
  if (message == WM_MOUSEMOVE && !queue->rawMouse.empty() && queue->rawMouse.back().message == WM_MOUSEMOVE &&
      queue->rawMouse.back().target == target) {
    queue->rawMouse.back().screen = point;
    queue->rawMouse.back().wParam = wParam;
  } else {
    queue->rawMouse.push_back(RawMouse{target, message, wParam, point, captured, TickNow()});
  }
  WakeQueueLocked(*queue);
}

// Routes one mouse event at the current cursor position.
void RouteMouse(UINT message, WPARAM extra) {
  WindowSystem& system = System();
  std::lock_guard lock(system.lock);
  POINT point = system.cursor;
  WPARAM wParam = MouseKeysNow() | extra;
  // A live capture holder gets the event wherever the cursor is, before the disabled-window test
  // below. A stale capture handle falls through to ordinary routing.
  if (system.capture != nullptr && FindWindowLocked(system.capture) != nullptr) {
    QueueRawLocked(system.capture, message, wParam, point, true);
    return;
  }
  HWND top = TopLevelAtLocked(point);
  std::shared_ptr<Window> topWindow = FindWindowLocked(top);
  // A disabled top-level window (the owner of a modal dialog) takes no mouse input. The owner's other windows
  // still do, as the battle film does under its host dialog; the dialog is kept above them.
  if (topWindow == nullptr || (topWindow->style & WS_DISABLED)) return;
  // The wheel follows the focus window, not the window under the cursor, but the cursor must still
  // be over an enabled top-level window to get this far.
  HWND target = message == WM_MOUSEWHEEL && system.focus != nullptr ? system.focus : WindowAtLocked(point);
  std::shared_ptr<Window> window = FindWindowLocked(target);
  if (window == nullptr) return;
  bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
  if (press) {
    LastPress& last = LastPressLocked();
    DWORD now = TickNow();
    // Example: presses at time 1000 on (10,10) and at 1400 on (12,9) are 400 ms, 2 and 1 pixels
    // apart, so the second becomes a double click. The unsigned time difference stays right when
    // the tick count wraps.
    bool doubleClick = (window->windowClass->description.style & CS_DBLCLKS) && last.window == target &&
                       last.message == message && now - last.time <= kDoubleClickMs &&
                       std::abs(last.point.x - point.x) <= 2 && std::abs(last.point.y - point.y) <= 2;
    if (doubleClick) {
      // Clearing the record makes a third quick press start a new pair instead of counting as
      // another double click.
      last = LastPress{};
      message += 2;  // WM_xBUTTONDOWN + 2 is WM_xBUTTONDBLCLK
    } else {
      last = LastPress{target, message, now, point};
    }
  }
  QueueRawLocked(target, message, wParam, point, false);
}

// Keys enter the input queue as finished messages, stamped with the current time and cursor, and
// skip the raw stage that mouse events go through. The caller must hold the lock.
void PostKeyLocked(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<Window> window = FindWindowLocked(target);
  if (window == nullptr) return;
  std::shared_ptr<ThreadQueue> queue = QueueOfLocked(window->threadId);
  if (queue == nullptr) return;
  MSG made{target, message, wParam, lParam, TickNow(), System().cursor};
  queue->input.push_back(made);
  WakeQueueLocked(*queue);
}

// Falls back to the active window when nothing has the focus or the focus handle is stale. Null
// means the key has nowhere to go.
HWND KeyTargetLocked() {
  WindowSystem& system = System();
  if (system.focus != nullptr && FindWindowLocked(system.focus) != nullptr) return system.focus;
  if (system.active != nullptr && FindWindowLocked(system.active) != nullptr) return system.active;
  return nullptr;
}

}  // namespace

// Turns the oldest raw event into a finished message in the input queue, or drops it. The caller
// must hold the lock and have a non-empty raw queue. The lock is released while messages are sent
// and is held again on return, so the queue must outlive those calls and anything read from shared
// state before them may have changed.
void CookRawMouseLocked(std::unique_lock<std::mutex>& lock, ThreadQueue& queue) {
  RawMouse raw = queue.rawMouse.front();
  queue.rawMouse.pop_front();
  std::shared_ptr<Window> window = FindWindowLocked(raw.target);
  if (window == nullptr) return;
  // The window is settled as the message is read: a capture taken meanwhile on this thread (by the press of
  // a quick click, whose release was routed with it) takes the event.
  if (!raw.captured) {
    // A holder on another thread is left out, because this event is already in the queue of the
    // target's thread and would be delivered on the wrong one.
    std::shared_ptr<Window> holder = FindWindowLocked(System().capture);
    if (holder != nullptr && holder->threadId == window->threadId) {
      raw.target = holder->handle;
      raw.captured = true;
    }
  }
  // Window procedures run during the sends below and may call functions that take this same
  // non-recursive mutex, so holding it here would deadlock.
  lock.unlock();
  POINT client = raw.screen;
  ScreenToClient(raw.target, &client);
  MSG cooked{raw.target, raw.message, raw.wParam, PointParameter(client.x, client.y), raw.time, raw.screen};
  bool keep = true;
  if (raw.message == WM_MOUSEWHEEL) {
    // Wheel messages carry desktop coordinates, unlike the client coordinates of other client-area
    // mouse messages, and skip the hit test.
    cooked.lParam = PointParameter(raw.screen.x, raw.screen.y);
  } else if (!raw.captured) {
    LRESULT hit = SendMessageA(raw.target, WM_NCHITTEST, 0, PointParameter(raw.screen.x, raw.screen.y));
    // A child that lets the point through (a static without SS_NOTIFY) hands it to its parent.
    while (hit == HTTRANSPARENT && (GetWindowLongA(raw.target, GWL_STYLE) & WS_CHILD) &&
           GetParent(raw.target) != nullptr) {
      raw.target = GetParent(raw.target);
      hit = SendMessageA(raw.target, WM_NCHITTEST, 0, PointParameter(raw.screen.x, raw.screen.y));
    }
    // The target may have moved up to a parent, so the client position and the message's window
    // are worked out again.
    client = raw.screen;
    ScreenToClient(raw.target, &client);
    cooked.hwnd = raw.target;
    cooked.lParam = PointParameter(client.x, client.y);
    SendMessageA(raw.target, WM_SETCURSOR, reinterpret_cast<WPARAM>(raw.target),
                 MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(raw.message)));
    bool press = raw.message == WM_LBUTTONDOWN || raw.message == WM_RBUTTONDOWN || raw.message == WM_MBUTTONDOWN ||
                 raw.message == WM_LBUTTONDBLCLK || raw.message == WM_RBUTTONDBLCLK;
    if (press) {
      // Climbs only while the current window has WS_CHILD. A dialog therefore stops the climb at
      // itself, even where GetParent would return its owner.
      HWND top = raw.target;
      for (HWND up = GetParent(top); up != nullptr && (GetWindowLongA(top, GWL_STYLE) & WS_CHILD);
           up = GetParent(top)) {
        top = up;
      }
      // Activation happens before the press is queued, so the window sees its activation messages
      // ahead of the button message. A window that is already active is not asked.
      if (top != GetActiveWindow() &&
          SendMessageA(raw.target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                       MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(raw.message))) != MA_NOACTIVATE) {
        SetActiveWindow(top);
      }
    }
    if (hit == HTCLIENT &&
        (raw.message == WM_LBUTTONDOWN || raw.message == WM_RBUTTONDOWN || raw.message == WM_MBUTTONDOWN)) {
      // A press on a child tells its parent and every ancestor, unless a window on the way opts out.
      for (HWND child = raw.target; (GetWindowLongA(child, GWL_STYLE) & WS_CHILD) &&
                                    !(GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_NOPARENTNOTIFY);) {
        HWND up = GetParent(child);
        if (up == nullptr) break;
        // The position is converted afresh for each ancestor, since each expects its own client
        // coordinates.
        POINT at = raw.screen;
        ScreenToClient(up, &at);
        SendMessageA(up, WM_PARENTNOTIFY, MAKEWPARAM(static_cast<WORD>(raw.message), 0), PointParameter(at.x, at.y));
        child = up;
      }
    }
    if (hit == HTNOWHERE || hit == HTERROR || hit == HTTRANSPARENT) {
      keep = false;
    } else if (hit != HTCLIENT) {
      // The client and non-client mouse messages run in the same order, so a fixed shift maps one
      // to the other: WM_LBUTTONDOWN 0x0201 - 0x0200 + 0x00A0 = 0x00A1, WM_NCLBUTTONDOWN. The hit
      // code replaces the key flags, and the position stays in desktop coordinates.
      cooked.message = raw.message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
      cooked.wParam = static_cast<WPARAM>(hit);
      cooked.lParam = PointParameter(raw.screen.x, raw.screen.y);
      if (raw.message > WM_MBUTTONDBLCLK) keep = false;
    }
  }
  lock.lock();
  // The handlers called above may have destroyed the target, so it is looked up again before the
  // message is queued.
  if (keep && FindWindowLocked(raw.target) != nullptr) queue.input.push_back(cooked);
}

}  // namespace platform::windows

using namespace platform::windows;

// Activates the top-level window first when needed, then records the focus, then sends
// WM_KILLFOCUS and WM_SETFOCUS with the lock released. Returns the previous focus; an invalid
// handle gives null and changes nothing.
HWND SetFocus(HWND handle) {
  HWND previous;
  HWND top = nullptr;
  {
    std::lock_guard lock(System().lock);
    previous = System().focus;
    if (handle == previous) return previous;
    if (handle != nullptr) {
      std::shared_ptr<Window> window = FindWindowLocked(handle);
      if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
      }
      std::shared_ptr<Window> topWindow = TopLevelLocked(window);
      if (topWindow->handle != System().active) top = topWindow->handle;
    }
  }
  if (top != nullptr) {
    // Called outside the lock, which SetActiveWindow takes itself. Its messages let handlers move
    // the focus, so the previous focus is read again; if it is already this window, the
    // notifications must not be sent a second time.
    SetActiveWindow(top);
    std::lock_guard lock(System().lock);
    previous = System().focus;
    if (previous == handle) return previous;
  }
  {
    std::lock_guard lock(System().lock);
    // Stored before the messages go out, so a handler that asks for the focus sees the new window.
    System().focus = handle;
  }
  if (previous != nullptr && IsWindow(previous))
    SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
  if (handle != nullptr) SendMessageA(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetFocus() {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(System().focus);
  // A focus window on a thread that does not share input with the caller reads as null.
  return window != nullptr && InputSharedLocked(window->threadId, CurrentThreadId()) ? window->handle : nullptr;
}

// Raises the window, records it as active, then tells the old and the new window, in that order,
// with the lock released. Null is accepted and leaves no window active; a child or unknown handle
// is refused with null.
HWND SetActiveWindow(HWND handle) {
  HWND previous;
  {
    std::lock_guard lock(System().lock);
    WindowSystem& system = System();
    previous = system.active;
    std::shared_ptr<Window> window = FindWindowLocked(handle);
    if (handle != nullptr && (window == nullptr || (window->style & WS_CHILD))) return nullptr;
    if (window != nullptr) {
      // To the front, with the windows it owns (directly or not) above it in their order.
      std::vector<HWND> owned;
      // The list runs front to back. With C, A, B, D, where A owns B and B owns D, activating A
      // collects B and D and leaves B, D, A, C before modal dialogs are put in place. Walking the
      // whole owner chain is what finds D.
      for (HWND other : system.topLevel) {
        for (std::shared_ptr<Window> up = FindWindowLocked(other); up != nullptr && up->owner != nullptr;
             up = FindWindowLocked(up->owner)) {
          if (up->owner == handle) {
            owned.push_back(other);
            break;
          }
        }
      }
      std::erase(system.topLevel, handle);
      for (HWND other : owned) std::erase(system.topLevel, other);
      system.topLevel.insert(system.topLevel.begin(), handle);
      system.topLevel.insert(system.topLevel.begin(), owned.begin(), owned.end());
      KeepModalsAboveLocked();
      window->frameDirty = true;
    }
    // Activating the window that is already active still raises it and refreshes the picture, but
    // sends no activation messages.
    if (previous == handle) {
      NotePictureChangeLocked();
      return previous;
    }
    system.active = handle;
    if (std::shared_ptr<Window> old = FindWindowLocked(previous)) old->frameDirty = true;
    NotePictureChangeLocked();
  }
  if (previous != nullptr && IsWindow(previous)) {
    SendMessageA(previous, WM_NCACTIVATE, FALSE, 0);
    SendMessageA(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(handle));
  }
  if (handle != nullptr) {
    SendMessageA(handle, WM_NCACTIVATE, TRUE, 0);
    SendMessageA(handle, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
  }
  return previous;
}

HWND GetActiveWindow() {
  std::lock_guard lock(System().lock);
  return FindWindowLocked(System().active) != nullptr ? System().active : nullptr;
}

BOOL SetForegroundWindow(HWND window) {
  {
    std::lock_guard lock(System().lock);
    std::shared_ptr<Window> target = FindWindowLocked(window);
    if (target == nullptr || (target->style & WS_CHILD)) return FALSE;
    // Only the thread of the foreground window, or one whose input is attached to it, may hand the
    // foreground on; any other thread's request is refused.
    std::shared_ptr<Window> foreground = FindWindowLocked(System().active);
    // With no live foreground window there is no one to refuse, so any thread may take it.
    if (foreground != nullptr && !InputSharedLocked(foreground->threadId, CurrentThreadId())) return FALSE;
  }
  SetActiveWindow(window);
  return TRUE;
}

// Adds or removes one directed pair. Both threads must differ and have queues, otherwise the call
// fails with ERROR_INVALID_PARAMETER.
BOOL AttachThreadInput(DWORD attach, DWORD attachTo, BOOL on) {
  std::lock_guard lock(System().lock);
  WindowSystem& system = System();
  // The call makes the calling thread's queue, as any window call does.
  const auto hasQueue = [](DWORD thread) {
    return thread == CurrentThreadId() ? CurrentQueueLocked() != nullptr : QueueOfLocked(thread) != nullptr;
  };
  if (attach == attachTo || !hasQueue(attach) || !hasQueue(attachTo)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::pair<DWORD, DWORD> pair{attach, attachTo};
  // The order of the pair matters here although sharing works both ways: after attaching 5 to 7,
  // detaching 7 from 5 finds nothing and fails.
  const auto found = std::find(system.attachedInput.begin(), system.attachedInput.end(), pair);
  if (on) {
    // Attaching an existing pair succeeds without a second entry, so a single detach undoes
    // repeated attaches.
    if (found == system.attachedInput.end()) system.attachedInput.push_back(pair);
    return TRUE;
  }
  if (found == system.attachedInput.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  system.attachedInput.erase(found);
  return TRUE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND SetCapture(HWND handle) {
  HWND previous;
  {
    std::lock_guard lock(System().lock);
    previous = System().capture;
    // An unknown handle, null included, leaves the capture as it was; giving it up goes through
    // ReleaseCapture.
    if (FindWindowLocked(handle) == nullptr) return previous;
    System().capture = handle;
  }
  if (previous != nullptr && previous != handle && IsWindow(previous)) {
    SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
  }
  return previous;
}

BOOL ReleaseCapture() {
  HWND previous;
  {
    std::lock_guard lock(System().lock);
    previous = System().capture;
    // Cleared before WM_CAPTURECHANGED is sent, so the handler already finds no capture.
    System().capture = nullptr;
  }
  if (previous != nullptr && IsWindow(previous)) SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  std::lock_guard lock(System().lock);
  return System().capture;
}

BOOL GetCursorPos(POINT* point) {
  if (point == nullptr) return FALSE;
  std::lock_guard lock(System().lock);
  *point = System().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  // Goes down the same path as real movement, so the window under the new position also gets a
  // WM_MOUSEMOVE.
  platform::InjectMouseMove(x, y);
  return TRUE;
}

namespace {
std::atomic<HCURSOR> currentCursor{nullptr};
std::atomic<int> cursorShown{0};
}  // namespace

// Cursors are the system's shapes named by their ids; the handle is the id itself.
HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
  for (LPCSTR known : {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_UPARROW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE,
                       IDC_SIZENS, IDC_SIZEALL, IDC_NO, IDC_HAND, IDC_APPSTARTING}) {
    // Compares the pointer values, as the ids are integers carried in pointers; the name is not
    // read as a string.
    if (name == known) return reinterpret_cast<HCURSOR>(const_cast<char*>(name));
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}
HCURSOR SetCursor(HCURSOR cursor) { return currentCursor.exchange(cursor); }
HCURSOR GetCursor() { return currentCursor.load(); }
int ShowCursor(BOOL show) { return show ? ++cursorShown : --cursorShown; }

short GetAsyncKeyState(int key) {
  // Reads and clears the pressed bit in one atomic step, so two threads cannot both report the
  // same press. A key held since its press gives 0x8001 and then 0x8000; one tapped and released
  // gives 1 and then 0.
  std::uint8_t state = KeyTable()[static_cast<std::size_t>(key & 0xFF)].fetch_and(static_cast<std::uint8_t>(~0x01));
  return static_cast<short>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

// Reports only whether the key is held now, and leaves the pressed bit for GetAsyncKeyState.
short GetKeyState(int key) { return static_cast<short>(KeyHeld(key) ? 0x8000 : 0); }

void MessageBeep(UINT) {}

BOOL TranslateMessage(const MSG* message) {
  if (message == nullptr || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) return FALSE;
  WPARAM key = message->wParam;
  if (message->message == WM_SYSKEYDOWN) {
    // Alt with a letter or digit: the character of the key, for mnemonics.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
      // Letter key codes equal the capitals, so Alt+F (0x46) posts 'f' (0x66); digits pass
      // unchanged.
      WPARAM character = (key >= 'A' && key <= 'Z') ? key - 'A' + 'a' : key;
      PostMessageA(message->hwnd, WM_SYSCHAR, character, message->lParam);
    }
    return TRUE;
  }
  // Only these control keys produce WM_CHAR here. Other text arrives through InjectText, which
  // queues WM_CHAR itself.
  if (key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE) {
    PostMessageA(message->hwnd, WM_CHAR, key, message->lParam);
  }
  return TRUE;
}

void platform::InjectMouseMove(int x, int y) {
  {
    // This lock must end before RouteMouse, which takes the same mutex and reads the cursor stored
    // here.
    std::lock_guard lock(System().lock);
    System().cursor = POINT{x, y};
  }
  RouteMouse(WM_MOUSEMOVE, 0);
}

void platform::InjectMouseButton(int button, bool down) {
  // The key table changes first because RouteMouse builds the button flags from it: a left press
  // carries MK_LBUTTON and its release does not.
  SetKey(button, down);
  UINT base = button == VK_RBUTTON ? WM_RBUTTONDOWN : button == VK_MBUTTON ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
  // Each button's release message is its press message plus one, as in WM_LBUTTONDOWN 0x0201 and
  // WM_LBUTTONUP 0x0202.
  RouteMouse(down ? base : base + 1, 0);
}

void platform::InjectMouseWheel(int delta) {
  // The signed delta sits in the high word, leaving the low word for key flags: -120 becomes
  // 0xFF88 and then 0xFF880000.
  RouteMouse(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(delta)) << 16);
}

void platform::InjectKey(int virtualKey, bool down) {
  // Recorded even when no window takes the key, and before the Alt tests below, which must see the
  // new state.
  SetKey(virtualKey, down);
  std::lock_guard lock(System().lock);
  HWND target = KeyTargetLocked();
  if (target == nullptr) return;
  // Low bits hold a repeat count of 1; a release also sets bits 30 and 31, for previously down and
  // now going up.
  LPARAM flags = down ? 1 : static_cast<LPARAM>(0xC0000001u);
  // Keys with Alt held, Alt itself and F10 are system keys.
  bool system = virtualKey == VK_MENU || virtualKey == VK_F10 || KeyHeld(VK_MENU);
  if (KeyHeld(VK_MENU) && virtualKey != VK_MENU) flags |= 0x20000000;  // the context code: Alt is down
  // With Alt held, pressing F sends WM_SYSKEYDOWN with flags 0x20000001. If Alt is released first,
  // F's release is a plain WM_KEYUP.
  UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  PostKeyLocked(target, message, static_cast<WPARAM>(virtualKey), flags);
}

void platform::InjectText(std::string_view utf8) {
  std::string sjis;
  // Characters CP932 lacks convert to '?', which is dropped rather than typed.
  for (std::size_t i = 0; i < utf8.size();) {
    // The lead byte gives the length of the UTF-8 sequence: 0xE3 starts three bytes. A sequence
    // cut off at the end is harmless to the slice, since substr stops at the end of the text.
    std::size_t length = 1;
    auto lead = static_cast<std::uint8_t>(utf8[i]);
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    std::string_view character = utf8.substr(i, length);
    std::string converted = Utf8ToSjis(character);
    if (converted != "?" || character == "?") sjis += converted;
    i += length;
  }
  std::lock_guard lock(System().lock);
  HWND target = KeyTargetLocked();
  if (target == nullptr) return;
  // A double-byte character goes out as two WM_CHAR messages, lead byte first: 0x82 then 0xA0. The
  // unsigned cast stops such bytes from sign-extending, and holding the lock over the loop keeps
  // other input from landing between them.
  for (char byte : sjis) PostKeyLocked(target, WM_CHAR, static_cast<std::uint8_t>(byte), 1);
}

void platform::InjectClick(int x, int y, int button) {
  // The move comes first because button events are routed at the stored cursor position.
  InjectMouseMove(x, y);
  InjectMouseButton(button, true);
  InjectMouseButton(button, false);
}

// Runs its own message loop until the button is released, Escape is pressed, the capture is lost
// or WM_QUIT arrives. The start point is the desktop position where the drag began.
void platform::RunMoveLoop(HWND handle, POINT start) {
  RECT origin;
  GetWindowRect(handle, &origin);
  HWND parent = (GetWindowLongA(handle, GWL_STYLE) & WS_CHILD) ? GetParent(handle) : nullptr;
  POINT topLeft{origin.left, origin.top};
  // SetWindowPos places a child relative to its parent's client area, so the starting corner is
  // converted to match.
  if (parent != nullptr) ScreenToClient(parent, &topLeft);
  SetCapture(handle);
  SendMessageA(handle, WM_ENTERSIZEMOVE, 0, 0);
  MSG message{};
  while (GetCapture() == handle && GetMessageA(&message, nullptr, 0, 0) > 0) {
    // A release queued before the capture was taken (a quick click) comes over the caption, as WM_NCLBUTTONUP.
    const bool release = message.message == WM_LBUTTONUP || message.message == WM_NCLBUTTONUP;
    if (message.message == WM_MOUSEMOVE || release) {
      POINT now;
      GetCursorPos(&now);
      // Measured from the starting corner each time, so adjustments made by a WM_MOVING handler do
      // not add up. With the corner at (100,50), a start of (110,60) and the cursor at (130,65),
      // the new corner is (120,55).
      RECT moved{topLeft.x + now.x - start.x, topLeft.y + now.y - start.y, 0, 0};
      moved.right = moved.left + (origin.right - origin.left);
      moved.bottom = moved.top + (origin.bottom - origin.top);
      SendMessageA(handle, WM_MOVING, 0, reinterpret_cast<LPARAM>(&moved));
      // Uses the rectangle after the handler has had a chance to change it, but only its corner:
      // SWP_NOSIZE ignores any new size.
      SetWindowPos(handle, nullptr, moved.left, moved.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (release) break;
      continue;
    }
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
      // Escape puts the window back where the drag began.
      SetWindowPos(handle, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // This loop has consumed the quit message, so it is posted again with its exit code for the
  // outer loop to see.
  if (message.message == WM_QUIT) PostQuitMessage(static_cast<int>(message.wParam));
  // Released only if still held here; when another window has taken the capture, it must keep it.
  if (GetCapture() == handle) ReleaseCapture();
  SendMessageA(handle, WM_EXITSIZEMOVE, 0, 0);
}
