// Resupply: when a troop needs fuel or ammunition, where it goes for them and how it gets there.
#include "ai/think_resupply.h"

#include <cstdint>

#include "model/game_data.h"
#include "model/map/building.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/search/search_cells.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

namespace {

// Sends a troop short of fuel or ammunition to a building or to a supplying troop of its own
// country. Search writes the choice into the troop's mission, Check tests on later calls whether
// that mission still holds, and Perform turns it into one move. Search and Perform both read route
// costs from the normal movement map, which EnsureMaps must have prepared, and give up when there
// is none. Costs are weighed against the fuel left to see whether a place can be reached at all,
// and against the movement points to see whether it can be entered this turn.
bool IsPresent(const KWTCTroop& troop) { return troop.IsOnMap() && !troop.IsInProduction(); }

// Country and index may come from a stored mission, so both are checked against the current troop
// list before use.
const KWTCTroop* OwnTroop(const KWTCGameData& game, int country, int index) {
  if (country < 0 || country >= kCountryCount || index < 0 || index >= game.GetTroopCount(country)) return nullptr;
  return &game.GetTroop(country, index);
}

}  // namespace

bool KWTCThinkProcActionResupply::NeedsAmmo() const {
  const KWTCGameData& game = Game();
  const KWTCTroop& self = Troop();
  int armed = 0;
  int empty = 0;
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (self.GetMaxAmmo(slot, &game) <= 0) continue;
    ++armed;
    if (self.ammunition[slot] == 0) ++empty;
  }
  // The half is rounded down: one empty slot is enough among three armed ones (3 / 2 = 1), while
  // four armed ones need two. The separate test for one empty slot matters with a single armed
  // slot, where the half is 0.
  return armed >= 1 && empty >= 1 && empty >= armed / 2;
}

bool KWTCThinkProcActionResupply::IsLowOnFuel() const {
  const KWTCGameData& game = Game();
  const KWTCTroop& self = Troop();
  // The remainder keeps the arms set number within the table. Halving drops the fraction: with a
  // capacity of 25 the limit is 12, and a fuel of 12 is not yet low.
  const int capacity = game.GetWeapon(self.weapon).armsSets[self.armsSet % kArmsSetCount].fuel;
  return self.fuel < capacity / 2;
}

void KWTCThinkProcActionResupply::ChooseSupplier(int supplier, int how) {
  const KWTCTroop& record = Game().GetTroop(country, supplier);
  // The position is a snapshot taken now; MissionHolds and Perform find the supplier through the
  // country and index in values[2] and values[3], so it may move meanwhile.
  Troop().mission =
      KWTCTroopMission(kMissionResupplyFromTroop, record.column, record.row, static_cast<std::int16_t>(country),
                       static_cast<std::int16_t>(supplier), static_cast<std::int16_t>(how));
}

bool KWTCThinkProcActionResupply::Check() {
  KWTCTroop& self = Troop();
  if (self.mission.kind != kMissionResupplyAtBuilding && self.mission.kind != kMissionResupplyFromTroop) return false;
  if (MissionHolds()) return true;
  // A void mission is dropped, so that nobody takes the troop for one still on its way to supply.
  self.mission = KWTCTroopMission(0, 0, 0, 0, 0, 0);
  return false;
}

bool KWTCThinkProcActionResupply::MissionHolds() const {
  KWTCGameData& game = Game();
  const KWTCTroop& self = Troop();
  const int serviceClass = game.GetWeapon(self.weapon).GetServiceClass();
  if (self.mission.kind == kMissionResupplyAtBuilding) {
    const int index = self.mission.values[2];
    // Buildings are stored here by index from 0, so 0 is a valid one.
    if (index < 0 || index >= game.GetBuildingCount()) return false;
    const KWTCBuilding& building = game.GetBuilding(index);
    return IsLowOnFuel() && !game.IsDetectedAt(building.column, building.row) &&
           building.CanAdmit(country, serviceClass, &game);
  }
  const int owner = self.mission.values[2];
  const int index = self.mission.values[3];
  const KWTCTroop* supplier = OwnTroop(game, owner, index);
  if (supplier == nullptr || !IsPresent(*supplier) || supplier->GetSupplyStock(&game) <= 0) return false;
  // The manner in values[4] decides the test: boarding asks whether the supplier can load the
  // troop, supply beside it asks about the troop's present cell. Any other value voids the
  // mission.
  if (self.mission.values[4] == kResupplyBoard) return supplier->CanLoad(country, troop, owner, index, &game);
  if (self.mission.values[4] == kResupplyBeside) {
    return supplier->CanSupply(country, troop, self.column, self.row, &game);
  }
  return false;
}

bool KWTCThinkProcActionResupply::Search() {
  KWTCGameData& game = Game();
  KWTCTroop& self = Troop();
  if (self.IsAboard()) {
    const KWTCTroop* carrier = game.FindTroopByReference(country, self.carrier);
    // A carrier that still has stock makes a search needless; with an empty or unknown one the
    // search goes on.
    if (carrier != nullptr && carrier->GetSupplyStock(&game) > 0) return false;
  }
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  const int m = self.GetMovePoints(&game);
  const int f = self.fuel;
  const bool needsAmmo = NeedsAmmo();

  // The supplier it took supply from last.
  const int remembered = self.GetSupplyTroop();
  if (const KWTCTroop* supplier = OwnTroop(game, country, remembered);
      supplier != nullptr && remembered != troop && IsPresent(*supplier)) {
    const int c = normalMap_->GetCost(supplier->column, supplier->row);
    if (c != -1 && supplier->CanLoad(country, troop, country, remembered, &game)) {
      // The trip can wait while fuel exceeds the route cost plus two and a half turns of the
      // troop's own movement and half a turn of the supplier's. With c = 4, m = 6 and supplier
      // movement 10 the sum is 4 + 15 + 5 = 24: fuel 25 waits, fuel 24 goes. Waiting ends the
      // whole search, so no other supplier or building is considered.
      if (!needsAmmo && c + 5 * m / 2 + supplier->GetMovePoints(&game) / 2 < f) return false;
      ChooseSupplier(remembered, kResupplyBoard);
      return true;
    }
  }

  const int mode = GetBaseMode();
  // These two modes depend on supplying troops alone: when none is found the search fails without
  // trying buildings.
  if (mode == kBaseModeCarrier || mode == kBaseModeSupplier) {
    int best = -1;
    int bestCost = 0;
    for (int index = 0; index < game.GetTroopCount(country); ++index) {
      if (index == troop) continue;
      const KWTCTroop& candidate = game.GetTroop(country, index);
      if (!IsPresent(candidate) || candidate.GetSupplyStock(&game) <= 0) continue;
      const int c = normalMap_->GetCost(candidate.column, candidate.row);
      if (c < 0 || c > f) continue;
      const bool able = mode == kBaseModeCarrier ? candidate.CanLoad(country, troop, country, index, &game)
                                                 : candidate.CanSupply(country, troop, -1, -1, &game);
      // Only a strictly cheaper candidate replaces the best, so the lowest index wins a tie.
      if (!able || (best >= 0 && c >= bestCost)) continue;
      best = index;
      bestCost = c;
    }
    if (best < 0) return false;
    const int reach = game.GetTroop(country, best).GetMovePoints(&game);
    // Missing ammunition overrides the fuel margin only in the carrier mode; in the supplier mode
    // the margin decides alone.
    if (!(mode == kBaseModeCarrier && needsAmmo) && 5 * m / 2 + reach / 2 + bestCost < f) return false;
    // The mode is stored as the manner of supply, so its number must agree with kResupplyBoard or
    // kResupplyBeside, which MissionHolds and Perform compare it with.
    ChooseSupplier(best, mode);
    return true;
  }

  // Buildings: those the enemy has not detected first, then any.
  const int serviceClass = game.GetWeapon(self.weapon).GetServiceClass();
  int admitting = -1;
  // Starting at f + 1 lets in only buildings whose cost the fuel covers. The admitting choice is
  // kept for the second pass, where a detected building must be strictly cheaper to replace it,
  // while the storing choice starts afresh.
  int admittingCost = f + 1;
  for (const bool detectedToo : {false, true}) {
    int storing = -1;
    int storingCost = f + 1;
    for (int index = 0; index < game.GetBuildingCount(); ++index) {
      const KWTCBuilding& building = game.GetBuilding(index);
      if (!detectedToo && game.IsDetectedAt(building.column, building.row)) continue;
      const int c = normalMap_->GetCost(building.column, building.row);
      if (c == -1) continue;
      if (c < admittingCost && building.CanAdmit(country, serviceClass, &game)) {
        admitting = index;
        admittingCost = c;
      }
      if (needsAmmo && c < storingCost && building.CanStore(country, serviceClass, &game)) {
        storing = index;
        storingCost = c;
      }
    }
    // A storing building is taken at once, as it is looked for only when ammunition is needed. An
    // admitting one waits until fuel runs short: with m = 6 and f = 40, cost 20 gives 35 and is
    // put off, cost 25 gives 40 and is taken.
    const int chosen = storing >= 0 ? storing : (admitting >= 0 && admittingCost + 5 * m / 2 >= f ? admitting : -1);
    if (chosen < 0) continue;
    const KWTCBuilding& building = game.GetBuilding(chosen);
    self.mission = KWTCTroopMission(kMissionResupplyAtBuilding, building.column, building.row,
                                    static_cast<std::int16_t>(chosen), 0, 0);
    return true;
  }
  return false;
}

void KWTCThinkProcActionResupply::Perform() {
  KWTCGameData& game = Game();
  const KWTCTroop& self = Troop();
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  if (weapon.baseModel != 0 && weapon.IsBelowBase(&game)) {
    // The change of form takes this action, on the troop's own cell; the mission is left as it is.
    MoveTo(self.column, self.row, kIntentTransform, 0, 0);
    return;
  }
  EnsureMaps();
  if (normalMap_ == nullptr) return;
  const int m = self.GetMovePoints(&game);
  const int f = self.fuel;
  const bool basing = game.IsFeatureOn(kRuleBasing);
  const int serviceClass = weapon.GetServiceClass();
  const KWTCTroop* supplier = nullptr;
  if (self.mission.kind == kMissionResupplyFromTroop) {
    supplier = OwnTroop(game, self.mission.values[2], self.mission.values[3]);
    if (supplier == nullptr) return;
  } else if (self.mission.kind == kMissionResupplyAtBuilding) {
    const int index = self.mission.values[2];
    if (index < 0 || index >= game.GetBuildingCount()) return;
  } else {
    return;
  }

  int intent = kIntentAdjustedPlainMove;
  std::int32_t a = 0;
  std::int32_t b = 0;
  KWTCHexPos goal{-1, -1};
  // A building mission first looks for a supply point within this turn's movement. A supplier
  // mission does so only when the way to the supplier costs more than the fuel left.
  if (supplier == nullptr || normalMap_->GetCost(supplier->column, supplier->row) > f) {
    KWTCSupplyPointSearch points(country, troop, *normalMap_, m, serviceClass, &game);
    points.storeToo = NeedsAmmo();
    points.troopsToo = !self.IsSupplyStockEmpty(&game);
    points.Scan(self.column, self.row, m);
    if (points.bestColumn >= 0) {
      goal = {points.bestColumn, points.bestRow};
      if (points.kind == 1 && basing && normalMap_->GetCost(goal.column, goal.row) <= m) intent = kIntentStore;
    }
  }
  // No point was found or looked for, so the mission's own target becomes the goal.
  if (goal.column < 0) {
    if (supplier != nullptr) {
      goal = {supplier->column, supplier->row};
      const int cost = normalMap_->GetCost(goal.column, goal.row);
      // Boarding needs a cell the troop can stop at and reach this turn; a and b then carry the
      // supplier's country and index. Otherwise the troop only moves closer.
      if (self.mission.values[4] == kResupplyBoard && normalMap_->CanStopAt(goal.column, goal.row) && cost >= 0 &&
          cost <= m) {
        intent = kIntentBoard;
        a = self.mission.values[2];
        b = self.mission.values[3];
      }
    } else {
      // The index was checked against the building count above, before any use.
      const KWTCBuilding& building = game.GetBuilding(self.mission.values[2]);
      goal = {building.column, building.row};
      const int cost = normalMap_->GetCost(goal.column, goal.row);
      if (cost >= 0 && cost <= m && basing) intent = kIntentStore;
    }
  }
  MoveTo(goal.column, goal.row, intent, a, b);
}
