// Carrying out an occupation: a building worn down or taken, with what its capture sets off.
#include <algorithm>
#include <vector>

#include "model/commands/command_detail.h"
#include "model/commands/troop_action.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_text.h"
#include "model/turns/game_progress.h"
#include "model/turns/victory.h"
#include "model/ui/screen_port.h"

namespace {

// Carries out an occupation by the troop standing on a building: restoring its own side's points,
// or wearing down and taking another's. Diplomacy is settled before ownership changes, since the
// former owner decides which pact or alliance ends. After a capture the garrison, the troops in
// production and the capital status follow, and pending checks are flagged for later.
void ShowOccupation(KWTCGameData& game, const KWTCBuilding& now, const KWTCBuilding& before, bool shown) {
  if (!shown || game.options.showBuildDialog == 0) return;
  if (KWTCScreenPort* port = GetScreenPort()) port->ShowOccupationPopup(now, before);
}

}  // namespace

void KWTCOccupyAction::Execute(int /*first*/, int /*second*/) {
  KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr) return;
  const int column = record->column;
  const int row = record->row;
  KWTCBuilding* building = game_.FindBuildingAt(column, row);
  if (building == nullptr) return;
  // A copy of the state before the change, so that the popup can show both.
  const KWTCBuilding before = *building;
  const KWTCTerrain* kind = FindTerrainRecord(game_.terrains, building->kind);
  const int full = kind != nullptr ? kind->occupationValue : 0;
  const int machines = record->CountUnits();
  const bool steps = game_.IsFeatureOn(kRuleOccupationSteps);

  if (building->IsOwnedBy(actingCountry)) {
    if (!steps || building->occupationPoints >= full) return;
    // On an own building the machines restore points up to the full value: 12 points and 10
    // machines with a full value of 20 give 20.
    building->occupationPoints = static_cast<std::uint8_t>(std::min(building->occupationPoints + machines, full));
    ShowOccupation(game_, *building, before, game_.ShouldShowCommandResult(actingCountry));
    return;
  }

  // Without the steps rule a single occupation takes the building at once.
  bool taken = !steps;
  if (steps) {
    // Points equal to the machines are enough. With 8 machines, 20 points fall to 12, then 4, and
    // the third attempt takes the building.
    if (building->occupationPoints <= machines) {
      taken = true;
      building->occupationPoints = 0;
    } else {
      building->occupationPoints = static_cast<std::uint8_t>(building->occupationPoints - machines);
    }
  }
  // Gives -1 for a building without an owner, which the branches below treat separately.
  const int formerOwner = building->owner - 1;
  ShowOccupation(game_, *building, before,
                 game_.ShouldShowCommandResult(actingCountry) || game_.ShouldShowCommandResult(formerOwner));

  // This runs even when the building is only worn down: the attempt itself ends the pact or
  // alliance. For an unowned building the owner of the land counts instead.
  if (formerOwner < 0) {
    if (game_.HasPeacePactWithCellOwner(actingCountry, column, row)) {
      const KWTCMapCell* cell = game_.FindCell(column, row);
      if (cell != nullptr && cell->territory != 0) game_.BreakPeacePact(actingCountry, cell->territory - 1);
    }
  } else if (game_.IsAllied(actingCountry, formerOwner)) {
    game_.LeaveAllAlliances(actingCountry);
  } else if (game_.HasPeacePact(actingCountry, formerOwner)) {
    game_.BreakPeacePact(actingCountry, formerOwner);
  }
  record->GainWorkExperience();
  if (!taken) return;

  const int index = static_cast<int>(building - game_.buildings.data());
  // Must come before the owner is overwritten, because it passes on the former one.
  game_.StatsBuildingChanged(actingCountry + 1, building->kind, building->owner, building->IsIntact(), -1);
  if (formerOwner < 0) ++game_.GetCountry(actingCountry).buildingsCaptured;
  building->owner = static_cast<std::uint8_t>(actingCountry + 1);
  // The new owner starts with full points, not with the 0 left by the capture.
  building->occupationPoints = static_cast<std::uint8_t>(full);

  // The garrison is read off first: destroying a troop also frees its slot.
  std::vector<KWTCOccupantEntry> garrison;
  for (const KWTCGarrisonSlot& slot : building->garrison) {
    if (slot.country != 0)
      garrison.push_back({static_cast<std::int16_t>(slot.country - 1), static_cast<std::int16_t>(slot.troop), 0});
  }
  for (const KWTCOccupantEntry& entry : garrison) {
    game_.DestroyTroop(entry.country, entry.troop);
    building->RemoveFromGarrison(entry.country, entry.troop);
  }
  for (int layer = 0; layer < kCellLayerCount; ++layer) {
    KWTCOccupantEntry entry{};
    // Troops in production here are destroyed, except those of the acting country and its allies.
    if (!game_.GetProductionOccupant(column, row, layer, entry) ||
        (entry.country == actingCountry || game_.IsAllied(actingCountry, entry.country))) {
      continue;
    }
    game_.DestroyTroop(entry.country, entry.troop);
    game_.SetProductionOccupant(column, row, layer, 0, 0);
  }
  if (building->IsIntact()) game_.MarkBuildingSight(index);
  // Labels count from 1, so 0 means none and the list index is one less.
  const int label = game_.GetMapLabelAt(column, row);
  if (label > 0 && game_.mapLabels[static_cast<std::size_t>(label - 1)].victory == 1) {
    game_.pendingChecks |= kPendingTroopLost;
  }
  const KWTCTerrain* copy = FindTerrainRecord(game_.terrains, building->kindCopy);
  if (kind != nullptr && kind->category == kCategoryCapital) {
    game_.DemoteCapitalCell(column, row);
    // A result of 0 from UpdateCapital for the former owner flags the pending check.
    if (formerOwner >= 0 && game_.progress->UpdateCapital(formerOwner, &game_) == 0) {
      game_.pendingChecks |= kPendingBuildingChanged;
    }
  } else if (copy != nullptr && copy->category == kCategoryCapital && building->IsIntact() &&
             building->initialOwner == actingCountry + 1) {
    game_.PromoteCapitalCell(column, row);
  }
}
