// The history navigation dialog run by the main window's history request: paging through the texts of the game
// date, a date without texts, every entry of the history, and the ways it closes.
#include "windows/history_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "lib/event.h"
#include "model/game_state.h"
#include "model/turns/game_progress.h"
#include "model/ui/ui_messages.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "screen/main_window.h"
#include "tests/model/support/small_game.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/screen/map_game_fixture.h"
#include "tests/support/ui_thread.h"

namespace {

using map_game_test::Settle;
constexpr const char* kCaption = "歴史ナビゲーション";

// Holds a small game with its own history file, a user-interface thread and the main window living
// on that thread. The test thread posts requests and input, then waits with Settle before it reads
// anything. Open has to come before Request or RunDialog, since both use the main window.
class HistoryScreen {
 public:
  HistoryScreen() {
    map_game_test::CopyProbePictures(g.folder.Path());
    std::ofstream file(g.folder.Path() + "history.dat", std::ios::binary);
    // A line with empty date fields belongs to the date above it, so 8 December 1941 has three
    // texts and 4 June 1942 has one.
    file << "1941,1208,真珠湾攻撃。\r\n"
         << ",,マレー沖海戦が始まる。\r\n"
         << ",,香港攻略戦が始まる。\r\n"
         << "1942,0604,ミッドウェー海戦。\r\n";
    // Closed before Load, so that the buffered text is in the file when it is read.
    file.close();
    g.State().history.Load();
    g.State().progress->date.Set(1941, 12, 8, 6);
    platform::SetMessageBoxEcho(false);
  }
  ~HistoryScreen() {
    if (main != nullptr) {
      // A window can be destroyed only by the thread that created it.
      ui.Run([this] { map_game_test::CloseMainWindow(main); });
      Settle();
    }
    platform::SetMessageBoxEcho(true);
  }

  void Open() {
    ui.Run([this] {
      main = new NRXCMainWindow(g.game.get(), "TEST_HISTORY_MAINWINDOW_CNAME");
      map_game_test::ShowMainWindow(main);
    });
    // A failed ASSERT leaves just this method; the calling test goes on.
    ASSERT_TRUE(Settle());
  }
  // The game-progress thread's request for the game date, with its event.
  void Request() {
    // The message carries the event's address, so the event is a member and outlives the request.
    PostMessageA(main->window, KWTM_ShowHistory, reinterpret_cast<WPARAM>(&shown), 0);
    ASSERT_TRUE(Settle());
  }
  // The dialog run on the user-interface thread as the other openers run it; the result lands in result.
  void RunDialog(std::int32_t key, int mode) {
    // Posted, because DoModal holds the user-interface thread until the dialog closes while the
    // test thread must go on to press its buttons. Key and mode are copied, as this method returns
    // before the dialog ends.
    ui.Post([this, key, mode] {
      KWTCHistoryDialog dialog(main, key, mode);
      dialog.DoModal();
      result = dialog.result;
    });
    ASSERT_TRUE(Settle());
  }
  static HWND Dialog() { return FindWindowA(WC_DIALOG, kCaption); }
  static std::string Text(int id) {
    char text[512] = {};
    GetDlgItemTextA(Dialog(), id, text, sizeof text);
    return text;
  }
  static bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(Dialog(), id)) != FALSE; }
  void ClickButton(int id) {
    RECT rect{};
    GetWindowRect(GetDlgItem(Dialog(), id), &rect);
    // Real mouse input at the button's centre in screen coordinates, so a covered or disabled
    // button would not answer.
    map_game_test::ClickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    ASSERT_TRUE(Settle());
  }
  bool Signalled() { return WaitForSingleObject(shown.GetHandle(), 0) == WAIT_OBJECT_0; }

  small_game::SmallGame g;
  window_testing::UiThread ui;
  NRXCMainWindow* main = nullptr;
  tqCEvent shown;
  // Stays at -1 until a dialog run by RunDialog has closed, which sets it apart from the answers 0
  // and 1.
  int result = -1;
};

TEST(HistoryDialog, TheRequestPagesThroughTheTextsOfTheGameDateAndSignalsWhenClosed) {
  HistoryScreen s;
  s.Open();
  s.Request();
  ASSERT_NE(HistoryScreen::Dialog(), nullptr);
  EXPECT_FALSE(s.Signalled());
  // A one-digit day is padded with a space to two places; the month is treated the same way.
  EXPECT_EQ(HistoryScreen::Text(kHistoryDate), "1941年12月 8日");
  struct Page {
    const char* text;
    bool back, next;
  };
  // Back is disabled on the first page and next on the last; the middle page has both.
  const Page pages[] = {
      {"真珠湾攻撃。", false, true}, {"マレー沖海戦が始まる。", true, true}, {"香港攻略戦が始まる。", true, false}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(HistoryScreen::Text(kHistoryText), pages[i].text) << i;
    EXPECT_EQ(HistoryScreen::Enabled(kHistoryBack), pages[i].back) << i;
    EXPECT_EQ(HistoryScreen::Enabled(kHistoryNext), pages[i].next) << i;
    if (i == 1) window_testing::ExpectStoredScreenshot(HistoryScreen::Dialog(), "history_dialog");
    // The third page is the last, so there is no further step from it.
    if (i < 2) s.ClickButton(kHistoryNext);
  }
  s.ClickButton(kHistoryBack);
  EXPECT_EQ(HistoryScreen::Text(kHistoryText), pages[1].text);
  EXPECT_EQ(HistoryScreen::Text(kHistoryDate), "1941年12月 8日");

  s.ClickButton(kHistoryClose);
  EXPECT_EQ(HistoryScreen::Dialog(), nullptr);
  EXPECT_TRUE(s.Signalled());
}

TEST(HistoryDialog, ADateWithoutTextsShowsOnlyItsDateAndARequestForItOpensNothing) {
  HistoryScreen s;
  s.g.State().progress->date.Set(1941, 12, 9, 0);
  s.Open();
  s.Request();
  EXPECT_EQ(HistoryScreen::Dialog(), nullptr);
  // The event is set even though no dialog appeared; otherwise the thread waiting for it would
  // never go on.
  EXPECT_TRUE(s.Signalled());

  // The key is the date as one number, year * 10000 + month * 100 + day: 19420101 is 1 January
  // 1942.
  s.RunDialog(19420101, 0);
  ASSERT_NE(HistoryScreen::Dialog(), nullptr);
  EXPECT_EQ(HistoryScreen::Text(kHistoryDate), "1942年 1月 1日");
  EXPECT_EQ(HistoryScreen::Text(kHistoryText), "");
  EXPECT_FALSE(HistoryScreen::Enabled(kHistoryBack));
  EXPECT_FALSE(HistoryScreen::Enabled(kHistoryNext));
  // The close box answers 0.
  PostMessageA(HistoryScreen::Dialog(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(HistoryScreen::Dialog(), nullptr);
  EXPECT_EQ(s.result, 0);
}

TEST(HistoryDialog, EveryEntryModeDatesEachPageByItsOwnEntry) {
  HistoryScreen s;
  s.Open();
  s.RunDialog(0, kHistoryModeAll);
  ASSERT_NE(HistoryScreen::Dialog(), nullptr);
  // The file has four entries, so three steps lead from the first to the last, which shows its own
  // date instead of the game's.
  for (int i = 0; i < 3; ++i) s.ClickButton(kHistoryNext);
  EXPECT_EQ(HistoryScreen::Text(kHistoryDate), "1942年 6月 4日");
  EXPECT_EQ(HistoryScreen::Text(kHistoryText), "ミッドウェー海戦。");
  EXPECT_FALSE(HistoryScreen::Enabled(kHistoryNext));
  RECT rect{};
  GetWindowRect(HistoryScreen::Dialog(), &rect);
  map_game_test::ClickAt({rect.left + 20, rect.bottom - 10}, VK_RBUTTON);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(HistoryScreen::Dialog(), nullptr);
  EXPECT_EQ(s.result, 0);

  s.RunDialog(0, kHistoryModeAll);
  ASSERT_NE(HistoryScreen::Dialog(), nullptr);
  // The cancel command answers 1, unlike WM_CLOSE and the right click, which answer 0. The result
  // still holds 0 from the run before, so a 1 must come from this one.
  PostMessageA(HistoryScreen::Dialog(), WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(HistoryScreen::Dialog(), nullptr);
  EXPECT_EQ(s.result, 1);
}

}  // namespace
