// The tests of the troop command objects: store, board, occupy, merge, split, transform and disband.
#include "model/commands/troop_action.h"

#include "model/campaign/campaign_data.h"
#include "model/commands/command_detail.h"
#include "model/game_data.h"
#include "model/movement/move_range.h"
#include "model/troops/troop_access.h"

namespace {

// Without a range a step may cost up to this much.
constexpr int kDefaultStepBudget = 100;
// The campaign side holds at most this many troops on the map and in its pool together.
constexpr int kCampaignHeldTroopLimit = 499;

// The neighbours of the cell in direction order that the troop can step to: on the map, entered
// for at most the budget, across an open side (and a usable bridge for a ground troop), and
// accepted by the test.
template <typename Accept>
bool CollectSteps(const KWTCGameData& game, int country, int troop, std::vector<KWTCHexPos>& list, int column, int row,
                  const KWTCMoveRange* range, Accept&& accept) {
  // The troop is fetched without a null check, so callers must first make sure with FindTroop that
  // it exists.
  const KWTCWeapon& weapon = game.GetTroop(country, troop).GetWeaponRecord(&game);
  const int budget = range != nullptr ? range->budget : kDefaultStepBudget;
  bool found = false;
  for (int direction = 0; direction < kHexDirectionCount; ++direction) {
    const KWTCHexPos cell = GetNeighbourHex(command_detail::MapSizeOf(game), column, row, direction);
    if (cell.column < 0) continue;
    const int cost = game.GetMoveCost(cell.column, cell.row, weapon.moveType, true);
    // A cost of 0 or less means the cell cannot be entered. With a budget of 6, a cost of 6 still
    // passes and 7 does not.
    if (cost <= 0 || cost > budget) continue;
    if (!accept(cell)) continue;
    if (!game.CanCrossSide(column, row, direction)) continue;
    // Only troops on the ground layer depend on a bridge; for other layers the open side is
    // enough.
    if (weapon.layer == kLayerGround && !game.CanCrossBridge(column, row, direction, country)) continue;
    list.push_back(cell);
    found = true;
  }
  return found;
}

}  // namespace

KWTCTroopAction::KWTCTroopAction(int country, int troop, KWTCGameData* game)
    : country(country), troop(troop), actingCountry(country), game_(troop_detail::MutableGameOf(game)) {}

bool KWTCTroopAction::CanDo(int /*column*/, int /*row*/, int /*moved*/) { return false; }

void KWTCTroopAction::Execute(int /*first*/, int /*second*/) {}

bool KWTCTroopAction::IsBlockedAt(int column, int row) const {
  return command_detail::IsBlockedFor(game_, country, troop, column, row);
}

// Storing needs the basing rule, a building on the asked cell and no hostile troop in the way. A
// troop already stored in that building passes without asking whether the building can serve it.
bool KWTCStoreAction::CanDo(int column, int row, int /*moved*/) {
  const KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr || !game_.IsFeatureOn(kRuleBasing)) return false;
  const KWTCBuilding* building = game_.FindBuildingAt(column, row);
  if (building == nullptr) return false;
  const KWTCWeapon& weapon = record->GetWeaponRecord(&game_);
  // With layered stacking only a hostile troop on the weapon's own layer is in the way; without it
  // any hostile troop on the cell is.
  const bool hostileHere = game_.IsFeatureOn(kRuleStackingLayers)
                               ? game_.IsLayerHostile(record->column, record->row, weapon.layer, actingCountry)
                               : game_.HasHostileTroopAt(record->column, record->row, actingCountry);
  if (hostileHere) return false;
  if (record->IsStored() && record->column == column && record->row == row) return true;
  return building->CanServe(actingCountry, weapon.GetServiceClass(), &game_);
}

// Does nothing for a troop that is already stored, so a second call cannot add it to the garrison
// twice.
void KWTCStoreAction::Execute(int /*first*/, int /*second*/) {
  KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr || record->IsStored()) return;
  KWTCBuilding* building = game_.FindBuildingAt(record->column, record->row);
  if (building == nullptr) return;
  const int layer = command_detail::LayerOf(game_, country, troop);
  // Read before the garrison changes anything, because both outcomes below depend on where the
  // troop stood.
  const bool onLayer = game_.IsTroopOnLayer(record->column, record->row, layer, country, troop);
  if (building->AddToGarrison(country, troop, &game_)) {
    record->flags |= kTroopStored;
    // The layer is cleared only if this troop held it; otherwise another troop's place would be
    // wiped.
    if (onLayer) game_.SetOccupant(record->column, record->row, layer, 0, 0);
    return;
  }
  // A full garrison leaves the troop on its layer; a layer another troop holds is never taken over.
  if (!onLayer && !game_.IsLayerOccupiedByOther(record->column, record->row, layer, country, troop)) {
    game_.SetOccupant(record->column, record->row, layer, country + 1, troop);
  }
}

// Looks for a carrier first among the troops on the cell, then in the garrison there.
// CanLoadNested decides for each candidate, and the first that accepts settles the answer.
bool KWTCBoardAction::CanDo(int column, int row, int /*moved*/) {
  const KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr) return false;
  const KWTCWeapon& weapon = record->GetWeaponRecord(&game_);
  // On layers up to 2 the weapon needs the boarding flag; weapons on higher layers pass without
  // it.
  if (weapon.layer <= 2 && (weapon.flags & kWeaponBoarding) == 0) return false;
  std::vector<KWTCOccupantEntry> troops;
  game_.ListTroopsAt(column, row, troops);
  for (const KWTCOccupantEntry& entry : troops) {
    // The troop may itself be in the list, as it can stand on this very cell, and must not be
    // offered as its own carrier.
    if (entry.country != actingCountry || (entry.country == country && entry.troop == troop)) continue;
    if (game_.GetTroop(entry.country, entry.troop).CanLoadNested(country, troop, entry.country, entry.troop, &game_)) {
      return true;
    }
  }
  troops.clear();
  game_.ListGarrisonAt(column, row, troops);
  for (const KWTCOccupantEntry& entry : troops) {
    if (entry.country != country || entry.troop == troop) continue;
    if (game_.GetTroop(entry.country, entry.troop).CanLoadNested(country, troop, entry.country, entry.troop, &game_)) {
      return true;
    }
  }
  return false;
}

void KWTCBoardAction::Execute(int carrierCountry, int carrier) {
  KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr) return;
  // The carrier field holds the index plus 1, so that 0 can mean none: carrier 7 is stored as 8.
  // Boarding the same carrier again changes nothing.
  if (record->IsAboard() && record->carrier == carrier + 1) return;
  KWTCTroop* carrierRecord = game_.FindTroop(carrierCountry, carrier);
  const int layer = command_detail::LayerOf(game_, country, troop);
  const bool onLayer = game_.IsTroopOnLayer(record->column, record->row, layer, country, troop);
  // LoadCargo must stay last in this condition: it changes the carrier's cargo, and the earlier
  // tests make sure that a carrier exists and is not the troop itself.
  if (carrierRecord == nullptr || (carrierCountry == country && carrier == troop) ||
      !carrierRecord->LoadCargo(country, troop, &game_)) {
    // A troop that left its shelter to board and was refused must not end up nowhere.
    if (!onLayer && !record->IsAboard() && !record->IsStored() &&
        !game_.IsLayerOccupiedByOther(record->column, record->row, layer, country, troop)) {
      game_.SetOccupant(record->column, record->row, layer, country + 1, troop);
    }
    return;
  }
  // The troop's own side of the link is written only after the carrier has accepted it, so a
  // refusal leaves the two records in agreement.
  record->BoardCarrier(carrierCountry, carrier, &game_);
  // A troop aboard no longer stands on the cell, so its layer is freed, but only if it was the one
  // holding it.
  if (onLayer) game_.SetOccupant(record->column, record->row, layer, 0, 0);
}

bool KWTCOccupyAction::CanDo(int column, int row, int /*moved*/) {
  const KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr || IsBlockedAt(column, row)) return false;
  if ((record->GetWeaponRecord(&game_).flags & kWeaponMayOccupy) == 0) return false;
  const KWTCBuilding* building = game_.FindBuildingAt(column, row);
  if (building == nullptr) return false;
  // Owner 0 means no owner, and testing it first keeps the subtraction from giving country -1. An
  // ownerless building or one of a country that is not allied can be taken.
  if (building->owner == 0 || !game_.IsAllied(actingCountry, building->owner - 1)) return true;
  // The country's own building is a target only under the rule of occupation in steps, while its
  // points are below the full value of its terrain kind. With 60 of 100 points it passes, with 100
  // it does not.
  if (building->IsOwnedBy(actingCountry)) {
    const KWTCTerrain* kind = FindTerrainRecord(game_.terrains, building->kind);
    return game_.IsFeatureOn(kRuleOccupationSteps) && kind != nullptr &&
           building->occupationPoints < kind->occupationValue;
  }
  // An allied building is taken only in the allied-building mode with attacks on allies.
  return alliedBuildingMode != 0 && game_.IsFeatureOn(kRuleAttackAllies);
}

bool KWTCMergeAction::IsPartner(int partnerCountry, int partner) const {
  const KWTCTroop* record = game_.FindTroop(country, troop);
  const KWTCTroop* other = game_.FindTroop(partnerCountry, partner);
  if (record == nullptr || other == nullptr || partnerCountry != country || partner == troop) return false;
  if (record->HasFlag(kTroopCarrying) || other->HasFlag(kTroopCarrying)) return false;
  const KWTCWeapon& weapon = record->GetWeaponRecord(&game_);
  // A weapon with fewer than two machines has no room for merging.
  if (weapon.machines < 2) return false;
  // The partner must have room: with a weapon of 10 machines, one with 9 live machines qualifies
  // and one with 10 does not. This troop's own key-troop bits are not tested here but in CanDo.
  return other->keyTroopBits == 0 && other->CountUnits() < weapon.machines && other->weapon == record->weapon &&
         other->armsSet == record->armsSet;
}

bool KWTCMergeAction::CollectPartnerHexes(std::vector<KWTCHexPos>& list, int column, int row,
                                          const KWTCMoveRange* range) const {
  // CollectSteps fetches the troop unchecked, so a missing one has to be turned away here.
  if (game_.FindTroop(country, troop) == nullptr) return false;
  const int layer = command_detail::LayerOf(game_, country, troop);
  return CollectSteps(game_, country, troop, list, column, row, range, [&](KWTCHexPos cell) {
    KWTCOccupantEntry entry{};
    // The entry is read only when GetOccupant reports an occupant; otherwise it holds no partner.
    return game_.GetOccupant(cell.column, cell.row, layer, entry) && IsPartner(entry.country, entry.troop);
  });
}

// Tests the troop itself first, then needs at least one partner within a step of the cell. The
// collected cells are dropped, as only the answer matters here.
bool KWTCMergeAction::CanDo(int column, int row, int /*moved*/) {
  const KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr || record->HasFlag(kTroopCarrying) || IsBlockedAt(column, row)) return false;
  if (record->keyTroopBits != 0 || !game_.IsFeatureOn(kRuleMerge)) return false;
  std::vector<KWTCHexPos> cells;
  return CollectPartnerHexes(cells, column, row, game_.actingRange.get());
}

bool KWTCSplitAction::CollectFreeHexes(std::vector<KWTCHexPos>& list, int column, int row,
                                       const KWTCMoveRange* range) const {
  if (game_.FindTroop(country, troop) == nullptr) return false;
  // IsBlockedAt counts only troops the acting country sees, so a cell with a hidden troop stays in
  // the list. Execute meets that case and reveals the troop instead of splitting.
  return CollectSteps(game_, country, troop, list, column, row, range,
                      [&](KWTCHexPos cell) { return !IsBlockedAt(cell.column, cell.row); });
}

bool KWTCSplitAction::CanDo(int column, int row, int /*moved*/) {
  const KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr || !game_.IsFeatureOn(kRuleSplit) || IsBlockedAt(column, row)) return false;
  // A split adds a troop to the country, so a country at its limit cannot split.
  if (game_.CountTroops(country) >= game_.GetTroopLimit(country)) return false;
  if (game_.IsCampaign() && country == game_.GetCampaignSide() &&
      game_.CountTroops(country) + game_.campaign->CountHeldTroops() > kCampaignHeldTroopLimit) {
    return false;
  }
  if (record->HasFlag(kTroopCarrying) || record->GetWeaponRecord(&game_).machines == 1) return false;
  // Two live machines are the least that can leave one on each side. A key troop is not split,
  // matching the merge test.
  if (record->CountUnits() < 2 || record->keyTroopBits != 0) return false;
  std::vector<KWTCHexPos> cells;
  return CollectFreeHexes(cells, column, row, game_.actingRange.get());
}

// The troop must not have walked first and needs a weapon with a base model; 0 means there is
// none. What else is required depends on the weapon's transform flag.
bool KWTCTransformAction::CanDo(int column, int row, int moved) {
  const KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr || moved != 0 || IsBlockedAt(record->column, record->row)) return false;
  const KWTCWeapon& weapon = record->GetWeaponRecord(&game_);
  if (weapon.baseModel == 0) return false;
  // Weapons with the flag need only be stored in a building, whatever the terrain costs. The
  // others skip that demand, but the base model must be able to enter the cell.
  if ((weapon.flags & kWeaponCanTransform) != 0) return record->IsStored();
  const KWTCWeapon& base = game_.GetWeapon(weapon.baseModel);
  return game_.GetMoveCost(column, row, base.moveType, true) > 0;
}

void KWTCTransformAction::Execute(int /*first*/, int /*second*/) {
  KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr || IsBlockedAt(record->column, record->row)) return;
  // The layer and the base model both come from the present weapon, so they must be read before
  // the weapon is replaced below.
  const int formerLayer = command_detail::LayerOf(game_, country, troop);
  const int baseModel = record->GetWeaponRecord(&game_).baseModel;
  if (baseModel == 0) return;
  const int column = record->column;
  const int row = record->row;
  // Kept in a variable because the stored and aboard flags are cleared further down, before the
  // troop is put on its layer.
  const bool sheltered = record->IsStored() || record->IsAboard();
  // The new shape stands where the old one did; a sheltered troop needs that layer free.
  if (sheltered && game_.IsLayerOccupiedByOther(column, row, formerLayer, country, troop)) return;
  // From here on the records change, so every reason to refuse has to be tested above.
  record->weapon = static_cast<std::uint16_t>(baseModel);
  game_.MarkTroopSight(column, row, country, troop);
  if (record->IsStored()) {
    record->flags &= static_cast<std::uint16_t>(~kTroopStored);
    // The flag and the garrison list describe the same fact and must change together; otherwise
    // the building would go on listing a troop that stands outside.
    if (KWTCBuilding* building = game_.FindBuildingAt(column, row)) building->RemoveFromGarrison(country, troop);
  }
  if (record->IsAboard()) {
    // The carrier field is passed on as stored, index plus 1. It must be used before it is reset
    // to 0 below, or the carrier could not be found to drop its cargo entry.
    if (KWTCTroop* carrier = game_.FindTroopByReference(country, record->carrier)) carrier->UnloadCargo(troop);
    record->flags &= static_cast<std::uint16_t>(~kTroopAboard);
    record->carrier = 0;
  }
  // Only a troop that came out of shelter needs to be placed; one that stood in the open keeps the
  // place it had.
  if (sheltered) game_.SetOccupant(column, row, formerLayer, country + 1, troop);
  record->SetActed();
}

// Allowed only in the action phase, for a troop that has neither walked nor acted. A troop aboard
// a carrier must also be able to move.
bool KWTCDisbandAction::CanDo(int /*column*/, int /*row*/, int moved) {
  const KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr || moved != 0 || record->HasFlag(kTroopActed)) return false;
  if (game_.progress->phase != kActionPhase) return false;
  return !record->IsAboard() || game_.CanTroopMove(country, troop, 0);
}

void KWTCDisbandAction::Execute(int /*first*/, int /*second*/) {
  if (game_.FindTroop(country, troop) == nullptr) return;
  game_.DestroyTroop(country, troop);
}
