// The window base on the desktop: the application cursor, owner-drawn items, moves fitted to the
// work area, dialogs centred over their parent and placements kept in the settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/control.h"
#include "lib/dialog_placement.h"
#include "lib/file.h"
#include "lib/window.h"
#include "platform/controls.h"
#include "platform/owner_draw.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_placement.h"
#include "tests/lib/test_app.h"
#include "tests/support/test_support.h"

namespace {

// One log for the class procedure and the objects, so it shows the order in which they saw a
// message. It lives as long as the process, hence the clearing in SetUp and before each measured
// step.
std::vector<UINT>& Reached() {
  static std::vector<UINT> reached;
  return reached;
}

LRESULT NotingClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Reached().push_back(message);
  return DefWindowProcA(window, message, wParam, lParam);
}

class Noting : public tqCWindow {
 public:
  explicit Noting(const std::string& name, tqCWindow* parentObject = nullptr, int childId = 0)
      : tqCWindow(name.c_str(), parentObject, childId) {
    // Has to be set before Create, since the window class is registered from this description and
    // the procedure then receives what the object leaves.
    classDescription.lpfnWndProc = NotingClassProc;
    if (parentObject == nullptr) style = WS_POPUP | WS_VISIBLE;
    x = y = 10;
    width = 120;
    height = 90;
  }
  int OnMessage(tqCMessage& message) override {
    // The high bit marks entries made by the object. WM_DRAWITEM is 0x2B, so the object logs
    // 0x1002B and the class procedure 0x2B. Answering 0 lets the message go on to the class
    // procedure.
    Reached().push_back(0x10000 | message.message);
    return 0;
  }
};

class OwnerDrawn : public tqCControl {
 public:
  OwnerDrawn(tqCWindow* parentObject, int childId) : tqCControl("Button", parentObject, childId, BS_OWNERDRAW) {}
  void DrawItem(const DRAWITEMSTRUCT* item) override { drawn.push_back(item->CtlID); }
  std::vector<UINT> drawn;
};

class DesktopWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    lib_testing::App();
    Reached().clear();
  }
  void TearDown() override {
    // The application is shared between the tests. A cursor left set would answer WM_SETCURSOR in
    // a later test before its window sees the message.
    lib_testing::App().SetCursor(nullptr);
    lib_testing::DrainQueue();
  }
  // Window classes are registered for the whole process, so each test takes a name of its own and
  // gets the class procedure it asked for.
  std::string name_ = lib_testing::UniqueClassName("TqDesktopTest");
};

TEST_F(DesktopWindows, TheApplicationCursorAnswersEveryCursorRequest) {
  Noting object(name_);
  ASSERT_TRUE(object.Create());
  Reached().clear();
  SendMessageA(object.window, WM_SETCURSOR, reinterpret_cast<WPARAM>(object.window), HTCLIENT);
  EXPECT_EQ(Reached().size(), 2u);  // without an application cursor the object and then the class see it

  HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
  lib_testing::App().SetCursor(wait);
  EXPECT_EQ(GetCursor(), wait);
  Reached().clear();
  // The answer 1 together with the empty log shows that the application cursor settles the request
  // before the object or the class procedure is reached.
  EXPECT_EQ(SendMessageA(object.window, WM_SETCURSOR, reinterpret_cast<WPARAM>(object.window), HTCLIENT), 1);
  EXPECT_TRUE(Reached().empty());
  ::SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  // The arrow was set past the application object just before, so the wait cursor found afterwards
  // can only have come from this mouse move.
  SendMessageA(object.window, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(GetCursor(), wait);
  EXPECT_EQ(Reached().size(), 2u);  // a mouse move is forced and still goes on
  object.Destroy();
}

TEST_F(DesktopWindows, OwnerDrawnItemsGoToTheirObjectOrTheOrdinaryWay) {
  Noting parentObject(name_);
  ASSERT_TRUE(parentObject.Create());
  OwnerDrawn button(&parentObject, 31);
  ASSERT_TRUE(button.Create(0, 0, 40, 20));
  // Made directly through Windows, so the child has the id 32 but no object. Its draw request has
  // to take the ordinary way through the parent.
  HWND bare = CreateWindowExA(0, "Button", "", WS_CHILD | BS_OWNERDRAW, 0, 30, 40, 20, parentObject.window,
                              reinterpret_cast<HMENU>(static_cast<std::intptr_t>(32)), nullptr, nullptr);
  ASSERT_NE(bare, nullptr);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = 31;
  Reached().clear();
  // The request is sent to the parent but ends in the button's DrawItem. The answer is 1 and the
  // parent's own handlers log nothing.
  EXPECT_EQ(SendMessageA(parentObject.window, WM_DRAWITEM, 31, reinterpret_cast<LPARAM>(&item)), 1);
  EXPECT_EQ(button.drawn, std::vector<UINT>{31});
  EXPECT_TRUE(Reached().empty());
  item.CtlID = 32;
  SendMessageA(parentObject.window, WM_DRAWITEM, 32, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(Reached(), (std::vector<UINT>{0x10000 | WM_DRAWITEM, WM_DRAWITEM}));
  // A menu item whose id is the button's goes to the window, not to the button.
  item.CtlType = ODT_MENU;
  item.CtlID = 31;
  Reached().clear();
  SendMessageA(parentObject.window, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(button.drawn, std::vector<UINT>{31});
  EXPECT_EQ(Reached(), (std::vector<UINT>{0x10000 | WM_DRAWITEM, WM_DRAWITEM}));
  parentObject.Destroy();
}

TEST_F(DesktopWindows, MovesAreFittedToTheWorkArea) {
  RECT area;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
  Noting object(name_);
  ASSERT_TRUE(object.Create());
  // Wider than the work area by 200 pixels, so no position fits. The left edge then wins: the
  // window starts at area.left and hangs out on the right.
  const int wide = area.right - area.left + 200;
  EXPECT_EQ(object.MoveInWorkArea(area.left + 50, area.top + 5, wide, 100, TRUE, 1), 1);
  RECT rect;
  GetWindowRect(object.window, &rect);
  EXPECT_EQ(rect.left, area.left);
  EXPECT_EQ(rect.top, area.top + 5);
  EXPECT_EQ(rect.right - rect.left, wide);
  // A window of 100 by 100 fits at the same corner, so nothing is corrected and the answer is 0.
  EXPECT_EQ(object.MoveInWorkArea(area.left + 50, area.top + 5, 100, 100, TRUE, 1), 0);
  // Mode 2 only keeps the top-left corner inside. The right and bottom of the area are exclusive,
  // so this corner is one pixel out each way and comes back to right - 1 and bottom - 1.
  EXPECT_EQ(object.MoveInWorkArea(area.right, area.bottom, 100, 100, TRUE, 2), 1);
  GetWindowRect(object.window, &rect);
  EXPECT_EQ(rect.left, area.right - 1);
  EXPECT_EQ(rect.top, area.bottom - 1);
  object.Destroy();
}

TEST_F(DesktopWindows, DialogsCentreOverTheirParentAndAreDraggedByTheirFace) {
  RECT area;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
  Noting owner(name_);
  ASSERT_TRUE(owner.Create());
  // Placed and sized so that a popup of 100 by 60 centred over it stays inside the work area.
  // Otherwise the fitting could shift the popup away from the expected point.
  owner.MoveInWorkArea(area.left + 40, area.top + 30, 400, 300, TRUE, 1);
  Noting popup(name_ + "Popup", &owner);
  // The constructor sets a style only for windows without a parent. As a popup this one is placed
  // in screen coordinates, which the comparisons below rely on.
  popup.style = WS_POPUP | WS_VISIBLE;
  ASSERT_TRUE(popup.Create());

  RECT client;
  GetClientRect(owner.window, &client);
  // Half of the space left over, in client coordinates until the conversion. A client area of 400
  // by 300 gives the offset 150, 120.
  POINT centred{(client.right - 100) / 2, (client.bottom - 60) / 2};
  ClientToScreen(owner.window, &centred);
  const POINT over = CentredOverClient(owner.window, 100, 60);
  EXPECT_EQ(over.x, centred.x);
  EXPECT_EQ(over.y, centred.y);
  CentreOverParent(popup, 100, 60, POINT{0, 0});
  RECT rect;
  GetWindowRect(popup.window, &rect);
  EXPECT_EQ(rect.left, centred.x);
  EXPECT_EQ(rect.top, centred.y);
  EXPECT_EQ(rect.right - rect.left, 100);

  // Without a parent window the corner given stands, fitted into the work area.
  Noting lone(name_ + "Lone");
  ASSERT_TRUE(lone.Create());
  const POINT onScreen = CentredOnScreen(100, 60);
  EXPECT_EQ(onScreen.x, (GetSystemMetrics(SM_CXSCREEN) - 100) / 2);
  // The left edge is 500 pixels outside and is pulled in to area.left, while the top is inside
  // already and stays.
  CentreOverParent(lone, 100, 60, POINT{area.left - 500, area.top + 10});
  GetWindowRect(lone.window, &rect);
  EXPECT_EQ(rect.left, area.left);
  EXPECT_EQ(rect.top, area.top + 10);

  // Packs a point as mouse messages do, x in the low word and y in the high word. The masks keep
  // the sign bits of a negative coordinate out of the other half: -5 becomes 0xFFFB.
  const auto screenPoint = [](LONG x, LONG y) {
    return static_cast<LPARAM>((static_cast<DWORD>(y) & 0xFFFF) << 16 | (static_cast<DWORD>(x) & 0xFFFF));
  };
  GetWindowRect(popup.window, &rect);
  EXPECT_TRUE(HitsClientArea(popup.window, screenPoint(rect.left + 5, rect.top + 5)));
  EXPECT_FALSE(HitsClientArea(popup.window, screenPoint(rect.left - 5, rect.top + 5)));
  EXPECT_FALSE(HitsClientArea(popup.window, screenPoint(rect.left + 5, rect.bottom + 5)));
  // The owner goes last, because Windows destroys the popups a window owns along with it.
  lone.Destroy();
  popup.Destroy();
  owner.Destroy();
}

TEST_F(DesktopWindows, PlacementsRoundTripAndAMissingKeyOnlyShows) {
  testing_support::TempProgramFolder folder;
  Noting object(name_);
  ASSERT_TRUE(object.Create());
  MoveWindow(object.window, 40, 50, 200, 150, TRUE);
  object.SavePlacement("Probe");
  // Edges are stored, not sizes: the window at 40, 50 with a height of 150 has its bottom at 200.
  EXPECT_EQ(tqCProfile("WindowInfo", "ProbeWindowPosLeft").ReadInt(0), 40);
  EXPECT_EQ(tqCProfile("WindowInfo", "ProbeWindowPosBottom").ReadInt(0), 200);
  EXPECT_EQ(tqCProfile("WindowInfo", "ProbeWindowZoomed").ReadInt(-1), 0);

  // Moves the window away first, so the position checked below can only come from the stored
  // values.
  MoveWindow(object.window, 0, 0, 10, 10, TRUE);
  object.RestorePlacement("Probe", true, true);
  RECT rect;
  GetWindowRect(object.window, &rect);
  EXPECT_EQ(rect.left, 40);
  EXPECT_EQ(rect.bottom, 200);

  // Without size the window keeps its own; iconic wins over zoomed.
  MoveWindow(object.window, 0, 0, 30, 20, TRUE);
  tqCProfile("WindowInfo", "ProbeWindowZoomed").WriteInt(1);
  tqCProfile("WindowInfo", "ProbeWindowIconic").WriteInt(1);
  // The second argument says whether the size is restored too, the third whether the window is
  // shown. The stored width is 200, but the window keeps its 30.
  object.RestorePlacement("Probe", false, true);
  WINDOWPLACEMENT placement{};
  // GetWindowPlacement needs the length filled in beforehand. The placement is read because it
  // holds the normal position even while the window is minimised.
  placement.length = sizeof placement;
  GetWindowPlacement(object.window, &placement);
  EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
  EXPECT_EQ(placement.rcNormalPosition.right - placement.rcNormalPosition.left, 30);
  // Back to the normal state, so that the next move and GetWindowRect deal with the ordinary
  // window rectangle.
  ShowWindow(object.window, SW_RESTORE);

  // A key stored as -1 counts as missing: nothing moves, the window is only hidden or shown.
  tqCProfile("WindowInfo", "ProbeWindowIconic").WriteInt(0);
  tqCProfile("WindowInfo", "ProbeWindowPosTop").WriteInt(-1);
  MoveWindow(object.window, 5, 6, 30, 20, TRUE);
  object.RestorePlacement("Probe", true, false);
  GetWindowRect(object.window, &rect);
  EXPECT_EQ(rect.left, 5);
  EXPECT_FALSE(IsWindowVisible(object.window));
  // No key was stored under this name, so nothing is moved, yet the window hidden by the call
  // before is shown again.
  object.RestorePlacement("Missing", true, true);
  EXPECT_TRUE(IsWindowVisible(object.window));
  object.Destroy();
}

}  // namespace
