// The fight record: filling the sides, choosing arms, rates, the simulation and the write-back of a fight.
#include "model/combat/fight_record.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "model/combat/combat_detail.h"
#include "model/combat/combat_values.h"
#include "model/game_data.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/weapons/arms.h"

using combat_detail::ClampToInt;
using combat_detail::FindFighter;
using troop_detail::GameOf;
using troop_detail::MutableGameOf;

namespace {
// Added on top of the machines lost, so a troop that loses none still tires by 6 in ApplyResult.
constexpr int kFatigueAfterFight = 6;

// Guards each use of sides[side] and of sides[1 - side], which would leave the two-element array
// for another number.
bool IsSide(int side) { return side == kFightAttacker || side == kFightDefender; }

// Saturates instead of wrapping: 40000 is stored as 32767, where a plain cast would turn it into a
// negative attack or avoidance.
std::int16_t ToInt16(std::int64_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
}

// One of a side's strength arrays; read through the member so that no pointer into the packed record is made.
using StrengthField = std::int16_t (KWTCFightSide::*)[kFightStrengthCount];

// A machine counts as live while its strength is above 0; strengths 10, 0, 3 and zeros for the
// rest give 2.
int CountLive(const KWTCFightSide& s, StrengthField field) {
  int units = 0;
  for (int i = 0; i < kFightStrengthCount; ++i) {
    const int strength = (s.*field)[i];
    if (strength > 0) ++units;
  }
  return units;
}

void CopyStrengths(const KWTCTroop& troop, KWTCFightSide& s, StrengthField field) {
  for (int i = 0; i < kFightStrengthCount; ++i) (s.*field)[i] = troop.strengths[i];
}

// The troop's strength level with the side's strengths in place of its own.
int LevelWith(const KWTCGameData& data, const KWTCTroop& troop, const KWTCFightSide& s, StrengthField field) {
  // The level is worked out on a copy, so the troop in the game keeps its own strengths.
  KWTCTroop copy = troop;
  for (int i = 0; i < kFightStrengthCount; ++i) {
    const int strength = (s.*field)[i];
    // Clamped before narrowing, because a cast alone would turn -1 into 255, a machine at full
    // byte strength.
    copy.strengths[i] = static_cast<std::uint8_t>(std::clamp(strength, 0, 255));
  }
  return copy.GetStrengthLevel(&data);
}

const KWTCTroop* TroopOf(const KWTCGameData& data, const KWTCFightSide& side) {
  return FindFighter(data, side.country, side.troop);
}

}  // namespace

// Clears the side, then fills it in one of three ways: building, nothing to hit, or troop.
// Whatever is set here starts a new fight for the side; arms and rates follow later from
// ChooseArms and ComputeRates, which read the weapon, cell and slot stored here.
void KWTCFightRecord::FillSide(int side, int country, int troop, const KWTCGameData* game) {
  if (!IsSide(side)) return;
  KWTCFightSide& s = sides[side];
  // Zeroes moved, aimed, the rates and the simulated strengths too, so values a caller wants to
  // keep must be set after this call.
  std::memset(&s, 0, sizeof s);
  // Zero would name a real arms slot and an early strike order, so both fields need their explicit
  // "none" values after the clearing.
  s.slot = -1;
  s.strikeOrder = kNoStrikeOrder;
  if (country == kFightBuildingCountry) {
    s.country = kFightBuildingCountry;
    s.owner = kFightBuildingCountry;
    s.troop = static_cast<std::int16_t>(troop);
    // Undoes column + row × 256: 1541 gives column 5 and row 6.
    s.column = troop % 256;
    s.row = troop / 256;
    return;
  }
  const KWTCGameData& data = GameOf(game);
  const KWTCTroop* record = FindFighter(data, country, troop);
  // With country -1 both IsTroopSide and IsBuildingSide answer false, which is what makes
  // ChooseArms and Simulate stop early for such a side.
  if (record == nullptr) {
    // Nothing to hit: a side that names no troop neither fires nor is fired at.
    s.country = -1;
    s.owner = -1;
    s.troop = static_cast<std::int16_t>(troop);
    return;
  }
  s.country = static_cast<std::int16_t>(country);
  s.troop = static_cast<std::int16_t>(troop);
  s.owner = static_cast<std::int16_t>(country);
  s.weapon = record->weapon;
  s.column = record->column;
  s.row = record->row;
  s.units = static_cast<std::int16_t>(record->CountUnits());
  CopyStrengths(*record, s, &KWTCFightSide::strengthsBefore);
  // Both arrays start equal; ApplyFire lowers only strengthsAfter, and the difference in live
  // machines becomes the loss that ApplyResult counts.
  CopyStrengths(*record, s, &KWTCFightSide::strengthsAfter);
  s.experienceBefore = ToInt16(record->experience);
  s.experienceAfter = s.experienceBefore;
}

// FillSide has to run first: it clears the side and stores the troop's own cell, which the firing
// cell then replaces. Avoidance, support and the choice of arms are all worked out for that firing
// cell.
void KWTCFightRecord::SetAttacker(int country, int troop, int column, int row, bool moved, const KWTCGameData* game) {
  FillSide(kFightAttacker, country, troop, game);
  sides[kFightAttacker].column = column;
  sides[kFightAttacker].row = row;
  sides[kFightAttacker].moved = moved ? 1 : 0;
}

void KWTCFightRecord::SetDefender(int country, int troop, const KWTCGameData* game) {
  FillSide(kFightDefender, country, troop, game);
}

// Arms, rates and experience stay as they are, but damage already entered in strengthsAfter is
// lost, since both arrays are read anew from the troop.
void KWTCFightRecord::LoadStrengths(int side, const KWTCGameData* game) {
  if (!IsSide(side)) return;
  const KWTCTroop* record = TroopOf(GameOf(game), sides[side]);
  if (record == nullptr) return;
  sides[side].units = static_cast<std::int16_t>(record->CountUnits());
  CopyStrengths(*record, sides[side], &KWTCFightSide::strengthsBefore);
  CopyStrengths(*record, sides[side], &KWTCFightSide::strengthsAfter);
}

bool KWTCFightRecord::IsBuildingSide(int side) const {
  return IsSide(side) && sides[side].country == kFightBuildingCountry;
}

// Looks at the country number alone. Whether the troop still exists is a separate question, so
// callers that need its data also test the result of TroopOf or FindFighter.
bool KWTCFightRecord::IsTroopSide(int side) const {
  if (!IsSide(side)) return false;
  const int country = sides[side].country;
  return country != kFightBuildingCountry && country >= 0;
}

// Equal orders give false for both sides, so a tie makes neither one the second striker. A side
// without arms holds 100 and comes after an opponent whose arms have order 3.
bool KWTCFightRecord::StrikesSecond(int side) const {
  if (!IsSide(side)) return false;
  const int own = sides[side].strikeOrder;
  const int other = sides[1 - side].strikeOrder;
  return other < own;
}

// Needs both sides filled, including the attacker's firing cell and moved flag. Slots are reset
// before the early returns, so no slot of an earlier choice survives when there is no attacker or
// nothing to hit.
void KWTCFightRecord::ChooseArms(KWTCGameData* game) {
  KWTCGameData& data = MutableGameOf(game);
  KWTCFightSide& attacker = sides[kFightAttacker];
  KWTCFightSide& defender = sides[kFightDefender];
  attacker.slot = -1;
  defender.slot = -1;
  if (!IsTroopSide(kFightAttacker)) return;
  const bool defenderIsTroop = IsTroopSide(kFightDefender);
  if (!defenderIsTroop && !IsBuildingSide(kFightDefender)) return;
  // The value for a moved attacker is 0x08 plus 0x80, so arms must carry one more flag bit to fire
  // after a move.
  const int required = attacker.moved != 0 ? kFightRequireAttackAfterMove : kFightRequireAttack;
  int forbidden = 0;
  // Against a target in the under-sea layer, arms carrying the no-underwater flag are ruled out;
  // for other targets, buildings included, no flag is forbidden.
  if (defenderIsTroop && data.GetWeapon(defender.weapon).layer == kLayerUnderSea) forbidden = kArmsFlagNoUnderwater;
  attacker.slot = static_cast<std::int16_t>(
      SelectAttackWeapon(attacker.country, attacker.troop, attacker.column, attacker.row, defender.country,
                         defender.troop, defender.column, defender.row, required, forbidden, nullptr, nullptr, &data));
  // An attacker the defender does not see draws no counter-fire.
  if (defenderIsTroop &&
      data.IsTroopSeenAt(defender.country, attacker.country, attacker.troop, attacker.column, attacker.row)) {
    // The shot goes the other way: from the defender's cell to the attacker's firing cell, asking
    // for the defend flag instead of the attack flag. A building never gets here and keeps slot
    // -1.
    defender.slot = static_cast<std::int16_t>(SelectAttackWeapon(
        defender.country, defender.troop, defender.column, defender.row, attacker.country, attacker.troop,
        attacker.column, attacker.row, kFightRequireDefend, 0, nullptr, nullptr, &data));
  }
}

// Handles the second side only when the defender's country number is a real one. For a building or
// an empty side, the defender's display values and strike order stay untouched.
void KWTCFightRecord::FillDisplayValues(const KWTCGameData* game) {
  const KWTCGameData& data = GameOf(game);
  const KWTCFightSide& defenderSide = sides[kFightDefender];
  const int defenderCountry = defenderSide.country;
  const int sideCount = defenderCountry >= 0 && defenderCountry < kCountryCount ? 2 : 1;
  for (int side = 0; side < sideCount; ++side) {
    KWTCFightSide& s = sides[side];
    const KWTCFightSide& other = sides[1 - side];
    for (int i = 0; i < kFightDisplayValueCount; ++i) s.displayValues[i] = 0;
    if (!IsTroopSide(side)) continue;
    const KWTCTroop* record = TroopOf(data, s);
    if (record == nullptr) continue;
    const int opponentKind = GetFightTargetKind(other.country, other.troop, &data);
    const int slot = s.slot;
    const int bonus = ExperienceBonus(s.country, s.troop, &data);
    // Starts at zero, so entries 4 and 6, and entries 0 and 2 when the opponent has no valid kind,
    // are shown as 0.
    std::int32_t values[kFightDisplayValueCount] = {};
    if (opponentKind >= 0 && opponentKind < kTargetKindCount) {
      values[0] = slot >= 0 ? record->GetArmPower(slot, opponentKind, &data) : 0;
      values[2] = GetWeaponAvoidance(s.country, s.troop, opponentKind, &data);
    }
    values[1] = bonus;
    values[3] = bonus;
    values[5] = GetTerrainAvoidance(s.country, s.troop, s.column, s.row, &data);
    // The support is the opponent's: its country's troops around this side's cell, with the
    // opposing troop itself passed as the one to leave out.
    values[7] = GetSupportFire(other.country, other.troop, s.country, s.troop, s.column, s.row, &data);
    for (int i = 0; i < kFightDisplayValueCount; ++i) s.displayValues[i] = values[i];
    if (slot >= 0) {
      // Sets the strike order as well, so StrikesSecond can be asked after this call alone.
      // Without a slot the former order is kept.
      s.strikeOrder = static_cast<std::int16_t>(data.GetWeapon(s.weapon).GetArmsClass(slot, &data));
    }
  }
}

namespace {

// Strike order, attack, damage per hit and mounts of a side against the other.
void SetFiring(const KWTCGameData& data, KWTCFightSide& s, const KWTCFightSide& other, bool halfDamage) {
  const int slot = s.slot;
  // A side that cannot fire gets order 100 and zero mounts, so ApplyFire, which fires units ×
  // mounts shots, fires none for it.
  if (slot < 0 || slot >= kArmsSlotCount || FindFighter(data, s.country, s.troop) == nullptr) {
    s.strikeOrder = kNoStrikeOrder;
    s.attack = 0;
    s.damagePerHit = 0;
    s.mounts = 0;
    return;
  }
  const KWTCWeapon& weapon = data.GetWeapon(s.weapon);
  // The value of GetArmsShots serves as the damage of one hit, while the number of shots per
  // machine comes from the mount count below.
  const int perHit = weapon.GetArmsShots(slot, &data);
  s.strikeOrder = static_cast<std::int16_t>(weapon.GetArmsClass(slot, &data));
  s.attack = ToInt16(AttackStrength(s.country, s.troop, other.country, other.troop, slot, &data));
  // Halves are rounded up: 5 becomes 3, and 1 stays 1, so halving never takes a hit of 1 down to
  // 0.
  s.damagePerHit = ToInt16(halfDamage ? (perHit + 1) / 2 : perHit);
  s.mounts = ToInt16(weapon.GetArmsMountCount(slot));
}

}  // namespace

// Run it after ChooseArms, because attack, damage, mounts and strike order all depend on the
// chosen slots. Each side's avoidance is worked out against the kind of its opponent, so a change
// on one side makes the rates of both out of date.
void KWTCFightRecord::ComputeRates(const KWTCGameData* game) {
  const KWTCGameData& data = GameOf(game);
  FillDisplayValues(&data);
  KWTCFightSide& attacker = sides[kFightAttacker];
  KWTCFightSide& defender = sides[kFightDefender];
  SetFiring(data, attacker, defender, false);
  // A defender that is no troop does not fire back and has avoidance 0, so GetHitRate takes the
  // attack in full: 60 stays 60.
  if (!IsTroopSide(kFightDefender)) {
    defender.strikeOrder = kNoStrikeOrder;
    defender.attack = 0;
    defender.damagePerHit = 0;
    defender.mounts = 0;
    defender.avoidance = 0;
    // Opposing country -1 leaves out supporters, and the building kind stands in for the weapon
    // kind of an opposing troop.
    attacker.avoidance = ToInt16(GetAvoidance(attacker.country, attacker.troop, attacker.column, attacker.row, -1, -1,
                                              kBuildingAsTargetKind, &data));
    return;
  }
  SetFiring(data, defender, attacker, false);
  attacker.avoidance =
      ToInt16(GetAvoidance(attacker.country, attacker.troop, attacker.column, attacker.row, defender.country,
                           defender.troop, GetFightTargetKind(defender.country, defender.troop, &data), &data));
  defender.avoidance =
      ToInt16(GetAvoidance(defender.country, defender.troop, defender.column, defender.row, attacker.country,
                           attacker.troop, GetFightTargetKind(attacker.country, attacker.troop, &data), &data));
}

// Display values, the defender's own firing values and the attacker's avoidance are left as they
// were. The attacker's slot must already be chosen.
void KWTCFightRecord::ComputeAttackerRates(const KWTCGameData* game) {
  const KWTCGameData& data = GameOf(game);
  KWTCFightSide& attacker = sides[kFightAttacker];
  KWTCFightSide& defender = sides[kFightDefender];
  SetFiring(data, attacker, defender, true);
  if (IsTroopSide(kFightDefender)) {
    defender.avoidance =
        ToInt16(GetAvoidance(defender.country, defender.troop, defender.column, defender.row, attacker.country,
                             attacker.troop, GetFightTargetKind(attacker.country, attacker.troop, &data), &data));
  } else {
    defender.avoidance = 0;
  }
}

// Predicts the fight without drawing numbers and without changing the troops; only
// simulatedStrengths is written. It starts from the strengths the troops have in the game now, not
// from strengthsBefore. ChooseArms and a strike order for both sides must come first.
void KWTCFightRecord::Simulate(const KWTCGameData* game) {
  const KWTCGameData& data = GameOf(game);
  for (int side = 0; side < kFightSideCount; ++side) {
    const KWTCTroop* record = IsTroopSide(side) ? TroopOf(data, sides[side]) : nullptr;
    if (record != nullptr) CopyStrengths(*record, sides[side], &KWTCFightSide::simulatedStrengths);
  }
  // A troop facing a building keeps its starting strengths as the prediction.
  if (!IsTroopSide(kFightAttacker) || !IsTroopSide(kFightDefender)) return;
  // The defender opens only if its strike order is strictly lower; on a tie the attacker does.
  const int first = StrikesSecond(kFightAttacker) ? kFightDefender : kFightAttacker;
  SimulateSide(first, &data);
  SimulateSide(1 - first, &data);
}

// Turns the expected hits into losses one hit at a time. For the second striker it counts
// simulatedStrengths, so the first striker's turn must already be simulated; for the first striker
// the troop's own count is used.
void KWTCFightRecord::SimulateSide(int side, const KWTCGameData* game) {
  if (!IsSide(side)) return;
  const KWTCGameData& data = GameOf(game);
  const KWTCFightSide& s = sides[side];
  KWTCFightSide& other = sides[1 - side];
  const int slot = s.slot;
  if (slot < 0) return;
  const KWTCTroop* firing = TroopOf(data, s);
  const KWTCTroop* target = TroopOf(data, other);
  if (firing == nullptr || target == nullptr) return;
  // The second striker fires with what the first left of it.
  const int units = StrikesSecond(side) ? CountLive(s, &KWTCFightSide::simulatedStrengths) : firing->CountUnits();
  const int hits = GetExpectedHitsWithUnits(s.country, s.troop, units, other.country, other.troop, slot, &data);
  const int damage = GetExpectedDamagePerHit(s.country, s.troop, slot, &data);
  // The target starts from its full current strengths, so calling this twice for a side does not
  // add the damage up.
  CopyStrengths(*target, other, &KWTCFightSide::simulatedStrengths);
  if (damage <= 0) return;
  int machine = 0;
  // Hits finish one machine before going to the next, and damage beyond a machine's strength is
  // lost. With strengths 10 and 10, damage 4 and 4 hits, the first goes 10, 6, 2, 0 and the fourth
  // hit leaves the second at 6.
  for (int hit = 0; hit < hits; ++hit) {
    while (machine < kFightStrengthCount && other.simulatedStrengths[machine] <= 0) ++machine;
    if (machine >= kFightStrengthCount) break;
    const int strength = other.simulatedStrengths[machine];
    other.simulatedStrengths[machine] = static_cast<std::int16_t>(std::max(strength - damage, 0));
  }
}

// The record stays unchanged while the game's troop is rewritten. Call it once per side and fight:
// a second call would add fatigue and use up a round again.
void KWTCFightRecord::ApplyResult(int side, KWTCGameData* game) const {
  if (!IsTroopSide(side)) return;
  KWTCGameData& data = MutableGameOf(game);
  const KWTCFightSide& s = sides[side];
  if (FindFighter(data, s.country, s.troop) == nullptr) return;
  KWTCTroop& troop = data.GetTroop(s.country, s.troop);
  // SetUnitStrengths takes a pointer, and the packed record promises no alignment for its arrays,
  // so the values go through a local array.
  std::int16_t after[kFightStrengthCount];
  for (int i = 0; i < kFightStrengthCount; ++i) after[i] = s.strengthsAfter[i];
  troop.SetUnitStrengths(s.country, after, sides[1 - side].owner, &data);
  // AddExperience itself raises the gain by half.
  const int experienceAfter = s.experienceAfter;
  // Passes the difference, not the new total: with 30 in the record and 20 in the troop, 10 is
  // handed over.
  troop.AddExperience(experienceAfter - troop.experience);
  if (IsRuleSwitchOn(kRuleFatigue)) {
    // The strength arrays, not the units field, which the battle rewrites for the second striker.
    const int lost = CountUnitsBefore(side) - CountUnitsAfter(side);
    // A troop with fatigue 40 that lost 3 machines goes to 40 + 3 + 6 = 49.
    const int fatigue = troop.fatigue + lost + kFatigueAfterFight;
    troop.fatigue = static_cast<std::uint16_t>(std::clamp(fatigue, 0, kMaxFatigue));
  }
  const int slot = s.slot;
  // One round per fight, however many shots ApplyFire resolved. The test above 0 keeps the count
  // from going below zero.
  if (slot >= 0 && slot < kArmsSlotCount && troop.ammunition[slot] > 0) --troop.ammunition[slot];
  // Set for a side that did not fire as well, since being in the fight is enough.
  troop.flags |= kTroopFought;
}

int KWTCFightRecord::CountUnitsBefore(int side) const {
  return IsSide(side) ? CountLive(sides[side], &KWTCFightSide::strengthsBefore) : 0;
}
int KWTCFightRecord::CountUnitsAfter(int side) const {
  return IsSide(side) ? CountLive(sides[side], &KWTCFightSide::strengthsAfter) : 0;
}
// Gives 0 after FillSide until Simulate or SimulateSide has filled the array.
int KWTCFightRecord::CountUnitsSimulated(int side) const {
  return IsSide(side) ? CountLive(sides[side], &KWTCFightSide::simulatedStrengths) : 0;
}

// Only the strengths come from the record; everything else the level depends on is read from the
// troop as it is now.
int KWTCFightRecord::StrengthBefore(int side, const KWTCGameData* game) const {
  if (!IsTroopSide(side)) return 0;
  const KWTCGameData& data = GameOf(game);
  const KWTCTroop* record = TroopOf(data, sides[side]);
  return record != nullptr ? LevelWith(data, *record, sides[side], &KWTCFightSide::strengthsBefore) : 0;
}

int KWTCFightRecord::StrengthAfter(int side, const KWTCGameData* game) const {
  if (!IsTroopSide(side)) return 0;
  const KWTCGameData& data = GameOf(game);
  const KWTCTroop* record = TroopOf(data, sides[side]);
  return record != nullptr ? LevelWith(data, *record, sides[side], &KWTCFightSide::strengthsAfter) : 0;
}

// ---- Firing ----

int GetHitRate(const KWTCFightRecord& record, int side, bool randomize, KWTCGameData* game) {
  if (!IsSide(side)) return 0;
  std::int64_t a = record.sides[side].attack;
  // Leaves before the lower limit of 1 applies, so a side without attack has no chance to hit.
  if (a <= 0) return static_cast<int>(a);
  // Scales the attack from 95 percent upwards: with a draw of 0, an attack of 60 becomes 57.
  if (randomize) a = a * (95 + MutableGameOf(game).Random(0, 10)) / 100;
  const std::int64_t avoidance = record.sides[1 - side].avoidance;
  // Attack 60 against avoidance 30 gives 70 × 60 / 100 = 42. Avoidance of 100 or more still leaves
  // a chance of 1 percent.
  return static_cast<int>(std::clamp<std::int64_t>((100 - avoidance) * a / 100, 1, 100));
}

int RollDamagePerHit(const KWTCFightRecord& record, int side, KWTCGameData* game) {
  if (!IsSide(side)) return 0;
  const int d = record.sides[side].damagePerHit;
  if (d <= 1) return d;
  const int h = (d + 1) / 2;
  if (d - h > 0) {
    // For d = 5, h is 3 and the bounds are 3 and 6: a draw of 3 or 4 is the damage, anything
    // higher becomes 5. The result lies between half the damage, rounded up, and the full damage.
    const int r = MutableGameOf(game).Random(h, 2 * d - h - 1);
    if (r < d) return r;
  }
  return d;
}

int GetDamageCap(const KWTCFightRecord& record, int side, const KWTCGameData* game) {
  if (!IsSide(side) || !record.IsTroopSide(1 - side)) return 0;
  const KWTCGameData& data = GameOf(game);
  const KWTCFightSide& s = record.sides[side];
  const std::int64_t perMachine = data.GetWeapon(record.sides[1 - side].weapon).strength;
  // About three quarters of the full damage, rounded to whole numbers: 5 gives 16 / 4 = 4.
  const std::int64_t perHit = (std::int64_t{s.damagePerHit} * 3 + 1) / 4;
  // No number is drawn without randomize, so the game object is not needed and the random sequence
  // stays where it is.
  const std::int64_t rate = GetHitRate(record, side, false, nullptr);
  // The division comes before the last factor, so expected hits are whole: 2 mounts × 10 units ×
  // 42 / 100 = 8, times 4 = 32. One hit counts for no more than a full machine's strength.
  return ClampToInt(std::int64_t{s.mounts} * s.units * rate / 100 * std::min(perMachine, perHit));
}

// Resolves one side's fire shot by shot into the other side's strengthsAfter; the troops change
// only with ApplyResult. The rates, units and strengths of the record must be current. The
// returned hits may include some that found no live machine or did no damage.
int KWTCGameData::ApplyFire(int side, bool fullDamage) {
  if (!IsSide(side)) return 0;
  KWTCFightRecord& record = fightRecord;
  const KWTCFightSide& s = record.sides[side];
  KWTCFightSide& target = record.sides[1 - side];
  const std::int64_t cap = GetDamageCap(record, side, this);
  const std::int64_t perMachine = GetWeapon(target.weapon).strength;
  // Holds the dice within two machines of the expected damage: with 32 expected and machines of
  // 10, the total is kept between 12 and 52, as far as the target has that much strength.
  const std::int64_t upper = cap + 2 * perMachine;
  const std::int64_t lower = cap - 2 * perMachine;
  // Drawn once, so the whole salvo shares one varied hit rate.
  const int rate = GetHitRate(record, side, true, this);
  const std::int64_t shots = std::int64_t{s.units} * s.mounts;
  std::int64_t done = 0;
  int hits = 0;
  for (std::int64_t shot = 0; shot < shots; ++shot) {
    // With a rate of 42, draws 0 to 41 hit; a rate of 100 never misses.
    if (Random(0, 99) >= rate) continue;
    ++hits;
    std::int64_t damage;
    if (fullDamage) {
      // Full damage is neither rolled nor held to the upper limit below.
      damage = s.damagePerHit;
      fullDamageFlags[side] = 1;
    } else {
      damage = RollDamagePerHit(record, side, this);
    }
    for (int step = 0; step < kFightStrengthCount; ++step) {
      // Each shot starts at its own machine and goes on to the next live one, wrapping round: shot
      // 13 starts at machine 3. This spreads the fire, where SimulateSide finishes one machine
      // after another.
      const int machine = static_cast<int>((shot + step) % kFightStrengthCount);
      const std::int64_t strength = target.strengthsAfter[machine];
      if (strength <= 0) continue;
      damage = std::min(damage, strength);
      // Once the upper limit is reached, further hits are still counted but take nothing.
      if (!fullDamage) damage = std::min(damage, upper - done);
      damage = std::max<std::int64_t>(damage, 0);
      target.strengthsAfter[machine] = static_cast<std::int16_t>(strength - damage);
      done += damage;
      break;
    }
  }
  // What the dice left below the expected damage is made up from the first machines.
  for (int machine = 0; machine < kFightStrengthCount && done < lower; ++machine) {
    const std::int64_t strength = target.strengthsAfter[machine];
    if (strength <= 0) continue;
    // With a lower limit of 12 and 5 done, 7 more are taken, from the next machine too if the
    // first has less. This does not count as hits, and a lower limit of 0 or less takes nothing.
    const std::int64_t take = std::min(strength, lower - done);
    target.strengthsAfter[machine] = static_cast<std::int16_t>(strength - take);
    done += take;
  }
  return hits;
}
