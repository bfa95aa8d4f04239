// Tab controls: tabs laid out in rows as wide as their text (or of a fixed size), the row of the chosen tab
// next to the display area; a click or an arrow key asks the parent (TCN_SELCHANGING) and then tells it
// (TCN_SELCHANGE). Setting the choice in code notifies nothing.
#include "platform/tab_control.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/control_support.h"
#include "platform/dialog.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_text.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_paint.h"

namespace platform {
namespace {

// Keeps a list of tabs for each window and lays out, draws and selects them. TabProc fetches the
// window's TabState for each message and acts on it. Rectangles are not stored: LayOut works them
// out again from text, style and choice for painting, hit tests and measuring, so a change of
// state needs only a repaint. Clicks, arrow keys and TCM_SETCURFOCUS go through Choose, which asks
// the parent, while TCM_SETCURSEL writes the choice directly.
constexpr int kTabPadding = 6;  // each side of a tab's text
constexpr int kFrame = 2;       // the display area's border

struct Tab {
  std::string text;
  LPARAM data = 0;
  DWORD state = 0;
};

struct TabState {
  std::vector<Tab> tabs;
  // Index of the chosen tab, or -1 for none. Inserting or deleting a tab before it must shift it,
  // or another tab would become the chosen one.
  int current = -1;
  int focus = -1;
  // Zero means not set. The width counts only with TCS_FIXEDWIDTH, the height whenever it is above
  // zero.
  int fixedWidth = 0;
  int fixedHeight = 0;
  bool focused = false;
};

TabState& StateOf(HWND window) { return controls::StateOf<TabState>(window); }
DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)); }
int Count(const TabState& state) { return static_cast<int>(state.tabs.size()); }
bool Valid(const TabState& state, int index) { return index >= 0 && index < Count(state); }

int TabHeight(HWND window, const TabState& state) {
  return state.fixedHeight > 0 ? state.fixedHeight : FontHeight(controls::FontOf(window)) + 6;
}

// Every tab's rectangle in client coordinates, and the number of rows.
std::vector<RECT> LayOut(HWND window, const TabState& state, int* rowCount) {
  RECT client;
  GetClientRect(window, &client);
  DWORD style = StyleOf(window);
  HFONT font = controls::FontOf(window);
  int height = TabHeight(window, state);
  int available = std::max(1, static_cast<int>(client.right) - 2 * kFrame);
  std::vector<int> widths, rowOf;
  int row = 0, x = 0;
  for (const Tab& tab : state.tabs) {
    int width = (style & TCS_FIXEDWIDTH) && state.fixedWidth > 0 ? state.fixedWidth
                                                                 : TextWidth(font, tab.text) + 2 * kTabPadding;
    // The test x > 0 keeps a tab wider than the whole row from leaving an empty row before it.
    // With 100 pixels available, widths 60, 30 and 50 give rows 0, 0 and 1, as 90 fits and 140
    // does not.
    if ((style & TCS_MULTILINE) && x > 0 && x + width > available) {
      ++row;
      x = 0;
    }
    widths.push_back(width);
    rowOf.push_back(row);
    x += width;
  }
  // A control without tabs still counts one row, so its display area does not move when the first
  // tab arrives.
  int rows = state.tabs.empty() ? 1 : row + 1;
  *rowCount = rows;
  // The chosen tab's row lies next to the display area; the rows after it follow upwards, in turn.
  int chosenRow = Valid(state, state.current) ? rowOf[static_cast<std::size_t>(state.current)] : 0;
  std::vector<RECT> rects;
  int left = kFrame, lastRow = -1;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    // Row numbers never fall from one tab to the next, so a changed number means that a new row
    // starts at the left edge.
    if (rowOf[i] != lastRow) {
      left = kFrame;
      lastRow = rowOf[i];
    }
    // Adding rows keeps the remainder from going negative. With 3 rows and the chosen tab in row
    // 1, rows 1, 2 and 0 are shown at 0, 1 and 2.
    int shown = (rowOf[i] - chosenRow + rows) % rows;  // 0: the row next to the display area
    // Counts from the bottom: with 3 rows of height 20, places 0, 1 and 2 have their tops at 42,
    // 22 and 2.
    int top = (rows - 1 - shown) * height + kFrame;
    rects.push_back(RECT{left, top, left + widths[i], top + height});
    left += widths[i];
  }
  return rects;
}

RECT DisplayArea(HWND window, const TabState& state) {
  RECT client;
  GetClientRect(window, &client);
  int rows = 1;
  LayOut(window, state, &rows);
  // The area starts right under the lowest row: two rows of height 20 put its top at 42.
  return RECT{client.left, client.top + kFrame + rows * TabHeight(window, state), client.right, client.bottom};
}

// Answers the tab's index or -1. It goes by the plain rectangles of LayOut, not by the slightly
// larger one in which Paint draws the chosen tab.
int TabAt(HWND window, const TabState& state, POINT point) {
  int rows = 1;
  std::vector<RECT> rects = LayOut(window, state, &rows);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (PtInRect(&rects[i], point)) return static_cast<int>(i);
  }
  return -1;
}

// Moves the choice as the user does: the parent may refuse it.
void Choose(HWND window, TabState& state, int index) {
  // Takes any index, so callers may pass on the -1 of TabAt. Choosing the current tab again sends
  // no notification.
  if (!Valid(state, index) || index == state.current) return;
  // Any answer but 0 is the parent's veto and leaves the state untouched.
  if (controls::NotifyParent(window, TCN_SELCHANGING) != 0) return;
  // Stored between the two notifications, so a parent that asks for the current tab during
  // TCN_SELCHANGE gets the new one.
  state.current = state.focus = index;
  InvalidateRect(window, nullptr, TRUE);
  controls::NotifyParent(window, TCN_SELCHANGE);
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  TabState& state = StateOf(window);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  RECT area = DisplayArea(window, state);
  // Drawn before the tabs, so that the chosen one can cover the piece of border beneath it.
  DrawEdge(dc, &area, EDGE_RAISED, BF_RECT);
  int rows = 1;
  std::vector<RECT> rects = LayOut(window, state, &rows);
  HGDIOBJ oldFont = SelectObject(dc, controls::FontOf(window));
  SetBkMode(dc, TRANSPARENT);
  bool enabled = IsWindowEnabled(window) != FALSE;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    RECT tab = rects[i];
    bool chosen = static_cast<int>(i) == state.current;
    if (chosen) {
      InflateRect(&tab, 2, 0);
      tab.top -= 2;
      tab.bottom += 1;  // joins the display area
    }
    FillRect(dc, &tab, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = tab;
    // No bottom edge, so that a tab stays open towards the display area.
    DrawEdge(dc, &edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextA(dc, state.tabs[i].text.c_str(), -1, &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (state.focused && static_cast<int>(i) == state.focus) {
      RECT focus = tab;
      InflateRect(&focus, -3, -3);
      FrameRect(dc, &focus, GetSysColorBrush(COLOR_BTNSHADOW));
    }
  }
  // The control's font must be out of the context before EndPaint gives the context back.
  SelectObject(dc, oldFont);
  EndPaint(window, &paint);
}

void CopyOut(const Tab& tab, TCITEMA* item) {
  if (item->mask & TCIF_TEXT) {
    if (item->pszText != nullptr && item->cchTextMax > 0) {
      // One place is kept for the terminator: with cchTextMax = 5, "General" is copied as "Gene".
      std::size_t length = std::min(tab.text.size(), static_cast<std::size_t>(item->cchTextMax - 1));
      std::memcpy(item->pszText, tab.text.data(), length);
      item->pszText[length] = '\0';
    }
  }
  if (item->mask & TCIF_PARAM) item->lParam = tab.data;
  // State bits outside dwStateMask are answered as 0.
  if (item->mask & TCIF_STATE) item->dwState = tab.state & item->dwStateMask;
}

// Fields whose mask bit is clear stay as they were, so TCM_SETITEMA can change the text alone and
// keep the tab's data.
void CopyIn(const TCITEMA& item, Tab* tab) {
  if (item.mask & TCIF_TEXT) tab->text = item.pszText != nullptr ? item.pszText : "";
  if (item.mask & TCIF_PARAM) tab->data = item.lParam;
  // Only the masked bits change: state 0101 with mask 0011 and new bits 0010 becomes 0110.
  if (item.mask & TCIF_STATE) tab->state = (tab->state & ~item.dwStateMask) | (item.dwState & item.dwStateMask);
}

LRESULT TabProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TabState& state = StateOf(window);
  // Read as signed, so that an index of -1 stays negative and fails the range tests.
  auto index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (message) {
    case TCM_GETITEMCOUNT:
      return Count(state);
    case TCM_INSERTITEMA: {
      if (lParam == 0 || index < 0) return -1;
      // An index past the end appends the tab, and the answer is the place it really took.
      index = std::min(index, Count(state));
      Tab tab;
      CopyIn(*reinterpret_cast<const TCITEMA*>(lParam), &tab);
      state.tabs.insert(state.tabs.begin() + index, std::move(tab));
      // Keeps the same tab chosen: with tab 2 chosen, an insertion at 1 makes it tab 3.
      if (state.current >= index) ++state.current;
      if (state.current < 0) state.current = state.focus = 0;  // the first tab is chosen
      InvalidateRect(window, nullptr, TRUE);
      return index;
    }
    case TCM_SETITEMA:
      if (!Valid(state, index) || lParam == 0) return FALSE;
      CopyIn(*reinterpret_cast<const TCITEMA*>(lParam), &state.tabs[static_cast<std::size_t>(index)]);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case TCM_GETITEMA:
      if (!Valid(state, index) || lParam == 0) return FALSE;
      CopyOut(state.tabs[static_cast<std::size_t>(index)], reinterpret_cast<TCITEMA*>(lParam));
      return TRUE;
    case TCM_DELETEITEM:
      if (!Valid(state, index)) return FALSE;
      state.tabs.erase(state.tabs.begin() + index);
      // Deleting the chosen tab leaves none chosen and does not notify the parent. Deleting one
      // before it moves the index down, from 3 to 2 for instance.
      if (state.current == index) state.current = -1;
      if (state.current > index) --state.current;
      state.focus = state.current;
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case TCM_DELETEALLITEMS:
      state.tabs.clear();
      state.current = state.focus = -1;
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case TCM_GETCURSEL:
      return state.current;
    case TCM_SETCURSEL: {
      // The answer -1 can mean a bad index or that no tab was chosen before.
      if (!Valid(state, index)) return -1;
      int previous = state.current;
      state.current = state.focus = index;
      InvalidateRect(window, nullptr, TRUE);
      return previous;
    }
    case TCM_GETCURFOCUS:
      return state.focus;
    case TCM_SETCURFOCUS:
      // This changes the choice as well as the focus, and the parent may refuse it.
      if (Valid(state, index)) Choose(window, state, index);
      return 0;
    case TCM_GETITEMRECT: {
      int rows = 1;
      std::vector<RECT> rects = LayOut(window, state, &rows);
      if (!Valid(state, index) || lParam == 0) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = rects[static_cast<std::size_t>(index)];
      return TRUE;
    }
    case TCM_GETROWCOUNT: {
      int rows = 1;
      LayOut(window, state, &rows);
      return rows;
    }
    case TCM_HITTEST: {
      auto* test = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (test == nullptr) return -1;
      int found = TabAt(window, state, test->pt);
      test->flags = found >= 0 ? TCHT_ONITEM : TCHT_NOWHERE;
      return found;
    }
    case TCM_ADJUSTRECT: {
      // FALSE: the display area of a window rectangle; TRUE: the window rectangle of a display area.
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (rect == nullptr) return 0;
      RECT client;
      GetClientRect(window, &client);
      RECT area = DisplayArea(window, state);
      // The border, the rows and the frame inside the area: one row of height 20 gives 24. Both
      // directions use the same amounts, so one undoes the other.
      int top = area.top - client.top + kFrame;
      if (wParam == FALSE) {
        rect->left += kFrame;
        rect->top += top;
        rect->right -= kFrame;
        rect->bottom -= kFrame;
      } else {
        rect->left -= kFrame;
        rect->top -= top;
        rect->right += kFrame;
        rect->bottom += kFrame;
      }
      return 0;
    }
    case TCM_SETITEMSIZE: {
      // Answers the old size packed as it is passed in, width in the low word and height in the
      // high word.
      LRESULT previous = MAKELONG(static_cast<WORD>(state.fixedWidth), static_cast<WORD>(state.fixedHeight));
      state.fixedWidth = LOWORD(static_cast<std::uintptr_t>(lParam));
      state.fixedHeight = HIWORD(static_cast<std::uintptr_t>(lParam));
      InvalidateRect(window, nullptr, TRUE);
      return previous;
    }
    case WM_SETFONT:
      SetWindowLongA(window, controls::kFontSlot, static_cast<LONG_PTR>(wParam));
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return GetWindowLongA(window, controls::kFontSlot);
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, since Paint fills the whole client area itself; erasing
      // here too would flicker.
      return 1;
    case WM_SIZE:
    case WM_ENABLE:
      // A new width can wrap the tabs differently and enabling changes the text colour, so
      // everything is drawn again.
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN: {
      int found = TabAt(window, state, controls::PointOfParam(lParam));
      if (!(StyleOf(window) & TCS_FOCUSNEVER)) SetFocus(window);
      Choose(window, state, found);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_LEFT || wParam == VK_RIGHT) {
        // At either end the clamp gives the current index back and Choose does nothing. The inner
        // max keeps the bounds in order when there are no tabs; index 0 is then refused by Choose.
        int next = std::clamp(state.current + (wParam == VK_LEFT ? -1 : 1), 0, std::max(0, Count(state) - 1));
        Choose(window, state, next);
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      state.focused = message == WM_SETFOCUS;
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE:
      // Makes a dialog leave the arrow keys to this control instead of moving the focus with them.
      return DLGC_WANTARROWS;
    case WM_NCHITTEST: {
      // Outside the tabs the control is transparent, so the pages' windows below it take the mouse.
      POINT point = controls::PointOfParam(lParam);
      // This message carries screen coordinates, while TabAt compares client ones.
      ScreenToClient(window, &point);
      return TabAt(window, state, point) >= 0 ? HTCLIENT : HTTRANSPARENT;
    }
    case WM_NCDESTROY:
      // The reference state is dead after this call, so nothing below may use it.
      controls::FreeState<TabState>(window);
      return DefWindowProcA(window, message, wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

void RegisterTabControlClass() {
  static std::once_flag once;
  // call_once lets any number of callers, on any thread, ask for the class while it is registered
  // a single time.
  std::call_once(once, [] { controls::RegisterControlClass("SysTabControl32", TabProc, CS_DBLCLKS); });
}

}  // namespace platform
