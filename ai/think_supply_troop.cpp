// The supply troop: staying beside a troop it is supplying, else choosing the troop lowest on fuel.
#include "ai/think_supply_troop.h"

#include <cstdint>

#include "model/game_state.h"
#include "model/map/hex_geometry.h"
#include "model/movement/move_range.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

namespace {

// The search for the neediest troop starts above any fuel.
constexpr int kNoFuel = 10000;

bool IsPresent(const KWTCTroop& troop) { return troop.IsOnMap() && !troop.IsInProduction(); }

// The half is rounded down: with a maximum of 99 the limit is 49, so 48 is low and 49 is not.
bool IsLowOnFuel(const KWTCGameState& game, const KWTCTroop& troop) {
  return troop.fuel < GetMaximumFuel(game, troop) / 2;
}

// A troop worth supplying: some supply slot not empty, or low on fuel.
bool WantsSupply(const KWTCGameState& game, const KWTCTroop& troop) {
  return !troop.IsSupplyStockEmpty(&game) || IsLowOnFuel(game, troop);
}

}  // namespace

int GetMaximumFuel(const KWTCGameState& game, const KWTCTroop& troop) {
  const KWTCWeapon& weapon = game.GetWeapon(troop.weapon);
  // The remainder keeps the arms-set number inside the weapon's table.
  return weapon.armsSets[troop.armsSet % kArmsSetCount].fuel;
}

// Has two outcomes besides finding nothing: a vehicle with a needy troop beside it is marked as
// acted and gets no new mission, otherwise the reachable troop with the least fuel becomes the
// target.
bool KWTCThinkProcActionSupplyTroop::Search() {
  KWTCGameState& game = State();
  KWTCTroop& self = Troop();
  if (self.GetSupplyStock(&game) <= 0) return false;
  // Staying: a troop on the own cell or a neighbour is being supplied here.
  const KWTCMapSize size{game.mapHeader.width, game.mapHeader.height};
  // Direction -1 stands for the vehicle's own cell; the neighbours follow from 0.
  for (int direction = -1; direction < kHexDirectionCount; ++direction) {
    const KWTCHexPos cell =
        direction < 0 ? KWTCHexPos{self.column, self.row} : GetNeighbourHex(size, self.column, self.row, direction);
    // A negative column marks a neighbour beyond the map edge.
    if (cell.column < 0) continue;
    for (int index = 0; index < game.GetTroopCount(country); ++index) {
      if (index == troop) continue;
      const KWTCTroop& other = game.GetTroop(country, index);
      if (!IsPresent(other) || other.column != cell.column || other.row != cell.row) continue;
      if (other.fuel < GetMaximumFuel(game, other) && self.CanSupply(country, index, cell.column, cell.row, &game) &&
          WantsSupply(game, other)) {
        self.SetActed();
        // False although a troop was found: the vehicle stays where it is, so there is no move to
        // perform.
        return false;
      }
    }
  }
  self.mission = KWTCTroopMission(0, 0, 0, 0, 0, 0);
  // Asked for only after the staying check, so a vehicle that stays does not cause its ranges to
  // be built.
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  int chosen = -1;
  int lowest = kNoFuel;
  for (int index = 0; index < game.GetTroopCount(country); ++index) {
    if (index == troop) continue;
    const KWTCTroop& other = game.GetTroop(country, index);
    if (!other.IsSlotUsed() || !self.CanSupply(country, index, other.column, other.row, &game)) continue;
    // A negative cost means out of reach. Equal fuel does not replace the earlier choice: of
    // troops with 40, 25 and 25 the first with 25 is kept.
    if (normalMap_->GetCost(other.column, other.row) < 0 || other.fuel >= lowest) continue;
    if (!WantsSupply(game, other) || HasSupplyMission(index)) continue;
    chosen = index;
    lowest = other.fuel;
  }
  if (chosen < 0) return false;
  const KWTCTroop& target = game.GetTroop(country, chosen);
  self.mission = KWTCTroopMission(kMissionSupply, static_cast<std::int16_t>(target.column),
                                  static_cast<std::int16_t>(target.row), static_cast<std::int16_t>(chosen), 0, 0);
  return true;
}

void KWTCThinkProcActionSupplyTroop::Perform() {
  KWTCGameState& game = State();
  const KWTCTroop& self = Troop();
  // The target is followed by its index, not by the hex stored in the mission, so the vehicle
  // heads for where the troop stands now.
  const int index = self.mission.values[2];
  if (index < 0 || index >= game.GetTroopCount(country)) return;
  const KWTCTroop& target = game.GetTroop(country, index);
  if (!IsPresent(target)) return;
  EnsureMaps();
  const int cost = normalMap_ != nullptr ? normalMap_->GetCost(target.column, target.row) : -1;
  const bool far = cost < 0 || cost > self.GetMovePoints(&game);
  const bool wellSupplied = target.fuel >= GetMaximumFuel(game, target) / 2 && !target.NeedsAmmo(&game);
  // The plain move is kept for a needy target within this turn's reach. A cost of 9 with 6 move
  // points is far, and a target with 40 of 80 fuel and no need of ammunition is well supplied;
  // both use the zone-avoiding move.
  MoveTo(target.column, target.row, far || wellSupplied ? kIntentAvoidZones : kIntentMove, 0, 0);
}
