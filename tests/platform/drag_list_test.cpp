// Drag lists: the parent is asked, told while dragging and told where the row was dropped; Esc cancels.
#include "platform/drag_list.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "platform/backend/headless/headless_display.h"
#include "platform/list_box.h"
#include "platform/registered_message.h"
#include "platform/window_input.h"
#include "tests/platform/window_test_helpers.h"
#include "tests/support/ui_thread.h"

namespace {

// Drives two list boxes with injected mouse and keyboard input and checks what their parent is
// told about a drag. The lists live on a UI thread, where ParentProc records each notification as
// a Told and answers it; the test thread injects input, waits until all is idle and then takes the
// record. Without that wait the record could be read before the messages have arrived.
struct Told {
  UINT code;
  HWND list;
  int rowInOther;  // the row of the other list under the cursor
  bool operator==(const Told&) const = default;
};

std::mutex toldLock;
std::vector<Told> told;
HWND lists[2] = {nullptr, nullptr};
// ParentProc's answer to DL_BEGINDRAG. It has no lock, so the test changes it only after WaitIdle.
bool allowDrag = true;

LRESULT ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The number is handed out at run time, so it cannot be a case label of a switch.
  if (message == RegisterWindowMessageA("COMMCTRL_DRAGLISTMSG")) {
    const auto* info = reinterpret_cast<const DRAGLISTINFO*>(lParam);
    HWND other = info->hWnd == lists[0] ? lists[1] : lists[0];
    {
      std::lock_guard lock(toldLock);
      told.push_back({info->uNotification, info->hWnd, LBItemFromPt(other, info->ptCursor, FALSE)});
    }
    if (info->uNotification == DL_BEGINDRAG) return allowDrag ? TRUE : FALSE;
    if (info->uNotification == DL_DRAGGING) return DL_MOVECURSOR;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The move leaves the shared vector empty, so a call answers only what was told since the one
// before.
std::vector<Told> TakeTold() {
  std::lock_guard lock(toldLock);
  return std::move(told);
}

TEST(DragLists, ARowIsDraggedToTheOtherListOrCancelledAndARefusedDragIsAClick) {
  // Registered names ignore case, and their numbers start at 0xC000, clear of the system's own and
  // WM_USER messages.
  EXPECT_EQ(RegisterWindowMessageA(DRAGLISTMSGSTRING), RegisterWindowMessageA("commctrl_draglistmsg"));
  EXPECT_GE(RegisterWindowMessageA(DRAGLISTMSGSTRING), 0xC000u);
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);

  window_testing::ScopedClass windowClass(ParentProc);
  window_testing::UiThread ui;
  HWND parent = ui.Run([&] {
    HWND made = CreateWindowExA(0, windowClass.Name(), "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                nullptr, nullptr);
    for (int i = 0; i < 2; ++i) {
      lists[i] = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT, 200 * i, 0, 150, 200,
                                 made, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(1000 + i)), nullptr, nullptr);
      SendMessageA(lists[i], LB_SETITEMHEIGHT, 0, 20);
      for (int row = 0; row < 5; ++row) SendMessageA(lists[i], LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
      EXPECT_TRUE(MakeDragList(lists[i]));
    }
    // The parent is no list box, so it is refused.
    EXPECT_FALSE(MakeDragList(made));
    return made;
  });
  ASSERT_TRUE(platform::headless::WaitIdle());

  // Rows are 20 pixels high: y 50 is row 2 of the first list. The other list starts at x 200, so
  // it has no row under this point and the first entry holds -1.
  platform::InjectMouseMove(20, 50);
  platform::InjectMouseButton(0x01, true);
  ASSERT_TRUE(platform::headless::WaitIdle());
  platform::InjectMouseMove(220, 30);  // the second row of the other list
  ASSERT_TRUE(platform::headless::WaitIdle());
  platform::InjectMouseButton(0x01, false);
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_EQ(TakeTold(),
            (std::vector<Told>{{DL_BEGINDRAG, lists[0], -1}, {DL_DRAGGING, lists[0], 1}, {DL_DROPPED, lists[0], 1}}));

  // The cursor still stands at (220, 30), so this drag starts in the second list. Releasing the
  // button after Esc must add no DL_DROPPED, which leaves two entries.
  platform::InjectMouseButton(0x01, true);
  ASSERT_TRUE(platform::headless::WaitIdle());
  platform::InjectKey(VK_ESCAPE, true);
  platform::InjectKey(VK_ESCAPE, false);
  ASSERT_TRUE(platform::headless::WaitIdle());
  platform::InjectMouseButton(0x01, false);
  ASSERT_TRUE(platform::headless::WaitIdle());
  std::vector<Told> cancelled = TakeTold();
  ASSERT_EQ(cancelled.size(), 2u);
  EXPECT_EQ(cancelled.back().code, DL_CANCELDRAG);

  allowDrag = false;
  platform::InjectClick(20, 50);
  ASSERT_TRUE(platform::headless::WaitIdle());
  allowDrag = true;
  // The refused drag became an ordinary click, which selected row 50 / 20 = 2.
  EXPECT_EQ(ui.Run([&] { return SendMessageA(lists[0], LB_GETCURSEL, 0, 0); }), 2);
  ui.Run([&] { return DestroyWindow(parent); });
}

}  // namespace
