// The way into a game: the opening window at start-up, the game screen built after it, the title loop that
// starts what the title screen returns and comes back to it, and a new campaign's start.
#include <cstdint>

#include "flow/opening_window.h"
#include "flow/title_dialog.h"
#include "model/game_data.h"
#include "model/turns/game_progress.h"
#include "model/ui/ui_messages.h"
#include "platform/menu.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"
#include "screen/main_window.h"
#include "screen/main_window_title_sound.h"
#include "windows/develop_plan_dialog.h"

namespace {

constexpr DWORD kGameScreenStyle = WS_CLIPCHILDREN | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

}  // namespace

KWTCMainWindowTitleSound& NRXCMainWindow::TitleSound() {
  if (titleSound_ == nullptr) titleSound_ = std::make_unique<KWTCMainWindowTitleSound>(*this);
  return *titleSound_;
}

void NRXCMainWindow::ShowOpening() {
  if (openingWindow_ != nullptr) return;
  const std::shared_ptr<bool> alive = alive_;
  auto* opening = new KWTCOpeningWindow(this, &TitleSound());
  const std::shared_ptr<const bool> openingAlive = opening->Alive();
  openingWindow_ = opening;
  const bool made = opening->Create();
  // The film plays while the opening window is made; a close meanwhile has destroyed that window (its object
  // with it) and this one, and the program ends.
  if (!*alive) return;
  if (!*openingAlive) {
    if (openingWindow_ == opening) openingWindow_ = nullptr;
    return;
  }
  if (!made || opening->window == nullptr) {
    // Without a window nothing deletes the object; the game screen is built at once.
    if (opening->window == nullptr) delete opening;
    openingWindow_ = nullptr;
    PostMessageA(window, KWTM_BuildGameScreen, 0, 0);
    return;
  }
  ShowWindow(opening->window, SW_SHOW);
}

void NRXCMainWindow::DestroyOpeningWindow() {
  tqCWindow* opening = openingWindow_;
  openingWindow_ = nullptr;
  if (opening != nullptr && opening->window != nullptr) opening->Destroy();
}

void NRXCMainWindow::BuildGameScreen() {
  // A click on the opening and its own end both ask; the screen is built once.
  if (infoPanel_ != nullptr) {
    DestroyOpeningWindow();
    return;
  }
  CreateGameScreen();
  DestroyOpeningWindow();
  EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
  PostMessageA(window, KWTM_TitleLoop, 0, 0);
}

void NRXCMainWindow::CreateGameScreen() {
  BuildBattleScene();
  // The development plan a campaign runs before a map and at its month starts is the player's to choose.
  InstallDevelopPlanScreen(*game_);
  CreateInfoPanel();
  CreateMapWindow();
}

int NRXCMainWindow::RunTitleScreen(int flag, bool& campaignStageSave) {
  KWTCTitleDialog title(this, flag, &TitleSound());
  title.DoModal();
  campaignStageSave = title.IsCampaignStageSave();
  return title.Choice();
}

void NRXCMainWindow::RunTitleLoop(bool flag) {
  const std::shared_ptr<bool> alive = alive_;
  for (;;) {
    inTitle_ = true;
    SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) | kGameScreenStyle);
    MoveWindow(window, -100, -100, 0, 0, TRUE);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    const std::uint8_t charSizeBig = game_->options.charSizeBig;
    bool campaignStageSave = false;
    const int choice = RunTitleScreen(flag ? 1 : 0, campaignStageSave);
    if (!*alive) return;
    if (choice == KWTCTitleDialog::kChoiceQuit) {
      inTitle_ = false;
      Quit();
      return;
    }
    if (game_->options.charSizeBig != charSizeBig && infoPanel_ != nullptr) RecreateInfoPanel();
    inTitle_ = false;
    SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) | kGameScreenStyle);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    MoveWindow(window, work.left, work.top, work.right - work.left, work.bottom - work.top, TRUE);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    switch (choice) {
      case KWTCTitleDialog::kChoiceNewCampaign1:
      case KWTCTitleDialog::kChoiceNewCampaign2:
        if (StartNewCampaign(choice == KWTCTitleDialog::kChoiceNewCampaign1 ? 1 : 2) || !*alive) return;
        continue;
      case KWTCTitleDialog::kChoiceNewSingleMap:
        game_->StartSession();
        UpdateCaption();
        return;
      case KWTCTitleDialog::kChoiceCampaign1Loaded:
      case KWTCTitleDialog::kChoiceCampaign2Loaded:
      case KWTCTitleDialog::kChoiceSingleGameLoaded:
        if (campaignStageSave && !game_->RunPreGameDialogs()) {
          if (!*alive) return;
          continue;
        }
        if (!*alive) return;
        game_->StartSession();
        // A game just loaded asks no save question until it changes.
        game_->gameUnchanged = 1;
        UpdateCaption();
        return;
      default:
        return;
    }
  }
}

bool NRXCMainWindow::StartNewCampaign(int campaignId) {
  const std::shared_ptr<bool> alive = alive_;
  KWTCGameData* game = game_;
  game->progress->gameKind = kGameKindCampaign;
  if (!game->StartCampaign(campaignId)) return false;
  game->savePath.clear();
  // The window may have gone under the screens before the map.
  if (!game->RunPreGameDialogs() || !*alive) return false;
  game_->StartSession();
  UpdateCaption();
  return true;
}
