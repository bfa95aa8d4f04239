// Screen ports for tests: one that is installed while it lives and answers what every port must, and one
// with a main window on the test's thread that keeps what is posted to it.
#pragma once

#include <vector>

#include "model/ui/screen_port.h"
#include "platform/message_queue.h"
#include "platform/window_manager.h"

namespace test_support {

// Derive from it and override only what the test watches.
class InstalledScreenPort : public KWTCScreenPort {
 public:
  InstalledScreenPort() { SetScreenPort(this); }
  ~InstalledScreenPort() override { SetScreenPort(nullptr); }
  InstalledScreenPort(const InstalledScreenPort&) = delete;
  InstalledScreenPort& operator=(const InstalledScreenPort&) = delete;

  HWND GetMainWindow() const override { return nullptr; }
  HWND GetMapWindow() const override { return nullptr; }
  bool IsMainWindowShown() const override { return mainWindowShown; }
  void SetMapReadyEvent(tqCEvent*) override {}
  void SetUiWaitEvent(tqCEvent*) override {}
  void PrepareNewGameScreen() override {}
  void NotifyThinkWindow(int) override {}

  // What IsMainWindowShown answers.
  bool mainWindowShown = false;
};

// A main window on the thread that makes the port; the private messages posted to it are kept.
class WindowScreenPort : public InstalledScreenPort {
 public:
  WindowScreenPort() {
    WNDCLASSA description{};
    description.lpfnWndProc = DefWindowProcA;
    description.lpszClassName = kClassName;
    RegisterClassA(&description);  // a second port finds the class already there
    window_ = CreateWindowExA(0, kClassName, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  ~WindowScreenPort() override { DestroyWindow(window_); }

  HWND GetMainWindow() const override { return window_; }

  // The private messages posted to the window since the last call.
  std::vector<UINT> TakePosted() {
    std::vector<UINT> posted;
    MSG message;
    while (PeekMessageA(&message, window_, 0, 0, PM_REMOVE)) {
      if (message.message >= WM_USER) posted.push_back(message.message);
    }
    return posted;
  }

 private:
  static constexpr const char* kClassName = "HalvoranTestPortWindow";
  HWND window_ = nullptr;
};

}  // namespace test_support
