// The automatic-march window opened by the main window's menu command: a whole setup through its buttons and the
// map (select, add a troop, enter and confirm the route, run), the lock of the computer's turn, the close box, and
// the troop name and count drawn into its picture.
#include "windows/auto_march_window.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/file.h"
#include "model/game_data.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "screen/info_panel.h"
#include "screen/main_window.h"
#include "screen/main_window_menu.h"
#include "screen/main_window_messages.h"
#include "screen/map_window.h"
#include "screen/map_window_messages.h"
#include "tests/model/support/scenes.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/screen/map_game_fixture.h"
#include "tests/support/ui_thread.h"

namespace {

using command_test::kInfantry;
using map_game_test::Settle;
constexpr int kUser = 0;

// The auto_march request codes and the window messages are declared separately but must have equal
// values. A change to just one of them stops the build here.
static_assert(auto_march::kSelectRequest == KWTM_AutoMarchSelect && auto_march::kRouteRequest == KWTM_AutoMarchRoute &&
              auto_march::kTargetRequest == KWTM_AutoMarchTarget && auto_march::kDoneRequest == KWTM_AutoMarchDone &&
              auto_march::kToggleRequest == KWTM_ToggleAutoMarch && auto_march::kRunRequest == KWTM_RunAutoMarch);

// The enabled state of the five buttons as one value, so that a single comparison covers them all.
// The tests fill it by position, so the order of the fields must stay: select, route, confirm,
// run, finish.
struct Buttons {
  bool select, route, confirm, run, finish;
  bool operator==(const Buttons&) const = default;
};
// Lets a failed comparison name each button; the states print as 0 or 1.
std::ostream& operator<<(std::ostream& out, const Buttons& b) {
  return out << "select " << b.select << " route " << b.route << " confirm " << b.confirm << " run " << b.run
             << " finish " << b.finish;
}

// Runs the main window, the map and the march window over a small game with one infantry troop of
// the user. The constructor only prepares the game, so a test can still alter it before Open
// creates the windows. Each click or posted message is followed by Settle, so the checks see its
// finished effect.
class MarchScreen {
 public:
  MarchScreen() : g(command_test::kCommandMap) {
    map_game_test::CopyProbePictures(g.folder.Path());
    map_game_test::PlayUsersActionPhase(g.Game(), kUser, true);
    g.Weapon(kInfantry).armsSets[0].movement = 3;
    // The troop stands on hex (2, 2), which the tests click to select it and later compare with to
    // see that it marched.
    troop = g.AddTroop({.country = kUser, .weapon = kInfantry, .column = 2, .row = 2});
    g.TroopRecord(kUser, troop).fuel = 20;
    // The echo setting is shared by the whole process; the destructor turns it on again for the
    // tests that follow.
    platform::SetMessageBoxEcho(false);
    KWTCInfoPanelWindow::ResetState();
  }
  ~MarchScreen() {
    // A test that did not reach Open has no window to close. Otherwise the closing runs through
    // ui.Run, and Settle lets the remaining messages finish before the members go.
    if (main != nullptr) {
      ui.Run([this] { map_game_test::CloseMainWindow(main); });
      Settle();
    }
    platform::SetMessageBoxEcho(true);
  }

  // The windows are created inside ui.Run, and the menu command is posted afterwards, once the
  // game start has settled. A failed ASSERT here leaves only this function, so each test checks
  // Window() itself.
  void Open() {
    ui.Run([this] {
      main = new NRXCMainWindow(g.game.get(), "TEST_MARCH_MAINWINDOW_CNAME");
      map_game_test::ShowMainWindow(main);
      main->CreateInfoPanel();
      main->CreateMapWindow();
      map = main->GetMapWindowObject();
      SendMessageA(map->window, KWTM_MapGameStart, 0, 0);
    });
    ASSERT_TRUE(Settle());
    PostMessageA(main->window, WM_COMMAND, kCmdAutoMarchWindow, 0);
    ASSERT_TRUE(Settle());
  }
  // Looked up by class name at each call, so it turns null as soon as the window is closed.
  static HWND Window() { return FindWindowA(KWTC_AUTOMOVESETWINDOW_CNAME, nullptr); }
  // Without the window the answer is five times false, the same as for a locked window. A test
  // that expects every button off must first make sure that the window is there.
  Buttons States() {
    return ui.Run([] {
      auto* panel = dynamic_cast<KWTCAutoMoveSetWindow*>(tqCWindow::FromHandle(Window()));
      if (panel == nullptr) return Buttons{};
      return Buttons{panel->IsButtonEnabled(kAutoMoveSelect), panel->IsButtonEnabled(kAutoMoveRoute),
                     panel->IsButtonEnabled(kAutoMoveConfirm), panel->IsButtonEnabled(kAutoMoveRun),
                     panel->IsButtonEnabled(kAutoMoveFinish)};
    });
  }
  bool Pressed(int id) {
    return ui.Run([id] {
      auto* panel = dynamic_cast<KWTCAutoMoveSetWindow*>(tqCWindow::FromHandle(Window()));
      return panel != nullptr && panel->IsButtonPressed(id);
    });
  }
  void ClickAt(POINT point, int button = VK_LBUTTON) {
    map_game_test::ClickAt(point, button);
    ASSERT_TRUE(Settle());
  }
  // The click goes to the middle of the button's screen rectangle, so it takes the way of a real
  // mouse click instead of a command sent to the window.
  void ClickButton(int id) {
    RECT rect{};
    GetWindowRect(GetDlgItem(Window(), id), &rect);
    ClickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  }
  void ClickHex(int column, int row) {
    ClickAt(ui.Run([&] { return map_game_test::HexCentre(map, column, row); }));
  }

  // Members are destroyed in reverse order, so the UI thread object goes before the game whose
  // windows it ran.
  small_game::SmallGame g;
  window_testing::UiThread ui;
  NRXCMainWindow* main = nullptr;
  KWTCMapWindow* map = nullptr;
  int troop = 0;
};

TEST(AutoMarchWindow, ASetupRunsThroughItsButtonsAndTheMapUntilTheMarchRuns) {
  MarchScreen s;
  s.Open();
  ASSERT_NE(MarchScreen::Window(), nullptr);
  EXPECT_TRUE(IsWindowVisible(MarchScreen::Window()));
  EXPECT_EQ(s.States(), (Buttons{true, false, false, false, false}));

  s.ClickButton(kAutoMoveSelect);
  EXPECT_NE(s.g.Game().marchSelectionMode, 0);
  EXPECT_TRUE(s.Pressed(kAutoMoveSelect));
  // The route waits for the first troop.
  EXPECT_EQ(s.States(), (Buttons{false, false, false, false, true}));
  s.ClickHex(2, 2);
  ASSERT_EQ(s.g.Game().GetSelectionCount(), 1);
  EXPECT_EQ(s.States(), (Buttons{false, true, false, false, true}));

  s.ClickButton(kAutoMoveRoute);
  EXPECT_NE(s.g.Game().routeEntryMode, 0);
  EXPECT_TRUE(s.Pressed(kAutoMoveRoute));
  EXPECT_FALSE(s.Pressed(kAutoMoveSelect));
  EXPECT_EQ(s.States(), (Buttons{false, false, true, false, true}));
  // With route entry on, this click names a hex of the route instead of selecting a troop.
  // Confirming then gives the route to the troop, whose marching flag becomes 1.
  s.ClickHex(4, 2);
  s.ClickButton(kAutoMoveConfirm);
  // The route is the troop's and the setup is over: a new one may start and the march may run.
  EXPECT_EQ(s.g.Game().marchSelectionMode, 0);
  EXPECT_EQ(s.g.TroopRecord(kUser, s.troop).marching, 1);
  EXPECT_FALSE(s.Pressed(kAutoMoveRoute));
  EXPECT_EQ(s.States(), (Buttons{true, false, false, true, false}));

  s.ClickButton(kAutoMoveRun);
  EXPECT_FALSE(s.States().run);
  // Only leaving column 2 is checked, not the hex where the march stops.
  EXPECT_NE(s.g.TroopRecord(kUser, s.troop).column, 2);
}

TEST(AutoMarchWindow, TheComputersTurnLocksEveryButtonAndTheCloseBoxAsksTheMainWindowToCloseIt) {
  MarchScreen s;
  s.Open();
  ASSERT_NE(MarchScreen::Window(), nullptr);
  // The game state is changed before the lock is posted, so that the windows find the computer's
  // turn when they handle it.
  s.g.Game().waitingForUser = 0;
  s.ui.Run([&] { s.main->PostLockForComputer(); });
  ASSERT_TRUE(Settle());
  EXPECT_EQ(s.States(), (Buttons{false, false, false, false, false}));
  // A click that reaches the select button anyway starts nothing.
  PostMessageA(MarchScreen::Window(), WM_COMMAND, kAutoMoveSelect, 0);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(s.g.Game().marchSelectionMode, 0);

  // The place has to be read while the window still exists; closing it is what stores the values
  // compared below.
  RECT before{};
  GetWindowRect(MarchScreen::Window(), &before);
  PostMessageA(MarchScreen::Window(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(MarchScreen::Window(), nullptr);
  // The -1 is the answer for a missing entry, so a position that was not stored does not match the
  // window's left edge.
  EXPECT_EQ(tqCProfile("WindowInfo", "KWTC_AUTOMOVESETWINDOW_CNAMEWindowPosLeft").ReadInt(-1), before.left);
  EXPECT_EQ(tqCProfile("WindowInfo", "KWTC_AUTOMOVESETWINDOW_CNAMEWindowPosTop").ReadInt(-1), before.top);
}

TEST(AutoMarchWindow, ThePictureShowsTheFirstSelectedTroopAndACountOfAtMost99) {
  MarchScreen s;
  std::snprintf(s.g.TroopRecord(kUser, s.troop).name, sizeof s.g.TroopRecord(kUser, s.troop).name, "%s", "第一歩兵");
  s.Open();
  ASSERT_NE(MarchScreen::Window(), nullptr);
  s.ui.Run([&] {
    KWTCGameData& game = s.g.Game();
    game.BeginMarchSelection();
    // One troop entered 120 times is enough: the name comes from the first entry, and the length
    // of the list goes past the limit of 99.
    game.selectionList.assign(120, s.troop);
    s.main->PostAutoMarchUpdate();
  });
  ASSERT_TRUE(Settle());
  window_testing::ExpectStoredScreenshot(MarchScreen::Window(), "auto_march_window");
}

}  // namespace
