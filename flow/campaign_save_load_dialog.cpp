// The campaign save and load dialog: the side's folder scanned into two lists, their rows and bars,
// choosing and deleting.
#include "flow/campaign_save_load_dialog.h"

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

// Lets the player pick or delete a campaign save from two lists: index 0 holds stage saves
// (*.ggc), index 1 map games (*.ggd). ScanFolder fills the entries, and the row buttons show a
// window of them starting at the scroll bar's position. Each scan empties both lists, so the rows
// and the delete-all button have to be refreshed after it. A confirmed row closes the dialog with
// result 1 and leaves its index behind for GetSelectedPath; closing without a choice gives 0.
constexpr int kRowLeft = 24;
// Both position tables are indexed by list. The second list lies 312 pixels below the first, and
// each bar starts 28 pixels above its first row.
constexpr int kListTop[2] = {104, 416};
constexpr int kBarTop[2] = {76, 388};
constexpr int kBarLeft = 908;
constexpr int kBarWidth = 28;
constexpr int kBarHeight = 280;

std::string SideFolder(const char* relative) {
  std::string folder;
  MakeDataPath(folder, relative, kDataPathProgram);
  return WithClosingSeparator(folder);
}

}  // namespace

KWTCCampaignSaveLoadDialog::KWTCCampaignSaveLoadDialog(tqCWindow* parent, int mode, int side, int listKind,
                                                       bool titleFlag)
    : tqCModalDialog(kSaveLoadTemplate, parent, nullptr),
      mode_(mode),
      side_(side),
      listKind_(listKind),
      titleFlag_(titleFlag),
      parentHidden_(mode == kModeSave) {
  // The scan and the picture come before the window exists, because OnInitDialog places the dialog
  // by the picture and fills the rows from the entries.
  RegisterSaveLoadTemplate();
  ScanFolder(Source::kSavedGames);
  LoadSaveLoadPicture(background_, mode == kModeSave ? "save_camp.bmp" : "load_camp.bmp");
}

// Rebuilds both lists from one source but leaves the controls alone. In save mode each list starts
// with an entry for a new save, whichever source is scanned, so index 0 is not an existing file
// there. Without game data nothing else is added.
void KWTCCampaignSaveLoadDialog::ScanFolder(Source source) {
  tqCApp* app = tqCApp::GetApp();
  if (app != nullptr) app->SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  source_ = source;
  for (List& list : lists_) list.entries.clear();
  // Side 1 takes Campaign_JPN and scenario1; any other value takes Campaign_USA and scenario2.
  const bool japan = side_ == 1;
  const std::string savedGames = SideFolder(japan ? "save\\Campaign_JPN\\" : "save\\Campaign_USA\\");
  if (mode_ == kModeSave) {
    lists_[0].entries.push_back(NewSaveEntry(savedGames, "RADUdeCampaign%04d.ggc"));
    lists_[1].entries.push_back(NewSaveEntry(savedGames, "RADUdeCampaign%04d.ggd"));
  }
  if (KWTCGameData* game = GetGameData()) {
    if (source == Source::kSavedGames) {
      AppendSaveEntries(*game, savedGames, "*.ggc", KWTCSaveKind::kCampaignStage, lists_[0].entries);
      AppendSaveEntries(*game, savedGames, "*.ggd", KWTCSaveKind::kMapGame, lists_[1].entries);
    } else {
      // Only map games are read from the automatic saves, so in load mode the stage list stays
      // empty for this source.
      const std::string autoSaves =
          SideFolder(japan ? "save\\autosave\\scenario1\\turn\\" : "save\\autosave\\scenario2\\turn\\");
      AppendSaveEntries(*game, autoSaves, "*.ggd", KWTCSaveKind::kMapGame, lists_[1].entries);
    }
  }
  if (app != nullptr) app->SetCursor(nullptr);
}

int KWTCCampaignSaveLoadDialog::OnInitDialog() {
  const bool save = mode_ == kModeSave;
  PlaceSaveLoadDialog(*this, background_, save ? "キャンペーンゲーム保存" : "キャンペーンゲーム再開");
  // A picture without a handle is passed on as null, not as an empty bitmap.
  const tqCBitmap* behind = background_.GetHandle() != nullptr ? &background_ : nullptr;
  const int firstRow[2] = {kFirstStageRow, kFirstMapRow};
  const int barId[2] = {kStageBar, kMapBar};
  for (int which = 0; which < 2; ++which) {
    List& list = lists_[which];
    for (int k = 0; k < kRows; ++k) {
      // The command id is the first id plus k; OnCommand subtracts it again to find the row.
      list.rows[k] = new KWTCCampaignSaveLoadRowButton(this, firstRow[which] + k, kRowLeft,
                                                       kListTop[which] + KWTCSaveLoadRowButton::kHeight * k, behind);
    }
    list.bar = new KWTCSaveLoadScrollBar(this, barId[which], kBarLeft, kBarTop[which], kBarWidth, kBarHeight);
    try {
      list.bar->SetBackground(behind, kBarLeft, kBarTop[which], kBarWidth, kBarHeight);
    } catch (tqCError* error) {
      // The error is thrown as a pointer, so it is freed here, and the dialog carries on after a
      // failed background.
      delete error;
    }
  }
  if (!save && titleFlag_) {
    new KWTCSelMapImageButton(this, 0, kClose, 792, 12);
  } else {
    new KWTCSaveLoadButton144x36(this, 0, kClose, 792, 12);
  }
  // This fills modeButtons_, which EnableDeleteAll uses below; ResetList likewise needs the bars
  // made above.
  MakeSaveLoadButtons(this, save, kChooseMode, modeButtons_, sourceButtons_);
  for (List& list : lists_) ResetList(list);
  if (save) {
    // Only the list of the kind being saved can be used.
    List& unused = lists_[listKind_ == kStageList ? 1 : 0];
    for (KWTCCampaignSaveLoadRowButton* row : unused.rows) EnableWindow(row->window, FALSE);
    EnableWindow(unused.bar->window, FALSE);
  }
  EnableDeleteAll();
  return 1;
}

int KWTCCampaignSaveLoadDialog::FirstShown(const List& list) const {
  return list.bar != nullptr ? std::max(list.bar->GetPos(), 0) : 0;
}

// Rows past the end get an empty entry, which clears what they showed before. With 5 entries and
// position 3, rows 0 and 1 show entries 3 and 4 and the rest go blank.
void KWTCCampaignSaveLoadDialog::ShowRowsFrom(List& list, int position) {
  for (int k = 0; k < kRows; ++k) {
    const std::size_t index = static_cast<std::size_t>(position + k);
    if (list.rows[k] != nullptr) {
      list.rows[k]->SetEntry(index < list.entries.size() ? list.entries[index] : KWTCSaveEntry{});
    }
  }
}

void KWTCCampaignSaveLoadDialog::ResetList(List& list) {
  const int count = static_cast<int>(list.entries.size());
  // The upper bound is the last index, held at 0 for an empty list so that the range never becomes
  // 0 to -1.
  list.bar->SetRange(0, std::max(count - 1, 0), kRows);
  list.bar->SetPos(0, 0);
  ShowWindow(list.bar->window, count > kRows ? SW_SHOW : SW_HIDE);
  ShowRowsFrom(list, 0);
}

void KWTCCampaignSaveLoadDialog::EnableDeleteAll() {
  // In save mode the new-save entries count as entries too.
  EnableWindow(modeButtons_[2]->window, !lists_[0].entries.empty() || !lists_[1].entries.empty());
}

// A stage index other than -1 wins over the map index. With stageIndex_ at -1 and mapIndex_ at 3
// the path comes from lists_[1].entries[3]. An index outside the list returns -1 and leaves path
// untouched.
int KWTCCampaignSaveLoadDialog::GetSelectedPath(std::string& path) const {
  const int index = stageIndex_ != -1 ? stageIndex_ : mapIndex_;
  const List& list = lists_[stageIndex_ != -1 ? 0 : 1];
  if (index < 0 || index >= static_cast<int>(list.entries.size())) return -1;
  path = list.entries[static_cast<std::size_t>(index)].path;
  return 0;
}

void KWTCCampaignSaveLoadDialog::EndWith(int answer) {
  result = answer;
  Destroy();
}

void KWTCCampaignSaveLoadDialog::OnRow(int which, int row) {
  List& list = lists_[which];
  // The index is stored before any check, so an empty row or a declined question leaves it set.
  // Only after result 1 does it stand for a choice, and by then the other list's index has been
  // put back to -1; otherwise an earlier declined stage click would outrank a confirmed map game.
  int& index = which == 0 ? stageIndex_ : mapIndex_;
  index = FirstShown(list) + row;
  const bool inList = index < static_cast<int>(list.entries.size());
  const bool save = mode_ == kModeSave;
  if (deleteMode_) {
    // Entry 0 in save mode is the new save and cannot be deleted.
    if (!inList || (save && index == 0)) return;
    if (!DeleteSaveEntry(window, list.entries[static_cast<std::size_t>(index)])) return;
    // Stage saves exist among the saved games only.
    ScanFolder(which == 0 ? Source::kSavedGames : source_);
    ResetList(list);
    List& other = lists_[1 - which];
    // The scan rebuilt this list as well. It keeps its place, pulled back to the last full page:
    // were kRows 5, 7 entries would turn position 4 into 2.
    ShowRowsFrom(other, std::min(FirstShown(other), std::max(static_cast<int>(other.entries.size()) - kRows, 0)));
    EnableDeleteAll();
    return;
  }
  if (!inList) return;
  if (!ConfirmSaveLoadChoice(window, save, index, list.entries[static_cast<std::size_t>(index)])) return;
  (which == 0 ? mapIndex_ : stageIndex_) = -1;
  EndWith(1);
}

int KWTCCampaignSaveLoadDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  if (commandId >= kFirstStageRow && commandId < kFirstStageRow + kRows) {
    OnRow(0, commandId - kFirstStageRow);
    return 1;
  }
  if (commandId >= kFirstMapRow && commandId < kFirstMapRow + kRows) {
    OnRow(1, commandId - kFirstMapRow);
    return 1;
  }
  switch (commandId) {
    case kClose:
      // Only giving up a load shows the parent here; a confirmed row ends through OnRow and skips
      // this.
      if (mode_ == kModeLoad && parent != nullptr) ShowWindow(parent->window, SW_SHOW);
      EndWith(0);
      return 1;
    case kChooseMode:
    case kDeleteMode:
      LatchSaveLoadMode(modeButtons_, commandId == kDeleteMode);
      deleteMode_ = commandId == kDeleteMode;
      return 1;
    case kDeleteAll:
      // With nothing listed, or the question declined, the command still counts as handled.
      if ((lists_[0].entries.empty() && lists_[1].entries.empty()) || !ConfirmDeleteAll(window)) return 1;
      // This covers both lists in full, including entries scrolled out of view. Scanning the same
      // source again, instead of just clearing, restores the new-save entries and shows files that
      // are still there.
      for (const List& list : lists_) DeleteListedFiles(list.entries);
      ScanFolder(source_);
      for (List& list : lists_) ResetList(list);
      EnableDeleteAll();
      return 1;
    case kSavedGames:
    case kAutoSaves:
      LatchSaveLoadSource(sourceButtons_, commandId == kAutoSaves);
      ScanFolder(commandId == kSavedGames ? Source::kSavedGames : Source::kAutoSaves);
      for (List& list : lists_) ResetList(list);
      EnableDeleteAll();
      return 1;
    default:
      return 0;
  }
}

int KWTCCampaignSaveLoadDialog::OnMessage(tqCMessage& message) {
  // The shared handler goes first; what it takes never reaches the switch.
  if (HandleSaveLoadFace(*this, background_, parentHidden_, message)) return 1;
  switch (message.message) {
    case WM_CLOSE:
      // Closing the window takes the same path as the close button, so a cancelled load shows the
      // parent again.
      OnCommand(message, kClose, 0);
      message.result = 0;
      return 1;
    case WM_MOUSEWHEEL: {
      // The list whose row has the keyboard focus scrolls; without one nothing does.
      const HWND focus = GetFocus();
      List* list = nullptr;
      for (List& candidate : lists_) {
        for (KWTCCampaignSaveLoadRowButton* row : candidate.rows) {
          if (row != nullptr && row->window == focus && focus != nullptr) list = &candidate;
        }
      }
      if (list == nullptr || list->bar == nullptr) return 1;
      const int first =
          WheeledFirstRow(message.wParam, static_cast<int>(list->entries.size()), FirstShown(*list), kRows);
      // A negative first row means that the list does not move.
      if (first < 0) return 1;
      ShowRowsFrom(*list, first);
      list->bar->SetPos(first, 0);
      return 1;
    }
    case TQM_ScrollPosition: {
      const int bar = static_cast<int>(message.wParam);
      // The message only tells which bar moved; the position itself is read back from the bar.
      if (bar == kStageBar) ShowRowsFrom(lists_[0], FirstShown(lists_[0]));
      if (bar == kMapBar) ShowRowsFrom(lists_[1], FirstShown(lists_[1]));
      return 1;
    }
    default:
      return 0;
  }
}
