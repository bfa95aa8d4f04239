// Return to base: the choice among the allied buildings that garrison the troop's kind, and the move in.
#include "ai/think_return_base.h"

#include <cstdint>
#include <vector>

#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

namespace {

// Moves a troop to a randomly chosen allied building whose terrain record garrisons its service
// class. Search collects the buildings that the normal movement map gives a cost for and stores
// the drawn one in the mission. Check keeps that mission while the building has an allied owner
// and the troop is not yet on its cell. Perform heads there, and enters only when it can do so
// this turn.
const KWTCBuilding* BuildingByNumber(const KWTCGameState& game, int number) {
  if (number <= 0 || number > game.GetBuildingCount()) return nullptr;
  return &game.GetBuilding(number - 1);
}

bool HasAlliedOwner(const KWTCGameState& game, int country, const KWTCBuilding& building) {
  // Owners are numbered from 1 and countries from 0, so the test for 0 must come first: an unowned
  // building would ask about country -1.
  return building.owner != 0 && game.IsAllied(country, building.owner - 1);
}

}  // namespace

bool KWTCThinkProcActionReturnToBase::Check() {
  const KWTCGameState& game = State();
  const KWTCTroop& self = Troop();
  if (self.mission.kind != kMissionReturnToBase) return false;
  const KWTCBuilding* building = BuildingByNumber(game, self.mission.values[2]);
  return building != nullptr && HasAlliedOwner(game, country, *building) &&
         (self.column != building->column || self.row != building->row);
}

bool KWTCThinkProcActionReturnToBase::Search() {
  if (!MayLaunchFromCarrier()) return false;
  KWTCGameState& game = State();
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  KWTCTroop& self = Troop();
  // The admit mask has one bit for each service class; class 3, for example, is tested with 1 << 3
  // = 8.
  const unsigned serviceBit = 1u << game.GetWeapon(self.weapon).GetServiceClass();
  std::vector<int> candidates;
  for (int index = 0; index < game.GetBuildingCount(); ++index) {
    const KWTCBuilding& building = game.GetBuilding(index);
    if (normalMap_->GetCost(building.column, building.row) == -1 || !HasAlliedOwner(game, country, building)) continue;
    const KWTCTerrain* kind = FindTerrainRecord(game.terrains, building.kind);
    if (kind == nullptr || kind->garrisonCapacity <= 0 || (kind->admitMask & serviceBit) == 0) continue;
    if (self.column == building.column && self.row == building.row) continue;
    candidates.push_back(index);
  }
  // A single base is no choice: the troop stays with its row.
  if (candidates.size() < 2) return false;
  const int chosen = candidates[static_cast<std::size_t>(game.Random(0, static_cast<int>(candidates.size()) - 1))];
  // The index is stored plus one, because BuildingByNumber counts from 1: index 0 becomes 1. The
  // position stays 0, as Check and Perform take it from the building.
  self.mission = KWTCTroopMission(kMissionReturnToBase, 0, 0, static_cast<std::int16_t>(chosen + 1), 0, 0);
  return true;
}

void KWTCThinkProcActionReturnToBase::Perform() {
  KWTCGameState& game = State();
  const KWTCTroop& self = Troop();
  const KWTCBuilding* building = BuildingByNumber(game, self.mission.values[2]);
  if (building == nullptr) return;
  EnsureMaps();
  int intent = kIntentMove;
  if (normalMap_ != nullptr && game.IsFeatureOn(kRuleBasing)) {
    const int cost = normalMap_->GetCost(building->column, building->row);
    const int serviceClass = game.GetWeapon(self.weapon).GetServiceClass();
    // Storing needs a route within this turn's movement points and a building that can serve the
    // troop now; otherwise the plain move leads towards it.
    if (cost >= 0 && cost <= self.GetMovePoints(&game) && building->CanServe(country, serviceClass, &game)) {
      intent = kIntentStore;
    }
  }
  MoveTo(building->column, building->row, intent, 0, 0);
}
