// The game menu's commands for the three information windows: each opens its window and the second closes it,
// with the Show setting following, and a restore at the next game brings back the open ones reset in place.
#include <gtest/gtest.h>

#include <vector>

#include "screen/main_window_menu.h"
#include "tests/windows/info_window_test_support.h"
#include "windows/condition_window.h"
#include "windows/country_info_window.h"
#include "windows/results_window.h"

namespace {

using info_window_testing::InfoWindowTest;

class InfoWindowCommandsTest : public InfoWindowTest {
 protected:
  InfoWindowCommandsTest() {
    small.TakePart({.country = 0, .participation = kCountryUserPlayed});
    small.TakePart({.country = 1});
  }
};

struct Command {
  UINT id;
  KWTCChildWindow kind;
  const char* setting;
  const char* caption;
};
const std::vector<Command> kCommands = {
    {kCmdCondition, KWTCChildWindow::kCondition, "ShowConditionInfo", "状況表"},
    {kCmdResults, KWTCChildWindow::kResults, "ShowSenkaInfo", "戦果表"},
    {kCmdCountryInfo, KWTCChildWindow::kCountryInfo, "ShowCountryInfo", "陣営情報"}};

TEST_F(InfoWindowCommandsTest, EachCommandOpensItsWindowAndTheNextClosesIt) {
  OpenMain();
  for (const Command& command : kCommands) {
    SCOPED_TRACE(command.caption);
    SendMessageA(main->window, WM_COMMAND, command.id, 0);
    screen_kit::Pump();
    HWND window = main->GetChildWindow(command.kind);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(screen_kit::TextOf(window), command.caption);
    EXPECT_EQ(GetWindow(window, GW_OWNER), main->window);
    EXPECT_EQ(Setting(command.setting), 1);
    SendMessageA(main->window, WM_COMMAND, command.id, 0);
    screen_kit::Pump();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(Setting(command.setting), 0);
  }
}

TEST_F(InfoWindowCommandsTest, TheWindowsLeftOpenComeBackAtTheNextGameWhereTheyWereLeft) {
  OpenMain();
  for (const Command& command : kCommands) SendMessageA(main->window, WM_COMMAND, command.id, 0);
  screen_kit::Pump();
  // The results window is dragged aside; an open window is reset in place by a restore.
  HWND results = main->GetChildWindow(KWTCChildWindow::kResults);
  ASSERT_NE(results, nullptr);
  SetWindowPos(results, nullptr, 40, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  main->RestoreWindows();
  screen_kit::Pump();
  EXPECT_EQ(main->GetChildWindow(KWTCChildWindow::kResults), results);

  // The game ends with every window; the next one brings them back, the results window where it was left.
  main->CloseGameWindows(true);
  screen_kit::Pump();
  for (const Command& command : kCommands) EXPECT_EQ(main->GetChildWindow(command.kind), nullptr) << command.caption;
  main->RestoreWindows();
  screen_kit::Pump();
  for (const Command& command : kCommands) {
    HWND window = main->GetChildWindow(command.kind);
    ASSERT_NE(window, nullptr) << command.caption;
    EXPECT_TRUE(IsWindowVisible(window)) << command.caption;
  }
  RECT frame{};
  GetWindowRect(main->GetChildWindow(KWTCChildWindow::kResults), &frame);
  EXPECT_EQ(frame.left, 40);
  EXPECT_EQ(frame.top, 60);
}

}  // namespace
