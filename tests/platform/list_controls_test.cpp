// Scroll bars, list boxes and combo boxes: their numbers, their notifications through the real message
// routing, and clicks injected on a headless desktop.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_display.h"
#include "platform/combo_box.h"
#include "platform/list_box.h"
#include "platform/owner_draw.h"
#include "platform/scroll_bar.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "tests/platform/window_test_helpers.h"
#include "tests/support/ui_thread.h"

using window_testing::ScopedClass;
using window_testing::UiThread;

namespace {

// What a parent heard: scroll codes, command notifications, measured and drawn rows.
struct Heard {
  UINT message;
  // What code and value hold depends on the message. Scroll messages give the request and the
  // thumb position, WM_COMMAND the notification and the control's id, WM_MEASUREITEM the control
  // type and item index, WM_DRAWITEM the control type and item data.
  WORD code;
  int value;
  bool operator==(const Heard&) const = default;
};

// ParentProc fills the record on the interface thread while the test's own thread takes from it,
// so both sides hold this lock.
std::mutex heardLock;
std::vector<Heard> heard;
// The row height ParentProc answers to WM_MEASUREITEM. The lock does not cover it, so a test sets
// it before the Run call that creates the control.
int measuredHeight = 20;

// Returns the entries of one message, or everything for 0, and empties the whole record either
// way. Entries the filter leaves out are lost: taking WM_MEASUREITEM also drops the draws and
// commands heard so far, so a test cannot take two kinds from the same stretch.
std::vector<Heard> TakeHeard(UINT only = 0) {
  std::lock_guard lock(heardLock);
  std::vector<Heard> kept;
  for (const Heard& entry : heard) {
    if (only == 0 || entry.message == only) kept.push_back(entry);
  }
  heard.clear();
  return kept;
}

void Hear(UINT message, WORD code, int value) {
  std::lock_guard lock(heardLock);
  heard.push_back({message, code, value});
}

LRESULT ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_VSCROLL:
    case WM_HSCROLL:
      // The position is 16 bits in the high word. The cast to short keeps its sign, so 0xFFFF is
      // recorded as -1 and not as 65535.
      Hear(message, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      return 0;
    case WM_COMMAND:
      Hear(message, HIWORD(wParam), LOWORD(wParam));
      return 0;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // The control reads the height from this structure once the message returns, so it must be
      // filled in before the return.
      measure->itemHeight = static_cast<UINT>(measuredHeight);
      Hear(message, static_cast<WORD>(measure->CtlType), static_cast<int>(measure->itemID));
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // The item data is recorded rather than the index, so a test recognises a row by the number
      // it added, such as 100 for the first row.
      Hear(message, static_cast<WORD>(draw->CtlType), static_cast<int>(draw->itemData));
      return TRUE;
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// For a child window the menu argument carries the control's id, which comes back in the low word
// of WM_COMMAND. Call it on the interface thread: a window belongs to the thread that creates it,
// and that thread gets its messages.
HWND Child(LPCSTR className, DWORD style, int x, int y, int width, int height, HWND parent, int id) {
  return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
}

// A visible parent at the desktop's top-left corner, made on the interface thread.
struct Parent {
  // The order of the members matters. The destructor's body destroys the window first, then the
  // members go in reverse, so the window class is released after its window and while the thread
  // object still exists.
  UiThread ui;
  ScopedClass windowClass{ParentProc};
  HWND window = nullptr;
  Parent() {
    window = ui.Run([this] {
      HWND made = CreateWindowExA(0, windowClass.Name(), "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                  nullptr, nullptr);
      return made;
    });
    // The record is shared by the tests in this program. Waiting until the messages of creation
    // are handled and then emptying it lets each test start with nothing heard.
    EXPECT_TRUE(platform::headless::WaitIdle());
    TakeHeard();
  }
  ~Parent() {
    // DestroyWindow works only from the thread that created the window. The child controls go with
    // their parent.
    ui.Run([this] { return DestroyWindow(window); });
  }
  template <typename Task>
  auto Run(Task task) {
    // Hands back the task's own result, so the task has run by the time this returns and may
    // capture the test's locals by reference.
    return ui.Run(task);
  }
  // Takes desktop coordinates. The parent is a borderless popup at 0,0, so they equal its client
  // coordinates and the positions passed to Child can be used directly.
  void Click(int x, int y) {
    platform::InjectClick(x, y);
    EXPECT_TRUE(platform::headless::WaitIdle());
  }
  // Keys go to the window with the focus, so the tests click a control before they send it keys.
  void Key(int key) {
    platform::InjectKey(key, true);
    platform::InjectKey(key, false);
    EXPECT_TRUE(platform::headless::WaitIdle());
  }
};

// The page is limited to the number of positions, max - min + 1, and the position to max - (page -
// 1), or to max without a page. For 0..99 with a page of 10 that is 99 - 9 = 90.
TEST(ScrollBars, InfoKeepsPageAndPositionWithinTheRange) {
  struct Case {
    int min, max;
    UINT page;
    int pos;
    UINT expectPage;
    int expectPos;
  };
  const Case cases[] = {
      {0, 99, 10, 95, 10, 90},  // the last full page starts at 90
      {0, 99, 10, -5, 10, 0},   // below the minimum
      {0, 9, 50, 3, 10, 0},     // a page larger than the range: everything shows
      {10, 20, 0, 25, 0, 20},   // no page: the maximum itself
      {5, 1, 0, 3, 0, 5},       // a maximum below the minimum collapses to the minimum
  };
  Parent parent;
  for (const Case& c : cases) {
    SCROLLINFO got = parent.Run([&] {
      // A new bar for each case, so that no range or position is left over from the case before.
      HWND bar = Child("ScrollBar", SBS_VERT, 0, 0, 16, 100, parent.window, 1);
      SCROLLINFO info{sizeof info, SIF_ALL, c.min, c.max, c.page, c.pos, 0};
      SetScrollInfo(bar, SB_CTL, &info, TRUE);
      // Starts from zeros, so the numbers compared below come from the control and not from what
      // was set.
      SCROLLINFO read{sizeof read, SIF_ALL, 0, 0, 0, 0, 0};
      GetScrollInfo(bar, SB_CTL, &read);
      DestroyWindow(bar);
      return read;
    });
    EXPECT_EQ(got.nPage, c.expectPage) << c.min << ".." << c.max;
    EXPECT_EQ(got.nPos, c.expectPos) << c.min << ".." << c.max;
  }
}

TEST(ScrollBars, AWindowBarHidesWithNothingToScrollUnlessKeptDisabled) {
  Parent parent;
  auto styleAfter = [&](UINT extra) {
    return parent.Run([&] {
      HWND window = Child("Static", WS_VSCROLL, 0, 0, 100, 100, parent.window, 2);
      // The range 0..4 has five positions and the page is 10, so everything fits and there is
      // nothing to scroll.
      SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | extra, 0, 4, 10, 0, 0};
      SetScrollInfo(window, SB_VERT, &info, TRUE);
      RECT client;
      GetClientRect(window, &client);
      auto style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
      // The same structure with its page of 10 is used again. 0..40 no longer fits in a page, so
      // the bar must come back with the style bit that was taken away.
      info.nMax = 40;
      SetScrollInfo(window, SB_VERT, &info, TRUE);
      auto shownAgain = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
      DestroyWindow(window);
      return std::make_tuple(style & WS_VSCROLL, client.right, shownAgain & WS_VSCROLL);
    });
  };
  EXPECT_EQ(styleAfter(0), std::make_tuple(0u, 100L, WS_VSCROLL));
  EXPECT_EQ(styleAfter(SIF_DISABLENOSCROLL), std::make_tuple(WS_VSCROLL, 100L - platform::kScrollBarWidth, WS_VSCROLL));
}

TEST(ScrollBars, LayoutPutsTheThumbAtEachEndAndSizesItByThePage) {
  // 100 pixels: arrows of 16, a track of 68.
  platform::ScrollNumbers numbers{0, 99, 25, 0};
  // The track runs from 16 to 84. A page of 25 out of 100 positions takes a quarter of its 68
  // pixels, which gives the thumb of 17.
  platform::ScrollLayout top = platform::LayOutScrollBar(100, 16, numbers);
  EXPECT_EQ(top.thumbStart, 16);
  EXPECT_EQ(top.thumbLength, 17);
  // 75 is the last position, 99 - 24, so the thumb must end where the lower arrow begins: 84 - 17
  // puts its start at 67.
  numbers.pos = 75;
  platform::ScrollLayout bottom = platform::LayOutScrollBar(100, 16, numbers);
  EXPECT_EQ(bottom.thumbStart + bottom.thumbLength, 84);
  // ScrollPosAt takes where the thumb starts, not where the mouse is. Starts beyond the track give
  // the nearest end, as the two calls below check.
  EXPECT_EQ(platform::ScrollPosAt(bottom, numbers, bottom.thumbStart), 75);
  EXPECT_EQ(platform::ScrollPosAt(bottom, numbers, 1000), 75);
  EXPECT_EQ(platform::ScrollPosAt(bottom, numbers, -1000), 0);
  // Nothing to scroll: no thumb, and a bar too short for arrows splits between them.
  EXPECT_EQ(platform::LayOutScrollBar(100, 16, {0, 9, 10, 0}).thumbLength, 0);
  EXPECT_EQ(platform::LayOutScrollBar(20, 16, numbers).arrow, 10);
}

TEST(ScrollBars, ClicksOnArrowsPagesAndThumbReachTheParentAndEndWithEndScroll) {
  Parent parent;
  HWND bar = parent.Run([&] {
    // The bar covers x 100 to 116, so x 108 is its middle. The arrows take y 0 to 16 and 100 to
    // 116, and the thumb is 84 * 20 / 100 = 16 pixels.
    HWND made = Child("ScrollBar", SBS_VERT, 100, 0, 16, 116, parent.window, 3);
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 99, 20, 0, 0};
    SetScrollInfo(made, SB_CTL, &info, TRUE);
    return made;
  });
  ASSERT_NE(bar, nullptr);
  // Track 84 pixels, thumb 16 at the top.
  parent.Click(108, 110);  // the down arrow
  parent.Click(108, 80);   // below the thumb
  // The parent does not answer SB_LINEDOWN with a new position, so the thumb is still at 16..32
  // for the second click and y 80 counts as a page down.
  EXPECT_EQ(TakeHeard(WM_VSCROLL), (std::vector<Heard>{{WM_VSCROLL, SB_LINEDOWN, 0},
                                                       {WM_VSCROLL, SB_ENDSCROLL, 0},
                                                       {WM_VSCROLL, SB_PAGEDOWN, 0},
                                                       {WM_VSCROLL, SB_ENDSCROLL, 0}}));
  // Dragging the thumb (16..32) to the bottom of the track.
  platform::InjectMouseMove(108, 20);
  platform::InjectMouseButton(0x01, true);
  ASSERT_TRUE(platform::headless::WaitIdle());  // the bar holds the mouse from here
  // y 200 is past the end of the bar, so the drag stops at the last position, 99 - 19 = 80. The
  // move reaches the bar there because it has captured the mouse.
  platform::InjectMouseMove(108, 200);
  platform::InjectMouseButton(0x01, false);
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_EQ(TakeHeard(WM_VSCROLL),
            (std::vector<Heard>{
                {WM_VSCROLL, SB_THUMBTRACK, 80}, {WM_VSCROLL, SB_THUMBPOSITION, 80}, {WM_VSCROLL, SB_ENDSCROLL, 0}}));
  // The bar itself does not move: the program answers with SetScrollPos.
  EXPECT_EQ(parent.Run([&] { return GetScrollPos(bar, SB_CTL); }), 0);
}

TEST(ListBoxes, MessagesKeepOrderSelectionAndSearch) {
  Parent parent;
  parent.Run([&] {
    HWND list = Child("ListBox", LBS_SORT | LBS_NOTIFY, 0, 0, 100, 100, parent.window, 10);
    // Sorting ignores case, which gives Apple, apricot, fig, pear, 梨. The indexes below rest on
    // this order.
    for (const char* text : {"pear", "Apple", "fig", "apricot", "梨"})
      SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    char text[16] = {};
    SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Apple");
    EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 4, 0), 2);  // the double-byte name sorts last
    // A start of -1 searches from the first row. The text is matched as a beginning, without
    // regard to case.
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("AP")), 0);
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, 0, reinterpret_cast<LPARAM>("ap")), 1);  // searches after the start
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Fig")), 2);
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("kiwi")), LB_ERR);
    // The rows are now Apple, zz, apricot, fig, pear, 梨, so row 3 is fig. Deleting zz leaves five
    // rows with fig at 2, and deleting fig itself leaves four rows and no selection.
    EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("zz")), 1);  // inserts are not sorted
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 3, 0), 3);
    EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 1, 0), 5);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);  // the selection follows its row
    EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 2, 0), 4);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 9, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 9, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_SETSEL, 1, 0), LB_ERR);  // single selection
    DestroyWindow(list);

    HWND multiple = Child("ListBox", LBS_MULTIPLESEL, 0, 0, 100, 100, parent.window, 11);
    for (int i = 0; i < 6; ++i) SendMessageA(multiple, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
    // wParam is the new state and lParam the row. With the range 3 to 4 added, rows 1, 3 and 4 are
    // selected, so the last index reported is 4.
    SendMessageA(multiple, LB_SETSEL, TRUE, 1);
    SendMessageA(multiple, LB_SELITEMRANGE, TRUE, MAKELPARAM(3, 4));
    int rows[8] = {};
    EXPECT_EQ(SendMessageA(multiple, LB_GETSELCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(multiple, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(rows)), 3);
    EXPECT_EQ(rows[2], 4);
    // A row of -1 means every row, so this clears the whole selection.
    SendMessageA(multiple, LB_SETSEL, FALSE, -1);
    EXPECT_EQ(SendMessageA(multiple, LB_GETSELCOUNT, 0, 0), 0);
    DestroyWindow(multiple);
    return 0;
  });
  EXPECT_TRUE(TakeHeard(WM_COMMAND).empty());  // messages from the program are not notified
}

TEST(ListBoxes, OwnerDrawnRowsAreMeasuredDrawnScrolledAndChosenByMouseAndKeys) {
  Parent parent;
  measuredHeight = 20;
  HWND list = parent.Run([&] {
    // LBS_NOINTEGRALHEIGHT keeps the height at exactly 100 instead of rounding it to whole rows.
    // LBS_DISABLENOSCROLL keeps the bar in place, which leaves 100 of the 116 pixels to the rows.
    HWND made =
        Child("ListBox", LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_VSCROLL | LBS_DISABLENOSCROLL | LBS_NOINTEGRALHEIGHT, 0,
              0, 116, 100, parent.window, 12);
    for (int i = 0; i < 30; ++i) SendMessageA(made, LB_ADDSTRING, 0, 100 + i);  // item data, no strings
    return made;
  });
  ASSERT_TRUE(platform::headless::WaitIdle());
  std::vector<Heard> measured = TakeHeard(WM_MEASUREITEM);
  ASSERT_EQ(measured.size(), 1u);  // fixed rows: measured once, at creation
  EXPECT_EQ(parent.Run([&] { return SendMessageA(list, LB_GETITEMHEIGHT, 0, 0); }), 20);
  parent.Run([&] { return InvalidateRect(list, nullptr, TRUE) + UpdateWindow(list); });
  std::vector<Heard> drawn = TakeHeard(WM_DRAWITEM);
  ASSERT_EQ(drawn.size(), 5u);  // five whole rows of 20 in 100 pixels
  EXPECT_EQ(drawn.front(), (Heard{WM_DRAWITEM, ODT_LISTBOX, 100}));

  parent.Click(10, 45);  // the third row
  EXPECT_EQ(parent.Run([&] { return SendMessageA(list, LB_GETCURSEL, 0, 0); }), 2);
  // End selects row 29. With five rows in view the top becomes 29 - 4 = 25.
  parent.Key(VK_END);
  EXPECT_EQ(parent.Run([&] { return SendMessageA(list, LB_GETTOPINDEX, 0, 0); }), 25);  // the last row is shown
  EXPECT_EQ(TakeHeard(WM_COMMAND),
            (std::vector<Heard>{
                {WM_COMMAND, LBN_SETFOCUS, 12}, {WM_COMMAND, LBN_SELCHANGE, 12}, {WM_COMMAND, LBN_SELCHANGE, 12}}));
  // The list is still scrolled to 25, so the row under y 5 is row 25 and not row 0. The second
  // click reports a double click in place of another selection change.
  parent.Click(10, 5);
  parent.Click(10, 5);  // a second click at once is a double click
  EXPECT_EQ(TakeHeard(WM_COMMAND), (std::vector<Heard>{{WM_COMMAND, LBN_SELCHANGE, 12}, {WM_COMMAND, LBN_DBLCLK, 12}}));
  EXPECT_EQ(parent.Run([&] { return SendMessageA(list, LB_GETCURSEL, 0, 0); }), 25);

  // Its own bar: the up arrow scrolls a row, the top index is kept within the rows.
  parent.Click(108, 5);
  EXPECT_EQ(parent.Run([&] { return SendMessageA(list, LB_GETTOPINDEX, 0, 0); }), 24);
  EXPECT_EQ(parent.Run([&] { return GetScrollPos(list, SB_VERT); }), 24);
  // The request succeeds but is limited to the last full view, 30 - 5 = 25.
  EXPECT_EQ(parent.Run([&] { return SendMessageA(list, LB_SETTOPINDEX, 29, 0); }), LB_OKAY);
  EXPECT_EQ(parent.Run([&] { return SendMessageA(list, LB_GETTOPINDEX, 0, 0); }), 25);
}

TEST(ListBoxes, MultiColumnListsLayOutColumnsAndScrollSideways) {
  Parent parent;
  auto rect = parent.Run([&] {
    HWND list =
        Child("ListBox", LBS_MULTICOLUMN | WS_HSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0, 200, 100, parent.window, 13);
    SendMessageA(list, LB_SETCOLUMNWIDTH, 50, 0);
    SendMessageA(list, LB_SETITEMHEIGHT, 0, 20);
    for (int i = 0; i < 40; ++i) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
    // Client height 84 under the bar: four rows per column, ten columns, four shown.
    RECT seventh;
    // Rows fill a column from top to bottom. Index 6 is column 1, row 2, so its corner is at 1 *
    // 50 and 2 * 20.
    SendMessageA(list, LB_GETITEMRECT, 6, reinterpret_cast<LPARAM>(&seventh));
    // A page is the four columns in view, so the top index goes from 0 to 4 * 4 = 16. The bottom
    // leaves the last four of ten columns in view: 6 * 4 = 24.
    SendMessageA(list, WM_HSCROLL, SB_PAGEDOWN, 0);
    int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    SendMessageA(list, WM_HSCROLL, SB_BOTTOM, 0);
    int last = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    DestroyWindow(list);
    return std::make_tuple(seventh.left, seventh.top, top, last);
  });
  EXPECT_EQ(rect, std::make_tuple(50L, 40L, 16, 24));
}

TEST(ComboBoxes, ADropDownListOpensChoosesAndCancelsInOrder) {
  Parent parent;
  HWND combo = parent.Run([&] {
    HWND made = Child("ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10, 120, 200, parent.window, 20);
    for (const char* text : {" 1", " 2", " 3", " 4"})
      SendMessageA(made, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessageA(made, CB_SETCURSEL, 1, 0);
    return made;
  });
  ASSERT_TRUE(platform::headless::WaitIdle());
  RECT face = parent.Run([&] {
    RECT rect;
    GetWindowRect(combo, &rect);
    return rect;
  });
  int rowHeight = static_cast<int>(parent.Run([&] { return SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0); }));
  EXPECT_EQ(face.bottom - face.top, rowHeight + 6);  // the face alone; the rest is the list's height
  // The scroll bar is the dropped list's: the closed face keeps its whole width for the choice.
  RECT client = parent.Run([&] {
    RECT rect;
    GetClientRect(combo, &rect);
    return rect;
  });
  EXPECT_EQ(client.right, 120);
  char text[8] = {};
  parent.Run([&] { return GetWindowTextA(combo, text, sizeof text); });
  EXPECT_STREQ(text, " 2");
  // Drops what was heard while the box was set up, so the sequence below begins with the first
  // click.
  TakeHeard();

  parent.Click(face.left + 5, face.top + 5);
  EXPECT_TRUE(parent.Run([&] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0); }));
  // The dropped list starts under the face with a border of one pixel. Three rows and a half
  // further down is the middle of the fourth item.
  parent.Click(face.left + 5, face.bottom + 1 + 3 * rowHeight + rowHeight / 2);  // the fourth item
  EXPECT_FALSE(parent.Run([&] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0); }));
  EXPECT_EQ(parent.Run([&] { return SendMessageA(combo, CB_GETCURSEL, 0, 0); }), 3);
  // The order is part of the check: the list closes before CBN_SELCHANGE arrives, so a parent that
  // handles the change finds the box already closed.
  EXPECT_EQ(TakeHeard(WM_COMMAND), (std::vector<Heard>{{WM_COMMAND, CBN_SETFOCUS, 20},
                                                       {WM_COMMAND, CBN_DROPDOWN, 20},
                                                       {WM_COMMAND, CBN_SELENDOK, 20},
                                                       {WM_COMMAND, CBN_CLOSEUP, 20},
                                                       {WM_COMMAND, CBN_SELCHANGE, 20}}));

  // Open, move over another item, click outside: the choice is cancelled.
  parent.Click(face.left + 5, face.top + 5);
  // Moving over the first item does not choose it. The click at 300, 250 lies outside the box and
  // its list, so the choice stays at 3. The box already has the focus, so no CBN_SETFOCUS comes
  // this time.
  platform::InjectMouseMove(face.left + 5, face.bottom + 1 + rowHeight / 2);
  parent.Click(300, 250);
  EXPECT_EQ(parent.Run([&] { return SendMessageA(combo, CB_GETCURSEL, 0, 0); }), 3);
  EXPECT_EQ(TakeHeard(WM_COMMAND),
            (std::vector<Heard>{
                {WM_COMMAND, CBN_DROPDOWN, 20}, {WM_COMMAND, CBN_SELENDCANCEL, 20}, {WM_COMMAND, CBN_CLOSEUP, 20}}));
  // Keys on the closed box move the choice at once.
  parent.Key(VK_UP);
  EXPECT_EQ(parent.Run([&] { return SendMessageA(combo, CB_GETCURSEL, 0, 0); }), 2);
  EXPECT_EQ(TakeHeard(WM_COMMAND), (std::vector<Heard>{{WM_COMMAND, CBN_SELCHANGE, 20}}));
}

TEST(ComboBoxes, OwnerDrawnItemsAreMeasuredAndDrawnAsComboItemsAndAnEditFaceTakesTheChoice) {
  Parent parent;
  measuredHeight = 16;
  parent.Run([&] {
    HWND drawn = Child("ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 0, 0, 100, 100, parent.window, 21);
    // An owner-drawn box without CBS_HASSTRINGS stores the lParam itself as item data, so 77 is a
    // number here and not a pointer to text.
    SendMessageA(drawn, CB_ADDSTRING, 0, 77);
    SendMessageA(drawn, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(SendMessageA(drawn, CB_GETITEMDATA, 0, 0), 77);
    EXPECT_EQ(SendMessageA(drawn, CB_GETITEMHEIGHT, 0, 0), 16);
    HWND edit = Child("ComboBox", CBS_DROPDOWN, 0, 50, 100, 100, parent.window, 22);
    SendMessageA(edit, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("北"));
    SendMessageA(edit, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("南"));
    // The box is not sorted, so index 1 is the second string added. Choosing it must also put its
    // text into the edit face.
    SendMessageA(edit, CB_SETCURSEL, 1, 0);
    char text[8] = {};
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "南");
    // CB_SELECTSTRING finds the item, selects it and returns its index, and the edit face must
    // follow as it does for CB_SETCURSEL.
    EXPECT_EQ(SendMessageA(edit, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("北")), 0);
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "北");
    return 0;
  });
  ASSERT_TRUE(platform::headless::WaitIdle());
  std::vector<Heard> measured = TakeHeard(WM_MEASUREITEM);
  ASSERT_FALSE(measured.empty());
  EXPECT_EQ(measured.front().code, ODT_COMBOBOX);
  // Puts the shared height back to its starting value for tests that run later in the same
  // process.
  measuredHeight = 20;
}

}  // namespace
