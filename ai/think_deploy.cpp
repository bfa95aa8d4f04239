// Deployment of guns to firing positions, bridge building at river crossings and the region work.
#include "ai/think_deploy.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ai/region_map.h"
#include "ai/sector_map.h"
#include "ai/think_transport.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/game_types.h"
#include "model/map/building.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/search/search_bridge.h"
#include "model/search/search_markers.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/weapons/weapon.h"

namespace {

// Firing positions lie within 4 hexes of the building they cover, and no other gun of the deployed
// form stands within 4 hexes of one.
constexpr int kDeployRadius = 4;
// A bridge crew needs stock for three days of work.
constexpr int kBridgeStock = 3;

int CurrentTurn(const KWTCGameData& game) { return game.progress->turn; }

// A row × 65536 + column argument of the bridge order.
std::int32_t BridgeArgument(KWTCHexPos hex) { return hex.row * 65536 + hex.column; }

}  // namespace

// ============================== Deployment ==============================

bool KWTCThinkProcActionDeploy::IsSiteFree(int column, int row, int deployedForm) {
  // The probe looks for guns of the deployed form only, so other troops within the radius do not
  // block a site. A foundTroop still 0 after the scan means the site is free.
  KWTCDeploySiteProbe probe(country, deployedForm, false, &Game());
  probe.Scan(column, row, kDeployRadius);
  return probe.foundTroop == 0;
}

// Decides whether a held mission still stands and prepares what Perform does with it. The mission
// values are goal column, goal row, building, turn stamp and deployed form. A stamp of 0 means the
// gun is still on its way; any other stamp is the turn it deployed or last had a target.
bool KWTCThinkProcActionDeploy::Check() {
  KWTCGameData& game = Game();
  KWTCTroop& self = Troop();
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  // A gun already in its deployed form but without this mission is given one on its own hex. The
  // current turn goes in as the stamp, so the code below treats it as deployed rather than
  // travelling.
  if (self.mission.kind != kMissionDeploy && weapon.baseModel != 0 && weapon.IsBelowBase(&game)) {
    self.mission = KWTCTroopMission(
        kMissionDeploy, static_cast<std::int16_t>(self.column), static_cast<std::int16_t>(self.row), kDeployNoBuilding,
        static_cast<std::int16_t>(CurrentTurn(game)), static_cast<std::int16_t>(self.weapon));
  }
  if (self.mission.kind != kMissionDeploy) return false;
  // The building is stored as index + 1, hence the test against 0 and the - 1 on access. Owners
  // are stored as country + 1 in the same way. A building that has changed hands ends the mission.
  const int building = self.mission.values[2];
  if (building != kDeployNoBuilding) {
    if (building <= 0 || building > game.GetBuildingCount()) return false;
    if (game.GetBuilding(building - 1).owner != country + 1) return false;
  }

  // The turn is kept in a signed 16-bit value. Reading it back through an unsigned type keeps
  // turns above 32767 from turning negative in the idle test.
  const int stamp = static_cast<std::uint16_t>(self.mission.values[3]);
  if (stamp != 0) {
    // Deployed: the longest-range arms that the set loads decide whether there is still something to fire.
    int best = -1;
    int bestRange = -1;
    const KWTCArmsSet& set = weapon.armsSets[self.armsSet % kArmsSetCount];
    for (int slot = 0; slot < kArmsSlotCount; ++slot) {
      // Only slots that hold arms and for which the current set loads ammunition count; the others
      // would look empty forever.
      if (weapon.armsSlots[slot].armsId == 0 || set.ammunition[slot] == 0) continue;
      const int range = weapon.GetArmsRange(slot, &game);
      // The strict comparison keeps the first slot on a tie: ranges 3, 5 and 5 choose slot 1.
      if (range > bestRange) {
        best = slot;
        bestRange = range;
      }
    }
    // Running out in this one slot is enough to pack up, even when shorter-range slots still have
    // rounds.
    if (best >= 0 && self.ammunition[best] == 0) {
      transformNow_ = 1;
      return true;
    }
    // A deployed gun fires only from where it stands, so an attack that would need another firing
    // hex is not taken.
    if (FindAttackTarget(targetCountry_, targetTroop_, fireColumn_, fireRow_, slot_) && fireColumn_ == Troop().column &&
        fireRow_ == Troop().row) {
      attack_ = 1;
      // Each target found restarts the idle wait.
      Troop().mission.values[3] = static_cast<std::int16_t>(CurrentTurn(game));
      return true;
    }
    // With a stamp of 10 the gun still waits on turn 18 and packs up on turn 19. Until then the
    // mission holds and Perform merely ends the troop's action.
    if (CurrentTurn(game) > stamp + kDeployIdleTurns) transformNow_ = 1;
    return true;
  }

  // On the way: the gun deploys once it stands in its deployed form.
  const int deployedForm = static_cast<std::uint16_t>(self.mission.values[4]);
  // The transformation has taken place since the order was given. The stamp moves the mission to
  // its deployed stage; attack_ stays 0, so the gun does not fire in this think.
  if (self.weapon == deployedForm) {
    self.mission.values[3] = static_cast<std::int16_t>(CurrentTurn(game));
    return true;
  }
  // The range test has to come first, because the form indexes weaponIdMap here and goes to
  // GetWeapon below.
  if (deployedForm <= 0 || deployedForm >= kWeaponIdLimit || game.weaponIdMap[deployedForm] == 0) return false;
  const KWTCHexPos goal{self.mission.values[0], self.mission.values[1]};
  EnsureMaps();
  // The goal is tested anew while the gun travels: it must still be a hex to stop at, have no
  // other deployed gun near, and be passable for the deployed form's move type, which can differ
  // from the travelling one.
  if (normalMap_ == nullptr || !normalMap_->CanStopAt(goal.column, goal.row)) return false;
  if (!IsSiteFree(goal.column, goal.row, deployedForm)) return false;
  return game.GetMoveCost(goal.column, goal.row, game.GetWeapon(deployedForm).moveType, false) > 0;
}

// Picks an own building at random, then a random cell around it, and records both as a mission.
// Any step that fails ends the search without trying another building or cell.
bool KWTCThinkProcActionDeploy::Search() {
  KWTCGameData& game = Game();
  KWTCTroop& self = Troop();
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  if (weapon.baseModel == 0) return false;
  // A gun already in its deployed form gets no new site here; it only packs up, and Perform then
  // clears its mission.
  if (weapon.IsBelowBase(&game)) {
    transformNow_ = 1;
    return true;
  }
  const int deployedForm = weapon.baseModel;
  const KWTCHexPos capital = game.GetCapitalPos(country);
  // Without a main enemy every building is as near the front as any other.
  const int enemy = game.GetCountry(country).mainEnemy;
  const bool measured = enemy >= 0 && enemy < kCountryCount && game.GetCapitalPos(enemy).column >= 0;
  // Supply distance from the main enemy's capital to the gun itself, the mark against which the
  // buildings are compared.
  const int d0 = measured ? game.GetSupplyDistance(enemy, weapon.moveType, self.column, self.row) : -1;
  std::vector<int> nearer;
  std::vector<int> farther;
  for (int index = 0; index < game.GetBuildingCount(); ++index) {
    const KWTCBuilding& building = game.GetBuilding(index);
    if (building.owner != country + 1) continue;
    if (building.column == capital.column && building.row == capital.row && !game.IsFeatureOn(kRuleBasing)) continue;
    if (!IsSiteFree(building.column, building.row, deployedForm)) continue;
    const int distance = measured ? game.GetSupplyDistance(enemy, weapon.moveType, building.column, building.row) : -1;
    (distance >= 0 && distance < d0 ? nearer : farther).push_back(index);
  }
  const std::vector<int>& list = nearer.empty() ? farther : nearer;
  if (list.empty()) return false;
  const int chosen = list[static_cast<std::size_t>(game.Random(0, static_cast<int>(list.size()) - 1))];
  const KWTCBuilding& building = game.GetBuilding(chosen);
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  // Distances are measured from the own capital or, without one, from the building itself, which
  // makes h 0.
  const KWTCHexPos point = capital.column >= 0 ? capital : KWTCHexPos{building.column, building.row};
  const int h = GetHexDistance(point.column, point.row, building.column, building.row);
  // The collector gets the building's distance from that point, but never less than the radius: a
  // building 9 hexes out gives 9, one 2 hexes out gives 4.
  KWTCDistanceCellCollector cells(point, std::max(h, kDeployRadius), normalMap_, &game);
  cells.Scan(building.column, building.row, kDeployRadius);
  if (cells.GetResultCount() == 0) return false;
  const KWTCHexResult& cell = cells.Results()[static_cast<std::size_t>(game.Random(0, cells.GetResultCount() - 1))];
  if (game.GetMoveCost(cell.column, cell.row, game.GetWeapon(deployedForm).moveType, false) <= 0) return false;
  // The building goes in as index + 1, as Check expects, and the stamp as 0 for a gun on its way.
  self.mission = KWTCTroopMission(kMissionDeploy, cell.column, cell.row, static_cast<std::int16_t>(chosen + 1), 0,
                                  static_cast<std::int16_t>(deployedForm));
  return true;
}

void KWTCThinkProcActionDeploy::Perform() {
  KWTCGameData& game = Game();
  KWTCTroop& self = Troop();
  if (transformNow_ != 0) {
    MoveTo(self.column, self.row, kIntentTransform, 0, 0);
    // Left in place, the old stamp would make the next Check treat the packed-up gun as still
    // deployed.
    Troop().mission = KWTCTroopMission(0, 0, 0, 0, 0, 0);
    return;
  }
  if (self.mission.values[3] == 0) {
    const KWTCHexPos goal{self.mission.values[0], self.mission.values[1]};
    // Arrival and deployment take separate orders: the gun transforms only in a think that already
    // finds it on the goal hex.
    const bool there = self.column == goal.column && self.row == goal.row;
    MoveTo(goal.column, goal.row, there ? kIntentTransform : kIntentMove, 0, 0);
    return;
  }
  if (attack_ == 1) {
    AttackTarget(targetCountry_, targetTroop_, self.column, self.row, slot_);
    return;
  }
  // A waiting gun receives no order, so it is marked as having acted and the progress is stepped
  // here.
  self.flags |= kTroopActed;
  game.StepThinkProgress();
}

// ============================== Bridge building ==============================

bool KWTCThinkProcActionBuildBridge::Check() {
  KWTCGameData& game = Game();
  const KWTCTroop& self = Troop();
  if (self.mission.kind != kMissionBridge) return false;
  EnsureMaps();
  // A negative cost means the work hex cannot be reached, which ends the mission.
  if (normalMap_ == nullptr || normalMap_->GetCost(self.mission.values[0], self.mission.values[1]) < 0) return false;
  const KWTCHexPos bridge = UnpackMissionHex(self.mission.values[2]);
  return game.CanBuildBridgeAt(bridge.column, bridge.row);
}

bool KWTCThinkProcActionBuildBridge::Search() {
  KWTCGameData& game = Game();
  KWTCTroop& self = Troop();
  if (self.GetEngineeringStock(&game) < kBridgeStock) return false;
  const KWTCMoveRange* baseReach = BaseReachMap();
  if (normalMap_ == nullptr || baseReach == nullptr) return false;
  const KWTCRegionMap& regions = sectors_.Regions();
  KWTCBridgeSiteSearch sites(*normalMap_, regions.RegionAt(self.column, self.row), *baseReach, regions, &game);
  sites.Scan(self.column, self.row, self.fuel);
  // The random choice is confined to the leading results that share the same extra value, not the
  // whole list.
  const int n = sites.CountLeadingSameExtra();
  if (n < 1) return false;
  const KWTCHexResult& site = sites.Results()[static_cast<std::size_t>(game.Random(0, n - 1))];
  // The two halves of the result value become two mission values: 0x00120034 gives 0x34 for the
  // bridge hex and 0x12 for the far one. Perform unpacks them in that order.
  self.mission = KWTCTroopMission(kMissionBridge, site.column, site.row, static_cast<std::int16_t>(site.value & 0xFFFF),
                                  static_cast<std::int16_t>((site.value >> 16) & 0xFFFF), 0);
  return true;
}

void KWTCThinkProcActionBuildBridge::Perform() {
  const KWTCTroop& self = Troop();
  const KWTCHexPos bridge = UnpackMissionHex(self.mission.values[2]);
  const KWTCHexPos far = UnpackMissionHex(self.mission.values[3]);
  // The troop goes to the work hex, while the bridge and far hexes travel as order arguments: row
  // 5, column 7 is packed as 327687.
  MoveTo(self.mission.values[0], self.mission.values[1], kIntentBridge, BridgeArgument(bridge), BridgeArgument(far));
}

// ============================== Region work ==============================

bool KWTCThinkProcActionRegionWork::Check() {
  KWTCTroop& self = Troop();
  if (self.mission.kind == kMissionRegionWork) self.mission = KWTCTroopMission(0, 0, 0, 0, 0, 0);
  return false;
}

bool KWTCThinkProcActionRegionWork::Search() {
  KWTCGameData& game = Game();
  const KWTCTroop& self = Troop();
  if (!game.IsFeatureOn(kRuleRegionWork)) return false;
  if ((game.GetWeapon(self.weapon).flags & kWeaponEngineer) == 0 || self.GetEngineeringStock(&game) <= 0) return false;
  const KWTCRegionMap& regions = sectors_.Regions();
  const int region = regions.RegionAt(self.column, self.row);
  // Region numbers start at 1, while RegionInfo counts from 0.
  if (region <= 0 || (regions.RegionInfo(region - 1).bytes[kRegionCapitalFlags] & kRegionHasBigCity) == 0) {
    return false;
  }
  // The work has no list of the region's buildings to choose from, so there is nothing to go to.
  return false;
}

void KWTCThinkProcActionRegionWork::Perform() {
  KWTCTroop& self = Troop();
  // values[3] becomes 1 once the troop stands on its goal, and from then on no order is given.
  if (self.mission.kind != kMissionRegionWork || self.mission.values[3] != 0) return;
  if (self.column == self.mission.values[0] && self.row == self.mission.values[1]) {
    self.mission.values[3] = 1;
    return;
  }
  MoveTo(self.mission.values[0], self.mission.values[1], kIntentAvoidZones, 0, 0);
}
