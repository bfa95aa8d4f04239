// The game-progress thread: the turn loop of a map game, with phases 0-6 for each country in turn order.
#pragma once

#include <atomic>
#include <cstdint>

#include "lib/thread.h"

class KWTCGameData;

// Runs on its own thread while a map game is on. It opens no window: whenever it needs the
// user-interface thread it posts a private message to the main window or the map window and waits
// on an event that the user-interface side sets. Its stop flag is read after every step and is
// handed to the computer player as its abort flag.
class KWTCGameProgressThread : public tqCThread {
 public:
  explicit KWTCGameProgressThread(KWTCGameData* game);
  ~KWTCGameProgressThread() override;

  // The calling thread is this object's worker (known from the start of its work on).
  bool IsCurrentThread() const;

  // Set while the turn loop runs.
  bool IsRunning() const { return running_.load() != 0; }
  // Set by the end of a game that decides a campaign map.
  std::uint8_t GetCampaignResult() const { return campaignResult_.load(); }
  void SetCampaignResult(std::uint8_t result) { campaignResult_.store(result); }

  // The steps of the loop; public so that tests can drive a step at a time on their own thread.
  void StartGame();
  void BeginCountryTurn();
  void StartNewTurn();
  void RunCommandPhase();
  void RunProductionPhase();
  void EndCountryTurn();
  void AdvanceTurn();
  // Runs the step of the current phase (or the game start at turn 0).
  void RunStep();
  // Ends the game once: the results are shown and the thread stops. Later calls in the same game
  // do nothing.
  void FinishGame();

 protected:
  void Run() override;

 private:
  // Before a pass over a map: map ready and the opening tune; false when stopped meanwhile.
  bool PrepareMap();
  // One pass of the outer loop: one map from its start to its end; true when the campaign goes on
  // with another pass (its next map, or its first map again).
  bool RunMapPass();
  // After a campaign map: loads the next map or replays the campaign; true when a pass follows.
  bool ContinueCampaign();
  // Phases 1-3 are the turn phases' (income, troop flags, supply and repair).
  void RunTurnPhase(int phase);
  void CountDownProduction(int country);
  // The troop statistics of the turn and the end of a decided game.
  void EndDecidedGame();

  KWTCGameData* game_;
  // The seed of the worker's C library generator, drawn from the starting thread's generator: the
  // random tables of the maps that the worker loads follow from the game's seed, not the clock.
  unsigned randomSeed_;
  // The worker's thread number, taken by the worker itself: the base learns it only after the
  // thread has started, too late for the worker to read.
  std::atomic<unsigned> workerId_{0};
  std::atomic<std::uint8_t> running_{0};
  std::atomic<std::uint8_t> campaignResult_{0};
  // The current game has been finished (FinishGame ran); cleared at every pass over a map.
  bool gameFinished_ = false;
};
