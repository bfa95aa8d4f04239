// Carrying an order out: the acting troop's walk step by step, interception, fuel, the action at the end and the
// removals after it.
#include <algorithm>

#include "model/combat/combat_values.h"
#include "model/commands/command_codes.h"
#include "model/commands/command_detail.h"
#include "model/commands/troop_action.h"
#include "model/game_data.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_bit_mask.h"
#include "model/movement/move_range.h"
#include "model/sight/sight_map.h"
#include "model/ui/screen_port.h"

namespace {

// Takes an order from its route to its consequences. ExecuteCommandTo finds the path and
// ExecuteCommand walks it, settles the final cell and looks for an interceptor; MoveAndAct then
// handles leaving a shelter, the interception fight, fuel, the action and removals. The stages
// share the game's own state: actingCountry and actingTroop must name the troop beforehand, and
// interception must be filled before MoveAndAct reads it. Layer entries are found through the
// troop's own column and row, so the troop is lifted off its layer before its position changes and
// put back afterwards.
constexpr int kEventCrash = 0;
constexpr int kEventIntercepted = 6;
constexpr int kEventPeaceBroken = 13;
constexpr int kInterceptFlags = 0x09;  // adjacent and attack

bool IsFlyingOrSeaLayer(int layer) { return layer != kLayerGround; }

// Puts the troop on its layer of its cell when that layer is free.
bool PutOnLayer(KWTCGameData& game, int country, int troop) {
  const KWTCTroop& record = game.GetTroop(country, troop);
  const int layer = record.GetWeaponRecord(&game).layer;
  // A troop that already stands here also answers false. True therefore means that this call
  // placed it, which tells the interception step whether it has a placing to take back.
  if (game.IsTroopOnLayer(record.column, record.row, layer, country, troop)) return false;
  if (game.IsLayerOccupied(record.column, record.row, layer)) return false;
  // The country is entered plus one, so country 0 is written as 1 and a 0 is left to mean an empty
  // layer, as LeaveLayer writes it.
  game.SetOccupant(record.column, record.row, layer, country + 1, troop);
  return true;
}

// Where a troop stood before its order: in a building, aboard a carrier (index + 1), or on its layer.
struct KWTCShelter {
  bool stored;
  // 0 means not aboard. Troop 4 is kept as 5, the form FindTroopByReference takes; BoardCarrier
  // wants the plain index and gets one less.
  int carrier;
};

// Puts a troop that stands nowhere back where it was at the start of its order: aboard the carrier or
// into the building it left, else on its layer of the start cell, else into the building there.
void ReturnToShelter(KWTCGameData& game, int country, int troop, KWTCHexPos start, const KWTCShelter& shelter) {
  KWTCTroop& record = game.GetTroop(country, troop);
  const int layer = record.GetWeaponRecord(&game).layer;
  // The position goes back first, because MoveCargoWithCarrier is given no cell and the cargo has
  // to follow to the start cell.
  record.column = static_cast<std::uint8_t>(start.column);
  record.row = static_cast<std::uint8_t>(start.row);
  record.MoveCargoWithCarrier(country, &game);
  if (shelter.carrier != 0) {
    KWTCTroop* carrier = game.FindTroopByReference(country, shelter.carrier);
    if (carrier != nullptr && carrier->LoadCargo(country, troop, &game)) {
      record.BoardCarrier(country, shelter.carrier - 1, &game);
      return;
    }
  }
  if (shelter.stored) {
    KWTCBuilding* building = game.FindBuildingAt(start.column, start.row);
    if (building != nullptr && building->AddToGarrison(country, troop, &game)) {
      // The flag is set only once the garrison has accepted the troop, so the flag and the
      // garrison list agree. A refusal falls through to the next place.
      record.flags |= kTroopStored;
      return;
    }
  }
  if (!game.IsLayerOccupied(start.column, start.row, layer)) {
    game.SetOccupant(start.column, start.row, layer, country + 1, troop);
    return;
  }
  // Last resort when another troop holds the layer: the building is tried even if the troop was
  // not stored there before its order.
  if (KWTCBuilding* building = game.FindBuildingAt(start.column, start.row)) {
    if (building->AddToGarrison(country, troop, &game)) record.flags |= kTroopStored;
  }
}

// Clears the layer only if the entry is this troop's own, so a call for a stored troop or a second
// call leaves another troop's entry alone. It must run while the record still holds the cell to be
// left.
void LeaveLayer(KWTCGameData& game, int country, int troop) {
  const KWTCTroop& record = game.GetTroop(country, troop);
  const int layer = record.GetWeaponRecord(&game).layer;
  if (game.IsTroopOnLayer(record.column, record.row, layer, country, troop)) {
    game.SetOccupant(record.column, record.row, layer, 0, 0);
  }
}

}  // namespace

void KWTCGameData::ExecuteCommandTo(int column, int row, int code, std::int32_t p1, std::int32_t p2, bool single) {
  std::vector<KWTCHexPos> path;
  if (single) {
    // A single step skips the path search and takes the ordered cell as the whole path. Otherwise
    // an order without a path is dropped here with nothing changed.
    path.push_back({column, row});
  } else if (!GetPathTo(path, column, row)) {
    return;
  }
  if (!path.empty()) {
    ClearCellMark(path.back().column, path.back().row, kMarkRouteEnd);
    if (KWTCScreenPort* port = GetScreenPort()) port->RedrawHex(path.back().column, path.back().row);
  }
  ExecuteCommand(path, column, row, code, p1, p2);
}

// Tells whether the walk may go on after entering this cell; ExecuteCommand has already counted
// the cell when it asks. An enemy zone ends the walk only with both zone rules on, while a troop
// of a country not allied that holds the mover's layer ends it under any rules.
bool KWTCGameData::CanPassStep(int column, int row) const {
  const KWTCTroop* mover = FindTroop(actingCountry, actingTroop);
  if (mover == nullptr) return false;
  const KWTCWeapon& weapon = mover->GetWeaponRecord(this);
  const int kind = weapon.GetTargetKind();
  std::vector<KWTCOccupantEntry> troops;
  if (IsFeatureOn(kRuleZonesOfControl) && IsFeatureOn(kRuleZoneNeedsAttack)) {
    for (int direction = 0; direction <= kHexDirectionCount; ++direction) {
      const KWTCHexPos cell = GetNeighbourHex(command_detail::MapSizeOf(*this), column, row, direction);
      if (cell.column < 0) continue;
      troops.clear();
      ListTroopsAt(cell.column, cell.row, troops);
      for (const KWTCOccupantEntry& entry : troops) {
        if (IsAllied(actingCountry, entry.country)) continue;
        // One troop able to attack the mover's kind is enough. Neither its visibility nor the
        // weather is asked here, unlike in FindInterceptor.
        if (GetTroop(entry.country, entry.troop).CanAttackKind(kind, this)) return false;
      }
    }
  }
  KWTCOccupantEntry entry{};
  return !(GetOccupant(column, row, weapon.layer, entry) && !IsAllied(actingCountry, entry.country));
}

void KWTCGameData::FindInterceptor(int column, int row) {
  // Each search starts by wiping the last result. The first match by direction, then by order
  // within the cell, is taken, so at most one interceptor is kept.
  interception = KWTCInterceptionState{};
  std::vector<KWTCOccupantEntry> troops;
  for (int direction = 0; direction < kHexDirectionCount; ++direction) {
    const KWTCHexPos cell = GetNeighbourHex(command_detail::MapSizeOf(*this), column, row, direction);
    if (cell.column < 0) continue;
    troops.clear();
    ListTroopsAt(cell.column, cell.row, troops);
    for (const KWTCOccupantEntry& entry : troops) {
      if (IsAllied(actingCountry, entry.country)) continue;
      // Only troops the mover's country cannot see intercept; a visible one is passed over.
      if (IsTroopVisible(actingCountry, entry.country, entry.troop)) continue;
      const int layer = GetTroop(entry.country, entry.troop).GetWeaponRecord(this).layer;
      // Bad weather rules out hidden troops on the layers other than ground; ground troops can
      // intercept in any weather.
      if (IsFlyingOrSeaLayer(layer) && !IsFlyingWeather()) continue;
      // From a column of -1 the row is the distance.
      if (SelectAttackWeapon(entry.country, entry.troop, -1, 1, actingCountry, actingTroop, -1, -1, kInterceptFlags, 0,
                             nullptr, nullptr, this) < 0) {
        // A negative slot means no weapon of this troop serves at distance 1, so the next troop in
        // the cell is tried.
        continue;
      }
      interception.found = 1;
      interception.country = entry.country;
      interception.troop = entry.troop;
      return;
    }
  }
}

void KWTCGameData::ExecuteCommand(const std::vector<KWTCHexPos>& path, int column, int row, int code, std::int32_t p1,
                                  std::int32_t p2) {
  KWTCTroop* troop = FindTroop(actingCountry, actingTroop);
  if (troop == nullptr) return;
  const int country = actingCountry;
  const int index = actingTroop;
  const KWTCWeapon& weapon = troop->GetWeaponRecord(this);
  // Cleared before the early returns below, so that an order without a walk does not keep the
  // effects of the one before it.
  orderEffects.armsChosen = 0;
  orderEffects.chosenSlot = -1;
  orderEffects.roadLaid = 0;

  // Orders without a walk.
  if (code == kCommandDisband) {
    KWTCDisbandAction disband(country, index, this);
    if (disband.CanDo(troop->column, troop->row, 0)) disband.Execute();
    return;
  }
  if (code == kCommandTransform || code == kCommandEvolve || code == kCommandImprove ||
      (code == kCommandChangeArms && path.empty())) {
    // Only a change of arms with an empty path is done on the spot. With a path it takes the walk
    // below and ends in ChangeArms on the ordered cell.
    if (code == kCommandChangeArms) ChangeArmsInPlace(p1, p2);
    if (code == kCommandTransform) KWTCTransformAction(country, index, this).Execute();
    if (troop->HasFlag(kTroopNotStanding)) LeaveLayer(*this, country, index);
    if (code == kCommandTransform && redrawMask) redrawMask->Fill();
    return;
  }

  // 3-5. The walk.
  const KWTCHexPos start{troop->column, troop->row};
  // Starts as the start cell, so a walk that finds every cell held by others ends where it began.
  KWTCHexPos lastFree = start;
  KWTCHexPos blocked{-1, -1};
  int trailing = 0;
  int steps = 0;
  std::vector<KWTCHexPos> visited{start};
  std::vector<std::pair<int, int>> pactsBroken;
  KWTCHexPos previous = start;
  bool stoppedEarly = false;
  for (const KWTCHexPos& cell : path) {
    visited.push_back(cell);
    // A path may name the cell the troop already stands on; comparing with the previous cell keeps
    // that from counting as a border crossing.
    if (!(cell == previous) && IsStoppedByPeaceBorder(cell.column, cell.row, previous.column, previous.row, country)) {
      // The territory field holds the owner's country plus one, so 3 stands for country 2.
      const int owner = FindCell(cell.column, cell.row)->territory - 1;
      BreakPeacePact(country, owner);
      pactsBroken.emplace_back(country, owner);
    }
    if (IsLayerOccupiedByOther(cell.column, cell.row, weapon.layer, country, index)) {
      ++trailing;
    } else {
      lastFree = cell;
      trailing = 0;
    }
    previous = cell;
    if (!CanPassStep(cell.column, cell.row)) {
      // A count of 1 means this very cell is held and the one before it was free. With 0 something
      // other than an occupant on the troop's layer stopped the walk, so there is no blocker to
      // reveal.
      if (trailing == 1) blocked = cell;
      ++steps;
      stoppedEarly = true;
      break;
    }
    ++steps;
  }
  KWTCHexPos final = lastFree;
  if (!stoppedEarly) {
    // These orders may end on a held cell, since the troop is meant to go into a building or
    // carrier there, or change arms, rather than stop short at the last free cell.
    if (code == kCommandStore || code == kCommandBoard || code == kCommandChangeArms) {
      final = {column, row};
    } else {
      // Held cells at the end of the walk are taken back. For a path of free, held, held, trailing
      // is 2: steps drops from 3 to 1 and visited from 4 entries to 2, the start and the free
      // cell, which is also the final one.
      steps -= trailing;
      visited.resize(visited.size() - static_cast<std::size_t>(trailing));
    }
  }

  // 6. The move marker walks what the viewer sees.
  AnimateMove(visited, weapon.GetBattleMotionKind(), code);

  // 7. An enemy hidden beside the final cell (or the split cell) may intercept.
  interception = KWTCInterceptionState{};
  if (troop->GetStrengthLevel(this) > 0) {
    // The troop is put on the final cell just for the search, which names it by country and index.
    // The start cell must be restored before LeaveLayer, or the old layer entry would not be
    // found.
    KWTCHexPos saved{troop->column, troop->row};
    troop->column = static_cast<std::uint8_t>(final.column);
    troop->row = static_cast<std::uint8_t>(final.row);
    FindInterceptor(final.column, final.row);
    if (code == kCommandSplit && interception.found == 0) {
      FindInterceptor(p1 & 0xFFFF, (p1 >> 16) & 0xFFFF);
      if (interception.found != 0) {
        // The finding moves to its own flag, so MoveAndAct sees no interceptor for the moving
        // troop and still carries out the split. The country and troop of the interceptor stay
        // recorded.
        interception.found = 0;
        interception.foundAtSplitCell = 1;
      }
    }
    troop->column = static_cast<std::uint8_t>(saved.column);
    troop->row = static_cast<std::uint8_t>(saved.row);
  }

  // 8. The troop leaves its start cell.
  LeaveLayer(*this, country, index);

  // 9. Sight, cost and laid links of the cells walked.
  int cost = 0;
  if (!(final == start) || steps > 0) {
    KWTCHexPos from = start;
    for (int i = 0; i < steps && i < static_cast<int>(path.size()); ++i) {
      const KWTCHexPos& cell = path[static_cast<std::size_t>(i)];
      MarkTroopSight(cell.column, cell.row, country, index);
      cost += GetMoveCost(cell.column, cell.row, weapon.moveType, true);
      // A link joins two neighbouring cells of the walk, so from must advance with each step,
      // whether or not anything was laid.
      if (code == kCommandBuildRoad && LayRoadStep(from, cell)) orderEffects.roadLaid = 1;
      if (code == kCommandBuildRail && LayRailStep(from, cell)) orderEffects.roadLaid = 1;
      from = cell;
    }
    // The stock is charged once for the order, however many cells were linked, and not at all if
    // none was.
    if (orderEffects.roadLaid != 0 && (code == kCommandBuildRoad || code == kCommandBuildRail)) UseWorkStock();
  }

  // 10. The troop that blocked the way is revealed to the mover in every layer.
  if (blocked.column >= 0 && sightMap != nullptr) {
    for (int layer = 0; layer < kCellLayerCount; ++layer) sightMap->Set(country, blocked.column, blocked.row, layer);
  }

  // 11. On the final cell the troop acts.
  troop->column = static_cast<std::uint8_t>(final.column);
  troop->row = static_cast<std::uint8_t>(final.row);
  MoveAndAct(start.column, start.row, column, row, code, p1, p2, cost);

  // 12. Carriers learn from the way.
  troop = FindTroop(country, index);
  // The fight or the action may have destroyed the troop, so it is looked up again and must still
  // have its slot and some strength.
  if (troop != nullptr && troop->IsSlotUsed() && troop->GetStrengthLevel(this) > 0 && troop->HasFlag(kTroopCarrying)) {
    troop->GainMoveExperience(steps);
  }

  // 13. The broken pacts are told after the move.
  if (KWTCScreenPort* port = GetScreenPort()) {
    for (const auto& [entering, entered] : pactsBroken) {
      port->ShowEventMessage(kEventPeaceBroken, entering, entered);
      port->BringMainWindowToFront();
    }
  }
}

void KWTCGameData::MoveAndAct(int startColumn, int startRow, int column, int row, int code, std::int32_t p1,
                              std::int32_t p2, int cost) {
  KWTCTroop* troop = FindTroop(actingCountry, actingTroop);
  if (troop == nullptr) return;
  const int country = actingCountry;
  const int index = actingTroop;
  const KWTCWeapon& weapon = troop->GetWeaponRecord(this);
  KWTCScreenPort* port = GetScreenPort();

  // 1. The cargo rides along.
  troop->MoveCargoWithCarrier(country, this);

  // 2. Leaving a building or a carrier; where it was is kept in case its order cannot place it. The troop
  // already stands on its final cell, so the building it leaves is the one on its start cell.
  const bool moved = troop->column != startColumn || troop->row != startRow;
  // Taken before the flags and the carrier are cleared below, since ReturnToShelter has nothing
  // else to tell it where the troop came from.
  const KWTCShelter shelter{troop->IsStored(), troop->IsAboard() ? static_cast<int>(troop->carrier) : 0};
  // The high half of p2 is the carrier's index, while the troop keeps index plus one. Aboard
  // carrier 6 the troop holds 7, so boarding 6 again is no change and boarding 8 is.
  const bool changeOfShelter =
      (code == kCommandStore && troop->IsAboard()) ||
      (code == kCommandBoard &&
       (troop->IsStored() || (troop->IsAboard() && troop->carrier != ((p2 >> 16) & 0xFFFF) + 1)));
  // A troop that has not moved cannot step out onto a layer another troop holds, so it stays in
  // its shelter. Orders that put it into a different shelter are exempt, as they need no free
  // layer.
  const bool staysInside =
      !moved && IsLayerOccupiedByOther(troop->column, troop->row, weapon.layer, country, index) && !changeOfShelter;
  if (!staysInside) {
    if (troop->IsStored()) {
      troop->flags = static_cast<std::uint16_t>(troop->flags & ~kTroopStored);
      if (KWTCBuilding* building = FindBuildingAt(startColumn, startRow)) building->RemoveFromGarrison(country, index);
      // Stepping out without a walk marks sight here; after a walk ExecuteCommand has already
      // marked the cells passed.
      if (!moved && code != kCommandStore) MarkTroopSight(troop->column, troop->row, country, index);
    } else if (troop->IsAboard()) {
      if (KWTCTroop* carrier = FindTroopByReference(country, troop->carrier)) carrier->UnloadCargo(index);
      troop->flags = static_cast<std::uint16_t>(troop->flags & ~kTroopAboard);
      troop->carrier = 0;
      if (!moved && code != kCommandBoard) MarkTroopSight(troop->column, troop->row, country, index);
    }
  }

  // 3. Interception: the interceptor fires, the troop cannot answer.
  if (interception.found != 0) {
    const bool placed = PutOnLayer(*this, country, index);
    // Built in a local record, so that if the interception is waived the fightRecord prepared for
    // an ordered battle is untouched.
    KWTCFightRecord record{};
    const KWTCTroop& interceptor = GetTroop(interception.country, interception.troop);
    record.SetAttacker(interception.country, interception.troop, interceptor.column, interceptor.row, false, this);
    record.SetDefender(country, index, this);
    record.ChooseArms(this);
    // Set after the arms are chosen and before the rates, so the rates are worked out with no
    // weapon on the defender's side.
    record.sides[kFightDefender].slot = -1;
    record.ComputeRates(this);
    if (ConfirmInterception(record)) {
      fightRecord = record;
      if (IsUserCountry(country) && port != nullptr) port->ShowEventMessage(kEventIntercepted, country, index);
      ExecuteBattle();
      troop = FindTroop(country, index);
      if (troop == nullptr || !troop->IsSlotUsed()) return;
    } else {
      // The user let the troop pass: its order goes on as if nobody had been met.
      interception.found = 0;
    }
    // Survivors and troops let pass are both lifted off again, so the later steps place them in
    // the usual way.
    if (placed) LeaveLayer(*this, country, index);
  }

  // 4-5. Fuel.
  if (cost < 0) {
    // A negative cost asks for the value from the move range, plus that of the last waypoint.
    // ExecuteCommand passes the sum of its own walk instead.
    cost = moveRange != nullptr ? std::max(0, moveRange->GetCost(troop->column, troop->row)) : 0;
    if (!waypoints.empty()) cost += waypoints.back().cost;
  }
  const int movement = weapon.armsSets[troop->armsSet & 3].movement;
  // Merge and split take the move's own cost and whether it counted double.
  const int moveCost = cost;
  const bool doubled = cost > movement;
  // Going beyond the movement doubles the whole cost, not just the excess: with movement 6, a cost
  // of 6 uses 6 fuel and a cost of 7 uses 14. Merge and split still receive the 7.
  if (doubled) cost *= 2;
  if (weapon.GetGroundMoveGroup() == 0 && !troop->IsStored() && !troop->IsAboard()) {
    const KWTCBuilding* building = FindBuildingAt(troop->column, troop->row);
    if (building == nullptr || !building->CanAdmit(country, weapon.GetServiceClass(), this)) {
      // Outside a building that can admit it, such a troop pays at least half its movement, even
      // standing still. With movement 9 and cost 2 it pays 4.
      cost = std::max(cost, movement / 2);
    }
  }
  // Held at 0, because a negative result would wrap to a large amount in the unsigned field.
  troop->fuel = static_cast<std::uint16_t>(std::max(0, troop->fuel - cost));

  // 6-8. The action, only on the ordered cell and without an interceptor.
  const bool onTarget = troop->column == column && troop->row == row;
  bool acted = false;
  int splitTroop = -1;
  if (interception.found == 0 && onTarget) {
    switch (code) {
      case kCommandStore:
        acted = true;
        KWTCStoreAction(country, index, this).Execute(p1, p2);
        break;
      case kCommandBoard:
        acted = true;
        KWTCBoardAction(country, index, this).Execute(p1, p2);
        break;
      case kCommandChangeArms:
        acted = true;
        ChangeArms(p1, p2);
        break;
      case kCommandTransform:
      case kCommandDisband:
      case kCommandEvolve:
      case kCommandImprove:
      case kCommandEndMove:
        break;
      default:
        // A troop that had to stay in its shelter does not carry out any of the orders below.
        if (troop->IsStored() || troop->IsAboard()) break;
        acted = true;
        PutOnLayer(*this, country, index);
        if (code == kCommandBattle) {
          // The opponent and arms must already be in fightRecord when a battle is ordered; only
          // the attacker's strengths are loaded afresh.
          fightRecord.LoadStrengths(kFightAttacker, this);
          bool fight = true;
          if (phaseDelegated != 0 && options.selArms != 0 && IsUserCountry(country) && port != nullptr) {
            if (port->RunAttackArmsPanel(fightRecord, moved, 2) == 0) {
              orderEffects.chosenSlot = -1;
              // Calling off the fight does not take back the walk: the fuel is spent and the troop
              // still counts as having acted.
              fight = false;
            } else {
              orderEffects.armsChosen = 1;
              orderEffects.chosenSlot = fightRecord.sides[kFightAttacker].slot;
            }
          }
          if (fight) ExecuteBattle();
        } else if (code == kCommandOccupy) {
          KWTCOccupyAction(country, index, this).Execute(p1, p2);
        } else if (code == kCommandDestroy) {
          KWTCDestroyAction(country, index, this).Execute(p1, p2);
        } else if (code == kCommandRepair) {
          KWTCRepairAction(country, index, this).Execute(p1, p2);
        } else if (code == kCommandReinforce) {
          KWTCReinforceAction(country, index, this).Execute(p1, p2);
        } else if (code == kCommandTrench) {
          KWTCTrenchAction(country, index, this).Execute(p1, p2);
        } else if (code == kCommandMerge) {
          KWTCMergeAction(country, index, this)
              .Execute(p1 & 0xFFFF, (p1 >> 16) & 0xFFFF, p2, doubled ? 1 : 0, moveCost);
        } else if (code == kCommandSplit) {
          KWTCSplitAction split(country, index, this);
          split.Execute(p1 & 0xFFFF, (p1 >> 16) & 0xFFFF, p2, doubled ? 1 : 0, moveCost);
          splitTroop = split.newTroop;
        } else if (code == kCommandBuildBridge) {
          BuildBridge(p1 & 0xFFFF, (p1 >> 16) & 0xFFFF, p2 & 0xFFFF, (p2 >> 16) & 0xFFFF);
        } else if (code == kCommandSpecialAttack) {
          KWTCFightRecord record{};
          record.SetAttacker(country, index, column, row, true, this);
          record.SetDefender(p1 & 0xFFFF, (p1 >> 16) & 0xFFFF, this);
          record.ChooseArms(this);
          // Replaces the arms ChooseArms picked and must come before ComputeRates, so the rates
          // are those of the special attack.
          record.sides[kFightAttacker].slot = static_cast<std::int16_t>(troop->FindSpecialAttackSlot(this));
          record.ComputeRates(this);
          fightRecord = record;
          ExecuteBattle();
        }
        break;
    }
  }
  troop = FindTroop(country, index);
  if (troop == nullptr || !troop->IsSlotUsed()) return;
  if (!acted && !troop->HasFlag(kTroopNotStanding)) PutOnLayer(*this, country, index);
  // A store or board that found no room (or a walk onto a taken target cell that did not end in one)
  // leaves the troop where it came from rather than nowhere.
  if (!troop->HasFlag(kTroopNotStanding) && !IsTroopOnLayer(troop->column, troop->row, weapon.layer, country, index)) {
    ReturnToShelter(*this, country, index, {startColumn, startRow}, shelter);
  }

  // 9. A troop with units left has acted.
  if (troop->CountUnits() > 0) troop->SetActed();

  // 10. Removals.
  if (weapon.GetGroundMoveGroup() == 0 && troop->CountUnits() > 0 && troop->fuel == 0 && !troop->IsAboard() &&
      !troop->IsStored() && CannotStayAt(country, index, troop->column, troop->row)) {
    if (IsUserCountry(country) && port != nullptr) port->ShowEventMessage(kEventCrash, country, index);
    LeaveLayer(*this, country, index);
    DestroyTroop(country, index);
    // The troop split off by the same order is lost together with the one that crashed.
    if (splitTroop >= 0) DestroyTroop(country, splitTroop);
  } else if (troop->CountUnits() == 0 || code == kCommandSpecialAttack) {
    // A special attack uses the troop up even if it has units left.
    LeaveLayer(*this, country, index);
    DestroyTroop(country, index);
  }
  if (splitTroop >= 0) {
    const KWTCTroop* split = FindTroop(country, splitTroop);
    // The slot is checked as well, since the crash above may already have removed the split troop.
    if (split != nullptr && split->IsSlotUsed() && split->CountUnits() == 0) DestroyTroop(country, splitTroop);
  }

  // 11.
  if (redrawMask) redrawMask->Fill();
}

void KWTCGameData::AnimateMove(const std::vector<KWTCHexPos>& cells, int motionClass, int code) {
  const int viewer = GetPlayerCountry();
  const int mode = code == kCommandBuildRoad || code == kCommandBuildRail ? 0 : options.troopMoveAnim;
  std::vector<KWTCHexPos> taken;
  int seen = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const KWTCHexPos& cell = cells[i];
    const bool visible = viewer < 0 || viewer >= kCountryCount ||
                         IsTroopSeenAt(viewer, actingCountry, actingTroop, cell.column, cell.row);
    if (!visible) continue;
    ++seen;
    const bool last = i + 1 == cells.size();
    // With five cells all seen, mode 0 takes all five, mode 1 the second, fourth and fifth, and
    // mode 2 the first and fifth. The last cell counts only if the viewer sees it.
    if (mode == 0 || (mode == 1 && (seen % 2 == 0 || last)) || (mode == 2 && ((seen == 1 && i == 0) || last))) {
      taken.push_back(cell);
    }
  }
  AnimateMoveMarker(taken, motionClass, true);
}

void KWTCGameData::AnimateMoveMarker(const std::vector<KWTCHexPos>& cells, int /*motionClass*/, bool keepLast) {
  // The marker walks the cells through the map window; headless nothing is drawn and nobody waits.
  KWTCScreenPort* port = GetScreenPort();
  // With option 0 the first cell of the list is left out, which for a walk seen in full is the
  // start cell.
  const std::size_t first = options.troopMoveAnim == 0 ? 1 : 0;
  KWTCHexPos previous{-1, -1};
  for (std::size_t i = first; i < cells.size(); ++i) {
    if (previous.column >= 0) ClearCellMark(previous.column, previous.row, kMarkRouteEnd);
    SetCellMark(cells[i].column, cells[i].row, kMarkRouteEnd);
    if (port != nullptr) {
      if (previous.column >= 0) port->RedrawHex(previous.column, previous.row);
      port->RedrawHex(cells[i].column, cells[i].row);
    }
    previous = cells[i];
  }
  // AnimateMove asks to keep the last mark, so it stays on the map after the walk.
  if (!keepLast && previous.column >= 0) ClearCellMark(previous.column, previous.row, kMarkRouteEnd);
}
