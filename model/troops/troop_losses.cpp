// Loss of machines: new machine strengths after a fight, and the cargo that goes down with its carrier's losses.
#include <algorithm>

#include "model/game_state.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/troops/troop_access.h"

using troop_detail::VisitedTroops;

namespace {

// The cargo of one carrier follows its fall from oldLevel to newLevel; each troop of the tree is
// cut once, so cargo words that form a cycle end the walk.
void ScaleCargo(KWTCGameState& game, int country, const KWTCTroop& carrier, int oldLevel, int newLevel,
                VisitedTroops& visited) {
  const bool keepsStrength = IsRuleSwitchOn(kRuleCargoKeepsStrength);
  for (std::uint16_t word : carrier.cargo) {
    KWTCTroop* carried = game.FindTroopByReference(country, word);
    if (carried == nullptr || visited.test(static_cast<std::size_t>(word - 1))) continue;
    visited.set(static_cast<std::size_t>(word - 1));
    int level = carried->GetStrengthLevel(&game);
    int follows = level;
    if (keepsStrength) {
      if (newLevel < level) follows = newLevel;
    } else if (oldLevel > 0) {
      follows = newLevel * level / oldLevel;
      if (newLevel > 0) follows = std::max(follows, 1);
    }
    if (follows >= level) continue;
    carried->CutToStrengthLevel(follows, &game);
    ScaleCargo(game, country, *carried, level, follows, visited);
  }
}

}  // namespace

void KWTCTroopRecord::WriteUnitStrengths(const std::int16_t* newStrengths) {
  int machine = 0;
  if (newStrengths != nullptr) {
    for (int i = 0; i < kMaxMachines; ++i) {
      if (newStrengths[i] > 0) strengths[machine++] = static_cast<std::uint8_t>(std::min<int>(newStrengths[i], 255));
    }
  }
  for (; machine < kMaxMachines; ++machine) strengths[machine] = 0;
}

void KWTCTroop::CutToStrengthLevel(int level, const KWTCGameState* game) {
  const KWTCWeapon& record = GetWeaponRecord(game);
  level = std::clamp(level, 0, 10);
  if (record.machines == 1) {
    int strength = level * record.strength / 10;
    if (level > 0) strength = std::max(strength, 1);
    strengths[0] = static_cast<std::uint8_t>(std::min(strength, 255));
    return;
  }
  // The first ⌈level × machines / 10⌉ machines keep their strengths.
  int kept = (level * std::min<int>(record.machines, kMaxMachines) + 9) / 10;
  for (int machine = kept; machine < kMaxMachines; ++machine) strengths[machine] = 0;
}

void KWTCTroop::ScaleCargoToLevel(int country, int oldLevel, int newLevel, KWTCGameState* game) {
  KWTCGameState& data = troop_detail::MutableGameOf(game);
  VisitedTroops visited;
  troop_detail::MarkSelf(data, country, *this, visited);
  ScaleCargo(data, country, *this, oldLevel, newLevel, visited);
}
