// The list kinds of controls and tooltips over the layer's real controls: owner-drawn rows reach the
// control object, notifications reach the parent object, and a tooltip shows for its control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/control.h"
#include "lib/tooltip.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/combo_box.h"
#include "platform/list_box.h"
#include "platform/tab_control.h"
#include "platform/trackbar.h"
#include "platform/window_input.h"
#include "tests/lib/test_app.h"

namespace {

// A parent object that writes down the notifications of its controls.
class Parent : public tqCWindow {
 public:
  explicit Parent(const std::string& name) : tqCWindow(name.c_str(), nullptr, 0) {
    style = WS_POPUP | WS_VISIBLE;
    // A popup without a border at the screen's origin has client coordinates equal to screen
    // coordinates, which lets the tests pass control positions straight to the injected mouse.
    x = y = 0;
    width = 400;
    height = 300;
  }
  int OnCommand(tqCMessage&, int commandId, int code) override {
    commands.emplace_back(commandId, code);
    return 0;
  }
  int OnNotify(tqCMessage&, WPARAM, LPARAM lParam) override {
    // The header belongs to the sender and is valid only during the call, so just its code is
    // copied.
    notified.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
    return 0;
  }
  int OnMessage(tqCMessage& message) override {
    // A horizontal trackbar reports to its parent by WM_HSCROLL, not as a command or notification,
    // with the kind of movement in the low word.
    if (message.message == WM_HSCROLL) trackCodes.push_back(LOWORD(message.wParam));
    return 0;
  }
  std::vector<std::pair<int, int>> commands;
  std::vector<UINT> notified;
  std::vector<WORD> trackCodes;
};

// A list box whose rows the control object draws.
class DrawnList : public tqCListBox {
 public:
  DrawnList(tqCWindow* parent, int id) : tqCListBox(parent, id, LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_VSCROLL) {}
  // Records the row's data instead of painting, so the test sees which rows were asked for and in
  // what order.
  void DrawItem(const DRAWITEMSTRUCT* item) override { drawnData.push_back(item->itemData); }
  std::vector<ULONG_PTR> drawnData;
};

class ListControls : public ::testing::Test {
 protected:
  void SetUp() override {
    lib_testing::App();
    ASSERT_TRUE(parent_.Create());
  }
  void TearDown() override {
    parent_.Destroy();
    // The queue is emptied after the windows are gone, so that no leftover message reaches the
    // next test.
    lib_testing::DrainQueue();
  }
  Parent parent_{lib_testing::UniqueClassName("TqListParent")};
};

TEST_F(ListControls, OwnerDrawnRowsReachTheListObjectAndChoicesTheParent) {
  DrawnList list(&parent_, 1000);
  ASSERT_TRUE(list.Create(0, 0, 120, 100));
  // An owner-drawn list without LBS_HASSTRINGS stores the pointer argument itself as the row's
  // data, so 70, 71 and 72 come back in itemData and are never read as text.
  for (ULONG_PTR row = 0; row < 3; ++row) SendMessageA(list.window, LB_ADDSTRING, 0, static_cast<LPARAM>(70 + row));
  ASSERT_TRUE(platform::headless::WaitIdle());
  // The comparison is exact: each row must be drawn once, in order, by the time the display is
  // idle.
  EXPECT_EQ(list.drawnData, (std::vector<ULONG_PTR>{70, 71, 72}));
  RECT row;
  SendMessageA(list.window, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  // The item rectangle is relative to the list, which sits at the parent's origin, so it can be
  // used as a screen position; 3 pixels in lies safely inside row 1.
  platform::InjectClick(row.left + 3, row.top + 3);
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_EQ(SendMessageA(list.window, LB_GETCURSEL, 0, 0), 1);
  // The notification is searched for, not expected at a fixed place, because a click may send
  // others as well.
  EXPECT_NE(std::find(parent_.commands.begin(), parent_.commands.end(), std::make_pair(1000, int{LBN_SELCHANGE})),
            parent_.commands.end());
}

TEST_F(ListControls, ComboTabAndTrackbarKindsMakeTheirSystemControls) {
  tqCComboBox combo(&parent_, 1033, CBS_DROPDOWNLIST | WS_VSCROLL);
  tqCTabControl tabs(&parent_, 1040, 0);
  tqCTrackBar track(&parent_, 1050, TBS_AUTOTICKS);
  ASSERT_TRUE(combo.Create(0, 0, 54, 256));
  ASSERT_TRUE(tabs.Create(100, 0, 200, 100));
  ASSERT_TRUE(track.Create(0, 200, 200, 30));
  for (const char* number : {"  1", "  2"})
    SendMessageA(combo.window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(number));
  SetFocus(combo.window);
  // Sent straight to the control, the key is handled before the call returns, so no waiting is
  // needed. It moves the choice from none to row 0.
  SendMessageA(combo.window, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(SendMessageA(combo.window, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(parent_.commands.back(), std::make_pair(1033, int{CBN_SELCHANGE}));

  char name[] = "進化先1";
  TCITEMA item{TCIF_TEXT, 0, 0, name, 0, 0, 0};
  SendMessageA(tabs.window, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  SendMessageA(tabs.window, TCM_INSERTITEMA, 1, reinterpret_cast<LPARAM>(&item));
  // The first tab inserted is the selected one, so the right arrow moves to the second and the
  // parent hears the question before the change and then the change.
  SendMessageA(tabs.window, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(parent_.notified, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));

  SendMessageA(track.window, TBM_SETRANGE, TRUE, MAKELPARAM(0, 360));
  SendMessageA(track.window, WM_KEYDOWN, VK_NEXT, 0);
  // No page size is set, so the control uses a fifth of its range: 360 / 5 = 72.
  EXPECT_EQ(SendMessageA(track.window, TBM_GETPOS, 0, 0), 72);
  EXPECT_EQ(parent_.trackCodes, (std::vector<WORD>{TB_PAGEDOWN}));
}

// Tooltips appear and vanish by timer, so the state is polled. It returns as soon as the window
// matches and gives up after 200 tries instead of hanging.
bool BecomesVisible(HWND window, bool visible) {
  for (int tries = 0; tries < 200; ++tries) {
    platform::headless::WaitIdle(50);
    if ((IsWindowVisible(window) != FALSE) == visible) return true;
  }
  return false;
}

TEST_F(ListControls, ATooltipShowsTheTextOfItsControlUnderTheMouse) {
  tqCPushButton button(&parent_, 1060, 0);
  ASSERT_TRUE(button.CreateWithText("設定", 200, 200, 60, 24));
  tqCToolTip tip(&parent_);
  ASSERT_TRUE(tip.Create());
  // For a popup GetParent answers the owner, so this check and the missing WS_CHILD style belong
  // together.
  EXPECT_EQ(GetParent(tip.window), parent_.window);  // owned by the owner, not its child
  EXPECT_FALSE(GetWindowLongA(tip.window, GWL_STYLE) & WS_CHILD);
  EXPECT_TRUE(tip.AddTool(button.window, "環境によって表示速度が速くなる"));
  SendMessageA(tip.window, TTM_SETDELAYTIME, TTDT_INITIAL, 0);
  // The button covers x 200 to 260 and y 200 to 224, so this point is on it; (390, 290) below is
  // off it but still within the parent.
  platform::InjectMouseMove(210, 210);
  EXPECT_TRUE(BecomesVisible(tip.window, true));
  char text[64] = {};
  // A tool is found by its owner window together with its id, and the id here is the button's
  // window handle.
  TOOLINFOA asked{sizeof asked, 0, parent_.window, reinterpret_cast<UINT_PTR>(button.window), {}, nullptr, text, 0};
  SendMessageA(tip.window, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&asked));
  EXPECT_STREQ(text, "環境によって表示速度が速くなる");
  platform::InjectMouseMove(390, 290);
  EXPECT_TRUE(BecomesVisible(tip.window, false));
  tip.Destroy();
}

}  // namespace
