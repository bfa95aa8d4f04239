// Combo boxes: the items live in a drop-down list (a "ComboLBox" popup that reports to the combo), the face
// shows the chosen item or holds an edit field; opening, choosing and closing are told to the parent with
// CBN_DROPDOWN, then CBN_SELENDOK (or CBN_SELENDCANCEL), CBN_CLOSEUP and CBN_SELCHANGE.
#include "platform/combo_box.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "platform/control_support.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_text.h"
#include "platform/list_box.h"
#include "platform/owner_draw.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_paint.h"

namespace platform {
namespace {

// Runs a combo box as a face window, a separate popup list and, in the styles that allow typing,
// an edit child. ComboProc receives the messages: most CB_ requests go through ToList to the list,
// which holds the items and the selection, and ShowChosen then copies the chosen text to the face.
// Drop and CloseUp open and close the list and notify the parent, while the list and edit report
// back through WM_COMMAND. ComboState ties the parts together; OnCreate fills it, WM_DESTROY ends
// the list and WM_NCDESTROY frees the state.
constexpr int kButtonWidth = 16;
constexpr int kEditId = 1001;

// Heights are in pixels: faceHeight is the closed box, dropHeight the most the open list may take,
// borders included, unless a single row needs more. chosenWhenDropped is the selection to return
// to on a cancel, with -1 for none. focused stays true while the focus moves on from the combo to
// its own edit field.
struct ComboState {
  HWND list = nullptr;
  HWND edit = nullptr;
  int dropHeight = 0;
  int faceHeight = 0;
  int chosenWhenDropped = -1;
  bool dropped = false;
  bool focused = false;
  bool keyboardInList = false;  // keys moved the dropped list's selection: it stays open
  bool extendedUi = false;
};

ComboState& StateOf(HWND window) { return controls::StateOf<ComboState>(window); }
// Answers CB_ERR while there is no list, which is the case before OnCreate has made it and after
// WM_DESTROY. The list's own errors can pass through unchanged, as LB_ERR and CB_ERR are both -1.
LRESULT ToList(const ComboState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  return state.list != nullptr ? SendMessageA(state.list, message, wParam, lParam) : CB_ERR;
}

void Notify(HWND window, WORD code) { controls::NotifyCommand(GetParent(window), window, code); }

// Asks for the length first and answers an empty string when the list reports an error, as for an
// index out of range.
std::string ItemText(const ComboState& state, int index) {
  LRESULT length = ToList(state, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  // The spare bytes beyond the terminator leave room for a pointer-sized value, which LB_GETTEXT
  // can deliver in place of text for owner-drawn items without strings.
  std::string text(static_cast<std::size_t>(length) + sizeof(ULONG_PTR) + 1, '\0');
  ToList(state, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// The face shows the chosen item: its text goes into the window text (or the edit field).
void ShowChosen(HWND window, ComboState& state) {
  auto chosen = static_cast<int>(ToList(state, LB_GETCURSEL, 0, 0));
  std::string text = chosen >= 0 ? ItemText(state, chosen) : std::string();
  if (state.edit != nullptr) {
    SetWindowTextA(state.edit, text.c_str());
    // Selects the whole text, so that typing replaces the choice.
    SendMessageA(state.edit, EM_SETSEL, 0, -1);
  } else {
    // Stores the text directly in the window instead of sending WM_SETTEXT through the window
    // procedure; PaintFace reads it back with TextOf.
    DefWindowProcA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  InvalidateRect(window, nullptr, TRUE);
}

void Drop(HWND window, ComboState& state) {
  if (state.dropped || state.list == nullptr) return;
  // The parent hears of the opening before the rows are counted and measured, so items it adds in
  // answer to CBN_DROPDOWN are included in the height.
  Notify(window, CBN_DROPDOWN);
  state.dropped = true;
  state.chosenWhenDropped = static_cast<int>(ToList(state, LB_GETCURSEL, 0, 0));
  RECT face;
  GetWindowRect(window, &face);
  int rowHeight = static_cast<int>(ToList(state, LB_GETITEMHEIGHT, 0, 0));
  int rows = static_cast<int>(ToList(state, LB_GETCOUNT, 0, 0));
  // The 2 is the one-pixel border above and below the rows; at least one row has to fit.
  int height = std::max(state.dropHeight, rowHeight + 2);
  if (!(GetWindowLongA(window, GWL_STYLE) & CBS_NOINTEGRALHEIGHT)) {
    // Shrinks the list to its items, then cuts it to whole rows. With rows of 16 and a dropHeight
    // of 100, three items give 3 * 16 + 2 = 50, while twenty give 100 first and then 98 / 16 = 6
    // rows, so 98. An empty list keeps the height of one row.
    height = std::min(height, std::max(1, rows) * rowHeight + 2);
    height = std::max(rowHeight + 2, (height - 2) / std::max(1, rowHeight) * rowHeight + 2);
  }
  int top = face.bottom;
  if (top + height > GetSystemMetrics(SM_CYSCREEN)) top = face.top - height;  // opens upwards at the bottom
  // The list is shown without being activated, so the keyboard focus stays with the combo or its
  // edit field and OnKey can go on steering the list.
  SetWindowPos(state.list, HWND_TOPMOST, face.left, top, face.right - face.left, height,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  if (state.chosenWhenDropped >= 0) ToList(state, LB_SETTOPINDEX, static_cast<WPARAM>(state.chosenWhenDropped), 0);
  // Mouse input goes to the list while it is open, even outside its bounds; CloseUp ends this.
  SetCapture(state.list);
  InvalidateRect(window, nullptr, TRUE);
}

// Closes the list; a cancel puts the selection back as it was when the list opened.
void CloseUp(HWND window, ComboState& state, bool ok) {
  if (!state.dropped) return;
  // Cleared before anything is sent, because the calls below can lead back here, for example when
  // the parent moves the focus in answer to a notification; the nested call then stops at the test
  // above.
  state.dropped = false;
  if (!ok) ToList(state, LB_SETCURSEL, static_cast<WPARAM>(state.chosenWhenDropped), 0);
  Notify(window, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
  // Releases the capture only if the list still has it, so a capture taken by another window in
  // the meantime is left alone.
  if (GetCapture() == state.list) ReleaseCapture();
  ShowWindow(state.list, SW_HIDE);
  InvalidateRect(window, nullptr, TRUE);
  Notify(window, CBN_CLOSEUP);
}

void PaintFace(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  ComboState& state = StateOf(window);
  RECT client;
  GetClientRect(window, &client);
  DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  bool enabled = IsWindowEnabled(window) != FALSE;
  RECT button{client.right - kButtonWidth, client.top, client.right, client.bottom};
  RECT face{client.left, client.top, button.left, client.bottom};
  // With an edit field, the child paints the text itself and only the button is drawn here.
  if (state.edit == nullptr) {
    HBRUSH background = controls::AskColours(window, dc, WM_CTLCOLORLISTBOX);
    const LOGBRUSH* fill = BrushOf(background);
    if (fill != nullptr && fill->lbStyle != BS_NULL) FillRect(dc, &face, background);
    auto chosen = static_cast<int>(ToList(state, LB_GETCURSEL, 0, 0));
    // While the list is open, the highlight belongs to the row in the list and not to the face.
    bool highlight = state.focused && !state.dropped;
    RECT item = face;
    InflateRect(&item, -1, -1);
    if (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
      // With nothing chosen, the item number -1 goes out as 0xFFFFFFFF and the item data as 0, so
      // the parent has to expect a face without an item.
      DRAWITEMSTRUCT draw{
          ODT_COMBOBOX,
          static_cast<UINT>(GetDlgCtrlID(window)),
          static_cast<UINT>(chosen),
          ODA_DRAWENTIRE,
          ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0u) | (enabled ? 0u : ODS_DISABLED),
          window,
          dc,
          item,
          chosen >= 0 ? static_cast<ULONG_PTR>(ToList(state, LB_GETITEMDATA, static_cast<WPARAM>(chosen), 0)) : 0};
      SendMessageA(GetParent(window), WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(window)),
                   reinterpret_cast<LPARAM>(&draw));
    } else {
      HGDIOBJ oldFont = SelectObject(dc, controls::FontOf(window));
      SetBkMode(dc, TRANSPARENT);
      if (highlight) {
        FillRect(dc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      } else if (!enabled) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      }
      std::string text = controls::TextOf(window);
      RECT textRect{item.left + 2, item.top, item.right, item.bottom};
      DrawTextA(dc, text.c_str(), -1, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      SelectObject(dc, oldFont);
    }
  }
  FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
  RECT edge = button;
  DrawEdge(dc, &edge, state.dropped ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  // The arrow moves one pixel right and down while the list is open, to match the sunken edge. For
  // a button from 104 to 120 and 22 high, the closed state gives the centre 112, 11 and the
  // corners 108, 9 and 116, 9 and 112, 13.
  int cx = (button.left + button.right) / 2 + (state.dropped ? 1 : 0);
  int cy = (button.top + button.bottom) / 2 + (state.dropped ? 1 : 0);
  POINT arrow[3] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
  HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  // Without a pen the polygon is filled only, so no outline in another colour surrounds the arrow.
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Polygon(dc, arrow, 3);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  EndPaint(window, &paint);
}

// Builds the parts in a fixed order: the list comes first because its row height decides the
// height of the face, and the edit field is then fitted into that face.
void OnCreate(HWND window, const CREATESTRUCTA* create) {
  ComboState& state = StateOf(window);
  DWORD style = static_cast<DWORD>(create->style);
  // The scroll-bar styles belong to the dropped list: the closed box keeps its whole width for the choice and
  // its button.
  if (style & (WS_VSCROLL | WS_HSCROLL)) SetWindowLongA(window, GWL_STYLE, style & ~(WS_VSCROLL | WS_HSCROLL));
  // The owner-draw bits have the same values for combos and lists and are passed on as they are;
  // the sort, strings and scroll-bar bits differ and are translated one by one. Without WS_VISIBLE
  // the list stays hidden until Drop shows it.
  DWORD listStyle = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                    (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) | ((style & CBS_SORT) ? LBS_SORT : 0) |
                    ((style & CBS_HASSTRINGS) ? LBS_HASSTRINGS : 0) |
                    ((style & CBS_DISABLENOSCROLL) ? LBS_DISABLENOSCROLL : 0);
  state.list = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ComboLBox", "", listStyle, 0, 0, create->cx, 0,
                               window, nullptr, create->hInstance, nullptr);
  SendMessageA(state.list, kListSetOwnerCombo, 0, reinterpret_cast<LPARAM>(window));
  int rowHeight = static_cast<int>(ToList(state, LB_GETITEMHEIGHT, 0, 0));
  state.faceHeight = rowHeight + 6;
  // The height given at creation covers the box and its open list together. With 150 and rows of
  // 16, the face takes 22 and the list may take 128; the window itself is cut down to the 22
  // below.
  state.dropHeight = std::max(0, create->cy - state.faceHeight);
  // The two low bits hold the kind of combo; both kinds other than CBS_DROPDOWNLIST get an edit
  // field.
  if ((style & 0x3) != CBS_DROPDOWNLIST) {
    state.edit =
        CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 2, 2,
                        std::max(0, create->cx - kButtonWidth - 4), state.faceHeight - 4, window,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kEditId)), create->hInstance, nullptr);
  }
  SetWindowPos(window, nullptr, 0, 0, create->cx, state.faceHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT OnKey(HWND window, ComboState& state, WPARAM key) {
  bool alt = GetKeyState(VK_MENU) < 0;
  if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
    if (state.dropped) {
      // Closing by this key accepts the current row, as Return does; Escape below goes back to the
      // earlier one.
      CloseUp(window, state, true);
    } else {
      Drop(window, state);
    }
    return 0;
  }
  if (state.dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
    CloseUp(window, state, key == VK_RETURN);
    return 0;
  }
  if (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_HOME || key == VK_END) {
    // In a closed combo with an edit field, Home and End do not move the choice.
    if (state.edit != nullptr && !state.dropped && (key == VK_HOME || key == VK_END)) return 0;
    // SendMessageA returns only after the list has handled the key, so the flag covers the
    // LBN_SELCHANGE sent back meanwhile. WM_COMMAND then updates the face but leaves an open list
    // open. In a closed combo the same path changes the choice without opening it.
    state.keyboardInList = true;
    SendMessageA(state.list, WM_KEYDOWN, key, 0);
    state.keyboardInList = false;
  }
  return 0;
}

LRESULT ComboProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ComboState& state = StateOf(window);
  auto index = static_cast<WPARAM>(wParam);
  switch (message) {
    case WM_CREATE:
      OnCreate(window, reinterpret_cast<const CREATESTRUCTA*>(lParam));
      return 0;
    case WM_SETFONT:
      SetWindowLongA(window, controls::kFontSlot, static_cast<LONG_PTR>(wParam));
      if (state.list != nullptr) SendMessageA(state.list, WM_SETFONT, wParam, 0);
      if (state.edit != nullptr) SendMessageA(state.edit, WM_SETFONT, wParam, 0);
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return GetWindowLongA(window, controls::kFontSlot);
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      // The edit field owns the text where there is one; otherwise it is the window text that
      // ShowChosen stores.
      if (state.edit != nullptr) return SendMessageA(state.edit, message, wParam, lParam);
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_PAINT:
      PaintFace(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_ENABLE:
      if (state.edit != nullptr) EnableWindow(state.edit, static_cast<BOOL>(wParam));
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (state.edit == nullptr) SetFocus(window);
      if (state.dropped) {
        // A click on the face of an open combo is a cancel, so the earlier selection comes back.
        CloseUp(window, state, false);
      } else {
        Drop(window, state);
      }
      return 0;
    case WM_KEYDOWN:
      return OnKey(window, state, wParam);
    case WM_CHAR:
      if (state.edit != nullptr) return SendMessageA(state.edit, message, wParam, lParam);
      return 0;
    case WM_MOUSEWHEEL:
      // The wheel amount is the signed high word: 120 acts as the Up key, and 0xFF88, which is
      // -120, as Down.
      if (!state.dropped) OnKey(window, state, static_cast<short>(HIWORD(wParam)) > 0 ? VK_UP : VK_DOWN);
      return 0;
    case WM_SETFOCUS:
      // Handing the focus on to the edit field brings a WM_KILLFOCUS to this window at once, which
      // is recognised there by its next window and leaves this flag set.
      state.focused = true;
      if (state.edit != nullptr) SetFocus(state.edit);
      InvalidateRect(window, nullptr, TRUE);
      Notify(window, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS: {
      auto next = reinterpret_cast<HWND>(wParam);
      // Focus that goes to the combo's own edit field has not left the combo. The real departure
      // is seen later through EN_KILLFOCUS.
      if (next != nullptr && next == state.edit) return 0;
      state.focused = false;
      CloseUp(window, state, false);
      InvalidateRect(window, nullptr, TRUE);
      Notify(window, CBN_KILLFOCUS);
      return 0;
    }
    case WM_COMMAND: {
      auto from = reinterpret_cast<HWND>(lParam);
      WORD code = HIWORD(wParam);
      if (from == state.list) {
        if (code == LBN_SELCHANGE) {
          // The face is brought up to date before the parent is told, so a handler of
          // CBN_SELCHANGE that asks for the text gets the new choice.
          ShowChosen(window, state);
          if (!state.keyboardInList) CloseUp(window, state, true);
          Notify(window, CBN_SELCHANGE);
        } else if (code == LBN_SELCANCEL) {
          CloseUp(window, state, false);
        } else if (code == LBN_DBLCLK) {
          Notify(window, CBN_DBLCLK);
        }
      } else if (from == state.edit && state.edit != nullptr) {
        if (code == EN_CHANGE) Notify(window, CBN_EDITCHANGE);
        if (code == EN_UPDATE) Notify(window, CBN_EDITUPDATE);
        // Focus returning to the combo window itself does not count as leaving.
        if (code == EN_KILLFOCUS && GetFocus() != window) {
          state.focused = false;
          CloseUp(window, state, false);
          Notify(window, CBN_KILLFOCUS);
        }
      }
      return 0;
    }
    case WM_MEASUREITEM:
    // The list reports to the combo, but the program's drawing code sits in the combo's parent, so
    // these requests are passed one level up with their answer returned.
    case WM_DRAWITEM:
      return SendMessageA(GetParent(window), message, wParam, lParam);
    case WM_GETDLGCODE:
      // While the list is open, the combo claims all keys, so that a dialog does not take Return
      // and Escape for its default and cancel buttons before OnKey can close the list.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (state.dropped ? DLGC_WANTMESSAGE : 0);
    case CB_ADDSTRING:
      return ToList(state, LB_ADDSTRING, 0, lParam);
    case CB_INSERTSTRING:
      return ToList(state, LB_INSERTSTRING, index, lParam);
    case CB_DELETESTRING: {
      LRESULT left = ToList(state, LB_DELETESTRING, index, 0);
      // The deleted item may have been the chosen one, so the face is read afresh from the list.
      ShowChosen(window, state);
      return left;
    }
    case CB_RESETCONTENT:
      ToList(state, LB_RESETCONTENT, 0, 0);
      ShowChosen(window, state);
      return CB_OKAY;
    case CB_GETCOUNT:
      return ToList(state, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL:
      return ToList(state, LB_GETCURSEL, 0, 0);
    case CB_SETCURSEL: {
      LRESULT result = ToList(state, LB_SETCURSEL, index, 0);
      // An index of -1 clears the selection, and ShowChosen then empties the face.
      ShowChosen(window, state);
      return result;
    }
    case CB_SELECTSTRING: {
      LRESULT found = ToList(state, LB_SELECTSTRING, index, lParam);
      if (found >= 0) ShowChosen(window, state);
      return found;
    }
    case CB_GETLBTEXT:
      return ToList(state, LB_GETTEXT, index, lParam);
    case CB_GETLBTEXTLEN:
      return ToList(state, LB_GETTEXTLEN, index, 0);
    case CB_FINDSTRING:
      return ToList(state, LB_FINDSTRING, index, lParam);
    case CB_FINDSTRINGEXACT:
      return ToList(state, LB_FINDSTRINGEXACT, index, lParam);
    case CB_GETITEMDATA:
      return ToList(state, LB_GETITEMDATA, index, 0);
    case CB_SETITEMDATA:
      return ToList(state, LB_SETITEMDATA, index, lParam);
    case CB_GETTOPINDEX:
      return ToList(state, LB_GETTOPINDEX, 0, 0);
    case CB_SETTOPINDEX:
      return ToList(state, LB_SETTOPINDEX, index, 0);
    case CB_SETITEMHEIGHT:
      // Index -1 means the face and not a row. The 6 added here is the margin OnCreate uses and
      // CB_GETITEMHEIGHT takes off again: 20 gives a face of 26 and reads back as 20.
      if (static_cast<int>(wParam) == -1) {
        state.faceHeight = LOWORD(static_cast<std::uintptr_t>(lParam)) + 6;
        RECT rect;
        GetWindowRect(window, &rect);
        SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, state.faceHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return CB_OKAY;
      }
      return ToList(state, LB_SETITEMHEIGHT, index, lParam);
    case CB_GETITEMHEIGHT:
      return static_cast<int>(wParam) == -1 ? state.faceHeight - 6 : ToList(state, LB_GETITEMHEIGHT, index, 0);
    case CB_SHOWDROPDOWN:
      if (wParam != 0) {
        Drop(window, state);
      } else {
        CloseUp(window, state, false);
      }
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return state.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      if (lParam == 0) return CB_ERR;
      RECT rect;
      GetWindowRect(window, &rect);
      // Worked out from the stored heights, so it is answered for a closed combo too: a face of 22
      // and a dropHeight of 128 give a rectangle 150 high.
      rect.bottom = rect.top + state.faceHeight + state.dropHeight;
      *reinterpret_cast<RECT*>(lParam) = rect;
      return TRUE;
    }
    case CB_SETEXTENDEDUI:
      state.extendedUi = wParam != 0;
      return CB_OKAY;
    case CB_GETEXTENDEDUI:
      return state.extendedUi ? TRUE : FALSE;
    case CB_LIMITTEXT:
      if (state.edit == nullptr) return CB_ERR;
      SendMessageA(state.edit, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_GETEDITSEL:
      return state.edit != nullptr ? SendMessageA(state.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
      if (state.edit == nullptr) return CB_ERR;
      // Both ends are packed into lParam as signed 16-bit values: a high word of 0xFFFF becomes
      // -1, which with a start of 0 selects the whole text.
      SendMessageA(state.edit, EM_SETSEL,
                   static_cast<WPARAM>(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)))),
                   static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))));
      return TRUE;
    case WM_DESTROY:
      // The list is a popup and not a child, so it is destroyed by hand; the null afterwards makes
      // later ToList calls answer CB_ERR. The edit field is a child and goes with the window.
      if (state.list != nullptr) DestroyWindow(state.list);
      state.list = nullptr;
      return 0;
    case WM_NCDESTROY:
      // The state is freed here and not in WM_DESTROY, as messages can still arrive between the
      // two; it must not be touched after this line.
      controls::FreeState<ComboState>(window);
      return DefWindowProcA(window, message, wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

// Repeated calls register the class just once, from whichever thread comes first. CS_DBLCLKS turns
// a quick second click into WM_LBUTTONDBLCLK, which ComboProc treats like a single click, so two
// fast clicks open and close the list.
void RegisterComboBoxClass() {
  static std::once_flag once;
  std::call_once(once, [] { controls::RegisterControlClass("ComboBox", ComboProc, CS_DBLCLKS); });
}

}  // namespace platform
