// Menus: items under one lock, popup windows of the layer's own class, the modal menu loop and accelerators.
#include "platform/menu.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_text.h"
#include "platform/message_queue.h"
#include "platform/owner_draw.h"
#include "platform/sjis.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"

namespace platform {
namespace {

// A popup item keeps its handle in submenu and leaves id at 0; other items keep their command in
// id. Owner-drawn items use data in place of text. The size fields matter in the copies that
// OpenPopup measures.
struct MenuItem {
  UINT flags = 0;
  UINT_PTR id = 0;
  HMENU submenu = nullptr;
  std::string text;
  ULONG_PTR data = 0;
  int height = 18;  // in a popup
  int width = 0;    // owner-drawn items: as measured
};

// Reached through a HMENU handle. The items vector may be read or changed while MenuLock is held;
// code that sends messages or draws works on copies taken under the lock.
class MenuObject : public KernelObject {
 public:
  bool popup = false;
  std::vector<MenuItem> items;
};

// Allocated on first use and never deleted, so the lock still exists while static objects are torn
// down at exit.
std::recursive_mutex& MenuLock() {
  static std::recursive_mutex* lock = new std::recursive_mutex;
  return *lock;
}

// The dynamic_cast turns a handle to another kind of kernel object, such as an accelerator table,
// into nullptr. The pointer stays valid while MenuLock is held, because DestroyMenu deletes the
// object under that lock.
MenuObject* FindMenu(HMENU menu) { return dynamic_cast<MenuObject*>(LookupHandle(menu)); }

HMENU NewMenu(bool popup) {
  auto* menu = new MenuObject;
  menu->popup = popup;
  return static_cast<HMENU>(RegisterHandle(menu));
}

// The item at a position, or with a command id anywhere in the menu tree; its menu in owner.
MenuItem* FindItem(HMENU menu, UINT item, UINT flags, HMENU* owner = nullptr, int* position = nullptr) {
  // The caller must hold MenuLock for as long as it uses the result: it points into the items
  // vector, and an insert or erase there invalidates it. The owner and position outputs are
  // written on success and otherwise left as they were.
  MenuObject* object = FindMenu(menu);
  if (object == nullptr) return nullptr;
  // A position counts within this menu alone; the submenus are not searched.
  if (flags & MF_BYPOSITION) {
    if (item >= object->items.size()) return nullptr;
    if (owner != nullptr) *owner = menu;
    if (position != nullptr) *position = static_cast<int>(item);
    return &object->items[item];
  }
  // Depth-first search in item order, so with duplicate ids the first one met wins, even if it
  // lies in a submenu ahead of a later top-level item.
  for (std::size_t i = 0; i < object->items.size(); ++i) {
    MenuItem& entry = object->items[i];
    // Popup items have no command id, and separators are often appended with id 0, so neither may
    // match a search for a command.
    if (!(entry.flags & MF_POPUP) && entry.id == item && !(entry.flags & MF_SEPARATOR)) {
      if (owner != nullptr) *owner = menu;
      if (position != nullptr) *position = static_cast<int>(i);
      return &entry;
    }
    if (entry.flags & MF_POPUP) {
      if (MenuItem* found = FindItem(entry.submenu, item, flags, owner, position)) return found;
    }
  }
  return nullptr;
}

// The position of the item that opens the popup, within the menu (or one of its submenus) that holds it;
// -1 when the popup is not under the menu.
int FindPopupPosition(HMENU menu, HMENU popup) {
  // Needs MenuLock held by the caller. The answer is relative to the menu that directly holds the
  // popup: if it is item 3 of the submenu at bar position 1, the result is 3, not 1.
  MenuObject* object = FindMenu(menu);
  if (object == nullptr) return -1;
  for (std::size_t i = 0; i < object->items.size(); ++i) {
    const MenuItem& entry = object->items[i];
    if (!(entry.flags & MF_POPUP)) continue;
    if (entry.submenu == popup) return static_cast<int>(i);
    const int inner = FindPopupPosition(entry.submenu, popup);
    if (inner >= 0) return inner;
  }
  return -1;
}

// The id and item arguments change meaning with the flags: id is a submenu handle for MF_POPUP,
// and item is an opaque value for MF_OWNERDRAW. Ordinary text is copied, so the caller's buffer
// need not outlive the call; a null text leaves the string empty.
MenuItem MakeItem(UINT flags, UINT_PTR id, LPCSTR item) {
  MenuItem entry;
  // MF_BYPOSITION tells how the caller's position argument is to be read and is no property of the
  // item, so it is not stored.
  entry.flags = flags & ~MF_BYPOSITION;
  if (flags & MF_POPUP) {
    entry.submenu = reinterpret_cast<HMENU>(id);
  } else {
    entry.id = id;
  }
  if (flags & MF_OWNERDRAW) {
    entry.data = reinterpret_cast<ULONG_PTR>(item);
  } else if (!(flags & MF_SEPARATOR) && item != nullptr) {
    entry.text = item;
  }
  entry.height = (flags & MF_SEPARATOR) ? 8 : 18;
  return entry;
}

// Created once and shared by measuring and painting, so the widths computed in OpenPopup and
// BarLayout fit the text as drawn.
HFONT MenuFont() {
  static HFONT font = [] {
    LOGFONTA description{};
    description.lfHeight = 12;
    description.lfCharSet = SHIFTJIS_CHARSET;
    static const char kFace[] = "ＭＳ Ｐゴシック";
    // std::end of the array lies past the terminating zero, so the terminator is copied too; the
    // name with it must fit in lfFaceName.
    std::copy(std::begin(kFace), std::end(kFace), description.lfFaceName);
    return CreateStockFont(description);
  }();
  return font;
}

// Removes the mnemonic markers: "&File" shows as "File", "Save && Exit" as "Save & Exit", and a
// lone "&" at the very end is dropped.
std::string DisplayText(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Double-byte characters are copied as a pair. Read singly, a trail byte that lies in the
    // lead-byte range would be taken for a lead byte and carry a following "&" into the shown
    // text.
    if (IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size()) {
      shown += text.substr(i, 2);
      ++i;
    } else if (text[i] == '&' && i + 1 < text.size()) {
      shown += text[++i];
    } else if (text[i] != '&') {
      shown += text[i];
    }
  }
  return shown;
}

// The letter after a single "&" of a menu text, lower case; 0 for none.
char Mnemonic(const std::string& text) {
  // Stops one short of the end so that text[i + 1] exists. "E&xit" gives 'x'; in "A && &B" the
  // doubled "&" is skipped as a literal and the result is 'b'.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(text[i]))) {
      ++i;
    } else if (text[i] == '&') {
      char next = text[i + 1];
      if (next == '&') {
        ++i;
        continue;
      }
      return (next >= 'A' && next <= 'Z') ? static_cast<char>(next - 'A' + 'a') : next;
    }
  }
  return 0;
}

// Folds the low byte of a character code the same way Mnemonic folds its letter, so the two can be
// compared directly. Bytes outside A to Z pass unchanged.
char Lower(WPARAM code) {
  auto c = static_cast<char>(code & 0xFF);
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// One open popup of a menu loop.
struct Popup {
  // Popups are held by unique_ptr because the window's GWL_USERDATA stores the address of this
  // struct: it must not move, and the window must be destroyed before the struct is freed.
  HWND window = nullptr;
  HMENU menu = nullptr;
  HWND owner = nullptr;
  // Index into both itemRects and the menu's items; -1 means nothing is selected.
  int selected = -1;
  std::vector<RECT> itemRects;  // client coordinates
};

// The class name Windows itself uses for menu windows.
constexpr char kPopupClass[] = "#32768";

// Redraws the whole popup from the current menu items, using the rectangles fixed when it was
// opened. A selection change needs no separate drawing path: Select invalidates the window and
// this runs again.
void PaintPopup(HWND window, Popup& popup) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
  RECT frame = client;
  DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
  HGDIOBJ oldFont = SelectObject(dc, MenuFont());
  SetBkMode(dc, TRANSPARENT);
  // Works on a copy so that the lock is free while drawing: WM_DRAWITEM below runs the owner's
  // code, which may call menu functions itself.
  std::vector<MenuItem> items;
  {
    std::lock_guard lock(MenuLock());
    if (MenuObject* menu = FindMenu(popup.menu)) items = menu->items;
  }
  // The menu may have gained or lost items since the popup was opened, so both sizes bound the
  // loop; items added later have no rectangle and are not drawn.
  for (std::size_t i = 0; i < items.size() && i < popup.itemRects.size(); ++i) {
    const MenuItem& item = items[i];
    RECT rect = popup.itemRects[i];
    bool selected = static_cast<int>(i) == popup.selected;
    bool greyed = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    if (item.flags & MF_SEPARATOR) {
      RECT line{rect.left + 2, rect.top + 3, rect.right - 2, rect.top + 5};
      DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
      continue;
    }
    // An owner-drawn item is left wholly to the owner, highlight and tick included; it gets the
    // state bits, the rectangle and the item's data value. As is usual for ODT_MENU, the window
    // field carries the menu handle.
    if (item.flags & MF_OWNERDRAW) {
      DRAWITEMSTRUCT draw{ODT_MENU,
                          0,
                          static_cast<UINT>(item.id),
                          ODA_DRAWENTIRE,
                          (selected ? ODS_SELECTED : 0u) | (greyed ? ODS_GRAYED | ODS_DISABLED : 0u) |
                              ((item.flags & MF_CHECKED) ? ODS_CHECKED : 0u),
                          reinterpret_cast<HWND>(popup.menu),
                          dc,
                          rect,
                          item.data};
      SendMessageA(popup.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
      continue;
    }
    if (selected) FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(greyed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    std::string text = DisplayText(item.text);
    std::string shortcut;
    // Text after a tab is the shortcut: "Open\tCtrl+O" is split into "Open", drawn at the left,
    // and "Ctrl+O", drawn at the right of the same rectangle.
    if (std::size_t tab = text.find('\t'); tab != std::string::npos) {
      shortcut = text.substr(tab + 1);
      text.resize(tab);
    }
    // Leaves 18 pixels on the left for the tick and 16 on the right for the submenu arrow.
    RECT textRect{rect.left + 18, rect.top, rect.right - 16, rect.bottom};
    DrawTextA(dc, text.c_str(), -1, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (!shortcut.empty())
      DrawTextA(dc, shortcut.c_str(), -1, &textRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    HPEN pen = CreatePen(PS_SOLID, 1,
                         GetSysColor(greyed     ? COLOR_GRAYTEXT
                                     : selected ? COLOR_HIGHLIGHTTEXT
                                                : COLOR_MENUTEXT));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    int middle = (rect.top + rect.bottom) / 2;
    // The tick is a three-point line drawn twice, the second time one pixel lower, which makes it
    // two pixels thick.
    if (item.flags & MF_CHECKED) {
      POINT tick[3] = {{rect.left + 5, middle}, {rect.left + 8, middle + 3}, {rect.left + 14, middle - 3}};
      for (int thick = 0; thick < 2; ++thick) {
        POINT line[3] = {
            {tick[0].x, tick[0].y + thick}, {tick[1].x, tick[1].y + thick}, {tick[2].x, tick[2].y + thick}};
        Polyline(dc, line, 3);
      }
    }
    if (item.flags & MF_POPUP) {
      POINT arrow[3] = {{rect.right - 10, middle - 4}, {rect.right - 6, middle}, {rect.right - 10, middle + 4}};
      HBRUSH brush = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
      HGDIOBJ oldBrush = SelectObject(dc, brush);
      Polygon(dc, arrow, 3);
      // The old brush goes back into the DC before the new one is deleted, since GDI objects must
      // not be deleted while selected. The pen and the DC's font are restored for the same reason
      // of leaving the DC as it was.
      SelectObject(dc, oldBrush);
      DeleteObject(brush);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
  SelectObject(dc, oldFont);
  EndPaint(window, &paint);
}

// Finds its Popup through GWL_USERDATA, which OpenPopup sets after the window is created; messages
// that arrive during creation therefore see nullptr and a paint then falls to the default
// handling.
LRESULT PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* popup = reinterpret_cast<Popup*>(GetWindowLongA(window, GWL_USERDATA));
  switch (message) {
    case WM_PAINT:
      if (popup != nullptr) {
        PaintPopup(window, *popup);
        return 0;
      }
      break;
    case WM_ERASEBKGND:
      // Reports the background as erased because PaintPopup fills the whole client area; erasing
      // first would only add flicker.
      return 1;
    case WM_MOUSEACTIVATE:
      // Clicking in a popup must not take activation away from the owner window.
      return MA_NOACTIVATE;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Called for each popup opened; call_once makes the registration happen a single time, even with
// several threads.
void RegisterPopupClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_SAVEBITS;
    windowClass.lpfnWndProc = PopupProc;
    windowClass.lpszClassName = kPopupClass;
    RegisterSystemClass(windowClass);
  });
}

// Opens a popup window for a menu with its top-left corner at a desktop point.
std::unique_ptr<Popup> OpenPopup(HMENU menu, HWND owner, POINT at, int parentPosition, UINT align) {
  // Sent before the items are copied, so whatever the owner adds, removes or greys in its handler
  // is already in the copy that is measured below. A position of -1, a popup without a bar item,
  // is reported as 0.
  SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
               MAKELPARAM(static_cast<WORD>(parentPosition < 0 ? 0 : parentPosition), 0));
  auto popup = std::make_unique<Popup>();
  popup->menu = menu;
  popup->owner = owner;
  std::vector<MenuItem> items;
  {
    std::lock_guard lock(MenuLock());
    if (MenuObject* object = FindMenu(menu)) items = object->items;
  }
  // Width and height come from this local copy; the menu itself keeps its own values. 80 pixels is
  // the least width.
  int width = 80;
  for (std::size_t i = 0; i < items.size(); ++i) {
    MenuItem& item = items[i];
    if (item.flags & MF_OWNERDRAW) {
      // The height is preset to 18, so an owner that does not fill it in gets the height of a text
      // item.
      MEASUREITEMSTRUCT measure{ODT_MENU, 0, static_cast<UINT>(item.id), 0, 18, item.data};
      SendMessageA(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
      item.height = static_cast<int>(measure.itemHeight);
      item.width = static_cast<int>(measure.itemWidth);
      width = std::max(width, item.width + 4);
    } else if (!(item.flags & MF_SEPARATOR)) {
      // Room for the tick margin, a gap and the arrow is added to the text: a text 60 pixels wide
      // needs 60 + 18 + 24 + 16 = 118.
      width = std::max(width, TextWidth(MenuFont(), DisplayText(item.text)) + 18 + 24 + 16);
    }
  }
  // Two pixels are kept free for the raised edge on each side. A text item, a separator and a text
  // item take 2 to 20, 20 to 28 and 28 to 46, which makes the window 48 high.
  int y = 2;
  for (const MenuItem& item : items) {
    popup->itemRects.push_back(RECT{2, y, width - 2, y + item.height});
    y += item.height;
  }
  int height = y + 2;
  // The given point is the left edge unless a flag makes it the right edge or the centre; right
  // alignment is tested first.
  if (align & TPM_RIGHTALIGN) {
    at.x -= width;
  } else if (align & TPM_CENTERALIGN) {
    at.x -= width / 2;
  }
  // Kept inside the desktop.
  at.x = std::max<LONG>(0, std::min<LONG>(at.x, GetSystemMetrics(SM_CXSCREEN) - width));
  // The lower bound of 0 is applied last, so a popup taller than the screen starts at the top edge
  // and runs off the bottom. The same holds for the left edge.
  at.y = std::max<LONG>(0, std::min<LONG>(at.y, GetSystemMetrics(SM_CYSCREEN) - height));
  RegisterPopupClass();
  popup->window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopupClass, "", WS_POPUP, at.x, at.y, width,
                                  height, owner, nullptr, nullptr, nullptr);
  // The pointer must be in place before the window is shown, as the first paint reads it. The
  // window is created hidden and shown by the next call, without activation.
  SetWindowLongA(popup->window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(popup.get()));
  SetWindowPos(popup->window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  UpdateWindow(popup->window);
  return popup;
}

// Answers a copy, so callers may send messages afterwards without holding the lock. A bad menu or
// position gives a default item, whose zero flags pass Selectable; callers that act on the result
// must check the position themselves.
MenuItem ItemAt(HMENU menu, int position) {
  std::lock_guard lock(MenuLock());
  MenuObject* object = FindMenu(menu);
  if (object == nullptr || position < 0 || position >= static_cast<int>(object->items.size())) return MenuItem{};
  return object->items[static_cast<std::size_t>(position)];
}

bool Selectable(const MenuItem& item) { return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)); }

// Moves the highlight and tells the owner through WM_MENUSELECT. Selecting the same position again
// does nothing, so mouse moves within one item cause no repaint and no repeated message. Position
// -1 clears the highlight without a message.
void Select(Popup& popup, int position) {
  if (popup.selected == position) return;
  popup.selected = position;
  InvalidateRect(popup.window, nullptr, FALSE);
  MenuItem item = ItemAt(popup.menu, position);
  UINT flags = item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_OWNERDRAW | MF_SEPARATOR);
  // WM_MENUSELECT names a popup item by its position and other items by their command id; the
  // MF_POPUP bit in the flags tells the owner which it is.
  WPARAM what = (item.flags & MF_POPUP) ? static_cast<WPARAM>(position) : static_cast<WPARAM>(item.id);
  if (position >= 0) {
    SendMessageA(popup.owner, WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(what), static_cast<WORD>(flags)),
                 reinterpret_cast<LPARAM>(popup.menu));
  }
}

// The modal loop over a stack of popups; answers the chosen command id, or 0. A loop opened from the menu
// bar gives the bar position of its first popup (-1 for a popup menu) and ends with barMove -1 or +1 when
// Left or Right asks for the neighbouring bar item; a loop opened by keyboard starts with the first
// selectable item selected.
UINT_PTR RunMenuLoop(HWND owner, HMENU root, HMENU first, POINT at, UINT flags, bool popupMenu, int firstPosition = -1,
                     int* barMove = nullptr, bool selectFirst = false) {
  // The owner hears WM_ENTERMENULOOP, then WM_INITMENU, then WM_INITMENUPOPUP from OpenPopup, so
  // it can update its items before anything is measured or shown.
  SendMessageA(owner, WM_ENTERMENULOOP, popupMenu ? TRUE : FALSE, 0);
  SendMessageA(owner, WM_INITMENU, reinterpret_cast<WPARAM>(root), 0);
  // The stack of open popups: the front is the first one, each later entry is a submenu of the one
  // before, and the back is the one the keyboard acts on.
  std::vector<std::unique_ptr<Popup>> open;
  open.push_back(OpenPopup(first, owner, at, firstPosition, flags));
  // With the capture on the first popup, mouse messages arrive here even when the cursor is over
  // none of the popups, which is how a press outside ends the loop.
  SetCapture(open.front()->window);
  auto selectFirstOf = [&](Popup& popup) {
    for (int i = 0; i < static_cast<int>(popup.itemRects.size()); ++i) {
      if (Selectable(ItemAt(popup.menu, i))) {
        Select(popup, i);
        return;
      }
    }
  };
  if (selectFirst) selectFirstOf(*open.front());
  UINT_PTR chosen = 0;
  bool done = false;
  bool sawPress = false;
  MSG message{};
  // Searches from the deepest popup down, because a submenu may lie over its parent. Answers -1
  // outside all of them; inside a popup but on its edge, the level is valid and position is -1.
  auto levelAt = [&](POINT screen, int* position) {
    for (int level = static_cast<int>(open.size()) - 1; level >= 0; --level) {
      POINT client = screen;
      ScreenToClient(open[static_cast<std::size_t>(level)]->window, &client);
      const std::vector<RECT>& rects = open[static_cast<std::size_t>(level)]->itemRects;
      RECT whole;
      GetClientRect(open[static_cast<std::size_t>(level)]->window, &whole);
      if (!PtInRect(&whole, client)) continue;
      *position = -1;
      for (std::size_t i = 0; i < rects.size(); ++i) {
        if (PtInRect(&rects[i], client)) *position = static_cast<int>(i);
      }
      return level;
    }
    return -1;
  };
  // Keeps levels 0 to level. With three popups open, closeAbove(1) removes the last, and
  // closeAbove(-1) removes them all. The window goes first because it still points at the Popup
  // that pop_back frees.
  auto closeAbove = [&](int level) {
    while (static_cast<int>(open.size()) > level + 1) {
      DestroyWindow(open.back()->window);
      open.pop_back();
    }
  };
  // Records the command and answers true for an enabled plain item. The position test comes first
  // because ItemAt answers a selectable default item for -1.
  auto choose = [&](Popup& popup, int position) {
    MenuItem item = ItemAt(popup.menu, position);
    if (position < 0 || !Selectable(item) || (item.flags & MF_POPUP)) return false;
    chosen = item.id;
    return true;
  };
  // Opens the submenu of the selected item from the keyboard, its first item selected.
  auto openSelected = [&]() {
    // The reference stays good after open grows below: the vector may move its unique_ptrs, but
    // the Popup they point to stays where it is.
    Popup& popup = *open.back();
    MenuItem item = ItemAt(popup.menu, popup.selected);
    if (popup.selected < 0 || !(item.flags & MF_POPUP) || !Selectable(item)) return false;
    RECT rect = popup.itemRects[static_cast<std::size_t>(popup.selected)];
    POINT corner{rect.right, rect.top};
    ClientToScreen(popup.window, &corner);
    open.push_back(OpenPopup(item.submenu, owner, corner, popup.selected, 0));
    selectFirstOf(*open.back());
    return true;
  };
  while (!done && GetMessageA(&message, nullptr, 0, 0) > 0) {
    bool mouse = message.message >= WM_MOUSEFIRST && message.message <= WM_MBUTTONDBLCLK;
    if (mouse) {
      POINT screen;
      // The cursor is asked for its screen position, so hit testing does not depend on which
      // window the message's coordinates belong to.
      GetCursorPos(&screen);
      int position = -1;
      int level = levelAt(screen, &position);
      switch (message.message) {
        case WM_MOUSEMOVE:
          if (level >= 0) {
            Popup& popup = *open[static_cast<std::size_t>(level)];
            // True when the cursor is still on the item whose submenu is already open; that
            // submenu is then left alone instead of being closed and opened again at every move.
            bool openSub = level + 1 < static_cast<int>(open.size()) && popup.selected == position;
            // Moving to another item closes the submenus that hang from this popup before the new
            // selection may open its own.
            if (!openSub) closeAbove(level);
            Select(popup, position);
            MenuItem item = ItemAt(popup.menu, position);
            if (!openSub && (item.flags & MF_POPUP) && Selectable(item)) {
              RECT rect = popup.itemRects[static_cast<std::size_t>(position)];
              POINT corner{rect.right, rect.top};
              ClientToScreen(popup.window, &corner);
              open.push_back(OpenPopup(item.submenu, owner, corner, position, 0));
            }
          }
          break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
          sawPress = true;
          if (level < 0) done = true;
          break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
          // When no press has been seen in this loop, a right release usually belongs to the click
          // that opened the menu, so without TPM_RIGHTBUTTON it is ignored. Left releases are not
          // filtered, which lets the user press on the bar, drag and release on an item.
          if (message.message == WM_RBUTTONUP && !(flags & TPM_RIGHTBUTTON) && !sawPress) break;
          if (level >= 0 && choose(*open[static_cast<std::size_t>(level)], position)) done = true;
          break;
        default:
          break;
      }
      continue;
    }
    if (message.message == WM_KEYDOWN) {
      Popup& popup = *open.back();
      int count = static_cast<int>(popup.itemRects.size());
      if (message.wParam == VK_ESCAPE) {
        if (open.size() == 1) {
          done = true;
        } else {
          // Size - 2 is the level of the parent, so Escape closes just the deepest popup; on the
          // last one left it ends the loop with nothing chosen.
          closeAbove(static_cast<int>(open.size()) - 2);
        }
      } else if ((message.wParam == VK_DOWN || message.wParam == VK_UP) && count > 0) {
        int step = message.wParam == VK_DOWN ? 1 : -1;
        int position = popup.selected;
        // Steps with wrap-around and passes over separators but stops on greyed items: with 5
        // items, Up from 0 gives (0 - 1 + 5) % 5 = 4. Counting the tries ends the search in a
        // popup that holds nothing but separators.
        for (int tries = 0; tries < count; ++tries) {
          position = (position + step + count) % count;
          if (!(ItemAt(popup.menu, position).flags & MF_SEPARATOR)) break;
        }
        Select(popup, position);
      } else if (message.wParam == VK_RETURN) {
        // Return opens a submenu if the selected item has one, and otherwise chooses the item; on
        // a greyed item both fail and the menu stays open.
        if (!openSelected() && choose(popup, popup.selected)) done = true;
      } else if (message.wParam == VK_RIGHT) {
        // Right first tries to open a submenu. If there is none, a loop started from the bar ends
        // and hands the move to TrackBarFrom; a popup menu has no barMove and ignores the key.
        if (!openSelected() && barMove != nullptr) {
          *barMove = 1;
          done = true;
        }
      } else if (message.wParam == VK_LEFT) {
        if (open.size() > 1) {
          closeAbove(static_cast<int>(open.size()) - 2);
        } else if (barMove != nullptr) {
          *barMove = -1;
          done = true;
        }
      }
      continue;
    }
    if (message.message == WM_CHAR || message.message == WM_SYSCHAR) {
      // A mnemonic chooses its item, or opens its submenu.
      Popup& popup = *open.back();
      for (int i = 0; i < static_cast<int>(popup.itemRects.size()); ++i) {
        MenuItem item = ItemAt(popup.menu, i);
        // Items without a mnemonic are skipped explicitly, or a character code of 0 would match
        // them. Greyed items are passed over too, so the first enabled item with the letter wins.
        if (!Selectable(item) || Mnemonic(item.text) == 0 || Mnemonic(item.text) != Lower(message.wParam)) continue;
        Select(popup, i);
        if (!openSelected() && choose(popup, i)) done = true;
        break;
      }
      continue;
    }
    // Swallowed so that the window behind the menu does not act on keys pressed while the menu is
    // open.
    if (message.message == WM_KEYUP || message.message == WM_SYSKEYUP || message.message == WM_SYSKEYDOWN) continue;
    // Everything else, such as painting and timers, is dispatched as usual, so the owner and the
    // popups keep running during the modal loop.
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // GetMessageA has taken WM_QUIT out of the queue; posting it again lets the caller's message
  // loop see it and end as well.
  if (message.message == WM_QUIT) PostQuitMessage(static_cast<int>(message.wParam));
  closeAbove(-1);
  ReleaseCapture();
  // Flags of 0xFFFF with a null menu are the standard sign to the owner that the menu has closed,
  // so it can clear any help text.
  SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  SendMessageA(owner, WM_EXITMENULOOP, popupMenu ? TRUE : FALSE, 0);
  return chosen;
}

// Bar items' rectangles inside the bar, left to right.
std::vector<RECT> BarLayout(HMENU menu, RECT bar) {
  // Used for drawing and for hit testing, so both agree; the rectangles are in whatever
  // coordinates bar is given in. With bar.left 0 and texts 20 and 26 pixels wide, the items take 2
  // to 36 and 36 to 76.
  std::vector<RECT> rects;
  std::vector<MenuItem> items;
  {
    std::lock_guard lock(MenuLock());
    if (MenuObject* object = FindMenu(menu)) items = object->items;
  }
  int x = bar.left + 2;
  for (const MenuItem& item : items) {
    int width = TextWidth(MenuFont(), DisplayText(item.text)) + 14;
    rects.push_back(RECT{x, bar.top, x + width, bar.bottom});
    x += width;
  }
  return rects;
}

}  // namespace

// Greyed items differ in colour alone. The text is centred, which splits the 14 spare pixels of
// each item evenly.
void DrawMenuBarItems(HDC dc, HMENU menu, RECT bar) {
  std::vector<RECT> rects = BarLayout(menu, bar);
  SetBkMode(dc, TRANSPARENT);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    MenuItem item = ItemAt(menu, static_cast<int>(i));
    SetTextColor(dc, GetSysColor((item.flags & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    std::string text = DisplayText(item.text);
    DrawTextA(dc, text.c_str(), -1, &rects[i], DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

// Runs the menu loop from one bar item; Left and Right move to the neighbouring popup items of the bar.
void TrackBarFrom(HWND window, int index, bool selectFirst) {
  HMENU bar = GetMenu(window);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT client;
  GetClientRect(window, &client);
  // The bar lies directly above the client area, so its screen rectangle is built upwards from the
  // client origin.
  RECT barRect{origin.x, origin.y - kMenuBarHeight, origin.x + client.right, origin.y};
  std::vector<RECT> rects = BarLayout(bar, barRect);
  int count = static_cast<int>(rects.size());
  // Each turn runs one complete menu loop for one bar item. The limit of 64 turns bounds how often
  // the user can move along the bar in one go.
  for (int turns = 0; turns < 64 && index >= 0 && index < count; ++turns) {
    MenuItem item = ItemAt(bar, index);
    int move = 0;
    // The popup hangs from the bottom left corner of its bar item. After a move by Left or Right
    // the first selectable item is selected, even if the menu was opened by mouse.
    UINT_PTR chosen =
        RunMenuLoop(window, bar, item.submenu,
                    POINT{rects[static_cast<std::size_t>(index)].left, rects[static_cast<std::size_t>(index)].bottom},
                    0, false, index, &move, selectFirst || turns > 0);
    if (chosen != 0) {
      // Posted, so the command is handled after the menu loop has closed its popups and told the
      // owner that it ended.
      PostMessageA(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
      return;
    }
    if (move == 0) return;
    // The next bar item with a popup that can open, either way round.
    int next = index;
    // With 3 items, Right from 2 gives (2 + 1 + 3) % 3 = 0 and Left from 0 gives 2. If no other
    // item has a popup that can open, the search comes back to index and tracking ends.
    for (int step = 0; step < count; ++step) {
      next = (next + move + count) % count;
      MenuItem candidate = ItemAt(bar, next);
      if ((candidate.flags & MF_POPUP) && Selectable(candidate)) break;
    }
    if (next == index) return;
    index = next;
  }
}

// Takes a screen point, since the bar rectangles are built in screen coordinates. A point on no
// item does nothing.
void TrackMenuBar(HWND window, POINT point) {
  HMENU bar = GetMenu(window);
  if (bar == nullptr) return;
  RECT windowRect, client;
  GetWindowRect(window, &windowRect);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  GetClientRect(window, &client);
  RECT barRect{origin.x, origin.y - kMenuBarHeight, origin.x + client.right, origin.y};
  std::vector<RECT> rects = BarLayout(bar, barRect);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (!PtInRect(&rects[i], point)) continue;
    MenuItem item = ItemAt(bar, static_cast<int>(i));
    if (!(item.flags & MF_POPUP) || !Selectable(item)) {
      // A bar item without a submenu acts as a button: the owner gets the usual loop messages
      // around an empty loop, then the command. A greyed item does nothing.
      if (Selectable(item) && !(item.flags & MF_POPUP)) {
        SendMessageA(window, WM_ENTERMENULOOP, FALSE, 0);
        SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
        SendMessageA(window, WM_EXITMENULOOP, FALSE, 0);
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(item.id), 0), 0);
      }
      return;
    }
    TrackBarFrom(window, static_cast<int>(i), false);
    return;
  }
}

// A mnemonic of 0 matches the first enabled item. Otherwise the first enabled item with that
// letter is opened with its first entry selected, or its command is posted if it has no submenu.
void TrackMenuBarByKey(HWND window, char mnemonic) {
  HMENU bar = GetMenu(window);
  if (bar == nullptr || (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) return;
  int count = GetMenuItemCount(bar);
  for (int i = 0; i < count; ++i) {
    MenuItem item = ItemAt(bar, i);
    if (!Selectable(item)) continue;
    if (mnemonic == 0 || Mnemonic(item.text) == Lower(static_cast<WPARAM>(static_cast<unsigned char>(mnemonic)))) {
      if (!(item.flags & MF_POPUP)) {
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(item.id), 0), 0);
        return;
      }
      TrackBarFrom(window, i, true);
      return;
    }
  }
}

}  // namespace platform

using platform::FindMenu;
using platform::MenuLock;
using platform::MenuObject;

HMENU CreateMenu() { return platform::NewMenu(false); }
HMENU CreatePopupMenu() { return platform::NewMenu(true); }

// Destroys the whole tree below the menu. The submenu handles are collected first because the
// items vector dies with the object, and the recursion runs after the lock is released.
BOOL DestroyMenu(HMENU menu) {
  std::vector<HMENU> submenus;
  {
    std::lock_guard lock(MenuLock());
    MenuObject* object = FindMenu(menu);
    if (object == nullptr) return FALSE;
    for (const platform::MenuItem& item : object->items) {
      if (item.flags & MF_POPUP) submenus.push_back(item.submenu);
    }
    delete platform::ReleaseHandle(menu);
  }
  for (HMENU submenu : submenus) DestroyMenu(submenu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  std::lock_guard lock(MenuLock());
  return FindMenu(menu) != nullptr;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR item) {
  std::lock_guard lock(MenuLock());
  MenuObject* object = FindMenu(menu);
  if (object == nullptr) return FALSE;
  object->items.push_back(platform::MakeItem(flags, id, item));
  return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR item) {
  std::lock_guard lock(MenuLock());
  MenuObject* object = FindMenu(menu);
  if (object == nullptr) return FALSE;
  std::size_t at = object->items.size();
  if (flags & MF_BYPOSITION) {
    // A position past the end, such as (UINT)-1, is clamped to the size and appends the item; an
    // id that is not found does the same.
    at = std::min<std::size_t>(position, object->items.size());
  } else {
    for (std::size_t i = 0; i < object->items.size(); ++i) {
      if (object->items[i].id == position) at = i;
    }
  }
  object->items.insert(object->items.begin() + static_cast<std::ptrdiff_t>(at), platform::MakeItem(flags, id, item));
  return TRUE;
}

// The item is rebuilt from the arguments, so a tick or greyed state that is not repeated in flags
// is lost.
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR item) {
  std::lock_guard lock(MenuLock());
  platform::MenuItem* found = platform::FindItem(menu, position, flags);
  if (found == nullptr) return FALSE;
  *found = platform::MakeItem(flags, id, item);
  return TRUE;
}

namespace {

// Shared by RemoveMenu, which leaves a detached submenu alive for the caller, and DeleteMenu,
// which destroys it.
BOOL Remove(HMENU menu, UINT position, UINT flags, bool destroy) {
  HMENU submenu = nullptr;
  {
    std::lock_guard lock(MenuLock());
    HMENU owner = nullptr;
    int at = -1;
    platform::MenuItem* found = platform::FindItem(menu, position, flags, &owner, &at);
    if (found == nullptr) return FALSE;
    // Read before the erase, after which found no longer points at this item.
    if (destroy && (found->flags & MF_POPUP)) submenu = found->submenu;
    // With a command id the item may sit in a submenu, so the erase goes to the menu that holds
    // it; the position counts there.
    MenuObject* object = FindMenu(owner);
    object->items.erase(object->items.begin() + at);
  }
  if (submenu != nullptr) DestroyMenu(submenu);
  return TRUE;
}

}  // namespace

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return Remove(menu, position, flags, false); }
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return Remove(menu, position, flags, true); }

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  std::lock_guard lock(MenuLock());
  // The one argument carries both the lookup mode (MF_BYPOSITION or not) and the new state, as in
  // EnableMenuItem.
  platform::MenuItem* found = platform::FindItem(menu, item, check);
  if (found == nullptr) return 0xFFFFFFFF;
  DWORD previous = found->flags & MF_CHECKED;
  found->flags = (found->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  std::lock_guard lock(MenuLock());
  platform::MenuItem* found = platform::FindItem(menu, item, enable);
  if (found == nullptr) return -1;
  BOOL previous = static_cast<BOOL>(found->flags & (MF_GRAYED | MF_DISABLED));
  // Both bits are replaced together, so MF_ENABLED, which is 0, clears greyed and disabled at
  // once. An unknown item gives -1 above, which cannot be confused with a former state.
  found->flags = (found->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  std::lock_guard lock(MenuLock());
  platform::MenuItem* found = platform::FindItem(menu, item, flags);
  if (found == nullptr) return 0xFFFFFFFF;
  UINT state = found->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_OWNERDRAW);
  // For a popup the low byte holds the flags and the bits above it the number of items: a plain
  // submenu with 5 items answers 0x0510, where 0x10 is MF_POPUP.
  if (found->flags & MF_POPUP) {
    MenuObject* submenu = FindMenu(found->submenu);
    state = (state & 0xFF) | (static_cast<UINT>(submenu != nullptr ? submenu->items.size() : 0) << 8);
  }
  return state;
}

int GetMenuItemCount(HMENU menu) {
  std::lock_guard lock(MenuLock());
  MenuObject* object = FindMenu(menu);
  return object != nullptr ? static_cast<int>(object->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  std::lock_guard lock(MenuLock());
  MenuObject* object = FindMenu(menu);
  if (object == nullptr || position < 0 || position >= static_cast<int>(object->items.size())) return 0xFFFFFFFF;
  const platform::MenuItem& item = object->items[static_cast<std::size_t>(position)];
  // A popup item has no command id and answers the same 0xFFFFFFFF as a bad position.
  return (item.flags & MF_POPUP) ? 0xFFFFFFFF : static_cast<UINT>(item.id);
}

HMENU GetSubMenu(HMENU menu, int position) {
  std::lock_guard lock(MenuLock());
  MenuObject* object = FindMenu(menu);
  if (object == nullptr || position < 0 || position >= static_cast<int>(object->items.size())) return nullptr;
  const platform::MenuItem& item = object->items[static_cast<std::size_t>(position)];
  return (item.flags & MF_POPUP) ? item.submenu : nullptr;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
  std::lock_guard lock(MenuLock());
  platform::MenuItem* found = platform::FindItem(menu, item, flags);
  if (found == nullptr) return 0;
  // Without a buffer the call answers the full length in bytes, not counting the terminating zero.
  if (buffer == nullptr || size <= 0) return static_cast<int>(found->text.size());
  // One byte is set aside for the terminating zero: a size of 8 allows at most 7 bytes of text.
  std::size_t length = platform::SjisCutLength(found->text, static_cast<std::size_t>(size - 1));
  std::copy_n(found->text.data(), length, buffer);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

// A window's GWL_ID slot holds the menu handle for a top-level window but the control id for a
// child, so children must answer nullptr here.
HMENU GetMenu(HWND window) {
  if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) return nullptr;
  return reinterpret_cast<HMENU>(GetWindowLongA(window, GWL_ID));
}

BOOL SetMenu(HWND window, HMENU menu) {
  if (!IsWindow(window) || (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) return FALSE;
  // The previous menu is merely detached; it stays valid and remains the caller's to destroy.
  SetWindowLongA(window, GWL_ID, reinterpret_cast<LONG_PTR>(menu));
  RECT rect;
  GetWindowRect(window, &rect);
  // The client area changes with the bar: sized as a frame change.
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  InvalidateRect(window, nullptr, TRUE);
  return TRUE;
}

BOOL DrawMenuBar(HWND window) {
  InvalidateRect(window, nullptr, FALSE);
  return IsWindow(window);
}

// The menu is made at the first request and remembered for the window. If it has since been
// destroyed, IsMenu rejects the remembered handle and a new menu is made.
HMENU GetSystemMenu(HWND window, BOOL) {
  static std::mutex lock;
  static std::vector<std::pair<HWND, HMENU>> menus;
  std::lock_guard guard(lock);
  for (const auto& [owner, menu] : menus) {
    if (owner == window && IsMenu(menu)) return menu;
  }
  if (!IsWindow(window)) return nullptr;
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, SC_CLOSE, "Close");
  menus.emplace_back(window, menu);
  return menu;
}

// Blocks in the modal loop until the user chooses or dismisses. With TPM_RETURNCMD the result is
// the command id, or 0 if nothing was chosen, and no WM_COMMAND is posted.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!IsMenu(menu) || !IsWindow(owner)) return FALSE;
  UINT_PTR chosen = platform::RunMenuLoop(owner, menu, menu, POINT{x, y}, flags, true);
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen != 0 && !(flags & TPM_NONOTIFY)) {
    PostMessageA(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
  }
  return TRUE;
}

namespace {

// Registered as a kernel object like a menu; the dynamic_cast at each lookup keeps the two kinds
// of handle apart.
class AcceleratorTable : public platform::KernelObject {
 public:
  std::vector<ACCEL> entries;
};

}  // namespace

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count) {
  if (entries == nullptr || count <= 0) return nullptr;
  auto* table = new AcceleratorTable;
  // The entries are copied, so the caller's array may be freed after the call.
  table->entries.assign(entries, entries + count);
  return static_cast<HACCEL>(platform::RegisterHandle(table));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  if (dynamic_cast<AcceleratorTable*>(platform::LookupHandle(table)) == nullptr) return FALSE;
  delete platform::ReleaseHandle(table);
  return TRUE;
}

// Answers 1 when the key belongs to an entry, which tells the caller's message loop not to
// translate and dispatch the message any further.
int TranslateAcceleratorA(HWND window, HACCEL handle, MSG* message) {
  auto* table = dynamic_cast<AcceleratorTable*>(platform::LookupHandle(handle));
  if (table == nullptr || message == nullptr || window == nullptr) return 0;
  if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) return 0;
  // GetKeyState sets the high bit of its short result while a key is down, which makes the value
  // negative.
  bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
  for (const ACCEL& entry : table->entries) {
    if (!(entry.fVirt & FVIRTKEY) || entry.key != message->wParam) continue;
    // The modifiers must match exactly: an entry for Ctrl+S does not fire on Ctrl+Shift+S.
    if (((entry.fVirt & FSHIFT) != 0) != shift || ((entry.fVirt & FCONTROL) != 0) != control ||
        ((entry.fVirt & FALT) != 0) != alt) {
      continue;
    }
    HMENU menu = GetMenu(window);
    // A minimised window gets no command, though the key still counts as handled.
    bool suppressed = IsIconic(window) != FALSE;
    if (menu != nullptr) {
      HMENU popup = nullptr;
      int position = -1;
      int popupPosition = -1;
      bool exists;
      {
        // Held just for the lookup and released before the messages below, whose handlers may
        // change the menu.
        std::lock_guard lock(MenuLock());
        exists = platform::FindItem(menu, entry.cmd, MF_BYCOMMAND, &popup, &position) != nullptr;
        if (exists && popup != menu) popupPosition = platform::FindPopupPosition(menu, popup);
      }
      if (exists) {
        // As the menu would be opened (with the popup's position, as a click on the bar gives it): the
        // window may grey the item in its handlers.
        SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        if (popup != menu) {
          SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                       MAKELPARAM(static_cast<WORD>(popupPosition < 0 ? 0 : popupPosition), 0));
        }
        // Read again after the handlers have run, so an item they have just greyed suppresses the
        // command. A command that is in no menu skips this check and is sent.
        UINT state = GetMenuState(menu, entry.cmd, MF_BYCOMMAND);
        if (state != 0xFFFFFFFF && (state & (MF_GRAYED | MF_DISABLED))) suppressed = true;
      }
    }
    // Sent, not posted, so the command has been handled by the time this returns. The 1 in the
    // high word marks an accelerator; menu choices carry 0 there.
    if (!suppressed) SendMessageA(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
    return 1;
  }
  return 0;
}
