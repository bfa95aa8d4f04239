// Hex searches for work sites: buildings to destroy or repair, and the cells a destroy order may aim at.
#include "model/search/search_sites.h"

#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/search/search_rule_tests.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

namespace {

// The weapon flags of engineering troops.
constexpr std::uint16_t kEngineeringFlags = kWeaponFlag100 | kWeaponEngineer;
// Sites the troop cannot reach score from here on, so that every reachable site ranks first.
constexpr std::int32_t kUnreachedSiteScore = 0x40000000;

int CategoryOf(const KWTCGameState& game, int terrain) {
  // The record may be null for an unknown terrain number, and -1 then stands for no category.
  const KWTCTerrain* record = FindTerrainRecord(game.terrains, terrain);
  return record != nullptr ? record->category : -1;
}

bool IsBridgeBuilding(const KWTCGameState& game, const KWTCBuilding& building) {
  // A building's kind is looked up in the terrain table, so bridges are told apart by their
  // terrain category.
  const int category = CategoryOf(game, building.kind);
  return category == kCategoryBridge || category == kCategoryIronBridge;
}

KWTCMapSize MapSizeOf(const KWTCGameState& game) { return {game.mapHeader.width, game.mapHeader.height}; }

}  // namespace

// ---- Buildings to destroy ----

KWTCDestroyBuildingSearch::KWTCDestroyBuildingSearch(int country, int troop, unsigned ownerMask, int ringLimit,
                                                     KWTCMoveRange* range, KWTCGameData* game)
    : KWTCTroopHexScanner(country, troop, range, game), ownerMask(ownerMask), ringLimit(ringLimit) {}

// Each result is the cell the troop would act from; the building it aims at may be on that cell
// or, for a bridge, on a neighbour, and travels in the extra value.
void KWTCDestroyBuildingSearch::Visit(int column, int row) {
  const int cost = Range().GetCost(column, row);
  // Near cells are kept even when the troop cannot reach them, while cells farther out must have a
  // cost of 0 or more. With ringLimit 3, ringCounter values 0 to 2 are near.
  const bool nearRing = ringCounter < ringLimit;
  if (!nearRing && cost < 0) return;
  std::vector<KWTCOccupantEntry> troops;
  state_.ListTroopsAt(column, row, troops);
  for (const KWTCOccupantEntry& entry : troops) {
    // One troop that is neither of this country nor hostile to it rules out the cell, whatever
    // else stands there.
    if (entry.country != country && !state_.IsHostile(country, entry.country)) return;
  }
  const bool groundTroop = weapon->GetLayer() == kLayerGround;
  // Bit n of the mask stands for owner byte n, so mask 0x6 accepts owners 1 and 2. The check
  // against 32 comes first because shifting a 32-bit value by 32 or more is undefined.
  auto inMask = [&](const KWTCBuilding& b) { return b.owner < 32 && (ownerMask & (1u << b.owner)) != 0; };
  KWTCHexPos target{-1, -1};
  const KWTCBuilding* building = state_.FindBuildingAt(column, row);
  // A bridge under a ground troop fails this test on purpose of the last condition and falls
  // through to the neighbour loop, as does a cell with no valid building.
  if (building != nullptr && building->durability > 0 && inMask(*building) &&
      (CategoryOf(state_, building->kind) != kCategoryCapital || IsRuleSwitchOn(kRuleDestroyCapitals)) &&
      !(groundTroop && IsBridgeBuilding(state_, *building))) {
    target = {column, row};
  } else if (groundTroop) {
    // The loop has no early exit, so the last matching direction wins: with bridges in directions
    // 1 and 4, the one in direction 4 becomes the target.
    for (int direction = 0; direction < kHexDirectionCount; ++direction) {
      const KWTCHexPos next = GetNeighbourHex(MapSizeOf(state_), column, row, direction);
      // A negative column marks a neighbour outside the map.
      if (next.column < 0) continue;
      const KWTCBuilding* bridge = state_.FindBuildingAt(next.column, next.row);
      if (bridge == nullptr || !IsBridgeBuilding(state_, *bridge) || bridge->durability == 0 || !inMask(*bridge))
        continue;
      if (state_.HasFriendlyInLayer(next.column, next.row, kLayerGround, country)) continue;
      target = next;
    }
  }
  if (target.column < 0) return;
  std::int32_t score;
  if (nearRing) {
    // The draw is made for every near site, reached or not, so the draws stay in walk order.
    const int jitter = Random(1, 9) * ringLimit / 10;
    // The jitter is a whole number below ringLimit: with ringLimit 5 it runs from 1 * 5 / 10 = 0
    // to 9 * 5 / 10 = 4. A reached near site at cost 3 therefore scores 3 to 7.
    score = cost >= 0 ? cost + jitter : kUnreachedSiteScore + jitter;
  } else {
    // Farther sites carry a fixed surcharge instead of a draw: with ringLimit 5, a cost of 3
    // scores 53.
    score = cost + ringLimit * 10;
  }
  // The target is packed into one number: row 7, column 12 gives 7 * 65536 + 12 = 458764. Dividing
  // by 65536 gives back the row, and the remainder is the column.
  AddResult(column, row, score, target.row * 65536 + target.column);
}

int KWTCDestroyBuildingSearch::Finish() {
  SortByValueAsc();
  return GetResultCount();
}

// ---- Buildings to repair ----

KWTCRepairSiteSearch::KWTCRepairSiteSearch(int country, int troop, KWTCMoveRange* range, KWTCGameData* game)
    : KWTCTroopHexScanner(country, troop, range, game) {}

KWTCHexPos KWTCRepairSiteSearch::CheapestNeighbour(int column, int row, bool skipEngineers, int& cost) const {
  KWTCHexPos best{-1, -1};
  // The output parameter doubles as the running minimum, with -1 for nothing found; the caller
  // gets -1 together with a cell of {-1, -1}.
  cost = -1;
  for (int direction = 0; direction < kHexDirectionCount; ++direction) {
    const KWTCHexPos next = GetNeighbourHex(MapSizeOf(state_), column, row, direction);
    if (next.column < 0) continue;
    const int nextCost = Range().GetCost(next.column, next.row);
    if (nextCost < 0 || (cost >= 0 && nextCost >= cost)) continue;
    if (skipEngineers) {
      KWTCOccupantEntry entry{};
      // The searching troop itself is exempt, so a neighbour it already stands on remains a
      // possible approach.
      if (state_.GetOccupant(next.column, next.row, kLayerGround, entry) && entry.country == country &&
          !(entry.country == country && entry.troop == troop)) {
        const KWTCTroop* other = state_.FindTroop(entry.country, entry.troop);
        // Either one of the two engineering flags is enough to pass over the neighbour.
        if (other != nullptr && (state_.GetWeapon(other->weapon).flags & kEngineeringFlags) != 0) continue;
      }
    }
    best = next;
    cost = nextCost;
  }
  return best;
}

void KWTCRepairSiteSearch::Visit(int column, int row) {
  int cost = Range().GetCost(column, row);
  const bool engineeringVehicle = weapon->weaponType == kWeaponTypeWorkVehicle;
  KWTCHexPos approach{-1, -1};
  int approachCost = -1;
  if (cost < 0) {
    // Only a work vehicle may take on a site it cannot enter, and then only from a reached
    // neighbour.
    if (!engineeringVehicle) return;
    approach = CheapestNeighbour(column, row, false, approachCost);
    if (approach.column < 0) return;
  }
  const KWTCBuilding* building = state_.FindBuildingAt(column, row);
  if (building == nullptr || !building->IsDamaged(&state_)) return;
  const bool ownerless = building->owner == 0;
  // The owner byte is the country number plus 1, so owner 3 is country 2. Owner 0 has to be ruled
  // out first, or the subtraction would ask about country -1.
  const bool allied = !ownerless && !building->IsOwnedBy(country) && state_.IsAllied(country, building->owner - 1);
  if (!ownerless && !building->IsOwnedBy(country) && !allied) return;
  // A bridge needs an approach cell even when the bridge itself is reached. This search replaces
  // any approach found above, because it also passes over cells held by other engineering troops.
  if (IsBridgeBuilding(state_, *building)) {
    approach = CheapestNeighbour(column, row, true, approachCost);
    if (approach.column < 0) return;
  } else if (engineeringVehicle && approach.column < 0 && state_.IsLayerOccupied(column, row, kLayerGround)) {
    approach = CheapestNeighbour(column, row, false, approachCost);
  }
  const int movePoints = troopRecord->GetMovePoints(&state_);
  std::int32_t score;
  if (cost < 0) {
    // A site the troop reaches only next to it: after every reachable site, by the approach cost.
    score = kUnreachedSiteScore + approachCost;
  } else if (cost > movePoints) {
    // The draw shortens a long march to 70-100 percent. With cost 150, 100 move points and draw 80
    // the score is 120 + 100 + 300 = 520. The added 300 keeps such sites behind those within the
    // move points, which reach at most movePoints + 200 after the surcharges below.
    score = cost * Random(70, 100) / 100 + movePoints + 300;
  } else {
    score = cost;
  }
  // At most one of the two surcharges applies, since an allied site has an owner; at equal cost
  // the order is own, allied, ownerless.
  if (ownerless) score += 200;
  if (allied) score += 100;
  // The 1 added keeps cell (0, 0) apart from 0, which means no approach cell. Row 4, column 9
  // gives 4 * 256 + 9 + 1 = 1034; subtract the 1 before splitting it.
  const std::int32_t extra = approach.column >= 0 ? approach.row * 256 + approach.column + 1 : 0;
  AddResult(column, row, score, extra);
}

int KWTCRepairSiteSearch::Finish() {
  SortByValueAsc();
  return GetResultCount();
}

// ---- Destroy-order targets ----

KWTCDestroyTargetSearch::KWTCDestroyTargetSearch(int country, int troop, KWTCHexPos centre, int slot,
                                                 KWTCGameData* game)
    : KWTCHexScanner(game), country(country), troop(troop), centre(centre), slot(slot) {}

int KWTCDestroyTargetSearch::ScanSlotReach() {
  // The slot's reach is a combat value; without it nothing is within reach.
  const auto reachOf = GetSearchRuleTests().getSlotReach;
  return Scan(centre.column, centre.row, reachOf != nullptr ? reachOf(game_, country, troop, slot) : 0);
}

void KWTCDestroyTargetSearch::Visit(int column, int row) {
  // The destroy order decides what it may aim at; without it no cell is a target.
  const auto isTarget = GetSearchRuleTests().isDestroyTargetHex;
  if (isTarget == nullptr || !isTarget(game_, country, troop, slot, column, row)) return;
  AddResult(column, row, 0, 0);
  // The cell is recorded before the walk is stopped, so a probe still has its one hit in the
  // results.
  if (stopAtFirst) stop = 1;
}

int KWTCDestroyTargetSearch::Finish() { return GetResultCount(); }

KWTCSlotDestroyTargetSearch::KWTCSlotDestroyTargetSearch(int country, int troop, KWTCHexPos centre, int slot,
                                                         KWTCGameData* game)
    : KWTCDestroyTargetSearch(country, troop, centre, slot, game) {
  // The weapon is looked up from the troop's record here, so the country and troop must already
  // name an existing troop when the search is built.
  const KWTCWeapon& weapon = state_.GetWeapon(state_.GetTroop(country, troop).weapon);
  armsRange = weapon.GetArmsRange(slot, &state_);
  // Arms that fire at a neighbour (flag 0x01) and nuclear arms (kind 12) may aim from ring 1 on.
  const bool near = (weapon.GetArmsFlags(slot, &state_) & 0x01) != 0 || weapon.GetArmsKind(slot, &state_) == 12;
  minimumRadius = near ? 0 : 2;
}

int KWTCSlotDestroyTargetSearch::ScanSlotRange() {
  // A slot without a positive range answers 0 and starts no walk.
  if (armsRange <= 0) return 0;
  return Scan(centre.column, centre.row, armsRange);
}
