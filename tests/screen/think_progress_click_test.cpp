// The think-progress window with its pictures: the stop button pressed by synthetic clicks through the
// real input routing (pause, withdraw, take back a delegated phase, a battle running, a disabled button),
// the click the think's pacing saw first, and the bar and button drawn from think.bmp.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "ai/think_pacing.h"
#include "lib/bitmap.h"
#include "lib/dc.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/turns/game_progress.h"
#include "model/ui/ui_messages.h"
#include "platform/gdi_draw.h"
#include "platform/message_queue.h"
#include "platform/threads.h"
#include "platform/time.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "screen/main_window.h"
#include "screen/main_window_messages.h"
#include "screen/think_progress_window.h"
#include "support/test_support.h"
#include "tests/support/screen_kit.h"

namespace {

std::string ReadGameFile(const char* relative) {
  std::ifstream in(std::string(HALVORAN_GAME_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Counts the main window's messages from the stop button.
class ClickMainWindow : public NRXCMainWindow {
 public:
  ClickMainWindow(KWTCGameData* game, int* resumes)
      : NRXCMainWindow(game, "TEST_THINKCLICK_CNAME"), resumes_(resumes) {}
  int OnMessage(tqCMessage& message) override {
    if (message.message == KWTM_Resume) ++*resumes_;
    return NRXCMainWindow::OnMessage(message);
  }

 private:
  int* resumes_;
};

struct ClickFixture {
  testing_support::TempProgramFolder folder;
  std::unique_ptr<KWTCGameData> game = std::make_unique<KWTCGameData>();
  int resumes = 0;
  ClickMainWindow* main = nullptr;
  HWND think = nullptr;

  explicit ClickFixture(bool withPicture = true) {
    if (withPicture) folder.Write("bmp/think.bmp", ReadGameFile("bmp/think.bmp"));
    game->progress->currentCountry = 2;
    game->mapGameRunning = 1;  // a pause is asked for only while a game runs
    main = new ClickMainWindow(game.get(), &resumes);
    EXPECT_TRUE(main->Create());
    // Shown over the desktop, as during a game.
    MoveWindow(main->GetMainWindow(), 0, 0, 900, 600, TRUE);
    PostMessageA(main->GetMainWindow(), KWTM_OpenThinkProgress, 1, 0);
    Pump();
    think = main->GetThinkWindow();
    ThinkLeftButtonSeen() = 0;
    // The animation thread drops a press from before its start; it starts its looks first.
    PumpAWhile();
  }
  ~ClickFixture() {
    main->Destroy();
    screen_kit::DropMessages();
  }
  void Pump() { screen_kit::Pump(); }
  KWTCThinkProgressWindow* Think() { return static_cast<KWTCThinkProgressWindow*>(tqCWindow::FromHandle(think)); }
  POINT OnScreen(int x, int y) {
    POINT at{x, y};
    ClientToScreen(think, &at);
    return at;
  }
  // Serves the window until the condition holds; the animation thread looks at the button every 100 ms.
  bool PumpUntil(const std::function<bool()>& condition) { return screen_kit::PumpUntil(condition); }
  // Serves the window until the clock has moved long enough for the thread to have looked twice.
  void PumpAWhile() {
    const DWORD from = GetTickCount();
    screen_kit::WaitFor([&] { return GetTickCount() - from >= 300; });
  }
  void Click(int x, int y) {
    POINT at = OnScreen(x, y);
    platform::InjectClick(at.x, at.y);
  }
  // The window's pixel against think.bmp's pixel.
  COLORREF WindowPixel(int x, int y) {
    tqCWindowDC dc(think);
    return GetPixel(dc.GetHandle(), x, y);
  }
  COLORREF PicturePixel(int x, int y) {
    tqCBitmap picture;
    std::string path;
    MakeDataPath(path, "think.bmp", kDataPathBitmap);
    picture.Load(path.c_str());
    tqCMemoryDC dc(nullptr);
    HGDIOBJ old = SelectObject(dc.GetHandle(), picture.GetHandle());
    COLORREF colour = GetPixel(dc.GetHandle(), x, y);
    SelectObject(dc.GetHandle(), old);
    return colour;
  }
};

TEST(ThinkProgressClicks, AFirstClickPausesTheComputerAndASecondWithdrawsThePause) {
  ClickFixture fixture;
  ASSERT_NE(fixture.think, nullptr);
  ASSERT_TRUE(fixture.Think()->HasPictures());
  fixture.Click(250, 25);
  ASSERT_TRUE(fixture.PumpUntil([&] { return fixture.game->IsThinkInterruptRequested(); }));
  ASSERT_TRUE(fixture.PumpUntil([&] { return fixture.Think()->GetButtonState() == 1; }));
  EXPECT_FALSE(fixture.Think()->IsButtonPressed()) << "pressed for 500 ms, then the stopped look";
  EXPECT_EQ(fixture.WindowPixel(252, 26), fixture.PicturePixel(200 + 56 + 28, 184 + 14));

  fixture.Click(230, 15);
  ASSERT_TRUE(fixture.PumpUntil([&] { return fixture.resumes == 1; }));
  ASSERT_TRUE(fixture.PumpUntil([&] { return fixture.Think()->GetButtonState() == 0; }));
  EXPECT_EQ(fixture.WindowPixel(252, 26), fixture.PicturePixel(200 + 28, 184 + 14));
}

TEST(ThinkProgressClicks, DelegatedBattleDisabledAndMissedClicks) {
  struct Case {
    const char* what;
    int x, y;
    bool delegated, battle, disabled;
    bool interrupt, undelegated, deferredStop;
  };
  for (const Case& c : {Case{"delegated", 250, 25, true, false, false, false, true, false},
                        Case{"battle", 250, 25, false, true, false, false, false, true},
                        Case{"disabled", 250, 25, false, false, true, false, false, false},
                        Case{"on the main window", -10, 25, false, false, false, false, false, false}}) {
    ClickFixture fixture;
    fixture.game->phaseDelegated = c.delegated ? 1 : 0;
    fixture.game->battleRunning = c.battle ? 1 : 0;
    fixture.game->deferredQuit = 1;
    fixture.Think()->EnableStopButton(!c.disabled);
    fixture.Click(c.x, c.y);
    fixture.PumpAWhile();
    EXPECT_EQ(fixture.game->IsThinkInterruptRequested(), c.interrupt) << c.what;
    EXPECT_EQ(c.delegated && fixture.game->phaseDelegated == 0, c.undelegated) << c.what;
    EXPECT_EQ(fixture.game->deferredStop == 1, c.deferredStop) << c.what;
    EXPECT_EQ(fixture.game->deferredQuit == 0, c.deferredStop) << c.what << ": a click asks for no quit";
    EXPECT_EQ(fixture.resumes, 0) << c.what;
  }
}

TEST(ThinkProgressClicks, APressTheThinksPacingTookFirstStillReachesTheButton) {
  ClickFixture fixture;
  POINT at = fixture.OnScreen(250, 25);
  platform::InjectMouseButton(VK_LBUTTON, false);
  platform::InjectMouseMove(at.x, at.y);
  fixture.PumpAWhile();
  EXPECT_FALSE(fixture.game->IsThinkInterruptRequested()) << "no press, no pause";
  // The pacing read the press (clearing the system's pressed state) and left the seen byte.
  ThinkLeftButtonSeen() = 1;
  ASSERT_TRUE(fixture.PumpUntil([&] { return fixture.game->IsThinkInterruptRequested(); }));
  EXPECT_EQ(ThinkLeftButtonSeen().load(), 0);
}

TEST(ThinkProgressClicks, TheBarIsDrawnInTheColourOfTheCountryThatWasCurrent) {
  ClickFixture fixture;
  fixture.game->progress->currentCountry = 5;  // later changes do not recolour the bar
  tqCEvent answered;
  {
    std::lock_guard<std::mutex> hold(fixture.game->waits.lock);
    fixture.game->waits.progressWait = &answered;
  }
  PostMessageA(fixture.main->GetMainWindow(), KWTM_ThinkProgressStep, 50, 0);
  fixture.Pump();
  EXPECT_EQ(WaitForSingleObject(answered.GetHandle(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(fixture.WindowPixel(80 + 50, 84), fixture.PicturePixel(50, 120 + 16 * 2 + 8)) << "filled, country 2";
  EXPECT_EQ(fixture.WindowPixel(80 + 150, 84), fixture.PicturePixel(80 + 150, 84)) << "the empty rest";
}

TEST(ThinkProgressClicks, WithoutItsPictureTheWindowStaysBlankAndStillAnswers) {
  ClickFixture fixture(false);
  ASSERT_NE(fixture.think, nullptr);
  EXPECT_FALSE(fixture.Think()->HasPictures());
  tqCEvent answered;
  {
    std::lock_guard<std::mutex> hold(fixture.game->waits.lock);
    fixture.game->waits.progressWait = &answered;
  }
  PostMessageA(fixture.main->GetMainWindow(), KWTM_ThinkProgressStep, 50, 0);
  fixture.Pump();
  EXPECT_EQ(WaitForSingleObject(answered.GetHandle(), 0), WAIT_OBJECT_0);
  // The button still works.
  fixture.Click(250, 25);
  EXPECT_TRUE(fixture.PumpUntil([&] { return fixture.game->IsThinkInterruptRequested(); }));
}

}  // namespace
