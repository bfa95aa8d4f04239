// The progress record's life cycle, turn counting, capitals and key troops, the check of a stored record, and the game
// object's queries of it.
#include "model/turns/game_progress.h"

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "lib/error.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/troops/troop_record.h"

namespace {

// Resolves the optional game argument of the progress methods: null falls back to the program's
// game object. Errors are thrown as pointers, so a handler must catch tqCError*, not a reference.
const KWTCGameState& GameOf(const KWTCGameState* game) {
  if (game != nullptr) return *game;
  const KWTCGameState* current = GetGameState();
  if (current == nullptr) throw new tqCError(0, "no game object");
  return *current;
}

// The message says that the named part of the progress data is out of range; callers append the
// bad value where one number is at fault.
[[noreturn]] void ThrowStored(const char* fileName, const std::string& what) {
  throw new tqCDataFileError(fileName, "進行データの" + what + "が範囲外です");
}

}  // namespace

// Clears the unused bytes too, since the record goes into save files exactly as it lies in memory.
KWTCGameProgress::KWTCGameProgress() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

void KWTCGameProgress::ResetForNewGame() {
  turn = 0;
  phase = 1;
  currentCountry = 0;
  // Not 0 like its neighbours, because 0 is a real country.
  playerCountry = kNoPlayerCountry;
  stopFlag = 0;
  gameFinished = 0;
  capitalOwnerMask = 0;
  unused23 = 0;
  std::memset(keyTroopCounts, 0, sizeof keyTroopCounts);
  std::memset(turnOrder, 0, sizeof turnOrder);
  std::memset(clearedValues, 0, sizeof clearedValues);
  std::memset(userMusicNames, 0, sizeof userMusicNames);
}

void KWTCGameProgress::SetStartDate(const KWTCGameState* game) {
  // The header's start date begins at the first hour of its time of day (3, 7, 11, 15, 19 or 23),
  // the same hour the map set-up and the campaign dates use, so GetTimeOfDay gives the start slot.
  date = GameOf(game).mapHeader.GetStartDate();
}

void KWTCGameProgress::StartFirstTurn(KWTCGameState* game) {
  turn = 1;
  phase = 0;
  currentCountry = kNoCurrentCountry;
  for (int position = 0; position < kCountryCount; ++position)
    turnOrder[position] = static_cast<std::uint8_t>(position);
  // Draws from the order just filled in, so the loop above must run first.
  ShuffleTurnOrder(game);
  wetness = 0;
  snowCover = 0;
}

void KWTCGameProgress::NextTurn(KWTCGameState* game) {
  ++turn;
  currentCountry = kNoCurrentCountry;
  date.AddHours(kHoursPerTurn);
  phase = 0;
  // The copy must come before the shuffle, which draws a new next order from turnOrder; the other
  // way round, the order already drawn would be lost.
  std::memcpy(turnOrder, nextTurnOrder, sizeof turnOrder);
  ShuffleTurnOrder(game);
}

int KWTCGameProgress::GetTurnOrder(int position) const {
  if (position < 0 || position >= kCountryCount) return -1;
  return turnOrder[position];
}

int KWTCGameProgress::GetNextTurnOrder(int position) const {
  if (position < 0 || position >= kCountryCount) return -1;
  return nextTurnOrder[position];
}

int KWTCGameProgress::FindTurnPosition(int country) const {
  for (int position = 0; position < kCountryCount; ++position) {
    if (turnOrder[position] == country) return position;
  }
  // One past the last position, so EndCountryTurn, which searches from position + 1, finds no
  // further country and advances the turn.
  return kTurnPositionAbsent;
}

void KWTCGameProgress::CountPresentTroops(const KWTCGameState* game) {
  const KWTCGameState& data = GameOf(game);
  for (int country = 0; country < kTroopTableCount; ++country) {
    int count = 0;
    const int used = data.GetTroopCount(country);
    for (int index = 0; index < used; ++index) {
      const KWTCTroopRecord& troop = data.GetTroopRecord(country, index);
      // Slots below the count may be unused, so each is tested. A troop with several of the
      // counted bits still adds only one.
      if (troop.IsSlotUsed() && (troop.keyTroopBits & kKeyTroopCountedBits) != 0) ++count;
    }
    keyTroopCounts[country] = static_cast<std::int16_t>(count);
  }
}

// Only ever sets bits; those from an earlier game go away in ResetForNewGame.
void KWTCGameProgress::MarkCapitalOwners(const KWTCGameState* game) {
  const KWTCGameState& data = GameOf(game);
  for (const KWTCBuilding& building : data.buildings) {
    // Only the eight camps have a bit; the owner is stored as country + 1.
    if (building.owner == 0 || building.owner > kCountryCount) continue;
    const KWTCMapCell* cell = data.FindCell(building.column, building.row);
    if (cell == nullptr) continue;
    const KWTCTerrain* terrain = FindTerrainRecord(data.terrains, cell->GetEffectiveTerrain());
    if (terrain == nullptr || terrain->category != kCategoryCapital) continue;
    // Owner 3 is country 2 and sets bit 2, value 4. A second capital of the same owner changes
    // nothing.
    capitalOwnerMask = static_cast<std::uint8_t>(capitalOwnerMask | 1u << (building.owner - 1));
  }
}

int KWTCGameProgress::UpdateCapital(int country, const KWTCGameState* game) {
  if (country < 0 || country >= kCountryCount) return 0;
  const KWTCGameState& data = GameOf(game);
  std::vector<int> homeCapitals;
  data.ListHomeCapitals(country, homeCapitals);
  int chosen = -1;
  int lowestOrder = kNoCapitalOrder;
  for (int index : homeCapitals) {
    const KWTCBuilding& building = data.GetBuilding(index);
    const KWTCMapCell* cell = data.FindCell(building.column, building.row);
    // A building off the map (a damaged record) cannot be a capital.
    if (cell == nullptr) continue;
    // Strictly lower, so on a tie the building listed first wins: orders 5, 2, 2 choose the second
    // entry.
    if (cell->capitalOrder < lowestOrder) {
      lowestOrder = cell->capitalOrder;
      chosen = index;
    }
  }
  if (chosen < 0) {
    capitals[country] = {-1, -1};
    return 0;
  }
  const KWTCBuilding& capital = data.GetBuilding(chosen);
  capitals[country] = {capital.column, capital.row};
  // The shift by one keeps building 0 (answer 1) apart from no capital (answer 0).
  return chosen + 1;
}

// Stops at the first bad field by throwing. The numbers tested without a lower bound are unsigned,
// so an upper bound is enough.
void KWTCGameProgress::CheckStored(const char* fileName) {
  if (phase >= kPhaseCount) ThrowStored(fileName, "フェイズ " + std::to_string(phase));
  // 0-7 and 9 pass, but 8 does not: it means no country only for the player country.
  if (currentCountry >= kCountryCount && currentCountry != kNoCurrentCountry) {
    ThrowStored(fileName, "手番の国 " + std::to_string(currentCountry));
  }
  if (playerCountry > kNoPlayerCountry) ThrowStored(fileName, "プレイヤー国 " + std::to_string(playerCountry));
  if (wetness > kGroundCounterMax || snowCover > kGroundCounterMax) ThrowStored(fileName, "地面の状態");
  for (int position = 0; position < kCountryCount; ++position) {
    // Both orders are checked because NextTurn turns the stored next order into the current one.
    if (turnOrder[position] >= kCountryCount || nextTurnOrder[position] >= kCountryCount) {
      ThrowStored(fileName, "手番順");
    }
  }
  if (weather >= kWeatherCount) ThrowStored(fileName, "天候 " + std::to_string(weather));
  for (const KWTCCapitalPosition& capital : capitals) {
    const bool none = capital.column == -1 && capital.row == -1;
    const bool onGrid =
        capital.column >= 0 && capital.column < kMaxMapSize && capital.row >= 0 && capital.row < kMaxMapSize;
    if (!none && !onGrid) ThrowStored(fileName, "首都の位置");
  }
  // A game saved before its first turn (a campaign between maps) has no date yet: all zero.
  const bool noDateYet = turn == 0 && date.year == 0 && date.month == 0 && date.day == 0 && date.hour == 0;
  // The month is tested before GetDaysInMonth is called, so the day limit is only asked for a
  // month of 1-12.
  if (!noDateYet &&
      (date.month < 1 || date.month > 12 || date.day < 1 || date.day > date.GetDaysInMonth() || date.hour > 23)) {
    ThrowStored(fileName, "日付");
  }
  // Limits each name to 259 characters, so later string reads cannot run past its array.
  for (char* name : userMusicNames) name[kUserMusicNameSize - 1] = '\0';
}

// ---- The game object's queries of the progress record ----

bool KWTCGameState::IsCampaign() const { return progress->gameKind == kGameKindCampaign; }

bool KWTCGameState::IsNight() const {
  const int slot = progress->GetTimeOfDay();
  return slot == 4 || slot == 5;
}

// The game-progress thread sets the player's camp at each turn while the windows read it to draw.
int KWTCGameState::GetPlayerCountry() const {
  // The field must stay a plain byte in the stored record, so the atomic access is made here.
  // Relaxed order is enough for the value itself but does not publish other data written before
  // it.
  return std::atomic_ref<std::uint8_t>(progress->playerCountry).load(std::memory_order_relaxed);
}

void KWTCGameState::SetPlayerCountry(int country) {
  // StartNewTurn passes -1 when no country is active; without this test it would be stored as 255,
  // which CheckStored rejects.
  const bool valid = country >= 0 && country < kCountryCount;
  std::atomic_ref<std::uint8_t>(progress->playerCountry)
      .store(static_cast<std::uint8_t>(valid ? country : kNoPlayerCountry), std::memory_order_relaxed);
}

bool KWTCGameState::IsStopRequested() const { return progress->stopFlag != 0; }

// Appends to the list without emptying it; the answer counts only the entries added by this call.
int KWTCGameState::ListHomeCapitals(int country, std::vector<int>& list) const {
  int count = 0;
  if (country < 0 || country >= kCountryCount) return 0;
  const int stored = country + 1;
  for (int index = 0; index < GetBuildingCount(); ++index) {
    const KWTCBuilding& building = buildings[static_cast<std::size_t>(index)];
    // Both owners must match: a capital taken from another country is not a home capital, and a
    // lost one counts again once it is retaken.
    if (building.kind == kTerrainCapital && building.owner == stored && building.initialOwner == stored) {
      list.push_back(index);
      ++count;
    }
  }
  return count;
}
