// The supply order of a troop: what it lacks, what that costs and what its country can afford, and refilling it.
#include <algorithm>

#include "model/game_state.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/troops/troop_access.h"
#include "model/weapons/arms.h"

using troop_detail::GameOf;

namespace {

// Follows one step only: the base model's own base is not looked up. Null means no base is named
// or the game has no such weapon.
const KWTCWeapon* BaseModelOf(const KWTCWeapon& weapon, const KWTCGameState& game) {
  if (weapon.baseModel == 0 || !game.HasWeapon(weapon.baseModel)) return nullptr;
  return &game.GetWeapon(weapon.baseModel);
}

bool SlotIsArmed(const KWTCWeapon& weapon, const KWTCWeapon* base, int slot) {
  return weapon.HasArms(slot) || (base != nullptr && base->HasArms(slot));
}

// Cost shared over the machines of a full troop, rounded up; a weapon without machines (damaged
// data) counts as one machine.
int PerTroopCost(std::int64_t total, int machinesPerTroop) {
  int machines = std::max(machinesPerTroop, 1);
  // A total of 25 over 10 machines gives (25 + 9) / 10 = 3. The result is capped to fit an int.
  return static_cast<int>(std::min<std::int64_t>((total + machines - 1) / machines, INT32_MAX));
}

}  // namespace

// Changes only the order, not the troop or the country. The numbers passed in must name this very
// troop, because Apply finds its target through them. Fuel is decided against the country's fuel
// alone, and the three arms groups together against its money.
void KWTCTroop::BuildSupplyOrder(KWTCSupplyOrder& order, int country, int troop, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  const KWTCWeapon& record = GetWeaponRecord(&data);
  const KWTCWeapon* base = BaseModelOf(record, data);
  const KWTCCountry* owner = data.FindCountry(country);
  // An unknown country counts as having no money and no fuel, so anything with a cost is turned
  // down.
  const std::int64_t money = owner != nullptr ? owner->money : 0;
  const std::int64_t countryFuel = owner != nullptr ? owner->fuel : 0;
  const bool costs = IsRuleSwitchOn(kRuleSupplyCosts);
  const int live = CountUnits();
  const int machines = std::min<int>(record.machines, kMaxMachines);

  // Group costs are added up below, so an order that is built again, as TakeSupply does, must
  // start empty.
  order = KWTCSupplyOrder{};
  order.country = country;
  order.troop = troop;

  order.fuelNeeded = NeedsFuel(&data);
  if (order.fuelNeeded && costs) {
    int fullTank = record.armsSets[armsSet < kArmsSetCount ? armsSet : 0].fuel;
    // With 5 live units, 40 fuel missing in each and 10 machines to a full troop, the cost is 5 *
    // 40 / 10 = 20.
    order.fuelCost = PerTroopCost(std::int64_t{live} * (fullTank - fuel), machines);
  }
  order.fuelChosen = order.fuelCharged = order.fuelNeeded && countryFuel >= order.fuelCost;

  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (!SlotIsArmed(record, base, slot)) continue;
    int missing = GetMaxAmmo(slot, &data) - ammunition[slot];
    // A slot at or above its maximum is passed over, which also keeps negative costs out of the
    // sums.
    if (missing <= 0) continue;
    // Rounded up for each slot before summing, so two slots can cost more than their joint total
    // would. Price 50, 6 live units, 4 rounds missing and 10 machines give 1200 / 10 = 120.
    int cost = PerTroopCost(std::int64_t{GetAmmoPrice(slot, &data)} * live * missing, machines);
    int kind = record.GetArmsKindOrBase(slot, &data);
    bool* needed = &order.armsNeeded;
    int* groupCost = &order.armsCost;
    if (kind == kArmsKindEngineering) {
      needed = &order.engineeringNeeded;
      groupCost = &order.engineeringCost;
    } else if (kind == kArmsKindSupply) {
      needed = &order.supplyKindNeeded;
      groupCost = &order.supplyKindCost;
    }
    *needed = true;
    // With the cost rule off the need is still noted, but the group's cost is not raised.
    if (costs) *groupCost = static_cast<int>(std::min<std::int64_t>(std::int64_t{*groupCost} + cost, INT32_MAX));
  }

  // The chosen flags decide what Apply refills, the charged flags what GetArmsCost counts; the two
  // are set and cleared in pairs.
  order.armsChosen = order.armsCharged = order.armsNeeded;
  order.engineeringChosen = order.engineeringCharged = order.engineeringNeeded;
  order.supplyKindChosen = order.supplyKindCharged = order.supplyKindNeeded;
  std::int64_t armsTotal = std::int64_t{order.armsCost} + order.engineeringCost + order.supplyKindCost;
  bool anyArms = order.armsNeeded || order.engineeringNeeded || order.supplyKindNeeded;
  // All or nothing: with 100 money and group costs of 60, 30 and 20, all three are dropped,
  // although the first alone could be paid. Money equal to the total is enough.
  if (anyArms && money < armsTotal) {
    order.armsChosen = order.armsCharged = false;
    order.engineeringChosen = order.engineeringCharged = false;
    order.supplyKindChosen = order.supplyKindCharged = false;
  }
}

int KWTCSupplyOrder::GetArmsCost() const {
  std::int64_t total = std::int64_t{armsCharged ? armsCost : 0} + (engineeringCharged ? engineeringCost : 0) +
                       (supplyKindCharged ? supplyKindCost : 0);
  return static_cast<int>(std::min<std::int64_t>(total, INT32_MAX));
}

// Does not check again whether the country can pay; it carries out the flags as they stand, so
// callers clear what a source cannot give beforehand.
void KWTCSupplyOrder::Apply(KWTCGameState* game) const {
  KWTCGameState& data = troop_detail::MutableGameOf(game);
  KWTCTroop* troopRecord = data.FindTroop(country, troop);
  if (troopRecord == nullptr) return;
  const bool costs = IsRuleSwitchOn(kRuleSupplyCosts);
  const bool hasCountry = data.FindCountry(country) != nullptr;
  const KWTCWeapon& record = troopRecord->GetWeaponRecord(&data);
  const KWTCWeapon* base = BaseModelOf(record, data);

  if (fuelChosen) {
    // Uses the same fallback to set 0 as BuildSupplyOrder, so the tank filled is the one that was
    // priced.
    troopRecord->fuel = record.armsSets[troopRecord->armsSet < kArmsSetCount ? troopRecord->armsSet : 0].fuel;
    if (costs && hasCountry && GetFuelCost() > 0) data.SpendFuel(country, GetFuelCost());
  }
  if (armsChosen || engineeringChosen || supplyKindChosen) {
    for (int slot = 0; slot < kArmsSlotCount; ++slot) {
      if (!SlotIsArmed(record, base, slot)) continue;
      int kind = record.GetArmsKindOrBase(slot, &data);
      // This grouping by kind must match the one in BuildSupplyOrder, or a slot would be filled
      // under a group that did not carry its cost.
      bool chosen = kind == kArmsKindEngineering ? engineeringChosen
                    : kind == kArmsKindSupply    ? supplyKindChosen
                                                 : armsChosen;
      if (chosen) troopRecord->ammunition[slot] = static_cast<std::uint8_t>(troopRecord->GetMaxAmmo(slot, &data));
    }
  }
  // Paid once for all groups after the slots are filled, not slot by slot.
  if (costs && hasCountry && GetArmsCost() > 0) data.SpendMoney(country, GetArmsCost());
}

// Looks at the direct carrier only, not at carriers further out. TakeSupply asks this before
// SupplyFromCarrier, which spends one of the carrier's supply rounds.
bool KWTCTroop::CarrierHasSupplyStock(int country, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  const KWTCTroop* carrierTroop = data.FindTroopByReference(country, carrier);
  return carrierTroop != nullptr && carrierTroop->GetSupplyStock(&data) > 0;
}

bool KWTCTroop::CanRepairFromCarrier(int country, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  // The layer tested is that of the troop aboard, not of its carrier, and the ground layer itself
  // is excluded.
  return CarrierHasSupplyStock(country, &data) && GetWeaponRecord(&data).layer < kLayerGround;
}
