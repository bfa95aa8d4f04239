// The weapon list window on the bundled weapons: opened and closed through the main window's routing, its
// rows, sorting by every column and reversing, the production-type filter, the double click and its picture.
#include "windows/weapon_list_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/turns/game_progress.h"
#include "model/weapons/weapon.h"
#include "model/weapons/weapon_list.h"
#include "platform/combo_box.h"
#include "platform/list_box.h"
#include "screen/main_window_messages.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/windows/list_windows_fixture.h"

namespace {

using list_window_testing::ClickMiddle;
using list_window_testing::ListWindowTest;
using list_window_testing::Pump;

// The list window's messages are declared in a namespace of their own as well. These checks stop
// the build if the two declarations drift apart, which would otherwise leave posted requests
// unanswered.
static_assert(list_window_messages::KWTM_CloseWeaponList == KWTM_CloseWeaponList);
static_assert(list_window_messages::KWTM_OpenWeaponInfo == KWTM_OpenWeaponInfo);

// The helpers drive the window as a user would, through the menu command, clicks and control
// notifications, and read the result from the list box and from game.
class WeaponListWindowTest : public ListWindowTest {
 protected:
  KWTCWeaponListWindow* Open() {
    OpenMain();
    Command(kCmdWeaponList);
    HWND handle = Window(KWTCChildWindow::kWeaponList);
    // Checked before FromHandle, so a window that failed to open gives the test a null to assert
    // on.
    if (handle == nullptr) return nullptr;
    // Waits until the window has settled, so that the clicks and pictures that follow meet its
    // final state.
    platform::headless::WaitIdle();
    return static_cast<KWTCWeaponListWindow*>(tqCWindow::FromHandle(handle));
  }
  // The weapon ids the list box shows, in its order.
  std::vector<int> Shown(const KWTCWeaponListWindow& window) const {
    std::vector<int> ids;
    const LRESULT count = SendMessageA(window.GetList(), LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      // A row's item data is an index into game->weaponList, not a weapon id. An index outside the
      // list is recorded as -1, so a stale row shows up as a mismatch instead of a read past the
      // end.
      const auto index = static_cast<std::size_t>(SendMessageA(window.GetList(), LB_GETITEMDATA, i, 0));
      ids.push_back(index < game->weaponList.size() ? game->weaponList[index] : -1);
    }
    return ids;
  }
  void ClickColumn(const KWTCWeaponListWindow& window, int key) {
    // The column buttons have consecutive ids in the order of the sort keys, so the key is the
    // offset from the first one.
    ClickMiddle(GetDlgItem(window.window, kWeaponListFirstColumn + key));
    Pump();
  }
  void ChooseFilter(const KWTCWeaponListWindow& window, int entry) {
    SendMessageA(window.GetFilter(), CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    // CB_SETCURSEL changes the selection without notifying the parent, so the notification a
    // user's choice would cause is sent by hand.
    SendMessageA(window.window, WM_COMMAND, MAKEWPARAM(kWeaponListFilter, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(window.GetFilter()));
    Pump();
  }
};

TEST_F(WeaponListWindowTest, OpensFromTheMenuAndTheToolButtonAndClosesThroughTheMainWindow) {
  KWTCWeaponListWindow* window = Open();
  ASSERT_NE(window, nullptr);
  HWND handle = window->window;
  EXPECT_TRUE(IsWindowVisible(handle));
  EXPECT_EQ(screen_kit::TextOf(handle), "兵器一覧");
  EXPECT_TRUE(MenuChecked(kCmdWeaponList));
  // Beside the information panel's place, at the main window's client point (280, 0).
  RECT outer{};
  GetWindowRect(handle, &outer);
  // The width is made of the frame, one scroll bar and 700 pixels for the rows, so it depends on
  // system metrics and is computed instead of written as a number.
  EXPECT_EQ(outer.right - outer.left, window->GetNonClientWidth() + GetSystemMetrics(SM_CXVSCROLL) + 700);
  const POINT corner = DefaultCorner(outer.right - outer.left);
  EXPECT_EQ(outer.left, corner.x);
  EXPECT_EQ(outer.top, corner.y);

  // Each way of closing posts the close request; the main window destroys the window and unchecks its item.
  for (UINT closing : {static_cast<UINT>(WM_CLOSE), static_cast<UINT>(WM_RBUTTONDOWN)}) {
    SendMessageA(handle, closing, 0, 0);
    // SendMessage has returned, so the handler is finished, yet the window still exists: it has
    // only queued a request. Pump then lets the main window act on it.
    EXPECT_TRUE(IsWindow(handle)) << "closed only by the main window";
    Pump();
    EXPECT_FALSE(IsWindow(handle)) << closing;
    EXPECT_EQ(Window(KWTCChildWindow::kWeaponList), nullptr);
    EXPECT_FALSE(MenuChecked(kCmdWeaponList));
    // The tool window's button opens it again.
    Post(KWTM_ToggleWeaponList);
    // The second round works on this new window, as the old handle is dead by now.
    handle = Window(KWTCChildWindow::kWeaponList);
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(MenuChecked(kCmdWeaponList));
  }
  // Its placement was written when it went.
  EXPECT_EQ(Placement(std::string(KWTC_WEAPONLISTWINDOW_CNAME) + "WindowPosLeft"), corner.x);
}

TEST_F(WeaponListWindowTest, TheStoredPlacementGivesPositionAndSize) {
  KWTCWeaponListWindow* window = Open();
  ASSERT_NE(window, nullptr);
  RECT outer{};
  GetWindowRect(window->window, &outer);
  const int width = outer.right - outer.left;  // the one width it may have
  // The first window has to be gone before the placement is stored, because it writes its own when
  // it closes and would overwrite the values below.
  SendMessageA(window->window, WM_CLOSE, 0, 0);
  Pump();
  const std::string name = KWTC_WEAPONLISTWINDOW_CNAME;
  StorePlacement(name + "WindowPosLeft", 50);
  StorePlacement(name + "WindowPosTop", 40);
  // The right edge is derived from the measured width, since another width would not be kept. The
  // height is free, which the bottom edge at 300 tests.
  StorePlacement(name + "WindowPosRight", 50 + width);
  StorePlacement(name + "WindowPosBottom", 300);
  Command(kCmdWeaponList);
  HWND reopened = Window(KWTCChildWindow::kWeaponList);
  ASSERT_NE(reopened, nullptr);
  GetWindowRect(reopened, &outer);
  EXPECT_EQ(outer.left, 50);
  EXPECT_EQ(outer.top, 40);
  EXPECT_EQ(outer.right, 50 + width);
  EXPECT_EQ(outer.bottom, 300);
}

// The expected texts include their padding: machines take two places, fuel three and the price
// five, so 4 machines read " 4" and a price of 0 reads "    0". Dropping the blanks would break
// the alignment of the columns.
TEST_F(WeaponListWindowTest, RowsShowTypeNamesMachinesFuelPriceAndFirstProductionType) {
  const struct {
    int id;
    KWTCWeaponListRow row;
  } kCases[] = {
      {1001, {"艦上戦闘機", "九六式 艦上戦闘機", "10", "110", "  400", "帝国"}},
      {1201, {"駆逐艦", "陽炎型 駆逐艦", " 4", "300", " 1200", "帝国"}},
      {2101, {"歩兵", "M1 歩兵大隊", "10", " 40", "  140", "連邦"}},
      // The battle scene's building: no production type lists it.
      {2001, {"歩兵", "建物", " 1", "  0", "    0", ""}},
  };
  for (const auto& expected : kCases) {
    const KWTCWeaponListRow row = DescribeWeaponListRow(*game, expected.id);
    EXPECT_EQ(row.type, expected.row.type) << expected.id;
    EXPECT_EQ(row.name, expected.row.name) << expected.id;
    EXPECT_EQ(row.machines, expected.row.machines) << expected.id;
    EXPECT_EQ(row.fuel, expected.row.fuel) << expected.id;
    EXPECT_EQ(row.price, expected.row.price) << expected.id;
    EXPECT_EQ(row.productType, expected.row.productType) << expected.id;
    EXPECT_FALSE(row.producible) << "red only in a campaign";
  }
  // In a campaign the weapons of the campaign's producible lists are drawn red.
  game->progress->gameKind = kGameKindCampaign;
  // Weapon 1101 is put on a producible list and 2101 is not, so the two checks show that the mark
  // comes from the list and not from the campaign alone.
  game->campaign->producibleList.Add(1, 1101);
  EXPECT_TRUE(DescribeWeaponListRow(*game, 1101).producible);
  EXPECT_FALSE(DescribeWeaponListRow(*game, 2101).producible);
}

TEST_F(WeaponListWindowTest, EachColumnSortsAscendingAndASecondClickReversesIt) {
  KWTCWeaponListWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // Makes sure there are enough rows for the order to mean something.
  ASSERT_GT(game->weaponList.size(), 20u);
  EXPECT_TRUE(window->IsColumnPressed(0)) << "the stored key";
  // Indexed by sort key, in the order of the column buttons; a new key needs its comparator at the
  // same place.
  bool (*const kComparators[kWeaponSortKeyCount])(std::int32_t, std::int32_t, const KWTCGameState*) = {
      CompareWeaponType, CompareWeaponFullName, CompareWeaponMachines,
      CompareWeaponFuel, CompareWeaponPrice,    CompareWeaponProductTypes};
  // Key 0 last, so that its first click is one on an unpressed button.
  for (int key : {1, 2, 3, 4, 5, 0}) {
    ClickColumn(*window, key);
    const std::vector<int> ascending = Shown(*window);
    ASSERT_EQ(ascending.size(), game->weaponList.size());
    EXPECT_EQ(game->weaponListSortKey, key);
    for (int k = 0; k < kWeaponSortKeyCount; ++k) EXPECT_EQ(window->IsColumnPressed(k), k == key) << key;
    for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
      // Asks that no row sorts before the one above it. Equal neighbours pass, which matters for
      // columns such as the type where many weapons share a value.
      EXPECT_FALSE(kComparators[key](ascending[i + 1], ascending[i], game)) << "key " << key << " row " << i;
    }
    ClickColumn(*window, key);
    const std::vector<int> reversed = Shown(*window);
    // The second click must give the exact mirror of the rows, ties included; sorting with an
    // inverted comparison could leave equal rows in their old order and fail here.
    EXPECT_EQ(reversed, std::vector<int>(ascending.rbegin(), ascending.rend())) << key;
    EXPECT_TRUE(window->IsColumnPressed(key));
  }
}

TEST_F(WeaponListWindowTest, TheFilterKeepsTheKeyAndSortsAscendingAgain) {
  KWTCWeaponListWindow* window = Open();
  ASSERT_NE(window, nullptr);
  HWND filter = window->GetFilter();
  ASSERT_GE(SendMessageA(filter, CB_GETCOUNT, 0, 0), 3);
  char text[64] = {};
  SendMessageA(filter, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "全兵器");
  const std::size_t all = game->weaponList.size();

  ClickColumn(*window, 4);
  ClickColumn(*window, 4);   // reversed by price
  // Entry 0 stands for all weapons, so entry 2 is the second type, which is bit 1 of
  // productTypeBits and the mask 2 tested below.
  ChooseFilter(*window, 2);  // the second production type
  EXPECT_EQ(game->weaponListFilter, 2);
  EXPECT_EQ(game->weaponListSortKey, 4);
  EXPECT_TRUE(window->IsColumnPressed(4));
  const std::vector<int> shown = Shown(*window);
  ASSERT_FALSE(shown.empty());
  EXPECT_LT(shown.size(), all);
  for (int id : shown) EXPECT_TRUE(game->GetWeapon(id).productTypeBits & 2u) << id;
  // The list was reversed before the filter was chosen, so ascending prices prove that the
  // direction was reset while the key stayed.
  for (std::size_t i = 0; i + 1 < shown.size(); ++i) EXPECT_FALSE(CompareWeaponPrice(shown[i + 1], shown[i], game));

  // A refresh keeps the filter chosen and the key, ascending.
  ClickColumn(*window, 4);
  // The click before this reversed the rows again, so the refresh has something to undo; the
  // result must equal the filtered list seen earlier.
  SendMessageA(window->window, KWTM_ChildRefresh, 0, 0);
  Pump();
  EXPECT_EQ(SendMessageA(filter, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Shown(*window), shown);
}

TEST_F(WeaponListWindowTest, ADoubleClickAsksTheMainWindowForTheWeaponsDetails) {
  KWTCWeaponListWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // Without a selected row nothing is asked for.
  SendMessageA(window->GetList(), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  // The notification is sent directly, as a real double click would select a row first.
  SendMessageA(window->window, WM_COMMAND, MAKEWPARAM(kWeaponListBox, LBN_DBLCLK),
               reinterpret_cast<LPARAM>(window->GetList()));
  Pump();
  EXPECT_TRUE(main->detailsAskedFor.empty());

  RECT row{};
  SendMessageA(window->GetList(), LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row));
  // The middle of the third row, in the list box's client coordinates until ClientToScreen
  // converts it for the injected clicks.
  POINT at{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
  ClientToScreen(window->GetList(), &at);
  // Two clicks on one spot in quick succession are what makes the system report a double click.
  for (int press = 0; press < 2; ++press) platform::InjectClick(at.x, at.y);
  Pump();
  // Exactly one request is expected, so the first of the two clicks must not have asked for
  // anything.
  EXPECT_EQ(main->detailsAskedFor, (std::vector<int>{game->weaponList[2]}));
}

TEST_F(WeaponListWindowTest, Screenshot) {
  KWTCWeaponListWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // One row is selected so that the stored picture also covers the look of the selection.
  SendMessageA(window->GetList(), LB_SETCURSEL, 1, 0);
  platform::headless::WaitIdle();
  window_testing::ExpectStoredScreenshot(window->window, "weapon_list_window");
}

}  // namespace
