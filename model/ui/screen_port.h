// The user-interface side as the game model sees it: window handles and the window calls of the rules.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/win_types.h"

class tqCEvent;
struct KWTCBuilding;
struct KWTCHexPos;
struct KWTCBattleRequest;
struct KWTCFightRecord;

// The main screen (or a headless host) implements this and registers it with SetScreenPort. The
// game-progress thread calls these operations from its own thread, so every implementation may be
// called from any thread; the posting ones post and return at once. Without a registered port the
// model runs with no windows at all: every request that carries an event is answered at once.
// The main window's sounds: the money alarm; a building, trench or link destroyed.
constexpr int kSoundMoneyAlarm = 25;
constexpr int kSoundDestroyed = 21;
// The sound slot that holds the map set-up's anthem preview.
constexpr int kSoundAnthemPreview = 1;

class KWTCScreenPort {
 public:
  virtual ~KWTCScreenPort() = default;

  // The main window and the map window; null when there is none.
  virtual HWND GetMainWindow() const = 0;
  virtual HWND GetMapWindow() const = 0;
  // The main window is visible and not minimised (report pop-ups, battle scenes and notices are
  // shown only then).
  virtual bool IsMainWindowShown() const { return false; }

  // Keeps the event that the map window sets when it has shown the next game (the map-ready event).
  virtual void SetMapReadyEvent(tqCEvent* event) = 0;
  // Keeps the event that the main window sets when the income report or the end of a game has been
  // shown (the UI-wait event).
  virtual void SetUiWaitEvent(tqCEvent* event) = 0;

  // Main window operations that the game-progress thread calls directly.
  // Stops the music and asks the map window to show the new game (it sets the map-ready event).
  virtual void PrepareNewGameScreen() = 0;
  virtual void PostPlayBgm(int /*musicId*/, bool /*loop*/) {}
  virtual void StopBgm() {}
  // Lowers the music to silence, blocking the caller while it fades.
  virtual void FadeOutBgm() {}
  virtual bool IsBgmPlaying() { return false; }
  virtual bool IsSoundPlaying(int /*slot*/) { return false; }
  virtual void PlayChime() {}
  // One of the game's sounds through the main window.
  virtual void PlaySound(int /*sound*/) {}
  // Stops a sound slot of the main window and frees what it holds.
  virtual void StopSound(int /*slot*/) {}
  // Plays the wave file looped at the music volume in the anthem preview's slot (kSoundAnthemPreview): the map
  // set-up lets the player hear the anthem just chosen.
  virtual void PlayAnthemPreview(const char* /*path*/) {}
  // The left or the right mouse button is down, or was pressed since the previous call, on any window (cuts
  // the opening tune short; a click quicker than the wait's step still counts).
  virtual bool IsMouseButtonDown() { return false; }
  // Shows a progress step in the think-progress window; without one, releases the progress wait.
  virtual void NotifyThinkWindow(int percent) = 0;

  // The posting helpers of the main window: each posts to its window when that window exists.
  virtual void PostRefreshAll() {}
  virtual void PostLockForComputer() {}
  virtual void PostTroopListCountry(int /*country*/) {}
  virtual void PostToolUpdateEnabled() {}
  virtual void PostInfoPanelReset() {}
  virtual void PostPanelTroopRefresh() {}
  virtual void PostPanelHexRefresh() {}
  virtual void PostPanelTerrainEffect(int /*flag*/) {}
  virtual void PostTroopListRefresh() {}
  virtual void PostCountryInfoRefresh() {}
  virtual void PostConditionRefresh() {}
  virtual void PostResultsRefresh() {}

  // Choosing the next troop or building: the map window flashes the cell, the information panel
  // shows the troop and the cell.
  virtual void FlashHex(int /*column*/, int /*row*/) {}
  virtual void PostSelectTroop(int /*country*/, int /*troop*/) {}
  virtual void PostSelectHex(int /*column*/, int /*row*/) {}
  // Map window: redraw the whole view at once. The auto-march window: the chosen troops changed.
  virtual void RedrawView() {}
  virtual void PostAutoMarchUpdate() {}
  // The think-progress window shows that the computer player was asked to stop.
  virtual void PostThinkWindowStop() {}

  // The battle scene and the windows an order opens, on the thread that runs the order; the
  // headless answers take the preselected arms, complete the film at once and show nothing.
  // The arms panel (mode 2: the attacker's slot of an order, 3: the defender's counter slot)
  // writes the chosen slot into the record; 0 when the user cancelled.
  virtual int RunAttackArmsPanel(KWTCFightRecord& /*record*/, bool /*moved*/, int /*mode*/) { return 1; }
  // The animated battle of the request. With done null it runs modally on the calling thread; else
  // the battle is fought off the user-interface thread: the scene is posted there, which sets
  // *done when it has ended (the caller polls it). Headless the film completes at once.
  virtual void RunBattleScene(KWTCBattleRequest& /*request*/, std::atomic<std::uint8_t>* done) {
    if (done != nullptr) done->store(1);
  }
  // The calling thread is the one the windows belong to (the battle film plays only there).
  virtual bool IsUserInterfaceThread() const { return true; }
  // The simple result panel of the game's fight record.
  virtual void RunBattleResultPanel() {}
  // An event message (kind, first value, second value), modal, closing itself.
  virtual void ShowEventMessage(int /*kind*/, int /*first*/, int /*second*/) {}
  // The game-end notice of a camp (kind 0 capital lost, 1 troops lost, 2 victory), modal.
  virtual void ShowGameEndNotice(int /*kind*/, int /*country*/) {}
  // The occupation report of a building (as it is now and as it was before), modal.
  virtual void ShowOccupationPopup(const KWTCBuilding& /*now*/, const KWTCBuilding& /*before*/) {}
  // The report of work on a building (as it is now and as it was before): a destruction with both
  // flags clear, else a repair or a reinforcement; modal.
  virtual void ShowBuildingWorkPopup(const KWTCBuilding& /*now*/, const KWTCBuilding& /*before*/, bool /*repair*/,
                                     bool /*reinforce*/) {}
  // The same for a trench (category 7) or a railway bridge (21) without a building record, with the
  // new and the old durability; modal.
  virtual void ShowBridgeWorkPopup(int /*category*/, int /*now*/, int /*before*/, bool /*repair*/, bool /*reinforce*/) {
  }
  // Brings the main window to the front after a modal window of an order.
  virtual void BringMainWindowToFront() {}
  // The main window's notification handler that does nothing with what it is told: the battle window
  // calls it as it is destroyed, and the main window answers KWTM_Ignored through it.
  virtual void IgnoreNotification(int /*value*/) {}
  // The hidden developer mode is on (the computer player then reports inconsistent troops).
  virtual bool IsDeveloperMode() const { return false; }
  // The move marker and the redraws of a walk, and the quick animations of a fight.
  virtual void RedrawHex(int /*column*/, int /*row*/) {}
  virtual void AnimateExchange(int /*fromColumn*/, int /*fromRow*/, int /*toColumn*/, int /*toRow*/) {}
  // The small or the large explosion on a cell, and the blast of an area attack over its cells.
  virtual void AnimateExplosion(int /*column*/, int /*row*/, bool /*large*/) {}
  virtual void AnimateBlastList(const KWTCHexPos* /*cells*/, int /*count*/) {}
  // The strike on a troop that is destroyed (the cell's troop layer no longer draws it), and the blast
  // of a spreading shot over a cell and its neighbours.
  virtual void AnimateStrike(int /*column*/, int /*row*/, int /*country*/, int /*troop*/) {}
  virtual void AnimateAreaBlast(int /*column*/, int /*row*/) {}

  // Map window: reload the tile pictures when the tile set of the time of day changed.
  virtual void CheckTileSetChange(bool /*redraw*/) {}

  // Main window: the caption shows the map and the save path of the game now loaded.
  virtual void UpdateCaption() {}

  // Map window: its view origin (the top-left cell shown), asked when a game is saved, possibly from
  // the game-progress thread; false when there is no map window.
  virtual bool GetMapViewOrigin(int& /*column*/, int& /*row*/) { return false; }

  // Called on the game-progress thread when a new turn has begun (weather drawn, clock advanced),
  // while the thread owns the game; a headless run reports the turn from here.
  virtual void OnTurnBegun() {}
};

// The registered port; null when the model runs without windows.
KWTCScreenPort* GetScreenPort();
void SetScreenPort(KWTCScreenPort* port);
