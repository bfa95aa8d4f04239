// Window attributes: texts, window longs, properties, visibility and enabling, and the default procedure.
#include <cstring>
#include <memory>
#include <string>

#include "platform/gdi_draw.h"
#include "platform/menu.h"
#include "platform/message_queue.h"
#include "platform/scroll_bar.h"
#include "platform/sjis.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"
#include "platform/window_state.h"

namespace platform::windows {

// Reads and changes the records of windows, and supplies the behaviour a window has when its own
// procedure passes a message on. Records are looked up by handle under System().lock, and messages
// are sent after that lock is released, so a window procedure can call back into these functions.
// Texts travel as messages: SetWindowTextA and GetWindowTextA send them, and DefWindowProcA
// reaches the stored text if the window's procedure lets them through. Visibility is found by
// climbing from child to parent until a hidden window or a top-level one is met.
bool IsVisibleLocked(const Window& window) {
  const Window* current = &window;
  for (;;) {
    if (!(current->style & WS_VISIBLE)) return false;
    // A top-level window ends the climb; its owner's visibility plays no part.
    if (!(current->style & WS_CHILD) || current->parent == nullptr) return true;
    std::shared_ptr<Window> parent = FindWindowLocked(current->parent);
    if (parent == nullptr) return true;
    // The shared pointer ends with this pass, so the raw one relies on the caller's lock to keep
    // the record in place.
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
  // Atom 123 becomes "#123", so it names the same property as the string "#123".
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  return SjisToLowerAscii(name);
}

// Goes through the signed 32-bit LONG, so a style with its top bit set, such as WS_POPUP, comes
// out negative in the wider LONG_PTR. Cast back to DWORD before comparing whole values.
LONG_PTR StyleValue(DWORD style) { return static_cast<LONG>(style); }

// One byte is kept back for the terminator, so a buffer of 5 takes at most 4 bytes of text. The
// answer leaves the terminator out.
int CopyText(const std::string& text, LPSTR buffer, std::size_t bufferSize) {
  if (buffer == nullptr || bufferSize == 0) return 0;
  std::size_t length = SjisCutLength(text, bufferSize - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

// A hidden window ends the descent, since nothing below it can be seen even if its children carry
// WS_VISIBLE.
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
  // Sent as a message so that a control with a text of its own can handle it instead of the
  // default procedure.
  return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int GetWindowTextA(HWND window, LPSTR buffer, int bufferSize) {
  if (buffer == nullptr || bufferSize <= 0) return 0;
  // Leaves an empty string for the caller when the window's procedure does not fill the buffer.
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

// Zero can be a stored value as well as a failure. A successful call leaves the last error alone,
// so a caller who must tell them apart clears it first.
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
      // One index serves two relations: the parent for a child, the owner for any other window.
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
  // A whole LONG_PTR must fit: with 8-byte pointers and 8 extra bytes, index 0 passes and index 4
  // fails as 4 + 8 > 8. Unknown negative indexes are caught first, before the cast would turn them
  // into huge offsets.
  if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > window->extraBytes.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  LONG_PTR value;
  // Copied bytewise because the index need not be aligned for a LONG_PTR.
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
      // Only the pointer is swapped. Whoever subclasses a window keeps the answer and passes
      // messages on to it through CallWindowProcA.
      window->procedure = reinterpret_cast<WNDPROC>(value);
      return previous;
    case GWL_HINSTANCE:
      previous = reinterpret_cast<LONG_PTR>(window->instance);
      window->instance = reinterpret_cast<HINSTANCE>(value);
      return previous;
    case GWL_HWNDPARENT:
      // A child's parent is answered but not changed here; only an owner can be replaced.
      if (window->style & WS_CHILD) return reinterpret_cast<LONG_PTR>(window->parent);
      previous = reinterpret_cast<LONG_PTR>(window->owner);
      window->owner = reinterpret_cast<HWND>(value);
      return previous;
    case GWL_STYLE:
      previous = StyleValue(window->style);
      // Stores the bits and nothing more: no message is sent and nothing is invalidated, unlike a
      // change of WS_VISIBLE through ShowWindow.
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

namespace {

// The default hit test: the parts of the flat frame, caption, menu bar and scroll bars.
LRESULT DefaultHitTest(HWND handle, POINT screen) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) return HTNOWHERE;
  std::shared_ptr<Window> top = TopLevelLocked(window);
  POINT offset = OffsetInTopLocked(*window);
  // From screen to window coordinates: the top-level window's place and this window's offset
  // inside it are taken off, so 0,0 is the outer corner of the frame.
  int x = screen.x - top->x - offset.x, y = screen.y - top->y - offset.y;
  if (x < 0 || y < 0 || x >= window->width || y >= window->height) return HTNOWHERE;
  RECT insets = InsetsLocked(*window);
  // The client area is settled first; the tests after it divide up the frame from the outside
  // inwards.
  if (x >= insets.left && y >= insets.top && x < window->width - insets.right && y < window->height - insets.bottom) {
    return HTCLIENT;
  }
  // The left inset holds the border plus the sunken edges, so these come off again: an inset of 3
  // with WS_EX_CLIENTEDGE leaves a border of 1.
  int border =
      insets.left - ((window->exStyle & WS_EX_CLIENTEDGE) ? 2 : 0) - ((window->exStyle & WS_EX_STATICEDGE) ? 1 : 0);
  if (x < border || y < border || x >= window->width - border || y >= window->height - border) return HTBORDER;
  int below = border;
  if ((window->style & WS_CAPTION) == WS_CAPTION) {
    int caption = (window->exStyle & WS_EX_TOOLWINDOW) ? platform::kToolCaptionHeight : platform::kCaptionHeight;
    if (y < below + caption) {
      // The close button is a square as wide as the caption is high. In a window 200 wide with a
      // border of 1 and a caption of 18, x from 181 to 198 hits it.
      if ((window->style & WS_SYSMENU) && x >= window->width - border - caption) return HTCLOSE;
      return HTCAPTION;
    }
    below += caption;
  }
  // The id slot of a window that is not a child stands for its menu, so a nonzero value means a
  // menu bar below the caption.
  if (!(window->style & WS_CHILD) && window->id != 0 && y < below + platform::kMenuBarHeight) return HTMENU;
  // Tested before the horizontal bar, so the corner where both bars meet counts as vertical.
  if ((window->style & WS_VSCROLL) && x >= window->width - insets.right) return HTVSCROLL;
  if ((window->style & WS_HSCROLL) && y >= window->height - insets.bottom) return HTHSCROLL;
  return HTBORDER;
}

// The words are signed, as a point can lie left of or above the origin: 0xFFFF means -1.
POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
               static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
}

LRESULT EraseBackground(HWND handle, HDC dc) {
  HBRUSH brush;
  {
    // Held just long enough to read the brush; measuring and filling happen after its release.
    std::lock_guard lock(System().lock);
    std::shared_ptr<Window> window = FindWindowLocked(handle);
    if (window == nullptr) return 0;
    brush = window->windowClass->description.hbrBackground;
  }
  // Zero tells the sender that the background was not erased.
  if (brush == nullptr) return 0;
  RECT client;
  GetClientRect(handle, &client);
  FillRect(dc, &client, brush);
  return 1;
}

}  // namespace

LRESULT DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(handle);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // The empty pair marks the window as painted; without it WM_PAINT would keep coming.
      BeginPaint(handle, &paint);
      EndPaint(handle, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return EraseBackground(handle, reinterpret_cast<HDC>(wParam));
    case WM_NCHITTEST:
      return DefaultHitTest(handle, PointOf(lParam));
    case WM_NCLBUTTONDOWN:
      // A press on the close button matches none of these cases; WM_NCLBUTTONUP acts on it.
      if (wParam == static_cast<WPARAM>(HTCAPTION)) {
        platform::RunMoveLoop(handle, PointOf(lParam));
      } else if (wParam == static_cast<WPARAM>(HTMENU)) {
        platform::TrackMenuBar(handle, PointOf(lParam));
      } else if (wParam == static_cast<WPARAM>(HTVSCROLL) || wParam == static_cast<WPARAM>(HTHSCROLL)) {
        platform::TrackScrollBar(handle, wParam == static_cast<WPARAM>(HTVSCROLL) ? SB_VERT : SB_HORZ, PointOf(lParam));
      }
      return 0;
    case WM_NCLBUTTONUP:
      // Closing goes from WM_SYSCOMMAND to WM_CLOSE to DestroyWindow, and the window's procedure
      // can stop it at either message.
      if (wParam == static_cast<WPARAM>(HTCLOSE)) SendMessageA(handle, WM_SYSCOMMAND, SC_CLOSE, lParam);
      return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR: {
      // Alt pressed and let go alone, F10, or Alt with a mnemonic opens the top-level window's menu bar.
      static thread_local bool altAlone = false;
      WPARAM command = 0;
      bool keyMenu = false;
      if (message == WM_SYSKEYDOWN) {
        // Bit 30 marks auto-repeat. Without this test, a held Alt repeating after another key had
        // cleared altAlone would set it again.
        bool repeat = (lParam & 0x40000000) != 0;
        if (wParam == VK_MENU) {
          if (!repeat) altAlone = true;
        } else {
          altAlone = false;
        }
      } else if (message == WM_SYSKEYUP) {
        // The menu opens on release, since only then is it known that no other key came between.
        // For F10 that does not matter.
        keyMenu = (wParam == VK_MENU && altAlone) || wParam == VK_F10;
        altAlone = false;
      } else {
        // Alt+Space is left out; any other character goes on as the mnemonic, so Alt+F arrives as
        // command 'f'. Alt alone and F10 send 0.
        keyMenu = wParam != VK_SPACE;
        command = wParam;
      }
      if (!keyMenu) return 0;
      // The key reaches the focused window, often a control, so the climb looks for the window
      // that can own a menu bar.
      HWND top = handle;
      while ((GetWindowLongA(top, GWL_STYLE) & WS_CHILD) && GetParent(top) != nullptr) top = GetParent(top);
      SendMessageA(top, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(command));
      return 0;
    }
    case WM_SYSCOMMAND:
      // The low four bits of the command are masked off before comparing, so 0xF063 still counts
      // as SC_CLOSE (0xF060).
      if ((wParam & 0xFFF0) == SC_KEYMENU) platform::TrackMenuBarByKey(handle, static_cast<char>(lParam & 0xFF));
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(handle, WM_CLOSE, 0, 0);
      if ((wParam & 0xFFF0) == SC_MINIMIZE) ShowWindow(handle, SW_MINIMIZE);
      if ((wParam & 0xFFF0) == SC_RESTORE) ShowWindow(handle, SW_RESTORE);
      return 0;
    case WM_SETCURSOR: {
      // The parent may set the cursor first; otherwise the class cursor in the client area, the arrow
      // elsewhere.
      HWND parent = (GetWindowLongA(handle, GWL_STYLE) & WS_CHILD) ? GetParent(handle) : nullptr;
      if (parent != nullptr && SendMessageA(parent, WM_SETCURSOR, wParam, lParam) != 0) return TRUE;
      // Kept signed, because HTERROR and HTTRANSPARENT are negative and would not match as plain
      // words.
      auto hit = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      if (hit == HTCLIENT) {
        HCURSOR cursor = nullptr;
        {
          std::lock_guard lock(System().lock);
          if (std::shared_ptr<Window> window = FindWindowLocked(handle))
            cursor = window->windowClass->description.hCursor;
        }
        // A parent using this default has already set its own class cursor by now. The child's
        // replaces it, and a child without one keeps the parent's.
        if (cursor != nullptr) SetCursor(cursor);
      } else if (hit != HTERROR && hit != HTNOWHERE && hit != HTTRANSPARENT) {
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
      }
      return FALSE;
    }
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(handle)) {
        HWND focus = GetFocus();
        // Focus already on this window or inside it stays there, so activation does not take it
        // from a control.
        if (focus == nullptr || (focus != handle && !IsChild(handle, focus))) SetFocus(handle);
      }
      return 0;
    case WM_NCACTIVATE:
      return TRUE;
    case WM_WINDOWPOSCHANGED: {
      // WM_MOVE and WM_SIZE are born here: a procedure that handles WM_WINDOWPOSCHANGED without
      // passing it on receives neither from this path.
      const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (position == nullptr) return 0;
      if (!(position->flags & SWP_NOMOVE)) {
        // Reports the client area's corner, not the frame's: in screen coordinates, or in the
        // parent's client coordinates for a child.
        POINT origin{0, 0};
        ClientToScreen(handle, &origin);
        HWND parent = (GetWindowLongA(handle, GWL_STYLE) & WS_CHILD) ? GetParent(handle) : nullptr;
        if (parent != nullptr) ScreenToClient(parent, &origin);
        SendMessageA(handle, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
      }
      if (!(position->flags & SWP_NOSIZE)) {
        RECT client;
        GetClientRect(handle, &client);
        WPARAM kind = IsIconic(handle) ? SIZE_MINIMIZED : IsZoomed(handle) ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessageA(handle, WM_SIZE, kind,
                     MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
      }
      return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR:
      // The sender draws with this device context afterwards, so the colours are set on it and the
      // matching brush is the answer.
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
      SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
      SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_MOUSEWHEEL: {
      HWND parent = (GetWindowLongA(handle, GWL_STYLE) & WS_CHILD) ? GetParent(handle) : nullptr;
      // Climbs one parent at a time until a procedure handles the wheel or a window without a
      // parent ends it.
      return parent == nullptr ? 0 : SendMessageA(parent, message, wParam, lParam);
    }
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      // The text messages leave the switch for the locked part below; the other cases return
      // before it, so none sends a message while holding this lock.
      break;
    default:
      return 0;
  }
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) return 0;
  if (message == WM_SETTEXT) {
    // A null text is stored as an empty one.
    window->text = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
    // The caption shows the text, so the frame has to be drawn again.
    window->frameDirty = true;
    NotePictureChangeLocked();
    return TRUE;
  }
  if (message == WM_GETTEXT) return CopyText(window->text, reinterpret_cast<LPSTR>(lParam), wParam);
  // Counts bytes without the terminator, so a double-byte character adds two.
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
    // A name keeps one entry: setting it again replaces the value, and the old one is neither
    // freed nor answered.
    if (existing == key) {
      stored = value;
      return TRUE;
    }
  }
  window->properties.emplace_back(std::move(key), value);
  return TRUE;
}

// Null means no such property, but a property stored with a null value gives the same answer.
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
      // The value is handed back to the caller, who has to release whatever it refers to.
      HANDLE stored = entry->second;
      window->properties.erase(entry);
      return stored;
    }
  }
  return nullptr;
}

// Works in three steps: read the state under the lock, send WM_SHOWWINDOW without it, then change
// the style under it again. The answer is the earlier visibility, not success.
BOOL ShowWindow(HWND handle, int command) {
  bool wasVisible, visible, topLevel;
  {
    std::lock_guard lock(System().lock);
    std::shared_ptr<Window> window = FindWindowLocked(handle);
    if (window == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    wasVisible = (window->style & WS_VISIBLE) != 0;
    topLevel = !(window->style & WS_CHILD);
  }
  // Minimizing counts as showing, so SW_MINIMIZE on a hidden window also sends WM_SHOWWINDOW with
  // TRUE.
  visible = command != SW_HIDE;
  if (visible != wasVisible) SendMessageA(handle, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
  HWND nextActive = nullptr;
  {
    std::lock_guard lock(System().lock);
    std::shared_ptr<Window> window = FindWindowLocked(handle);
    // The handler of WM_SHOWWINDOW may have destroyed the window, so the record is looked up
    // afresh.
    if (window == nullptr) return wasVisible;
    DWORD& style = window->style;
    switch (command) {
      case SW_HIDE:
        style &= ~WS_VISIBLE;
        break;
      case SW_SHOWMINIMIZED:
      case SW_MINIMIZE:
      case SW_SHOWMINNOACTIVE:
        // Minimized and maximized exclude each other; each of these cases clears the opposite
        // flag.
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
    // Only a change from hidden to shown repaints the tree; showing a visible window again
    // invalidates nothing here.
    if (!wasVisible && (style & WS_VISIBLE)) InvalidateShownTreeLocked(*window);
    if (wasVisible && !(style & WS_VISIBLE)) {
      if (!topLevel) {
        // What the child covered shows again: the parent and the siblings below it repaint there.
        if (std::shared_ptr<Window> parent = FindWindowLocked(window->parent)) {
          InvalidateUncoveredLocked(*parent, platform::Region(RECT{window->x, window->y, window->x + window->width,
                                                                   window->y + window->height}));
        }
      }
      // Climbs from the focused window through its parents. If the window being hidden is met on
      // the way, the focus lies on it or inside it and is dropped, so keys do not go to something
      // unseen.
      for (std::shared_ptr<Window> up = FindWindowLocked(System().focus); up != nullptr;
           up = (up->style & WS_CHILD) ? FindWindowLocked(up->parent) : nullptr) {
        if (up->handle == handle) {
          System().focus = nullptr;
          break;
        }
      }
      // Only noted here; the owner is activated once the lock is released.
      if (System().active == handle) nextActive = window->owner;
    }
    NotePictureChangeLocked();
  }
  bool activates = command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_RESTORE ||
                   command == SW_SHOWMAXIMIZED || command == SW_SHOWDEFAULT;
  // SW_SHOWNA, SW_SHOWNOACTIVATE and the minimizing commands leave the active window alone.
  // SW_SHOW activates a top-level window even if it was already visible.
  if (topLevel && visible && activates) SetActiveWindow(handle);
  if (topLevel && !visible && nextActive != nullptr) SetActiveWindow(nextActive);
  return wasVisible;
}

BOOL IsWindowVisible(HWND handle) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  return window != nullptr && IsVisibleLocked(*window);
}

// An unknown handle reads as style 0, so the answer is FALSE with the last error set.
BOOL IsIconic(HWND handle) { return (GetWindowLongA(handle, GWL_STYLE) & WS_MINIMIZE) != 0; }

BOOL IsZoomed(HWND handle) { return (GetWindowLongA(handle, GWL_STYLE) & WS_MAXIMIZE) != 0; }

// Answers whether the window was disabled before, so FALSE is also the normal result for a window
// that was enabled.
BOOL EnableWindow(HWND handle, BOOL enable) {
  bool wasDisabled;
  {
    std::lock_guard lock(System().lock);
    std::shared_ptr<Window> window = FindWindowLocked(handle);
    if (window == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    wasDisabled = (window->style & WS_DISABLED) != 0;
    if (enable) {
      window->style &= ~WS_DISABLED;
    } else {
      window->style |= WS_DISABLED;
      // A disabled window must not keep the keyboard; a focus on one of its children is not
      // touched.
      if (System().focus == handle) System().focus = nullptr;
    }
  }
  // Equal means nothing changed: enabling an enabled window compares false with false, and
  // WM_ENABLE is not sent.
  if (wasDisabled == !enable) return wasDisabled;
  SendMessageA(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND handle) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  // Looks at the window's own flag only; a disabled parent does not count, whereas IsWindowVisible
  // does climb the parents.
  return window != nullptr && !(window->style & WS_DISABLED);
}
