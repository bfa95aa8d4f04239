// The troop action catalogue and the actions of its own: the replay of deferred moves, the continued march, the plain
// attack and the fallback move.
#include "ai/think_catalogue.h"

#include <vector>

#include "ai/sector_map.h"
#include "ai/think_building_ops.h"
#include "ai/think_capture.h"
#include "ai/think_deploy.h"
#include "ai/think_escort.h"
#include "ai/think_infantry_support.h"
#include "ai/think_merge.h"
#include "ai/think_replenish.h"
#include "ai/think_resupply.h"
#include "ai/think_return_base.h"
#include "ai/think_scout.h"
#include "ai/think_supply_troop.h"
#include "ai/think_transport.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/game_types.h"
#include "model/map/building.h"
#include "model/map/map_text.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/search/search_buildings.h"
#include "model/search/search_cells.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

namespace {

// The fallback move's ranges reach this far; a capital at this cost or more is not chosen.
constexpr int kCapitalSearchBudget = 1000;
// Interceptors head home only under this rule.
// Scouting and patrol aircraft (偵察機 to 飛行艇) spread out instead of heading for a capital.
constexpr int kFirstScoutType = kWeaponTypeReconnaissance;
constexpr int kLastScoutType = kWeaponTypeFlyingBoat;

// Both conditions must hold: SearchCapitals passes over a country that takes part but is not in
// state 1.
bool InPlay(const KWTCGameData& game, int country) {
  const KWTCCountry& record = game.GetCountry(country);
  std::uint16_t state = record.inPlayState;
  return record.participation != kCountryAbsent && state == 1;
}

// Works for an action class with the common constructor of country, troop, level, sectors and game
// pointer. The new object is returned as a base pointer and belongs to the caller.
template <typename Action>
std::unique_ptr<KWTCThinkProcAction> Make(int country, int troop, int level, KWTCAISectorMap& sectors,
                                          KWTCGameData& game) {
  return std::make_unique<Action>(country, troop, level, sectors, &game);
}

// A companion of the variant the code names.
std::unique_ptr<KWTCThinkProcAction> MakeCompanion(int country, int troop, int level, KWTCAISectorMap& sectors,
                                                   KWTCGameData& game, KWTCThinkProcActionAccompany::Filter filter,
                                                   KWTCThinkProcActionAccompany::Condition precondition) {
  // One class serves several codes, so the filter and the precondition are installed as member
  // function pointers after construction. The concrete type is kept in a local for that call and
  // given up only on return.
  auto action = std::make_unique<KWTCThinkProcActionAccompany>(country, troop, level, sectors, &game);
  action->Install(filter, precondition);
  return action;
}

}  // namespace

// ============================== Deferred moves ==============================

KWTCThinkProcActionResume::KWTCThinkProcActionResume(int country, int troop, int level, KWTCAISectorMap& sectors,
                                                     KWTCGameData* game, const KWTCDeferredMove& move)
    : KWTCThinkProcAction(country, troop, level, sectors, game), move_(move) {
  rememberGoals = 0;
}

// Replays the recorded order as it is: goal, intent and the two further arguments go to MoveTo
// without a new search.
void KWTCThinkProcActionResume::Perform() { MoveTo(move_.goalColumn, move_.goalRow, move_.intent, move_.a, move_.b); }

// ============================== Continued march ==============================

bool KWTCThinkProcActionContinueMarch::Check() { return Troop().marching == 1; }

// The acting troop has to be set before AdvanceMarch, which takes no arguments, and the action is
// closed only after the advance. A troop that may not move leaves before the maps or the acting
// troop are touched.
void KWTCThinkProcActionContinueMarch::Perform() {
  KWTCGameData& game = Game();
  if (!game.CanTroopMove(country, troop, 0)) return;
  CompleteMaps();
  game.SetActingTroop(country, troop);
  game.AdvanceMarch();
  game.FinishTroopActionQuiet();
  const KWTCTroop& self = Troop();
  // Judges the troop as the march step left it: progress moves on when it is on the map in state
  // 0, or when it has spent its action.
  if ((self.state == 0 && self.offMap == 0) || self.HasFlag(kTroopActed)) game.StepThinkProgress();
}

// ============================== Plain attack ==============================

bool KWTCThinkProcActionAttack::Search() {
  // Fills in the target, the hex to fire from and the slot. Perform uses these members without a
  // test of its own, so it may follow only a search that returned true.
  return FindAttackTarget(targetCountry_, targetTroop_, fireColumn_, fireRow_, slot_);
}

void KWTCThinkProcActionAttack::Perform() { AttackTarget(targetCountry_, targetTroop_, fireColumn_, fireRow_, slot_); }

// ============================== Fallback move ==============================

void KWTCThinkProcActionDefaultMove::Found(KWTCHexPos goal, int intent) {
  found_ = 1;
  goal_ = goal;
  intent_ = intent;
}

// Tries its aims in a fixed order and stops at the first that gives a goal: staying on an unheld
// objective, a hostile building, a capital, a withdrawal cell, and last a way off the carrier.
// Each success goes through Found, whose hex and intent Perform uses.
bool KWTCThinkProcActionDefaultMove::Search() {
  KWTCGameData& game = Game();
  // This refusal ends the whole search, including the attempt to leave a carrier at the bottom.
  if (!MayLaunchFromCarrier()) return false;
  EnsureMaps();
  const KWTCTroop& self = Troop();
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  const KWTCHexPos own{self.column, self.row};
  const int supplyIntent = weapon.HasSupplyArms(&game) ? kIntentStore : kIntentAvoidZones;

  // A ground troop on a victory objective it does not yet hold stays there.
  if (weapon.layer == kLayerGround) {
    // Labels count from 1, so the test label > 0 must come before the lookup at label - 1; label 3
    // reads entry 2.
    const int label = game.GetMapLabelAt(own.column, own.row);
    const KWTCBuilding* building = game.FindBuildingAt(own.column, own.row);
    if (label > 0 && game.mapLabels[static_cast<std::size_t>(label - 1)].victory == 1 && building != nullptr &&
        (building->owner == 0 || !game.IsAllied(country, building->owner - 1))) {
      Found(own, kIntentAvoidZones);
      return true;
    }
  }

  if (normalMap_ != nullptr) {
    KWTCHostileBuildingSearch buildings(country, troop, 1, normalMap_, &game);
    buildings.ScanFromTroop();
    KWTCHexPos goal{};
    // The building's hex is taken directly as the goal, while the capital and withdrawal aims
    // below pass through StepAlongRoute first.
    if (buildings.GetResultHex(0, goal.column, goal.row)) {
      Found(goal, supplyIntent);
      return true;
    }
  }

  if (SearchCapitals()) return true;

  if (normalMap_ != nullptr) {
    KWTCWithdrawCellSearch withdraw(country, troop, normalMap_, &game);
    withdraw.ScanFromTroop();
    KWTCHexPos cell{};
    if (withdraw.GetResultHex(0, cell.column, cell.row)) {
      // The step is taken on the withdrawal search's own range, not on normalMap_. A negative
      // column means no step, and the search goes on to the carrier.
      const KWTCHexPos goal = StepAlongRoute(withdraw.Range(), troop, cell, -1);
      if (goal.column >= 0) {
        Found(goal, supplyIntent);
        return true;
      }
    }
  }

  return SearchOffCarrier();
}

bool KWTCThinkProcActionDefaultMove::SearchCapitals() {
  KWTCGameData& game = Game();
  const KWTCTroop& self = Troop();
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  const int supplyIntent = weapon.HasSupplyArms(&game) ? kIntentStore : kIntentAvoidZones;
  // Each pass builds a new range. The first marks troops; only if it yields no capital or no step
  // does the second run without the marks, so a route that troops close off can still give a
  // direction.
  for (const bool marked : {true, false}) {
    KWTCMoveRange map(country, troop, &game);
    map.budget = kCapitalSearchBudget;
    map.markTroops = marked;
    map.Compute();
    // The cheapest capital of a hostile country, else of one at peace with the acting country.
    auto cheapest = [&](bool hostile) {
      // Keeps the lowest cost under 1000: costs of 120, -1 and 95 give the third country, and on
      // equal costs the lower country index stays.
      int best = -1;
      int bestCost = kCapitalSearchBudget;
      for (int other = 0; other < kCountryCount; ++other) {
        if (other == country || !InPlay(game, other)) continue;
        if (hostile ? !game.IsHostile(country, other) : !game.HasPeacePact(country, other)) continue;
        const KWTCHexPos capital = game.GetCapitalPos(other);
        if (capital.column < 0) continue;
        const int cost = map.GetCost(capital.column, capital.row);
        if (cost >= 0 && cost < bestCost) {
          best = other;
          bestCost = cost;
        }
      }
      return best;
    };
    // A country at peace is considered only when no hostile capital is within this range.
    int goalCountry = cheapest(true);
    if (goalCountry < 0) goalCountry = cheapest(false);
    if (goalCountry < 0) continue;
    KWTCHexPos target = game.GetCapitalPos(goalCountry);
    const bool intercepts = weapon.CanIntercept(&game);
    // The capital stays the target unless a special search over this turn's movement finds a cell:
    // types in the scout range spread out, and interceptors turn homeward when reaction zones are
    // on. An interceptor skips the first branch even if its type falls in the scout range.
    if (!intercepts && weapon.weaponType >= kFirstScoutType && weapon.weaponType <= kLastScoutType) {
      KWTCSpreadCellSearch spread(map, country, troop, &game);
      spread.Scan(self.column, self.row, self.GetMovePoints(&game));
      KWTCHexPos cell{};
      if (spread.GetResultHex(0, cell.column, cell.row)) target = cell;
    } else if (intercepts && game.IsFeatureOn(kRuleReactionZones)) {
      KWTCHomewardCellSearch homeward(map, country, troop, &game);
      homeward.Scan(self.column, self.row, self.GetMovePoints(&game));
      KWTCHexPos cell{};
      if (homeward.GetResultHex(0, cell.column, cell.row)) target = cell;
    }
    const KWTCHexPos goal = StepAlongRoute(map, troop, target, goalCountry);
    if (goal.column < 0) continue;
    Found(goal, supplyIntent);
    return true;
  }
  return false;
}

// Last resort for a troop aboard, chosen by the carrier's layer: a drop cell for layers 0 and 1, a
// reachable cell for layer 2, nothing for other layers.
bool KWTCThinkProcActionDefaultMove::SearchOffCarrier() {
  KWTCGameData& game = Game();
  const KWTCTroop& self = Troop();
  if (!self.IsAboard() || !game.CanTroopMove(country, troop, 0)) return false;
  const KWTCTroop* carrier = game.FindTroopByReference(country, self.carrier);
  if (carrier == nullptr) return false;
  const KWTCWeapon& carrierWeapon = game.GetWeapon(carrier->weapon);
  const int movement = carrierWeapon.armsSets[carrier->armsSet % kArmsSetCount].movement;
  // The troop stays aboard while the carrier's fuel is more than twice its movement: with movement
  // 8, fuel 17 keeps it aboard and 16 lets the search go on.
  if (2 * movement < carrier->fuel) return false;
  if (carrierWeapon.layer == 0 || carrierWeapon.layer == 1) {
    // The flag is read from the carried troop's own weapon, not from the carrier's.
    if ((game.GetWeapon(self.weapon).flags & kWeaponAirdropCarrier) == 0) return false;
    std::vector<KWTCHexPos> cells;
    const int count = game.ListDropCells(country, troop, self.column, self.row, cells);
    if (count <= 0 || cells.empty()) return false;
    // One of the listed cells is drawn at random; the emptiness test above keeps the upper bound
    // from falling to -1.
    Found(cells[static_cast<std::size_t>(game.Random(0, static_cast<int>(cells.size()) - 1))], kIntentAvoidZones);
    return true;
  }
  if (carrierWeapon.layer == 2 && normalMap_ != nullptr) {
    KWTCReachableCellSearch reachable(*normalMap_, self.GetMovePoints(&game), &game);
    reachable.Scan(self.column, self.row, self.GetMovePoints(&game));
    KWTCHexPos cell{};
    if (reachable.GetResultHex(0, cell.column, cell.row)) {
      Found(cell, kIntentAvoidZones);
      return true;
    }
  }
  return false;
}

// Moves only once Found has recorded a goal; until then goal_ and intent_ carry no order.
void KWTCThinkProcActionDefaultMove::Perform() {
  if (found_ != 0) MoveTo(goal_.column, goal_.row, intent_, 0, 0);
}

// ============================== The catalogue ==============================

std::unique_ptr<KWTCThinkProcAction> MakeThinkAction(int code, int country, int troop, int level,
                                                     KWTCAISectorMap& sectors, KWTCGameData& game) {
  // Each matching code builds a fresh action owned by the caller. A new code needs its own case,
  // and a class with the common constructor can go through Make.
  switch (code) {
    case kThinkScout:
      return Make<KWTCThinkProcActionScout>(country, troop, level, sectors, game);
    case kThinkCapture:
      return Make<KWTCThinkProcActionCapture>(country, troop, level, sectors, game);
    case kThinkPickUp:
      return Make<KWTCThinkProcActionPickUp>(country, troop, level, sectors, game);
    case kThinkEscortInfantry:
      return Make<KWTCThinkProcActionEscortInfantry>(country, troop, level, sectors, game);
    case kThinkAdvance:
      return Make<KWTCThinkProcActionAdvance>(country, troop, level, sectors, game);
    case kThinkResupply:
      return Make<KWTCThinkProcActionResupply>(country, troop, level, sectors, game);
    case kThinkContinueMarch:
      return Make<KWTCThinkProcActionContinueMarch>(country, troop, level, sectors, game);
    case kThinkDefendBuilding:
      return Make<KWTCThinkProcActionDefendBuilding>(country, troop, level, sectors, game);
    case kThinkAttack:
      return Make<KWTCThinkProcActionAttack>(country, troop, level, sectors, game);
    case kThinkBombardBuilding:
      return Make<KWTCThinkProcActionBombardBuilding>(country, troop, level, sectors, game);
    case kThinkStageNearBuilding:
      return Make<KWTCThinkProcActionStageNearBuilding>(country, troop, level, sectors, game);
    case kThinkDefaultMove:
      return Make<KWTCThinkProcActionDefaultMove>(country, troop, level, sectors, game);
    case kThinkSeaStation:
      return Make<KWTCThinkProcActionSeaStation>(country, troop, level, sectors, game);
    case kThinkEscortShip:
      return Make<KWTCThinkProcActionEscortShip>(country, troop, level, sectors, game);
    case kThinkEscortAircraft:
      return Make<KWTCThinkProcActionEscortAircraft>(country, troop, level, sectors, game);
    case kThinkAccompanyAir:
      // The companion codes differ only in what is installed: the air variant has NotCarried as
      // its precondition, the truck and ship variants Always.
      return MakeCompanion(country, troop, level, sectors, game, &KWTCThinkProcActionAccompany::FilterAir,
                           &KWTCThinkProcActionAccompany::NotCarried);
    case kThinkAccompanyTruck:
      return MakeCompanion(country, troop, level, sectors, game, &KWTCThinkProcActionAccompany::FilterTruck,
                           &KWTCThinkProcActionAccompany::Always);
    case kThinkAccompanyShip:
      return MakeCompanion(country, troop, level, sectors, game, &KWTCThinkProcActionAccompany::FilterShip,
                           &KWTCThinkProcActionAccompany::Always);
    case kThinkReturnToBase:
      return Make<KWTCThinkProcActionReturnToBase>(country, troop, level, sectors, game);
    case kThinkReplenish:
      return Make<KWTCThinkProcActionReplenish>(country, troop, level, sectors, game);
    case kThinkDeploy:
      return Make<KWTCThinkProcActionDeploy>(country, troop, level, sectors, game);
    case kThinkOccupy:
      return Make<KWTCThinkProcActionOccupy>(country, troop, level, sectors, game);
    case kThinkBuildBridge:
      return Make<KWTCThinkProcActionBuildBridge>(country, troop, level, sectors, game);
    case kThinkPlanTransport:
      return Make<KWTCThinkProcActionPlanTransport>(country, troop, level, sectors, game);
    case kThinkBoardTransport:
      return Make<KWTCThinkProcActionBoardTransport>(country, troop, level, sectors, game);
    case kThinkDeliverCargo:
      return Make<KWTCThinkProcActionDeliverCargo>(country, troop, level, sectors, game);
    case kThinkHoldAtLanding:
      return Make<KWTCThinkProcActionHoldAtLanding>(country, troop, level, sectors, game);
    case kThinkSupplyTroop:
      return Make<KWTCThinkProcActionSupplyTroop>(country, troop, level, sectors, game);
    case kThinkDemolishBuilding:
      return Make<KWTCThinkProcActionDemolishBuilding>(country, troop, level, sectors, game);
    case kThinkRepairBuilding:
      return Make<KWTCThinkProcActionRepairBuilding>(country, troop, level, sectors, game);
    case kThinkRegionWork:
      return Make<KWTCThinkProcActionRegionWork>(country, troop, level, sectors, game);
    case kThinkMerge:
      return Make<KWTCThinkProcActionMerge>(country, troop, level, sectors, game);
    case kThinkMergeNear:
      return Make<KWTCThinkProcActionMergeNear>(country, troop, level, sectors, game);
    case kThinkDemolish:
      return Make<KWTCThinkProcActionDemolish>(country, troop, level, sectors, game);
    case kThinkBombard:
      return Make<KWTCThinkProcActionBombard>(country, troop, level, sectors, game);
    default:
      // Code 32 and codes outside the table have no action.
      return nullptr;
  }
}

std::unique_ptr<KWTCThinkProcAction> MakeResumeAction(const KWTCDeferredMove& move, int level, KWTCAISectorMap& sectors,
                                                      KWTCGameData& game) {
  // Make does not fit, as this constructor also takes the move; country and troop come from the
  // move itself.
  return std::make_unique<KWTCThinkProcActionResume>(move.country, move.troop, level, sectors, &game, move);
}

void InstallThinkActions() {
  // Both factories are handed over as function pointers, so this must run before code that relies
  // on SetThinkActions can reach the catalogue.
  KWTCThinkActions actions;
  actions.make = &MakeThinkAction;
  actions.resume = &MakeResumeAction;
  SetThinkActions(actions);
}
