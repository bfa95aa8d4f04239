// The think-progress window opened and closed by the main window's messages: every progress report is
// answered, drawn or not, and the user cannot close the window.
#include "screen/think_progress_window.h"

#include <gtest/gtest.h>

#include <mutex>

#include "lib/event.h"
#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/ui/ui_messages.h"
#include "platform/message_queue.h"
#include "platform/sync.h"
#include "screen/main_window.h"
#include "screen/main_window_messages.h"
#include "tests/support/screen_input.h"

namespace {

// Drives a real main window and its think-progress window on the test's own thread: messages are
// posted and then served by Pump(), so nothing happens between pumps. The holder is declared
// before the main window because that window is built from the holder's game.
struct ThinkFixture {
  KWTCGameHolder holder;
  KWTCGameState* game = &holder.State();
  NRXCMainWindow* main = new NRXCMainWindow(holder.Game(), "TEST_THINK_MAINWINDOW_CNAME");
  HWND mainWindow = nullptr;

  ThinkFixture() {
    EXPECT_TRUE(main->Create());
    mainWindow = main->GetMainWindow();
  }
  ~ThinkFixture() {
    main->Destroy();
    screen_kit::DropMessages();
  }
  void Pump() { screen_kit::Pump(); }
  // A progress report as the game-progress thread makes it; true when it was answered.
  bool Report(int percent) {
    tqCEvent answered;
    {
      // The wait is registered under the lock before the step message is posted, so the handler
      // finds the event when Pump() serves the message.
      std::lock_guard<std::mutex> hold(game->waits.lock);
      game->waits.progressWait = &answered;
    }
    PostMessageA(mainWindow, KWTM_ThinkProgressStep, static_cast<WPARAM>(percent), 0);
    Pump();
    // A zero timeout only reads the event's state. Pump() has already run the handler, so an
    // unanswered report gives false instead of hanging the test.
    const bool released = WaitForSingleObject(answered.GetHandle(), 0) == WAIT_OBJECT_0;
    std::lock_guard<std::mutex> hold(game->waits.lock);
    // The event is a local, so the shared pointer must be cleared before it goes out of scope. The
    // guard is declared after the event and therefore unlocks first.
    game->waits.progressWait = nullptr;
    return released;
  }
  KWTCThinkProgressWindow* Think() {
    // Use this only while the window is open, since GetThinkWindow() is null once it has closed.
    return static_cast<KWTCThinkProgressWindow*>(tqCWindow::FromHandle(main->GetThinkWindow()));
  }
};

TEST(ThinkProgressWindow, EveryReportIsAnsweredWhileTheWindowLivesAndAfter) {
  ThinkFixture fixture;
  EXPECT_TRUE(fixture.Report(10)) << "no window: answered at once";

  PostMessageA(fixture.mainWindow, KWTM_OpenThinkProgress, 1, 0);
  fixture.Pump();
  ASSERT_NE(fixture.main->GetThinkWindow(), nullptr);
  HWND think = fixture.main->GetThinkWindow();
  PostMessageA(fixture.mainWindow, KWTM_OpenThinkProgress, 1, 0);  // a second open keeps the window
  fixture.Pump();
  EXPECT_EQ(fixture.main->GetThinkWindow(), think);
  EXPECT_EQ(fixture.Think()->GetButtonState(), 0);

  EXPECT_TRUE(fixture.Report(37));
  EXPECT_EQ(fixture.Think()->GetPercent(), 37);
  // While a pause is asked for the bar stands still, but the report is still answered.
  fixture.game->thinkInterruptRequested = 1;
  EXPECT_TRUE(fixture.Report(80));
  fixture.game->thinkInterruptRequested = 0;
  // A percentage above the range is held at the top: 250 is stored as 100.
  EXPECT_TRUE(fixture.Report(250));
  EXPECT_EQ(fixture.Think()->GetPercent(), 100);

  PostMessageA(think, KWTM_ThinkShowStopped, 0, 0);
  fixture.Pump();
  EXPECT_EQ(fixture.Think()->GetButtonState(), 1);
  PostMessageA(think, KWTM_ThinkShowRunning, 0, 0);
  fixture.Pump();
  EXPECT_EQ(fixture.Think()->GetButtonState(), 0);
  EXPECT_FALSE(fixture.Think()->IsButtonPressed());

  PostMessageA(think, WM_CLOSE, 0, 0);
  fixture.Pump();
  EXPECT_TRUE(IsWindow(think)) << "the user cannot close the window";

  // The event's address travels in the WPARAM, so the event has to live until Pump() has served
  // the close message, which signals it.
  tqCEvent closed;
  PostMessageA(fixture.mainWindow, KWTM_CloseThinkProgress, reinterpret_cast<WPARAM>(&closed), 0);
  fixture.Pump();
  EXPECT_EQ(WaitForSingleObject(closed.GetHandle(), 0), WAIT_OBJECT_0);
  EXPECT_FALSE(IsWindow(think));
  EXPECT_EQ(fixture.main->GetThinkWindow(), nullptr);
  EXPECT_TRUE(fixture.Report(50)) << "closed again: answered at once";
}

TEST(ThinkProgressWindow, BarWidthAndStopButtonArea) {
  struct Case {
    int percent, width;
  };
  // The bar grows by two for each percent, after the value is held to 0 to 100: 50 gives 100, -5
  // gives 0 and 101 gives 200.
  for (const Case& c : {Case{0, 0}, Case{1, 2}, Case{50, 100}, Case{100, 200}, Case{-5, 0}, Case{101, 200}}) {
    EXPECT_EQ(KWTCThinkProgressWindow::BarWidth(c.percent), c.width) << c.percent;
  }
  // The right and bottom edges are exclusive: x 279 and y 39 still hit the button, while x 280 and
  // y 40 miss it. On the left, 224 is the first x that hits.
  EXPECT_TRUE(KWTCThinkProgressWindow::OnStopButton(224, 12));
  EXPECT_TRUE(KWTCThinkProgressWindow::OnStopButton(279, 39));
  EXPECT_FALSE(KWTCThinkProgressWindow::OnStopButton(280, 20));
  EXPECT_FALSE(KWTCThinkProgressWindow::OnStopButton(250, 40));
  EXPECT_FALSE(KWTCThinkProgressWindow::OnStopButton(223, 20));
}

}  // namespace
