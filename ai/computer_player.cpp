// The computer player as the game-progress thread calls it: the sector map, the think and the production planner.
#include "ai/computer_player.h"

#include "ai/production_think.h"
#include "ai/think_catalogue.h"
#include "ai/think_proc.h"

void KWTCComputerPlayer::UpdateSectorMap(int country) { sectorMap_.Update(country); }

int KWTCComputerPlayer::Think(int country, const std::atomic<std::uint8_t>* stopFlag) {
  KWTCThinkProc think(country, stopFlag, sectorMap_);
  return think.Run();
}

int KWTCComputerPlayer::PlanProduction(int country) {
  KWTCProductionThink planner(country, sectorMap_);
  return planner.Run();
}

void InstallComputerPlayer() {
  static KWTCComputerPlayer computerPlayer;
  SetComputerPlayerPort(&computerPlayer);
  InstallThinkActions();
}
