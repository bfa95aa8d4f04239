// The think action base: the run protocol, the aircraft base-reach rule, route steps, attack scoring and the
// mission counters.
#include "ai/think_action.h"

#include <algorithm>
#include <utility>

#include "ai/sector_map.h"
#include "model/combat/combat_values.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/search/search_cells.h"
#include "model/search/search_markers.h"
#include "model/search/search_routes.h"
#include "model/troops/troop.h"
#include "model/weapons/arms.h"
#include "model/weapons/weapon.h"

namespace {

// Only the game-progress thread thinks, one troop at a time.
int g_baseMode = kBaseModeFree;

// Troop flag of a troop the computer player has finished with for this think.
constexpr std::uint16_t kTroopThinkDone = 0x2000;
// Arms flags of the attack choice.
constexpr int kArmsUsableByAttacker = 0x08;
// Required as well as the attacker flag when area fire is scored, since the troop may first move
// to a firing cell. Direct fire is scored from the cell it stands on and does not ask for it.
constexpr int kArmsUsableAfterMove = 0x80;
// Used for the reply in ScoreExchange, where the two troops swap roles and the target picks its
// weapon against this one.
constexpr int kArmsUsableByDefender = 0x10;
// Passed as a forbidden flag only when the target's weapon is in the under-sea layer, and 0 is
// passed otherwise.
constexpr int kArmsNotUnderSea = 0x100;
// Blast arms are used only without own or allied troops beside the target.
// Torpedoes run on the water of movement type 16 (海上・甲) against target kind 4 (ships).
constexpr int kTorpedoMoveType = 16;
// Landing goals: one candidate building per ten on the map may be drawn; drop zones within 6 hexes.
constexpr int kLandingBuildingsPerPick = 10;
constexpr int kLandingSearchRadius = 6;
// A carrier under threat: a hostile striker within 8 hexes.
constexpr int kCarrierThreatRadius = 8;
constexpr int kTargetShip = 4;

// Filters the troop loops below: a record that is off the map or still in production is skipped
// before its cell, cargo or mission is used.
bool IsPresent(const KWTCTroop& troop) { return troop.IsOnMap() && !troop.IsInProduction(); }

}  // namespace

// A null game means the program's one game object. state_ is built from game_, and members are
// initialised in declaration order, so game_ has to stay declared ahead of state_.
KWTCThinkProcAction::KWTCThinkProcAction(int country, int troop, int level, KWTCAISectorMap& sectors,
                                         KWTCGameData* game)
    : country(country),
      troop(troop),
      level(level),
      game_(game != nullptr ? *game : *GetGameData()),
      state_(game_),
      sectors_(sectors) {
  // Set only for a human country whose phase is delegated. FindAttackTarget then spares countries
  // that are not hostile, while otherwise it attacks any country that is not allied.
  humanOnAutomatic = game_.IsHumanCountry(country) && game_.phaseDelegated == 1 ? 1 : 0;
}

KWTCThinkProcAction::~KWTCThinkProcAction() = default;

// Keeps the bare pointers, so the ranges must live as long as this action uses them. A null entry
// leaves that map to be requested when it is first needed.
void KWTCThinkProcAction::SetMaps(KWTCMoveRange* normal, KWTCMoveRange* variant, KWTCMoveRange* baseReach) {
  normalMap_ = normal;
  variantMap_ = variant;
  baseReachMap_ = baseReach;
}

// Asks the map source only while the normal map is null. With no source set the map stays null, so
// users of normalMap_ have to test it even after this call.
void KWTCThinkProcAction::EnsureMaps() {
  if (normalMap_ != nullptr || !mapSource_) return;
  mapSource_(*this, MapRequest::kNormal);
}

// The normal request goes first because it may deliver the variant too; the variant is requested
// separately only if it is still null. The answer can be null, and FindAttackTarget then passes
// over area fire.
KWTCMoveRange* KWTCThinkProcAction::VariantMap() {
  EnsureMaps();
  if (variantMap_ == nullptr && mapSource_) mapSource_(*this, MapRequest::kVariant);
  return variantMap_;
}

KWTCMoveRange* KWTCThinkProcAction::BaseReachMap() {
  EnsureMaps();
  if (baseReachMap_ == nullptr && mapSource_) mapSource_(*this, MapRequest::kBaseReach);
  return baseReachMap_;
}

// Unlike the getters above, this sends its request without looking at which maps are already held.
void KWTCThinkProcAction::CompleteMaps() {
  if (mapSource_) mapSource_(*this, MapRequest::kAll);
}

void KWTCThinkProcAction::ForgoMaps() {
  if (mapSource_) mapSource_(*this, MapRequest::kForgo);
}

KWTCTroop& KWTCThinkProcAction::Troop() const { return game_.GetTroop(country, troop); }

bool KWTCThinkProcAction::IsActive() { return game_.CanTroopMove(country, troop, 0); }
// While this and Search both answer false, Run does not reach Perform.
bool KWTCThinkProcAction::Check() { return false; }
bool KWTCThinkProcAction::Search() { return false; }
void KWTCThinkProcAction::Perform() {}

// Answers whether the troop is finished with for this think. A true from Check goes straight to
// Perform, and Search runs only after a false one. The country and troop are read after the
// action, because Perform may have changed them; false asks for a further look at the same troop.
bool KWTCThinkProcAction::Run() {
  if (IsActive()) {
    if (Check() || Search()) Perform();
  }
  if (country < 0 || country >= kCountryCount) return true;
  const KWTCCountry& record = game_.GetCountry(country);
  if (record.participation == kCountryAbsent || record.inPlayState != 1) return true;
  const KWTCTroop& self = Troop();
  // A troop that has left the map, perhaps through its own action, counts as finished.
  if (!self.IsOnMap()) return true;
  if (self.HasFlag(kTroopInProduction | kTroopActed | kTroopThinkDone)) return true;
  // Lets an action end its troop's turn even though no flag on the troop says so.
  return forceDone != 0;
}

// ============================== Base reach ==============================

int KWTCThinkProcAction::GetBaseMode() { return g_baseMode; }
// The mode is one value shared by every action object, so it has to belong to the troop now
// thinking before CanReachBaseFrom reads it.
void KWTCThinkProcAction::SetBaseMode(int mode) { g_baseMode = mode; }

bool KWTCThinkProcAction::HasBaseMode(KWTCGameData& game, int country, int troop) {
  return game.GetWeapon(game.GetTroop(country, troop).weapon).layer <= 2;
}

// Picks the mode in the order building, carrier, supplier, free. The first admitting building or
// usable carrier ends the search, whereas a supplier is only remembered, as a carrier may follow
// later in the list. If troop 2 can supply and troop 5 has cargo room and stock, the mode becomes
// carrier.
void KWTCThinkProcAction::MarkBaseInReach(KWTCGameData& game, int country, int troop, const KWTCMoveRange& baseReach) {
  // Reset first, so a troop with no base in reach ends in free mode. CanReachBaseFrom then answers
  // true for every cell and the troop is not held back.
  g_baseMode = kBaseModeFree;
  if (!HasBaseMode(game, country, troop)) return;
  const int serviceClass = game.GetWeapon(game.GetTroop(country, troop).weapon).GetServiceClass();
  for (const KWTCBuilding& building : game.buildings) {
    if (baseReach.GetCost(building.column, building.row) >= 0 && building.CanAdmit(country, serviceClass, &game)) {
      g_baseMode = kBaseModeBuilding;
      return;
    }
  }
  bool supplier = false;
  for (int other = 0; other < game.GetTroopCount(country); ++other) {
    if (other == troop) continue;
    const KWTCTroop& candidate = game.GetTroop(country, other);
    if (!IsPresent(candidate) || baseReach.GetCost(candidate.column, candidate.row) < 0) continue;
    if (candidate.HasCargoSpaceFor(country, troop, &game) && candidate.GetSupplyStock(&game) > 0) {
      g_baseMode = kBaseModeCarrier;
      return;
    }
    if (candidate.CanSupply(country, troop, -1, -1, &game)) supplier = true;
  }
  if (supplier) g_baseMode = kBaseModeSupplier;
}

// Asks whether the troop, standing on the given cell with fuelLeft, could still get to a base. It
// computes a new movement range from that cell on each call that is not in free mode, which makes
// it costly inside loops over many cells. The troop's own supply troop is tried first, then its
// own supply base, then the bases that fit the mode.
bool KWTCThinkProcAction::CanReachBaseFrom(int column, int row, int fuelLeft) {
  // The base mode is set for the troop when its ranges are built.
  EnsureMaps();
  if (g_baseMode == kBaseModeFree) return true;
  KWTCGameData& game = Game();
  KWTCMoveRange range(country, troop, &game);
  range.startColumn = column;
  range.startRow = row;
  range.budget = fuelLeft;
  range.Compute();
  const KWTCTroop& self = Troop();
  const int serviceClass = game.GetWeapon(self.weapon).GetServiceClass();
  // Within reach of a troop at cost c when c and half its allowance (it may come closer) fit.
  auto reaches = [&](const KWTCTroop& other) {
    // With fuelLeft 20 and an allowance of 8, a cost of 16 fits (16 + 4 = 20) and 17 does not. The
    // halving rounds down, so an allowance of 7 counts as 3. A negative cost means the cell was
    // not reached.
    const int cost = range.GetCost(other.column, other.row);
    return cost >= 0 && cost + other.GetMovePoints(&game) / 2 <= fuelLeft;
  };
  // A supply troop that is present and has room and stock settles the question alone: if it is too
  // far away the answer is false, even with a building nearby. If it lacks any of these, the
  // search goes on below.
  const int supplier = self.GetSupplyTroop();
  if (supplier >= 0 && supplier < game.GetTroopCount(country)) {
    const KWTCTroop& carrier = game.GetTroop(country, supplier);
    if (IsPresent(carrier) && carrier.HasCargoSpaceFor(country, troop, &game) && carrier.GetSupplyStock(&game) > 0) {
      return reaches(carrier);
    }
  }
  // The assigned building can only give a yes. When it is too far or does not admit the troop, the
  // search by mode still follows.
  const int base = self.GetSupplyBase();
  if (base >= 0 && base < game.GetBuildingCount()) {
    const KWTCBuilding& building = game.GetBuilding(base);
    const int cost = range.GetCost(building.column, building.row);
    if (cost >= 0 && cost <= fuelLeft && building.CanAdmit(country, serviceClass, &game)) return true;
  }
  // Building mode looks at buildings only. The other two modes look at troops only, since
  // MarkBaseInReach sets them after finding no admitting building in reach.
  if (g_baseMode == kBaseModeBuilding) {
    for (const KWTCBuilding& building : game.buildings) {
      const int cost = range.GetCost(building.column, building.row);
      if (cost >= 0 && cost <= fuelLeft && building.CanAdmit(country, serviceClass, &game)) return true;
    }
    return false;
  }
  for (int other = 0; other < game.GetTroopCount(country); ++other) {
    if (other == troop) continue;
    const KWTCTroop& candidate = game.GetTroop(country, other);
    if (!IsPresent(candidate) || !reaches(candidate)) continue;
    // The same conditions by which MarkBaseInReach chose the mode, so the two have to be changed
    // together.
    const bool lands = g_baseMode == kBaseModeCarrier
                           ? candidate.HasCargoSpaceFor(country, troop, &game) && candidate.GetSupplyStock(&game) > 0
                           : candidate.CanSupply(country, troop, -1, -1, &game);
    if (lands) return true;
  }
  return false;
}

// ============================== Route steps ==============================

KWTCHexPos KWTCThinkProcAction::StepTowardGoal(const KWTCMoveRange& map, int allowance, int secondAllowance,
                                               KWTCHexPos goal) const {
  std::vector<KWTCHexPos> path;
  // Without a route the goal itself comes back, so the answer is not necessarily a cell within the
  // allowance.
  if (!map.TracePath(goal.column, goal.row, path) || path.empty()) return goal;
  // The route starts at the troop's own cell, which the traced path leaves out.
  path.insert(path.begin(), KWTCHexPos{map.startColumn, map.startRow});
  // A start outside the zone gives {-1, -1}, which callers must tell apart from a real step.
  if (!sectors_.InZone(path.front().column, path.front().row)) return {-1, -1};
  KWTCHexPos step = path.front();
  // Takes the last cell before the first one that is out of the zone, unreached or too dear. The
  // walk stops there, so the step never skips over a barred stretch to a good cell beyond it.
  for (std::size_t i = 0; i < path.size(); ++i) {
    const KWTCHexPos cell = path[i];
    const int cost = map.GetCost(cell.column, cell.row);
    // Only the start cell may use the larger second allowance. With 6 and 9, the start may cost up
    // to 9 and every later cell up to 6.
    const int limit = i == 0 && allowance < secondAllowance ? secondAllowance : allowance;
    if (!sectors_.InZone(cell.column, cell.row) || cost < 0 || cost > limit) break;
    step = cell;
  }
  return step;
}

// Follows the route as far as the mover's allowance goes, then draws a random reachable cell
// around that point, so troops sharing a goal need not end on the same cell. The answer is {-1,
// -1} with no allowance or no route.
KWTCHexPos KWTCThinkProcAction::StepAlongRoute(const KWTCMoveRange& map, int mover, KWTCHexPos goal, int towards) {
  KWTCGameData& game = Game();
  const KWTCTroop& record = game.GetTroop(country, mover);
  const int allowance = record.GetMovePoints(&game);
  std::vector<KWTCHexPos> path;
  if (allowance <= 0 || !map.TracePath(goal.column, goal.row, path)) return {-1, -1};
  path.insert(path.begin(), KWTCHexPos{map.startColumn, map.startRow});
  KWTCHexPos last = path.front();
  int within = 0;
  for (const KWTCHexPos& cell : path) {
    const int cost = map.GetCost(cell.column, cell.row);
    if (cost < 0 || cost > allowance) break;
    last = cell;
    // Counts the start cell too and serves as the scan radius. With allowance 6 and route costs 0,
    // 2, 4, 7, the scan centres on the third cell with radius 3.
    ++within;
  }
  KWTCReachableCellSearch reachable(map, allowance, &game);
  reachable.Scan(last.column, last.row, within);
  const KWTCHexPos pick = reachable.PickRandomResult();
  if (pick.column < 0 || towards < 0) return pick;
  const int moveType = game.GetWeapon(record.weapon).moveType;
  const int pickDistance = game.GetSupplyDistance(towards, moveType, pick.column, pick.row);
  const int ownDistance = game.GetSupplyDistance(towards, moveType, record.column, record.row);
  // With a supply target given, the pick must be strictly nearer to it than the mover is now, or
  // the mover must have no supply distance at all. Otherwise the troop's own cell is returned and
  // it stays put.
  if (pickDistance >= 0 && (ownDistance < 0 || pickDistance < ownDistance)) return pick;
  return {record.column, record.row};
}

// ============================== Attack scoring ==============================

int KWTCThinkProcAction::ScoreExchange(int targetCountry, int targetTroop, int distance, bool area, int& slot) {
  KWTCGameData& game = Game();
  const KWTCTroop& target = game.GetTroop(targetCountry, targetTroop);
  const int forbidden = game.GetWeapon(target.weapon).layer == kLayerUnderSea ? kArmsNotUnderSea : 0;
  // Area fire needs both flags, because the firing cell may be one the troop has yet to move to.
  const int required = area ? kArmsUsableByAttacker | kArmsUsableAfterMove : kArmsUsableByAttacker;
  int gain = 0;
  int counterGain = 0;
  // A from-column of -1 asks for the slot at the distance held in the from-row.
  slot = SelectAttackWeapon(country, troop, -1, distance, targetCountry, targetTroop, -1, -1, required, forbidden,
                            &gain, nullptr, &game);
  SelectAttackWeapon(targetCountry, targetTroop, -1, distance, country, troop, -1, -1, kArmsUsableByDefender, 0,
                     &counterGain, nullptr, &game);
  // A gain of 30 against a reply worth 12 scores 18. A bad exchange can also come to -10, so
  // callers test the slot, not the score, to learn whether a weapon was found.
  return slot < 0 ? -10 : gain - counterGain;
}

// Walks the countries in index order and returns after the first one that yields a target, so
// scores are compared only within one country. The output arguments are written only when a target
// is taken. Each target is tried with direct fire from the present cell, then with area fire from
// a cell within the allowance.
bool KWTCThinkProcAction::FindAttackTarget(int& targetCountry, int& targetTroop, int& fireColumn, int& fireRow,
                                           int& slot) {
  KWTCGameData& game = Game();
  const KWTCTroop& self = Troop();
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  if (weapon.layer != kLayerGround && !game.IsFlyingWeather()) return false;
  int direct[kTargetKindCount] = {};
  int area[kTargetKindCount] = {};
  for (int kind = 0; kind < kTargetKindCount; ++kind) {
    direct[kind] = self.GetMaxDirectRange(kind, &game);
    area[kind] = self.GetMaxAreaRange(kind, &game);
  }
  const int ownCount = game.CountTroops(country);
  const int allowance = self.GetMovePoints(&game);
  const KWTCHexPos own{self.column, self.row};
  // A candidate must be strictly above -10 to be taken. The starting rank of 2 lets in both ranks
  // that IsolationRank gives.
  int bestScore = -10;
  int bestRank = 2;
  bool found = false;
  // A slot that would hit own or allied troops beside the target is not used (rule 30).
  auto refused = [&](int score, int bonus, int chosen, int threshold, const KWTCTroop& target) {
    // A missing slot is refused before anything else, since the later test uses it as an index. A
    // bonus lifts the score threshold entirely, but not the blast rule.
    if (chosen < 0) return true;
    if (bonus == 0 && score < threshold) return true;
    return game.IsFeatureOn(kRuleHitAnyCountry) && (weapon.GetArmsFlags(chosen, &game) & kArmsFlagBlast) != 0 &&
           game.CountFriendlyNeighbours(target.column, target.row, country, weapon.layer) > 0;
  };
  for (int other = 0; other < kCountryCount; ++other) {
    if (other == country || game.GetCountry(other).participation == kCountryAbsent || game.IsAllied(country, other)) {
      continue;
    }
    if (humanOnAutomatic != 0 && !game.IsHostile(country, other)) continue;
    const int theirCount = game.CountTroops(other);
    // A larger army accepts losing exchanges: with 20 own troops against 6, 20 / 6 gives 3 and the
    // threshold is -3. Against an equal, larger or empty force it is 0, and the test for zero also
    // guards the division.
    const int threshold = theirCount > 0 && theirCount < ownCount ? -(ownCount / theirCount) : 0;
    for (int index = 0; index < game.GetTroopCount(other); ++index) {
      const KWTCTroop& target = game.GetTroop(other, index);
      if (!IsPresent(target) || !game.IsTroopVisible(country, other, index)) continue;
      if (!sectors_.InAttackZone(target.column, target.row)) continue;
      const KWTCWeapon& targetWeapon = game.GetWeapon(target.weapon);
      const int kind = targetWeapon.GetTargetKind();
      // The kind indexes the two range tables, so anything outside them is dropped here.
      if (kind < 0 || kind >= kTargetKindCount) continue;
      const int distance = GetHexDistance(own.column, own.row, target.column, target.row);
      // Troops that capture buildings are worth more on or near a building they could take.
      int bonus = 0;
      if ((targetWeapon.flags & kWeaponMayOccupy) != 0) {
        const KWTCBuilding* building = game.FindBuildingAt(target.column, target.row);
        // Owners are stored as country index + 1, with 0 for nobody. Hostility is judged from the
        // target's side, so buildings it threatens to take count, this country's among them.
        if (building != nullptr && (building->owner == 0 || game.IsHostile(other, building->owner - 1))) {
          const bool capital =
              building->kind < game.terrains.size() && game.terrains[building->kind].category == kCategoryCapital;
          bonus = capital ? 200 : 100;
        } else {
          KWTCHostileBuildingProbe probe(other, &game);
          // Also reached when the target stands on a building it could not take; the probe then
          // looks for one within its movement allowance.
          bonus = probe.Probe(target.column, target.row, target.GetMovePoints(&game)) ? 50 : 0;
        }
      }
      const int rank = IsolationRank(other, index);
      // A worse rank is dropped whatever its score, but a better rank must still beat the best
      // score. After a rank 1 target at 20, a rank 0 target at 15 is not taken; one at 25 is, and
      // from then on rank 1 targets are skipped.
      if (rank > bestRank) continue;
      if (direct[kind] > 0 && distance <= direct[kind]) {
        int chosen = -1;
        const int score = ScoreExchange(other, index, distance, false, chosen);
        if (!refused(score, bonus, chosen, threshold, target) && score + bonus > bestScore) {
          targetCountry = other;
          targetTroop = index;
          fireColumn = own.column;
          fireRow = own.row;
          slot = chosen;
          bestScore = score + bonus;
          bestRank = rank;
          found = true;
          // Direct fire that was refused or did not beat the best score falls through to the area
          // attempt; only a taken target moves on to the next troop.
          continue;
        }
      }
      const int range = area[kind];
      // A cheap test by hex distance before any map is requested: with range 3 and allowance 5, a
      // target 9 hexes away cannot be reached.
      if (range <= 0 || distance > range + allowance) continue;
      const KWTCMoveRange* variant = VariantMap();
      if (variant == nullptr) continue;
      int chosen = -1;
      // Scored at the full area range, before the firing cell is known, so the cell search runs
      // only for targets worth taking.
      const int score = ScoreExchange(other, index, range, true, chosen);
      if (refused(score, bonus, chosen, threshold, target) || score + bonus <= bestScore) continue;
      KWTCHexPos fireCell{-1, -1};
      int factor = 10;
      // The second map is tried first, and the normal one only when that gives no cell.
      for (const bool second : {true, false}) {
        KWTCNearestFreeCellSearch search(*variant, &game);
        search.permitZone = true;
        search.secondMap = second;
        search.costLimit = allowance;
        // Keeps the firing cell from lying right beside the target when the weapon reaches further
        // than one hex.
        search.minimumRadius = range > 1 ? 2 : 0;
        search.Scan(target.column, target.row, range);
        if (search.bestColumn >= 0) {
          fireCell = {search.bestColumn, search.bestRow};
          factor = second ? 10 : 1;
          break;
        }
      }
      if (fireCell.column < 0) continue;
      if (weapon.GetArmsKind(chosen, &game) == kArmsKindTorpedo) {
        // A torpedo needs open water from the firing cell to the target within its range.
        KWTCMoveRange water(country, fireCell.column, fireCell.row, kTorpedoMoveType, kTargetShip, &game);
        water.budget = weapon.GetArmsRange(chosen, &game);
        water.Compute();
        if (water.GetCost(target.column, target.row) < 0) continue;
      }
      targetCountry = other;
      targetTroop = index;
      fireColumn = fireCell.column;
      fireRow = fireCell.row;
      slot = chosen;
      // Only the stored best is multiplied. A score of 12 from a second-map cell is kept as 120,
      // and a later target of this country has to beat that with its plain score.
      bestScore = factor * (score + bonus);
      bestRank = rank;
      found = true;
    }
    // Checked after all troops of this country, so its best target wins even if a later country
    // has a better one.
    if (found) return true;
  }
  return false;
}

// Rank 0, the preferred one, goes to a target that already has a friendly troop of this country
// beside it; rank 1 goes to the rest.
int KWTCThinkProcAction::IsolationRank(int targetCountry, int targetTroop) const {
  const KWTCTroop& target = Game().GetTroop(targetCountry, targetTroop);
  return Game().HasFriendlyNeighbour(target.column, target.row, country) ? 0 : 1;
}

// Values a blast on a cell: 1 for each neighbouring hostile troop of a wanted kind and 2 for one
// in the centre. Three such neighbours and a matching centre give 5. Only visible troops in the
// ground layer count, and other neighbours neither add nor subtract.
int KWTCThinkProcAction::ScoreBlastCell(int column, int row, unsigned kindMask) const {
  KWTCGameData& game = Game();
  int sum = 0;
  // Runs one step past the last direction so that the centre comes last. The reset below depends
  // on this order, as it has to wipe what the neighbours added.
  for (int direction = 0; direction <= kHexDirectionCount; ++direction) {
    const bool centre = direction == kHexDirectionCount;
    const KWTCHexPos cell = centre ? KWTCHexPos{column, row} : GetNeighbourHex(column, row, direction);
    KWTCOccupantEntry entry{};
    if (cell.column < 0 || !game.GetOccupant(cell.column, cell.row, kLayerGround, entry)) continue;
    if (!game.IsTroopVisible(country, entry.country, entry.troop)) continue;
    const int kind = game.GetWeapon(game.GetTroop(entry.country, entry.troop).weapon).GetTargetKind();
    // The bounds on kind keep the shift valid, since shifting a 32-bit value by 32 or more is
    // undefined.
    if (game.IsHostile(country, entry.country) && kind >= 0 && kind < 32 && (kindMask & (1u << kind)) != 0) {
      sum += centre ? 2 : 1;
    } else if (centre) {
      // A visible centre troop that is not a wanted target voids the whole cell. An empty centre,
      // or one with an unseen troop, leaves the neighbours' sum standing.
      sum = 0;
    }
  }
  return sum;
}

// ============================== Shared queries ==============================

void KWTCThinkProcAction::ListHostileCountries(std::vector<int>& countries) {
  KWTCGameData& game = Game();
  countries.clear();
  auto inPlay = [&](int other) {
    const KWTCCountry& record = game.GetCountry(other);
    return record.participation != kCountryAbsent && record.inPlayState == 1;
  };
  for (int other = 0; other < kCountryCount; ++other) {
    if (other != country && inPlay(other) && game.IsHostile(country, other)) countries.push_back(other);
  }
  // Only when nobody is hostile does the list fall back to countries with a peace pact. Those stay
  // in index order, and no random numbers are drawn.
  if (countries.empty()) {
    for (int other = 0; other < kCountryCount; ++other) {
      if (other != country && inPlay(other) && game.HasPeacePact(country, other)) countries.push_back(other);
    }
    return;
  }
  const int n = static_cast<int>(countries.size());
  // Draws exactly one random number per entry, even for a single country. Changing the number of
  // draws would shift every later result from the game's random table.
  for (int i = 0; i < n; ++i) {
    const int j = game.Random(0, n - 1);
    std::swap(countries[static_cast<std::size_t>(i)], countries[static_cast<std::size_t>(j)]);
  }
}

// A nonzero flag is handed straight back with the list emptied, so the answer is the number of
// entries only when flag is 0.
int KWTCThinkProcAction::ListCaptureBuildings(KWTCHexScanner& list, int flag) {
  list.Results().clear();
  if (flag != 0) return flag;
  KWTCGameData& game = Game();
  const KWTCTroop& self = Troop();
  for (int index = 0; index < game.GetBuildingCount(); ++index) {
    const KWTCBuilding& building = game.GetBuilding(index);
    if (building.owner != 0 && !game.IsHostile(country, building.owner - 1)) continue;
    // Missions hold building numbers, index + 1, while the list entry below keeps the plain index.
    if (HasCaptureMission(index + 1)) continue;
    list.Results().push_back({static_cast<std::int16_t>(building.column), static_cast<std::int16_t>(building.row),
                              GetHexDistance(self.column, self.row, building.column, building.row), index});
  }
  list.SortByValueAsc();
  return list.GetResultCount();
}

// Gives the troop a landing mission on every path: a drop cell near a drawn building, else one
// found around the troop, else its own cell.
void KWTCThinkProcAction::PlanLandingTarget() {
  KWTCGameData& game = Game();
  KWTCTroop& self = Troop();
  const int region = sectors_.Regions().RegionAt(self.column, self.row);
  struct Candidate {
    int index;
    int distance;
  };
  std::vector<Candidate> candidates;
  for (int index = 0; index < game.GetBuildingCount(); ++index) {
    const KWTCBuilding& building = game.GetBuilding(index);
    if (building.owner != 0 && !game.IsAllied(country, building.owner - 1)) continue;
    if (HasCaptureMission(index + 1)) continue;
    const int distance = GetHexDistance(self.column, self.row, building.column, building.row);
    const bool airport =
        building.kind < game.terrains.size() && game.terrains[building.kind].category == kCategoryAirport;
    // Distance matters only within the troop's own region. At 15 hexes there an airport stays a
    // candidate and another building is dropped; in a different region both stay.
    if (sectors_.Regions().RegionAt(building.column, building.row) == region && distance < (airport ? 10 : 20)) {
      continue;
    }
    candidates.push_back({index, distance});
  }
  // Selection sort, nearest first, the later of equal distances first.
  for (std::size_t i = 0; i + 1 < candidates.size(); ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < candidates.size(); ++j) {
      if (candidates[j].distance <= candidates[best].distance) best = j;
    }
    std::swap(candidates[i], candidates[best]);
  }
  auto setMission = [&](KWTCHexPos goal, int stamp) {
    self.mission.kind = kMissionLanding;
    self.mission.values[0] = static_cast<std::int16_t>(goal.column);
    self.mission.values[1] = static_cast<std::int16_t>(goal.row);
    // Packs the goal cell into the field MissionTarget reads: column 5, row 3 gives 5 + 256 × 3 =
    // 773.
    self.mission.values[2] = static_cast<std::int16_t>(goal.column + 256 * goal.row);
    self.mission.values[3] = static_cast<std::int16_t>(stamp);
    self.mission.values[4] = 0;
  };
  const int fuel = self.fuel;
  EnsureMaps();
  if (!candidates.empty() && normalMap_ != nullptr) {
    // Among the nearer half, by the game's random table so that a replay draws the same; with
    // fewer than ten buildings on the map the nearest is taken.
    const int bound =
        std::min(static_cast<int>(candidates.size() + 1) / 2, game.GetBuildingCount() / kLandingBuildingsPerPick);
    // Seven candidates and 35 buildings give the smaller of 4 and 3, so one of the nearest three
    // is drawn. A bound of 0 takes the nearest without drawing.
    const int pick = bound >= 1 ? game.Random(0, bound - 1) : 0;
    const KWTCBuilding& building = game.GetBuilding(candidates[static_cast<std::size_t>(pick)].index);
    const int cost = normalMap_->GetCost(building.column, building.row);
    // The building must cost less than half the fuel to reach; otherwise the search around the
    // troop below is used instead.
    if (cost >= 0 && cost < fuel / 2) {
      KWTCDropZoneCellSearch drop(fuel / 2, *normalMap_, &game);
      drop.minimumRadius = 1;
      drop.Scan(building.column, building.row, kLandingSearchRadius);
      int column = -1;
      int row = -1;
      if (drop.GetResultHex(0, column, row)) {
        setMission({column, row}, candidates[static_cast<std::size_t>(pick)].index + 1);
        return;
      }
    }
  }
  if (normalMap_ != nullptr) {
    KWTCDropZoneCellSearch drop(fuel / 2, *normalMap_, &game);
    // Keeps the drop away from the starting cell: fuel 45 gives at least 15 hexes out of 22, and
    // fuel 90 gives 20 out of 45.
    drop.minimumRadius = std::min(fuel / 3, 20);
    drop.Scan(self.column, self.row, fuel / 2);
    int column = -1;
    int row = -1;
    if (drop.GetResultHex(0, column, row)) {
      setMission({column, row}, 1);
      return;
    }
  }
  setMission({self.column, self.row}, 1);
}

// Restrains only troops of layers 0 to 2 that are aboard; all others may go. Those need both a
// carrier that has lost strength and a hostile striker near it, and a carrier that cannot be found
// means no.
bool KWTCThinkProcAction::MayLaunchFromCarrier() {
  KWTCGameData& game = Game();
  KWTCTroop& self = Troop();
  if (game.GetWeapon(self.weapon).layer > 2 || !self.IsAboard()) return true;
  if (!self.CarrierLostStrength(country, &game)) return false;
  const KWTCTroop* carrier = game.FindTroopByReference(country, self.carrier);
  if (carrier == nullptr) return false;
  KWTCEnemyStrikerProbe probe(country, game.GetWeapon(carrier->weapon).GetTargetKind(), &game);
  probe.Scan(carrier->column, carrier->row, kCarrierThreatRadius);
  return probe.found != 0;
}

// With countAll false it stops at the first match and answers the troop number, index + 1, so that
// 0 can mean none. With countAll true it answers how many match. Only present troops of this
// country are looked at.
template <typename Match>
int KWTCThinkProcAction::ScanMissions(Match match, bool countAll) const {
  const KWTCGameData& game = Game();
  int count = 0;
  for (int index = 0; index < game.GetTroopCount(country); ++index) {
    const KWTCTroop& other = game.GetTroop(country, index);
    if (!IsPresent(other) || !match(index, other)) continue;
    if (!countAll) return index + 1;
    ++count;
  }
  return count;
}

namespace {

// What the value means depends on the mission kind, a building number for capture or a packed cell
// for landing, so callers test the kind first.
int MissionTarget(const KWTCTroop& troop) { return troop.mission.values[2]; }

}  // namespace

// Answers a troop number, so subtract 1 before using it as an index; 0 means no such troop.
int KWTCThinkProcAction::FindPickUpMission(int target) const {
  return ScanMissions(
      [&](int, const KWTCTroop& t) { return t.mission.kind == kMissionPickUp && MissionTarget(t) == target; }, false);
}

int KWTCThinkProcAction::FindEscortMission(int target, int targetKind) const {
  return ScanMissions(
      [&](int, const KWTCTroop& t) {
        return t.mission.kind == kMissionEscort && MissionTarget(t) == target &&
               GetPrimaryTargetKind(Game().GetWeapon(t.weapon).weaponType) == targetKind;
      },
      false);
}

// The thinking troop is counted too if it holds such a mission, unlike in CountBoardingTroops and
// HasCaptureMission.
int KWTCThinkProcAction::CountDefenders(int building, int targetKind) const {
  return ScanMissions(
      [&](int, const KWTCTroop& t) {
        return t.mission.kind == kMissionDefend && MissionTarget(t) == building &&
               GetPrimaryTargetKind(Game().GetWeapon(t.weapon).weaponType) == targetKind;
      },
      true);
}

int KWTCThinkProcAction::CountStagingTroops(int building) const {
  return ScanMissions(
      [&](int, const KWTCTroop& t) { return t.mission.kind == kMissionStaging && MissionTarget(t) == building; }, true);
}

int KWTCThinkProcAction::CountShipEscorts(int target) const {
  return ScanMissions(
      [&](int, const KWTCTroop& t) { return t.mission.kind == kMissionShipEscort && MissionTarget(t) == target; },
      true);
}

int KWTCThinkProcAction::CountAirEscorts(int target) const {
  return ScanMissions(
      [&](int, const KWTCTroop& t) { return t.mission.kind == kMissionAirEscort && MissionTarget(t) == target; }, true);
}

int KWTCThinkProcAction::CountCompanions(int target) const {
  return ScanMissions(
      [&](int, const KWTCTroop& t) { return t.mission.kind == kMissionCompanion && MissionTarget(t) == target; }, true);
}

// Leaves out the thinking troop, so its own boarding mission does not take up a place against
// itself. kThinkAnyWeaponType counts every weapon type.
int KWTCThinkProcAction::CountBoardingTroops(int transport, int weaponType) const {
  return ScanMissions(
      [&](int index, const KWTCTroop& t) {
        return index != troop && t.mission.kind == kMissionBoarding && MissionTarget(t) == transport &&
               (weaponType == kThinkAnyWeaponType || Game().GetWeapon(t.weapon).weaponType == weaponType);
      },
      true);
}

bool KWTCThinkProcAction::HasSupplyMission(int target) const {
  return ScanMissions(
             [&](int, const KWTCTroop& t) { return t.mission.kind == kMissionSupply && MissionTarget(t) == target; },
             false) != 0;
}

// Leaves out the thinking troop, so a building it already means to capture stays on its own list
// in ListCaptureBuildings.
bool KWTCThinkProcAction::HasCaptureMission(int buildingNumber) const {
  return ScanMissions(
             [&](int index, const KWTCTroop& t) {
               return index != troop && t.mission.kind == kMissionCapture && MissionTarget(t) == buildingNumber;
             },
             false) != 0;
}
