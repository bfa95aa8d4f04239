// The main window: the program's top-level window and the user-interface end of the game-progress
// thread's private messages.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "lib/window.h"
#include "model/ui/screen_port.h"
#include "platform/sync.h"

class KWTCDirectMusicPlayer;
class KWTCAnalysisMapMenu;
class KWTCGameData;
class KWTCGameState;
class KWTCPopupMenu;
class KWTCToolWindow;
class KWTCMapWindow;
class KWTCMainWindowTitleSound;
class KWTCInfoPanelWindow;
class tqCEvent;
struct KWTCFillTroopRequest;
struct KWTCRealFightSide;
class tqCMCIDevice;
class tqCSoundList;

// The main window's floating and child windows, by slot.
enum class KWTCChildWindow {
  kTerrainInfo,
  kTerrainMove,
  kTerrainAvoid,
  kWeaponList,
  kTool,
  kThink,
  kTroopList,
  kCountryInfo,
  kCondition,
  kTransportTerrain,
  kAutoMarch,
  kResults,
  kTroopListOption,
  kInfoPanel,
  kCount
};

// The floating game windows whose state the tool window shows pressed.
enum class KWTCGameWindow { kWeaponList, kTerrainInfo, kTroopList, kCountryInfo, kCondition };

constexpr const char* kMainWindowClassName = "NRX_MAINWINDOW_CNAME";
// The timer that retries the game-end autosave while the window is minimised.
constexpr UINT_PTR kAutosaveTimer = 1;
constexpr UINT kAutosaveRetryMs = 500;

// Made with new (the object deletes itself with its window); destroying it ends the message loop. It is
// the game model's screen port while it lives. The windows of the game screen (battle scene, dialogs,
// floating lists, title) are reached through the virtual steps below, which tests replace with stand-ins.

class NRXCMainWindow : public tqCFrameWindow, public KWTCScreenPort {
 public:
  explicit NRXCMainWindow(KWTCGameData* game, const char* className = kMainWindowClassName);
  ~NRXCMainWindow() override;

  // Creates the window (out of sight until a game is shown) and registers the screen port.
  bool Create() override;
  BOOL Destroy() override;
  int OnMessage(tqCMessage& message) override;

  // Shows the window over the work area and starts the loaded map game.
  void StartMapGame();
  // The way into a game (main_window_title.cpp). The opening window sets the sound up and plays the opening;
  // then the game screen is built once and the title loop starts what the title screen returns, coming back
  // to the title when that is cancelled.
  void ShowOpening();
  void BuildGameScreen();
  // The game screen, the same whichever way it is built (after the opening, or for a map named at start-up):
  // the battle scene, the development plan the game opens by itself, the information panel and the map window.
  void CreateGameScreen();
  void RunTitleLoop(bool flag);
  // Starts campaign 1 or 2 through its pre-game dialogs; false when it failed or was cancelled.
  bool StartNewCampaign(int campaignId);
  tqCWindow* GetOpeningWindow() const { return openingWindow_; }
  bool IsInTitle() const { return inTitle_; }
  // Quits, asking whether to save while a game runs; retries by KWTM_Quit until the game-progress
  // thread has ended, so the user-interface thread never blocks on it.
  void Quit();
  // Stops the map game once its thread has ended, else tries again by KWTM_StopSession.
  void TryStopSession();
  // Saves the decided game to save\autosave of the writable data folder, then closes the game's windows.
  void SaveGameEndAutosave();
  // The game's windows close: the map window ends the game, a waiting thread is released.
  void CloseGameWindows(bool flag);
  void UpdateCaption() override;
  // The campaign's development-plan step at a month start (KWTM_DatedEvents).
  void RunDatedEvents();
  // The game-end autosave file for a game kind (a game path under the program folder).
  static std::string AutosavePath(int gameKind);

  // The save question: 1 when the caller may go on (saved, or not to be saved), 0 when the user cancelled
  // the question or the save.
  virtual int ConfirmSaveGame();
  // Overwrites the current save (or chooses a file when there is none to overwrite); 1 when saved.
  int SaveGame();
  // Chooses a file with the save dialog and saves there; 1 when saved.
  int SaveGameAs();

  // Menu bar and commands (main_window_menu*.cpp, main_window_commands.cpp).
  int OnCommand(tqCMessage& message, int commandId, int code) override;
  // Enables, checks and rebuilds a popup of the menu bar just before it opens.
  void UpdateMenuPopup(HMENU popup, int position);
  // The end of a menu loop: the popups built for it go.
  void DestroyMenuPopups();
  void Resume(bool fromMenu);
  void ChangePlayer();
  void DelegatePhase();
  void Undelegate();
  void SelectNextTroop();
  void SelectNextBuilding();
  void ToggleSearchLayer(int layer);
  void ToggleTroopLayer(int layer);
  void ToggleLabelModeBit(int bit);
  void ReturnToTitle();
  void ShowOperationDetails();
  void SetZoom(int zoom);
  void ToggleHexGrid();
  void CycleMapLabels();
  void ToggleMapLabels();
  void RunAutoMarch();
  void ToggleAutoMarchWindow();
  void AutoMarchSelectTroops();
  void AutoMarchSetRoute();
  void AutoMarchFinishSetup();
  void SetAnalysisMode(int commandId);
  // The private messages through which the tool window, the information panel and the auto-march window
  // reach the commands; false for other messages.
  bool OnCommandMessage(tqCMessage& message);
  // 停止: pauses the computer at its next check (deferred while a battle runs).
  void StopComputer();
  // The developer's forced end: 0 great victory, 1 victory, 2 draw, 3 defeat.
  void ForceGameEnd(int outcome);
  // F8: the details of the troop that the information panel shows.
  void ShowSelectedTroopDetails();
  // 環境設定: the options dialog and what its changes need.
  void RunOptions();
  void ToggleTerrainInfoWindow() { ToggleChildWindow(KWTCChildWindow::kTerrainInfo); }
  void ToggleTerrainMoveWindow() { ToggleChildWindow(KWTCChildWindow::kTerrainMove); }
  void ToggleTerrainAvoidWindow() { ToggleChildWindow(KWTCChildWindow::kTerrainAvoid); }
  void ToggleTransportTerrainWindow() { ToggleChildWindow(KWTCChildWindow::kTransportTerrain); }
  void ToggleWeaponListWindow() { ToggleChildWindow(KWTCChildWindow::kWeaponList); }
  void ToggleTroopListWindow() { ToggleChildWindow(KWTCChildWindow::kTroopList); }
  void ToggleCountryInfoWindow() { ToggleChildWindow(KWTCChildWindow::kCountryInfo); }
  void ToggleConditionWindow() { ToggleChildWindow(KWTCChildWindow::kCondition); }
  void ToggleResultsWindow() { ToggleChildWindow(KWTCChildWindow::kResults); }

  // The floating and child windows, null while closed.
  virtual HWND GetChildWindow(KWTCChildWindow which) const;
  virtual void OpenChildWindow(KWTCChildWindow which);
  virtual void CloseChildWindow(KWTCChildWindow which);
  void ToggleChildWindow(KWTCChildWindow which);
  // Posts to a child window when it is open.
  void PostToChild(KWTCChildWindow which, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

  KWTCGameData* GetGame() const { return game_; }
  // The same object as its tables and state, for the files that read only those.
  KWTCGameState& State() const { return state_; }

  // The tool window and the posts to it (main_window_tool.cpp). Open and Close write the ShowTool
  // setting; the game screen's end destroys the window without touching it.
  void OpenToolWindow();
  void CloseToolWindow();
  void DestroyToolWindow();
  KWTCToolWindow* GetToolWindow() const;
  // Posts the message to the tool window when it is open.
  void PostToTool(UINT message);
  void PostOrderInputBegin();
  void PostOrderInputEnd();
  // From the troop command window to the map window: a command code 1-22, or the approve button.
  void PostTroopCommand(int code);
  void PostTroopCommandApprove();
  // The end of the user's action phase, and of the production step (or of a turn without phases).
  void EndPhase();
  void EndTurn();
  // At the start of every game: reopens the windows the user left open.
  void RestoreWindows();
  // Whether a floating game window is open.
  virtual bool IsGameWindowOpen(KWTCGameWindow which) const;

  // The map drawing lock: every drawing of the map, every present and every picture reload holds it.
  CRITICAL_SECTION* GetMapDrawLock() { return &mapDrawLock_; }
  HWND GetThinkWindow() const { return thinkWindow_.load(); }
  // The one map window, made with the game screen; null before.
  KWTCMapWindow* GetMapWindowObject() const { return mapView_; }
  // Creates the map window beside the information panel when there is none yet.
  void CreateMapWindow();
  // The map window follows the client size; its picture errors are dropped without a message.
  void ResizeMapWindow(int clientWidth, int clientHeight);

  // The floating windows (main_window_windows.cpp). Each Open brings an open window to the front, else
  // makes it; each Close destroys it when it is open. The windows with a Show setting write it.
  void OpenTerrainInfoWindow() { OpenChild(KWTCChildWindow::kTerrainInfo); }
  void CloseTerrainInfoWindow() { CloseChild(KWTCChildWindow::kTerrainInfo); }
  void OpenTerrainMoveWindow() { OpenChild(KWTCChildWindow::kTerrainMove); }
  void CloseTerrainMoveWindow() { CloseChild(KWTCChildWindow::kTerrainMove); }
  void OpenTerrainAvoidWindow() { OpenChild(KWTCChildWindow::kTerrainAvoid); }
  void CloseTerrainAvoidWindow() { CloseChild(KWTCChildWindow::kTerrainAvoid); }
  void OpenTransportTerrainWindow() { OpenChild(KWTCChildWindow::kTransportTerrain); }
  void CloseTransportTerrainWindow() { CloseChild(KWTCChildWindow::kTransportTerrain); }
  void OpenWeaponListWindow() { OpenChild(KWTCChildWindow::kWeaponList); }
  void CloseWeaponListWindow() { CloseChild(KWTCChildWindow::kWeaponList); }
  void OpenTroopListWindow();
  void CloseTroopListWindow();
  void OpenCountryInfoWindow() { OpenChild(KWTCChildWindow::kCountryInfo); }
  void CloseCountryInfoWindow() { CloseChild(KWTCChildWindow::kCountryInfo); }
  void OpenConditionWindow() { OpenChild(KWTCChildWindow::kCondition); }
  void CloseConditionWindow() { CloseChild(KWTCChildWindow::kCondition); }
  void OpenResultsWindow() { OpenChild(KWTCChildWindow::kResults); }
  void CloseResultsWindow() { CloseChild(KWTCChildWindow::kResults); }
  void OpenWeaponInfoWindow(int weaponId);
  void SetWeaponInfoWeapon(int slot, int weaponId);
  void CloseWeaponInfoWindow(int slot);
  void ToggleTroopListOption();
  bool IsTroopListOptionVisible() const;
  void DockTroopListOption();
  HWND GetInfoPanelWindow() const { return infoPanelWindow_.load(); }
  // The open weapon detail windows: {window, slot, weapon id}, in opening order.
  struct WeaponInfoEntry {
    HWND window;
    int slot;
    int weaponId;
  };
  const std::vector<WeaponInfoEntry>& GetWeaponInfoWindows() const { return weaponInfos_; }

  // The system's messages to the window (main_window_system.cpp).
  void OnSize(int width, int height);

  // The posting helpers, from any thread: each posts only to a window that exists.
  void PostRefreshAll() override;
  void PostLockForComputer() override;
  void PostAutoMarchUpdate() override;
  void PostCountryInfoRefresh() override;
  void PostConditionRefresh() override;
  void PostResultsRefresh() override;
  void PostTroopListRefresh() override;
  void PostTroopListCountry(int country) override;
  void PostToolUpdateEnabled() override;
  void PostInfoPanelReset() override;
  void PostInfoPanelRedraw();
  void PostThinkWindowStop() override;
  void PostSelectTroop(int country, int troop) override;
  void PostShowTroop(int country, int troop);
  void PostPanelTroopRefresh() override;
  void PostSelectHex(int column, int row) override;
  void PostPanelHexRefresh() override;
  void PostPanelTerrainEffect(int flag) override;
  void PostAutoMarchTarget(bool flag, int column, int row);
  // The information panel (screen/main_window_panel.cpp): made once with the game screen, it lives as long as
  // the main window.
  void CreateInfoPanel();
  // A change of the character size: the panel is made again at its new width, the map window laid out
  // beside it, and the tool window moved off it.
  void RecreateInfoPanel();
  KWTCInfoPanelWindow* GetInfoPanel() const { return infoPanel_; }
  // The troop the panel shows; -1, -1 without a panel.
  void GetSelectedTroop(int& country, int& troop) const;
  // The map window's view origin and its visible columns and rows; false without a map window.
  bool GetMapViewFrame(int& column, int& row, int& columns, int& rows);

  // KWTCScreenPort.
  HWND GetMainWindow() const override { return window; }
  HWND GetMapWindow() const override { return mapWindow_; }
  bool IsMainWindowShown() const override;
  void SetMapReadyEvent(tqCEvent* event) override;
  void SetUiWaitEvent(tqCEvent* event) override;
  void PrepareNewGameScreen() override;
  void NotifyThinkWindow(int percent) override;
  bool IsMouseButtonDown() override;
  // From another thread: that thread's input joins the main window's while the main window takes the
  // foreground. The main window's own thread changes nothing.
  void BringMainWindowToFront() override;
  bool IsDeveloperMode() const override;

  // Music and sound effects (main_window_sound.cpp). The players are made once by InitSound; requests
  // made before are dropped. The game-progress thread calls the effect and music queries directly.
  void InitSound();
  void CreateSoundPlayers();
  void CreateDirectSoundPlayer();
  void PostPlayBgm(int musicId, bool loop) override;
  void OnPlayBgm(int musicId, bool loop);
  void StopBgm() override;
  void ResumeBgm();
  bool IsBgmPlaying() override;
  // Lowers the music from WaveVolume to -4000 in steps of 100, 50 ms apart; blocks the calling thread.
  void FadeOutBgm() override;
  void PlaySound(int slot) override;
  void PlayChime() override;
  void StopSound(int slot) override;
  void PlayAnthemPreview(const char* path) override;
  bool IsSoundPlaying(int slot) override;
  void SetBgmVolume(int volume);
  void SetSeVolume(int volume);
  void CloseMciDevice();
  // Stops and removes the background-music slot of the sound list.
  void RemoveBackgroundSound();
  bool HasMusicPlayer() const { return musicPlayer_ != nullptr; }
  bool HasSoundList() const { return soundList_ != nullptr; }
  const std::string& GetCurrentMusicFile() const { return currentMusicFile_; }
  void RedrawView() override;
  void RedrawHex(int column, int row) override;
  void CheckTileSetChange(bool redraw) override;
  bool GetMapViewOrigin(int& column, int& row) override;
  // The quick animations of the rules, on the calling thread (main_window_anim.cpp).
  void FlashHex(int column, int row) override;
  void AnimateExchange(int fromColumn, int fromRow, int toColumn, int toRow) override;
  void AnimateExplosion(int column, int row, bool large) override;
  void AnimateBlastList(const KWTCHexPos* cells, int count) override;
  void AnimateStrike(int column, int row, int country, int troop) override;
  void AnimateAreaBlast(int column, int row) override;
  // The rules' event messages, action reports and game-end notices, modal on the calling thread while the
  // window is shown (main_window_reports.cpp).
  void ShowEventMessage(int kind, int first, int second) override;
  void ShowGameEndNotice(int kind, int country) override;
  void ShowOccupationPopup(const KWTCBuilding& now, const KWTCBuilding& before) override;
  void ShowBuildingWorkPopup(const KWTCBuilding& now, const KWTCBuilding& before, bool repair, bool reinforce) override;
  void ShowBridgeWorkPopup(int category, int now, int before, bool repair, bool reinforce) override;
  // The battle panels of the rules, modal on the calling thread (main_window_battle.cpp).
  int RunAttackArmsPanel(KWTCFightRecord& record, bool moved, int mode) override;
  void RunBattleResultPanel() override;
  void RunBattleScene(KWTCBattleRequest& request, std::atomic<std::uint8_t>* done) override;
  bool IsUserInterfaceThread() const override;

 protected:
  // The windows of the game screen, virtual so that tests stand in for them.
  virtual void OpenThinkWindow(bool kind);
  virtual void CloseThinkWindow(tqCEvent* event);
  virtual void ShowIncomeDialog();
  // The replenishment dialog on the request, then the request's event (main_window_turn_dialogs.cpp).
  virtual void ShowFillTroopDialog(KWTCFillTroopRequest* request, tqCEvent* event);
  // The history navigation dialog for the game date (main_window_history.cpp).
  virtual void ShowHistoryDialog();
  // The results report of the finished game, modal while the window is shown.
  virtual void RunResultsReport();
  // The title screen, modal: its choice and whether the loaded game is a campaign-stage save.
  virtual int RunTitleScreen(int flag, bool& campaignStageSave);
  // Makes a floating window with the main window as its parent (null while that window is not built).
  // The windows by kind are made in main_window_children.cpp.
  virtual tqCWindow* CreateChildWindow(KWTCChildWindow kind);
  virtual tqCWindow* CreateWeaponInfoWindow(int weaponId, int slot);
  // Clears a weapon detail window's registration, so that its closing does not report back.
  virtual void UnregisterWeaponInfoWindow(HWND window);
  // The map window, the information panel, the battle scene and the menus of the game screen.
  // The battle scene of the game screen: its window and draw thread, made once (main_window_battle.cpp).
  virtual void BuildBattleScene();
  virtual void HideBattleWindow();
  virtual void ShutdownBattleScene();
  // The fade's pause between steps (50 ms); tests count the steps instead.
  virtual void FadeStepPause();
  // The modal dialogs of the game screen and the flow screens that the commands run; each does nothing
  // (and reports nothing chosen) until its window exists. The version box, the generals dialog and the
  // change-player dialog are in main_window_menu_dialogs.cpp.
  virtual void RunAboutDialog();
  virtual void RunGeneralInfoDialog();
  // The operation briefing of the running map (main_window_menu_dialogs.cpp).
  virtual void RunOperationDetailsDialog();
  virtual void RunChangePlayerDialog();
  // The troop detail dialog for a troop on the map (main_window_troop_info.cpp).
  virtual void RunTroopInfoDialog(int country, int troop);
  // The options dialog: true when it ended with OK; rebuildUnits when the unit pictures must be rebuilt.
  virtual bool RunEnvironmentDialog(bool& rebuildUnits);
  // The save dialog (campaign or single game): true with the chosen path when a file was chosen.
  virtual bool RunSaveDialog(std::string& path);
  // The save question: 6 yes, 7 no, 2 cancel.
  virtual int RunSaveQuestion();
  // Invalidates every hex and posts a full redraw to the map window.
  void InvalidateMap();
  void UpdateViewPopup(HMENU popup);
  void UpdateGamePopup(HMENU popup);
  // The viewing country changed: the map, the troop list and the results and country windows follow.
  void ShowViewingCountry();
  // The first user-played country still in play from start on, cyclically (start itself last when
  // startLast); -1 when there is none.
  int FindUserCountryFrom(int start, bool startLast) const;

  KWTCGameData* game_;
  KWTCGameState& state_;
  HWND mapWindow_ = nullptr;
  // 1 once the battle scene, the information panel and the map window exist.
  bool gameScreenBuilt_ = false;
  // A battle animation asked for by the game-progress thread runs; its done flag is the game's.
  bool battleAnimationRunning_ = false;
  // The host dialog of a battle film of the user-interface thread while it runs (main_window_battle.cpp).
  tqCWindow* battleHost_ = nullptr;
  // Read by the game-progress thread when it posts to the tool window.
  std::atomic<HWND> toolWindow_{nullptr};
  KWTCMapWindow* mapView_ = nullptr;
  // Read by the game-progress thread when it reports progress.
  std::atomic<HWND> thinkWindow_{nullptr};

 private:
  int OnPrivateMessage(tqCMessage& message);
  // The battle film asked for by the game-progress thread starts, and a film has ended (main_window_battle.cpp).
  void OnStartRealFight(KWTCRealFightSide* sides, bool playSounds);
  void OnRealFightDone();
  // The floating windows' private messages and the system's; false when the message is not theirs.
  bool OnChildWindowMessage(tqCMessage& message);
  bool OnSystemMessage(tqCMessage& message);
  bool OnSystemCommand(tqCMessage& message);
  static constexpr std::size_t Index(KWTCChildWindow kind) { return static_cast<std::size_t>(kind); }
  void OpenChild(KWTCChildWindow kind);
  void CloseChild(KWTCChildWindow kind);
  void DestroyChild(KWTCChildWindow kind);
  void PostToPanel(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void PostToMap(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void SetSystemClose(bool enabled);
  int OnToolMessage(tqCMessage& message);
  void PostToInfoPanel(UINT message, WPARAM wParam, LPARAM lParam);
  void SetAndForget(tqCEvent*& slot);
  // The window goes while the game-progress thread may still run: the thread, which reads the screen port
  // and the map window, is ended first, its pending requests served meanwhile.
  void EndGameThreadServing();

  bool destroying_ = false;
  // A quit has asked the game-progress thread's modal loops to end.
  bool gameThreadQuitPosted_ = false;
  // The close (WM_CLOSE) of the window, whether its box, a signal or a log-out sent it: the settings go back to
  // their file at once; in a map game, one that comes while a modal dialog of this thread is over the window
  // waits for the dialog to end (closeHeld_): a dialog the player may leave with its cancel is cancelled at once,
  // while a question that needs its answer and the development plan wait for the player (answerAwaited_); one
  // that comes while the quit's own save question is open is that question's (askingToQuit_). Answers whether the
  // close goes on now.
  bool TakeClose();
  bool closeHeld_ = false;
  bool askingToQuit_ = false;
  bool answerAwaited_ = false;

  void PlayMusicFile();
  void DeleteSoundPlayers();
  // The sound players; guarded by soundLock_, since the game-progress thread plays effects too.
  std::recursive_mutex soundLock_;
  std::unique_ptr<KWTCDirectMusicPlayer> musicPlayer_;
  std::unique_ptr<tqCSoundList> soundList_;
  std::unique_ptr<tqCMCIDevice> midiDevice_;
  std::atomic<bool> musicChangePending_{false};
  std::string currentMusicFile_;
  bool musicLoops_ = false;

  int savedScreenSaver_ = 0;
  CRITICAL_SECTION mapDrawLock_{};
  std::mutex eventLock_;
  tqCEvent* uiWaitEvent_ = nullptr;    // guarded by eventLock_
  tqCEvent* mapReadyEvent_ = nullptr;  // guarded by eventLock_
  bool inTitle_ = false;
  // While the opening runs.
  tqCWindow* openingWindow_ = nullptr;
  KWTCMainWindowTitleSound& TitleSound();
  void DestroyOpeningWindow();
  std::unique_ptr<KWTCMainWindowTitleSound> titleSound_;
  // False once the object has gone: a close request during the title loop's modal screens destroys the window
  // under them, and the loop must not go on with it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // Read by the posting helpers on any thread.
  std::array<std::atomic<HWND>, static_cast<std::size_t>(KWTCChildWindow::kCount)> children_{};
  std::vector<WeaponInfoEntry> weaponInfos_;
  KWTCPopupMenu* searchLayerPopup_ = nullptr;
  KWTCPopupMenu* troopLayerPopup_ = nullptr;
  KWTCAnalysisMapMenu* analysisMenu_ = nullptr;
  KWTCInfoPanelWindow* infoPanel_ = nullptr;
  // The panel's window for the posting helpers, which any thread may call.
  std::atomic<HWND> infoPanelWindow_{nullptr};
};
