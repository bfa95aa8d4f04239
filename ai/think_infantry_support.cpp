// Infantry support: the pick-up by carrier vehicles and the infantry escort.
#include "ai/think_infantry_support.h"

#include <cstdint>

#include "ai/sector_map.h"
#include "ai/think_capture.h"
#include "ai/think_mission_support.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/building.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/search/hex_scanner.h"
#include "model/search/search_buildings.h"
#include "model/search/search_cells.h"
#include "model/search/search_routes.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

namespace {

using think_mission::IsPresent;
using think_mission::NearestOwnTroop;

// Missions of troops on their way to resupply or to replenish.
constexpr int kMissionResupply = 8;
constexpr int kMissionReplenish = 18;
// An escort in a quiet place stays: own strength at least this and twice the enemy's.
constexpr int kQuietStrength = 20;

bool IsInfantry(const KWTCGameState& game, const KWTCTroop& troop) {
  return game.GetWeapon(troop.weapon).weaponType == kWeaponTypeInfantry;
}

// Indices taken from a mission or a caller pass through here first, so a negative index or one
// past the end of the country's list never reaches GetTroop.
bool IsValidTroop(const KWTCGameState& game, int country, int index) {
  return index >= 0 && index < game.GetTroopCount(country);
}

// The troop aboard the carrier (reference = index + 1).
bool IsAboardOf(const KWTCTroop& cargo, int carrier) { return cargo.IsAboard() && cargo.carrier == carrier + 1; }

}  // namespace

// ============================== Pick-up ==============================

bool KWTCThinkProcActionPickUp::Check() {
  const KWTCGameState& game = State();
  const KWTCTroop& self = Troop();
  // The mission lasts only while values[2] still names a present infantry troop; once it is gone
  // or in production, Check fails.
  if (self.mission.kind != kMissionPickUp) return false;
  const int target = self.mission.values[2];
  if (!IsValidTroop(game, country, target)) return false;
  const KWTCTroop& infantry = game.GetTroop(country, target);
  return IsPresent(infantry) && IsInfantry(game, infantry);
}

bool KWTCThinkProcActionPickUp::Search() {
  KWTCGameState& game = State();
  KWTCTroop& self = Troop();
  int chosen = -1;
  // Infantry already in the hold comes before any waiting on the map, so a loaded carrier carries
  // on with its passenger. Cargo references are index + 1, so reference 8 gives index 7, and 0 or
  // less means none was found.
  if (self.HasFlag(kTroopCarrying)) {
    const int reference = self.FindCargoOfType(country, kWeaponTypeInfantry, &game);
    if (reference > 0) chosen = reference - 1;
  }
  if (chosen < 0) {
    EnsureMaps();
    if (normalMap_ == nullptr) return false;
    // Nearness is the carrier's own movement cost, not hex distance, so infantry it cannot reach
    // is passed over. Infantry for which FindPickUpMission returns anything but 0 is left out.
    chosen = NearestOwnTroop(game, country, troop, *normalMap_, [&](int index, const KWTCTroop& candidate) {
      return IsInfantry(game, candidate) && FindPickUpMission(index) == 0;
    });
  }
  if (chosen < 0) return false;
  self.mission = KWTCTroopMission(kMissionPickUp, 0, 0, static_cast<std::int16_t>(chosen), 0, 0);
  return true;
}

// Tries the listed buildings in order and takes the first that yields a common hex, without
// comparing it with later ones. Success also overwrites the infantry's mission, while failure
// leaves it as it was.
KWTCHexPos KWTCThinkProcActionPickUp::FindDropHex(int infantry) {
  KWTCGameState& game = State();
  EnsureMaps();
  if (normalMap_ == nullptr || !IsValidTroop(game, country, infantry)) return {-1, -1};
  KWTCTroop& rider = game.GetTroop(country, infantry);
  const KWTCTroop& self = Troop();
  KWTCHexScanner candidates(&Game());
  ListCaptureBuildings(candidates, 0);
  for (const KWTCHexResult& candidate : candidates.Results()) {
    // The infantry's range is computed outward from the building, not from where the infantry is
    // now, with its whole fuel as budget. The hexes it covers are the candidates for setting it
    // down.
    KWTCMoveRange walk(country, infantry, &Game());
    walk.startColumn = candidate.column;
    walk.startRow = candidate.row;
    walk.budget = rider.fuel;
    walk.markTroops = true;
    walk.Compute();
    KWTCCommonReachCellSearch common(country, self.weapon, *normalMap_, walk, &Game());
    // Without stacking layers the scan starts one hex out, which leaves the building's own hex out
    // of the choice.
    if (!game.IsFeatureOn(kRuleStackingLayers)) common.minimumRadius = 1;
    common.Scan(candidate.column, candidate.row, rider.fuel);
    if (common.bestColumn < 0) continue;
    // values[2] holds the carrier's index and values[4] the building number, index + 1, so that 0
    // can mean no building. Perform reads that number back on later calls.
    rider.mission = KWTCTroopMission(kMissionRide, 0, 0, static_cast<std::int16_t>(troop), 0,
                                     static_cast<std::int16_t>(candidate.extra + 1));
    return {common.bestColumn, common.bestRow};
  }
  return {-1, -1};
}

void KWTCThinkProcActionPickUp::Perform() {
  KWTCGameState& game = State();
  KWTCTroop& self = Troop();
  int infantry = self.mission.values[2];
  if (!IsValidTroop(game, country, infantry)) return;
  // While the infantry is not aboard, its own position is the point to drive to. A passenger
  // replaces this below with a drop hex or a building.
  KWTCHexPos drop{game.GetTroop(country, infantry).column, game.GetTroop(country, infantry).row};
  bool toBuilding = false;
  if (self.HasFlag(kTroopCarrying)) {
    bool riderAboard = IsAboardOf(game.GetTroop(country, infantry), troop);
    if (!riderAboard) {
      // Any occupying troop aboard takes the place of the infantry still waiting elsewhere.
      for (int slot = 0; slot < kCargoSlotCount; ++slot) {
        const KWTCTroop* cargo = game.FindTroopByReference(country, self.GetCargo(slot));
        if (cargo == nullptr || (game.GetWeapon(cargo->weapon).flags & kWeaponMayOccupy) == 0) continue;
        infantry = self.GetCargo(slot) - 1;
        // Building number 0 makes the lookup below yield null, so the substitute passenger gets a
        // building of its own from FindDropHex in this same call.
        game.GetTroop(country, infantry).mission =
            KWTCTroopMission(kMissionRide, 0, 0, static_cast<std::int16_t>(troop), 0, 0);
        // The carrier's mission must follow the substitute, or the next Check would still test the
        // infantry left behind.
        self.mission.values[2] = static_cast<std::int16_t>(infantry);
        riderAboard = true;
        break;
      }
    }
    if (riderAboard) {
      toBuilding = true;
      const KWTCTroop& rider = game.GetTroop(country, infantry);
      const int number = rider.mission.values[4];
      const KWTCBuilding* building =
          number > 0 && number <= game.GetBuildingCount() ? &game.GetBuilding(number - 1) : nullptr;
      // The ride keeps its building while that is ownerless or hostile. Owners are stored as
      // country + 1, so owner 3 is tested as country 2. If the building has changed to a country
      // that is not hostile, a new one is sought.
      if (building == nullptr || (building->owner != 0 && !game.IsHostile(country, building->owner - 1))) {
        drop = FindDropHex(infantry);
        if (drop.column < 0) return;
      } else {
        drop = {building->column, building->row};
      }
    }
  }
  EnsureMaps();
  if (normalMap_ == nullptr) return;
  // Fetched only now because the loop above may have switched infantry to another troop, whose
  // fuel then bounds the search.
  KWTCTroop& rider = game.GetTroop(country, infantry);
  KWTCBaseCellSearch bases(country, infantry, self.weapon, drop, rider.fuel, &Game());
  // A ground carrier, or any carrier without stacking layers, looks from one hex out, so it does
  // not aim for the drop hex itself.
  if (game.GetWeapon(self.weapon).layer == kLayerGround || !game.IsFeatureOn(kRuleStackingLayers)) {
    bases.minimumRadius = 1;
  }
  bases.ScanAround(drop.column, drop.row, rider.fuel);
  KWTCHexPos goal{-1, -1};
  // The first result that the carrier can reach and stop at wins, so the order of the results
  // decides.
  for (const KWTCHexResult& result : bases.Results()) {
    if (normalMap_->CanStopAt(result.column, result.row)) {
      goal = {result.column, result.row};
      break;
    }
  }
  // Without a stop hex near the drop point the carrier holds where it is.
  if (goal.column < 0) return;
  MoveTo(goal.column, goal.row, kIntentMove, 0, 0);
  // MoveTo returns nothing and may end short of the goal, so the position is compared afterwards.
  // Only a carrier that stands on the goal sets values[3] in its passenger's mission.
  if (toBuilding && self.column == goal.column && self.row == goal.row) rider.mission.values[3] = 1;
}

// ============================== Infantry escort ==============================

namespace {

bool NeedsNoResupply(const KWTCTroop& troop) {
  return troop.mission.kind != kMissionResupply && troop.mission.kind != kMissionReplenish;
}

}  // namespace

bool KWTCThinkProcActionEscortInfantry::Check() {
  const KWTCGameState& game = State();
  const KWTCTroop& self = Troop();
  if (self.mission.kind != kMissionEscort) return false;
  const int target = self.mission.values[2];
  if (!IsValidTroop(game, country, target)) return false;
  const KWTCTroop& infantry = game.GetTroop(country, target);
  // Infantry that leaves to resupply or replenish ends the escort, and Search applies the same
  // test, so it is not chosen again meanwhile.
  return IsPresent(infantry) && IsInfantry(game, infantry) && NeedsNoResupply(infantry);
}

bool KWTCThinkProcActionEscortInfantry::Search() {
  KWTCGameState& game = State();
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  KWTCTroop& self = Troop();
  const int kind = GetPrimaryTargetKind(game.GetWeapon(self.weapon).weaponType);
  const int chosen = NearestOwnTroop(game, country, troop, *normalMap_, [&](int index, const KWTCTroop& candidate) {
    // The check for an existing escort is made for this troop's primary target kind.
    return IsInfantry(game, candidate) && NeedsNoResupply(candidate) && FindEscortMission(index, kind) == 0;
  });
  if (chosen < 0) return false;
  self.mission = KWTCTroopMission(kMissionEscort, 0, 0, static_cast<std::int16_t>(chosen), 0, 0);
  return true;
}

void KWTCThinkProcActionEscortInfantry::Perform() {
  int targetCountry = -1;
  int targetTroop = -1;
  int fireColumn = -1;
  int fireRow = -1;
  int slot = -1;
  // A target in reach comes before escorting, and the attack uses up this call, so no move
  // follows.
  if (FindAttackTarget(targetCountry, targetTroop, fireColumn, fireRow, slot)) {
    AttackTarget(targetCountry, targetTroop, fireColumn, fireRow, slot);
    return;
  }
  KWTCGameState& game = State();
  const KWTCTroop& self = Troop();
  const int target = self.mission.values[2];
  if (!IsValidTroop(game, country, target)) return;
  const KWTCTroop& infantry = game.GetTroop(country, target);
  if (!IsPresent(infantry)) return;
  EnsureMaps();
  if (normalMap_ == nullptr) return;
  if (infantry.IsAboard()) {
    const int carrier = infantry.carrier - 1;
    const KWTCTroop* ride = game.FindTroopByReference(country, infantry.carrier);
    // The escort tries to board the same vehicle as its infantry. If that has no room or its hex
    // is no possible stop, the escort stays put.
    if (ride != nullptr && ride->CanLoad(country, troop, country, carrier, &game) &&
        normalMap_->CanStopAt(ride->column, ride->row)) {
      MoveTo(ride->column, ride->row, kIntentBoard, country, carrier);
    }
    return;
  }
  const int kind = GetPrimaryTargetKind(game.GetWeapon(self.weapon).weaponType);
  KWTCHexPos point{infantry.column, infantry.row};
  // For infantry on a capture mission the escort heads for the mission's hex, and the quiet test
  // below is skipped.
  if (infantry.mission.kind == kMissionCapture) {
    point = {infantry.mission.values[0], infantry.mission.values[1]};
  } else {
    const int own = sectors_.KindStrengthAt(0, point.column, point.row, kind);
    const int enemy = sectors_.StrengthAt(2, point.column, point.row, kind);
    // Both conditions must hold: own 24 against enemy 12 stays, own 24 against 13 moves, and own
    // 18 against 0 moves as well.
    if (own >= kQuietStrength && own >= 2 * enemy) return;
  }
  KWTCHexPos goal = point;
  const int movePoints = self.GetMovePoints(&game);
  // A stored escort less than one turn's movement from the point aims for the closest cell the
  // search finds there. Without such a cell, the point itself remains the goal.
  if (self.IsStored() && GetHexDistance(self.column, self.row, point.column, point.row) < movePoints) {
    KWTCClosestToCentreCellSearch closest(country, troop, *normalMap_, &Game());
    closest.Scan(point.column, point.row, movePoints);
    if (closest.bestColumn >= 0) goal = {closest.bestColumn, closest.bestRow};
  }
  MoveTo(goal.column, goal.row, kIntentMove, 0, 0);
}
