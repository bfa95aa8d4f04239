// Rules on one troop record: small state, strength, arms sets and ammunition, fuel, movement, ranges and sight.
#include "model/troops/troop.h"

#include <algorithm>
#include <cstring>

#include "model/game_data.h"
#include "model/rule_switches.h"
#include "model/troops/troop_access.h"
#include "model/weapons/arms.h"

using troop_detail::GameOf;

namespace {

// Weapon types the rules name.
constexpr int kSpecialAttackKind = kArmsKindSpecialAttack;
// Arms flag of area arms (they strike an area rather than one target).
constexpr int kAreaArmsFlag = 0x0080;
// The weapon's long name is shown only when it fits the display.
constexpr std::size_t kMaxShownLongName = 32;

// An arms set number outside the table falls back to set 0, so the index stays in range whatever
// the record holds.
const KWTCArmsSet& CurrentSet(const KWTCWeapon& weapon, int armsSet) {
  return weapon.armsSets[armsSet >= 0 && armsSet < kArmsSetCount ? armsSet : 0];
}

// Machines of a full troop of the weapon, within the ten strength slots.
int MachinesOf(const KWTCWeapon& weapon) { return std::min<int>(weapon.machines, kMaxMachines); }

// Null means that there is no base model to consider: either the weapon names none (0) or the game
// has no weapon under that id. Callers then use the weapon's own values alone.
const KWTCWeapon* BaseModelOf(const KWTCWeapon& weapon, const KWTCGameState& game) {
  if (weapon.baseModel == 0 || !game.HasWeapon(weapon.baseModel)) return nullptr;
  return &game.GetWeapon(weapon.baseModel);
}

// A slot is present when the weapon arms it and it still holds ammunition.
bool IsLoadedSlot(const KWTCTroop& troop, const KWTCWeapon& weapon, int slot) {
  return weapon.HasArms(slot) && troop.ammunition[slot] > 0;
}

// Adds up the slots that the troop's own weapon arms with this kind; two such slots with 5 and 7
// rounds give 12. Rounds in a slot armed only by the base model are not counted.
int StockOfKind(const KWTCTroop& troop, int kind, const KWTCGameState& game) {
  const KWTCWeapon& weapon = troop.GetWeaponRecord(&game);
  int stock = 0;
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (weapon.HasArms(slot) && weapon.GetArmsKind(slot, &game) == kind) stock += troop.ammunition[slot];
  }
  return stock;
}

// Empties matching slots in slot order: taking 8 from slots with 5 and 7 rounds leaves 0 and 4. If
// the stock is smaller than n, all of it goes and the shortfall is not reported, so a caller that
// cares must check the stock first.
void UseStockOfKind(KWTCTroop& troop, int kind, int n, const KWTCGameState& game) {
  const KWTCWeapon& weapon = troop.GetWeaponRecord(&game);
  for (int slot = 0; slot < kArmsSlotCount && n > 0; ++slot) {
    if (!weapon.HasArms(slot) || weapon.GetArmsKind(slot, &game) != kind) continue;
    int taken = std::min<int>(n, troop.ammunition[slot]);
    troop.ammunition[slot] = static_cast<std::uint8_t>(troop.ammunition[slot] - taken);
    n -= taken;
  }
}

}  // namespace

namespace troop_detail {

// Turns the optional game argument into a reference, falling back to the program's game object.
// The error is thrown as a pointer, so a handler has to catch a pointer type.
const KWTCGameData& GameOf(const KWTCGameData* game) {
  if (game != nullptr) return *game;
  const KWTCGameData* current = GetGameData();
  if (current == nullptr) throw new tqCError(0, "no game object");
  return *current;
}

// Same fallback as GameOf, for callers that change the game.
KWTCGameData& MutableGameOf(KWTCGameData* game) {
  if (game != nullptr) return *game;
  KWTCGameData* current = GetGameData();
  if (current == nullptr) throw new tqCError(0, "no game object");
  return *current;
}

}  // namespace troop_detail

// ---- Small state ----

bool KWTCTroop::IsNotExhausted() const { return !(IsRuleSwitchOn(kRuleFatigue) && fatigue >= kMaxFatigue); }

// Resets the march, its waypoints, the followed troop, the destination and the group together, so
// no part of an old order is left to combine with a new one.
void KWTCTroopRecord::ClearPendingOrder() {
  marching = 0;
  std::memset(waypoints, 0, sizeof waypoints);
  waypointCount = 0;
  follow = 0;
  destinationColumn = 0;
  destinationRow = 0;
  group = 0;
}

// The length is bounded by the field, since a name may fill it without a terminating zero.
std::string KWTCTroopRecord::GetName() const { return std::string(name, strnlen(name, sizeof name)); }

// With a null game this goes through GameOf and so throws when the program has no game object; the
// methods below that pass their game on inherit this.
const KWTCWeapon& KWTCTroop::GetWeaponRecord(const KWTCGameState* game) const { return GameOf(game).GetWeapon(weapon); }

void KWTCTroop::GetDisplayName(std::string& text, const KWTCGameState* game) const {
  const KWTCWeapon& record = GetWeaponRecord(game);
  std::string own = GetName();
  const char* weaponName = record.name[0] != '\0' ? record.name : record.secondName;
  // The bound must belong to the same field that was picked above, hence the repeated test.
  std::size_t weaponLength =
      strnlen(weaponName, record.name[0] != '\0' ? sizeof record.name : sizeof record.secondName);
  if (own != std::string(weaponName, weaponLength)) {
    text = own;
    return;
  }
  // Reached when the troop still bears its weapon's name. A long name of 32 bytes is shown; one of
  // 33 gives way to the troop's own name.
  std::size_t longLength = strnlen(record.longName, sizeof record.longName);
  text = longLength <= kMaxShownLongName ? std::string(record.longName, longLength) : own;
}

// ---- Strength ----

int KWTCTroopRecord::SumUnitStrength() const {
  int sum = 0;
  for (std::uint8_t strength : strengths) sum += strength;
  return sum;
}

int KWTCTroopRecord::CountUnits() const {
  return static_cast<int>(
      std::count_if(std::begin(strengths), std::end(strengths), [](std::uint8_t s) { return s != 0; }));
}

int KWTCTroop::GetStrengthLevel(const KWTCGameState* game) const {
  const KWTCWeapon& record = GetWeaponRecord(game);
  int level;
  if (record.machines == 1) {
    // One machine: its strength in tenths of the full strength, rounded up. A weapon without a
    // strength (damaged data) counts its machine as whole.
    int full = std::max<int>(record.strength, 1);
    // Adding full - 1 before dividing rounds up: strength 1 of 100 gives (10 + 99) / 100 = 1, so a
    // living machine does not show as level 0.
    level = (strengths[0] * 10 + full - 1) / full;
  } else {
    // At least 1, so that a weapon record with no machines does not divide by zero. The division
    // rounds down: 7 live machines of 8 give 70 / 8 = 8.
    int machines = std::max(MachinesOf(record), 1);
    level = CountUnits() * 10 / machines;
  }
  // Keeps the level within 0-10 even when the record holds more strength or machines than the
  // weapon allows: 12 live of 10 would give 12.
  return std::clamp(level, 0, 10);
}

// A fullMachines of 0 stands for the maximum of ten, so with 6 live machines 4 are missing.
int KWTCTroopRecord::GetMissingUnits() const {
  return (fullMachines == 0 ? kMaxMachines : fullMachines) - CountUnits();
}

// A machine at strength 0 is lost, not damaged, and does not count here. Slots beyond the weapon's
// machine count are not looked at.
bool KWTCTroop::HasDamagedUnit(const KWTCGameState* game) const {
  const KWTCWeapon& record = GetWeaponRecord(game);
  for (int machine = 0; machine < MachinesOf(record); ++machine) {
    if (strengths[machine] > 0 && strengths[machine] < record.strength) return true;
  }
  return false;
}

// ---- Arms, ammunition, fuel and movement ----

void KWTCTroop::SetArmsSet(int set, const KWTCGameState* game) {
  const KWTCGameState& data = GameOf(game);
  // A set out of range becomes set 0, and that corrected number is what the record stores.
  if (set < 0 || set >= kArmsSetCount) set = 0;
  const KWTCWeapon& record = GetWeaponRecord(&data);
  const KWTCWeapon* base = BaseModelOf(record, data);
  armsSet = static_cast<std::uint8_t>(set);
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    std::uint8_t rounds = record.armsSets[set].ammunition[slot];
    // The base model can raise a slot but not lower it: own 4 and base 6 load 6. The slot's
    // previous rounds are overwritten, not added to.
    if (base != nullptr) rounds = std::max(rounds, base->armsSets[set].ammunition[slot]);
    ammunition[slot] = rounds;
  }
  // Fuel comes from the weapon's own set; the base model has no say in it, and NeedsFuel compares
  // against the same value.
  fuel = record.armsSets[set].fuel;
}

int KWTCTroop::GetMovePoints(const KWTCGameState* game) const {
  return std::min<int>(CurrentSet(GetWeaponRecord(game), armsSet).movement, fuel);
}

// Half the fuel is rounded down, so fuel 7 allows at most 3 points and fuel 1 allows none.
int KWTCTroop::GetAltMovePoints(const KWTCGameState* game) const {
  return std::min<int>(CurrentSet(GetWeaponRecord(game), armsSet).secondMovement, fuel / 2);
}

// Follows the same larger-of-two rule as SetArmsSet, so a troop that has just loaded a set is full
// by this measure. The two must change together, or NeedsAmmo would report freshly loaded troops
// as short.
int KWTCTroop::GetMaxAmmo(int slot, const KWTCGameState* game) const {
  if (slot < 0 || slot >= kArmsSlotCount) return 0;
  const KWTCGameState& data = GameOf(game);
  const KWTCWeapon& record = GetWeaponRecord(&data);
  int rounds = CurrentSet(record, armsSet).ammunition[slot];
  if (const KWTCWeapon* base = BaseModelOf(record, data)) {
    rounds = std::max<int>(rounds, CurrentSet(*base, armsSet).ammunition[slot]);
  }
  return rounds;
}

// A slot armed in neither the weapon nor its base model costs 0. If both arm it, the dearer price
// counts: 20 and 30 give 30.
int KWTCTroop::GetAmmoPrice(int slot, const KWTCGameState* game) const {
  if (slot < 0 || slot >= kArmsSlotCount) return 0;
  const KWTCGameState& data = GameOf(game);
  const KWTCWeapon& record = GetWeaponRecord(&data);
  int price = record.HasArms(slot) ? record.GetArmsAmmoCost(slot, &data) : 0;
  if (const KWTCWeapon* base = BaseModelOf(record, data)) {
    if (base->HasArms(slot)) price = std::max(price, base->GetArmsAmmoCost(slot, &data));
  }
  return price;
}

bool KWTCTroop::NeedsAmmo(const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  const KWTCWeapon& record = GetWeaponRecord(&data);
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (record.HasArms(slot) && ammunition[slot] < GetMaxAmmo(slot, &data)) return true;
  }
  const KWTCWeapon* base = BaseModelOf(record, data);
  if (base == nullptr) return false;
  // Second pass for slots that the base model arms, including those the weapon itself leaves
  // unarmed. A slot armed by neither is ignored, even if it is below its maximum.
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (base->HasArms(slot) && ammunition[slot] < GetMaxAmmo(slot, &data)) return true;
  }
  return false;
}

bool KWTCTroop::NeedsFuel(const KWTCGameState* game) const {
  return fuel < CurrentSet(GetWeaponRecord(game), armsSet).fuel;
}

// One empty slot of either kind is enough for true, even while another such slot still holds
// rounds. The kind may come from the base model here, whereas GetSupplyStock and
// GetEngineeringStock look at the weapon's own arms.
bool KWTCTroop::IsSupplyStockEmpty(const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  const KWTCWeapon& record = GetWeaponRecord(&data);
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (GetMaxAmmo(slot, &data) <= 0 || ammunition[slot] != 0) continue;
    int kind = record.GetArmsKindOrBase(slot, &data);
    if (kind == kArmsKindEngineering || kind == kArmsKindSupply) return true;
  }
  return false;
}

int KWTCTroop::GetSupplyStock(const KWTCGameState* game) const {
  return StockOfKind(*this, kArmsKindSupply, GameOf(game));
}

int KWTCTroop::GetEngineeringStock(const KWTCGameState* game) const {
  return StockOfKind(*this, kArmsKindEngineering, GameOf(game));
}

void KWTCTroop::UseSupplyStock(int n, const KWTCGameState* game) {
  UseStockOfKind(*this, kArmsKindSupply, n, GameOf(game));
}

void KWTCTroop::UseEngineeringStock(int n, const KWTCGameState* game) {
  UseStockOfKind(*this, kArmsKindEngineering, n, GameOf(game));
}

// ---- Ranges and attack ----

int KWTCTroop::ComputeSightRange(int layer, bool night, int weather, const KWTCGameState* game) const {
  // A sight limit overrides everything else, so it is tested before the weapon is looked up.
  if (sightLimitBits != 0) return 1;
  if (layer < 0 || layer >= kLayerCount) return 1;
  const KWTCWeapon& record = GetWeaponRecord(game);
  int range = record.searchRanges[layer];
  // Night is applied before weather, and each step rounds down: range 5 at 50 percent becomes 2,
  // and bad weather then makes it 1. A range of 3 would go to 1 and then 0, which the last line
  // lifts back to 1.
  if (night) range = range * record.nightPercent / 100;
  // Weather 0 and 1 are fair; anything worse halves the sight.
  if (weather != 0 && weather != 1) range /= 2;
  return range <= 0 ? 1 : range;
}

int KWTCTroop::ComputeArmPower(int slot, int targetKind, bool night, const KWTCGameState* game) const {
  if (slot < 0 || slot >= kArmsSlotCount) return 0;
  const KWTCGameState& data = GameOf(game);
  const KWTCWeapon& record = GetWeaponRecord(&data);
  int power = record.GetArmsAttack(slot, targetKind, &data);
  // The minimum of 1 keeps a weak arm usable at night: power 3 at 30 percent would round down to
  // 0. An arm with no attack against the kind stays at 0, so darkness does not give it one.
  // Ammunition and fatigue are not considered here.
  if (power > 0 && night) power = std::max(power * record.nightPercent / 100, 1);
  return power;
}

bool KWTCTroop::CanAttackKind(int targetKind, const KWTCGameState* game) const {
  // An exhausted troop attacks nothing, whatever its arms, so the slots need not be searched.
  if (!IsNotExhausted()) return false;
  const KWTCGameState& data = GameOf(game);
  const KWTCWeapon& record = GetWeaponRecord(&data);
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (IsLoadedSlot(*this, record, slot) && record.GetArmsAttack(slot, targetKind, &data) > 0) return true;
  }
  return false;
}

int KWTCTroop::GetMaxDirectRange(int targetKind, const KWTCGameState* game) const {
  if (!IsNotExhausted()) return 0;
  const KWTCGameState& data = GameOf(game);
  const KWTCWeapon& record = GetWeaponRecord(&data);
  int best = 0;
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    // Area arms are left out, so this can be lower than GetMaxRange with areaOnly off: a direct
    // arm of range 1 beside an area arm of range 4 gives 1 here and 4 there.
    if (!IsLoadedSlot(*this, record, slot) || (record.GetArmsFlags(slot, &data) & kAreaArmsFlag) != 0) continue;
    if (record.GetArmsAttack(slot, targetKind, &data) > 0) best = std::max(best, record.GetArmsRange(slot, &data));
  }
  return best;
}

int KWTCTroop::GetMaxRange(int targetKind, bool areaOnly, const KWTCGameState* game) const {
  if (!IsNotExhausted()) return 0;
  const KWTCGameState& data = GameOf(game);
  const KWTCWeapon& record = GetWeaponRecord(&data);
  int best = 0;
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (!IsLoadedSlot(*this, record, slot)) continue;
    // With areaOnly the flag test is the reverse of the one in GetMaxDirectRange; without it, both
    // sorts of arms compete for the largest range.
    if (areaOnly && (record.GetArmsFlags(slot, &data) & kAreaArmsFlag) == 0) continue;
    if (record.GetArmsAttack(slot, targetKind, &data) > 0) best = std::max(best, record.GetArmsRange(slot, &data));
  }
  return best;
}

// Selects by the kind of the arms and not by a target, so neither the attack values nor the
// troop's fatigue play a part. An empty slot still does not count, and 0 means no match.
int KWTCTroop::GetMaxRangeOfArmKind(int armsKind, bool areaOnly, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  const KWTCWeapon& record = GetWeaponRecord(&data);
  int best = 0;
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (!IsLoadedSlot(*this, record, slot) || record.GetArmsKind(slot, &data) != armsKind) continue;
    if (areaOnly && (record.GetArmsFlags(slot, &data) & kAreaArmsFlag) == 0) continue;
    best = std::max(best, record.GetArmsRange(slot, &data));
  }
  return best;
}

// The lowest matching slot wins. Slot 0 is a valid answer, so callers must compare with -1 or test
// for >= 0, as HasSpecialAttackArm does.
int KWTCTroop::FindSpecialAttackSlot(const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  const KWTCWeapon& record = GetWeaponRecord(&data);
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (IsLoadedSlot(*this, record, slot) && record.GetArmsKind(slot, &data) == kSpecialAttackKind) return slot;
  }
  return -1;
}
