// Controls: the private messages to the parent, keyboard chaining, the Enter click and the edit's filter.
#include "lib/control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lib/edit.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window_input.h"
#include "tests/lib/test_app.h"

namespace {

// Drives real controls under a parent window and compares what they post to it, where the focus
// goes and which characters an edit lets in. The parent stores each control message as a Heard, so
// a test can compare the whole sequence with its parameters. The fixture creates the parent before
// each test and destroys it afterwards. The messages are posted, not sent, so a test has to pump
// the queue before it reads the list.
struct Heard {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Heard&) const = default;
};

// A parent window that writes down the control messages posted to it.
class Listener : public tqCWindow {
 public:
  explicit Listener(const std::string& name) : tqCWindow(name.c_str(), nullptr, 0) {
    style = WS_POPUP | WS_VISIBLE;
    x = y = 0;
    width = 300;
    height = 200;
  }
  int OnMessage(tqCMessage& message) override {
    // Only the range WM_USER + 100 to WM_USER + 104 is recorded and answered with 1; any other
    // message gets 0 and leaves no trace in the list.
    if (message.message >= WM_USER + 100 && message.message <= WM_USER + 104) {
      heard.push_back({message.message, message.wParam, message.lParam});
      return 1;
    }
    return 0;
  }
  std::vector<Heard> heard;
};

class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    lib_testing::App();
    ASSERT_TRUE(parent_.Create());
  }
  void TearDown() override {
    // The window goes before the queue is drained, so messages posted during its destruction are
    // drained too instead of reaching the next test.
    parent_.Destroy();
    lib_testing::DrainQueue();
  }
  Listener parent_{lib_testing::UniqueClassName("TqControlParent")};
};

TEST_F(Controls, FocusChangesAreReportedWithTheControl) {
  tqCControl first("Button", &parent_, 11, 0), second("Button", &parent_, 12, 0);
  ASSERT_TRUE(first.Create(0, 0, 40, 20));
  ASSERT_TRUE(second.Create(0, 30, 40, 20));
  // Only the first control reports its focus, so the second one gaining it adds no entry and the
  // list ends with two.
  first.notifyFocus = 1;
  // Read before the first SetFocus, because WM_SETFOCUS names the window that lost the focus and
  // the report passes that handle on as wParam.
  HWND before = GetFocus();
  SetFocus(first.window);
  SetFocus(second.window);
  lib_testing::PumpWaiting();
  EXPECT_EQ(parent_.heard,
            (std::vector<Heard>{
                {TQM_ControlSetFocus, reinterpret_cast<WPARAM>(before), reinterpret_cast<LPARAM>(&first)},
                {TQM_ControlKillFocus, reinterpret_cast<WPARAM>(second.window), reinterpret_cast<LPARAM>(&first)}}));
}

TEST_F(Controls, KeysNavigateOrAreReported) {
  tqCControl first("Button", &parent_, 11, 0), second("Button", &parent_, 12, 0);
  ASSERT_TRUE(first.Create(0, 0, 40, 20));
  ASSERT_TRUE(second.Create(0, 30, 40, 20));
  // Each link serves one direction: Down and Tab follow nextControl, Up follows previousControl.
  first.nextControl = &second;
  second.previousControl = &first;
  SetFocus(first.window);
  SendMessageA(first.window, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(GetFocus(), second.window);
  SendMessageA(second.window, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(GetFocus(), first.window);
  SendMessageA(first.window, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(GetFocus(), second.window);

  // Without a link the key is reported; with both flags Esc is reported only as a key.
  second.notifyKeys = 1;
  second.notifyEscape = 1;
  // The last argument, 5 to 9 in this test, comes back as lParam and so tells which key press
  // produced which report.
  SendMessageA(second.window, WM_KEYDOWN, VK_DOWN, 5);
  SendMessageA(second.window, WM_KEYDOWN, VK_ESCAPE, 6);
  // With only notifyEscape left, Esc arrives as TQM_ControlEscape with 7, while the 'A' tagged 8
  // is missing from the expected list.
  second.notifyKeys = 0;
  SendMessageA(second.window, WM_KEYDOWN, VK_ESCAPE, 7);
  SendMessageA(second.window, WM_KEYDOWN, 'A', 8);
  // Shift+Tab on the first control, which has no previous one, is not swallowed.
  first.notifyKeys = 1;
  SetFocus(first.window);
  // Shift is injected as input and pumped before Tab is sent, so that the key state already shows
  // it held. A plain Tab would follow nextControl and move the focus to the second control.
  platform::InjectKey(VK_SHIFT, true);
  lib_testing::PumpWaiting();
  EXPECT_EQ(SendMessageA(first.window, WM_KEYDOWN, VK_TAB, 9), 0);
  platform::InjectKey(VK_SHIFT, false);
  EXPECT_EQ(GetFocus(), first.window);
  // The injected Shift is itself a key press on a control that reports keys, so its entries are
  // taken out. The reports pumped in with it keep their order, because remove_if does not reorder
  // what stays.
  parent_.heard.erase(
      std::remove_if(parent_.heard.begin(), parent_.heard.end(),
                     [](const Heard& h) { return h.message == TQM_ControlKey && h.wParam == VK_SHIFT; }),
      parent_.heard.end());
  lib_testing::PumpWaiting();
  EXPECT_EQ(parent_.heard, (std::vector<Heard>{{TQM_ControlKey, VK_DOWN, 5},
                                               {TQM_ControlKey, VK_ESCAPE, 6},
                                               {TQM_ControlEscape, VK_ESCAPE, 7},
                                               {TQM_ControlKey, VK_TAB, 9}}));
}

TEST_F(Controls, EnterClicksTheControlWhenAsked) {
  tqCPushButton button(&parent_, 13, 0);
  ASSERT_TRUE(button.CreateWithText("OK", 0, 0, 40, 20));
  char text[8] = {};
  GetWindowTextA(button.window, text, sizeof text);
  EXPECT_STREQ(text, "OK");
  button.enterClick = 1;
  EXPECT_EQ(SendMessageA(button.window, WM_KEYDOWN, VK_RETURN, 0), 0);
  MSG message;
  // The click is still waiting in the queue. The filter takes only BM_CLICK for this button, and
  // PM_REMOVE takes it out without dispatching it.
  ASSERT_TRUE(PeekMessageA(&message, button.window, BM_CLICK, BM_CLICK, PM_REMOVE));
}

TEST_F(Controls, AControlUnderAWindowWithoutObjectPostsNothing) {
  HWND bare = CreateWindowExA(0, parent_.className.c_str(), "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, parent_.window,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(bare, nullptr);
  // The bare window took the parent's class procedure, not its object.
  SetWindowLongA(bare, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcA));
  // The holder lends the control a parent handle but is never attached to that window, so the
  // control has a parent window with no object to report to.
  tqCWindow holder(nullptr, nullptr, 0);
  holder.window = bare;
  tqCControl control("Button", &holder, 14, 0);
  ASSERT_TRUE(control.Create(0, 0, 10, 10));
  // Both reports are switched on, so an empty list is due to the parent and not to the flags.
  control.notifyKeys = 1;
  control.notifyFocus = 1;
  SetFocus(control.window);
  SendMessageA(control.window, WM_KEYDOWN, 'A', 0);
  lib_testing::PumpWaiting();
  EXPECT_TRUE(parent_.heard.empty());
  // The handle is cleared before the holder goes out of scope. The bare window is a child of the
  // fixture's parent and is destroyed with it.
  holder.window = nullptr;
}

TEST_F(Controls, AControlAttachesToAnExistingItem) {
  HWND item = CreateWindowExA(0, "Button", "", WS_CHILD, 0, 0, 10, 10, parent_.window,
                              reinterpret_cast<HMENU>(static_cast<std::intptr_t>(21)), nullptr, nullptr);
  tqCControl control("Button", &parent_, 21, 0);
  // The constructor alone finds the item by its number, 21; the later Create succeeds without
  // making a second window.
  EXPECT_EQ(control.window, item);
  EXPECT_EQ(tqCWindow::FromHandle(item), &control);
  EXPECT_TRUE(control.Create(5, 5, 10, 10));
  EXPECT_EQ(control.window, item);
}

TEST_F(Controls, AnEditWithAllowedCharactersSwallowsTheOthers) {
  tqCEdit edit(&parent_, 15, 0);
  ASSERT_TRUE(edit.Create(0, 0, 80, 20));
  edit.SetAllowedChars("0123456789");
  // The final text tells the cases apart: '4' enters, 'x' is swallowed, Backspace removes the '4'
  // and '7' enters, leaving "7". Had the 'x' passed, Backspace would have removed it instead and
  // left "47".
  SendMessageA(edit.window, WM_CHAR, '4', 0);
  SendMessageA(edit.window, WM_CHAR, 'x', 0);
  SendMessageA(edit.window, WM_CHAR, 8, 0);  // Backspace and the other control codes always pass
  SendMessageA(edit.window, WM_CHAR, '7', 0);
  char text[16] = {};
  GetWindowTextA(edit.window, text, sizeof text);
  EXPECT_STREQ(text, "7");
}

TEST_F(Controls, AnAutomaticRadioButtonClearsOnlyTheButtonsOfItsGroup) {
  // Two groups, each begun by WS_GROUP, with a check box between them; made in this order.
  struct Made {
    int id;
    DWORD style;
  };
  const Made made[] = {
      {31, BS_AUTORADIOBUTTON | WS_GROUP}, {32, BS_AUTORADIOBUTTON}, {33, BS_AUTORADIOBUTTON}, {34, BS_AUTOCHECKBOX},
      {35, BS_AUTORADIOBUTTON | WS_GROUP}, {36, BS_AUTORADIOBUTTON}};
  // Held by pointer because a window leads back to its object by address, which must not change
  // when the vector grows.
  std::vector<std::unique_ptr<tqCControl>> controls;
  for (const Made& m : made) {
    controls.push_back(std::make_unique<tqCControl>("Button", &parent_, m.id, m.style));
    ASSERT_TRUE(controls.back()->Create(0, 20 * (m.id - 31), 60, 14));
  }
  auto checked = [&](int id) { return SendDlgItemMessageA(parent_.window, id, BM_GETCHECK, 0, 0) == BST_CHECKED; };
  for (int id : {31, 34, 36}) SendDlgItemMessageA(parent_.window, id, BM_SETCHECK, BST_CHECKED, 0);
  // Clicked button, and the six check states afterwards.
  const std::pair<int, std::vector<bool>> clicks[] = {
      {33, {false, false, true, true, false, true}},
      {35, {false, false, true, true, true, false}},
      {32, {false, true, false, true, true, false}},
  };
  for (const auto& [id, states] : clicks) {
    SendDlgItemMessageA(parent_.window, id, BM_CLICK, 0, 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(checked(31 + i), states[static_cast<std::size_t>(i)]) << id << " " << 31 + i;
  }
}

TEST(EditFilter, WholeShiftJisCharactersAreCompared) {
  // A search byte by byte would accept 0x5C and 0x83 on their own, since both occur in the string.
  // Only the pair, passed as lead byte times 256 plus trail byte, 0x835C, may match.
  const std::string allowed = "0\x83\x5C";  // '0' and ソ, whose trail byte is a backslash
  struct Case {
    unsigned code;
    bool allowed;
  };
  for (const Case& c : std::vector<Case>{{'0', true}, {'1', false}, {'\\', false}, {0x835C, true}, {0x83, false}}) {
    EXPECT_EQ(tqCEdit::IsAllowedChar(allowed, c.code), c.allowed) << std::hex << c.code;
  }
}

}  // namespace
