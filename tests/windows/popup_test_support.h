// A small game on the probe art with a shown main window, for the rules' pop-ups: pop-ups watched from their own
// thread, clicks through the display's routing, and pictures read back as pixels.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "lib/bitmap.h"
#include "lib/font.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/lists/custom_colors.h"
#include "model/pictures/game_pictures.h"
#include "model/support/small_game.h"
#include "model/turns/game_progress.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/gdi_text.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/time.h"
#include "platform/window_enum.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "screen/main_window.h"
#include "tests/support/screen_kit.h"
#include "windows/picture_popup.h"

namespace popup_testing {

namespace fs = std::filesystem;
using screen_kit::ClickMiddle;
using screen_kit::Differences;
using screen_kit::FontOf;
using screen_kit::OwnedPopup;
using screen_kit::Pixels;
using screen_kit::ReadPixels;

constexpr UINT kShownMessage = WM_USER + 900;
constexpr int kMainWidth = 800;
constexpr int kMainHeight = 600;

// The main window with the notice sound the test decides: slot 1 plays for the first polls asked for.
class SoundMainWindow : public NRXCMainWindow {
 public:
  using NRXCMainWindow::NRXCMainWindow;
  bool IsSoundPlaying(int slot) override {
    if (slot != 1) return false;
    return ++soundPolls <= playingPolls.load();
  }
  std::atomic<int> soundPolls{0};
  std::atomic<int> playingPolls{0};

 protected:
  // The end of a game leads to the title, which these tests leave closed.
  int RunTitleScreen(int /*flag*/, bool& /*campaignStageSave*/) override { return -1; }
};

// A pop-up whose messages the test sees on the pop-up's own thread, after the pop-up has handled them: once it
// has painted itself (shown), and every message while its window lives.
template <class Popup>
class Watched : public Popup {
 public:
  using Popup::Popup;
  std::function<void(Watched&)> onShown;
  std::function<void(Watched&, UINT message, WPARAM wParam)> onHandled;

  int OnMessage(tqCMessage& message) override {
    const UINT kind = message.message;
    const WPARAM timer = message.wParam;
    if (kind == kShownMessage) {
      if (onShown) onShown(*this);
      return 1;
    }
    const int answer = Popup::OnMessage(message);
    if (this->window == nullptr) return answer;
    if (kind == WM_PAINT && !painted_) {
      painted_ = true;
      PostMessageA(this->window, kShownMessage, 0, 0);
    }
    if (onHandled) onHandled(*this, kind, timer);
    return answer;
  }

 private:
  bool painted_ = false;
};

class PopupTest : public ::testing::Test {
 protected:
  PopupTest() { screen_kit::DrawGameWithProbeArt(game(), small.folder.Path()); }
  ~PopupTest() override {
    if (main != nullptr) main->Destroy();
    screen_kit::DropMessages();
  }

  KWTCGameState& game() { return small.State(); }

  void NameCountry(int country, const char* name) {
    std::strncpy(game().GetCountry(country).name, name, sizeof game().GetCountry(country).name - 1);
  }

  // The main window shown at the desktop's top-left corner with a client area of 800 × 600.
  void OpenMain() {
    main = new SoundMainWindow(&small.Game(), "TEST_POPUP_MAINWINDOW_CNAME");
    ASSERT_TRUE(main->Create());
    screen_kit::ShowAtCorner(main->window, kMainWidth, kMainHeight);
    platform::headless::WaitIdle();
  }

  // A picture of the program folder's bmp folder (the probe art), whole or the rows from top (height 0: whole).
  static std::unique_ptr<tqCBitmap> LoadPicture(const char* name, int width = 0, int top = 0, int height = 0) {
    std::string path;
    MakeDataPath(path, name, kDataPathBitmap);
    auto picture = std::make_unique<tqCBitmap>();
    if (height == 0) {
      picture->Load(path.c_str());
    } else {
      picture->LoadPart(path.c_str(), 0, top, width, top + height);
    }
    return picture;
  }
  // Where a pop-up of the size sits: the middle of the main window's client area, in screen coordinates.
  POINT MiddleOfMain(int width, int height) {
    RECT client{};
    GetClientRect(main->window, &client);
    POINT middle{(client.right - width) / 2, (client.bottom - height) / 2};
    ClientToScreen(main->window, &middle);
    return middle;
  }
  static Pixels Picture(const char* name, int width = 0, int top = 0, int height = 0) {
    return ReadPixels(*LoadPicture(name, width, top, height));
  }
  // The same picture with white text (or anything else) drawn on it in the font.
  template <typename Draw>
  static Pixels PictureWith(std::unique_ptr<tqCBitmap> picture, HFONT font, Draw draw) {
    {
      KWTCPictureCanvas canvas(*picture, font, RGB(255, 255, 255));
      draw(canvas);
    }
    return ReadPixels(*picture);
  }

  screen_kit::QuietMessageBoxes quiet;
  small_game::SmallGame small;
  SoundMainWindow* main = nullptr;
};

}  // namespace popup_testing
