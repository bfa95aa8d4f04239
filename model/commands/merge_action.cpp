// Carrying out a merge: machines handed to the partner and its values averaged by machines.
#include <algorithm>

#include "model/commands/troop_action.h"
#include "model/game_data.h"
#include "model/map/map_cell.h"
#include "model/troops/troop.h"
#include "model/ui/screen_port.h"
#include "model/weapons/weapon.h"

namespace {

// Moves machines from the acting troop to a partner and blends the partner's values, weighting
// each side by its machines. The counts are taken before any strength changes, and the later
// averages rely on those saved numbers. The peace border is checked after the transfer, and the
// partner is marked as having acted at the end.
constexpr int kEventPeaceBroken = 13;

}  // namespace

// The machines argument is the partner's wanted total, not the number to move. With 6 held, 5
// offered and a weapon limit of 8, a wish for 10 becomes 8: 2 move and 3 stay.
void KWTCMergeAction::Execute(int partnerCountry, int partner, int machines, int doubled, int cost) {
  KWTCTroop* record = game_.FindTroop(country, troop);
  KWTCTroop* other = game_.FindTroop(partnerCountry, partner);
  if (record == nullptr || other == nullptr || record == other) return;
  const KWTCWeapon& weapon = record->GetWeaponRecord(&game_);
  const int before = other->CountUnits();
  const int own = record->CountUnits();
  // A partner that already holds more than the weapon allows (a damaged record) takes nothing.
  const int most = std::max(before, std::min<int>(before + own, std::min<int>(weapon.machines, kMaxMachines)));
  const int target = std::clamp(machines, before, most);
  const int moving = target - before;
  if (moving <= 0) return;

  // Live machines are packed at the front of both strength lists.
  std::uint8_t strengths[kMaxMachines] = {};
  // Works from a copy: the first machines go behind the partner's own, and the rest shift to the
  // front so that the giver's list stays packed.
  std::copy(std::begin(record->strengths), std::end(record->strengths), strengths);
  std::fill(std::begin(record->strengths), std::end(record->strengths), 0);
  for (int i = 0; i < moving; ++i) other->strengths[before + i] = strengths[i];
  for (int i = moving; i < kMaxMachines; ++i) record->strengths[i - moving] = strengths[i];

  const int step = game_.GetMoveCost(other->column, other->row, weapon.moveType, true);
  const int movement = weapon.armsSets[record->armsSet % kArmsSetCount].movement;
  // With movement 10 and step 2, a cost of 7 spends 2, since 9 still fits; a cost of 9 spends 9 +
  // 4 = 13.
  const int spent = doubled != 0 ? 2 * step : (cost + step <= movement ? step : cost + 2 * step);
  const int total = before + moving;
  // The incoming share cannot fall below 0. Four machines with fuel 30 and two with 20, less 5
  // spent, give (120 + 30) / 6 = 25.
  other->fuel =
      static_cast<std::uint16_t>((other->fuel * before + std::max(0, (record->fuel - spent) * moving)) / total);
  other->levelExperience =
      static_cast<std::uint16_t>((other->levelExperience * before + record->levelExperience * moving) / total);
  other->ClampExperience((other->experience * before + record->experience * moving) / total);
  other->fatigue = static_cast<std::uint16_t>((other->fatigue * before + record->fatigue * moving) / total);
  // A full-machines value of 0 already counts as the most a troop holds.
  if (other->fullMachines != 0) {
    other->fullMachines = static_cast<std::uint8_t>(std::max<int>(other->fullMachines, other->CountUnits()));
  }
  record->fullMachines = static_cast<std::uint8_t>(record->CountUnits());
  const KWTCArmsSet& set = weapon.armsSets[record->armsSet % kArmsSetCount];
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    // Slots that the giver's arms set does not use keep the partner's ammunition.
    if (set.ammunition[slot] == 0) continue;
    other->ammunition[slot] =
        static_cast<std::uint8_t>((record->ammunition[slot] * moving + other->ammunition[slot] * before) / total);
  }

  if (game_.IsStoppedByPeaceBorder(other->column, other->row, record->column, record->row, actingCountry)) {
    const KWTCMapCell* cell = game_.FindCell(other->column, other->row);
    // Territory is stored as country plus one, so unowned land gives -1 and breaks no pact.
    const int owner = cell != nullptr ? cell->territory - 1 : -1;
    if (owner >= 0) {
      game_.BreakPeacePact(actingCountry, owner);
      KWTCScreenPort* port = GetScreenPort();
      if (port != nullptr && game_.ShouldShowCommandResult(actingCountry)) {
        port->ShowEventMessage(kEventPeaceBroken, actingCountry, owner);
        port->BringMainWindowToFront();
      }
    }
  }
  if (other->CountUnits() > 0) {
    other->SetActed();
  } else {
    game_.DestroyTroop(partnerCountry, partner);
  }
}
