// Entry points of the computer player, answering that nothing was ordered until its own work replaces them.
#include "ai/computer_player.h"

#include "model/game_data.h"

KWTCAISectorMap::KWTCAISectorMap() : zoneBits_(kZoneRowCells * kZoneRows / 8) {}

void KWTCAISectorMap::Update(int /*country*/) {}

bool KWTCAISectorMap::InZone(int column, int row) const {
  if (column < 0 || column >= kZoneRowCells || row < 0 || row >= kZoneRows) return false;
  int bit = column + row * kZoneRowCells;
  return (zoneBits_[static_cast<std::size_t>(bit / 8)] >> (bit % 8) & 1) != 0;
}

KWTCThinkProc::KWTCThinkProc(int country, const std::atomic<std::uint8_t>* stopFlag)
    : country_(country), stopFlag_(stopFlag) {}

int KWTCThinkProc::Run() {
  // The progress window's count starts from the troops that have already acted.
  if (KWTCGameData* game = GetGameData()) game->BeginThinkProgress(country_);
  (void)stopFlag_;
  return 0;
}

KWTCProductionThink::KWTCProductionThink(int country) : country_(country) {}

KWTCProductionThink::~KWTCProductionThink() = default;

int KWTCProductionThink::Run() {
  (void)country_;
  return 0;
}

void KWTCComputerPlayer::UpdateSectorMap(int country) { sectorMap_.Update(country); }

int KWTCComputerPlayer::Think(int country, const std::atomic<std::uint8_t>* stopFlag) {
  KWTCThinkProc think(country, stopFlag);
  return think.Run();
}

int KWTCComputerPlayer::PlanProduction(int country) {
  KWTCProductionThink planner(country);
  return planner.Run();
}

void InstallComputerPlayer() {
  static KWTCComputerPlayer computerPlayer;
  SetComputerPlayerPort(&computerPlayer);
}
