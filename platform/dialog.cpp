// Dialogs: the dialog class and its default procedure, modal loops on the calling thread, keyboard navigation.
#include "platform/dialog.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "platform/controls.h"
#include "platform/gdi_draw.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"

namespace platform {
namespace {

// The state of a modal dialog's loop, kept in the dialog's extra bytes after the three dialog slots.
struct ModalState {
  // EndDialog may set this as early as WM_INITDIALOG; the loop tests it before each GetMessageA,
  // so a dialog ended that soon never waits for a message.
  bool ended = false;
  // Counts only once ended is true; a loop left in another way answers -1 instead.
  INT_PTR result = 0;
};

// The modal dialogs whose loops run on this thread, the innermost last.
thread_local std::vector<HWND> modalDialogs;

// Byte offsets into the window's extra bytes: with an 8-byte LONG_PTR the ModalState pointer lies
// at 24 and the default id at 32, so DLGWINDOWEXTRA must cover at least 40.
constexpr int kStateSlot = 3 * static_cast<int>(sizeof(LONG_PTR));
constexpr int kDefaultIdSlot = 4 * static_cast<int>(sizeof(LONG_PTR));

// One lock guards both maps below. It is allocated once and not freed, as they are, so a lookup
// still works while static objects are being destroyed at exit.
std::mutex& TemplatesLock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}

// The pointers are borrowed: a registered template must stay alive and in place for as long as its
// number may be looked up.
std::map<WORD, const DLGTEMPLATE*>& Templates() {
  static auto* templates = new std::map<WORD, const DLGTEMPLATE*>;
  return *templates;
}

// The resources behind registered templates, by the address of their header.
std::map<const DLGTEMPLATE*, const DLGRESOURCE*>& Resources() {
  static auto* resources = new std::map<const DLGTEMPLATE*, const DLGRESOURCE*>;
  return *resources;
}

// Null for a template registered without items; the dialog is then created empty. The key is the
// header's address, so a copy of a registered header finds nothing.
const DLGRESOURCE* FindResource(const DLGTEMPLATE* dialogTemplate) {
  std::lock_guard lock(TemplatesLock());
  auto found = Resources().find(dialogTemplate);
  return found == Resources().end() ? nullptr : found->second;
}

// Only numbers made into names are known. A string name gives null, which DialogBoxParamA turns
// into -1 and CreateDialogParamA into a null window.
const DLGTEMPLATE* FindTemplate(LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  std::lock_guard lock(TemplatesLock());
  auto found = Templates().find(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)));
  return found == Templates().end() ? nullptr : found->second;
}

// Dialog units: the template font's average character is 6 x 12 pixels.
constexpr int kBaseX = 6, kBaseY = 12;

LRESULT DialogClassProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefDlgProcA(dialog, message, wParam, lParam);
}

// Dialogs may be made on several threads, so call_once keeps the registration single and makes the
// others wait until it is done. The control classes come along because CreateItems makes its
// windows by class name.
void RegisterDialogClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DialogClassProc;
    // Reserves the room for the three dialog slots, the modal state and the default id.
    windowClass.cbWndExtra = DLGWINDOWEXTRA;
    windowClass.lpszClassName = WC_DIALOG;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    RegisterSystemClass(windowClass);
    RegisterControlClasses();
  });
}

void CreateItems(HWND dialog, const DLGRESOURCE& resource, HINSTANCE instance) {
  if (resource.title != nullptr) SetWindowTextA(dialog, resource.title);
  // A null item table makes no items, whatever cdit says.
  for (int i = 0; i < resource.header.cdit && resource.items != nullptr; ++i) {
    const DLGITEMTEMPLATE& item = resource.items[i];
    RECT rect{item.x, item.y, item.x + item.cx, item.y + item.cy};
    // The edges are converted, not the size, so neighbouring items still meet after rounding: x 5
    // with cx 5 becomes 7 to 15, 8 pixels wide, where 5 units alone would round to 7.
    MapDialogRect(dialog, &rect);
    // For a child window the menu argument carries the control id, which GetDlgItem searches for
    // later. The order of creation is also the tab order that GetNextDlgTabItem rebuilds.
    CreateWindowExA(item.dwExtendedStyle, item.className, item.title != nullptr ? item.title : "",
                    WS_CHILD | item.style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, dialog,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, nullptr);
    // The first default push button of the template is the dialog's default.
    const bool button = item.className != nullptr && strcasecmp(item.className, "BUTTON") == 0;
    // Zero in the slot means that no default is set yet, so later default buttons do not replace
    // the first.
    if (button && (item.style & 0x0F) == BS_DEFPUSHBUTTON && GetWindowLongA(dialog, kDefaultIdSlot) == 0)
      SetWindowLongA(dialog, kDefaultIdSlot, item.id);
  }
}

// Builds the dialog hidden, fills its slots, makes the items and only then sends WM_INITDIALOG, so
// the procedure finds every template control in place. The window is shown last, after the
// procedure has had its chance to change it.
HWND CreateFromTemplate(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND owner, DLGPROC procedure,
                        LPARAM parameter, bool modal) {
  if (dialogTemplate == nullptr) return nullptr;
  RegisterDialogClass();
  RECT rect{dialogTemplate->x, dialogTemplate->y, dialogTemplate->x + dialogTemplate->cx,
            dialogTemplate->y + dialogTemplate->cy};
  // Four horizontal units make 6 pixels and eight vertical units 12, so a template of 200 x 100
  // gets a client area of 300 x 150. The frame is added to that afterwards.
  rect = RECT{rect.left * kBaseX / 4, rect.top * kBaseY / 8, rect.right * kBaseX / 4, rect.bottom * kBaseY / 8};
  DWORD style = dialogTemplate->style & ~WS_VISIBLE;
  DWORD exStyle = dialogTemplate->dwExtendedStyle | ((style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
  AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  // Centring comes after the frame is added, so the whole window is centred: 306 pixels wide on a
  // 640 pixel screen starts at 167. The template's own position is dropped.
  if (dialogTemplate->style & DS_CENTER) {
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    rect.left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    rect.top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
  }
  HWND dialog = CreateWindowExA(exStyle, WC_DIALOG, "", style, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, owner, nullptr, instance, nullptr);
  if (dialog == nullptr) return nullptr;
  // Set only after CreateWindowExA returns, so the procedure does not see the messages sent during
  // creation; DefDlgProcA handles those alone.
  SetWindowLongA(dialog, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
  if (const DLGRESOURCE* resource = FindResource(dialogTemplate)) CreateItems(dialog, *resource, instance);
  // Must be in place before WM_INITDIALOG, or an EndDialog called there would have nowhere to
  // record its result. A modeless dialog keeps 0 here, by which EndDialog tells the two apart.
  if (modal) SetWindowLongA(dialog, kStateSlot, reinterpret_cast<LONG_PTR>(new ModalState));
  // The search reads each control's own WS_VISIBLE bit, so it works although the dialog itself is
  // still hidden.
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (procedure != nullptr && procedure(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), parameter) != 0) {
    // Answering TRUE gives the focus to the first control that takes Tab.
    first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    // Looked up again because the procedure may have added, hidden or disabled controls since the
    // first search.
    if (first != nullptr) SetFocus(first);
  }
  // The procedure may have destroyed the dialog while handling WM_INITDIALOG, so the handle is
  // checked before it is used again.
  if (!IsWindow(dialog)) return nullptr;
  if (dialogTemplate->style & WS_VISIBLE) ShowWindow(dialog, SW_SHOWNORMAL);
  return dialog;
}

bool IsInDialog(HWND dialog, HWND window) { return window == dialog || IsChild(dialog, window); }

// The id is asked for by message, so the dialog's own procedure can answer before the default
// does. The answer packs DC_HASDEFID above the id: 0x534B0005 means button 5. Without that mark
// IDOK is tried, and the result is null when no such control exists.
HWND DefaultButton(HWND dialog) {
  LRESULT defaultId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
  int id = HIWORD(static_cast<std::uintptr_t>(defaultId)) == DC_HASDEFID
               ? LOWORD(static_cast<std::uintptr_t>(defaultId))
               : IDOK;
  return GetDlgItem(dialog, id);
}

}  // namespace

void RegisterDialogTemplate(WORD id, const DLGTEMPLATE* dialogTemplate) {
  std::lock_guard lock(TemplatesLock());
  Templates()[id] = dialogTemplate;
}

// Both maps change under one lock, so no thread can find the number while its items are still
// unknown. Registering a number again replaces the earlier template.
void RegisterDialogResource(WORD id, const DLGRESOURCE* resource) {
  std::lock_guard lock(TemplatesLock());
  Templates()[id] = &resource->header;
  Resources()[&resource->header] = resource;
}

bool InModalDialog() { return !modalDialogs.empty(); }

HWND InnermostModalDialog() { return modalDialogs.empty() ? nullptr : modalDialogs.back(); }

}  // namespace platform

// Creates the dialog, disables the owner, then pumps the calling thread's messages until
// EndDialog, the window's destruction or WM_QUIT ends the loop. The caller stays blocked here
// meanwhile, and the ModalState made for the dialog is freed at the end.
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND owner, DLGPROC procedure,
                                LPARAM parameter) {
  // The owner is the top-level window of the given window, as for every owned window.
  while (owner != nullptr && (GetWindowLongA(owner, GWL_STYLE) & WS_CHILD)) owner = GetParent(owner);
  // Remembered so that an owner already disabled, for instance by an outer modal dialog, is not
  // enabled when this one closes.
  bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
  HWND dialog = platform::CreateFromTemplate(instance, dialogTemplate, owner, procedure, parameter, true);
  if (dialog == nullptr) return -1;
  // The pointer is kept locally because the extra bytes vanish with the window, while the result
  // is still read after the loop.
  auto* state = reinterpret_cast<platform::ModalState*>(GetWindowLongA(dialog, platform::kStateSlot));
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  platform::SetModalWindow(dialog, true);
  // A modal dialog must be seen even if its template lacks WS_VISIBLE, since its owner no longer
  // takes input; one already ended stays as it is.
  if (!state->ended && !IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
  MSG message{};
  bool quit = false;
  platform::modalDialogs.push_back(dialog);
  // A dialog destroyed without EndDialog also leaves the loop, and the answer is then -1.
  while (!state->ended && IsWindow(dialog)) {
    // No window filter: the thread's other windows must go on getting their messages while the
    // dialog runs.
    if (GetMessageA(&message, nullptr, 0, 0) <= 0) {
      quit = true;
      break;
    }
    // IsDialogMessageA dispatches what it accepts, so only refused messages are dispatched here;
    // doing both would deliver them twice.
    if (!IsDialogMessageA(dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  platform::modalDialogs.pop_back();
  INT_PTR result = state->ended ? state->result : -1;
  // The owner comes back before the dialog goes, so activation returns to it.
  platform::SetModalWindow(dialog, false);
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  if (owner != nullptr) SetActiveWindow(owner);
  if (IsWindow(dialog)) {
    // Cleared before the destruction, so an EndDialog called from a destroy handler does not write
    // to the state that is about to be deleted.
    SetWindowLongA(dialog, platform::kStateSlot, 0);
    DestroyWindow(dialog);
  }
  delete state;
  // This loop has consumed the WM_QUIT, so it is posted again with its exit code for the loop
  // outside to end as well.
  if (quit) PostQuitMessage(static_cast<int>(message.wParam));
  return result;
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter) {
  return DialogBoxIndirectParamA(instance, platform::FindTemplate(templateName), owner, procedure, parameter);
}

HWND CreateDialogIndirectParamA(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND owner, DLGPROC procedure,
                                LPARAM parameter) {
  return platform::CreateFromTemplate(instance, dialogTemplate, owner, procedure, parameter, false);
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter) {
  return CreateDialogIndirectParamA(instance, platform::FindTemplate(templateName), owner, procedure, parameter);
}

// Only records the result and hides the window. The modal loop destroys it after the current
// handler returns, so the procedure may go on using the handle.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  if (!IsWindow(dialog)) return FALSE;
  auto* state = reinterpret_cast<platform::ModalState*>(GetWindowLongA(dialog, platform::kStateSlot));
  if (state != nullptr) {
    state->ended = true;
    state->result = result;
  }
  ShowWindow(dialog, SW_HIDE);
  PostMessageA(dialog, WM_NULL, 0, 0);  // wakes the loop
  return TRUE;
}

// Offers each message to the dialog's procedure first; a nonzero answer means handled, and zero
// lets the defaults below run.
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongA(dialog, DWL_DLGPROC));
  if (procedure != nullptr) {
    // Cleared first, so a handler that sets no answer yields 0 and not one left by an earlier
    // message.
    SetWindowLongA(dialog, DWL_MSGRESULT, 0);
    INT_PTR handled = procedure(dialog, message, wParam, lParam);
    if (handled != 0) {
      // These answer directly; every other message's answer is the DWL_MSGRESULT slot.
      bool direct = (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_COMPAREITEM ||
                    message == WM_VKEYTOITEM || message == WM_CHARTOITEM || message == WM_QUERYDRAGICON ||
                    message == WM_INITDIALOG;
      return direct ? handled : GetWindowLongA(dialog, DWL_MSGRESULT);
    }
  }
  switch (message) {
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      // The dialog asks itself for the brush, which lets its procedure choose the background
      // colour; a null answer falls back to the button face.
      auto brush =
          reinterpret_cast<HBRUSH>(SendMessageA(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
      RECT client;
      GetClientRect(dialog, &client);
      FillRect(dc, &client, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    // Closing is turned into a Cancel command and destroys nothing, so the procedure decides what
    // happens, just as with Escape.
    case WM_CLOSE:
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return 0;
    case DM_GETDEFID: {
      LONG_PTR id = GetWindowLongA(dialog, platform::kDefaultIdSlot);
      return id != 0 ? MAKELONG(static_cast<WORD>(id), static_cast<WORD>(DC_HASDEFID)) : 0;
    }
    // Setting 0 removes the default, and Enter then falls back to IDOK.
    case DM_SETDEFID:
      SetWindowLongA(dialog, platform::kDefaultIdSlot, static_cast<LONG_PTR>(wParam));
      return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        HWND focus = GetFocus();
        // A focus already on one of the dialog's controls is kept; otherwise the first tab stop
        // takes it, or the dialog itself when there is none.
        if (focus == nullptr || !IsChild(dialog, focus)) {
          HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
          SetFocus(first != nullptr ? first : dialog);
        }
      }
      return 0;
    default:
      return DefWindowProcA(dialog, message, wParam, lParam);
  }
}

// TRUE means the message is finished, including ordinary ones dispatched at the end, so the caller
// must not dispatch it again.
BOOL IsDialogMessageA(HWND dialog, MSG* message) {
  if (message == nullptr || dialog == nullptr || message->hwnd == nullptr ||
      !platform::IsInDialog(dialog, message->hwnd)) {
    return FALSE;
  }
  const WPARAM key = message->wParam;
  // Virtual key codes of letters and digits equal their upper-case ASCII codes, so the key
  // compares directly with a character of the text.
  const bool letterOrDigit = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
  // The visible, enabled button of the dialog whose text names the key as its mnemonic ("はい(&Y)" for Y).
  auto mnemonicButton = [dialog, key]() -> HWND {
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      if (!IsWindowVisible(child) || !IsWindowEnabled(child)) continue;
      if (!(SendMessageA(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) continue;
      char text[128] = {};
      GetWindowTextA(child, text, sizeof text);
      for (const char* at = text; *at != '\0'; ++at) {
        if (*at != '&') continue;
        if (at[1] == '&') {  // "&&" is a plain ampersand
          ++at;
          continue;
        }
        // Lower case is raised to match the key code, so "&y" and "&Y" both answer to Y. Only the
        // first single ampersand counts: "A&&B(&Y)" skips the pair and names Y.
        const char named = at[1] >= 'a' && at[1] <= 'z' ? static_cast<char>(at[1] - 'a' + 'A') : at[1];
        if (static_cast<WPARAM>(static_cast<unsigned char>(named)) == key) return child;
        break;
      }
    }
    return nullptr;
  };
  if (message->message == WM_SYSKEYDOWN && letterOrDigit) {
    // Alt with a button's mnemonic presses the button whatever has the focus.
    if (HWND button = mnemonicButton()) {
      SendMessageA(button, BM_CLICK, 0, 0);
      return TRUE;
    }
  }
  if (message->message == WM_KEYDOWN) {
    // The control that has the message says which keys it wants for itself; it gets the message
    // too, so it can decide by key.
    LRESULT code = SendMessageA(message->hwnd, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message));
    // The mnemonic alone does too, unless the focused control takes typed characters.
    if (letterOrDigit && !(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS))) {
      if (HWND button = mnemonicButton()) {
        SendMessageA(button, BM_CLICK, 0, 0);
        return TRUE;
      }
    }
    switch (message->wParam) {
      case VK_TAB:
        if (!(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))) {
          // A negative key state means that Shift is held down, which reverses the direction.
          HWND next = GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0);
          if (next != nullptr) SetFocus(next);
          return TRUE;
        }
        break;
      case VK_RETURN:
        if (!(code & DLGC_WANTALLKEYS)) {
          HWND button = platform::DefaultButton(dialog);
          int id = button != nullptr ? GetDlgCtrlID(button) : IDOK;
          // Without a button the dialog still gets IDOK, with a null handle. A disabled default
          // button swallows Enter: nothing is sent, yet the key counts as handled.
          if (button == nullptr || IsWindowEnabled(button)) {
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), reinterpret_cast<LPARAM>(button));
          }
          return TRUE;
        }
        break;
      case VK_ESCAPE:
        if (!(code & DLGC_WANTALLKEYS)) {
          SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0),
                       reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
          return TRUE;
        }
        break;
      default:
        break;
    }
  }
  TranslateMessage(message);
  DispatchMessageA(message);
  return TRUE;
}

// Looks at direct children only and goes round at both ends. Hidden or disabled controls are left
// out, so the focus cannot land on them.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> stops;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    LONG_PTR style = GetWindowLongA(child, GWL_STYLE);
    if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) stops.push_back(child);
  }
  // Children are kept topmost first; the tab order is the creation order, which is the reverse.
  std::reverse(stops.begin(), stops.end());
  if (stops.empty()) return nullptr;
  auto at = std::find(stops.begin(), stops.end(), control);
  // A control that is not a stop, null included, starts from the end: the first stop going
  // forward, the last going back.
  if (at == stops.end()) return previous ? stops.back() : stops.front();
  std::size_t index = static_cast<std::size_t>(at - stops.begin());
  // Adding the size before taking 1 keeps the unsigned index from going below zero: with 3 stops,
  // back from 0 gives 2, and forward from 2 gives 0.
  return previous ? stops[(index + stops.size() - 1) % stops.size()] : stops[(index + 1) % stops.size()];
}

// The window is ignored because the base units are fixed; the factors must stay those of
// CreateFromTemplate, or the items would no longer fit the dialog.
BOOL MapDialogRect(HWND, RECT* rect) {
  if (rect == nullptr) return FALSE;
  *rect = RECT{rect->left * platform::kBaseX / 4, rect->top * platform::kBaseY / 8, rect->right * platform::kBaseX / 4,
               rect->bottom * platform::kBaseY / 8};
  return TRUE;
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) { return SetWindowTextA(GetDlgItem(dialog, id), text); }

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
  return static_cast<UINT>(GetWindowTextA(GetDlgItem(dialog, id), buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  // The same bits print either way: 0xFFFFFFFF becomes "-1" signed and "4294967295" unsigned. Both
  // extremes fit the 16 bytes.
  std::snprintf(text, sizeof text, isSigned ? "%d" : "%u", isSigned ? static_cast<int>(value) : value);
  return SetDlgItemTextA(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  char text[32] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  // At least one digit must have been read: "12abc" gives 12, "abc" fails, and "-5" fails unless
  // isSigned. A failure returns 0, so only translated tells it from a real zero.
  bool ok = end != text && (isSigned || value >= 0);
  if (translated != nullptr) *translated = ok;
  return ok ? static_cast<UINT>(value) : 0;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(GetDlgItem(dialog, id), message, wParam, lParam);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  SendDlgItemMessageA(dialog, id, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}
