// Starting and stopping a map game, and the gates that menus and windows ask while one runs.
#include <cstring>
#include <vector>

#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_bit_mask.h"
#include "model/map/map_cell.h"
#include "model/map/map_text.h"
#include "model/movement/move_range.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "model/turns/game_progress_thread.h"
#include "model/turns/turn_stats.h"
#include "platform/sync.h"

namespace {

// Takes part and is still in play.
bool IsActiveCountry(const KWTCGameData& game, int country) {
  if (country < 0 || country >= kCountryCount) return false;
  const KWTCCountry& record = game.GetCountry(country);
  std::uint16_t inPlay = record.inPlayState;
  return record.participation != kCountryAbsent && inPlay == 1;
}

// Civilians count as active: only camps that do not take part lose their troops.
bool IsActiveOccupant(const KWTCGameData& game, int country) {
  return country == kCiviliansCountry || IsActiveCountry(game, country);
}

// A new game: what belongs to countries that do not take part leaves the map.
void RemoveInactiveCountries(KWTCGameData& game) {
  bool active[kCountryCount];
  for (int c = 0; c < kCountryCount; ++c) active[c] = IsActiveCountry(game, c);

  for (int c = 0; c < kCountryCount; ++c) {
    if (active[c]) continue;
    for (int t = 0; t < kTroopSlotCount; ++t) std::memset(&game.GetTroopRecord(c, t), 0, sizeof(KWTCTroopRecord));
    game.troopCounts[c] = 0;
  }

  const int width = game.mapHeader.width;
  const int height = game.mapHeader.height;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      KWTCCellOccupancy* cell = game.FindOccupancy(column, row);
      if (cell == nullptr) continue;
      for (int layer = 0; layer < kCellLayerCount; ++layer) {
        int standing = cell->standingCountry[layer] - 1;
        if (cell->standingCountry[layer] != 0 && !IsActiveOccupant(game, standing)) {
          cell->standingCountry[layer] = 0;
          cell->standingTroop[layer] = 0;
        }
        // Troops in production of such a country go as well, or their empty records would stay
        // entered on the cell.
        int producing = cell->productionCountry[layer] - 1;
        if (cell->productionCountry[layer] != 0 && !IsActiveOccupant(game, producing)) {
          cell->productionCountry[layer] = 0;
          cell->productionTroop[layer] = 0;
        }
      }
    }
  }

  for (KWTCBuilding& building : game.buildings) {
    if (building.owner == 0) continue;
    int owner = building.owner - 1;
    if (IsActiveCountry(game, owner)) {
      for (KWTCGarrisonSlot& slot : building.garrison) {
        int stored = slot.country;
        if (stored == 0) continue;
        int country = stored - 1;
        if (country < kCountryCount && !active[country]) {
          slot = KWTCGarrisonSlot{};
        } else if (!game.IsAllied(owner, country)) {
          const int troop = slot.troop;
          slot = KWTCGarrisonSlot{};
          game.EraseTroop(country, troop);
        }
      }
      continue;
    }
    building.owner = 0;
    const KWTCTerrain* kind = FindTerrainRecord(game.terrains, building.kind);
    const KWTCTerrain* city = FindTerrainRecord(game.terrains, kTerrainLargeCity);
    if (kind != nullptr && kind->category == kCategoryCapital && city != nullptr) {
      building.kind = static_cast<std::uint8_t>(kTerrainLargeCity);
      building.durability = city->durability;
      building.occupationPoints = city->occupationValue;
      KWTCMapCell* cell = game.FindCell(building.column, building.row);
      if (cell != nullptr) {
        cell->terrain = static_cast<std::uint8_t>(kTerrainLargeCity);
        cell->tile = city->tile;
      }
    }
    for (KWTCGarrisonSlot& slot : building.garrison) {
      // A garrisoned troop of an active country is erased; every slot is cleared.
      const int stored = slot.country;
      const int troop = slot.troop;
      slot = KWTCGarrisonSlot{};
      if (stored != 0 && stored - 1 < kCountryCount && active[stored - 1]) game.EraseTroop(stored - 1, troop);
    }
  }

  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      KWTCMapCell* cell = game.FindCell(column, row);
      if (cell == nullptr || cell->territory == 0) continue;
      int owner = cell->territory - 1;
      if (owner < kCountryCount && !active[owner]) cell->ClearTerritory();
    }
  }

  // Labels to take: 1 while some victory label stands on a building that is ownerless or belongs
  // to a country the camp is not allied with.
  std::vector<int> labelOwners;  // 0 none, else country + 1
  for (int slot = 0; slot < kMapLabelCount; ++slot) {
    const KWTCMapLabel& label = game.mapLabels[static_cast<std::size_t>(slot)];
    if (!label.IsUsed() || label.victory != 1) continue;
    const KWTCBuilding* building = game.FindBuildingAt(label.column, label.row);
    if (building == nullptr) continue;
    labelOwners.push_back(building->owner);
  }
  for (int c = 0; c < kCountryCount; ++c) {
    if (!active[c]) continue;
    std::int32_t toTake = 0;
    for (int owner : labelOwners) {
      if (owner == 0 || !game.IsAllied(c, owner - 1)) toTake = 1;
    }
    game.GetCountry(c).labelsToTake = toTake;
  }

  game.progress->CountPresentTroops(&game);
  game.progress->MarkCapitalOwners(&game);
  for (int c = 0; c < kCountryCount; ++c) game.progress->UpdateCapital(c, &game);
  game.progress->SetStartDate(&game);
}

}  // namespace

void KWTCGameData::StartSession() {
  nextCampaignMap = -1;
  for (KWTCCountryCache& cache : countryCaches) cache.valid = 0;
  lastAttacker = 0xFF;
  redrawMask = std::make_unique<KWTCMapBitMask>();
  redrawMask->Fill();
  lastTroopChosen = -1;
  lastBuildingChosen = -1;

  if (progress->turn > 0) {
    // A loaded game: the player country must be one the user plays.
    int player = GetPlayerCountry();
    if (!IsUserCountry(player)) {
      int start = player >= 0 && player < kCountryCount ? player : 0;
      for (int i = 1; i <= kCountryCount; ++i) {
        int candidate = (start + i) % kCountryCount;
        if (IsActiveCountry(*this, candidate) && IsUserCountry(candidate)) {
          SetPlayerCountry(candidate);
          break;
        }
      }
    }
  } else {
    RemoveInactiveCountries(*this);
  }

  gameUnchanged = 0;
  thinkTotal = 0;
  thinkDone = 0;
  thinkReported = 0;
  DropSupplyDistanceCaches();
  for (int c = 0; c < kTroopTableCount; ++c) BuildTroopList(c, 0, false);
  // No order of the previous game is left half done.
  actingFlag = 0;
  phaseDelegated = 0;
  orderEntry = 0;
  marchSelectionMode = 0;
  routeEntryMode = 0;
  selectionList.clear();
  pendingChecks = 0;

  // The running flag is set before the thread starts, so that the thread's first requests find
  // the game running and are posted rather than answered at once.
  mapGameRunning = 1;
  if (progressThread == nullptr) {
    progressThread = new KWTCGameProgressThread(this);
    progressThread->Start();
  }
}

void KWTCGameData::StopSession() {
  searchLayerView = 0xFF;
  troopLayerView = 0xFF;
  ReleaseAllWaits();
  ReleaseProgressWait();
  ReleaseMapDrawWait();

  if (progressThread != nullptr) {
    progressThread->StopAndWait(INFINITE);
    delete progressThread;
    progressThread = nullptr;
  }

  // The per-game data, now that no thread uses it.
  buildings.clear();
  ClearMapLabels();
  trenches.clear();
  turnStats.clear();
  for (int c = 0; c < kCountryCount; ++c) {
    for (int t = 0; t < kTroopSlotCount; ++t) std::memset(&GetTroopRecord(c, t), 0, sizeof(KWTCTroopRecord));
    troopCounts[c] = 0;
  }
  // The acting troop's movement range and the cached route maps.
  moveRange = nullptr;
  actingRange.reset();
  sightMap.reset();
  detectionMap.reset();
  FreeSupplyDistanceCaches();
  redrawMask.reset();
}

bool KWTCGameData::ReleaseAllWaits() {
  if (progressThread != nullptr) progressThread->RequestStop();
  SignalHumanTurnEnd(0);
  SignalHumanProductionEnd(0);
  {
    std::lock_guard<std::mutex> hold(waits.lock);
    KWTCPhaseWait& wait = waits.interruptAnswer;
    if (wait.armed) {
      wait.answered = true;
      wait.answer = 1;
      SetEvent(wait.event.GetHandle());
    }
  }
  mapGameRunning = 0;
  waitingForUser = 0;
  phaseDelegated = 0;
  thinkInterruptRequested = 0;
  return IsGameThreadEnded();
}

bool KWTCGameData::IsGameThreadEnded() const { return progressThread == nullptr || progressThread->IsFinished(); }

bool KWTCGameState::CanAcceptCommand() const {
  if (mapGameRunning == 0) return true;
  if (waitingForUser != 0) return orderEntry == 0 && marchSelectionMode == 0;
  return IsThinkInterruptRequested();
}

bool KWTCGameState::CanInterruptGame() const { return mapGameRunning != 0 && CanAcceptCommand() && battleRunning == 0; }

bool KWTCGameState::IsThinkInterruptRequested() const { return mapGameRunning != 0 && thinkInterruptRequested != 0; }

int KWTCGameState::GetListWidth() const { return options.charSizeBig == 1 ? 344 : 280; }
