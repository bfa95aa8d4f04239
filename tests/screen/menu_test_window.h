// A main window for the menu, command and save tests: its floating windows are recorder windows that
// keep the messages posted to them, and the dialogs of later steps are scripted.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/game_options.h"
#include "platform/menu.h"
#include "platform/message_queue.h"
#include "platform/window_manager.h"
#include "screen/main_window.h"
#include "tests/support/screen_input.h"

namespace menu_testing {

// A plain window that records the private messages it gets.
class Recorder {
 public:
  Recorder();
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  HWND Handle() const { return window_; }
  // The messages since the last call, oldest first.
  std::vector<UINT> Take();
  // The same with their wParam.
  std::vector<std::pair<UINT, WPARAM>> TakeWithParams();

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
  std::vector<std::pair<UINT, WPARAM>> seen_;
};

class MenuTestWindow : public NRXCMainWindow {
 public:
  explicit MenuTestWindow(KWTCGameData* game) : NRXCMainWindow(game, "MENU_TEST_MAINWINDOW_CNAME") {}
  ~MenuTestWindow() override;

  // Open windows are recorders; the think-progress window is the real one.
  HWND GetChildWindow(KWTCChildWindow which) const override;
  void OpenChildWindow(KWTCChildWindow which) override;
  void CloseChildWindow(KWTCChildWindow which) override;
  // The save dialog chooses savePathToChoose (empty: cancelled).
  bool RunSaveDialog(std::string& path) override;
  int RunSaveQuestion() override;
  // The options dialog: the test's change of the options, and its answer (OK, pictures to rebuild).
  bool RunEnvironmentDialog(bool& rebuildUnits) override;
  std::function<bool(KWTCGameOptions&, bool&)> optionsDialog;
  // A recorder stands for the map window.
  Recorder* UseRecorderAsMapWindow();

  std::string savePathToChoose;
  int saveDialogs = 0;
  int questions = 0;
  // The think-progress window's stop button as the last question saw it.
  int stopButtonDuringQuestion = -1;
  std::map<KWTCChildWindow, Recorder*> open;
  Recorder* mapRecorder = nullptr;
};

using screen_kit::Pump;
// The popup at a position of the window's menu bar as it shows after WM_INITMENUPOPUP: one entry per
// item, "id" or "-id" when greyed, "*" before a checked one, "|" for a separator, ">" for a submenu.
std::string ShowPopup(HWND window, int position);
// The items' texts of a popup (separators empty).
std::vector<std::string> PopupTexts(HMENU popup);

}  // namespace menu_testing
