// Hex searches that collect troops: enemies around a cell, the troops an attacker can attack and those that can fire at
// a cell.
#include "model/search/search_troops.h"

#include "model/game_state.h"
#include "model/map/map_cell.h"
#include "model/rule_switches.h"
#include "model/search/search_rule_tests.h"
#include "model/troops/troop_record.h"

KWTCEnemyTroopSearch::KWTCEnemyTroopSearch(int country, unsigned layerMask, bool collectMode, bool visibleOnly,
                                           bool peaceAllowed, KWTCGameData* game)
    : KWTCHexScanner(game),
      country(country),
      layerMask(layerMask),
      collectMode(collectMode),
      visibleOnly(visibleOnly),
      peaceAllowed(peaceAllowed) {}

void KWTCEnemyTroopSearch::Visit(int column, int row) {
  std::vector<KWTCOccupantEntry> troops;
  state_.ListTroopsAt(column, row, troops);
  for (const KWTCOccupantEntry& entry : troops) {
    if (state_.IsAllied(country, entry.country)) continue;
    if (!peaceAllowed && !state_.IsHostile(country, entry.country)) continue;
    if (visibleOnly && !state_.IsTroopVisible(country, entry.country, entry.troop)) continue;
    const KWTCTroopRecord* other = state_.FindTroopRecord(entry.country, entry.troop);
    if (other == nullptr) continue;
    const int layer = state_.GetWeapon(other->weapon).GetLayer();
    if (layer < 0 || layer >= 32 || (layerMask & (1u << layer)) == 0) continue;
    AddResult(column, row, 0, MakeTroopId(entry.country, entry.troop));
    if (!collectMode) {
      stop = 1;
      return;
    }
  }
}

KWTCAttackableTroopSearch::KWTCAttackableTroopSearch(int country, int troop, int fromColumn, int fromRow, bool moved,
                                                     const KWTCMoveRange* torpedoRange, KWTCGameData* game)
    : KWTCHexScanner(game),
      country(country),
      troop(troop),
      fromColumn(fromColumn),
      fromRow(fromRow),
      moved(moved),
      torpedoRange(torpedoRange) {}

int KWTCAttackableTroopSearch::ScanWeaponReach() {
  // The weapon reach is a combat value; without it there is nothing within reach.
  const auto reachOf = GetSearchRuleTests().getWeaponReach;
  const int reach = reachOf != nullptr ? reachOf(game_, country, troop) : 0;
  return Scan(fromColumn, fromRow, reach);
}

void KWTCAttackableTroopSearch::Visit(int column, int row) {
  // The attack check belongs to the command checks; without it no troop can be attacked.
  const auto canAttack = GetSearchRuleTests().canAttackTarget;
  if (canAttack == nullptr) return;
  std::vector<KWTCOccupantEntry> troops;
  state_.ListTroopsAt(column, row, troops);
  for (const KWTCOccupantEntry& entry : troops) {
    if (canAttack(game_, country, troop, fromColumn, fromRow, entry.country, entry.troop, moved, torpedoRange)) {
      ids.push_back(MakeTroopId(entry.country, entry.troop));
    }
  }
}

KWTCAttackTargetCollector::KWTCAttackTargetCollector(int country, int layer, int targetKind, KWTCGameData* game)
    : KWTCHexScanner(game), country(country), layer(layer), targetKind(targetKind) {}

void KWTCAttackTargetCollector::Visit(int column, int row) {
  // Whether a troop can fire at a distance is a combat value; without it nobody can.
  const auto canFire = GetSearchRuleTests().canFireAt;
  if (canFire == nullptr) return;
  const int distance = GetHexDistance(centreColumn, centreRow, column, row);
  std::vector<KWTCOccupantEntry> troops;
  state_.ListTroopsAt(column, row, troops);
  for (const KWTCOccupantEntry& entry : troops) {
    if (!state_.IsHostile(country, entry.country)) continue;
    if (!canFire(game_, entry.country, entry.troop, distance, layer, targetKind)) continue;
    // With reaction zones (rule 31) a troop that has reacted this order would be left out; the
    // reaction marks belong to the order execution and are never set while the rule is off.
    AddResult(column, row, distance, MakeTroopId(entry.country, entry.troop));
  }
}

int KWTCAttackTargetCollector::Finish() {
  SortByValueAsc();
  return GetResultCount();
}
