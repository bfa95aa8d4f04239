// The floating information windows opened through the main window's routing on a small game with the probe
// art: opening by message, the window found by kind, its client picture and closing by a right-button press.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "lib/file.h"
#include "model/game_options.h"
#include "platform/backend/headless/headless_display.h"
#include "screen/main_window_messages.h"
#include "tests/windows/popup_test_support.h"

namespace info_window_testing {

using screen_kit::Pixels;

class InfoWindowTest : public popup_testing::PopupTest {
 protected:
  InfoWindowTest() { game().progress->playerCountry = 0; }

  // Posts the main window's open message and answers the window made for the kind (null when none).
  HWND Open(UINT openMessage, KWTCChildWindow kind) {
    if (main == nullptr) OpenMain();
    PostMessageA(main->window, openMessage, 0, 0);
    screen_kit::Pump();
    screen_kit::Settle();
    return main->GetChildWindow(kind);
  }
  template <class Window>
  static Window* ObjectOf(HWND window) {
    return dynamic_cast<Window*>(tqCWindow::FromHandle(window));
  }
  // What the window shows of its client area now.
  static Pixels ClientPicture(HWND window) {
    screen_kit::Pump();
    screen_kit::Settle();
    return screen_kit::ClientPixels(window);
  }
  // A right-button press at a client point of the window (or of one of its children).
  void RightClick(HWND window, int x, int y) { screen_kit::PressAt(window, x, y, VK_RBUTTON); }
  static int Setting(const char* key) { return tqCProfile(kEnvironmentSection, key).ReadInt(-1); }
  // The window's top-left client corner in the main window's client coordinates.
  POINT ClientCornerInMain(HWND window) const {
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    ScreenToClient(main->window, &corner);
    return corner;
  }
};

}  // namespace info_window_testing
