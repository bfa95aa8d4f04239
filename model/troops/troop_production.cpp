// Producing troops: the checks and costs of production, troop slots, troop numbers and the counts of troops in
// production.
#include "model/troops/troop_production.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/fixed_text.h"
#include "model/game_data.h"
#include "model/map/map_cell.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

namespace {

// The cell lets the weapon's movement type in by the terrain byte itself (a building cell too).
bool TerrainAdmits(const KWTCGameState& game, int column, int row, const KWTCWeapon& weapon) {
  const KWTCMapCell* cell = game.FindCell(column, row);
  // Off the map, an unknown terrain or a movement type past the cost table refuses the weapon; the
  // type is checked before it indexes moveCosts. A cost of 0 means no entry.
  if (cell == nullptr) return false;
  const KWTCTerrain* terrain = FindTerrainRecord(game.terrains, cell->terrain);
  const int moveType = weapon.moveType;
  if (terrain == nullptr || moveType >= kMoveTypeCount) return false;
  return terrain->moveCosts[moveType] != 0;
}

// Where a troop about to be overwritten stands, its cell forgets it: its standing and production
// entries on its own cell and its place in the building there.
void ReleaseTroopPlace(KWTCGameState& game, int country, int slot) {
  const KWTCTroop& troop = game.GetTroop(country, slot);
  if (!troop.IsSlotUsed()) return;
  const int column = troop.column;
  const int row = troop.row;
  const int layer = game.GetWeapon(troop.weapon).GetLayer();
  KWTCOccupantEntry entry{};
  // The entry is cleared only if it names this troop, as another may hold the layer. Entries are
  // compared with the plain country but written with country + 1, so that 0, 0 means empty.
  if (game.GetOccupant(column, row, layer, entry) && entry.country == country && entry.troop == slot) {
    game.SetOccupant(column, row, layer, 0, 0);
  }
  if (game.GetProductionOccupant(column, row, layer, entry) && entry.country == country && entry.troop == slot) {
    game.SetProductionOccupant(column, row, layer, 0, 0);
  }
  if (KWTCBuilding* building = game.FindBuildingAt(column, row)) building->RemoveFromGarrison(country, slot);
}

// The numbers 1 .. limit that used slots carry.
std::vector<bool> TakenTroopNumbers(const KWTCGameState& game, int country) {
  const int limit = std::max(game.GetTroopLimit(country), 0);
  // Index 0 stays unused, hence limit + 1 places. With a limit of 5 and the numbers 1, 2 and 4 in
  // use, 3 and 5 stay false.
  std::vector<bool> taken(static_cast<std::size_t>(limit) + 1);
  for (int index = 0; index < game.GetTroopCount(country); ++index) {
    const KWTCTroop& troop = game.GetTroop(country, index);
    const int number = troop.troopNumber;
    // The range test also keeps the index inside the vector.
    if (troop.IsSlotUsed() && number >= 1 && number <= limit) taken[static_cast<std::size_t>(number)] = true;
  }
  return taken;
}

// Adds in 64 bits and stops at the largest 32-bit value, so a running total cannot overflow
// upwards.
std::int32_t AddHeld(std::int32_t total, std::int32_t amount) {
  const std::int64_t sum = std::int64_t{total} + amount;
  return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Every refusal comes before the first change to the game, so -1 means nothing was built, paid or
// counted; otherwise the answer is the slot used. With slot -1 the method picks one; a given slot
// may hold a troop, which is replaced.
int KWTCGameData::ProduceTroop(int column, int row, int country, int weaponId, int machines, bool intoBuilding,
                               int slot) {
  if (country < 0 || country >= kCountryCount || !HasWeapon(weaponId) || !IsOnMap(column, row)) return -1;
  const KWTCWeapon& weapon = GetWeapon(weaponId);
  // A troop has ten strength slots: never more machines than the weapon fields, nor a troop of none.
  const int weaponMachines = std::min<int>(weapon.machines, kMaxMachines);
  // Asking for 12 machines of a weapon that fields 4 gives 4, and the cost, strengths and
  // statistics below use the 4.
  machines = std::min(machines, weaponMachines);
  if (machines < 1) return -1;

  KWTCCountry& record = GetCountry(country);
  if (CountTroops(country) >= GetTroopLimit(country)) return -1;
  const bool limited = IsFeatureOn(kRuleProductionLimit);
  const int produced = record.troopsProduced;
  const int productionLimit = record.productionLimit;
  if (limited && produced >= productionLimit) return -1;
  // Money is signed: a camp in debt can pay for nothing.
  const std::int32_t cost = WeaponCost(weapon, machines, weapon.machines);
  const std::int32_t money = record.money;
  if (cost > money) return -1;
  if (!intoBuilding && !TerrainAdmits(*this, column, row, weapon)) return -1;

  // Holes are filled first; without one the slot at the count is used, so a count of 5 gives slot
  // 5. A full table then fails the range test below.
  if (slot == -1) {
    slot = FindFreeTroopSlot(country);
    if (slot < 0) slot = GetTroopCount(country);
  }
  if (slot < 0 || slot >= kTroopSlotCount) return -1;

  // Built aside from zero bytes, so that no cargo, orders, experience or fatigue of a replaced
  // troop carries over.
  KWTCTroop troop{};
  troop.state = 1;
  troop.offMap = 0;
  SetFixedField(troop.name, sizeof troop.name, MakeTroopName(weapon, true));
  troop.weapon = static_cast<std::uint16_t>(weaponId);
  troop.column = static_cast<std::uint8_t>(column);
  troop.row = static_cast<std::uint8_t>(row);
  const std::uint8_t strength = weapon.strength;
  for (int m = 0; m < machines; ++m) troop.strengths[m] = strength;
  troop.SetArmsSet(weapon.initialArmsSet, this);
  troop.flags = intoBuilding ? kNewStoredTroopFlags : kNewTroopFlags;
  if (IsFeatureOn(kRuleProductionTurns)) {
    troop.flags |= kTroopInProduction;
    // A weapon made in no time still waits for its country's next turn, as one made in one turn.
    const int turns = weapon.productionTurns;
    troop.productionTurns = static_cast<std::uint8_t>(std::max(turns, 1));
  }
  // -1 (every number taken) is stored as 0xFFFF.
  troop.troopNumber = static_cast<std::uint16_t>(NextFreeTroopNumber(country));

  // The old troop is released before it is overwritten, since its own column, row and weapon tell
  // which entries to clear.
  if (slot < GetTroopCount(country)) ReleaseTroopPlace(*this, country, slot);
  GetTroop(country, slot) = troop;
  // A given slot may lie past the end: a count of 5 and slot 7 give 8. The count never shrinks
  // here.
  troopCounts[country] = std::max(GetTroopCount(country), slot + 1);

  record.unitsFielded = AddHeld(record.unitsFielded, machines);
  SpendMoney(country, cost);
  record.productionSpending = AddHeld(record.productionSpending, cost);
  if (limited) record.troopsProduced = static_cast<std::uint16_t>(produced + 1);
  if (IsCampaign()) campaign->SetWeaponDestroyed(weaponId, false);

  // In the open the troop gets the production entry of its cell. It gets sight at once only when
  // the production-turns rule is off, as otherwise it is not delivered yet.
  if (!intoBuilding) {
    SetProductionOccupant(column, row, weapon.GetLayer(), country + 1, slot);
    if (!IsFeatureOn(kRuleProductionTurns)) MarkTroopSight(column, row, country, slot);
  } else if (KWTCBuilding* building = FindBuildingAt(column, row)) {
    TakeIntoGarrison(*building, country, slot);
  }
  return slot;
}

// Copies a ready record into a slot under a fresh number; unlike ProduceTroop it takes no money
// and writes no map entry.
int KWTCGameData::AddTroopRecord(int country, const KWTCTroopRecord& troop) {
  if (country < 0 || country >= kTroopTableCount) return -1;
  int slot = FindFreeTroopSlot(country);
  if (slot < 0) slot = GetTroopCount(country);
  if (slot >= kTroopSlotCount) return -1;
  // Drawn before the copy: once the record fills a hole, the number it came with would count as
  // taken.
  const int number = NextFreeTroopNumber(country);
  KWTCTroopRecord& target = GetTroopRecord(country, slot);
  target = troop;
  target.troopNumber = static_cast<std::uint16_t>(number);
  troopCounts[country] = std::max(GetTroopCount(country), slot + 1);
  return slot;
}

int KWTCGameData::FindFreeTroopSlot(int country) const {
  for (int index = 0; index < GetTroopCount(country); ++index) {
    if (!GetTroop(country, index).IsSlotUsed()) return index;
  }
  return -1;
}

// Answers the smallest free number, so one whose troop is gone is used again; a limit of 0 or less
// answers -1.
int KWTCGameData::NextFreeTroopNumber(int country) const {
  const std::vector<bool> taken = TakenTroopNumbers(*this, country);
  for (std::size_t number = 1; number < taken.size(); ++number) {
    if (!taken[number]) return static_cast<int>(number);
  }
  return -1;
}

// Appends in ascending order and does not clear the list first.
void KWTCGameData::ListFreeTroopNumbers(int country, std::vector<std::int32_t>& list) const {
  const std::vector<bool> taken = TakenTroopNumbers(*this, country);
  for (std::size_t number = 1; number < taken.size(); ++number) {
    if (!taken[number]) list.push_back(static_cast<std::int32_t>(number));
  }
}

int KWTCGameData::CountActiveTroops(int country) const {
  int count = 0;
  for (int index = 0; index < GetTroopCount(country); ++index) {
    const KWTCTroop& troop = GetTroop(country, index);
    if (troop.IsOnMap() && !troop.IsInProduction()) ++count;
  }
  return count;
}

// Looks at used slots rather than troops on the map, so one in production with another arrival
// word counts as well.
int KWTCGameData::CountTroopsInProduction(int country) const {
  int count = 0;
  for (int index = 0; index < GetTroopCount(country); ++index) {
    const KWTCTroop& troop = GetTroop(country, index);
    if (troop.IsSlotUsed() && troop.IsInProduction()) ++count;
  }
  return count;
}

void KWTCGameData::ResetCampaignSideRoute(int country) {
  KWTCCountry* record = FindCountry(country);
  // A country without a record has no route to reset.
  if (record == nullptr) return;
  record->routeMoveType = kResetRouteMoveType;
  record->routeValueA = 0;
  record->routeValueB = 0;
}
