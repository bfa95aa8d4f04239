// Counts over a camp's troops and buildings: troops in use and on the map, their machines and value, buildings and
// their incomes.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

namespace {

// Clamps a 64-bit sum to 0 through 2147483647, so a sum of 3000000000 comes back as 2147483647 and
// a negative one as 0. The callers add up in 64 bits so that nothing wraps before this step.
std::int32_t HoldInInt32(std::int64_t sum) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Looks up no country record, unlike the sums below, so the range of country is left to
// GetTroopCount.
int KWTCGameState::CountTroops(int country) const {
  int count = 0;
  for (int index = 0; index < GetTroopCount(country); ++index) {
    if (GetTroop(country, index).IsSlotUsed()) ++count;
  }
  return count;
}

int KWTCGameState::CountDeployedTroops(int country) const {
  int count = 0;
  for (int index = 0; index < GetTroopCount(country); ++index) {
    if (GetTroop(country, index).IsOnMap()) ++count;
  }
  return count;
}

int KWTCGameState::CountDeployedUnits(int country) const {
  int count = 0;
  for (int index = 0; index < GetTroopCount(country); ++index) {
    const KWTCTroop& troop = GetTroop(country, index);
    if (troop.IsOnMap()) count += troop.CountUnits();
  }
  return count;
}

std::int32_t KWTCGameState::SumDeployedTroopValue(int country) const {
  // The civilians have troops but no record, so their value is 0 here.
  if (FindCountry(country) == nullptr) return 0;
  std::int64_t sum = 0;
  for (int index = 0; index < GetTroopCount(country); ++index) {
    const KWTCTroop& troop = GetTroop(country, index);
    if (!troop.IsOnMap()) continue;
    const KWTCWeapon& weapon = troop.GetWeaponRecord(this);
    // Uses the machine count of the weapon record, not the troop's CountUnits, so losses within a
    // troop do not lower its value: 10 machines at 300 add 3000. Widening the first factor makes
    // the product 64-bit too.
    sum += std::int64_t{weapon.machines} * weapon.price;
  }
  return HoldInInt32(sum);
}

int KWTCGameState::CountOwnedBuildings(int country) const {
  if (FindCountry(country) == nullptr) return 0;
  // Ownership alone counts here, while the two incomes below also require the building to be
  // intact.
  return static_cast<int>(std::count_if(buildings.begin(), buildings.end(),
                                        [country](const KWTCBuilding& b) { return b.IsOwnedBy(country); }));
}

std::int32_t KWTCGameState::SumBuildingMoneyIncome(int country) const {
  if (FindCountry(country) == nullptr) return 0;
  std::int64_t sum = 0;
  for (const KWTCBuilding& building : buildings) {
    const KWTCTerrain* kind = FindTerrainRecord(terrains, building.kind);
    // A building whose kind has no terrain record adds nothing; the null test must come before the
    // income is read.
    if (building.IsOwnedBy(country) && building.IsIntact() && kind != nullptr) sum += kind->moneyIncome;
  }
  return HoldInInt32(sum);
}

std::int32_t KWTCGameState::SumBuildingFuelIncome(int country) const {
  if (FindCountry(country) == nullptr) return 0;
  std::int64_t sum = 0;
  for (const KWTCBuilding& building : buildings) {
    const KWTCTerrain* kind = FindTerrainRecord(terrains, building.kind);
    if (building.IsOwnedBy(country) && building.IsIntact() && kind != nullptr) sum += kind->fuelIncome;
  }
  return HoldInInt32(sum);
}
