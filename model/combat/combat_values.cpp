// Combat values of a troop: attack strength, experience bonus, support fire, avoidance and the expected values.
#include "model/combat/combat_values.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "model/combat/combat_detail.h"
#include "model/game_data.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_cell.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/weapons/arms.h"
#include "model/weapons/weapon.h"

namespace combat_detail {

// Exhaustion is not tested here: an exhausted troop is still found, and callers for whom it
// matters check it themselves.
const KWTCTroop* FindFighter(const KWTCGameData& game, int country, int troop) {
  if (country < 0 || country >= kTroopTableCount) return nullptr;
  const KWTCTroop* record = game.FindTroop(country, troop);
  return record != nullptr && record->IsSlotUsed() ? record : nullptr;
}

bool IsLoadedSlot(const KWTCTroop& troop, const KWTCWeapon& weapon, int slot) {
  // The slot's range is tested first because it then indexes the ammunition array.
  return slot >= 0 && slot < kArmsSlotCount && weapon.HasArms(slot) && troop.ammunition[slot] > 0;
}

int ClampToInt(std::int64_t value) {
  // Limiting before the cast keeps the sign: 3,000,000,000 becomes 2,147,483,647 and does not
  // wrap.
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace combat_detail

using combat_detail::ClampToInt;
using combat_detail::FindFighter;
using combat_detail::IsLoadedSlot;
using troop_detail::GameOf;

namespace {

constexpr int kMaxAttack = 999;
constexpr int kMaxSupport = 100;

}  // namespace

int ExperienceBonus(int country, int troop, const KWTCGameData* game) {
  const KWTCTroop* record = FindFighter(GameOf(game), country, troop);
  // Five percentage points per experience level, so level 3 gives 15; a missing troop gives 0.
  return record != nullptr ? GetTroopExperienceLevel(*record) * 5 : 0;
}

int GetFightTargetKind(int country, int troop, const KWTCGameData* game) {
  // Must come before the troop lookup, since for a building the index is a packed cell and not a
  // troop number.
  if (country == kFightBuildingCountry) return kBuildingAsTargetKind;
  const KWTCGameData& data = GameOf(game);
  const KWTCTroop* record = FindFighter(data, country, troop);
  return record != nullptr ? data.GetWeapon(record->weapon).GetTargetKind() : -1;
}

// Ammunition is not looked at: a slot that is empty but has arms still gets its strength. Callers
// that need a loaded slot test IsLoadedSlot first.
int AttackStrength(int country, int troop, int targetCountry, int targetTroop, int slot, const KWTCGameData* game) {
  const KWTCGameData& data = GameOf(game);
  const KWTCTroop* record = FindFighter(data, country, troop);
  if (record == nullptr || !record->IsNotExhausted() || slot < 0 || slot >= kArmsSlotCount) return 0;
  if (!data.GetWeapon(record->weapon).HasArms(slot)) return 0;
  const int kind = GetFightTargetKind(targetCountry, targetTroop, &data);
  if (kind < 0 || kind >= kTargetKindCount) return 0;
  const int power = record->GetArmPower(slot, kind, &data);
  // Leaves before the clamp, which would otherwise lift an arm that cannot hurt this kind to a
  // strength of 1.
  if (power <= 0) return power;
  // The bonus is cut to whole points: power 73 with 15 percent adds 10 and gives 83. Power 950
  // would reach 1092 and is held at 999.
  const int raised = power + power * ExperienceBonus(country, troop, &data) / 100;
  return std::clamp(raised, 1, kMaxAttack);
}

// Adds up what the supporting country's troops on the six cells around the given cell could fire
// at the target, as a percentage from 0 to 100. The excluded troop is the one making the attack
// itself, which must not support its own fire.
int GetSupportFire(int supportingCountry, int excludedTroop, int targetCountry, int targetTroop, int column, int row,
                   const KWTCGameData* game) {
  if (!IsRuleSwitchOn(kRuleSupportFire)) return 0;
  if (supportingCountry < 0 || supportingCountry >= kTroopTableCount) return 0;
  const KWTCGameData& data = GameOf(game);
  const KWTCMapSize map{data.mapHeader.width, data.mapHeader.height};
  std::int64_t sum = 0;
  std::vector<KWTCOccupantEntry> troops;
  for (int direction = 0; direction < 6; ++direction) {
    const KWTCHexPos cell = GetNeighbourHex(map, column, row, direction);
    if (cell.column < 0) continue;
    troops.clear();
    data.ListTroopsAt(cell.column, cell.row, troops);
    for (const KWTCOccupantEntry& entry : troops) {
      const int country = entry.country;
      const int index = entry.troop;
      if (country != supportingCountry || index == excludedTroop) continue;
      const KWTCTroop* supporter = FindFighter(data, country, index);
      if (supporter == nullptr) continue;
      const KWTCWeapon& weapon = data.GetWeapon(supporter->weapon);
      int best = 0;
      for (int slot = 0; slot < kArmsSlotCount; ++slot) {
        if (!IsLoadedSlot(*supporter, weapon, slot)) continue;
        // A supporter counts with its strongest loaded slot only. An exhausted one gets 0 from
        // AttackStrength and so adds nothing.
        best = std::max(best, AttackStrength(country, index, targetCountry, targetTroop, slot, &data));
      }
      // Scaled by strength level and cut per troop: best 83 at level 7 adds 581 / 10 = 58.
      if (best > 0) sum += best * supporter->GetStrengthLevel(&data) / 10;
    }
  }
  // No support has to stay 0, while the clamp below lifts any positive sum to at least 1: a sum of
  // 3 gives 1, and 116 gives 23.
  if (sum <= 0) return static_cast<int>(sum);
  // Six neighbours of six layers could add up past 100 percent, which would turn the avoidance
  // negative; the support is held at 100.
  return static_cast<int>(std::clamp<std::int64_t>(sum / 5, 1, kMaxSupport));
}

int GetWeaponAvoidance(int country, int troop, int attackingKind, const KWTCGameData* game) {
  const KWTCGameData& data = GameOf(game);
  const KWTCTroop* record = FindFighter(data, country, troop);
  if (record == nullptr) return 0;
  const KWTCWeapon& weapon = data.GetWeapon(record->weapon);
  // Kinds 0-3 are stored first, then 4 and 5, then 6; a building (7) has no avoidance value.
  switch (attackingKind) {
    case 0:
    case 1:
    case 2:
    case 3:
      return weapon.values62to65[attackingKind];
    case 4:
    case 5:
      // Kinds 4 and 5 use entries 0 and 1 of this array; kind 6 uses entry 2.
      return weapon.values67to68And66[attackingKind - 4];
    case 6:
      return weapon.values67to68And66[2];
    default:
      // Also the answer for a kind of -1, when the attacking troop was not found.
      return 0;
  }
}

int GetTerrainAvoidance(int country, int troop, int column, int row, const KWTCGameData* game) {
  const KWTCGameData& data = GameOf(game);
  const KWTCTroop* record = FindFighter(data, country, troop);
  const KWTCMapCell* cell = data.FindCell(column, row);
  if (record == nullptr || cell == nullptr) return 0;
  const int terrain = cell->GetEffectiveTerrain();
  const int moveType = data.GetWeapon(record->weapon).moveType;
  // Both values index tables, so one out of range yields 0, which GetAvoidance takes as no change
  // by terrain.
  if (terrain < 0 || terrain >= static_cast<int>(data.terrains.size()) || moveType >= kMoveTypeCount) return 0;
  return data.terrains[static_cast<std::size_t>(terrain)].terrainEffects[moveType];
}

// Builds up in steps, each cut to whole numbers. Weapon value 40 with a 10 percent bonus gives 44,
// terrain of 25 percent makes it 55, and support of 23 leaves 77 * 55 / 100 = 42.
int GetAvoidance(int country, int troop, int column, int row, int opposingCountry, int opposingTroop, int attackingKind,
                 const KWTCGameData* game) {
  const KWTCGameData& data = GameOf(game);
  std::int64_t a = GetWeaponAvoidance(country, troop, attackingKind, &data);
  a += a * ExperienceBonus(country, troop, &data) / 100;
  // A column of -1 asks for the value apart from any cell, so terrain and support fire are both
  // left out.
  if (column == -1) return ClampToInt(a);
  const std::int64_t t = GetTerrainAvoidance(country, troop, column, row, &data);
  // The sides swap here: the opponent's neighbours support the attack on this troop, and full
  // support of 100 brings the avoidance to 0.
  const std::int64_t support = GetSupportFire(opposingCountry, opposingTroop, country, troop, column, row, &data);
  return ClampToInt((100 - support) * (a + a * t / 100) / 100);
}

namespace {

// The parts of the expected values that the slot gives: mounts and per-hit value.
struct SlotShots {
  std::int64_t mounts = 0;
  std::int64_t perHit = 0;
};

SlotShots ShotsOf(const KWTCGameData& data, const KWTCTroop& troop, int slot) {
  // An invalid slot yields zeros, which turn the products of the callers into 0.
  if (slot < 0 || slot >= kArmsSlotCount) return {};
  const KWTCWeapon& weapon = data.GetWeapon(troop.weapon);
  return {weapon.GetArmsMountCount(slot), weapon.GetArmsShots(slot, &data)};
}

// The target's avoidance at its cell against the firing troop's kind.
std::int64_t TargetAvoidance(const KWTCGameData& data, int country, int troop, int targetCountry, int targetTroop) {
  const KWTCTroop* target = FindFighter(data, targetCountry, targetTroop);
  if (target == nullptr) return 0;
  // The avoidance is looked up by the firing troop's own kind, whereas AttackStrength uses the
  // kind of the target.
  const int kind = GetFightTargetKind(country, troop, &data);
  return GetAvoidance(targetCountry, targetTroop, target->column, target->row, country, troop, kind, &data);
}

}  // namespace

// Leaves out unit count and avoidance, so it serves to compare slots of one troop. It needs no
// target record and therefore works against buildings: 2 mounts with 3 per hit at strength 80 give
// 480.
int GetExpectedFire(int country, int troop, int targetCountry, int targetTroop, int slot, const KWTCGameData* game) {
  const KWTCGameData& data = GameOf(game);
  const KWTCTroop* record = FindFighter(data, country, troop);
  if (record == nullptr) return 0;
  const SlotShots shots = ShotsOf(data, *record, slot);
  return ClampToInt(shots.mounts * shots.perHit *
                    AttackStrength(country, troop, targetCountry, targetTroop, slot, &data));
}

int GetExpectedLoss(int country, int troop, int targetCountry, int targetTroop, int slot, const KWTCGameData* game) {
  const KWTCGameData& data = GameOf(game);
  const KWTCTroop* record = FindFighter(data, country, troop);
  const KWTCTroop* target = FindFighter(data, targetCountry, targetTroop);
  if (record == nullptr || target == nullptr) return 0;
  const SlotShots shots = ShotsOf(data, *record, slot);
  // A target whose machines have strength 1 loses no more than 1 per hit, so larger per-hit values
  // are not counted.
  const std::int64_t x = data.GetWeapon(target->weapon).strength == 1 ? 1 : shots.perHit;
  const std::int64_t v = TargetAvoidance(data, country, troop, targetCountry, targetTroop);
  const std::int64_t strength = AttackStrength(country, troop, targetCountry, targetTroop, slot, &data);
  // The division by 4 comes before the percentages. With 2 mounts, 10 units and 4 per hit, 240 / 4
  // = 60; avoidance 30 and strength 80 then give 60 * 70 * 80 / 10000 = 33.
  return ClampToInt(shots.mounts * record->CountUnits() * x * 3 / 4 * (100 - v) * strength / 10000);
}

// Counts hits, not damage, so the per-hit value and the three quarters are absent: 2 mounts, 10
// units, avoidance 30 and strength 80 give 11. The unit count comes from the caller and may differ
// from the troop's present one. A target without a troop record has avoidance 0.
int GetExpectedHitsWithUnits(int country, int troop, int units, int targetCountry, int targetTroop, int slot,
                             const KWTCGameData* game) {
  const KWTCGameData& data = GameOf(game);
  const KWTCTroop* record = FindFighter(data, country, troop);
  if (record == nullptr) return 0;
  const SlotShots shots = ShotsOf(data, *record, slot);
  const std::int64_t v = TargetAvoidance(data, country, troop, targetCountry, targetTroop);
  const std::int64_t strength = AttackStrength(country, troop, targetCountry, targetTroop, slot, &data);
  return ClampToInt(shots.mounts * units * (100 - v) * strength / 10000);
}

int GetExpectedHits(int country, int troop, int targetCountry, int targetTroop, int slot, const KWTCGameData* game) {
  const KWTCGameData& data = GameOf(game);
  const KWTCTroop* record = FindFighter(data, country, troop);
  if (record == nullptr) return 0;
  return GetExpectedHitsWithUnits(country, troop, record->CountUnits(), targetCountry, targetTroop, slot, &data);
}

int GetExpectedDamagePerHit(int country, int troop, int slot, const KWTCGameData* game) {
  const KWTCGameData& data = GameOf(game);
  const KWTCTroop* record = FindFighter(data, country, troop);
  if (record == nullptr) return 0;
  // Three quarters of the per-hit value, with 1 added before dividing so that a value of 1 stays 1
  // and does not fall to 0; 4 gives 13 / 4 = 3.
  return static_cast<int>((ShotsOf(data, *record, slot).perHit * 3 + 1) / 4);
}
