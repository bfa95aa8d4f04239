// Screen ports for tests: one that is installed while it lives and answers what every port must, and one
// with a main window on the test's thread that keeps what is posted to it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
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

// A shown main window that keeps, in order, the display calls a battle makes: "exchange c,r c,r" (65535
// for an absent cell), "event kind first second", "front", "scene", "panel", "area c,r", "redraw c,r",
// "strike c,r country troop", "explosion c,r" (with " large") and "blasts n". onRedraw, when set, looks
// at the game while a cell is redrawn.
class RecordingScreenPort : public InstalledScreenPort {
 public:
  RecordingScreenPort() { mainWindowShown = true; }

  void AnimateExchange(int c1, int r1, int c2, int r2) override {
    calls.push_back("exchange " + Cell(c1, r1) + " " + Cell(c2, r2));
  }
  void ShowEventMessage(int kind, int first, int second) override {
    calls.push_back("event " + std::to_string(kind) + " " + std::to_string(first) + " " + std::to_string(second));
  }
  void BringMainWindowToFront() override { calls.push_back("front"); }
  void RunBattleScene(KWTCBattleRequest& request, std::atomic<std::uint8_t>* done) override {
    calls.push_back("scene");
    lastRequest = &request;
    if (done != nullptr) done->store(1);
  }
  void RunBattleResultPanel() override { calls.push_back("panel"); }
  void AnimateAreaBlast(int column, int row) override { calls.push_back("area " + Cell(column, row)); }
  void RedrawHex(int column, int row) override {
    calls.push_back("redraw " + Cell(column, row));
    if (onRedraw) onRedraw(column, row);
  }
  void AnimateStrike(int column, int row, int country, int troop) override {
    calls.push_back("strike " + Cell(column, row) + " " + std::to_string(country) + " " + std::to_string(troop));
  }
  void AnimateExplosion(int column, int row, bool large) override {
    calls.push_back("explosion " + Cell(column, row) + (large ? " large" : ""));
  }
  void AnimateBlastList(const KWTCHexPos*, int count) override { calls.push_back("blasts " + std::to_string(count)); }

  static std::string Cell(int column, int row) { return std::to_string(column) + "," + std::to_string(row); }

  std::vector<std::string> calls;
  const KWTCBattleRequest* lastRequest = nullptr;
  std::function<void(int column, int row)> onRedraw;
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
