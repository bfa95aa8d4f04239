// The think action's orders: moves toward a goal with the intent's command, route adjustment and making way, and
// attacks on a troop or on the cell beside it.
#include <algorithm>
#include <vector>

#include "ai/sector_map.h"
#include "ai/think_action.h"
#include "ai/think_runner.h"
#include "model/commands/command_codes.h"
#include "model/commands/command_detail.h"
#include "model/commands/troop_action.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/search/search_buildings.h"
#include "model/search/search_cells.h"
#include "model/troops/troop.h"
#include "model/weapons/arms.h"
#include "model/weapons/weapon.h"

namespace {

constexpr std::uint16_t kTroopThinkDone = 0x2000;
// Walk stop modes of the computer's order: a supplier stops where it cannot supply a neighbour
// from, a troop short of supply where no neighbour could supply it.
constexpr int kStopModeSupplier = 3;
constexpr int kStopModeNeedsSupply = 4;
// Blast arms may aim at a cell beside the target (rule 46) and keep off own troops (rule 30).
// A cell target of the battle command.
constexpr std::int32_t kCellTargetCountry = 250;

bool SameCell(KWTCHexPos a, int column, int row) { return a.column == column && a.row == row; }

// The route from the start cell (which the traced path leaves out) to the cell; empty when the
// range does not reach it.
std::vector<KWTCHexPos> RouteTo(const KWTCMoveRange& map, int column, int row) {
  std::vector<KWTCHexPos> path;
  if (!map.TracePath(column, row, path)) return path;
  path.insert(path.begin(), KWTCHexPos{map.startColumn, map.startRow});
  return path;
}

// The command the intent gives where the troop stops (none = 0); the engineering rule gives a road
// where the table gives nothing.
int CommandFor(KWTCGameData& game, int country, int troop, int intent, bool atGoal, KWTCHexPos stop) {
  const KWTCTroop& self = game.GetTroop(country, troop);
  const int moved = SameCell(stop, self.column, self.row) ? 0 : 1;
  int command = 0;
  if (intent == kIntentOccupy) {
    KWTCOccupyAction occupy(country, troop, &game);
    if (occupy.CanDo(stop.column, stop.row, moved)) command = kCommandOccupy;
  } else if (atGoal) {
    switch (intent) {
      case kIntentBoard:
        command = kCommandBoard;
        break;
      case kIntentStore: {
        KWTCStoreAction store(country, troop, &game);
        if (store.CanDo(stop.column, stop.row, moved)) command = kCommandStore;
        break;
      }
      case kIntentDestroyWithSlot:
      case kIntentDestroy:
        command = kCommandDestroy;
        break;
      case kIntentChangeArms:
        command = kCommandChangeArms;
        break;
      case kIntentTransform:
        command = kCommandTransform;
        break;
      case kIntentBridge:
        command = kCommandBuildBridge;
        break;
      case kIntentRepair:
        command = kCommandRepair;
        break;
      case kIntentRoad:
        command = kCommandBuildRoad;
        break;
      case kIntentRail:
        command = kCommandBuildRail;
        break;
      case kIntentMerge:
        command = kCommandMerge;
        break;
      default:
        break;
    }
  }
  if (command != 0 || (intent == kIntentBridge && !atGoal)) return command;
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  if ((weapon.flags & kWeaponEngineer) != 0 && self.GetEngineeringStock(&game) >= 1) return kCommandBuildRoad;
  return 0;
}

// The goal's terrain, with river edges read as the river terrains, admits the weapon's service class.
bool TerrainAdmits(const KWTCGameData& game, int column, int row, const KWTCWeapon& weapon) {
  const KWTCTerrain* terrain = command_detail::EffectiveTerrainAt(game, column, row);
  const int serviceClass = weapon.GetServiceClass();
  return terrain != nullptr && serviceClass >= 0 && serviceClass < 16 &&
         (terrain->admitMask & (1u << serviceClass)) != 0;
}

}  // namespace

// ============================== Moves ==============================

int KWTCThinkProcAction::IntentCommand(int intent, bool atGoal, KWTCHexPos stop) {
  return CommandFor(Game(), country, troop, intent, atGoal, stop);
}

void KWTCThinkProcAction::MoveTo(int column, int row, int intent, std::int32_t a, std::int32_t b) {
  KWTCGameData& game = Game();
  KWTCTroop& self = Troop();
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  EnsureMaps();
  if (normalMap_ == nullptr) return;
  if (game.GetMoveCost(column, row, weapon.moveType, true) == 0) return;
  const KWTCHexPos own{self.column, self.row};
  const KWTCHexPos asked{column, row};

  // Supply roles: a supplier in the field and a troop out of supply pass over the route cells where
  // supply would flow to or from a neighbour, and their walk is cut the same way.
  bool supplier = false;
  bool needsSupply = false;
  if (intent != kIntentMove && intent != kIntentOccupy && intent != kIntentStore &&
      intent != kIntentAdjustedPlainMove) {
    const int stock = self.GetSupplyStock(&game);
    supplier = stock > 0 && game.FindBuildingAt(own.column, own.row) == nullptr;
    needsSupply = stock <= 0;
  }

  // The allowance: the second one when it is larger and the fuel leaves enough after the way there.
  const int first = self.GetMovePoints(&game);
  const int second = self.GetAltMovePoints(&game);
  const int fuel = self.fuel;
  const int capacity = weapon.armsSets[std::min<int>(self.armsSet, kArmsSetCount - 1)].fuel;
  int allowance = first;
  bool useSecond = false;
  {
    const int cost = normalMap_->GetCost(column, row);
    const bool fuelLeft = intent == kIntentOccupy
                              ? cost >= 0 && fuel - 2 * cost >= capacity / 3 && TerrainAdmits(game, column, row, weapon)
                              : first <= 3 && cost >= 0 && fuel - 2 * cost >= capacity / 2;
    if (fuelLeft && second > first) {
      allowance = second;
      useSecond = true;
    }
  }

  // Route adjustment: the farthest cell of the route within the allowance where the troop may
  // stop, asking an own troop in the way to make room.
  KWTCHexPos goal = asked;
  if (intent == kIntentOccupy || intent == kIntentBoard || intent == kIntentBridge || intent == kIntentAdjustedMove ||
      intent == kIntentAdjustedPlainMove) {
    const KWTCMoveRange* routeMap = normalMap_;
    std::vector<KWTCHexPos> route;
    if (SameCell(asked, own.column, own.row) && self.IsStored()) {
      route.push_back(asked);
    } else {
      route = RouteTo(*normalMap_, column, row);
      if (route.empty()) {
        routeMap = BaseReachMap();
        route = RouteTo(*routeMap, column, row);
      }
    }
    for (auto it = route.rbegin(); it != route.rend(); ++it) {
      const KWTCHexPos cell = *it;
      const int cost = routeMap->GetCost(cell.column, cell.row);
      if (cost < 0 || cost > allowance) continue;
      if (supplier && game.CanSupplyNeighbour(cell.column, cell.row, country, troop)) continue;
      if (needsSupply && game.HasSupplierNeighbour(cell.column, cell.row, country, troop)) continue;
      KWTCOccupantEntry occupant{};
      // The troop itself on its own cell is no obstacle.
      if (!game.GetOccupant(cell.column, cell.row, weapon.layer, occupant) ||
          (occupant.country == country && occupant.troop == troop)) {
        goal = cell;
        break;
      }
      if (intent == kIntentBoard && cell == asked) break;
      if (occupant.country != country || game.GetTroop(occupant.country, occupant.troop).HasFlag(kTroopActed)) {
        continue;
      }
      if (MakeWay(occupant.troop)) {
        normalMap_->Compute();
        normalMap_->MarkStopHexes(false);
        goal = cell;
        break;
      }
    }
  }

  // The step cell: where this turn's move heads for.
  KWTCHexPos step{-1, -1};
  const int goalCost = normalMap_->GetCost(goal.column, goal.row);
  if (goalCost < 0) {
    if (rememberGoals == 0 && BaseReachMap()->GetCost(goal.column, goal.row) >= 0) {
      step = StepTowardGoal(*BaseReachMap(), first, second, goal);
    }
  } else {
    bool deferred = false;
    if (rememberGoals != 0 && goalCost <= allowance) {
      if (!normalMap_->CanStopAt(goal.column, goal.row)) {
        deferred = true;
      } else if (intent == kIntentStore && goal == asked) {
        KWTCStoreAction store(country, troop, &game);
        deferred = !store.CanDo(goal.column, goal.row, SameCell(goal, own.column, own.row) ? 0 : 1);
      }
    }
    if (!deferred) {
      step = StepTowardGoal(*normalMap_, allowance, second, goal);
      if (step.column >= 0 && normalMap_->GetCost(step.column, step.row) > allowance) {
        allowance = second;
        useSecond = true;
      }
    }
  }
  if (step.column < 0) {
    if (rememberGoals != 0) {
      GetDeferredMoves().push_back(
          {static_cast<std::uint16_t>(country), static_cast<std::uint16_t>(troop), column, row, intent, a, b});
      self.flags |= kTroopThinkDone;
    }
    return;
  }

  // The destination: the nearest cell to the step where the troop may stop inside its zone.
  KWTCHexPos destination = step;
  {
    KWTCApproachCellSearch approach(*normalMap_, sectors_, &game);
    approach.permitZone = intent != kIntentAvoidZones;
    approach.costLimit = allowance;
    approach.secondMap = normalMap_->GetCost(step.column, step.row) >= 0;
    approach.Scan(step.column, step.row, 2 * allowance);
    if (approach.bestColumn >= 0) destination = {approach.bestColumn, approach.bestRow};
  }
  const int command = IntentCommand(intent, destination == asked, destination);

  // An aircraft goes nowhere it could not come back from.
  if (weapon.layer <= 2 && !CanReachBaseFrom(destination.column, destination.row,
                                             fuel - normalMap_->GetCost(destination.column, destination.row))) {
    return;
  }

  // A troop that stays where it stands acts without a command, which ends its row; and no action
  // reads a range after its move. Any other move completes the ranges before the command.
  const bool stays = destination == own && command == 0 && !self.HasFlag(kTroopNotStanding) &&
                     !game.CannotLandAt(country, troop, own.column, own.row);
  if (stays) {
    ForgoMaps();
  } else {
    CompleteMaps();
  }
  game.SetComputerActingTroop(country, troop, normalMap_);
  if (supplier) {
    game.computerStopMode = kStopModeSupplier;
  } else if (needsSupply) {
    game.computerStopMode = kStopModeNeedsSupply;
  }
  const int level = self.GetStrengthLevel(&game);
  if (stays) {
    self.SetActed();
  } else {
    game.ExecuteComputerCommand(destination.column, destination.row, command, a, b, useSecond);
  }
  game.FinishComputerTroopAction();
  game.StepThinkProgress();
  if (command == kCommandBuildBridge || command == kCommandDestroy) sectors_.Regions().Relabel(country);
  sectors_.MoveTroop(country, troop, own.column, own.row, level, weapon.layer, GetPrimaryTargetKind(weapon.weaponType));
}

bool KWTCThinkProcAction::MakeWay(int other) {
  KWTCGameData& game = Game();
  if (other < 0 || other >= game.GetTroopCount(country)) return false;
  KWTCTroop& mover = game.GetTroop(country, other);
  const KWTCWeapon& weapon = game.GetWeapon(mover.weapon);
  if ((weapon.flags & kWeaponMayOccupy) != 0) {
    // A troop on a building it can capture stays to capture it.
    const KWTCBuilding* building = game.FindBuildingAt(mover.column, mover.row);
    if (building != nullptr && (building->owner == 0 || !game.IsAllied(country, building->owner - 1))) return false;
  }
  if (mover.HasFlag(kTroopActed)) return false;
  KWTCMoveRange range(country, other, &game);
  range.markTroops = true;
  range.secondMap = true;
  range.zoneRestriction = &sectors_;
  range.budget = std::max(mover.GetMovePoints(&game), mover.GetAltMovePoints(&game));
  range.Compute();
  range.MarkStopHexes(false);
  const KWTCHexPos own{mover.column, mover.row};
  auto execute = [&](KWTCHexPos cell, int command) {
    CompleteMaps();
    game.SetComputerActingTroop(country, other, &range);
    game.ExecuteComputerCommand(cell.column, cell.row, command, 0, 0, false);
    game.FinishComputerTroopAction();
    game.StepThinkProgress();
    return true;
  };
  KWTCStoreAction store(country, other, &game);
  if (!mover.IsStored() && store.CanDo(own.column, own.row, 0)) return execute(own, kCommandStore);
  KWTCBestReachCellSearch search(country, range, &game);
  search.Scan(own.column, own.row, mover.GetAltMovePoints(&game));
  for (int index = 0; index < search.GetResultCount(); ++index) {
    KWTCHexPos cell{};
    search.GetResultHex(index, cell.column, cell.row);
    if (game.CanEndMoveAt(country, other, cell.column, cell.row)) return execute(cell, 0);
    if (store.CanDo(cell.column, cell.row, 1)) return execute(cell, kCommandStore);
  }
  return false;
}

// ============================== Attacks ==============================

bool KWTCThinkProcAction::AttackTarget(int targetCountry, int targetTroop, int fireColumn, int fireRow, int slot) {
  KWTCGameData& game = Game();
  const KWTCTroop& self = Troop();
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  if (game.GetMoveCost(fireColumn, fireRow, weapon.moveType, true) == 0) return false;
  if (AttackNeighbourCell(targetCountry, targetTroop, fireColumn, fireRow, slot)) return false;
  KWTCMoveRange* map = normalMap_->GetCost(fireColumn, fireRow) >= 0 ? normalMap_ : VariantMap();
  CompleteMaps();
  game.SetComputerActingTroop(country, troop, map);
  const int command =
      weapon.GetArmsKind(slot, &game) == kArmsKindSpecialAttack ? kCommandSpecialAttack : kCommandBattle;
  game.ExecuteComputerCommand(fireColumn, fireRow, command, MakeCarrierEntry(targetCountry, targetTroop), slot, false);
  game.FinishComputerTroopAction();
  game.StepThinkProgress();
  return false;
}

bool KWTCThinkProcAction::AttackNeighbourCell(int targetCountry, int targetTroop, int fireColumn, int fireRow,
                                              int slot) {
  KWTCGameData& game = Game();
  const KWTCWeapon& weapon = game.GetWeapon(Troop().weapon);
  if (!game.IsFeatureOn(kRuleCellAttacks) || targetCountry > kCountryCount ||
      (weapon.GetArmsFlags(slot, &game) & kArmsFlagBlast) == 0) {
    return false;
  }
  unsigned mask = 0;
  for (int kind = 0; kind < kTargetKindCount; ++kind) {
    if (weapon.GetArmsAttack(slot, kind, &game) > 0) mask |= 1u << kind;
  }
  const int range = weapon.GetArmsRange(slot, &game);
  const KWTCTroop& target = game.GetTroop(targetCountry, targetTroop);
  KWTCHexPos best{-1, -1};
  int bestValue = 0;
  for (int direction = 0; direction <= kHexDirectionCount; ++direction) {
    const KWTCHexPos cell = direction == kHexDirectionCount ? KWTCHexPos{target.column, target.row}
                                                            : GetNeighbourHex(target.column, target.row, direction);
    if (cell.column < 0 || game.FindCell(cell.column, cell.row) == nullptr) continue;
    if (!game.IsAreaTargetCell(country, cell.column, cell.row, false)) continue;
    const int distance = GetHexDistance(fireColumn, fireRow, cell.column, cell.row);
    if (distance <= 1 || distance > range) continue;
    if (game.IsFeatureOn(kRuleHitAnyCountry) &&
        game.CountFriendlyNeighbours(cell.column, cell.row, country, kLayerGround) > 0) {
      continue;
    }
    const int value = ScoreBlastCell(cell.column, cell.row, mask);
    if (value > bestValue) {
      bestValue = value;
      best = cell;
    }
  }
  if (best.column < 0) return false;
  KWTCMoveRange* map = normalMap_->GetCost(fireColumn, fireRow) >= 0 ? normalMap_ : VariantMap();
  CompleteMaps();
  game.SetComputerActingTroop(country, troop, map);
  KWTCOccupantEntry occupant{};
  if (game.IsAreaTargetCell(country, best.column, best.row, true)) {
    const std::int32_t cellTarget = kCellTargetCountry | (best.column << 16) | (best.row << 24);
    game.ExecuteComputerCommand(fireColumn, fireRow, kCommandBattle, cellTarget, slot, false);
  } else if (game.GetOccupant(best.column, best.row, kLayerGround, occupant)) {
    game.ExecuteComputerCommand(fireColumn, fireRow, kCommandBattle, MakeCarrierEntry(occupant.country, occupant.troop),
                                slot, false);
  }
  game.FinishComputerTroopAction();
  game.StepThinkProgress();
  return true;
}
