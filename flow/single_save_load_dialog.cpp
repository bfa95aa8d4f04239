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
#include "model/game_data.h"
#include "platform/controls.h"
#include "platform/region.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"

namespace {

constexpr int kRowLeft = 24;
constexpr int kRowTop = 104;
constexpr int kButtonTop = 11;

// A latched button at x, or hidden at the left when x < 0.
KWTCImageButton* SmallButton(tqCWindow* dialog, int cell, int id, int x) {
  auto* button = new KWTCSaveLoadButton(dialog, cell, id, std::max(x, 0), kButtonTop);
  if (x < 0) ShowWindow(button->window, SW_HIDE);
  return button;
}

}  // namespace

KWTCSingleSaveLoadDialog::KWTCSingleSaveLoadDialog(tqCWindow* parent, int mode)
    : tqCModalDialog(kSaveLoadTemplate, parent, nullptr), mode_(mode), parentHidden_(mode == kModeSave) {
  RegisterSaveLoadTemplate();
  ScanFolder(Source::kSavedGames);
  LoadSaveLoadPicture(background_, mode == kModeSave ? "save_single.bmp" : "load_single.bmp");
}

void KWTCSingleSaveLoadDialog::ScanFolder(Source source) {
  tqCApp* app = tqCApp::GetApp();
  if (app != nullptr) app->SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  source_ = source;
  entries_.clear();
  std::string savedGames;
  MakeDataPath(savedGames, "save\\SingleMap\\", kDataPathProgram);
  savedGames = WithClosingSeparator(savedGames);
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
  sourceButtons_[0] = SmallButton(this, 0, kSavedGames, save ? -1 : 15);
  sourceButtons_[1] = SmallButton(this, 1, kAutoSaves, save ? -1 : 79);
  modeButtons_[0] = SmallButton(this, save ? 0 : 3, kChooseMode, save ? 47 : 143);
  modeButtons_[1] = SmallButton(this, 4, kDeleteMode, save ? 111 : 175);
  modeButtons_[2] = SmallButton(this, 2, kDeleteAll, save ? 143 : 207);
  LatchButton(sourceButtons_[0], true);
  LatchButton(modeButtons_[0], true);
  ResetList();
  return 1;
}

int KWTCSingleSaveLoadDialog::FirstShownRow() const { return bar_ != nullptr ? std::max(bar_->GetPos(), 0) : 0; }

void KWTCSingleSaveLoadDialog::ShowRowsFrom(int position) {
  for (int k = 0; k < kRows; ++k) {
    const std::size_t index = static_cast<std::size_t>(position + k);
    if (rows_[k] != nullptr) rows_[k]->SetEntry(index < entries_.size() ? entries_[index] : KWTCSaveEntry{});
  }
}

void KWTCSingleSaveLoadDialog::ResetList() {
  const int count = static_cast<int>(entries_.size());
  bar_->SetRange(0, std::max(count - 1, 0), kRows);
  bar_->SetPos(0, 0);
  ShowWindow(bar_->window, count > kRows ? SW_SHOW : SW_HIDE);
  ShowRowsFrom(0);
  EnableWindow(modeButtons_[2]->window, !entries_.empty());
}

std::string KWTCSingleSaveLoadDialog::GetSelectedPath() const {
  if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int>(entries_.size())) return std::string();
  return entries_[static_cast<std::size_t>(selectedIndex_)].path;
}

void KWTCSingleSaveLoadDialog::EndWith(int answer) {
  result = answer;
  Destroy();
}

void KWTCSingleSaveLoadDialog::OnRow(int row) {
  selectedIndex_ = FirstShownRow() + row;
  const bool inList = selectedIndex_ < static_cast<int>(entries_.size());
  const bool save = mode_ == kModeSave;
  if (deleteMode_) {
    // The new-file row names no file to delete.
    if (!inList || (save && selectedIndex_ == 0)) return;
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
      LatchButton(modeButtons_[0], commandId == kChooseMode);
      LatchButton(modeButtons_[1], commandId == kDeleteMode);
      LatchButton(modeButtons_[2], false);
      deleteMode_ = commandId == kDeleteMode;
      return 1;
    case kDeleteAll:
      if (entries_.empty() || !ConfirmDeleteAll(window)) return 1;
      DeleteListedFiles(entries_);
      ScanFolder(source_);
      ResetList();
      return 1;
    case kSavedGames:
    case kAutoSaves:
      LatchButton(sourceButtons_[0], commandId == kSavedGames);
      LatchButton(sourceButtons_[1], commandId == kAutoSaves);
      ScanFolder(commandId == kSavedGames ? Source::kSavedGames : Source::kAutoSaves);
      ResetList();
      return 1;
    default:
      return 0;
  }
}

int KWTCSingleSaveLoadDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_PAINT:
      if (!parentHidden_) {
        if (parent != nullptr) ShowWindow(parent->window, SW_HIDE);
        parentHidden_ = true;
      }
      PaintSaveLoadFace(window, background_);
      message.result = 0;
      return 1;
    case WM_ERASEBKGND:
      EraseSaveLoadFace(window, reinterpret_cast<HDC>(message.wParam), background_);
      message.result = 1;
      return 1;
    case WM_CLOSE:
      OnCommand(message, kClose, 0);
      message.result = 0;
      return 1;
    case WM_NCHITTEST:
      if (!HitsClientArea(window, message.lParam)) return 0;
      message.result = HTCAPTION;
      return 1;
    case WM_MOUSEWHEEL: {
      if (bar_ == nullptr) return 0;
      const int delta = static_cast<short>(message.wParam >> 16 & 0xFFFF);
      const int count = static_cast<int>(entries_.size());
      int first = FirstShownRow();
      if (delta < 0 && count - first >= kRows + 1) {
        ++first;
      } else if (delta > 0 && first > 0) {
        --first;
      } else {
        return 1;
      }
      ShowRowsFrom(first);
      bar_->SetPos(first, 0);
      return 1;
    }
    case TQM_ScrollPosition:
      if (bar_ == nullptr || message.wParam != static_cast<WPARAM>(kScrollBar)) return 0;
      ShowRowsFrom(FirstShownRow());
      return 1;
    default:
      return 0;
  }
}
