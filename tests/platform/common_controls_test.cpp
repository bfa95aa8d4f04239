// Tab controls, trackbars and tooltips: their messages, and what the parent hears when the user clicks, drags
// and types on a headless desktop.
#include <gtest/gtest.h>

#include <condition_variable>  // brings the clocks; <chrono> does not compile with Shift-JIS literals
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/headless/headless_display.h"
#include "platform/combo_box.h"
#include "platform/list_box.h"
#include "platform/scroll_bar.h"
#include "platform/tab_control.h"
#include "platform/tooltip.h"
#include "platform/trackbar.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/platform/window_test_helpers.h"
#include "tests/support/ui_thread.h"

using window_testing::ScopedClass;
using window_testing::UiThread;

namespace {

// One message as the parent received it. For WM_NOTIFY the value is the sender's id, for
// WM_HSCROLL the position. The defaulted comparison lets a test check a whole sequence, order
// included, with one EXPECT_EQ.
struct Heard {
  UINT message;
  UINT code;
  int value;
  bool operator==(const Heard&) const = default;
};

// ParentProc adds to heard on the UI thread while the test takes from it on its own thread, so
// both hold this lock.
std::mutex heardLock;
std::vector<Heard> heard;
// While true, ParentProc answers TCN_SELCHANGING with TRUE, which forbids the change of tab.
bool refuseTabChange = false;
// Counted apart from heard, since repainting may ask at any time and would upset the exact
// sequences the tests compare.
int colourQuestions = 0;

std::vector<Heard> TakeHeard() {
  std::lock_guard lock(heardLock);
  // Moving the vector out leaves heard empty, so each call returns only what arrived since the
  // last one. The result is built before the lock is released.
  return std::move(heard);
}

LRESULT ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A unique_lock, because it has to be released early: the mutex is not recursive, and a message
  // sent back to this procedure on the same thread would block on it.
  std::unique_lock lock(heardLock);
  switch (message) {
    case WM_NOTIFY: {
      // The header is only good during the call, so its fields are copied into heard and the
      // pointer is not kept.
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      heard.push_back({message, header->code, static_cast<int>(header->idFrom)});
      return header->code == TCN_SELCHANGING && refuseTabChange ? TRUE : 0;
    }
    case WM_HSCROLL:
      // The high word carries a position only for the thumb codes and is 0 for the others. The
      // cast to short keeps its sign.
      heard.push_back({message, LOWORD(wParam), static_cast<short>(HIWORD(wParam))});
      return 0;
    case WM_CTLCOLORSTATIC:
      // Goes on to the default procedure, which supplies the brush the control paints its
      // background with.
      ++colourQuestions;
      break;
    default:
      break;
  }
  lock.unlock();  // the default procedure may send more messages here
  return DefWindowProcA(window, message, wParam, lParam);
}

struct Parent {
  // Declared first, so the thread exists before the window class and window are made and is the
  // last member to be destroyed.
  UiThread ui;
  ScopedClass windowClass{ParentProc};
  HWND window = nullptr;
  Parent() {
    // A window belongs to the thread that creates it, and only that thread may destroy it. That is
    // why creation, messages and destruction all go through ui.Run.
    window = ui.Run([this] {
      return CreateWindowExA(0, windowClass.Name(), "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                             nullptr, nullptr);
    });
    // Lets the messages of creation run out and then drops them, so a test starts with an empty
    // list.
    EXPECT_TRUE(platform::headless::WaitIdle());
    TakeHeard();
  }
  ~Parent() {
    // Runs before the members are destroyed, so the window is gone before its class.
    ui.Run([this] { return DestroyWindow(window); });
  }
  template <typename Task>
  auto Run(Task task) {
    return ui.Run(task);
  }
  HWND Child(LPCSTR className, DWORD style, int x, int y, int width, int height, int id) {
    // For a child window the menu parameter carries the id, which comes back as idFrom in
    // notifications. The step through intptr_t widens the int to pointer size first.
    return Run([&] {
      return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height, window,
                             reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
    });
  }
  LRESULT Send(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
    // The result is handed back, so the message has been handled by then. Callers can pass
    // addresses of their own locals in lParam.
    return Run([&] { return SendMessageA(target, message, wParam, lParam); });
  }
  void Click(int x, int y) {
    // Takes screen coordinates. The parent has no border and lies at 0,0, so they equal its client
    // coordinates. Waiting for idle lets the next line see the outcome.
    platform::InjectClick(x, y);
    EXPECT_TRUE(platform::headless::WaitIdle());
  }
};

void AddTabs(Parent& parent, HWND tabs, const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The struct wants a writable pointer even though inserting only reads the text. The item data
    // is the index plus 50, so the first tab can be recognised by 50.
    TCITEMA item{TCIF_TEXT | TCIF_PARAM, 0, 0, const_cast<LPSTR>(names[i].c_str()), 0, 0, static_cast<LPARAM>(i + 50)};
    parent.Send(tabs, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
  }
}

// The rectangle is relative to the tab control. The controls here lie at 0,0 in the parent, so it
// can be used for clicks directly.
RECT TabRect(Parent& parent, HWND tabs, int index) {
  RECT rect{};
  parent.Send(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
  return rect;
}

TEST(TabControls, AClickAsksThenTellsTheParentAndARefusalKeepsTheTab) {
  Parent parent;
  HWND tabs = parent.Child("SysTabControl32", TCS_FOCUSNEVER, 0, 0, 300, 200, 30);
  AddTabs(parent, tabs, {"航 空 機", "進化先1", "進化先2"});
  EXPECT_EQ(parent.Send(tabs, TCM_GETCURSEL, 0, 0), 0);  // the first tab is chosen
  RECT second = TabRect(parent, tabs, 1);
  parent.Click(second.left + 3, second.top + 3);
  EXPECT_EQ(parent.Send(tabs, TCM_GETCURSEL, 0, 0), 1);
  // The question comes first and the report second, both with the control's id 30.
  EXPECT_EQ(TakeHeard(), (std::vector<Heard>{{WM_NOTIFY, TCN_SELCHANGING, 30}, {WM_NOTIFY, TCN_SELCHANGE, 30}}));
  EXPECT_NE(parent.Run([] { return GetFocus(); }), tabs);  // never takes the focus

  refuseTabChange = true;
  RECT third = TabRect(parent, tabs, 2);
  parent.Click(third.left + 3, third.top + 3);
  // The flag is shared by all tests of this file, so it is taken back as soon as the click is
  // done.
  refuseTabChange = false;
  EXPECT_EQ(parent.Send(tabs, TCM_GETCURSEL, 0, 0), 1);
  // After a refusal only the question is heard; TCN_SELCHANGE would claim a change that did not
  // happen.
  EXPECT_EQ(TakeHeard(), (std::vector<Heard>{{WM_NOTIFY, TCN_SELCHANGING, 30}}));

  EXPECT_EQ(parent.Send(tabs, TCM_SETCURSEL, 2, 0), 1);  // the previous choice, and nothing told
  // There are three tabs, so index 7 fails with -1 and the choice stays where it was.
  EXPECT_EQ(parent.Send(tabs, TCM_SETCURSEL, 7, 0), -1);
  EXPECT_TRUE(TakeHeard().empty());
  char text[16] = {};
  TCITEMA item{TCIF_TEXT | TCIF_PARAM, 0, 0, text, sizeof text, 0, 0};
  EXPECT_TRUE(parent.Send(tabs, TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_STREQ(text, "航 空 機");
  // The data given by AddTabs for index 0: 0 + 50.
  EXPECT_EQ(item.lParam, 50);
}

TEST(TabControls, MultiLineRowsPutTheChosenRowNextToThePageAndAdjustRectRoundTrips) {
  Parent parent;
  HWND tabs = parent.Child("SysTabControl32", TCS_MULTILINE | TCS_FIXEDWIDTH, 0, 0, 204, 200, 31);
  parent.Send(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(50, 18));
  AddTabs(parent, tabs, {"a", "b", "c", "d", "e", "f"});  // four fit in a row of 200
  EXPECT_EQ(parent.Send(tabs, TCM_GETROWCOUNT, 0, 0), 2);
  EXPECT_GT(TabRect(parent, tabs, 0).top, TabRect(parent, tabs, 4).top);  // the first row lies next to the page
  // Choosing f brings its row, e and f, next to the page and pushes the row of a to d above it, so
  // the order checked before is reversed.
  parent.Send(tabs, TCM_SETCURSEL, 5, 0);
  EXPECT_LT(TabRect(parent, tabs, 0).top, TabRect(parent, tabs, 4).top);
  // f is the second tab in its row: a margin of 2 plus one tab of 50.
  EXPECT_EQ(TabRect(parent, tabs, 5).left, 52L);

  RECT rect{0, 0, 204, 200};
  parent.Send(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
  // With FALSE the window rectangle is turned into the page area, which starts below both rows of
  // 18, so at 36 or lower.
  EXPECT_GE(rect.top, 2 * 18);
  // With TRUE the same rectangle is turned back, which must restore the original top 0 and right
  // 204.
  parent.Send(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 204);
}

TEST(Trackbars, ProgramSetsQuietlyAndUserMovesAreToldEndingWithEndTrack) {
  Parent parent;
  HWND track = parent.Child("msctls_trackbar32", TBS_AUTOTICKS, 0, 0, 376, 30, 40);
  parent.Send(track, TBM_SETRANGE, TRUE, MAKELPARAM(0, 360));
  parent.Send(track, TBM_SETTICFREQ, 15, 0);
  // 360 / 15 gives 24 steps, and counting both ends makes 25 ticks.
  EXPECT_EQ(parent.Send(track, TBM_GETNUMTICS, 0, 0), 25);
  // The default page is a fifth of the range: 360 / 5 = 72.
  EXPECT_EQ(parent.Send(track, TBM_GETPAGESIZE, 0, 0), 72);
  parent.Send(track, TBM_SETPOS, TRUE, 999);
  // A position beyond the range is cut to its end, from 999 to 360.
  EXPECT_EQ(parent.Send(track, TBM_GETPOS, 0, 0), 360);
  // Puts the thumb back at the left end, so the click at 300 lands to its right.
  parent.Send(track, TBM_SETPOS, TRUE, 0);
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_TRUE(TakeHeard().empty());
  EXPECT_GT(colourQuestions, 0);  // the background is the parent's

  // The channel runs from 8 to 368: a pixel for each degree.
  parent.Click(300, 15);
  // A click on the channel moves one page towards the mouse and doesn't jump to it: from 0 to 72,
  // not to 292.
  EXPECT_EQ(parent.Send(track, TBM_GETPOS, 0, 0), 72);
  EXPECT_EQ(TakeHeard(), (std::vector<Heard>{{WM_HSCROLL, TB_PAGEDOWN, 0}, {WM_HSCROLL, TB_ENDTRACK, 0}}));
  // Position 72 puts the thumb at 8 + 72 = 80, so the press takes hold of it.
  platform::InjectMouseMove(80, 15);
  platform::InjectMouseButton(0x01, true);
  ASSERT_TRUE(platform::headless::WaitIdle());  // the thumb holds the mouse from here
  // 190 less the channel's start at 8 gives position 182.
  platform::InjectMouseMove(190, 15);
  ASSERT_TRUE(platform::headless::WaitIdle());
  // 500 lies beyond the channel and even outside the parent. The held mouse still reports there,
  // cut to 360.
  platform::InjectMouseMove(500, 15);
  platform::InjectMouseButton(0x01, false);
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_EQ(TakeHeard(), (std::vector<Heard>{{WM_HSCROLL, TB_THUMBTRACK, 182},
                                             {WM_HSCROLL, TB_THUMBTRACK, 360},
                                             {WM_HSCROLL, TB_THUMBPOSITION, 360},
                                             {WM_HSCROLL, TB_ENDTRACK, 0}}));
  // Keys go to the window with the focus, which the trackbar took when it was clicked. One step
  // left leads from 360 to 359.
  platform::InjectKey(VK_LEFT, true);
  platform::InjectKey(VK_LEFT, false);
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_EQ(parent.Send(track, TBM_GETPOS, 0, 0), 359);
  EXPECT_EQ(TakeHeard(), (std::vector<Heard>{{WM_HSCROLL, TB_LINEUP, 0}, {WM_HSCROLL, TB_ENDTRACK, 0}}));
}

// Runs the tip's next timer (its check whether the mouse has left) on the test clock.
void NextTipTimer() {
  // An ASSERT leaves only the function it stands in, so a failure here doesn't end the calling
  // test.
  ASSERT_TRUE(platform::headless::AdvanceToNextTimer());
  ASSERT_TRUE(platform::headless::WaitIdle());
}

TEST(ToolTips, AWatchedControlShowsItsTipUntilTheMouseLeavesOrClicks) {
  // Set before any window exists, so the timers of this test run on the clock that NextTipTimer
  // moves forward.
  platform::headless::UseTestClock();
  Parent parent;
  HWND button = parent.Child("Button", 0, 20, 20, 80, 24, 50);
  HWND other = parent.Child("Button", 0, 200, 20, 80, 24, 51);
  HWND tip = parent.Run([&] {
    return CreateWindowExA(0, "tooltips_class32", "", TTS_ALWAYSTIP, 0, 0, 0, 0, parent.window, nullptr, nullptr,
                           nullptr);
  });
  ASSERT_NE(tip, nullptr);
  // A writable array, because the struct's text pointer isn't const.
  char text[] = "環境によって表示速度が速くなる";
  // TTF_IDISHWND makes uId a window handle, so the empty rectangle plays no part. TTF_SUBCLASS
  // lets the tip watch the button's mouse messages itself, without the parent passing them on.
  TOOLINFOA tool{sizeof tool,
                 TTF_IDISHWND | TTF_SUBCLASS,
                 parent.window,
                 reinterpret_cast<UINT_PTR>(button),
                 {},
                 nullptr,
                 text,
                 0};
  EXPECT_TRUE(parent.Send(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)));
  TOOLINFOA damaged = tool;
  // The size tells which form of the struct is passed; 8 bytes fit none, so the tool is refused.
  damaged.cbSize = 8;
  EXPECT_FALSE(parent.Send(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&damaged)));
  TOOLINFOA callback = tool;
  callback.uId = reinterpret_cast<UINT_PTR>(other);
  callback.lpszText = reinterpret_cast<LPSTR>(-1);  // a text asked for later: no text here
  EXPECT_TRUE(parent.Send(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&callback)));
  // The refused tool has left no trace: the two valid ones are counted.
  EXPECT_EQ(parent.Send(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
  parent.Send(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 0);
  EXPECT_FALSE(IsWindowVisible(tip));

  platform::InjectMouseMove(40, 30);
  ASSERT_TRUE(platform::headless::WaitIdle());
  ASSERT_TRUE(IsWindowVisible(tip)) << "at once: no initial delay";
  RECT shown;
  GetWindowRect(tip, &shown);
  EXPECT_GT(shown.top, 30);                     // below the cursor
  EXPECT_GT(shown.right - shown.left, 15 * 8);  // fifteen double-byte characters
  // The sender's id is the tool's uId, here the button's handle. Both sides cut it to int, so they
  // still compare equal.
  EXPECT_EQ(TakeHeard(),
            (std::vector<Heard>{{WM_NOTIFY, TTN_SHOW, static_cast<int>(reinterpret_cast<UINT_PTR>(button))}}));

  platform::InjectMouseMove(150, 200);  // onto the parent, which nobody watches
  ASSERT_TRUE(platform::headless::WaitIdle());
  // Moving away alone doesn't hide the tip; the next check on its timer finds the mouse gone.
  NextTipTimer();
  EXPECT_FALSE(IsWindowVisible(tip));
  platform::InjectMouseMove(230, 30);  // the tool without a text
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_FALSE(IsWindowVisible(tip));

  platform::InjectMouseMove(40, 30);
  ASSERT_TRUE(platform::headless::WaitIdle());
  ASSERT_TRUE(IsWindowVisible(tip));
  platform::InjectMouseButton(0x01, true);
  platform::InjectMouseButton(0x01, false);
  ASSERT_TRUE(platform::headless::WaitIdle());
  // A press hides the tip at once, so no timer has to be advanced here.
  EXPECT_FALSE(IsWindowVisible(tip));
  parent.Run([&] { return DestroyWindow(tip); });
}

}  // namespace

namespace {

// Every list and common control of the layer in one window, compared pixel for pixel with a stored picture.
TEST(ControlPictures, AWindowOfListAndCommonControlsMatchesItsStoredScreenshot) {
  UiThread ui;
  // The whole window is built in one task on the UI thread, so each control belongs to that thread
  // and can be sent messages directly.
  HWND window = ui.Run([] {
    HWND made = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 30, 30, 320, 220, nullptr, nullptr,
                                nullptr, nullptr);
    auto child = [&](LPCSTR className, DWORD style, int x, int y, int width, int height, int id) {
      return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height, made,
                             reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
    };
    HWND list = child("ListBox", WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 4, 4, 120, 96, 1);
    for (const char* text : {"歩兵", "戦車", "自走砲", "戦闘機", "爆撃機", "輸送艦", "駆逐艦", "潜水艦"})
      SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessageA(list, LB_SETCURSEL, 2, 0);
    // For a combo box the height of 120 includes the opened list, so the closed box takes up less.
    HWND combo = child("ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL, 132, 4, 120, 120, 2);
    for (const char* text : {" 1", " 2", " 3"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    HWND tabs = child("SysTabControl32", 0, 132, 36, 180, 64, 3);
    char first[] = "航 空 機", second[] = "進化先1";
    TCITEMA item{TCIF_TEXT, 0, 0, first, 0, 0, 0};
    SendMessageA(tabs, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    // The control has copied the first text by now, so the same item can be filled again.
    item.pszText = second;
    SendMessageA(tabs, TCM_INSERTITEMA, 1, reinterpret_cast<LPARAM>(&item));
    HWND track = child("msctls_trackbar32", TBS_AUTOTICKS, 4, 108, 240, 32, 4);
    SendMessageA(track, TBM_SETRANGE, TRUE, MAKELPARAM(0, 360));
    SendMessageA(track, TBM_SETTICFREQ, 15, 0);
    SendMessageA(track, TBM_SETPOS, TRUE, 90);
    HWND bar = child("ScrollBar", SBS_HORZ, 4, 150, 240, 16, 5);
    // Range 0-99, page 25, position 40. With that page the highest position is 99 - 25 + 1 = 75,
    // so 40 is kept as given.
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 99, 25, 40, 0};
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    return made;
  });
  // The picture may only be compared once painting has finished.
  ASSERT_TRUE(platform::headless::WaitIdle());
  window_testing::ExpectStoredScreenshot(window, "list_controls");
  ui.Run([&] { return DestroyWindow(window); });
}

}  // namespace
