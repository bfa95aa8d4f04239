// A user-interface side without pixels: a main window and a map window that answer the game-progress thread's requests.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>

#include "model/ui/screen_port.h"
#include "platform/window_types.h"

class KWTCGameData;

// Runs on the thread that creates it, which becomes the program's user-interface thread: it registers
// a window class, creates an invisible main window and map window and, while a map game runs, pumps
// their messages. Each private message of the game-progress thread is answered as the main window
// and the map window answer it, without showing anything: every request that carries an event gets
// its answer and its event set. The host registers itself as the game model's screen port while it
// lives.
class KWTCHeadlessHost : public KWTCScreenPort {
 public:
  explicit KWTCHeadlessHost(KWTCGameData* game);
  ~KWTCHeadlessHost() override;
  KWTCHeadlessHost(const KWTCHeadlessHost&) = delete;
  KWTCHeadlessHost& operator=(const KWTCHeadlessHost&) = delete;

  // Creates the two windows; false when the system refuses them.
  bool Create();
  // Starts the loaded map game and pumps messages until the game has been stopped and its thread
  // joined (the end of the game, or RequestStop).
  void RunGame();
  // From any thread: stop the running game as a cancelled game is stopped (the main window stops
  // the map game and closes its windows).
  void RequestStop();

  // Plays the user's phases by ending them as soon as the thread waits for them.
  void SetAutoEndUserPhases(bool on) { autoEndUserPhases_ = on; }
  // The answer to the production question of a delegating user (kAnswerYes or kAnswerNo).
  void SetProductionAnswer(int answer) { productionAnswer_ = answer; }
  // Called on the game-progress thread at the start of every turn.
  void SetTurnObserver(std::function<void()> observer) { turnObserver_ = std::move(observer); }
  // Called on the host's thread when a game has ended, while the game-progress thread waits.
  void SetGameEndObserver(std::function<void()> observer) { gameEndObserver_ = std::move(observer); }

  // Requests answered so far (those that carried an event, and the map-ready event).
  int GetAnsweredRequests() const { return answeredRequests_.load(); }
  int GetGameEndCount() const { return gameEnds_.load(); }

  // KWTCScreenPort.
  HWND GetMainWindow() const override { return mainWindow_; }
  HWND GetMapWindow() const override { return mapWindow_; }
  void SetMapReadyEvent(tqCEvent* event) override;
  void SetUiWaitEvent(tqCEvent* event) override;
  void PrepareNewGameScreen() override;
  void NotifyThinkWindow(int percent) override;
  void PostRefreshAll() override;
  void OnTurnBegun() override;

 private:
  static LRESULT HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMainMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMapMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Sets and forgets a kept event.
  void ReleaseKept(tqCEvent*& slot);
  void SetRequestEvent(tqCEvent* event, bool withResult, int result);
  // Stops the map game once its thread has ended, else tries again on the next message.
  void TryStopSession();
  void EndRun();

  KWTCGameData* game_;
  HWND mainWindow_ = nullptr;
  HWND mapWindow_ = nullptr;
  std::mutex lock_;
  tqCEvent* mapReadyEvent_ = nullptr;  // guarded by lock_
  tqCEvent* uiWaitEvent_ = nullptr;    // guarded by lock_
  std::atomic<bool> autoEndUserPhases_{false};
  std::atomic<int> productionAnswer_{7};
  std::function<void()> turnObserver_;
  std::function<void()> gameEndObserver_;
  std::atomic<int> answeredRequests_{0};
  std::atomic<int> gameEnds_{0};
  bool running_ = false;
};
