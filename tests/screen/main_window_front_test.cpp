// The main window brought to the front from the game-progress thread: a dialog that thread opens then stands above
// the main window, and the main window above the screen's other windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_enum.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "screen/main_window.h"
#include "support/test_support.h"
#include "tests/support/screen_input.h"

namespace {

constexpr const char* kOtherClass = "TEST_FRONT_OTHER_CNAME";
constexpr UINT kGameThreadDone = WM_APP + 5;

BOOL CollectTopLevel(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// The top-level windows from the top down, of those asked about.
std::vector<HWND> StackOf(const std::vector<HWND>& windows) {
  std::vector<HWND> all;
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&all));
  std::vector<HWND> stack;
  for (HWND window : all) {
    if (std::find(windows.begin(), windows.end(), window) != windows.end()) stack.push_back(window);
  }
  return stack;
}

HWND MakePopup(HWND owner) {
  return CreateWindowExA(0, kOtherClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, owner, nullptr, nullptr, nullptr);
}

TEST(MainWindowFront, ADialogOfTheGameThreadStandsAboveTheMainWindowAndTheMainWindowAboveTheOthers) {
  testing_support::BundledProgramFolder folder;
  KWTCGameHolder holder;
  holder.State().Init();
  SetGameData(holder.Game());
  auto* main = new NRXCMainWindow(holder.Game(), "TEST_FRONT_MAIN_CNAME");
  ASSERT_TRUE(main->Create());
  const HWND mainWindow = main->GetMainWindow();
  ShowWindow(mainWindow, SW_SHOW);
  WNDCLASSA description{};
  description.lpfnWndProc = DefWindowProcA;
  description.lpszClassName = kOtherClass;
  RegisterClassA(&description);
  // Another window of the screen, not the main window's, has come up over it.
  const HWND other = MakePopup(nullptr);
  ASSERT_EQ(GetForegroundWindow(), other);

  std::vector<HWND> stack;
  HWND dialog = nullptr;
  std::thread gameThread([&] {
    EXPECT_FALSE(SetForegroundWindow(mainWindow)) << "on its own the game thread may not take the foreground";
    main->BringMainWindowToFront();
    dialog = MakePopup(mainWindow);
    stack = StackOf({mainWindow, other, dialog});
    DestroyWindow(dialog);
    PostMessageA(other, kGameThreadDone, 0, 0);
  });
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0 && message.message != kGameThreadDone) DispatchMessageA(&message);
  gameThread.join();

  EXPECT_EQ(stack, (std::vector<HWND>{dialog, mainWindow, other}));
  DestroyWindow(other);
  main->Destroy();
  SetGameData(nullptr);
  screen_kit::DropMessages();
}

}  // namespace
