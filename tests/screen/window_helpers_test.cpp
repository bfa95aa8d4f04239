// Dragged windows stay within reach of the work area; menu checks keep the other state bits.
#include "screen/window_helpers.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowHelpers, ADraggedWindowStaysWithinReach) {
  const RECT work{0, 0, 1024, 740};
  struct Case {
    RECT proposed;
    RECT expected;
  };
  const Case cases[] = {
      {{100, 100, 300, 200}, {100, 100, 300, 200}},        // inside: untouched
      {{2000, 1500, 2200, 1600}, {1004, 720, 1204, 820}},  // far right and below: 20 pixels stay inside
      {{-500, -400, -300, -300}, {-170, -80, 30, 20}},     // far left and above: right at 30, bottom at 20
      {{1004, 720, 1204, 820}, {1004, 720, 1204, 820}},    // exactly at the edge
      {{-170, -80, 30, 20}, {-170, -80, 30, 20}},          // exactly at the least right and bottom
  };
  for (const Case& c : cases) {
    RECT rect = c.proposed;
    ClampRectToArea(&rect, work);
    EXPECT_EQ(rect.left, c.expected.left) << c.proposed.left << "," << c.proposed.top;
    EXPECT_EQ(rect.top, c.expected.top) << c.proposed.left << "," << c.proposed.top;
    EXPECT_EQ(rect.right, c.expected.right) << c.proposed.left << "," << c.proposed.top;
    EXPECT_EQ(rect.bottom, c.expected.bottom) << c.proposed.left << "," << c.proposed.top;
  }
  ClampWindowToWorkArea(nullptr);
}

TEST(WindowHelpers, MenuChecksKeepTheOtherStateBits) {
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING | MF_GRAYED, 40001, "a");
  SetMenuItemCheck(menu, 40001);
  EXPECT_EQ(GetMenuState(menu, 40001, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED), MF_CHECKED | MF_GRAYED);
  ClearMenuItemCheck(menu, 40001);
  EXPECT_EQ(GetMenuState(menu, 40001, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED), MF_GRAYED);
  DestroyMenu(menu);
}

}  // namespace
