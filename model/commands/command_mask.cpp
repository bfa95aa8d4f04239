// The command masks of a troop and the dispatch of each command code to its check.
#include "model/commands/command_codes.h"
#include "model/commands/command_detail.h"
#include "model/commands/troop_action.h"
#include "model/game_data.h"

// Answers which commands a troop can be given, by asking CanDoCommand about each code and setting
// that code's bit. CanDoCommand sends a code to its action's CanDo or to a check of the game data,
// with moved telling whether the troop has walked. GetCommandMask serves the general case and
// narrows the mask for a troop that can drop, while GetCommandMaskAfterMove builds the choice at
// the end of a walk.
std::uint32_t KWTCGameData::GetCommandMask(int country, int troop, int column, int row, int moved) {
  std::uint32_t mask = 0;
  for (int kind = 0; kind <= kLastTestedCommand; ++kind) {
    if (CanDoCommand(country, troop, column, row, kind, moved)) mask |= CommandBit(kind);
  }
  // A troop that can drop may only drop or be stored.
  if ((mask & CommandBit(kCommandAirborne)) != 0) mask &= CommandBit(kCommandStore) | CommandBit(kCommandAirborne);
  return mask;
}

std::uint32_t KWTCGameData::GetCommandMaskAfterMove(int country, int troop, int column, int row) {
  std::uint32_t mask = 0;
  for (int kind = 0; kind <= kLastTestedCommand; ++kind) {
    // Airborne is left out before testing, so the narrowing to drop or store in GetCommandMask has
    // no counterpart here.
    if (kind == kCommandAirborne) continue;
    if (CanDoCommand(country, troop, column, row, kind, 1)) mask |= CommandBit(kind);
  }
  mask &= ~CommandBit(kCommandBoard);
  // Ending the move is offered whatever its own check says, so this mask is never empty.
  return mask | CommandBit(kCommandEndMove);
}

bool KWTCGameData::CanDoCommand(int country, int troop, int column, int row, int kind, int moved) {
  // Answers false for a missing troop before any action object is built for it.
  if (FindTroop(country, troop) == nullptr) return false;
  switch (kind) {
    case kCommandBattle:
      return CanBattle(country, troop, column, row, moved);
    case kCommandOccupy:
      return KWTCOccupyAction(country, troop, this).CanDo(column, row, moved);
    case kCommandTransform:
      return KWTCTransformAction(country, troop, this).CanDo(column, row, moved);
    case kCommandDestroy:
      return KWTCDestroyAction(country, troop, this).CanDo(column, row, moved);
    case kCommandRepair:
      return KWTCRepairAction(country, troop, this).CanDo(column, row, moved);
    case kCommandReinforce:
      return KWTCReinforceAction(country, troop, this).CanDo(column, row, moved);
    case kCommandTrench:
      return KWTCTrenchAction(country, troop, this).CanDo(column, row, moved);
    case kCommandMerge:
      return KWTCMergeAction(country, troop, this).CanDo(column, row, moved);
    case kCommandSplit:
      return KWTCSplitAction(country, troop, this).CanDo(column, row, moved);
    case kCommandStore:
      return KWTCStoreAction(country, troop, this).CanDo(column, row, moved);
    case kCommandBoard:
      return KWTCBoardAction(country, troop, this).CanDo(column, row, moved);
    case kCommandAirborne:
      return CanAirborne(country, troop);
    case kCommandChangeArms:
      return CanChangeArms(country, troop, column, row, moved);
    case kCommandBuildBridge:
      return CanBuildBridge(country, troop, column, row);
    case kCommandBuildRoad:
      // Roads, like rails below, are laid from cell to cell along a walk, so without a move there
      // is nothing to lay.
      return moved != 0 && CanBuildRoad(country, troop, column, row);
    case kCommandBuildRail:
      return moved != 0 && CanBuildRail(country, troop, column, row);
    case kCommandDisband:
      return KWTCDisbandAction(country, troop, this).CanDo(column, row, moved);
    case kCommandSpecialAttack:
      return CanSpecialAttack(country, troop, column, row);
    case kCommandEvolve:
      return CanEvolve(country, troop, moved);
    case kCommandImprove:
      return CanImprove(country, troop, moved);
    case kCommandEndMove:
      return CanEndMoveAt(country, troop, column, row);
    default:
      // 0, 22 and above are never possible.
      return false;
  }
}

bool KWTCGameState::IsClearWeather() const { return progress->weather == kWeatherClear; }

bool KWTCGameState::IsFlyingWeather() const {
  // Storm and blizzard are the only weathers that count as unfit; FindInterceptor relies on this
  // for hidden troops off the ground layer.
  return progress->weather != kWeatherStorm && progress->weather != kWeatherBlizzard;
}

bool KWTCGameData::CanEndMoveAt(int country, int troop, int column, int row) {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr) return false;
  const int layer = record->GetWeaponRecord(this).layer;
  // Both conditions must hold: the troop's layer of the cell is not blocked for it, and it is not
  // able to air-drop. This check shapes the bit in GetCommandMask only, as the mask after a move
  // sets it regardless.
  return !IsLayerBlockedFor(column, row, layer, country, troop) && !CanAirDrop(country, troop);
}
