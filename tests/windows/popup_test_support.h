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
#include "model/game_data.h"
#include "model/lists/custom_colors.h"
#include "model/pictures/game_pictures.h"
#include "model/support/small_game.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/time.h"
#include "platform/window_enum.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "screen/info_panel_fixture.h"
#include "screen/main_window.h"
#include "tests/support/screen_kit.h"
#include "windows/picture_popup.h"

namespace popup_testing {

namespace fs = std::filesystem;
using info_panel_testing::Pixels;
using info_panel_testing::Read;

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

// A press and release of a button at the middle of the window, through the display's input routing.
inline void ClickMiddle(HWND window, int button = 0x01) {
  RECT rect{};
  GetWindowRect(window, &rect);
  platform::InjectClick((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, button);
}

// The game font of that height and weight.
inline HFONT FontOf(KWTCGameData& game, int height, int weight) {
  for (int i = 0; i < kGameFontCount; ++i) {
    if (kGameFontSizes[i].height == height && kGameFontSizes[i].weight == weight) return game.fonts[i].GetFont();
  }
  return nullptr;
}

// Pixels of the rectangle that differ between two pictures of one size.
inline int Differences(const Pixels& a, const Pixels& b, const RECT& rect) {
  int wrong = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) wrong += a.At(x, y) != b.At(x, y) ? 1 : 0;
  }
  return wrong;
}

class PopupTest : public ::testing::Test {
 protected:
  PopupTest() {
    probe_pictures::DrawGameWithProbeArt(game(), small.folder.Path());
    platform::SetMessageBoxEcho(false);
  }
  ~PopupTest() override {
    if (main != nullptr) main->Destroy();
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    platform::SetMessageBoxEcho(true);
  }

  KWTCGameData& game() { return small.Game(); }

  void NameCountry(int country, const char* name) {
    std::strncpy(game().GetCountry(country).name, name, sizeof game().GetCountry(country).name - 1);
  }

  // The main window shown at the desktop's top-left corner with a client area of 800 × 600.
  void OpenMain() {
    main = new SoundMainWindow(&game(), "TEST_POPUP_MAINWINDOW_CNAME");
    ASSERT_TRUE(main->Create());
    SetWindowLongA(main->window, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    MoveWindow(main->window, 0, 0, kMainWidth, kMainHeight, TRUE);
    ShowWindow(main->window, SW_SHOW);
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
    return Read(*LoadPicture(name, width, top, height));
  }
  // The same picture with white text (or anything else) drawn on it in the font.
  template <typename Draw>
  static Pixels PictureWith(std::unique_ptr<tqCBitmap> picture, HFONT font, Draw draw) {
    {
      KWTCPictureCanvas canvas(*picture, font, RGB(255, 255, 255));
      draw(canvas);
    }
    return Read(*picture);
  }

  small_game::SmallGame small;
  SoundMainWindow* main = nullptr;
};

// A visible pop-up owned by the window, or null.
inline HWND OwnedPopup(HWND owner) {
  struct Found {
    HWND owner;
    HWND popup;
  } found{owner, nullptr};
  EnumWindows(
      [](HWND window, LPARAM lParam) -> BOOL {
        auto* search = reinterpret_cast<Found*>(lParam);
        if (GetWindow(window, GW_OWNER) != search->owner || !IsWindowVisible(window)) return TRUE;
        search->popup = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.popup;
}

}  // namespace popup_testing
