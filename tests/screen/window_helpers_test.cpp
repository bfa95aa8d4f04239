// Menu checks keep the other state bits.
#include "screen/window_helpers.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowHelpers, MenuChecksKeepTheOtherStateBits) {
  HMENU menu = CreatePopupMenu();
  // The item starts grayed, so a helper that overwrote the whole state would lose MF_GRAYED and
  // fail below.
  AppendMenuA(menu, MF_STRING | MF_GRAYED, 40001, "a");
  SetMenuItemCheck(menu, 40001);
  EXPECT_EQ(GetMenuState(menu, 40001, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED), MF_CHECKED | MF_GRAYED);
  ClearMenuItemCheck(menu, 40001);
  // MF_CHECKED stays in the mask, so a check left behind fails too.
  EXPECT_EQ(GetMenuState(menu, 40001, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED), MF_GRAYED);
  DestroyMenu(menu);
}

}  // namespace
