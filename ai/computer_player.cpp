// Entry points of the computer player, answering that nothing was ordered until its own work replaces them.
#include "ai/computer_player.h"

#include "ai/production_think.h"
#include "model/game_data.h"

KWTCThinkProc::KWTCThinkProc(int country, const std::atomic<std::uint8_t>* stopFlag)
    : country_(country), stopFlag_(stopFlag) {}

int KWTCThinkProc::Run() {
  // The progress window's count starts from the troops that have already acted.
  if (KWTCGameData* game = GetGameData()) game->BeginThinkProgress(country_);
  (void)stopFlag_;
  return 0;
}

void KWTCComputerPlayer::UpdateSectorMap(int country) { sectorMap_.Update(country); }

int KWTCComputerPlayer::Think(int country, const std::atomic<std::uint8_t>* stopFlag) {
  KWTCThinkProc think(country, stopFlag);
  return think.Run();
}

int KWTCComputerPlayer::PlanProduction(int country) {
  KWTCProductionThink planner(country, sectorMap_);
  return planner.Run();
}

void InstallComputerPlayer() {
  static KWTCComputerPlayer computerPlayer;
  SetComputerPlayerPort(&computerPlayer);
}
