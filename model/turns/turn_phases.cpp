// Phases 1-3 of a country's turn: income, the troops' per-turn flags and supply, refit and repair, countdowns.
#include "model/turns/turn_phases.h"

#include <algorithm>
#include <cstdint>

#include "model/campaign/campaign_data.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_bit_mask.h"
#include "model/rule_switches.h"
#include "model/troops/troop_access.h"
#include "model/turns/game_progress.h"
#include "model/ui/screen_port.h"
#include "model/ui/ui_messages.h"

namespace {

// Carries a country through the opening of its turn: building income is paid, fatigue and flags
// are reset, then troops are supplied, refilled and repaired. SupplyAndRepair sends carried troops
// to RepairTroop and the rest to SupplyTroop, which walks the cargo tree and checks what the
// building on the cell can do. OfferSupplyAndRepair then fixes the amounts, asks a human player
// through a posted request and waits for the answer, and RepairStrength and RefillUnits apply and
// charge them. The amounts come from random draws, so they are fetched once and passed on, while
// the money is checked again when it is spent.
constexpr int kFirstPayingTurn = 2;

// Supply step bounds by experience level 0-5: below lo one step, from hi on three, else two.
constexpr int kStepBounds[kExperienceLevelCount][2] = {{10, 40}, {30, 40}, {10, 70}, {30, 90}, {60, 70}, {60, 90}};

// Machines of a full troop of the weapon (never more than a troop holds).
int MachinesOf(const KWTCWeapon& weapon) { return std::min<int>(weapon.machines, kMaxMachines); }

// Price of one machine and of a whole troop.
std::int64_t UnitPrice(const KWTCWeapon& weapon) { return WeaponCost(weapon, 1, weapon.machines); }
std::int64_t TroopPrice(const KWTCWeapon& weapon) { return WeaponCost(weapon, weapon.machines, weapon.machines); }

// Money a camp can pay with: a camp in debt pays nothing.
std::int64_t MoneyOf(const KWTCGameData& game, int country) {
  // A camp that is not found counts as having no money, so the affordability cuts below reduce its
  // share to nothing unless the price is 0.
  const KWTCCountry* record = game.FindCountry(country);
  return record != nullptr ? std::max<std::int64_t>(record->money, 0) : 0;
}

// The growth per turn of a quantity of size m that production takes the weapon's turns to make:
// b = m / turns (at least 1), then b, or a draw between b and its half again, never above m.
int GrowthPerTurn(KWTCGameData& game, int m, int productionTurns) {
  // With m = 40 and 4 turns, b is 10 and r is 15. The draw runs from 10 to 19 and is cut to 15, so
  // the top value comes up about half the time and 10 to 14 share the rest.
  int b = std::max(m / std::max(productionTurns, 1), 1);
  int r = std::min(b + (b + 1) / 2, m);
  // No room for a draw: m = 1 gives b = 1 and r = 1, and m = 0 gives r = 0, so an empty quantity
  // does not grow.
  if (r - b <= 0) return r;
  return std::min(game.Random(b, 2 * r - b - 1), r);
}

void RefreshCountryInfo() {
  if (KWTCScreenPort* port = GetScreenPort()) port->PostCountryInfoRefresh();
}

}  // namespace

KWTCIncomeReport KWTCGameData::CollectIncome(int country) {
  KWTCIncomeReport report;
  KWTCCountry* record = FindCountry(country);
  // An unknown country gets an empty report, and lastIncome keeps its former value.
  if (record == nullptr) return report;
  // On an earlier turn the report stays unpaid with zero amounts, and productionSpending is not
  // reset either.
  if (progress->turn >= kFirstPayingTurn) {
    report.paid = true;
    report.money = SumBuildingMoneyIncome(country);
    report.fuel = SumBuildingFuelIncome(country);
    AddMoney(country, report.money);
    AddFuel(country, report.fuel);
    record->productionSpending = 0;
  }
  // Worked out whether or not income was paid, so the first turn can also report dated events.
  report.datedEventsDue = IsCampaign() && country == GetCampaignSide() && progress->date.IsMonthStart();
  lastIncome = report;
  return report;
}

void KWTCGameData::ResetTroopTurnFlags(int country) {
  for (int index = 0; index < GetTroopCount(country); ++index) {
    KWTCTroop& troop = GetTroop(country, index);
    // Troops off the map or still in production neither recover nor lose their flags.
    if (!troop.IsOnMap() || troop.IsInProduction()) continue;
    if (troop.HasFlag(kTroopFought)) {
      // A troop that fought skips this turn's recovery.
      troop.flags = static_cast<std::uint16_t>(troop.flags & ~kTroopFought);
    } else {
      // The subtraction is done in int, so a fatigue below kFatigueRecovery ends at 0 instead of
      // wrapping round in the 16-bit field.
      troop.fatigue = static_cast<std::uint16_t>(std::max(troop.fatigue - kFatigueRecovery, 0));
    }
    troop.flags = static_cast<std::uint16_t>(troop.flags & ~0x0100u);
  }
  // The supply pass works for progress->currentCountry, not for the country passed in, so the two
  // agree only when this is called for the country whose turn it is.
  if (IsFeatureOn(kRuleSupplyPhase)) {
    SupplyCountryTroops();
    UpdateDetectionMarks();
    if (redrawMask) redrawMask->Fill();
  }
}

void KWTCGameData::SupplyCountryTroops() {
  const int country = progress->currentCountry;
  for (int index = 0; index < GetTroopCount(country); ++index) {
    KWTCTroop& troop = GetTroop(country, index);
    if (!troop.IsOnMap() || troop.IsInProduction() || troop.HasFlag(kTroopActed)) continue;
    troop.TakeSupply(country, index, this);
  }
}

void KWTCGameData::SupplyAndRepair(int country) {
  for (int index = 0; index < GetTroopCount(country); ++index) {
    const KWTCTroop& troop = GetTroop(country, index);
    if (!troop.IsOnMap() || troop.IsInProduction()) continue;
    // A troop aboard a carrier is only considered for repair here. Refilling needs a building and
    // is reached through SupplyTroop, which also walks down into the cargo of each troop it
    // serves.
    if (troop.IsAboard()) {
      RepairTroop(country, index);
    } else {
      SupplyTroop(country, index);
    }
  }
  // A separate walk, so countdowns drop by one even for troops that had nothing to repair or whose
  // offer was declined. They stop at 0.
  for (int index = 0; index < GetTroopCount(country); ++index) {
    KWTCTroop& troop = GetTroop(country, index);
    if (!troop.IsOnMap() || troop.IsInProduction()) continue;
    for (std::uint8_t& countdown : troop.countdowns) {
      if (countdown > 0) --countdown;
    }
  }
  for (KWTCBuilding& building : buildings) {
    // For an owned, intact building with a nonzero valueWord, bridgeShape runs down to 0 as a
    // countdown. On other buildings it is left as it is.
    if (building.IsOwnedBy(country) && building.IsIntact() && building.valueWord != 0 && building.bridgeShape > 0) {
      --building.bridgeShape;
    }
  }
  if (redrawMask) redrawMask->Fill();
}

namespace {

// The service of phase 3 for one troop and its cargo tree; each troop of the tree is served once,
// so cargo words that form a cycle end the walk.
void SupplyTroopOnce(KWTCGameData& game, int country, int index, troop_detail::VisitedTroops& visited) {
  KWTCTroop* troop = game.FindTroop(country, index);
  // The null test comes first, so the visited set is asked only about an index that FindTroop has
  // resolved.
  if (troop == nullptr || visited.test(static_cast<std::size_t>(index))) return;
  visited.set(static_cast<std::size_t>(index));

  bool served = true;
  if (game.IsFeatureOn(kRuleBasing)) {
    // Served only when the troop, or the carrier chain it rides in, is stored in a building.
    const KWTCTroop* link = troop;
    // Climbs from the troop to its carriers until one is stored. A troop riding in a stored
    // carrier passes after one step; a link that is neither stored nor aboard fails, and the step
    // bound ends a chain of carriers that loops back on itself.
    for (int step = 0; link != nullptr && !link->IsStored(); ++step) {
      if (!link->IsAboard() || step > kMaxCargoTreeSize) {
        link = nullptr;
        break;
      }
      link = game.FindTroopByReference(country, link->carrier);
    }
    served = link != nullptr;
  }
  if (served) {
    const KWTCBuilding* building = game.FindBuildingAt(troop->column, troop->row);
    if (building != nullptr) {
      const KWTCWeapon& weapon = troop->GetWeaponRecord(&game);
      // Refill and repair have separate rules and separate building tests, so a building may offer
      // one without the other.
      bool refill =
          game.IsFeatureOn(kRuleRefit) && building->CanRefit(country, weapon, &game) && troop->GetMissingUnits() > 0;
      bool repair = game.IsFeatureOn(kRuleRepair) && building->CanResupply(country, weapon.GetServiceClass(), &game) &&
                    troop->HasDamagedUnit(&game);
      if (refill || repair) game.OfferSupplyAndRepair(country, index, refill, repair, false);
    }
  }
  // Cargo is visited even when the carrier itself was not served, since each troop is judged on
  // its own.
  for (int slot = 0; slot < kCargoSlotCount; ++slot) {
    // Looked up again for each slot, because an offer may have waited on the user in the meantime
    // and the earlier pointer is not relied on.
    const KWTCTroop* current = game.FindTroop(country, index);
    if (current == nullptr) return;
    std::uint16_t word = current->cargo[slot];
    // A cargo word holds the troop index plus 1, so word 5 leads to troop 4. The reference has to
    // resolve before the walk goes down.
    if (game.FindTroopByReference(country, word) != nullptr) SupplyTroopOnce(game, country, word - 1, visited);
  }
}

}  // namespace

void KWTCGameData::SupplyTroop(int country, int troop) {
  troop_detail::VisitedTroops visited;
  SupplyTroopOnce(*this, country, troop, visited);
}

void KWTCGameData::RepairTroop(int country, int troop) {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr) return;
  if (IsFeatureOn(kRuleRepair) && record->CanRepairFromCarrier(country, this)) RepairAboard(country, troop);
}

void KWTCGameData::OfferSupplyAndRepair(int country, int troop, bool refill, bool repair, bool aboard) {
  if (FindTroop(country, troop) == nullptr || FindCountry(country) == nullptr) return;
  // The amounts are drawn once here and reused for the question and for its execution, because a
  // second call would roll different numbers. Aboard a carrier no machines are offered.
  const int machines = !aboard && refill ? GetRefillCount(country, troop) : 0;
  const int points = repair ? GetRepairAmount(country, troop, aboard) : 0;
  if (machines <= 0 && points <= 0) return;

  // A country not played by a human accepts whatever is available; for a human these defaults are
  // replaced by the dialog's answer.
  bool refillAccepted = machines > 0;
  bool repairAccepted = points > 0;
  if (IsHumanCountry(country)) {
    // The replenishment dialog answers into the game object's request, which outlives a wait given
    // up when the thread is asked to stop.
    fillTroopRequest = KWTCFillTroopRequest{};
    // The fields must be complete before PostRequest, since the window reads them through the
    // posted pointer.
    fillTroopRequest.country = country;
    fillTroopRequest.troop = troop;
    fillTroopRequest.machines = machines;
    fillTroopRequest.points = points;
    fillTroopRequest.aboard = aboard ? 1 : 0;
    KWTCScreenPort* port = GetScreenPort();
    tqCEvent* event = AcquireRequestEvent();
    PostRequest(port != nullptr ? port->GetMainWindow() : nullptr, KWTM_ShowFillTroop,
                reinterpret_cast<WPARAM>(&fillTroopRequest), reinterpret_cast<LPARAM>(event), event);
    // When the wait is given up, nothing is repaired, refilled or charged, and the answer fields
    // are not read.
    if (!WaitForRequest(event)) return;
    refillAccepted = machines > 0 && fillTroopRequest.refillAccepted != 0;
    repairAccepted = points > 0 && fillTroopRequest.repairAccepted != 0;
  }
  // Repair is paid first, and RefillUnits then cuts its count to the money left. With 100 money, a
  // repair costing 60 and machines at 20 each, an offer of 5 machines ends as 2.
  if (repairAccepted) RepairStrength(country, troop, points, aboard);
  if (refillAccepted) RefillUnits(country, troop, machines);
}

int KWTCGameData::GetRefillCount(int country, int troop) {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr) return 0;
  const KWTCWeapon& weapon = record->GetWeaponRecord(this);
  int r = std::min(GetUnitsPerTurn(country, troop), record->GetMissingUnits());
  int room = MachinesOf(weapon);
  // Aboard, the carrier's strength level limits the machines: level 7 with 10 machines leaves room
  // for 7. If the carrier is not found, the room is 0.
  if (IsFeatureOn(kRuleCargoKeepsStrength) && record->IsAboard()) {
    const KWTCTroop* carrier = FindTroopByReference(country, record->carrier);
    int level = carrier != nullptr ? carrier->GetStrengthLevel(this) : 0;
    room = level * MachinesOf(weapon) / 10;
  }
  const int live = record->CountUnits();
  // With 5 machines alive, a step of 4 and room for 7, only 2 are added. A negative result means
  // the troop is already over the limit, and the caller treats it as nothing to do.
  if (live + r > room) r = room - live;
  if (r <= 0) return r;
  const std::int64_t price = UnitPrice(weapon);
  const std::int64_t money = MoneyOf(*this, country);
  // Money is never negative here, so this branch implies a positive price and the division is
  // sound. With 250 money at 100 each, 3 machines become 2.
  if (money < std::int64_t{r} * price) return static_cast<int>(money / price);
  return r;
}

void KWTCGameData::RefillUnits(int country, int troop, int count) {
  KWTCTroop* record = FindTroop(country, troop);
  if (count <= 0 || record == nullptr || FindCountry(country) == nullptr) return;
  const KWTCWeapon& weapon = record->GetWeaponRecord(this);
  // A weapon without strength has nothing to refill a machine with.
  if (weapon.strength == 0) return;
  const std::int64_t price = UnitPrice(weapon);
  const std::int64_t money = MoneyOf(*this, country);
  std::int64_t n = count;
  // Checked again because a repair may have spent money since the count was worked out.
  if (money < n * price) n = money / price;
  if (n <= 0) return;
  // Taken before the loop, which raises the count; ScaleExperience needs both the old and the new
  // number.
  const int oldCount = record->CountUnits();
  int added = 0;
  for (int machine = 0; machine < MachinesOf(weapon) && added < n; ++machine) {
    // Only machines at strength 0 are replaced. Damaged ones are left to RepairStrength.
    if (record->strengths[machine] != 0) continue;
    record->strengths[machine] = weapon.strength;
    ++added;
  }
  if (added == 0) return;
  KWTCCountry& owner = GetCountry(country);
  owner.unitsFielded += added;
  SpendMoney(country, static_cast<std::int32_t>(std::min<std::int64_t>(added * price, INT32_MAX)));
  record->ScaleExperience(oldCount + added, oldCount);
  RefreshCountryInfo();
}

int KWTCGameData::GetRepairAmount(int country, int troop, bool aboard) {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr) return 0;
  const KWTCWeapon& weapon = record->GetWeaponRecord(this);
  const int full = weapon.strength;
  int missing = 0;
  for (int machine = 0; machine < MachinesOf(weapon); ++machine) {
    int strength = record->strengths[machine];
    // Counts damaged machines that still live. With full strength 10, strengths of 10, 7 and 0
    // miss 3 points.
    if (strength > 0 && strength < full) missing += full - strength;
  }
  int r = GetStrengthPerTurn(country, troop);
  if (!aboard) {
    const KWTCBuilding* building = FindBuildingAt(record->column, record->row);
    // Away from a building that can refit this weapon, the step is halved, rounding up: 5 becomes
    // 3.
    if (building == nullptr || !building->CanRefit(country, weapon, this)) r = (r + 1) / 2;
  }
  r = std::min(r, missing);
  // Aboard, no money is involved, so the missing strength is the only cap.
  if (r <= 0 || aboard) return r;
  if (full <= 0) return 0;
  const std::int64_t price = TroopPrice(weapon);
  const std::int64_t money = MoneyOf(*this, country);
  // A point costs the troop price divided by full strength. At full 10, price 500 and 120 money,
  // 10 * 120 / 500 allows 2 points, costing 100.
  if (money < std::int64_t{r} * price / full) return static_cast<int>(full * money / price);
  return r;
}

void KWTCGameData::RepairStrength(int country, int troop, int points, bool aboard) {
  KWTCTroop* record = FindTroop(country, troop);
  if (points <= 0 || record == nullptr || FindCountry(country) == nullptr) return;
  const KWTCWeapon& weapon = record->GetWeaponRecord(this);
  const int full = weapon.strength;
  int remaining = points;
  // Machines are restored in slot order, each as far as the points go: 5 points on strengths 7 and
  // 6 with full 10 give 10 and 8.
  for (int machine = 0; machine < MachinesOf(weapon) && remaining > 0; ++machine) {
    int strength = record->strengths[machine];
    if (strength == 0 || strength >= full) continue;
    int taken = std::min(remaining, full - strength);
    record->strengths[machine] = static_cast<std::uint8_t>(strength + taken);
    remaining -= taken;
  }
  const int applied = points - remaining;
  if (applied == 0) return;
  if (aboard) {
    // One unit of the carrier's stock is used per repair, however many points were applied.
    if (KWTCTroop* carrier = FindTroopByReference(country, record->carrier)) carrier->UseSupplyStock(1, this);
    return;
  }
  if (full > 0) {
    // Charged for the points applied, not those asked for, and capped to fit the 32-bit amount.
    std::int64_t cost = std::int64_t{applied} * TroopPrice(weapon) / full;
    SpendMoney(country, static_cast<std::int32_t>(std::min<std::int64_t>(cost, INT32_MAX)));
  }
  RefreshCountryInfo();
}

int KWTCGameData::GetUnitsPerTurn(int country, int troop) {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr) return 0;
  // Without the production-turns rule the growth is a small rolled step in machines; with it, it
  // follows the weapon's production time.
  if (!IsFeatureOn(kRuleProductionTurns)) return RollSupplyStep(country, troop);
  const KWTCWeapon& weapon = record->GetWeaponRecord(this);
  return GrowthPerTurn(*this, MachinesOf(weapon), weapon.GetProductionTurns());
}

int KWTCGameData::GetStrengthPerTurn(int country, int troop) {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr) return 0;
  const KWTCWeapon& weapon = record->GetWeaponRecord(this);
  const int total = weapon.strength * MachinesOf(weapon);
  // Here the step counts tenths of the troop's full strength: step 3 of a total of 100 gives 30
  // points.
  if (!IsFeatureOn(kRuleProductionTurns)) return RollSupplyStep(country, troop) * total / 10;
  return GrowthPerTurn(*this, total, weapon.GetProductionTurns());
}

int KWTCGameData::RollSupplyStep(int country, int troop) {
  const int x = Random(0, 99);
  int lo = 30;
  int hi = 90;
  if (IsFeatureOn(kRuleExperience)) {
    int level = std::clamp(GetTroopExperienceLevelAt(country, troop, this), 0, kExperienceLevelCount - 1);
    lo = kStepBounds[level][0];
    hi = kStepBounds[level][1];
  }
  // With the default bounds 30 and 90, a draw below 30 gives 1, 30 to 89 gives 2, and 90 or more
  // gives 3. Without basing the result is 2 higher, so 3 to 5.
  int step = x < lo ? 1 : x >= hi ? 3 : 2;
  if (!IsFeatureOn(kRuleBasing)) step += 2;
  return std::max(step, 1);
}

void KWTCGameData::RunAmbushChecks(int /*country*/) {
  if (IsFeatureOn(kRuleReactionZones)) {
    // The ambush pass (IsAmbushedAt and its resolution) joins here with the command execution; the
    // rule is off in the game's table.
  }
  if (pendingChecks != 0) CheckElimination(true);
}

void KWTCGameData::DropSupplyDistanceCaches() {
  for (KWTCCountryCache& cache : countryCaches) {
    // A cache marked 0 has its route maps freed and is marked 1 again; one already marked 1 keeps
    // its maps.
    if (cache.valid == 0) {
      for (auto& route : cache.routes) route.reset();
    }
    cache.valid = 1;
  }
}

// Frees the maps whatever their mark, and leaves the mark at 0.
void KWTCGameData::FreeSupplyDistanceCaches() {
  for (KWTCCountryCache& cache : countryCaches) {
    for (auto& route : cache.routes) route.reset();
    cache.valid = 0;
  }
}
