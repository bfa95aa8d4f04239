// Carrying out a split: a new troop made from some of the troop's machines on a neighbouring cell.
#include <algorithm>

#include "model/commands/command_detail.h"
#include "model/commands/troop_action.h"
#include "model/sight/sight_map.h"

void KWTCSplitAction::Execute(int column, int row, int machines, int doubled, int cost) {
  newTroop = -1;
  KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr || game_.FindCell(column, row) == nullptr) return;
  const KWTCWeapon& weapon = record->GetWeaponRecord(&game_);
  const int layer = weapon.layer;
  const int live = record->CountUnits();
  const int moving = std::min(machines, live);
  if (moving <= 0) return;

  // The new troop never stands over another; a troop hidden there shows itself instead.
  if (game_.IsLayerOccupiedByOther(column, row, layer, country, troop)) {
    if (game_.sightMap != nullptr) {
      for (int each = 0; each < kCellLayerCount; ++each) game_.sightMap->Set(actingCountry, column, row, each);
    }
    return;
  }

  // The copy starts with no order of its own: no march, route or mission, nothing carried, and it is
  // no key troop (those bits stay with the troop that had them).
  KWTCTroop copy = *record;
  copy.ClearPendingOrder();
  copy.mission = KWTCTroopMission(0, 0, 0, 0, 0, 0);
  std::fill(std::begin(copy.cargo), std::end(copy.cargo), 0);
  copy.carrier = 0;
  copy.keyTroopBits = 0;
  copy.flags = static_cast<std::uint16_t>(copy.flags & ~(kTroopNotStanding | kTroopCarrying));
  const int index = game_.AddTroopRecord(country, copy);
  if (index < 0) return;
  // Adding may have moved nothing, but take the records afresh all the same.
  record = &game_.GetTroop(country, troop);
  KWTCTroop& split = game_.GetTroop(country, index);

  // Live machines are packed at the front of the strength list.
  std::uint8_t strengths[kMaxMachines] = {};
  std::copy(std::begin(record->strengths), std::end(record->strengths), strengths);
  std::fill(std::begin(record->strengths), std::end(record->strengths), 0);
  std::fill(std::begin(split.strengths), std::end(split.strengths), 0);
  for (int i = 0; i < moving; ++i) split.strengths[i] = strengths[i];
  for (int i = moving; i < kMaxMachines; ++i) record->strengths[i - moving] = strengths[i];

  split.column = static_cast<std::uint8_t>(column);
  split.row = static_cast<std::uint8_t>(row);
  const int step = game_.GetMoveCost(column, row, weapon.moveType, true);
  const int movement = weapon.armsSets[record->armsSet % kArmsSetCount].movement;
  const int spent = doubled != 0 ? 2 * step : (cost + step <= movement ? step : cost + 2 * step);
  split.fuel = static_cast<std::uint16_t>(std::max(0, split.fuel - spent));
  split.fullMachines = static_cast<std::uint8_t>(split.CountUnits());
  record->fullMachines = static_cast<std::uint8_t>(record->CountUnits());
  game_.SetOccupant(column, row, layer, country + 1, index);
  newTroop = index;

  game_.InterceptSplitTroop(country, index);
  KWTCTroop* after = game_.FindTroop(country, index);
  if (after == nullptr || !after->IsSlotUsed()) {
    newTroop = -1;
    return;
  }
  after->SetActed();
  if (after->CountUnits() == 0) {
    if (game_.IsTroopOnLayer(column, row, layer, country, index)) game_.SetOccupant(column, row, layer, 0, 0);
    game_.DestroyTroop(country, index);
    newTroop = -1;
  }
}
