// Replenishment: whether a refit is wanted and affordable, the choice of the refitting building and
// the move there.
#include "ai/think_replenish.h"

#include <cstdint>

#include "model/country.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/search/search_buildings.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

namespace {

// A troop's strength level runs from 0 to this.
constexpr int kFullLevel = 10;

// Building numbers start at 1, so number 1 is index 0; 0 and numbers past the count give null.
const KWTCBuilding* BuildingByNumber(const KWTCGameState& game, int number) {
  if (number <= 0 || number > game.GetBuildingCount()) return nullptr;
  return &game.GetBuilding(number - 1);
}

}  // namespace

// Either of two needs is enough: missing machines under the refit rule or lost strength under the
// repair rule. Search asks with the half threshold and Check with the full one, so a troop sets
// out only when badly worn but then keeps its mission until it is whole.
bool KWTCThinkProcActionReplenish::IsAffordable(bool full) const {
  const KWTCGameState& game = State();
  const KWTCTroop& self = Troop();
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  const int share = full ? 1 : 2;
  const int machines = weapon.machines;
  if (machines <= 0) return false;
  const int live = self.CountUnits();
  const int complete = self.fullMachines == 0 ? 10 : self.fullMachines;
  const std::int32_t money = game.GetCountry(country).money;
  // With 10 machines, 6 live ones count as a lack when full is set (6 < 10) but not otherwise (6 <
  // 5 fails). The cost must stay below the money; an equal sum is not enough.
  if (game.IsFeatureOn(kRuleRefit) && live < complete && live < machines / share &&
      WeaponCost(weapon, machines - live, machines) < money) {
    return true;
  }
  if (game.IsFeatureOn(kRuleRepair)) {
    const int level = self.GetStrengthLevel(&game);
    // Multiplying before dividing keeps the precision: complete 6 of 10 machines gives a limit of
    // 6 * 10 / 10 = 6 when full is set, and 6 * 5 / 10 = 3 otherwise.
    if (level < complete * (kFullLevel / share) / machines &&
        WeaponCost(weapon, kFullLevel - level, kFullLevel) < money) {
      return true;
    }
  }
  return false;
}

bool KWTCThinkProcActionReplenish::Check() {
  const KWTCGameState& game = State();
  const KWTCTroop& self = Troop();
  if (self.mission.kind != kMissionReplenish || !IsAffordable(true)) return false;
  const KWTCBuilding* building = BuildingByNumber(game, self.mission.values[2]);
  return building != nullptr && building->CanAdmit(country, game.GetWeapon(self.weapon).GetServiceClass(), &game);
}

bool KWTCThinkProcActionReplenish::Search() {
  if (!IsAffordable(false)) return false;
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  KWTCTroop& self = Troop();
  KWTCServiceBuildingSearch search(country, troop, false, normalMap_, &Game());
  search.keepBest = 1;
  // The whole fuel is the limit here, not one turn's movement, so the building may lie several
  // turns away.
  search.reach = self.fuel;
  search.ScanFromTroop();
  if (search.GetResultCount() == 0) return false;
  const KWTCHexResult& best = search.Results()[0];
  // The building number goes into values[2], where Check and Perform look it up again.
  self.mission =
      KWTCTroopMission(kMissionReplenish, best.column, best.row, static_cast<std::int16_t>(best.extra), 0, 0);
  return true;
}

void KWTCThinkProcActionReplenish::Perform() {
  KWTCGameState& game = State();
  KWTCTroop& self = Troop();
  const KWTCBuilding* building = BuildingByNumber(game, self.mission.values[2]);
  if (building == nullptr) return;
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  if (self.IsStored()) {
    const KWTCBuilding* home = game.FindBuildingAt(self.column, self.row);
    if (home != nullptr && home->CanRefit(country, weapon, &game)) {
      // The troop already sits in a building that can refit it, so it is marked as having acted
      // and stays there.
      self.SetActed();
      return;
    }
  }
  EnsureMaps();
  if (normalMap_ == nullptr) return;
  const int movePoints = self.GetMovePoints(&game);
  const bool basing = game.IsFeatureOn(kRuleBasing);
  const int cost = normalMap_->GetCost(building->column, building->row);
  KWTCHexPos goal{building->column, building->row};
  int intent = kIntentMove;
  if (cost < 0 || cost > movePoints) {
    // Out of reach this turn: the best refitting building with room within the movement points.
    KWTCServiceBuildingSearch near(country, troop, true, normalMap_, &Game());
    near.keepBest = 1;
    near.reach = movePoints;
    near.ScanFromTroop();
    if (near.GetResultCount() > 0) {
      const KWTCHexResult& best = near.Results()[0];
      // Only this move's goal changes; the mission still names the building chosen by Search. When
      // nothing is found, the troop heads for that one with a plain move.
      goal = {best.column, best.row};
      if (basing && best.value <= movePoints) intent = kIntentStore;
    }
  } else if (basing) {
    intent = kIntentStore;
  }
  MoveTo(goal.column, goal.row, intent, 0, 0);
}
