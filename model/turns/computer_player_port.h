// The calls the game-progress thread makes of the computer player, behind one interface that the computer player
// implements and installs.
#pragma once

#include <atomic>
#include <cstdint>

class KWTCComputerPlayerPort {
 public:
  virtual ~KWTCComputerPlayerPort() = default;
  // Refreshes the computer player's analysis of the map for the country, before its command and production phases.
  virtual void UpdateSectorMap(int country) = 0;
  // The think of a computer-played (or delegated) country's command phase. The stop flag is the game-progress
  // thread's; the think polls it and ends early when it is set. 0 when it finished; 1-4 when it was stopped early
  // (the phase then runs again).
  virtual int Think(int country, const std::atomic<std::uint8_t>* stopFlag) = 0;
  // The production planner of a computer-played country (or of a delegating user who declined). 1 or 2 repeat the
  // production phase; any other code ends it.
  virtual int PlanProduction(int country) = 0;
};

// The installed computer player; with none, computer-played countries order nothing.
KWTCComputerPlayerPort* GetComputerPlayerPort();
void SetComputerPlayerPort(KWTCComputerPlayerPort* port);
