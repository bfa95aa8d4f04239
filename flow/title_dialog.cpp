// The title screen: its face and buttons, the load flows of both campaigns and the single game, the
// new-single-map flow through the map choice, details, briefing and set-up, and the options.
#include "flow/title_dialog.h"

#include <string>

#include "flow/campaign_save_load_dialog.h"
#include "flow/map_details_dialog.h"
#include "flow/map_setup_dialog.h"
#include "flow/opening_window.h"
#include "flow/operation_details_dialog.h"
#include "flow/save_load_dialog_support.h"
#include "flow/single_map_select_dialog.h"
#include "flow/single_save_load_dialog.h"
#include "lib/file.h"
#include "lib/image_button_kinds.h"
#include "model/game_data.h"
#include "model/game_options.h"
#include "model/music_files.h"
#include "model/turns/game_progress.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"
#include "windows/history_dialog.h"

namespace {

constexpr int kButtonTop = 216;
// Cells of title_btn.bmp from the left, with their buttons and places.
struct TitleButtonPlace {
  int id;
  int x;
};
// The index is also the picture's cell, so the order must follow title_btn.bmp. Quit comes first
// and is therefore the first child made, which matters for the focus.
constexpr TitleButtonPlace kButtons[8] = {{KWTCTitleDialog::kQuit, 40},
                                          {KWTCTitleDialog::kOptions, 88},
                                          {KWTCTitleDialog::kLoadSingleGame, 184},
                                          {KWTCTitleDialog::kNewSingleMap, 232},
                                          {KWTCTitleDialog::kLoadCampaign2, 328},
                                          {KWTCTitleDialog::kNewCampaign2, 376},
                                          {KWTCTitleDialog::kLoadCampaign1, 472},
                                          {KWTCTitleDialog::kNewCampaign1, 520}};

constexpr int kTitleMusic = 0;

}  // namespace

KWTCTitleDialog::KWTCTitleDialog(tqCWindow* parent, int startFlag, KWTCTitleMusic* music)
    : tqCModalDialog(kEmptyPopupTemplate, parent, nullptr), music_(music), startFlag_(startFlag) {
  RegisterEmptyPopupTemplate();
  // Without the picture the screen shows without a background.
  LoadSaveLoadPicture(background_, "title_bg01.bmp");
}

// Makes the buttons, asks for the music and, with a start flag of 1, goes straight on to the
// choice of a new map.
int KWTCTitleDialog::OnInitDialog() {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  MoveWindow(window, (work.right - work.left - kWidth) / 2, (work.bottom - work.top - kHeight) / 2, kWidth, kHeight,
             FALSE);
  for (int cell = 0; cell < 8; ++cell) new KWTCTitleButton(this, cell, kButtons[cell].id, kButtons[cell].x, kButtonTop);
  PostTitleMusic();
  // Posted so that the flow, which runs dialogs of its own, starts from the message loop after
  // this set-up has finished.
  if (startFlag_ == 1) PostMessageA(window, WM_COMMAND, kNewSingleMap, 0);
  // The buttons read from the right: the focus starts on the first choice, the new first campaign, not on
  // quit, the first button made, so that Enter does not end the game at once.
  SetFocus(GetDlgItem(window, kNewCampaign1));
  // By the rule of WM_INITDIALOG, 0 says that the focus has been set here; 1 would let the system
  // give it to the first control, quit.
  return 0;
}

void KWTCTitleDialog::PostTitleMusic() {
  if (music_ != nullptr && !Gone()) music_->PostPlayBgm(kTitleMusic, true);
}

// The flows run other dialogs with their own message loops, and this window may be destroyed
// meanwhile. They ask this after a dialog returns and before they use the window again.
bool KWTCTitleDialog::Gone() const { return window == nullptr || !IsWindow(window); }

int KWTCTitleDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_PAINT:
      PaintSaveLoadFace(window, background_);
      message.result = 0;
      return 1;
    case WM_ERASEBKGND:
      EraseSaveLoadFace(window, reinterpret_cast<HDC>(message.wParam), background_);
      message.result = 1;
      return 1;
    // The buttons are child windows with a hit test of their own, so they still take clicks.
    case WM_NCHITTEST:
      // Dragged by any point.
      message.result = HTCAPTION;
      return 1;
    default:
      return 0;
  }
}

// result is 1 for every ending, quitting included; only choice_ tells them apart.
void KWTCTitleDialog::EndWith(int choice) {
  choice_ = choice;
  ended_ = 1;
  result = 1;
  Destroy();
}

// The load and new-map commands end the screen only when their flow succeeds; otherwise it stays
// open for another choice.
int KWTCTitleDialog::OnCommand(tqCMessage& message, int commandId, int code) {
  switch (commandId) {
    case kNewCampaign1:
      EndWith(kChoiceNewCampaign1);
      return 1;
    case kNewCampaign2:
      EndWith(kChoiceNewCampaign2);
      return 1;
    case kQuit:
      EndWith(kChoiceQuit);
      return 1;
    case kLoadCampaign1:
      if (LoadFlow(1)) EndWith(kChoiceCampaign1Loaded);
      return 1;
    case kLoadCampaign2:
      if (LoadFlow(2)) EndWith(kChoiceCampaign2Loaded);
      return 1;
    case kLoadSingleGame:
      if (LoadFlow(0)) EndWith(kChoiceSingleGameLoaded);
      return 1;
    case kNewSingleMap:
      if (NewSingleMapFlow()) EndWith(kChoiceNewSingleMap);
      return 1;
    case kOptions:
      RunOptions();
      return 1;
    // The system turns Escape into IDCANCEL, and Enter into IDOK when no button takes it, so both
    // are swallowed.
    default:
      // The screen closes only through a choice.
      if (commandId == IDOK || commandId == IDCANCEL) return 1;
      return tqCModalDialog::OnCommand(message, commandId, code);
  }
}

// Side 0 is the single game, 1 and 2 are the campaigns. True means that the game is already
// loaded, not merely that a file was chosen.
bool KWTCTitleDialog::LoadFlow(int side) {
  std::string path;
  bool chosen = false;
  bool stage = false;
  if (side != 0) {
    KWTCCampaignSaveLoadDialog dialog(this, KWTCCampaignSaveLoadDialog::kModeLoad, side,
                                      KWTCCampaignSaveLoadDialog::kStageList, true);
    if (dialog.DoModal() && dialog.result == 1) {
      // An answer of -1 means that no file is selected, even though the dialog ended with 1.
      chosen = dialog.GetSelectedPath(path) != -1;
      stage = dialog.IsStageSaveChosen();
    }
  } else {
    KWTCSingleSaveLoadDialog dialog(this, KWTCSingleSaveLoadDialog::kModeLoad);
    if (dialog.DoModal() && dialog.result == 1) {
      path = dialog.GetSelectedPath();
      chosen = true;
    }
  }
  KWTCGameData* game = GetGameData();
  // The tests run from left to right, so the loading is tried only for a named file that exists.
  // savePath changes only after it succeeds.
  if (chosen && !path.empty() && FileExists(path.c_str()) && game != nullptr && game->LoadGameFromFile(path.c_str())) {
    game->savePath = path;
    campaignStageSave_ = stage;
    return true;
  }
  // Reached after a cancelled dialog and after a failed loading. An accepted row closes the load
  // dialog without showing its parent, so the screen would stay hidden here after a failure.
  if (Gone()) return false;
  // The load dialog hid the screen; it shows again.
  ShowWindow(window, SW_SHOW);
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  return false;
}

// Each pass starts at the map choice. Turning back in the details, the briefing or the set-up
// returns there, cancelling the choice itself leaves the flow, and only an accepted set-up gives
// true.
bool KWTCTitleDialog::NewSingleMapFlow() {
  KWTCGameData* game = GetGameData();
  if (game == nullptr) return false;
  for (;;) {
    std::string path;
    int skip = 0;
    if (!RunSingleMapSelectDialog(this, path, skip) || Gone()) return false;
    game->progress->gameKind = kGameKindSingleMap;
    // Loaded anew on each pass, so changes made in a set-up that was given up are not carried into
    // the next choice.
    if (!game->LoadScenario(path.c_str(), 0)) return false;
    // A new game has no file yet.
    game->savePath.clear();
    // The second button of a slot gives 1 and goes directly to the set-up, past both the details
    // and the briefing.
    if (skip != 1) {
      if (RunMapDetailsDialog(this, 0) != 1) {
        if (Gone()) return false;
        PostTitleMusic();
        continue;
      }
      int action = KWTCOperationDetailsDialog::kActionBack;
      bool loadedStage = false;
      if (RunOperationDetailsDialog(this, KWTCOperationDetailsDialog::kModeBeforeMap, action, loadedStage) != 1) {
        if (Gone()) return false;
        PostTitleMusic();
        continue;
      }
    }
    // This step runs with or without the explanations; any answer but 1 leads back to the map
    // choice.
    if (RunMapSetupDialog(this, KWTCMapSetupDialog::kModeEdit) == 1) return true;
    if (Gone()) return false;
    PostTitleMusic();
  }
}

void KWTCTitleDialog::RunOptions() {
  KWTCGameData* game = GetGameData();
  if (game == nullptr) return;
  // The high bit means that the key is down at this moment; the low bit, an earlier press, is
  // masked out.
  if (IsDeveloperMode() && (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0) {
    KWTCHistoryDialog history(this, 0, 1);
    history.DoModal();
    return;
  }
  // Copied before the dialog opens, because it changes the game's options directly.
  const std::int32_t waveVolume = game->options.waveVolume;
  const std::int32_t seVolume = game->options.seVolume;
  const std::uint8_t playBgm = game->options.playBgm;
  KWTCEnvironmentDialog dialog(this, music_);
  dialog.DoModal();
  if (Gone()) return;
  if (dialog.result == 1) {
    // The player is told only when the setting differs from before, so confirming without a change
    // does not disturb the music.
    if (music_ != nullptr && game->options.playBgm != playBgm) {
      if (game->options.playBgm == 1) {
        music_->ResumeBgm();
      } else {
        music_->StopBgm();
      }
    }
    return;
  }
  // The sliders act while they are dragged: both volumes go back.
  game->options.waveVolume = waveVolume;
  game->options.seVolume = seVolume;
  if (music_ != nullptr) {
    // The options are only the stored values; the player has to be told as well for the sound to
    // change back. Without a player the options alone are restored.
    music_->SetBgmVolume(waveVolume);
    music_->SetSeVolume(seVolume);
  }
}
