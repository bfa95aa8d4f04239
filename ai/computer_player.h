// Entry points of the computer player: its map analysis, the think of its action phase and its production planner.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "ai/sector_map.h"
#include "model/turns/computer_player_port.h"

// The think of a computer-played (or delegated) country's action phase.
class KWTCThinkProc {
 public:
  // The stop flag is the game-progress thread's; the think polls it and ends early when it is set.
  KWTCThinkProc(int country, const std::atomic<std::uint8_t>* stopFlag);
  // 0 when it finished; 1-4 when it was stopped early (the phase then runs again).
  int Run();

 private:
  int country_;
  const std::atomic<std::uint8_t>* stopFlag_;
};

// The computer player as the game-progress thread calls it.
class KWTCComputerPlayer : public KWTCComputerPlayerPort {
 public:
  void UpdateSectorMap(int country) override;
  int Think(int country, const std::atomic<std::uint8_t>* stopFlag) override;
  int PlanProduction(int country) override;

  const KWTCAISectorMap& SectorMap() const { return sectorMap_; }

 private:
  KWTCAISectorMap sectorMap_;
};

// Installs the program's one computer player for the game-progress thread.
void InstallComputerPlayer();
