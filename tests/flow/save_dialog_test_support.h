// Shared by the save and load dialog tests: a small game that writes saves with chosen dates and file times,
// a parent window, and a script run inside a dialog's modal loop with clicks through the routing.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "lib/window.h"
#include "model/game_data.h"
#include "model/turns/game_progress.h"
#include "platform/bmp_file.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "tests/model/support/small_game.h"
#include "tests/support/screen_kit.h"

namespace save_dialog_testing {

using screen_kit::ProbePixel;

inline void Pump() {
  MSG message{};
  for (int i = 0; i < 10000 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessageA(&message);
}

// A press and release in the middle of a child of the dialog.
inline void ClickItem(HWND dialog, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  platform::InjectMouseMove((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  Pump();
  platform::InjectMouseButton(VK_LBUTTON, true);
  Pump();
  platform::InjectMouseButton(VK_LBUTTON, false);
  Pump();
}

// One wheel notch over the dialog: toward the user when down.
inline void Wheel(HWND dialog, bool down) {
  RECT rect{};
  GetWindowRect(dialog, &rect);
  platform::InjectMouseMove((rect.left + rect.right) / 2, rect.top + 60);
  Pump();
  platform::InjectMouseWheel(down ? -120 : 120);
  Pump();
}

// The thread's timer of a script run inside modal loops, every 10 ms, killed with its owner: left behind, it would
// drive the next test's script a second time.
class ScriptTimer {
 public:
  explicit ScriptTimer(TIMERPROC tick) : id_(SetTimer(nullptr, 0, 10, tick)) {}
  ~ScriptTimer() { KillTimer(nullptr, id_); }
  ScriptTimer(const ScriptTimer&) = delete;
  ScriptTimer& operator=(const ScriptTimer&) = delete;

 private:
  UINT_PTR id_;
};

// Runs the script inside the modal loop of the dialog with the caption once it shows; the script must end
// the dialog, or the test closes it.
class ModalScript {
 public:
  ModalScript(const char* caption, std::function<void(HWND)> script) : caption_(caption), script_(std::move(script)) {
    current_ = this;
  }
  ~ModalScript() { current_ = nullptr; }
  bool ran = false;

 private:
  static void Tick(HWND, UINT, UINT_PTR timer, DWORD) {
    ModalScript* self = current_;
    if (self == nullptr) {
      KillTimer(nullptr, timer);
      return;
    }
    HWND dialog = FindWindowA(WC_DIALOG, self->caption_);
    if (dialog == nullptr) return;
    KillTimer(nullptr, timer);
    self->ran = true;
    Pump();
    self->script_(dialog);
    if (IsWindow(dialog)) PostMessageA(dialog, WM_CLOSE, 0, 0);
  }
  static inline ModalScript* current_ = nullptr;
  const char* caption_;
  std::function<void(HWND)> script_;
  ScriptTimer timer_{&ModalScript::Tick};
};

// The opener of the dialogs: a plain visible popup over the work area.
class Parent : public tqCWindow {
 public:
  Parent() : tqCWindow("SAVE_DIALOG_TEST_PARENT", nullptr, 0) {
    style = WS_POPUP | WS_VISIBLE;
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    x = work.left;
    y = work.top;
    width = work.right - work.left;
    height = work.bottom - work.top;
    Create();
  }
  ~Parent() override {
    if (window != nullptr) DestroyWindow(window);
  }
};

// A small game whose saves go into its program folder with chosen game dates and file times.
struct SaveFolder {
  small_game::SmallGame small;

  SaveFolder() {
    small.Game().progress->gameKind = kGameKindSingleMap;
    // The dialogs' probe pictures: image buttons tell a missing picture in a box.
    for (const char* name :
         {"svld_btn.bmp", "sel_map_btn.bmp", "save_single.bmp", "load_single.bmp", "save_camp.bmp", "load_camp.bmp"}) {
      std::ifstream in(std::string(HALVORAN_GAME_DIR) + "/../probe/bmp/" + name, std::ios::binary);
      small.folder.Write(std::string("bmp/") + name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    platform::SetMessageBoxEcho(false);
    platform::TakeShownMessageBoxes();
  }
  ~SaveFolder() {
    platform::SetMessageBoxEcho(true);
    platform::ScriptMessageBoxAnswers({});
  }
  // Host path of a file under the program folder ("save/SingleMap/a.ggs").
  std::string Host(const std::string& relative) const { return small.folder.Path() + relative; }
  // A save of the small game named mapName on the date, its file last written at the Unix time.
  void Save(const std::string& relative, const char* mapName, int year, int month, int day, int hour,
            long long writtenAt) {
    KWTCGameData& game = small.Game();
    std::memset(game.mapHeader.mapName, 0, sizeof game.mapHeader.mapName);
    std::strncpy(game.mapHeader.mapName, mapName, sizeof game.mapHeader.mapName - 1);
    game.progress->date.Set(year, month, day, hour);
    small.folder.Write(relative, "");
    ASSERT_TRUE(game.SaveGameToFile(Host(relative).c_str(), false));
    Touch(relative, writtenAt);
  }
  void Write(const std::string& relative, const std::string& bytes, long long writtenAt) {
    small.folder.Write(relative, bytes);
    Touch(relative, writtenAt);
  }
  void Touch(const std::string& relative, long long writtenAt) const {
    timespec times[2] = {{static_cast<time_t>(writtenAt), 0}, {static_cast<time_t>(writtenAt), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Host(relative).c_str(), times, 0), 0);
  }
  bool Exists(const std::string& relative) const { return small.folder.Exists(relative); }
};

// The end of a program path after its last separator.
inline std::string FileName(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace save_dialog_testing
