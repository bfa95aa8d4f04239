// The choice of arms for a fight and the reach tests of a troop's loaded slots.
#include <algorithm>
#include <cstdint>

#include "model/combat/combat_detail.h"
#include "model/combat/combat_values.h"
#include "model/game_data.h"
#include "model/map/hex_geometry.h"
#include "model/movement/move_range.h"
#include "model/search/search_rule_tests.h"
#include "model/troops/troop.h"
#include "model/weapons/arms.h"

using combat_detail::FindFighter;
using combat_detail::IsLoadedSlot;
using troop_detail::GameOf;

namespace {

// Torpedoes run on water only: the water routes of movement type 16 at sea.
constexpr int kTorpedoMoveType = 16;
constexpr int kTorpedoRouteKind = 4;

// The troop fires from the cell at the target cell with the torpedo slot's range: a water route
// no longer than the range exists.
bool HasTorpedoRoute(KWTCGameData& data, int country, int fromColumn, int fromRow, int targetColumn, int targetRow,
                     int range, const KWTCMoveRange* rangeMap) {
  // A map handed in is read as it is, so it must already hold water route costs from the firing
  // cell. Without one, a search limited to the torpedo's range is computed here, on every call.
  int cost;
  if (rangeMap != nullptr) {
    cost = rangeMap->GetCost(targetColumn, targetRow);
  } else {
    KWTCMoveRange water(country, fromColumn, fromRow, kTorpedoMoveType, kTorpedoRouteKind, &data);
    water.mode = kRangeModeWaterPath;
    water.budget = range;
    water.Compute();
    cost = water.GetCost(targetColumn, targetRow);
  }
  // A negative cost means the target cell was not reached. The upper limit matters for a map
  // handed in, which may reach further than this slot: cost 4 with range 3 is refused.
  return cost >= 0 && cost <= range;
}

}  // namespace

// Ranks the usable slots twice: by expected loss of the target troop, and by raw fire as the
// fallback when no slot promises a loss. Returns -1 when no slot qualifies. A fromColumn of -1
// means that fromRow carries the distance; a targetColumn of -1 means that the target's own cell
// is used.
int SelectAttackWeapon(int country, int troop, int fromColumn, int fromRow, int targetCountry, int targetTroop,
                       int targetColumn, int targetRow, int requiredFlags, int forbiddenFlags, int* loss,
                       const KWTCMoveRange* rangeMap, KWTCGameData* game) {
  KWTCGameData& data = troop_detail::MutableGameOf(game);
  // Set before the early returns, so that a caller who gets -1 reads a loss of 0.
  if (loss != nullptr) *loss = 0;
  const KWTCTroop* record = FindFighter(data, country, troop);
  if (record == nullptr || !record->IsNotExhausted()) return -1;
  const KWTCTroop* target = FindFighter(data, targetCountry, targetTroop);
  if (targetColumn == -1) {
    if (target != nullptr) {
      targetColumn = target->column;
      targetRow = target->row;
    } else if (targetCountry == kFightBuildingCountry) {
      // A building's index packs its cell as row * 256 + column: 773 gives column 5, row 3.
      targetColumn = targetTroop % 256;
      targetRow = targetTroop / 256;
    } else {
      return -1;
    }
  }
  int firingColumn = fromColumn;
  int firingRow = fromRow;
  int distance;
  if (fromColumn == -1) {
    // The distance is taken as given, not measured; the troop's own cell serves only as the start
    // of a torpedo route.
    distance = fromRow;
    firingColumn = record->column;
    firingRow = record->row;
  } else {
    distance = GetHexDistance(fromColumn, fromRow, targetColumn, targetRow);
  }

  const KWTCWeapon& weapon = data.GetWeapon(record->weapon);
  const int targetKind = GetFightTargetKind(targetCountry, targetTroop, &data);
  int targetLevel = 0;
  std::int64_t targetSize = 1;
  if (target != nullptr) {
    targetLevel = target->GetStrengthLevel(&data);
    const KWTCWeapon& targetWeapon = data.GetWeapon(target->weapon);
    // A weapon without strength or machines (damaged data) still divides by at least 1.
    targetSize = std::max<std::int64_t>(std::int64_t{targetWeapon.strength} * targetWeapon.machines, 1);
  }

  int bestLossSlot = -1;
  int bestLoss = 0;
  int bestFireSlot = -1;
  int bestFire = 0;
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (!IsLoadedSlot(*record, weapon, slot)) continue;
    const int range = weapon.GetArmsRange(slot, &data);
    if (range < distance) continue;
    const int flags = weapon.GetArmsFlags(slot, &data);
    const int kind = weapon.GetArmsKind(slot, &data);
    // A special attack gets its exemptions below only when the caller asks for the loss; with a
    // null loss the slot is judged by its flags like the others.
    const bool specialAttack = loss != nullptr && kind == kArmsKindSpecialAttack;
    if ((flags & forbiddenFlags) != 0) continue;
    // A special attack lacking a required flag still passes if nothing beyond attack-after-move is
    // required. Forbidden flags were tested before and hold for it too.
    const bool requiredMet = (flags & requiredFlags) == requiredFlags ||
                             (specialAttack && (requiredFlags & ~kFightRequireAttackAfterMove) == 0);
    if (!requiredMet) continue;
    // From distance 2 on the slot needs the ranged flag, special attack or not; at 0 or 1 it needs
    // the adjacent flag, which a special attack may lack.
    if (distance >= 2 ? (flags & kArmsFlagRanged) == 0 : (flags & kArmsFlagAdjacent) == 0 && !specialAttack) continue;
    // Tested last, since it may compute a whole route search for the slot.
    if (kind == kArmsKindTorpedo &&
        !HasTorpedoRoute(data, country, firingColumn, firingRow, targetColumn, targetRow, range, rangeMap)) {
      continue;
    }

    if (target != nullptr) {
      const std::int64_t expected = GetExpectedLoss(country, troop, targetCountry, targetTroop, slot, &data);
      // The loss in tenths of the target's full size, capped at its present strength level. With
      // strength 10 and 10 machines the size is 100: an expected 45 gives 450 / 100 = 4, or 3 if
      // the target stands at level 3.
      const int w = static_cast<int>(std::min<std::int64_t>(expected * 10 / targetSize, targetLevel));
      if (w > 0) {
        bool take = bestLossSlot < 0 || w > bestLoss;
        // Reached with take still false only when a best slot exists, so bestLossSlot is a valid
        // index in the comparisons. If these tie as well, the lower slot stays.
        if (!take && w == bestLoss) {
          if (w == targetLevel) {
            // Both destroy the target: the cheaper ammunition.
            take = weapon.GetArmsAmmoCost(slot, &data) < weapon.GetArmsAmmoCost(bestLossSlot, &data);
          } else if (targetKind >= 0 && targetKind < kTargetKindCount) {
            // Both measured as arm power, so that night lowers both alike.
            take = record->GetArmPower(slot, targetKind, &data) > record->GetArmPower(bestLossSlot, targetKind, &data);
          }
        }
        if (take) {
          bestLossSlot = slot;
          bestLoss = w;
        }
      }
    }
    // A slot that can do no harm is no best fire.
    const int fire = GetExpectedFire(country, troop, targetCountry, targetTroop, slot, &data);
    // Kept for every usable slot, even one whose loss rounded down to 0. The strict comparison
    // leaves the lower slot in place on equal fire.
    if (fire > bestFire) {
      bestFireSlot = slot;
      bestFire = fire;
    }
  }
  if (loss != nullptr) *loss = bestLossSlot >= 0 ? bestLoss : 0;
  // Without a target troop, as with a building, no slot ever gets a loss, so the fire ranking
  // decides and the reported loss stays 0.
  return bestLossSlot >= 0 ? bestLossSlot : bestFireSlot;
}

namespace {

// The troop, when it exists and is not exhausted, with its weapon.
struct ReadyTroop {
  // Both pointers are set together or both stay null, so callers need to test only this one.
  const KWTCTroop* troop = nullptr;
  const KWTCWeapon* weapon = nullptr;
};

ReadyTroop FindReady(const KWTCGameData& data, int country, int troop) {
  const KWTCTroop* record = FindFighter(data, country, troop);
  if (record == nullptr || !record->IsNotExhausted()) return {};
  return {record, &data.GetWeapon(record->weapon)};
}

// Keeps a kind of -1, which GetFightTargetKind gives for a missing troop, from being used to look
// up an attack value.
bool IsKind(int kind) { return kind >= 0 && kind < kTargetKindCount; }

}  // namespace

// The longest range over loaded slots, whatever they can hit. With ranges 1 and 4 and no
// ammunition for the second, the reach is 1; an exhausted troop has 0.
int GetWeaponReach(int country, int troop, const KWTCGameData* game) {
  const KWTCGameData& data = GameOf(game);
  const ReadyTroop ready = FindReady(data, country, troop);
  if (ready.troop == nullptr) return 0;
  int best = 0;
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (IsLoadedSlot(*ready.troop, *ready.weapon, slot)) best = std::max(best, ready.weapon->GetArmsRange(slot, &data));
  }
  return best;
}

// Narrower than GetWeaponReach: a slot counts only if its attack value against this kind is above
// 0.
int MaxRangeAgainst(int country, int troop, int kind, const KWTCGameData* game) {
  const KWTCGameData& data = GameOf(game);
  const ReadyTroop ready = FindReady(data, country, troop);
  if (ready.troop == nullptr || !IsKind(kind)) return 0;
  int best = 0;
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (!IsLoadedSlot(*ready.troop, *ready.weapon, slot) || ready.weapon->GetArmsAttack(slot, kind, &data) <= 0) {
      continue;
    }
    best = std::max(best, ready.weapon->GetArmsRange(slot, &data));
  }
  return best;
}

bool CanFireAdjacent(int country, int troop, int kind, const KWTCGameData* game) {
  const KWTCGameData& data = GameOf(game);
  const ReadyTroop ready = FindReady(data, country, troop);
  if (ready.troop == nullptr || !IsKind(kind)) return false;
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    // Ammunition, an attack value and the adjacent flag must meet in one and the same slot.
    if (IsLoadedSlot(*ready.troop, *ready.weapon, slot) && ready.weapon->GetArmsAttack(slot, kind, &data) > 0 &&
        (ready.weapon->GetArmsFlags(slot, &data) & kArmsFlagAdjacent) != 0) {
      return true;
    }
  }
  return false;
}

int MaxBuildingAttackRange(int country, int troop, bool moved, const KWTCGameData* game) {
  const KWTCGameData& data = GameOf(game);
  const ReadyTroop ready = FindReady(data, country, troop);
  if (ready.troop == nullptr) return 0;
  int best = 0;
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (!IsLoadedSlot(*ready.troop, *ready.weapon, slot) || ready.weapon->GetArmsBuildingAttack(slot, &data) <= 0) {
      continue;
    }
    // After a move only slots flagged for it count, so the result can drop to 0 for a troop that
    // could attack before moving.
    if (moved && (ready.weapon->GetArmsFlags(slot, &data) & kArmsFlagAfterMove) == 0) continue;
    best = std::max(best, ready.weapon->GetArmsRange(slot, &data));
  }
  return best;
}

// Appends to the caller's list without emptying it, in ascending slot order. Only slots with an
// attack value against buildings are listed, whatever the flags ask for.
void ListUsableWeaponSlots(int country, int troop, int requiredFlags, int forbiddenFlags, std::vector<int>& slots,
                           const KWTCGameData* game) {
  const KWTCGameData& data = GameOf(game);
  const ReadyTroop ready = FindReady(data, country, troop);
  if (ready.troop == nullptr) return;
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (!IsLoadedSlot(*ready.troop, *ready.weapon, slot)) continue;
    const int flags = ready.weapon->GetArmsFlags(slot, &data);
    if ((flags & requiredFlags) != requiredFlags || (flags & forbiddenFlags) != 0) continue;
    if (ready.weapon->GetArmsBuildingAttack(slot, &data) > 0) slots.push_back(slot);
  }
}

int FindUsableWeaponSlot(int country, int troop, int requiredFlags, int forbiddenFlags, const KWTCGameData* game) {
  std::vector<int> slots;
  ListUsableWeaponSlots(country, troop, requiredFlags, forbiddenFlags, slots, game);
  // The list is ascending, so this is the lowest matching slot, not the strongest.
  return slots.empty() ? -1 : slots.front();
}

bool KWTCGameData::CanFireAt(int country, int troop, int distance, int layer, int kind) const {
  const ReadyTroop ready = FindReady(*this, country, troop);
  if (ready.troop == nullptr || layer < 0 || layer >= kLayerCount) return false;
  // The weapon's reaction value for the layer limits the distance in addition to the arms' range:
  // with a value of 2, a range of 5 still does not allow distance 3. A value of 0 rules out the
  // layer even at distance 0.
  const int reaction = ready.weapon->reactionValues[layer];
  if (reaction == 0 || reaction < distance) return false;
  const int range = MaxRangeAgainst(country, troop, kind, this);
  if (range <= 0 || range < distance) return false;
  // The longest range may belong to a slot that cannot fire at a neighbour, so distance 1 needs
  // its own test.
  return distance != 1 || CanFireAdjacent(country, troop, kind, this);
}

// Sets just these two entries and leaves the others in the struct as they were.
void AddCombatSearchTests(KWTCSearchRuleTests& tests) {
  tests.canFireAt = [](KWTCGameData& game, int country, int troop, int distance, int layer, int kind) {
    return game.CanFireAt(country, troop, distance, layer, kind);
  };
  tests.getWeaponReach = [](KWTCGameData& game, int country, int troop) {
    return GetWeaponReach(country, troop, &game);
  };
}

void RegisterCombatSearchTests() {
  // Starts from the tests now in force and writes them back extended; starting from an empty
  // struct would drop those registered elsewhere.
  KWTCSearchRuleTests tests = GetSearchRuleTests();
  AddCombatSearchTests(tests);
  SetSearchRuleTests(tests);
}
