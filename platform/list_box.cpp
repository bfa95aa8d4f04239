// List boxes: rows of text or owner-drawn rows kept in the control's record, drawn from the top row down (or
// column by column), scrolled by their own bar, selected by mouse and keyboard, reported with LBN_* codes.
#include "platform/list_box.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/control_support.h"
#include "platform/dialog.h"
#include "platform/drag_list.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_text.h"
#include "platform/owner_draw.h"
#include "platform/scroll_bar.h"
#include "platform/sjis.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_paint.h"

namespace platform {
namespace {

using controls::FontOf;

// In a list that keeps strings, text is the row and data is a spare value for LB_SETITEMDATA. In
// an owner-drawn list without LBS_HASSTRINGS, text stays empty and data holds the value passed
// when the row was added.
struct Item {
  std::string text;
  ULONG_PTR data = 0;
  // Counts only in lists with multiple selection; a single-selection list goes by
  // ListState::current.
  bool selected = false;
  int height = 0;  // variable-height rows only
};

// The record behind one list box window, reached through StateOf and freed at WM_NCDESTROY. A
// current of -1 means that no row is selected, while caret and top stay at 0 in an empty list.
struct ListState {
  std::vector<Item> items;
  int current = -1;  // the selected row of a single-selection list
  int caret = 0;     // the row with the focus
  int anchor = 0;
  int top = 0;  // first row shown (a multi-column list shows whole columns from it)
  int itemHeight = 0;
  // Zero until LB_SETCOLUMNWIDTH gives a value; ColumnWidth then uses the full client width.
  int columnWidth = 0;
  int horizontalExtent = 0;
  bool focused = false;
  bool redraw = true;
  bool vertical = false;    // made with WS_VSCROLL
  bool horizontal = false;  // made with WS_HSCROLL
  // Set while UpdateBars runs. Showing or hiding a bar can resize the client area, and the WM_SIZE
  // that follows comes back through SetTop to UpdateBars.
  bool updatingBars = false;
  HWND combo = nullptr;  // the combo box a drop-down list belongs to
  bool dragList = false;
};

ListState& StateOf(HWND window) { return controls::StateOf<ListState>(window); }
DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)); }
bool OwnerDrawn(DWORD style) { return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
// Where this is false, the lParam of the add, insert and find messages is a plain value and must
// not be read as a string pointer.
bool HasStrings(DWORD style) { return !OwnerDrawn(style) || (style & LBS_HASSTRINGS); }
// The multi-column style wins over variable heights, because the column layout divides the client
// height by one shared itemHeight.
bool Variable(DWORD style) { return (style & LBS_OWNERDRAWVARIABLE) && !(style & LBS_MULTICOLUMN); }
bool MultiSelect(DWORD style) { return (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
int Count(const ListState& state) { return static_cast<int>(state.items.size()); }
bool Valid(const ListState& state, int index) { return index >= 0 && index < Count(state); }

// Who hears the notifications, and who measures and draws owner-drawn rows (with which control type, id
// and window): the parent, or for a drop-down list the combo box and the combo's parent.
HWND NotifyTarget(HWND window, const ListState& state) {
  return state.combo != nullptr ? state.combo : GetParent(window);
}
HWND ItemControl(HWND window, const ListState& state) { return state.combo != nullptr ? state.combo : window; }
HWND ItemOwner(HWND window, const ListState& state) { return GetParent(ItemControl(window, state)); }
UINT ItemType(const ListState& state) { return state.combo != nullptr ? ODT_COMBOBOX : ODT_LISTBOX; }

// Gives the row's own height in a variable list and the shared one otherwise. It is at least 1, so
// loops that add up heights make progress even if an owner measured a row as 0.
int RowHeight(const ListState& state, DWORD style, int index) {
  if (Variable(style) && Valid(state, index)) return std::max(1, state.items[static_cast<std::size_t>(index)].height);
  return std::max(1, state.itemHeight);
}

RECT ClientOf(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return client;
}

// Counts whole rows only: a client 100 high with rows of 16 gives 6. The result is at least 1, so
// callers can divide by it.
int RowsPerColumn(HWND window, const ListState& state) {
  return std::max(1, static_cast<int>(ClientOf(window).bottom) / std::max(1, state.itemHeight));
}

int ColumnWidth(HWND window, const ListState& state) {
  return state.columnWidth > 0 ? state.columnWidth : std::max(1, static_cast<int>(ClientOf(window).right));
}

// Rows (or, for a multi-column list, columns) that fit wholly from the top row.
int PageSize(HWND window, const ListState& state, DWORD style) {
  // The result is at least 1 even when not one row fits, so paging and the scroll bar still have a
  // step. In a variable list it depends on state.top and changes as the list scrolls.
  RECT client = ClientOf(window);
  if (style & LBS_MULTICOLUMN) return std::max(1, static_cast<int>(client.right) / ColumnWidth(window, state));
  if (!Variable(style)) return std::max(1, static_cast<int>(client.bottom) / std::max(1, state.itemHeight));
  int used = 0, rows = 0;
  // With heights 30, 40 and 50 from the top row and a client 100 high, the sum runs 30, 70, 120,
  // so two rows fit.
  for (int i = state.top; i < Count(state); ++i) {
    used += RowHeight(state, style, i);
    if (used > client.bottom) break;
    ++rows;
  }
  return std::max(1, rows);
}

// The largest value that top may take, which SetTop clamps to. It keeps the last page filled
// instead of letting the list scroll on into empty space.
int LastTop(HWND window, const ListState& state, DWORD style) {
  if (style & LBS_MULTICOLUMN) {
    int rows = RowsPerColumn(window, state);
    // Rounds up so that a partly filled column counts. With 25 rows, 10 to a column and 2 columns
    // visible, there are 3 columns and the last top is (3 - 2) * 10 = 10.
    int columns = (Count(state) + rows - 1) / rows;
    return std::max(0, columns - PageSize(window, state, style)) * rows;
  }
  // With variable heights the walk goes backwards from the end. Heights 20, 30 and 40 in a client
  // 75 high take in 40 and then 30 (70 in all), but not 20, so the last top is row 1.
  if (!Variable(style)) return std::max(0, Count(state) - PageSize(window, state, style));
  // The first row from which the rest fits.
  int height = static_cast<int>(ClientOf(window).bottom), used = 0, top = Count(state);
  while (top > 0 && used + RowHeight(state, style, top - 1) <= height) used += RowHeight(state, style, --top);
  // If the last row alone is taller than the client, the walk stops at once with top equal to the
  // count; this brings it back to the last row. An empty list gives 0.
  return std::min(top, std::max(0, Count(state) - 1));
}

// Client coordinates of a row relative to the present top row. The row need not be visible: the
// rectangle may lie above, below or beside the client area.
RECT ItemRect(HWND window, const ListState& state, DWORD style, int index) {
  RECT client = ClientOf(window);
  if (style & LBS_MULTICOLUMN) {
    int rows = RowsPerColumn(window, state);
    // Columns are counted from the one that top starts. With 10 rows to a column and top at 10,
    // row 23 lies in column 2 - 1 = 1, at the fourth place down.
    int column = index / rows - state.top / rows;
    int width = ColumnWidth(window, state);
    int y = (index % rows) * state.itemHeight;
    return RECT{column * width, y, (column + 1) * width, y + state.itemHeight};
  }
  int y = 0;
  if (index >= state.top) {
    for (int i = state.top; i < index; ++i) y += RowHeight(state, style, i);
  } else {
    // A row above the top one gets a negative y, the sum of the heights between them.
    for (int i = index; i < state.top; ++i) y -= RowHeight(state, style, i);
  }
  return RECT{0, y, client.right, y + RowHeight(state, style, index)};
}

// Tries the rows from the top one on and returns -1 when the point lies on none, such as the space
// below the last row. Rows scrolled off above are not looked at.
int ItemAt(HWND window, const ListState& state, DWORD style, POINT point) {
  for (int i = state.top; i < Count(state); ++i) {
    RECT rect = ItemRect(window, state, style, i);
    // In a single column, rows only go further down, so the first one below the client ends the
    // search. In a multi-column list the next column starts at y 0 again, so the search goes on.
    if (rect.top >= ClientOf(window).bottom && !(style & LBS_MULTICOLUMN)) break;
    if (PtInRect(&rect, point)) return i;
  }
  return -1;
}

// Does nothing while WM_SETREDRAW has switched drawing off; switching it on again invalidates the
// whole window, which makes up for the calls dropped here.
void Redraw(HWND window, const ListState& state) {
  if (state.redraw) InvalidateRect(window, nullptr, TRUE);
}

// Brings the scroll bar in line with the row count, the page and top. Only a bar the list was
// created with is touched: the horizontal one counts columns, the vertical one rows.
void UpdateBars(HWND window, ListState& state) {
  if (state.updatingBars) return;
  state.updatingBars = true;
  DWORD style = StyleOf(window);
  UINT keep = (style & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0;
  if (style & LBS_MULTICOLUMN) {
    if (state.horizontal) {
      int rows = RowsPerColumn(window, state);
      int columns = (Count(state) + rows - 1) / rows;
      // Position and range are in columns here, not rows, which is why top is divided by the rows
      // in a column; Scroll multiplies the thumb position back.
      SCROLLINFO info{sizeof info,
                      SIF_ALL | keep,
                      0,
                      std::max(0, columns - 1),
                      static_cast<UINT>(PageSize(window, state, style)),
                      state.top / rows,
                      0};
      SetScrollInfo(window, SB_HORZ, &info, TRUE);
    }
  } else if (state.vertical) {
    SCROLLINFO info{sizeof info,
                    SIF_ALL | keep,
                    0,
                    std::max(0, Count(state) - 1),
                    static_cast<UINT>(PageSize(window, state, style)),
                    state.top,
                    0};
    // A bar stops at nMax - nPage + 1. With variable heights the page differs from place to place,
    // so nMax is worked out to make that stop equal LastTop: last top 1 and page 2 give nMax 2,
    // and 2 - 2 + 1 = 1.
    if (Variable(style)) info.nMax = LastTop(window, state, style) + static_cast<int>(info.nPage) - 1;
    SetScrollInfo(window, SB_VERT, &info, TRUE);
  }
  state.updatingBars = false;
}

// The way to scroll: it accepts any row number and brings it into 0 to LastTop. Calling it with
// the present top is how other code corrects the position after rows were removed or the size
// changed.
void SetTop(HWND window, ListState& state, int top) {
  DWORD style = StyleOf(window);
  top = std::clamp(top, 0, LastTop(window, state, style));
  // In a multi-column list top has to be the first row of a column, since ItemRect and the scroll
  // bar divide it by the rows per column. With 10 rows, 17 becomes 10.
  if (style & LBS_MULTICOLUMN) top -= top % RowsPerColumn(window, state);
  if (top != state.top) {
    state.top = top;
    Redraw(window, state);
  }
  // Runs even when top stays the same, because the caller may have changed the row count or the
  // page size.
  UpdateBars(window, state);
}

// Scrolls so the row is wholly shown.
void ShowItem(HWND window, ListState& state, int index) {
  if (!Valid(state, index)) return;
  DWORD style = StyleOf(window);
  if (index < state.top) {
    SetTop(window, state, index);
    return;
  }
  if (style & LBS_MULTICOLUMN) {
    int rows = RowsPerColumn(window, state);
    // The last row of the last whole column shown. With 10 rows per column, 2 columns and top 0
    // this is 19; asking for row 25 then sets top to (2 - 2 + 1) * 10 = 10.
    int last = state.top + PageSize(window, state, style) * rows - 1;
    if (index > last) SetTop(window, state, (index / rows - PageSize(window, state, style) + 1) * rows);
    return;
  }
  RECT rect = ItemRect(window, state, style, index);
  int bottom = ClientOf(window).bottom;
  int top = state.top;
  // Drops rows from the top until the wanted one fits. With rows of 16 in a client 80 high, row 6
  // ends at 112, then 96, then 80, so top becomes 2. Stopping at the index keeps a row taller than
  // the client at the top.
  while (rect.bottom > bottom && top < index) {
    int step = RowHeight(state, style, top++);
    rect.top -= step;
    rect.bottom -= step;
  }
  SetTop(window, state, top);
}

// A list without LBS_NOTIFY stays silent towards its parent, but a combo box hears from its
// drop-down list whatever the style.
void Notify(HWND window, const ListState& state, WORD code) {
  if ((StyleOf(window) & LBS_NOTIFY) || state.combo != nullptr)
    controls::NotifyCommand(NotifyTarget(window, state), window, code);
}

// Asks the owner for a height by WM_MEASUREITEM. A variable list stores the answer in the given
// row, any other list in the shared itemHeight.
void Measure(HWND window, ListState& state, int index) {
  DWORD style = StyleOf(window);
  HWND control = ItemControl(window, state);
  // The present itemHeight goes in as the proposal, so it stands if there is no owner or the owner
  // leaves the field alone. It therefore has to be set before Measure is called.
  MEASUREITEMSTRUCT measure{ItemType(state),
                            static_cast<UINT>(GetDlgCtrlID(control)),
                            static_cast<UINT>(std::max(index, 0)),
                            static_cast<UINT>(ClientOf(window).right),
                            static_cast<UINT>(state.itemHeight),
                            Valid(state, index) ? state.items[static_cast<std::size_t>(index)].data : 0};
  HWND owner = ItemOwner(window, state);
  if (owner != nullptr)
    SendMessageA(owner, WM_MEASUREITEM, static_cast<WPARAM>(GetDlgCtrlID(control)), reinterpret_cast<LPARAM>(&measure));
  // The index is checked again after the message, as the owner runs its own code in between and
  // may have changed the rows.
  if (Variable(style) && Valid(state, index)) {
    state.items[static_cast<std::size_t>(index)].height = static_cast<int>(measure.itemHeight);
  } else {
    state.itemHeight = static_cast<int>(measure.itemHeight);
  }
}

// Folds ASCII letters, leaving double-byte characters as they are.
std::string Folded(std::string_view text) {
  std::string folded(text);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    auto byte = static_cast<BYTE>(folded[i]);
    // The second byte of a double-byte character can have the value of a capital letter and must
    // be skipped. In Shift-JIS the katakana A is 0x83 0x41, and folding its 0x41 to 0x61 would
    // turn it into another character.
    if (IsDBCSLeadByte(byte) && i + 1 < folded.size()) {
      ++i;
    } else if (byte >= 'A' && byte <= 'Z') {
      folded[i] = static_cast<char>(byte - 'A' + 'a');
    }
  }
  return folded;
}

// Adds one row and returns the index it ended up at, which in a sorted list may differ from the
// one asked for. The string is copied, so the caller's buffer is not needed afterwards.
int Insert(HWND window, ListState& state, int index, LPARAM lParam, bool sort) {
  DWORD style = StyleOf(window);
  Item item;
  if (HasStrings(style)) {
    item.text = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
  } else {
    item.data = static_cast<ULONG_PTR>(lParam);
  }
  // Any index outside the list means the end; LB_ADDSTRING relies on this by passing -1.
  if (index < 0 || index > Count(state)) index = Count(state);
  // Only LB_ADDSTRING asks for sorting; LB_INSERTSTRING puts the row where it is told, even in an
  // LBS_SORT list. The scan passes rows with an equal key, so a new "PEAR" goes after an existing
  // "Pear".
  if (sort && (style & LBS_SORT) && HasStrings(style)) {
    std::string key = Folded(item.text);
    index = 0;
    while (index < Count(state) && Folded(state.items[static_cast<std::size_t>(index)].text) <= key) ++index;
  }
  state.items.insert(state.items.begin() + index, std::move(item));
  // Keeps the selection on the same row when one is put in before it. A current of -1 is below
  // every index and stays as it is.
  if (state.current >= index) ++state.current;
  // Has to follow the insertion, since Measure reads the row's data and writes its height through
  // the index.
  if (Variable(style)) Measure(window, state, index);
  Redraw(window, state);
  UpdateBars(window, state);
  return index;
}

// Looks through the whole list once, starting after the given row and wrapping round, and returns
// LB_ERR if nothing matches. With 5 rows and after = 3 the order is 4, 0, 1, 2, 3, so the starting
// row itself comes last.
int Find(const ListState& state, DWORD style, int after, LPARAM lParam, bool exact) {
  int count = Count(state);
  if (count == 0) return static_cast<int>(LB_ERR);
  // An index out of range, -1 included, starts the search at the first row.
  int start = (after < 0 || after >= count) ? 0 : after + 1;
  std::string key = HasStrings(style) && lParam != 0 ? Folded(reinterpret_cast<LPCSTR>(lParam)) : std::string();
  for (int n = 0; n < count; ++n) {
    int i = (start + n) % count;
    const Item& item = state.items[static_cast<std::size_t>(i)];
    if (!HasStrings(style)) {
      if (item.data == static_cast<ULONG_PTR>(lParam)) return i;
      continue;
    }
    std::string text = Folded(item.text);
    // Both sides are folded, so even the exact search ignores the case of ASCII letters. The other
    // search only asks that the row begin with the key.
    if (exact ? text == key : text.compare(0, key.size(), key) == 0) return i;
  }
  return static_cast<int>(LB_ERR);
}

// The common path for clicks, keys and LB_SELECTSTRING. It updates the record, scrolls and redraws
// first and notifies last, so the receiver of LBN_SELCHANGE already reads the new selection.
void Select(HWND window, ListState& state, int index, bool notify) {
  DWORD style = StyleOf(window);
  if (style & LBS_NOSEL) return;
  bool changed = false;
  // In a multiple-selection list each call flips the row, so calling twice for one click would
  // undo it. A single-selection list reports a change only if the row differs from the current
  // one.
  if (MultiSelect(style)) {
    if (Valid(state, index)) {
      Item& item = state.items[static_cast<std::size_t>(index)];
      item.selected = !item.selected;
      changed = true;
    }
  } else if (state.current != index) {
    state.current = index;
    changed = true;
  }
  if (Valid(state, index)) state.caret = state.anchor = index;
  ShowItem(window, state, index);
  Redraw(window, state);
  if (changed && notify) Notify(window, state, LBN_SELCHANGE);
}

bool IsSelected(const ListState& state, DWORD style, int index) {
  if (!Valid(state, index)) return false;
  return MultiSelect(style) ? state.items[static_cast<std::size_t>(index)].selected : state.current == index;
}

// Fills the background, then draws rows from the top one until they leave the client area.
// Owner-drawn rows are handed to the owner one by one with WM_DRAWITEM.
void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  ListState& state = StateOf(window);
  DWORD style = StyleOf(window);
  RECT client = ClientOf(window);
  HBRUSH background = controls::AskColours(window, dc, WM_CTLCOLORLISTBOX);
  if (background != nullptr) FillRect(dc, &client, background);
  HFONT font = FontOf(window);
  HGDIOBJ oldFont = SelectObject(dc, font);
  bool enabled = IsWindowEnabled(window) != FALSE;
  // Read after AskColours has had the device context and before the loop, because rows set their
  // own text colour. Read inside the loop, it could pick up the highlight colour of a selected
  // row.
  COLORREF text = GetTextColor(dc);
  HWND control = ItemControl(window, state);
  for (int i = state.top; i < Count(state); ++i) {
    RECT rect = ItemRect(window, state, style, i);
    if (rect.top >= client.bottom && !(style & LBS_MULTICOLUMN)) break;
    // Ends a multi-column list, where rows run on to the right: the first column beyond the right
    // edge means the later ones are out of sight too.
    if (rect.left >= client.right) break;
    bool selected = IsSelected(state, style, i);
    bool focus = state.focused && state.caret == i;
    const Item& item = state.items[static_cast<std::size_t>(i)];
    if (OwnerDrawn(style)) {
      // The control type, id and window are those of the combo box for a drop-down list, so its
      // parent can treat these rows like the combo's own.
      DRAWITEMSTRUCT draw{ItemType(state),
                          static_cast<UINT>(GetDlgCtrlID(control)),
                          static_cast<UINT>(i),
                          ODA_DRAWENTIRE,
                          (selected ? ODS_SELECTED : 0u) | (focus ? ODS_FOCUS : 0u) | (enabled ? 0u : ODS_DISABLED),
                          control,
                          dc,
                          rect,
                          item.data};
      SendMessageA(ItemOwner(window, state), WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(control)),
                   reinterpret_cast<LPARAM>(&draw));
      continue;
    }
    SetBkMode(dc, TRANSPARENT);
    if (selected) {
      FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
      SetTextColor(dc, enabled ? text : GetSysColor(COLOR_GRAYTEXT));
    }
    // Leaves two pixels between the left edge and the text, while the highlight still covers the
    // full row.
    RECT textRect{rect.left + 2, rect.top, rect.right, rect.bottom};
    DrawTextA(dc, item.text.c_str(), -1, &textRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | ((style & LBS_USETABSTOPS) ? DT_EXPANDTABS : 0));
    if (focus) {
      RECT frame = rect;
      FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
    }
  }
  SelectObject(dc, oldFont);
  EndPaint(window, &paint);
}

// Turns a scroll bar code into a new top row. Targets may overshoot either end, as SetTop clamps
// them.
void Scroll(HWND window, ListState& state, WORD code, int thumb) {
  DWORD style = StyleOf(window);
  int unit = (style & LBS_MULTICOLUMN) ? RowsPerColumn(window, state) : 1;
  // A page in a single column keeps one row in view from the page before: with 8 rows shown it
  // moves 7. A multi-column list moves by whole pages, so 3 columns of 10 rows make 30.
  int page = std::max(1, PageSize(window, state, style) - ((style & LBS_MULTICOLUMN) ? 0 : 1)) * unit;
  switch (code) {
    case SB_LINEUP:
      SetTop(window, state, state.top - unit);
      break;
    case SB_LINEDOWN:
      SetTop(window, state, state.top + unit);
      break;
    case SB_PAGEUP:
      SetTop(window, state, state.top - page);
      break;
    case SB_PAGEDOWN:
      SetTop(window, state, state.top + page);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // The bar of a multi-column list counts columns, so its position is turned back into a row
      // number here.
      SetTop(window, state, thumb * unit);
      break;
    case SB_TOP:
      SetTop(window, state, 0);
      break;
    case SB_BOTTOM:
      // The count lies past the last row on purpose; SetTop cuts it down to LastTop.
      SetTop(window, state, Count(state));
      break;
    default:
      break;
  }
}

// Lets the parent answer the key first if the style asks for it, then works out a target row and
// moves there. In a multiple-selection list the keys move only the caret, and the space bar flips
// the row under it.
void OnKey(HWND window, ListState& state, WPARAM key) {
  DWORD style = StyleOf(window);
  if (style & LBS_WANTKEYBOARDINPUT) {
    HWND parent = GetParent(window);
    LRESULT answer =
        parent == nullptr
            ? -1
            : SendMessageA(parent, WM_VKEYTOITEM, MAKEWPARAM(static_cast<WORD>(key), static_cast<WORD>(state.caret)),
                           reinterpret_cast<LPARAM>(window));
    // By the rules of WM_VKEYTOITEM, -2 means the parent has dealt with the key, a row number asks
    // for that row, and -1 leaves the key to the list, as does having no parent.
    if (answer == -2) return;
    if (answer >= 0) {
      Select(window, state, static_cast<int>(answer), true);
      return;
    }
  }
  if (Count(state) == 0) return;
  int from = MultiSelect(style) ? state.caret : std::max(state.current, 0);
  // PageSize counts columns in a multi-column list, so it is multiplied by the rows in each to
  // give a distance in rows.
  int page = PageSize(window, state, style) * ((style & LBS_MULTICOLUMN) ? RowsPerColumn(window, state) : 1);
  int to = from;
  switch (key) {
    case VK_UP:
      to = from - 1;
      break;
    case VK_DOWN:
      to = from + 1;
      break;
    case VK_LEFT:
      to = (style & LBS_MULTICOLUMN) ? from - RowsPerColumn(window, state) : from - 1;
      break;
    case VK_RIGHT:
      to = (style & LBS_MULTICOLUMN) ? from + RowsPerColumn(window, state) : from + 1;
      break;
    case VK_PRIOR:
      // One row less than a page, so a row of the old view stays visible, but at least one so that
      // the key moves even if only a single row fits.
      to = from - std::max(1, page - 1);
      break;
    case VK_NEXT:
      to = from + std::max(1, page - 1);
      break;
    case VK_HOME:
      to = 0;
      break;
    case VK_END:
      to = Count(state) - 1;
      break;
    case VK_SPACE:
      if (MultiSelect(style)) Select(window, state, state.caret, true);
      return;
    default:
      return;
  }
  // Without a selection, the first move of a single-selection list takes the first row (the last for End).
  if (!MultiSelect(style) && state.current < 0 && key != VK_END) to = 0;
  // The empty list has returned above, so the upper bound is at least 0. A key pressed at either
  // end lands on the same row, and the test below then sends no second LBN_SELCHANGE.
  to = std::clamp(to, 0, Count(state) - 1);
  if (MultiSelect(style)) {
    state.caret = to;
    ShowItem(window, state, to);
    Redraw(window, state);
  } else if (to != state.current || state.current < 0) {
    Select(window, state, to, true);
  }
}

// Serves LB_GETTEXT. The returned length leaves out the terminating zero, though it is copied, so
// the buffer needs one byte more than LB_GETTEXTLEN reports. A list without strings copies the
// row's data value instead.
LRESULT CopyText(const ListState& state, DWORD style, int index, LPARAM buffer) {
  if (!Valid(state, index)) return LB_ERR;
  const Item& item = state.items[static_cast<std::size_t>(index)];
  if (!HasStrings(style)) {
    if (buffer != 0) std::memcpy(reinterpret_cast<void*>(buffer), &item.data, sizeof item.data);
    return static_cast<LRESULT>(sizeof item.data);
  }
  if (buffer != 0) std::memcpy(reinterpret_cast<char*>(buffer), item.text.c_str(), item.text.size() + 1);
  return static_cast<LRESULT>(item.text.size());
}

// Answers the LB_* messages from the record. Changes made here by the program send no
// LBN_SELCHANGE; that is kept for mouse and keyboard.
LRESULT ListMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ListState& state = StateOf(window);
  DWORD style = StyleOf(window);
  // Taken as signed so that a wParam of -1 stays -1. What it means depends on the message: a row,
  // the row to search after, a width, or the room in a buffer.
  auto index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (message) {
    case LB_ADDSTRING:
      return Insert(window, state, -1, lParam, true);
    case LB_INSERTSTRING:
      return Valid(state, index) || index == -1 || index == Count(state)
                 ? Insert(window, state, index == -1 ? Count(state) : index, lParam, false)
                 : LB_ERR;
    case LB_DELETESTRING:
      if (!Valid(state, index)) return LB_ERR;
      state.items.erase(state.items.begin() + index);
      // Removing the selected row clears the selection; removing one before it moves the index
      // down so that it keeps naming the same row.
      if (state.current == index) state.current = -1;
      if (state.current > index) --state.current;
      state.caret = std::clamp(state.caret, 0, std::max(0, Count(state) - 1));
      // The shorter list may have a smaller LastTop. SetTop redraws only when top moves, so the
      // separate Redraw is still needed.
      SetTop(window, state, state.top);
      Redraw(window, state);
      UpdateBars(window, state);
      return Count(state);
    case LB_RESETCONTENT:
      state.items.clear();
      state.current = -1;
      state.caret = state.anchor = state.top = 0;
      Redraw(window, state);
      UpdateBars(window, state);
      return 0;
    case LB_GETCOUNT:
      return Count(state);
    case LB_SETCURSEL:
      if (MultiSelect(style)) return LB_ERR;
      // Passing -1 clears the selection, and the answer is LB_ERR in that case too, as in Win32.
      state.current = Valid(state, index) ? index : -1;
      if (Valid(state, index)) {
        state.caret = index;
        ShowItem(window, state, index);
      }
      Redraw(window, state);
      return Valid(state, index) ? index : LB_ERR;
    case LB_GETCURSEL:
      if (MultiSelect(style)) return Count(state) == 0 ? LB_ERR : state.caret;
      return state.current;
    case LB_SETSEL: {
      if (!MultiSelect(style)) return LB_ERR;
      // Here lParam names the row and wParam says whether to select it; a row of -1 means the
      // whole list.
      auto target = static_cast<int>(lParam);
      if (target != -1 && !Valid(state, target)) return LB_ERR;
      for (int i = 0; i < Count(state); ++i) {
        if (target == -1 || i == target) state.items[static_cast<std::size_t>(i)].selected = wParam != 0;
      }
      if (target != -1) state.caret = target;
      Redraw(window, state);
      return LB_OKAY;
    }
    case LB_GETSEL:
      return Valid(state, index) ? (IsSelected(state, style, index) ? 1 : 0) : LB_ERR;
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
      if (!MultiSelect(style)) return LB_ERR;
      int first = message == LB_SELITEMRANGE ? LOWORD(static_cast<std::uintptr_t>(lParam)) : index;
      int last = message == LB_SELITEMRANGE ? HIWORD(static_cast<std::uintptr_t>(lParam)) : static_cast<int>(lParam);
      // The extended form has no flag, so the order of the ends tells: 3 to 7 selects those rows,
      // 7 to 3 deselects them. This must be read before the ends are swapped.
      bool select = message == LB_SELITEMRANGE ? wParam != 0 : first <= last;
      if (first > last) std::swap(first, last);
      for (int i = std::max(first, 0); i <= std::min(last, Count(state) - 1); ++i)
        state.items[static_cast<std::size_t>(i)].selected = select;
      Redraw(window, state);
      return LB_OKAY;
    }
    case LB_GETSELCOUNT: {
      if (!MultiSelect(style)) return LB_ERR;
      return std::count_if(state.items.begin(), state.items.end(), [](const Item& item) { return item.selected; });
    }
    case LB_GETSELITEMS: {
      if (!MultiSelect(style)) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      int written = 0;
      // For this message wParam is the number of entries the caller's array can take, so writing
      // stops there even if more rows are selected.
      for (int i = 0; i < Count(state) && written < index; ++i) {
        if (state.items[static_cast<std::size_t>(i)].selected) out[written++] = i;
      }
      return written;
    }
    case LB_GETTEXT:
      return CopyText(state, style, index, lParam);
    case LB_GETTEXTLEN:
      if (!Valid(state, index)) return LB_ERR;
      return HasStrings(style) ? static_cast<LRESULT>(state.items[static_cast<std::size_t>(index)].text.size())
                               : static_cast<LRESULT>(sizeof(ULONG_PTR));
    case LB_GETITEMDATA:
      return Valid(state, index) ? static_cast<LRESULT>(state.items[static_cast<std::size_t>(index)].data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!Valid(state, index)) return LB_ERR;
      state.items[static_cast<std::size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
      return LB_OKAY;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      return Find(state, style, index, lParam, message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      int found = Find(state, style, index, lParam, false);
      // In a multiple-selection list the match is only reported, and the selection stays
      // untouched.
      if (found < 0 || MultiSelect(style)) return found < 0 ? LB_ERR : found;
      Select(window, state, found, false);
      return found;
    }
    case LB_GETTOPINDEX:
      return state.top;
    case LB_SETTOPINDEX:
      // Row 0 is accepted in an empty list, although it is not a valid row there.
      if (!Valid(state, index) && !(index == 0 && Count(state) == 0)) return LB_ERR;
      SetTop(window, state, index);
      return LB_OKAY;
    case LB_GETITEMRECT:
      if (!Valid(state, index) || lParam == 0) return LB_ERR;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(window, state, style, index);
      return LB_OKAY;
    case LB_ITEMFROMPOINT: {
      POINT point = controls::PointOfParam(lParam);
      int found = ItemAt(window, state, style, point);
      if (found >= 0) return found;
      // A high word of 1 tells the caller that the point is on no row; the low word then names the
      // last row, or 0 in an empty list.
      return MAKELONG(static_cast<WORD>(std::max(0, Count(state) - 1)), 1);
    }
    case LB_SETCARETINDEX:
      if (!Valid(state, index)) return LB_ERR;
      state.caret = index;
      ShowItem(window, state, index);
      Redraw(window, state);
      return LB_OKAY;
    case LB_GETCARETINDEX:
      return state.caret;
    case LB_SETANCHORINDEX:
      if (!Valid(state, index)) return LB_ERR;
      state.anchor = index;
      return LB_OKAY;
    case LB_GETANCHORINDEX:
      return state.anchor;
    case LB_SETITEMHEIGHT: {
      int height = LOWORD(static_cast<std::uintptr_t>(lParam));
      if (height <= 0 || height > 255) return LB_ERR;
      if (Variable(style)) {
        if (!Valid(state, index)) return LB_ERR;
        state.items[static_cast<std::size_t>(index)].height = height;
      } else {
        state.itemHeight = height;
      }
      // New heights change how many rows fit, so top is clamped again and the bars follow.
      SetTop(window, state, state.top);
      Redraw(window, state);
      return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
      return Variable(style) ? (Valid(state, index) ? RowHeight(state, style, index) : LB_ERR) : state.itemHeight;
    case LB_SETCOLUMNWIDTH:
      state.columnWidth = index;
      Redraw(window, state);
      UpdateBars(window, state);
      return 0;
    case LB_SETHORIZONTALEXTENT:
      state.horizontalExtent = index;
      return 0;
    case LB_GETHORIZONTALEXTENT:
      return state.horizontalExtent;
    case LB_INITSTORAGE:
      state.items.reserve(state.items.size() + wParam);
      return static_cast<LRESULT>(state.items.capacity());
    default:
      return LB_ERR;
  }
}

LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Everything in this range ends in ListMessage, which answers LB_ERR to what it does not know.
  // The platform's own list messages below must therefore have numbers outside it.
  if (message >= LB_ADDSTRING && message <= LB_ITEMFROMPOINT) return ListMessage(window, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: {
      ListState& state = StateOf(window);
      DWORD style = StyleOf(window);
      state.vertical = (style & WS_VSCROLL) != 0;
      state.horizontal = (style & WS_HSCROLL) != 0;
      state.redraw = !(style & LBS_NOREDRAW);
      // Set before Measure, which offers this height to the owner as the proposal.
      state.itemHeight = FontHeight(FontOf(window)) + 2;
      char name[16] = {};
      GetClassNameA(window, name, sizeof name);
      // A drop-down list is measured once it knows its combo box.
      if (OwnerDrawn(style) && !Variable(style) && std::string_view(name) != "ComboLBox") Measure(window, state, 0);
      UpdateBars(window, state);
      return 0;
    }
    case platform::kListMakeDragList:
      StateOf(window).dragList = true;
      return 0;
    case platform::kListSetOwnerCombo: {
      ListState& state = StateOf(window);
      state.combo = reinterpret_cast<HWND>(lParam);
      // With the combo box known, the measuring message carries the combo's type and id and goes
      // to the combo's parent.
      if (OwnerDrawn(StyleOf(window)) && !Variable(StyleOf(window))) Measure(window, state, 0);
      return 0;
    }
    case WM_SETFONT: {
      SetWindowLongA(window, controls::kFontSlot, static_cast<LONG_PTR>(wParam));
      ListState& state = StateOf(window);
      // Owner-drawn lists keep the height their owner gave; only text rows follow the font.
      if (!OwnerDrawn(StyleOf(window))) state.itemHeight = FontHeight(FontOf(window)) + 2;
      SetTop(window, state, state.top);
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    case WM_GETFONT:
      return GetWindowLongA(window, controls::kFontSlot);
    case WM_SETREDRAW:
      StateOf(window).redraw = wParam != 0;
      if (wParam != 0) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_SIZE: {
      ListState& state = StateOf(window);
      // The client area may now hold more rows than remain below top, so the position is clamped
      // before the repaint.
      SetTop(window, state, state.top);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, because Paint fills the client area itself.
      return 1;
    case WM_ENABLE:
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_MOUSEMOVE: {
      // A dropped list follows the mouse with its highlight; the choice is made when the button goes up.
      ListState& state = StateOf(window);
      if (state.combo == nullptr) return 0;
      int index = ItemAt(window, state, StyleOf(window), controls::PointOfParam(lParam));
      if (index >= 0 && index != state.current) {
        state.current = state.caret = index;
        Redraw(window, state);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      ListState& state = StateOf(window);
      if (state.combo == nullptr) return 0;
      int index = ItemAt(window, state, StyleOf(window), controls::PointOfParam(lParam));
      // The notification goes out even if current is unchanged: the moving mouse has usually put
      // the highlight on this row already, so Select would see no change and stay silent.
      if (index >= 0) {
        state.current = state.caret = index;
        Redraw(window, state);
        Notify(window, state, LBN_SELCHANGE);
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      ListState& state = StateOf(window);
      if (state.combo != nullptr) {
        POINT point = controls::PointOfParam(lParam);
        RECT client = ClientOf(window);
        // A press inside the rows decides nothing yet; WM_LBUTTONUP makes the choice.
        if (PtInRect(&client, point)) return 0;
        POINT screen = point;
        ClientToScreen(window, &screen);
        RECT whole;
        GetWindowRect(window, &whole);
        if (PtInRect(&whole, screen) && (StyleOf(window) & WS_VSCROLL)) {
          // The list's own scroll bar works while the list holds the mouse.
          ReleaseCapture();
          platform::TrackScrollBar(window, SB_VERT, screen);
          // The capture was given up for the scroll bar and is taken back only if the list is
          // still showing, since it may have been closed meanwhile.
          if (IsWindowVisible(window)) SetCapture(window);
          return 0;
        }
        // A press outside the whole list, seen because the list holds the mouse, tells the combo
        // box that the choice was dropped.
        Notify(window, state, LBN_SELCANCEL);
        return 0;
      }
      SetFocus(window);
      if (state.dragList && message == WM_LBUTTONDOWN) {
        POINT screen = controls::PointOfParam(lParam);
        ClientToScreen(window, &screen);
        // A true result means that the drag has used up the press, so no selection follows.
        if (platform::RunListDrag(window, screen)) return 0;
      }
      int index = ItemAt(window, state, StyleOf(window), controls::PointOfParam(lParam));
      if (index < 0) return 0;
      // A double click arrives after a first press that has already flipped the row in a
      // multiple-selection list; selecting again would flip it back.
      if (message == WM_LBUTTONDOWN || !MultiSelect(StyleOf(window))) Select(window, state, index, true);
      if (message == WM_LBUTTONDBLCLK) Notify(window, state, LBN_DBLCLK);
      return 0;
    }
    case WM_KEYDOWN:
      OnKey(window, StateOf(window), wParam);
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      // A non-zero lParam comes from a separate scroll bar control, not from the list's own bar.
      if (lParam == 0) Scroll(window, StateOf(window), LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      return 0;
    case WM_MOUSEWHEEL: {
      ListState& state = StateOf(window);
      int notches = static_cast<short>(HIWORD(wParam)) / 120;
      // One notch is 120 units and moves three rows. Turning towards the user is negative: -240
      // gives -2 notches and adds 6 to top.
      SetTop(window, state, state.top - 3 * notches);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      ListState& state = StateOf(window);
      state.focused = message == WM_SETFOCUS;
      Redraw(window, state);
      Notify(window, state, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    }
    case WM_GETDLGCODE:
      // Makes a dialog leave arrow keys and characters to the list instead of using them to move
      // the focus.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_NCDESTROY:
      // The record is gone after this, so nothing later in the handler may call StateOf.
      controls::FreeState<ListState>(window);
      return DefWindowProcA(window, message, wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

// Can be called repeatedly, as the registration runs once. Both classes share one procedure, and
// WM_CREATE tells them apart by class name; CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive.
void RegisterListBoxClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    controls::RegisterControlClass("ListBox", ListBoxProc, CS_DBLCLKS);
    controls::RegisterControlClass("ComboLBox", ListBoxProc, CS_DBLCLKS | CS_SAVEBITS);
  });
}

}  // namespace platform
