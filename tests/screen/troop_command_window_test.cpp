// The troop command window through the real message routing: buttons enabled by the troop's command mask,
// the codes its buttons, right clicks and closing post to the map window, its tips, place and shape.
#include "screen/troop_command_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/file.h"
#include "lib/image_button.h"
#include "lib/tooltip.h"
#include "model/commands/command_codes.h"
#include "model/game_data.h"
#include "model/troops/troop_record.h"
#include "platform/region.h"
#include "platform/tooltip.h"
#include "screen/main_window_messages.h"
#include "screen/map_window_messages.h"
#include "screen/tool_window_region.h"
#include "tests/model/support/scenes.h"
#include "tests/screen/tool_window_test_support.h"

namespace {

using palette_testing::PaletteScreen;
using palette_testing::Posted;
using palette_testing::Pump;
using palette_testing::RecordingWindow;
using screen_kit::PressMiddle;

// Puts a recording map window inside the main window and registers its handle there, so a test can
// read in `map->seen` what the command window sends to its parent.
struct CommandScreen : PaletteScreen {
  CommandScreen() : PaletteScreen(command_test::kCommandMap) {
    map = new RecordingWindow(main, 200, 0, 800, 600);
    EXPECT_TRUE(map->Create());
    // The handle exists only once Create has run, so this has to come after it.
    main->SetMapWindow(map->window);
  }
  // The constructor already makes the real window, so no Create call follows. x and y are in the
  // map window's client coordinates. The caller ends the window with Destroy, and each test does
  // so before it opens the next one.
  KWTCTroopCommandWindow* Open(int troop, int column, int row, std::uint8_t moved, std::uint8_t afterMove, int x = 40,
                               int y = 30) {
    auto* window = new KWTCTroopCommandWindow(map, x, y, 0, troop, column, row, moved, afterMove);
    Pump();
    // Drops whatever arrived while the window opened, so a test sees only what its own clicks
    // cause.
    map->seen.clear();
    return window;
  }
  RecordingWindow* map = nullptr;
};

HWND ButtonOf(const KWTCTroopCommandWindow& window, int id) { return GetDlgItem(window.window, id); }

// A button that does not exist has a null handle and also reads as disabled here, so a test that
// cares about presence checks ButtonOf itself.
bool Enabled(const KWTCTroopCommandWindow& window, int id) { return IsWindowEnabled(ButtonOf(window, id)) != FALSE; }

// The ids of the buttons that are enabled.
std::vector<int> EnabledIds(const KWTCTroopCommandWindow& window) {
  // The ids come out in the order of kTroopCommandButtons, and the exact comparison with {1009,
  // 1017} further down relies on that order.
  std::vector<int> ids;
  for (const KWTCTroopCommandButton& button : kTroopCommandButtons) {
    if (Enabled(window, button.id)) ids.push_back(button.id);
  }
  return ids;
}

// Every button stands for its bit of the mask; cancelling is always there.
void ExpectButtonsFollow(const KWTCTroopCommandWindow& window, std::uint32_t mask) {
  for (const KWTCTroopCommandButton& button : kTroopCommandButtons) {
    // A negative enableBit marks a button that needs no bit. The shift binds tighter than the &,
    // so the bit is moved down first and then isolated: with a mask of 1u << 10, only a button
    // with enableBit 10 or a negative one is wanted.
    const bool want = button.enableBit < 0 || (mask >> button.enableBit & 1u) != 0;
    EXPECT_EQ(Enabled(window, button.id), want) << button.id;
  }
}

// Each case compares the window's buttons with the mask the game computes for the same troop and
// place, and pins a few ids by hand so that a mistake in the mask itself also shows.
TEST(TroopCommandWindow, ButtonsAreEnabledByTheTroopsCommandMask) {
  CommandScreen screen;
  const int troop = screen.game.AddTroop({.country = 0, .weapon = combat_test::kInfantry, .column = 3, .row = 2});
  screen.game.AddTroop({.country = 1, .weapon = combat_test::kInfantry, .column = 4, .row = 2});

  // Before a move.
  KWTCTroopCommandWindow* before = screen.Open(troop, 3, 2, 0, 0);
  // Takes the same troop and place as the window was opened with; other arguments would give a
  // mask that need not match.
  const std::uint32_t mask = screen.game.game->GetCommandMask(0, troop, 3, 2, 0);
  EXPECT_EQ(before->GetMask(), mask);
  EXPECT_TRUE(mask & CommandBit(kCommandBattle)) << "the enemy beside it";
  ExpectButtonsFollow(*before, mask);
  before->Destroy();

  // After a move: approve on, board and airborne off.
  KWTCTroopCommandWindow* after = screen.Open(troop, 3, 2, 1, 1);
  EXPECT_TRUE(Enabled(*after, 1023));
  EXPECT_FALSE(Enabled(*after, 1009));
  EXPECT_FALSE(Enabled(*after, 1019));
  EXPECT_TRUE(Enabled(*after, 1017));
  // With both move arguments set to 1 the buttons follow the mask for a troop that has moved,
  // which comes from a different function than the one above.
  ExpectButtonsFollow(*after, screen.game.game->GetCommandMaskAfterMove(0, troop, 3, 2));
  after->Destroy();

  // A paratrooper aboard a flying transport beside an enemy: only the drop (and storing) besides cancel.
  screen.game.AddTroop({.country = 1, .weapon = command_test::kInfantry, .column = 1, .row = 4});
  const int plane = screen.game.AddTroop({.country = 0, .weapon = command_test::kTransport, .column = 2, .row = 4});
  const int para = screen.game.AddTroop({.country = 0, .weapon = command_test::kParatrooper, .column = 2, .row = 5});
  screen.game.Board(0, para, plane);
  // The record is set by hand to the transport's place, column 2 and row 4, which is also the
  // place given to Open.
  screen.game.TroopRecord(0, para).column = 2;
  screen.game.TroopRecord(0, para).row = 4;
  KWTCTroopCommandWindow* drop = screen.Open(para, 2, 4, 0, 0);
  // Storing may be on or off here, so both permitted bits are masked out and nothing may remain;
  // the next check then requires the drop button itself.
  EXPECT_EQ(drop->GetMask() & ~(CommandBit(kCommandStore) | CommandBit(kCommandAirborne)), 0u);
  EXPECT_TRUE(Enabled(*drop, 1019));
  for (int id : EnabledIds(*drop)) EXPECT_TRUE(id == 1008 || id == 1019 || id == 1017) << id;
  drop->Destroy();

  // A troop that has acted and cannot move: only board and cancel.
  screen.game.TroopRecord(0, troop).flags |= kTroopActed;
  KWTCTroopCommandWindow* stuck = screen.Open(troop, 3, 2, 0, 0);
  EXPECT_EQ(stuck->GetMask(), 1u << 10);
  EXPECT_EQ(EnabledIds(*stuck), (std::vector<int>{1009, 1017}));
  stuck->Destroy();
}

TEST(TroopCommandWindow, EachButtonPostsItsCodeToTheMapWindow) {
  CommandScreen screen;
  const int troop = screen.game.AddTroop({.country = 0, .weapon = combat_test::kInfantry, .column = 3, .row = 2});
  KWTCTroopCommandWindow* window = screen.Open(troop, 3, 2, 0, 0);
  for (const KWTCTroopCommandButton& button : kTroopCommandButtons) {
    SCOPED_TRACE(button.id);
    HWND control = ButtonOf(*window, button.id);
    ASSERT_NE(control, nullptr);
    // A disabled button would not react to a left click, so every button is switched on whatever
    // the mask says; only the posted code is under test.
    EnableWindow(control, TRUE);
    screen.map->seen.clear();
    PressMiddle(control);
    // A button with code 0 confirms the move through a message of its own; the others share one
    // message and carry their code in wParam.
    const Posted want = button.code == 0 ? Posted{KWTM_MapConfirmMove, 0}
                                         : Posted{KWTM_MapTroopCommand, static_cast<WPARAM>(button.code)};
    EXPECT_EQ(screen.map->seen, std::vector<Posted>{want});
  }
  EXPECT_EQ(ButtonOf(*window, 1015), nullptr);
  EXPECT_EQ(ButtonOf(*window, 1018), nullptr);

  // Tips name every button and show at once.
  EXPECT_EQ(SendMessageA(window->GetToolTip()->window, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 0);
  for (const KWTCTroopCommandButton& button : kTroopCommandButtons) {
    // Starts zeroed, so a button without a tip leaves an empty string and fails the comparison.
    char text[80] = {};
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = window->window;
    // The tip is looked up by the pair of owner window and button handle, not by the button's id,
    // so both fields must be filled before the query.
    info.uId = reinterpret_cast<UINT_PTR>(ButtonOf(*window, button.id));
    info.lpszText = text;
    SendMessageA(window->GetToolTip()->window, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(text, button.tip) << button.id;
  }
  window->Destroy();
}

TEST(TroopCommandWindow, RightClicksAndClosingCancelAndLeaveTheWindowToTheMapWindow) {
  CommandScreen screen;
  const int troop = screen.game.AddTroop({.country = 0, .weapon = combat_test::kInfantry, .column = 3, .row = 2});
  KWTCTroopCommandWindow* window = screen.Open(troop, 3, 2, 0, 0);
  const std::vector<Posted> cancel = {{KWTM_MapTroopCommand, kTroopCommandCancel}};

  PressMiddle(ButtonOf(*window, 1000), VK_RBUTTON);  // a disabled button: its parent still hears of it
  EXPECT_EQ(screen.map->seen, cancel) << "right click on a button";
  screen.map->seen.clear();
  PressMiddle(ButtonOf(*window, 1017), VK_RBUTTON);
  EXPECT_EQ(screen.map->seen, cancel) << "right click on an enabled button";

  RECT rect{};
  GetWindowRect(window->window, &rect);
  screen.map->seen.clear();
  // PressMiddle aims at the middle of a control, so the free strip near the top edge is clicked by
  // hand. The move comes first because the button events carry no position.
  platform::InjectMouseMove(rect.left + 20, rect.top + 4);
  platform::InjectMouseButton(VK_RBUTTON, true);
  platform::InjectMouseButton(VK_RBUTTON, false);
  Pump();
  EXPECT_EQ(screen.map->seen, cancel) << "right click on the free area";

  screen.map->seen.clear();
  SendMessageA(window->window, WM_SYSCOMMAND, SC_CLOSE, 0);
  // Delivers what the close handler posted; without it the check could run before the map window
  // has received anything.
  Pump();
  EXPECT_EQ(screen.map->seen, cancel) << "closing";
  // The map window here only records the cancel and destroys nothing, so the command window must
  // still exist.
  EXPECT_TRUE(IsWindow(window->window));
  window->Destroy();
}

TEST(TroopCommandWindow, ItsPlaceIsBesideTheTroopUnlessFixed) {
  CommandScreen screen;
  const int troop = screen.game.AddTroop({.country = 0, .weapon = combat_test::kInfantry, .column = 3, .row = 2});
  auto corner = [](const KWTCTroopCommandWindow& window) {
    RECT rect{};
    GetWindowRect(window.window, &rect);
    return POINT{rect.left, rect.top};
  };
  // Open takes map coordinates while GetWindowRect gives screen ones, so the expected corner is
  // this origin plus the offset, such as mapOrigin.x + 40.
  POINT mapOrigin{0, 0};
  ClientToScreen(screen.map->window, &mapOrigin);

  KWTCTroopCommandWindow* first = screen.Open(troop, 3, 2, 0, 0, 40, 30);
  EXPECT_EQ(corner(*first).x, mapOrigin.x + 40);
  EXPECT_EQ(corner(*first).y, mapOrigin.y + 30);
  SetWindowPos(first->window, nullptr, 500, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  first->Destroy();
  Pump();
  // The place is written when the window is destroyed, even while the option to fix it is off.
  EXPECT_EQ(tqCProfile("WindowInfo", "KWTC_TROOPCOMMANDWINDOW_CNAMEWindowPosLeft").ReadInt(-1), 500);

  // Not fixed: the saved place is never read.
  KWTCTroopCommandWindow* second = screen.Open(troop, 3, 2, 0, 0, 60, 70);
  EXPECT_EQ(corner(*second).x, mapOrigin.x + 60);
  EXPECT_EQ(corner(*second).y, mapOrigin.y + 70);
  second->Destroy();
  Pump();

  screen.game.game->options.troopCommandFix = 1;
  // Written only after the second window is gone, since destroying a window stores its own place
  // over these values. The fixed window must then open at 520, 310 in screen coordinates and
  // ignore the 60, 70 it is given.
  tqCProfile("WindowInfo", "KWTC_TROOPCOMMANDWINDOW_CNAMEWindowPosLeft").WriteInt(520);
  tqCProfile("WindowInfo", "KWTC_TROOPCOMMANDWINDOW_CNAMEWindowPosTop").WriteInt(310);
  KWTCTroopCommandWindow* fixed = screen.Open(troop, 3, 2, 0, 0, 60, 70);
  EXPECT_EQ(corner(*fixed).x, 520);
  EXPECT_EQ(corner(*fixed).y, 310);
  fixed->Destroy();
}

TEST(TroopCommandWindow, Shape) {
  std::vector<RECT> first, second;
  ShadowRegionRects(KWTCTroopCommandWindow::kClientWidth, KWTCTroopCommandWindow::kClientHeight, first, second);
  EXPECT_EQ(first.size(), 1121u);
  EXPECT_EQ(second.size(), 608u);

  CommandScreen screen;
  const int troop = screen.game.AddTroop({.country = 0, .weapon = combat_test::kInfantry, .column = 3, .row = 2});
  KWTCTroopCommandWindow* window = screen.Open(troop, 3, 2, 0, 0);
  EXPECT_TRUE(window->HasSkin());
  // GetWindowRgn copies into a region that must already exist, so an empty one is made first; the
  // copy belongs to the test, which deletes it below.
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(window->window, shape), ERROR);
  struct Point {
    int x, y;
    bool inside;
  };
  // The body ends at x 151, and beyond it the shadow is a checkerboard where points with an even x
  // + y are inside: 152 + 8 = 160 is in, 153 + 8 = 161 is out. The shadow is also offset by 8, so
  // 152,0 and 7,233 are outside although their sums are even.
  for (const Point& p : std::vector<Point>{{152, 8, true},
                                           {153, 8, false},
                                           {152, 0, false},
                                           {151, 0, true},
                                           {8, 232, true},
                                           {7, 233, false},
                                           {159, 239, true},
                                           {158, 239, false}}) {
    EXPECT_EQ(PtInRegion(shape, p.x, p.y) != FALSE, p.inside) << p.x << "," << p.y;
  }
  DeleteObject(shape);
  window->Destroy();
}

}  // namespace
