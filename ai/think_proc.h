// The think of a computer-played country's command phase: the hand-shake with the think-progress window, the choice
// of the main enemy and the troop think.
#pragma once

#include <atomic>
#include <cstdint>

class KWTCAISectorMap;
class KWTCGameData;

class KWTCThinkProc {
 public:
  // Pauses of the hand-shake: after the window opened and after it showed 100 %.
  static constexpr int kOpenPauseMs = 500;
  static constexpr int kEndPauseMs = 1000;

  // Begins the phase: clears the user's interrupt request, opens the think-progress window, waits
  // until it shows 0 % and starts the progress count. The stop flag is the game-progress thread's
  // (null: none); the sector map must be updated for the country. Null game means the one game
  // object.
  KWTCThinkProc(int country, const std::atomic<std::uint8_t>* stopFlag, KWTCAISectorMap& sectors,
                KWTCGameData* game = nullptr);

  // 0 when the think ended normally or the country left play; otherwise the code of the stop that
  // ended it (1-4: the phase is not finished).
  int Run();

  // Writes the country's main enemy (kNoMainEnemy when it has none).
  void ChooseMainEnemy();

  // In the developer mode, shows the inconsistencies between troops, garrisons and cells in a
  // message box on the main window (none when everything agrees).
  void ReportGhostTroops();

  // What the troop think did, for the benchmarks.
  int actionsRun = 0;
  int rangesBuilt = 0;

 private:
  KWTCGameData& game_;
  KWTCAISectorMap& sectors_;
  int country_;
  int level_ = 0;
  const std::atomic<std::uint8_t>* stopFlag_;
};
