// The test main window with recorder windows for its floating windows, and menu-reading helpers.
#include "menu_test_window.h"

#include "model/game_state.h"
#include "screen/think_progress_window.h"

namespace menu_testing {

Recorder::Recorder() {
  // The initializer of a function-local static runs once per process, so the first recorder
  // registers the class and later ones reuse it.
  static bool registered = [] {
    WNDCLASSA description{};
    description.lpfnWndProc = &Recorder::Procedure;
    description.lpszClassName = "MENU_TEST_RECORDER";
    return RegisterClassA(&description) != 0;
  }();
  (void)registered;
  window_ = CreateWindowExA(0, "MENU_TEST_RECORDER", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, this);
  // Until this call Procedure finds a null pointer, so the messages sent during creation go to
  // DefWindowProcA and are not recorded.
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Recorder::~Recorder() {
  if (window_ != nullptr) DestroyWindow(window_);
}

std::vector<UINT> Recorder::Take() {
  std::vector<UINT> taken;
  for (const auto& [message, wParam] : TakeWithParams()) taken.push_back(message);
  return taken;
}

std::vector<std::pair<UINT, WPARAM>> Recorder::TakeWithParams() {
  // Posted messages reach Procedure only when dispatched, so the queue is pumped before the list
  // is read. The swap then leaves seen_ empty for the next call.
  Pump();
  std::vector<std::pair<UINT, WPARAM>> taken;
  taken.swap(seen_);
  return taken;
}

LRESULT Recorder::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Recorder*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Anything from WM_USER up is kept and answered with 0; system messages below it get default
  // handling.
  if (self != nullptr && message >= WM_USER) {
    self->seen_.emplace_back(message, wParam);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

MenuTestWindow::~MenuTestWindow() {
  for (auto& [which, recorder] : open) delete recorder;
  delete mapRecorder;
}

// The recorder is made on the first call and reused after that. This window owns it, so callers
// must not delete it.
Recorder* MenuTestWindow::UseRecorderAsMapWindow() {
  if (mapRecorder == nullptr) mapRecorder = new Recorder;
  mapWindow_ = mapRecorder->Handle();
  return mapRecorder;
}

HWND MenuTestWindow::GetChildWindow(KWTCChildWindow which) const {
  auto found = open.find(which);
  if (found != open.end()) return found->second->Handle();
  // A window without a recorder is looked up by the base class, which is how the real
  // think-progress window is found.
  return NRXCMainWindow::GetChildWindow(which);
}

void MenuTestWindow::OpenChildWindow(KWTCChildWindow which) {
  // Opening a window twice keeps the first recorder and what it has recorded.
  if (open.count(which) == 0) open[which] = new Recorder;
  // The main window's own posts to the tool window reach the recorder too.
  if (which == KWTCChildWindow::kTool) toolWindow_ = open[which]->Handle();
}

void MenuTestWindow::CloseChildWindow(KWTCChildWindow which) {
  auto found = open.find(which);
  if (found == open.end()) return;
  if (which == KWTCChildWindow::kTool) toolWindow_ = nullptr;
  // The map holds raw pointers, so the recorder is deleted before its entry goes; messages not yet
  // taken are lost with it.
  delete found->second;
  open.erase(found);
}

bool MenuTestWindow::RunSaveDialog(std::string& path) {
  ++saveDialogs;
  path = savePathToChoose;
  return !path.empty();
}

bool MenuTestWindow::RunEnvironmentDialog(bool& rebuildUnits) {
  return optionsDialog ? optionsDialog(State().options, rebuildUnits) : false;
}

int MenuTestWindow::RunSaveQuestion() {
  ++questions;
  auto* think = dynamic_cast<KWTCThinkProgressWindow*>(tqCWindow::FromHandle(GetChildWindow(KWTCChildWindow::kThink)));
  // Read before the base class asks, so the caller must already have disabled the button for 0 to
  // be seen; -1 means no think-progress window was found.
  stopButtonDuringQuestion = think != nullptr ? think->IsStopButtonEnabled() : -1;
  return NRXCMainWindow::RunSaveQuestion();
}

std::string ShowPopup(HWND window, int position) {
  HMENU popup = GetSubMenu(GetMenu(window), position);
  // SendMessageA returns only after the window has handled the message, so the loop reads the
  // updated items. A checked, greyed item 101 shows as "*-101".
  SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), static_cast<LPARAM>(position));
  std::string shown;
  for (int item = 0; item < GetMenuItemCount(popup); ++item) {
    if (!shown.empty()) shown += ' ';
    const UINT state = GetMenuState(popup, static_cast<UINT>(item), MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      shown += '|';
      continue;
    }
    if (state & MF_CHECKED) shown += '*';
    if (state & MF_GRAYED) shown += '-';
    // GetMenuItemID has no id to give for a submenu, hence the separate mark.
    if (GetSubMenu(popup, item) != nullptr) {
      shown += '>';
    } else {
      shown += std::to_string(GetMenuItemID(popup, item));
    }
  }
  return shown;
}

std::vector<std::string> PopupTexts(HMENU popup) {
  std::vector<std::string> texts;
  for (int item = 0; item < GetMenuItemCount(popup); ++item) {
    char text[128] = {};
    GetMenuStringA(popup, static_cast<UINT>(item), text, sizeof text, MF_BYPOSITION);
    texts.emplace_back(text);
  }
  return texts;
}

}  // namespace menu_testing
