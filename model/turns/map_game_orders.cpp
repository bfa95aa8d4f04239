// The game-progress thread's work around orders: the end of a computer troop's order and troops carried away by rivers.
#include "model/game_data.h"
#include "model/map/map_cell.h"
#include "model/movement/move_range.h"
#include "model/troops/troop.h"
#include "model/ui/screen_port.h"
#include "model/ui/ui_messages.h"
#include "model/weapons/weapon.h"

namespace {

// Cell marks of an order that go when it ends.
constexpr std::uint16_t kOrderMarks = 0xcf3f;
constexpr int kEventSweptAway = 17;

bool IsActive(const KWTCGameData& game, int country) {
  if (country < 0 || country >= kCountryCount) return false;
  const KWTCCountry& record = game.GetCountry(country);
  std::uint16_t inPlay = record.inPlayState;
  return record.participation != kCountryAbsent && inPlay == 1;
}

HWND MapWindow() {
  KWTCScreenPort* port = GetScreenPort();
  return port != nullptr ? port->GetMapWindow() : nullptr;
}

}  // namespace

void KWTCGameData::FinishComputerTroopAction() {
  KWTCScreenPort* port = GetScreenPort();
  const std::uint8_t pending = pendingChecks;
  std::uint8_t found = pending;
  if (pending != 0) found |= CheckElimination(true);
  // Troops lost or weakened: the other camps see no longer what those troops saw.
  if ((found & kPendingTroopLossTest) != 0) RecomputeOthersSight();
  ClearCellMarks(kOrderMarks);
  // The acting troop is forgotten: its range (the computer player's own) is no longer in use.
  moveRange = nullptr;
  actingRange.reset();
  UpdateDetectionMarks();
  if (port != nullptr) port->PostInfoPanelReset();

  tqCEvent* redrawn = AcquireRequestEvent();
  PostRequest(MapWindow(), KWTM_MapRefresh, reinterpret_cast<WPARAM>(redrawn), 0, redrawn);
  if (port != nullptr) {
    port->PostPanelTroopRefresh();
    port->PostPanelHexRefresh();
    if (!IsStopRequested()) port->PostPanelTerrainEffect(1);
    port->PostCountryInfoRefresh();
    port->PostTroopListRefresh();
  }
  PostResultsIfChanged(port, pending);
  if (port != nullptr) port->PostConditionRefresh();
  WaitForRequest(redrawn);
  actingFlag = 0;
}

void KWTCGameData::DrownTroopsInRivers() {
  for (int country = 0; country < kCountryCount; ++country) {
    if (!IsActive(*this, country)) continue;
    for (int t = 0; t < GetTroopCount(country); ++t) {
      KWTCTroop& troop = GetTroop(country, t);
      if (!troop.IsOnMap() || troop.IsInProduction() || troop.HasFlag(kTroopNotStanding)) continue;
      const int column = troop.column;
      const int row = troop.row;
      const KWTCMapCell* cell = FindCell(column, row);
      if (cell == nullptr || cell->HasRoad() || cell->HasRail() || !cell->HasRiver()) continue;
      const KWTCTerrain* river = FindTerrainRecord(terrains, cell->GetEffectiveTerrain());
      const KWTCWeapon& weapon = GetWeapon(troop.weapon);
      if (river == nullptr || weapon.moveType >= kMoveTypeCount || river->moveCosts[weapon.moveType] != 0) continue;

      tqCEvent* shown = AcquireRequestEvent();
      PostRequest(MapWindow(), KWTM_MapHighlightTroop, static_cast<WPARAM>(MakeTroopId(country, t)),
                  reinterpret_cast<LPARAM>(shown), shown);
      if (!WaitForRequest(shown)) return;
      // "濁流に流され全滅しました。"
      KWTCScreenPort* port = GetScreenPort();
      if (port != nullptr && port->IsMainWindowShown()) port->ShowEventMessage(kEventSweptAway, country, t);
      // The whole troop is lost: its machines and its strength level go into the turn's figures.
      StatsAddLosses(country, troop.weapon, troop.CountUnits(), troop.GetStrengthLevel(this));
      KWTCCountry& record = GetCountry(country);
      record.ownTroopsDestroyed = record.ownTroopsDestroyed + 1;
      SetOccupant(column, row, GetWeapon(troop.weapon).layer, 0, 0);
      DestroyTroop(country, t);
      MarkCellForRedraw(column, row);
      tqCEvent* redrawn = AcquireRequestEvent();
      PostRequest(MapWindow(), KWTM_MapRedrawHex, PackHex(column, row), reinterpret_cast<LPARAM>(redrawn), redrawn);
      if (!WaitForRequest(redrawn)) return;
    }
  }
}
