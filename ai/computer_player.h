// Entry points of the computer player: its map analysis, the think of its command phase and its production planner.
#pragma once

#include <atomic>
#include <cstdint>

#include "ai/sector_map.h"
#include "model/turns/computer_player_port.h"

// The computer player as the game-progress thread calls it; it keeps the one sector map.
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
