// The main window's pop-ups for the rules: run from the game-progress thread they open over the main window,
// keep it disabled while they stay and close on a click without a deadlock; with the window out of sight the
// rules go on without them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "flow/result_report_dialog.h"
#include "model/game_data.h"
#include "model/turns/game_progress.h"
#include "model/turns/victory.h"
#include "model/ui/screen_port.h"
#include "model/ui/ui_messages.h"
#include "platform/threads.h"
#include "platform/window_enum.h"
#include "screen/main_window_messages.h"
#include "tests/flow/save_dialog_test_support.h"
#include "tests/windows/popup_test_support.h"
#include "windows/action_report_popups.h"
#include "windows/event_message_dialog.h"
#include "windows/game_end_notice_dialog.h"

namespace {

using namespace popup_testing;

class MainWindowReportsTest : public PopupTest {
 protected:
  MainWindowReportsTest() {
    small.AddWeapon({.id = 7, .name = "戦車"}).unitSprite = 1001;
    troop = small.AddTroop({.country = 1, .weapon = 7, .column = 2, .row = 2});
    NameCountry(3, "東方帝国");
    small.Terrain(33).category = 14;
    small.Terrain(33).durability = 100;
    small.Terrain(33).reinforcementValue = 100;
    small.Terrain(33).occupationValue = 30;
  }
  static KWTCBuilding City(int durability, int points) {
    KWTCBuilding building{};
    building.kind = 33;
    building.durability = static_cast<std::uint8_t>(durability);
    building.occupationPoints = static_cast<std::uint8_t>(points);
    return building;
  }
  int troop = 0;
};

TEST_F(MainWindowReportsTest, FromTheGameProgressThreadEachPopupOpensOverTheMainWindowAndClosesOnAClick) {
  OpenMain();
  struct Expect {
    int width, height;
    const char* picture;  // the popup's ground comes from this picture's row
    int row, rowHeight;
  };
  const std::vector<Expect> expected = {
      {kEventMessageWidth, kEventMessageHeight, "event_s.bmp", 0, kEventMessageHeight},
      {kReportWidth, kReportHeight, "occupation.bmp", 2, kReportHeight},
      {kReportWidth, kReportHeight, "destruction.bmp", 2, kReportHeight},
      {kReportWidth, kReportHeight, "repair.bmp", 2, kReportHeight},
      {kReportWidth, kReportHeight, "reinforcement.bmp", 2, kReportHeight},
      {kReportWidth, kReportHeight, "repair.bmp", 14, kReportHeight},
      {kReportWidth, kReportHeight, "reinforcement.bmp", 15, kReportHeight},
      {kGameEndNoticeWidth, kGameEndNoticeHeight, "end_s.bmp", kNoticeVictory, kGameEndNoticeHeight},
  };
  // The number of pop-ups that have ended on the game-progress thread.
  std::atomic<int> finished{0};
  std::thread progress([&] {
    KWTCScreenPort* port = GetScreenPort();
    port->ShowEventMessage(kEventMessageArrived, 1, troop);
    ++finished;
    port->ShowOccupationPopup(City(100, 20), City(100, 30));
    ++finished;
    port->ShowBuildingWorkPopup(City(50, 0), City(80, 0), false, false);
    ++finished;
    port->ShowBuildingWorkPopup(City(80, 0), City(50, 0), true, false);
    ++finished;
    port->ShowBuildingWorkPopup(City(80, 0), City(50, 0), false, true);
    ++finished;
    port->ShowBridgeWorkPopup(21, 0, 0, true, false);
    ++finished;
    port->ShowBridgeWorkPopup(7, 0, 0, false, true);
    ++finished;
    port->ShowGameEndNotice(kNoticeVictory, 3);
    ++finished;
  });
  // This thread owns the main window: it serves it while the pop-ups run and clicks each one once it is up (a
  // report that is still moving takes a second click).
  // The pop-up's thread sends to the main window as it opens and closes, so this thread serves while it waits.
  for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
    SCOPED_TRACE(i);
    const Expect& e = expected[static_cast<std::size_t>(i)];
    HWND popup = nullptr;
    screen_kit::WaitFor([&] { return finished != i || (popup = OwnedPopup(main->window)) != nullptr; });
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(screen_kit::Settle());  // painted before it is looked at
    RECT rect{};
    GetWindowRect(popup, &rect);
    EXPECT_EQ(rect.right - rect.left, e.width);
    EXPECT_EQ(rect.bottom - rect.top, e.height);
    const POINT middle = MiddleOfMain(e.width, e.height);
    EXPECT_EQ(rect.left, middle.x);
    EXPECT_EQ(rect.top, middle.y);
    EXPECT_FALSE(IsWindowEnabled(main->window)) << "the main window waits for the pop-up";
    const auto screen = platform::headless::WindowScreenshot(popup);
    ASSERT_NE(screen, nullptr);
    const Pixels picture = Picture(e.picture, e.width, e.row * e.rowHeight, e.rowHeight);
    // A point clear of the probe's numbers and of what the pop-ups draw.
    const int x = e.width - 6, y = e.height / 2;
    EXPECT_EQ(screen->Get(x, y) & 0xFFFFFF, picture.At(x, y)) << e.picture << " row " << e.row;
    for (int click = 0; click < 3 && finished == i; ++click) {
      ClickMiddle(popup);
      ASSERT_TRUE(screen_kit::Settle());
      screen_kit::WaitFor([&] { return finished != i || IsWindowVisible(popup); });
    }
    EXPECT_EQ(finished.load(), i + 1);
  }
  progress.join();
  EXPECT_EQ(finished.load(), static_cast<int>(expected.size()));
  EXPECT_TRUE(IsWindowEnabled(main->window));
}

TEST_F(MainWindowReportsTest, WithTheMainWindowOutOfSightTheRulesGoOnWithoutThem) {
  OpenMain();
  for (int show : {SW_HIDE, SW_MINIMIZE}) {
    SCOPED_TRACE(show);
    ShowWindow(main->window, SW_SHOW);
    ShowWindow(main->window, show);
    KWTCScreenPort* port = GetScreenPort();
    const DWORD start = GetTickCount();
    port->ShowEventMessage(kEventMessageArrived, 1, troop);
    port->ShowOccupationPopup(City(100, 20), City(100, 30));
    port->ShowBuildingWorkPopup(City(50, 0), City(80, 0), false, false);
    port->ShowBridgeWorkPopup(21, 0, 0, false, false);
    port->ShowGameEndNotice(kNoticeVictory, 3);
    EXPECT_LT(GetTickCount() - start, 1000u) << "no pop-up waited for its time";
    EXPECT_EQ(OwnedPopup(main->window), nullptr);
  }
}

}  // namespace

// The game's end through the main window: the autosave, the results report over the shown window, and after it
// the way back to the title for a single map.
class GameEndReportTest : public PopupTest {};

TEST_F(GameEndReportTest, TheResultsReportClosesTheGameAndTheTitleLoopIsPosted) {
  small.TakePart({.country = 0, .participation = kCountryUserPlayed});
  small.TakePart({.country = 1});
  game().progress->gameKind = kGameKindSingleMap;
  game().gameEndState = kGameEndVictory;
  small.Game().RecordTurnStatistics();
  OpenMain();
  bool shown = false;
  bool ended = false;
  screen_kit::ModalScript run("戦果報告", [&](HWND dialog) {
    shown = GetParent(dialog) == main->window || GetWindow(dialog, GW_OWNER) == main->window;
    // Through every page to the end of the staff roll's page.
    for (int press = 0; press <= KWTCResultReportDialog::kLastPage && IsWindowVisible(dialog); ++press) {
      const bool last = IsWindowVisible(GetDlgItem(dialog, KWTCResultReportDialog::kEnd));
      screen_kit::PressItem(dialog, last ? KWTCResultReportDialog::kEnd : KWTCResultReportDialog::kNext);
      ended = last && !IsWindowVisible(dialog);
    }
  });
  SendMessageA(main->window, KWTM_GameEnd, 0, 0);
  EXPECT_TRUE(run.ran);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(ended) << "the end button closed the report";
  MSG message{};
  ASSERT_TRUE(PeekMessageA(&message, main->window, KWTM_TitleLoop, KWTM_TitleLoop, PM_REMOVE));
  EXPECT_EQ(message.wParam, 1u) << "a single map's end goes back to the title";
}
