// A library error that escapes the program's message loop is shown over the main window with its own text, and the
// run goes on to close.
#include "screen/program_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/app_core.h"
#include "lib/error.h"
#include "lib/window.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"

namespace {

constexpr UINT kFail = WM_APP + 9;

// Throws the library error it is given when told to fail.
class FailingWindow : public tqCWindow {
 public:
  FailingWindow() : tqCWindow("TEST_PROGRAM_LOOP_CNAME", nullptr, 0) {
    style = WS_POPUP;
    width = height = 20;
  }
  int OnMessage(tqCMessage& message) override {
    if (message.message == kFail) throw reinterpret_cast<tqCError*>(message.wParam);
    return tqCWindow::OnMessage(message);
  }
};

TEST(ProgramLoop, AnErrorEscapingTheLoopIsShownOverTheMainWindowWithItsOwnText) {
  platform::SetMessageBoxEcho(false);
  platform::TakeShownMessageBoxes();
  tqCApp app;
  auto* main = new FailingWindow;
  ASSERT_TRUE(main->Create());
  app.mainWindow = main;
  const HWND mainWindow = main->window;

  PostMessageA(mainWindow, kFail, reinterpret_cast<WPARAM>(new tqCFileError(1, "land.dat")), 0);
  EXPECT_FALSE(RunProgramMessageLoop(app));
  std::vector<platform::ShownMessageBox> shown = platform::TakeShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].owner, mainWindow);
  EXPECT_EQ(shown[0].caption, "land.dat");
  EXPECT_EQ(shown[0].text, "ファイルの読み込みに失敗しました");

  // A damaged file says what is wrong with it.
  PostMessageA(mainWindow, kFail, reinterpret_cast<WPARAM>(new tqCDataFileError("map\\a.map", "壊れています")), 0);
  EXPECT_FALSE(RunProgramMessageLoop(app));
  shown = platform::TakeShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].owner, mainWindow);
  EXPECT_NE(shown[0].text.find("壊れています"), std::string::npos);

  // The loop that ends with WM_QUIT shows nothing.
  PostQuitMessage(3);
  EXPECT_TRUE(RunProgramMessageLoop(app));
  EXPECT_EQ(app.exitCode, 3);
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
  app.mainWindow = nullptr;
  main->Destroy();
  platform::SetMessageBoxEcho(true);
}

}  // namespace
