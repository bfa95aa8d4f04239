// The save commands (overwrite, save as) and the save question before a running game is abandoned.
#include "screen/save_commands.h"

#include <iterator>
#include <mutex>
#include <string>

#include "flow/campaign_save_load_dialog.h"
#include "flow/single_save_load_dialog.h"
#include "lib/dialog_placement.h"
#include "lib/file.h"
#include "lib/work_area.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "screen/main_window.h"
#include "screen/think_progress_window.h"

namespace {

// The think-progress window's stop button is out of use while a question or a save dialog is open, and
// gets its earlier state back afterwards.
class KWTCStopButtonHold {
 public:
  explicit KWTCStopButtonHold(HWND think)
      : think_(dynamic_cast<KWTCThinkProgressWindow*>(tqCWindow::FromHandle(think))) {
    if (think_ == nullptr) return;
    enabled_ = think_->IsStopButtonEnabled();
    think_->EnableStopButton(false);
  }
  ~KWTCStopButtonHold() {
    if (think_ != nullptr) think_->EnableStopButton(enabled_);
  }
  KWTCStopButtonHold(const KWTCStopButtonHold&) = delete;
  KWTCStopButtonHold& operator=(const KWTCStopButtonHold&) = delete;

 private:
  KWTCThinkProgressWindow* think_;
  bool enabled_ = false;
};

}  // namespace

int NRXCMainWindow::RunSaveQuestion() {
  KWTCSaveConfirmDialog question(this);
  if (!question.DoModal()) return kSaveAnswerCancel;
  return question.result;
}

int NRXCMainWindow::ConfirmSaveGame() {
  KWTCStopButtonHold hold(GetChildWindow(KWTCChildWindow::kThink));
  if (game_->gameUnchanged == 1) return 1;
  switch (RunSaveQuestion()) {
    case kSaveAnswerYes:
      return game_->savePath.empty() ? SaveGameAs() : SaveGame();
    case kSaveAnswerCancel:
      return 0;
    default:
      return 1;
  }
}

int NRXCMainWindow::SaveGame() {
  const std::string path = game_->savePath;
  if (path.empty() || path.find(".ggc") != std::string::npos) return SaveGameAs();
  // A file that could not be written is no save: the game stays marked as changed.
  if (!game_->SaveGameToFile(path.c_str(), false)) return 0;
  game_->gameUnchanged = 1;
  return 1;
}

bool NRXCMainWindow::RunSaveDialog(std::string& path) {
  if (game_->IsCampaign()) {
    // A map of the campaign: a map save of the running campaign's side.
    KWTCCampaignSaveLoadDialog dialog(this, KWTCCampaignSaveLoadDialog::kModeSave, game_->campaignId,
                                      KWTCCampaignSaveLoadDialog::kMapList, false);
    if (!dialog.DoModal() || dialog.result != 1) return false;
    return dialog.GetSelectedPath(path) != -1;
  }
  KWTCSingleSaveLoadDialog dialog(this, KWTCSingleSaveLoadDialog::kModeSave);
  if (!dialog.DoModal() || dialog.result != 1) return false;
  path = dialog.GetSelectedPath();
  return true;
}

int NRXCMainWindow::SaveGameAs() {
  KWTCStopButtonHold hold(GetChildWindow(KWTCChildWindow::kThink));
  std::string folder;
  MakeDataPath(folder, "save\\", kDataPathProgram);
  tqCProfile setting("Environment", "SaveGamePath");
  setting.ReadText(folder);
  std::string path;
  if (!RunSaveDialog(path) || path.empty()) return 0;
  setting.WriteString(folder.c_str());
  game_->savePath = path;
  if (!game_->SaveGameToFile(path.c_str(), false)) {
    UpdateCaption();
    return 0;
  }
  UpdateCaption();
  game_->gameUnchanged = 1;
  return 1;
}
