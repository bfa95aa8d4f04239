// Merging: the weak troop's choice of a partner and of the free hex beside it to merge from.
#include "ai/think_merge.h"

#include "model/game_state.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/search/search_buildings.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

namespace {

// No neighbour is this expensive to reach.
constexpr int kNoCost = 10000;
// A troop whose full strength counts as 0 machines has ten.
constexpr int kDefaultFullMachines = 10;

}  // namespace

bool KWTCThinkProcActionMerge::Search() {
  KWTCGameState& game = State();
  if (!game.IsFeatureOn(kRuleMerge)) return false;
  const KWTCTroop& self = Troop();
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  const int live = self.CountUnits();
  const int full = self.fullMachines != 0 ? self.fullMachines : kDefaultFullMachines;
  // Half is rounded down: of 7 machines, 3 or fewer may merge. The second test keeps out a troop
  // already at its full strength, such as 4 of 4.
  if (live > weapon.machines / 2 || live >= full) return false;
  if ((self.keyTroopBits & kKeyTroopObjectiveBits) != 0) return false;
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  KWTCMergePartnerSearch partners(country, troop, normalMap_, &Game());
  // The radius grows with the turns allowed: 5 move points give 10 for two turns and 5 for one.
  partners.Scan(self.column, self.row, self.GetMovePoints(&game) * radiusTurns_);
  const KWTCMapSize map{game.mapHeader.width, game.mapHeader.height};
  for (const KWTCHexResult& partner : partners.Results()) {
    int bestCost = kNoCost;
    KWTCHexPos best{-1, -1};
    for (int side = 0; side < kHexDirectionCount; ++side) {
      const KWTCHexPos next = GetNeighbourHex(map, partner.column, partner.row, side);
      if (next.column < 0) continue;
      const int cost = normalMap_->GetCost(next.column, next.row);
      // Negative cost means out of reach, and on equal cost the earlier side stays.
      if (cost < 0 || cost >= bestCost) continue;
      // The acting troop itself does not count as an occupant, so it may merge from where it
      // stands.
      if (game.IsLayerOccupiedByOther(next.column, next.row, weapon.layer, country, troop)) continue;
      // The side towards the partner must be passable, or being neighbours is not enough.
      if (!game.CanCrossSide(partner.column, partner.row, side)) continue;
      bestCost = cost;
      best = next;
    }
    // A partner without a usable neighbour hex gives way to the next result; the first with one is
    // taken.
    if (best.column < 0) continue;
    hex_ = best;
    partner_ = partner.extra;
    machines_ = partner.value;
    return true;
  }
  return false;
}

// The merge command is given only if the move ends on hex_ itself; stopping short merely brings
// the troop closer.
void KWTCThinkProcActionMerge::Perform() { MoveTo(hex_.column, hex_.row, kIntentMerge, partner_, machines_); }
