// Entry points of the computer player: its map analysis, the think of its action phase and its production planner.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "model/turns/computer_player_port.h"

// Until the computer player's own work replaces them, the think and the planner order nothing: they
// answer that they finished, and the analysis stays empty.

// The computer player's analysis of the map in sectors; the computer player keeps one.
class KWTCAISectorMap {
 public:
  // Rows of the zone bitmap are 128 cells wide.
  static constexpr int kZoneRowCells = 128;
  static constexpr int kZoneRows = 128;

  KWTCAISectorMap();
  // Refreshes the analysis for the country; nothing relies on a result.
  void Update(int country);
  // Bit (column + row × 128) of the zone bitmap; false outside it.
  bool InZone(int column, int row) const;

 private:
  std::vector<std::uint8_t> zoneBits_;
};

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

// The production planner of a computer-played country (or of a delegating user who declined).
class KWTCProductionThink {
 public:
  explicit KWTCProductionThink(int country);
  ~KWTCProductionThink();
  // 1 or 2 repeat the production phase; any other code ends it.
  int Run();

 private:
  int country_;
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
