// The main window: creation, the private messages of the game-progress thread, quitting and the game-end autosave.
#include "screen/main_window.h"

#include <cstring>
#include <string>

#include "flow/result_report_dialog.h"
#include "lib/error.h"
#include "lib/event.h"
#include "lib/mci_device.h"
#include "lib/music_player.h"
#include "lib/sound_list.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/music_files.h"
#include "model/turns/game_progress.h"
#include "model/turns/game_progress_thread.h"
#include "model/turns/turn_phases.h"
#include "model/ui/ui_messages.h"
#include "platform/dialog.h"
#include "platform/host_path.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/sjis.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "screen/child_window_messages.h"
#include "screen/info_panel.h"
#include "screen/main_window_menu.h"
#include "screen/main_window_messages.h"
#include "screen/main_window_title_sound.h"
#include "screen/map_window.h"
#include "screen/think_progress_window.h"
#include "windows/develop_plan_dialog.h"

namespace {

constexpr const char* kCaption = "Halvoran";
constexpr int kMinimumTrackWidth = 400;
constexpr int kMinimumTrackHeight = 300;

// The map's name without the half-width and full-width spaces at its end.
std::string TrimmedMapName(const char* name, std::size_t size) {
  std::string text(name, strnlen(name, size));
  for (;;) {
    if (!text.empty() && text.back() == ' ') {
      text.pop_back();
    } else if (text.size() >= 2 && static_cast<unsigned char>(text[text.size() - 2]) == 0x81 &&
               static_cast<unsigned char>(text.back()) == 0x40) {
      text.resize(text.size() - 2);  // 　 in Shift-JIS
    } else {
      return text;
    }
  }
}

}  // namespace

NRXCMainWindow::NRXCMainWindow(KWTCGameData* game, const char* className)
    : tqCFrameWindow(className), game_(game), state_(*game) {
  // The screen saver stays as the user set it: its state is only read, so nothing is left changed.
  SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &savedScreenSaver_, 0);
  InitializeCriticalSection(&mapDrawLock_);
  SetMapDrawLock(&mapDrawLock_);
}

NRXCMainWindow::~NRXCMainWindow() {
  *alive_ = false;
  if (GetScreenPort() == this) SetScreenPort(nullptr);
  DeleteSoundPlayers();
  DestroyMenuPopups();
  if (GetMapDrawLock() == &mapDrawLock_) SetMapDrawLock(nullptr);
  DeleteCriticalSection(&mapDrawLock_);
}

bool NRXCMainWindow::Create() {
  classDescription.hbrBackground = nullptr;
  title = kCaption;
  style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
  x = 0;
  y = 0;
  width = 20;
  height = 40;
  try {
    if (!tqCWindow::Create()) return false;
  } catch (tqCError* error) {
    error->Show(window, nullptr);
    delete error;
    return false;
  }
  SetMenu(window, BuildMainMenu());
  // Closing waits until the game screen exists.
  EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  MoveWindow(window, (work.right - work.left) / 2, (work.bottom - work.top) / 2, 0, 0, FALSE);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  SetScreenPort(this);
  return true;
}

void NRXCMainWindow::StartMapGame() {
  EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
  SetWindowLongA(window, GWL_STYLE,
                 GetWindowLongA(window, GWL_STYLE) | WS_CLIPCHILDREN | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                     WS_MAXIMIZEBOX);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  MoveWindow(window, work.left, work.top, work.right - work.left, work.bottom - work.top, TRUE);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  CreateGameScreen();
  game_->StartSession();
  UpdateCaption();
}

bool NRXCMainWindow::IsMainWindowShown() const {
  return window != nullptr && IsWindowVisible(window) && !IsIconic(window);
}

int NRXCMainWindow::OnMessage(tqCMessage& message) {
  if (message.message >= WM_USER) return OnPrivateMessage(message);
  if (OnSystemMessage(message)) return 1;
  switch (message.message) {
    case WM_DESTROY:
      EndGameThreadServing();
      break;
    case WM_CLOSE:
      if (TakeClose()) {
        DestroyOpeningWindow();
        Quit();
      }
      message.result = 0;
      return 1;
    case WM_TIMER:
      if (message.wParam != kAutosaveTimer) break;
      KillTimer(window, kAutosaveTimer);
      SaveGameEndAutosave();
      message.result = 0;
      return 1;
    case WM_INITMENUPOPUP:
      UpdateMenuPopup(reinterpret_cast<HMENU>(message.wParam), LOWORD(message.lParam));
      message.result = 0;
      return 1;
    case WM_EXITMENULOOP:
      DestroyMenuPopups();
      if (mapWindow_ != nullptr) {
        InvalidateRect(mapWindow_, nullptr, FALSE);
        UpdateWindow(mapWindow_);
      }
      message.result = 0;
      return 1;
    case WM_ENABLE:
      // A modal dialog or popup over the window takes the map's hover list away: one raised by the game thread
      // (a report, a question) opens without the click that would have hidden it.
      if (message.wParam == FALSE && mapView_ != nullptr) mapView_->HideQuickTroopPanel();
      // The dialog has ended: the close it held back comes now, through the queue, so that the code that ran the
      // dialog goes on first.
      if (message.wParam != FALSE && closeHeld_) {
        closeHeld_ = false;
        PostMessageA(window, WM_CLOSE, 0, 0);
      }
      break;
    case WM_GETMINMAXINFO:
      if (!inTitle_) {
        auto* info = reinterpret_cast<MINMAXINFO*>(message.lParam);
        info->ptMinTrackSize.x = kMinimumTrackWidth;
        info->ptMinTrackSize.y = kMinimumTrackHeight;
      }
      message.result = 0;
      return 1;
    default:
      break;
  }
  return tqCFrameWindow::OnMessage(message);
}

int NRXCMainWindow::OnPrivateMessage(tqCMessage& message) {
  message.result = 1;
  // While the window goes, the game-progress thread is being ended: no second quit or stop.
  if (destroying_ &&
      (message.message == KWTM_Quit || message.message == KWTM_StopSession || message.message == KWTM_SessionOver)) {
    return 1;
  }
  switch (message.message) {
    case KWTM_RealFightDone:
      OnRealFightDone();
      return 1;
    case KWTM_Quit:
      Quit();
      return 1;
    case KWTM_PlayBgm:
      OnPlayBgm(static_cast<int>(message.wParam), message.lParam != 0);
      return 1;
    case KWTM_ShowIncome:
      ShowIncomeDialog();
      return 1;
    case KWTM_ShowHistory:
      ShowHistoryDialog();
      if (auto* event = reinterpret_cast<tqCEvent*>(message.wParam)) SetEvent(event->GetHandle());
      return 1;
    case KWTM_OpenThinkProgress:
      OpenThinkWindow(message.wParam != 0);
      return 1;
    case KWTM_CloseThinkProgress:
      CloseThinkWindow(reinterpret_cast<tqCEvent*>(message.wParam));
      return 1;
    case KWTM_ThinkProgressStep:
      NotifyThinkWindow(static_cast<int>(message.wParam));
      return 1;
    case KWTM_ShowFillTroop:
      ShowFillTroopDialog(reinterpret_cast<KWTCFillTroopRequest*>(message.wParam),
                          reinterpret_cast<tqCEvent*>(message.lParam));
      return 1;
    case KWTM_GameEnd:
      SaveGameEndAutosave();
      return 1;
    case KWTM_StopSession:
    case KWTM_SessionOver:
      TryStopSession();
      return 1;
    case KWTM_StartRealFight:
      OnStartRealFight(reinterpret_cast<KWTCRealFightSide*>(message.wParam), message.lParam != 0);
      return 1;
    case KWTM_AbortSession:
      game_->StopSession();
      CloseGameWindows(true);
      return 1;
    case KWTM_Undelegate:
      Undelegate();
      return 1;
    case KWTM_Resume:
      Resume(false);
      return 1;
    case KWTM_Ignored:
      IgnoreNotification(static_cast<int>(message.wParam));
      return 1;
    case KWTM_AskProduction: {
      const int answer = MessageBoxA(window, "部隊の生産指示を行いますか？", "確認", MB_YESNO);
      if (auto* event = reinterpret_cast<tqCEvent*>(message.wParam)) event->Signal(answer);
      return 1;
    }
    case KWTM_DatedEvents:
      RunDatedEvents();
      return 1;
    case KWTM_TitleLoop:
      RunTitleLoop(message.wParam != 0);
      return 1;
    case KWTM_BuildGameScreen:
      BuildGameScreen();
      return 1;
    case KWTM_RestoreWindows:
    case KWTM_OpenTool:
    case KWTM_CloseTool:
    case KWTM_EndPhase:
    case KWTM_EndTurn:
      return OnToolMessage(message);
    default:
      if (OnChildWindowMessage(message)) return 1;
      if (OnCommandMessage(message)) return 1;
      // A message of the table that no handler above takes does nothing; 1151, 1194 and 1195 are not in the
      // table and get the default handling.
      if (message.message >= KWTM_RealFightDone && message.message <= KWTM_DatedEvents &&
          message.message != WM_USER + 127 && message.message != WM_USER + 170 && message.message != WM_USER + 171) {
        return 1;
      }
      return tqCFrameWindow::OnMessage(message);
  }
}

bool NRXCMainWindow::TakeClose() {
  // A log-out's SIGTERM is followed a few seconds later by SIGKILL: the settings must not wait for the question.
  if (game_->optionsRead) game_->options.Write();
  if (askingToQuit_) return false;
  if (game_->mapGameRunning != 0 && !IsWindowEnabled(window) && platform::InModalDialog()) {
    // The question would open under the dialog, and the window would go while the dialog's code still ran.
    closeHeld_ = true;
    // The cancel the player's Escape gives: a message box without a cancel button takes no notice of it.
    HWND dialog = platform::InnermostModalDialog();
    if (!answerAwaited_ && dialog != nullptr) {
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    }
    return false;
  }
  return true;
}

void NRXCMainWindow::Quit() {
  if (game_->battleRunning != 0) {
    // The battle execution quits again when its battle has ended.
    if (thinkWindow_ != nullptr) {
      game_->deferredStop = 1;
      game_->deferredQuit = 1;
    }
    return;
  }
  if (game_->mapGameRunning != 0) {
    bool paused = false;
    if (thinkWindow_ != nullptr && !game_->IsThinkInterruptRequested()) {
      PostMessageA(thinkWindow_, KWTM_ThinkShowStopped, 0, 0);
      game_->RequestThinkInterrupt();
      paused = true;
    }
    askingToQuit_ = true;
    const int answer = ConfirmSaveGame();
    askingToQuit_ = false;
    if (answer == 0) {
      if (paused && game_->IsThinkInterruptRequested()) {
        game_->AnswerThinkInterrupt(0);
        PostMessageA(thinkWindow_, KWTM_ThinkShowRunning, 0, 0);
      }
      gameThreadQuitPosted_ = false;
      return;
    }
    if (answer != 1) return;
    game_->ReleaseAllWaits();
  }
  if (game_->progressThread == nullptr || game_->IsGameThreadEnded()) {
    game_->StopSession();
    {
      std::lock_guard<std::recursive_mutex> hold(soundLock_);
      musicPlayer_.reset();
    }
    Destroy();
    return;
  }
  // The game-progress thread may be showing the screens before its next map, modal on that thread: a quit
  // message ends their loops, so that the thread ends. Posted once, as soon as the thread has a queue.
  if (!gameThreadQuitPosted_) {
    gameThreadQuitPosted_ = PostThreadMessageA(game_->progressThread->GetThreadId(), WM_QUIT, 0, 0) != FALSE;
  }
  PostMessageA(window, KWTM_Quit, 0, 0);
}

void NRXCMainWindow::TryStopSession() {
  if (game_->ReleaseAllWaits()) {
    game_->StopSession();
    UpdateCaption();
    return;
  }
  PostMessageA(window, KWTM_StopSession, 0, 0);
}

std::string NRXCMainWindow::AutosavePath(int gameKind) {
  const char* name = gameKind == kGameKindCampaign    ? "save\\autosave\\gameend.gc2"
                     : gameKind == kGameKindSingleMap ? "save\\autosave\\gameend.gs2"
                                                      : "save\\autosave\\gameend.gm2";
  std::string path;
  MakeDataPath(path, name, kDataPathProgram);
  return path;
}

void NRXCMainWindow::SaveGameEndAutosave() {
  if (IsIconic(window)) {
    SetTimer(window, kAutosaveTimer, kAutosaveRetryMs, nullptr);
    return;
  }
  // Writes go to the writable data folder when the program folder is not writable.
  game_->SaveGameToFile(AutosavePath(game_->progress->gameKind).c_str(), false);
  const std::shared_ptr<bool> alive = alive_;
  RunResultsReport();
  // The program closed during the report has gone with this window.
  if (!*alive) return;
  // A close held back while the report was open comes now, before the game's screen closes and the title follows.
  MSG close{};
  if (PeekMessageA(&close, window, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
    SendMessageA(window, WM_CLOSE, 0, 0);
    if (!*alive) return;
  }
  CloseGameWindows(true);
  if (game_->nextCampaignMap == -1 && !game_->IsCampaign()) PostMessageA(window, KWTM_StopSession, 0, 0);
}

void NRXCMainWindow::RunResultsReport() {
  if (!IsMainWindowShown()) return;
  RunResultReportDialog(this);
}

void NRXCMainWindow::CloseGameWindows(bool flag) {
  // Sent, not posted: the map window reads the finished map's size before the game thread is let go below.
  if (mapWindow_ != nullptr) SendMessageA(mapWindow_, KWTM_MapGameEnd, 0, 0);
  PostToPanel(child_messages::KWTM_PanelClear);
  // The Show settings stay as they are, so the next game reopens the same windows.
  for (KWTCChildWindow kind :
       {KWTCChildWindow::kTroopList, KWTCChildWindow::kTroopListOption, KWTCChildWindow::kCountryInfo,
        KWTCChildWindow::kTool, KWTCChildWindow::kAutoMarch, KWTCChildWindow::kCondition, KWTCChildWindow::kResults,
        KWTCChildWindow::kTerrainInfo, KWTCChildWindow::kTerrainMove, KWTCChildWindow::kTerrainAvoid,
        KWTCChildWindow::kTransportTerrain, KWTCChildWindow::kWeaponList}) {
    DestroyChild(kind);
  }
  std::vector<WeaponInfoEntry> details;
  details.swap(weaponInfos_);
  for (const WeaponInfoEntry& entry : details) {
    UnregisterWeaponInfoWindow(entry.window);
    if (IsWindow(entry.window)) DestroyWindow(entry.window);
  }
  if (game_->nextCampaignMap == -1 && (!game_->IsCampaign() || game_->progress->gameFinished == 0)) {
    PostMessageA(window, KWTM_TitleLoop, game_->IsCampaign() ? 0 : (flag ? 1 : 0), 0);
  }
  UpdateCaption();
  // Last: once let go, the game thread may load a campaign's next map over what the lines above read.
  SetAndForget(uiWaitEvent_);
}

void NRXCMainWindow::RunDatedEvents() {
  // The development plan of a campaign's month start; a game without a campaign record has none.
  if (game_->campaign == nullptr) return;
  InstallDevelopPlanScreen(*game_);
  answerAwaited_ = true;
  game_->ShowDevelopPlan(window, 1);
  answerAwaited_ = false;
}

void NRXCMainWindow::UpdateCaption() {
  if (window == nullptr) return;
  std::string text = kCaption;
  if (game_->mapGameRunning != 0) {
    text += " [";
    text += TrimmedMapName(game_->mapHeader.mapName, sizeof game_->mapHeader.mapName);
    text += "]-";
    const std::string& savePath = game_->savePath;
    // The file as the player knows it on the host, the one that was loaded or written.
    text += savePath.empty() ? std::string("新規ゲーム") : platform::ShownPath(savePath);
  }
  SetWindowTextA(window, text.c_str());
}

void NRXCMainWindow::SetAndForget(tqCEvent*& slot) {
  std::lock_guard<std::mutex> hold(eventLock_);
  if (slot != nullptr) SetEvent(slot->GetHandle());
  slot = nullptr;
}

void NRXCMainWindow::SetMapReadyEvent(tqCEvent* event) {
  std::lock_guard<std::mutex> hold(eventLock_);
  mapReadyEvent_ = event;
}

void NRXCMainWindow::SetUiWaitEvent(tqCEvent* event) {
  std::lock_guard<std::mutex> hold(eventLock_);
  uiWaitEvent_ = event;
}

void NRXCMainWindow::PrepareNewGameScreen() {
  StopBgm();
  PostMessageA(window, KWTM_Idle, 0, 0);
  // Before the map window's start, which releases the waiting game-progress thread: the panel reads the new game
  // while that thread still waits.
  PostToInfoPanel(KWTM_PanelRebuild, 0, 0);
  if (mapWindow_ != nullptr) {
    {
      // The map window sets the event once it shows the game.
      std::lock_guard<std::mutex> hold(eventLock_);
      ::SetMapReadyEvent(mapReadyEvent_);
      mapReadyEvent_ = nullptr;
    }
    PostMessageA(mapWindow_, KWTM_MapGameStart, 0, 0);
  } else {
    SetAndForget(mapReadyEvent_);  // no map window to wait for
  }
}

void NRXCMainWindow::NotifyThinkWindow(int percent) {
  // Without a think-progress window (or when it has just gone) the computer player's progress wait is
  // released at once, so the thread never waits for a report nobody draws.
  HWND think = thinkWindow_.load();
  if (think == nullptr || !PostMessageA(think, KWTM_ThinkSetPercent, static_cast<WPARAM>(percent), 0)) {
    game_->ReleaseProgressWait();
  }
}

void NRXCMainWindow::OpenThinkWindow(bool /*kind*/) {
  if (HWND open = thinkWindow_.load()) {
    SetForegroundWindow(open);
    return;
  }
  auto* think = new KWTCThinkProgressWindow(this, game_, IsMainWindowShown());
  if (!think->Create()) {
    delete think;
    return;
  }
  thinkWindow_ = think->window;
}

void NRXCMainWindow::CloseThinkWindow(tqCEvent* event) {
  HWND think = thinkWindow_.exchange(nullptr);
  if (think != nullptr) DestroyWindow(think);
  if (event != nullptr) SetEvent(event->GetHandle());
}
