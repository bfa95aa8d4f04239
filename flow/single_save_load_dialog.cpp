// The single-game save and load dialog: folder scans, the rows and their bar, choosing and deleting.
#include "flow/single_save_load_dialog.h"

#include <algorithm>

#include "flow/save_load_dialog_support.h"
#include "flow/save_load_row_button.h"
#include "lib/app_core.h"
#include "lib/dialog_placement.h"
#include "lib/error.h"
#include "lib/image_button_kinds.h"
#include "lib/scroll_bars.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "platform/controls.h"
#include "platform/region.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"

namespace {

// Twenty rows of 28 from 104 end at 664, as does the bar (76 + 588), and rows 884 wide from 24 end
// at 908, where the bar begins.
constexpr int kRowLeft = 24;
constexpr int kRowTop = 104;

}  // namespace

// ScanFolder reads mode_ and touches no child window, so it can run before the dialog has one.
// parentHidden_ starts true when saving, in step with kClose, which shows the parent again only
// when loading.
KWTCSingleSaveLoadDialog::KWTCSingleSaveLoadDialog(tqCWindow* parent, int mode)
    : tqCModalDialog(kSaveLoadTemplate, parent, nullptr), mode_(mode), parentHidden_(mode == kModeSave) {
  RegisterSaveLoadTemplate();
  ScanFolder(Source::kSavedGames);
  LoadSaveLoadPicture(background_, mode == kModeSave ? "save_single.bmp" : "load_single.bmp");
}

// Rebuilds entries_ from nothing. Once the window is up, ResetList must follow, or the rows and
// the bar still show the old list.
void KWTCSingleSaveLoadDialog::ScanFolder(Source source) {
  tqCApp* app = tqCApp::GetApp();
  if (app != nullptr) app->SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  source_ = source;
  entries_.clear();
  std::string savedGames;
  MakeDataPath(savedGames, "save\\SingleMap\\", kDataPathProgram);
  savedGames = WithClosingSeparator(savedGames);
  // The new-file row goes in first, so index 0 means a new file when saving; OnRow relies on it.
  // It names a file in the saved games' folder even while the automatic saves are listed.
  if (mode_ == kModeSave) entries_.push_back(NewSaveEntry(savedGames, "RADUdeSingle%04d.ggs"));
  std::string folder = savedGames;
  if (source == Source::kAutoSaves) {
    MakeDataPath(folder, "save\\autosave\\single\\turn\\", kDataPathProgram);
    folder = WithClosingSeparator(folder);
  }
  if (KWTCGameData* game = GetGameData()) AppendSaveEntries(*game, folder, "*.ggs", KWTCSaveKind::kMapGame, entries_);
  if (app != nullptr) app->SetCursor(nullptr);
}

int KWTCSingleSaveLoadDialog::OnInitDialog() {
  const bool save = mode_ == kModeSave;
  PlaceSaveLoadDialog(*this, background_, save ? "シングルゲーム保存" : "シングルゲーム再開");
  const tqCBitmap* behind = background_.GetHandle() != nullptr ? &background_ : nullptr;
  for (int k = 0; k < kRows; ++k) {
    // The ids run from 1000 to 1019, right up to the bar's 1020, so OnCommand gets the row back by
    // subtracting kFirstRow.
    rows_[k] =
        new KWTCSaveLoadRowButton(this, kFirstRow + k, kRowLeft, kRowTop + KWTCSaveLoadRowButton::kHeight * k, behind);
  }
  bar_ = new KWTCSaveLoadScrollBar(this, kScrollBar, 908, 76, 28, 588);
  try {
    bar_->SetBackground(behind, 908, 76, 28, 588);
  } catch (tqCError* error) {
    delete error;
  }
  if (save) {
    new KWTCSaveLoadButton144x36(this, 0, kClose, 792, 12);
  } else {
    new KWTCSelMapImageButton(this, 0, kClose, 792, 12);
  }
  MakeSaveLoadButtons(this, save, kChooseMode, modeButtons_, sourceButtons_);
  // Comes last because it uses the bar, the rows and the delete-all button.
  ResetList();
  return 1;
}

int KWTCSingleSaveLoadDialog::FirstShownRow() const { return bar_ != nullptr ? std::max(bar_->GetPos(), 0) : 0; }

// Fills the rows only; callers move the bar themselves. Rows past the end get an empty entry,
// which clears what they showed.
void KWTCSingleSaveLoadDialog::ShowRowsFrom(int position) {
  for (int k = 0; k < kRows; ++k) {
    const std::size_t index = static_cast<std::size_t>(position + k);
    if (rows_[k] != nullptr) rows_[k]->SetEntry(index < entries_.size() ? entries_[index] : KWTCSaveEntry{});
  }
}

void KWTCSingleSaveLoadDialog::ResetList() {
  const int count = static_cast<int>(entries_.size());
  // The range ends at the last index: 21 entries give 0 to 20 with a page of 20, and the bar
  // appears.
  bar_->SetRange(0, std::max(count - 1, 0), kRows);
  bar_->SetPos(0, 0);
  ShowWindow(bar_->window, count > kRows ? SW_SHOW : SW_HIDE);
  ShowRowsFrom(0);
  EnableWindow(modeButtons_[2]->window, !entries_.empty());
}

// An empty path stands for no valid choice, and the title's load flow tests for it.
std::string KWTCSingleSaveLoadDialog::GetSelectedPath() const {
  if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int>(entries_.size())) return std::string();
  return entries_[static_cast<std::size_t>(selectedIndex_)].path;
}

void KWTCSingleSaveLoadDialog::EndWith(int answer) {
  result = answer;
  Destroy();
}

// The row number counts from the top of the view, so the scroll position is added: row 3 with
// entry 5 on top is entry 8. selectedIndex_ is set even when the choice is then refused, so it
// counts only together with result 1.
void KWTCSingleSaveLoadDialog::OnRow(int row) {
  selectedIndex_ = FirstShownRow() + row;
  const bool inList = selectedIndex_ < static_cast<int>(entries_.size());
  const bool save = mode_ == kModeSave;
  if (deleteMode_) {
    // The new-file row names no file to delete.
    if (!inList || (save && selectedIndex_ == 0)) return;
    // A false answer leaves the list and its scroll position as they are. After a deletion the
    // indices no longer match, so the folder is read again and the view returns to the top.
    if (!DeleteSaveEntry(window, entries_[static_cast<std::size_t>(selectedIndex_)])) return;
    ScanFolder(source_);
    ResetList();
    return;
  }
  if (!inList) return;
  if (ConfirmSaveLoadChoice(window, save, selectedIndex_, entries_[static_cast<std::size_t>(selectedIndex_)])) {
    EndWith(1);
  }
}

int KWTCSingleSaveLoadDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  if (commandId >= kFirstRow && commandId < kFirstRow + kRows) {
    OnRow(commandId - kFirstRow);
    return 1;
  }
  switch (commandId) {
    case kClose:
      if (mode_ == kModeLoad && parent != nullptr) ShowWindow(parent->window, SW_SHOW);
      EndWith(0);
      return 1;
    case kChooseMode:
    case kDeleteMode:
      LatchSaveLoadMode(modeButtons_, commandId == kDeleteMode);
      // The mode lasts until the other button is pressed; neither a deletion nor a change of
      // folder resets it.
      deleteMode_ = commandId == kDeleteMode;
      return 1;
    case kDeleteAll:
      if (entries_.empty() || !ConfirmDeleteAll(window)) return 1;
      DeleteListedFiles(entries_);
      // source_ remembers the listed folder, so the list stays with the automatic saves if those
      // were shown.
      ScanFolder(source_);
      ResetList();
      return 1;
    case kSavedGames:
    case kAutoSaves:
      LatchSaveLoadSource(sourceButtons_, commandId == kAutoSaves);
      ScanFolder(commandId == kSavedGames ? Source::kSavedGames : Source::kAutoSaves);
      ResetList();
      return 1;
    default:
      return 0;
  }
}

int KWTCSingleSaveLoadDialog::OnMessage(tqCMessage& message) {
  if (HandleSaveLoadFace(*this, background_, parentHidden_, message)) return 1;
  switch (message.message) {
    case WM_CLOSE:
      // Closing the window takes the same way as the close button, so the parent is shown again
      // when loading.
      OnCommand(message, kClose, 0);
      message.result = 0;
      return 1;
    case WM_MOUSEWHEEL: {
      if (bar_ == nullptr) return 0;
      const int first = WheeledFirstRow(message.wParam, static_cast<int>(entries_.size()), FirstShownRow(), kRows);
      // A negative answer means that the view does not move; the message still counts as handled.
      if (first < 0) return 1;
      ShowRowsFrom(first);
      bar_->SetPos(first, 0);
      return 1;
    }
    case TQM_ScrollPosition:
      if (bar_ == nullptr || message.wParam != static_cast<WPARAM>(kScrollBar)) return 0;
      // The bar has moved already, so its position is the new first entry.
      ShowRowsFrom(FirstShownRow());
      return 1;
    default:
      return 0;
  }
}
