// Building operations of the computer player: defence of its own buildings, bombardment, staging, demolition and
// repair, and the target-list demolish and bombard actions.
#include "ai/think_building_ops.h"

#include <algorithm>
#include <vector>

#include "ai/sector_map.h"
#include "ai/think_capture.h"
#include "ai/think_mission_support.h"
#include "model/combat/combat_values.h"
#include "model/country.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/building.h"
#include "model/map/terrain.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/search/hex_scanner.h"
#include "model/search/search_buildings.h"
#include "model/search/search_cells.h"
#include "model/search/search_routes.h"
#include "model/search/search_sites.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/weapons/weapon.h"

using think_mission::Word;

namespace {

// Per think level 0, 1, 2 (the driver plays level 0).
constexpr int kStagingTroops[] = {2, 4, 6};
// Turns a staging mission lasts, counted from the turn stored in its word 3.
constexpr int kStagingTurns[] = {4, 6, 8};
// The limit does not rise with the level: level 1 allows the most defenders. It applies to each
// target kind separately.
constexpr int kDefendersPerBuilding[] = {1, 3, 2};
// A place is weak while the own strength there is below this or below twice the enemy's.
constexpr int kWeakStrength = 10;
// The goal word of a defender that has no rear hex yet.
constexpr std::int16_t kNoRearHex = -1;
constexpr int kRearRadii = 4;
// Scouting and patrol aircraft (偵察機 to 飛行艇) spread out while they stage.
constexpr int kFirstScoutType = kWeaponTypeReconnaissance;
constexpr int kLastScoutType = kWeaponTypeFlyingBoat;
// Arms that may fire after moving (armament flag) reach farther by the movement points.
constexpr int kArmsFireAfterMove = 0x80;
// Under supply costs arms dearer than this per round are not spent on candidates.
constexpr int kBombardAmmoPriceLimit = 10;

// Keeps the index inside the three-entry tables: level -1 reads entry 0 and level 5 reads entry 2.
int LevelIndex(int level) { return std::clamp(level, 0, 2); }

// Packs a cell as row × 65536 + column, as the destroy orders take it.
std::int32_t PackCell(int column, int row) { return row * 65536 + column; }

// Own strength below 10 or below twice the enemy's, by target kind k; kind 6 has no strength.
bool IsWeakAt(const KWTCAISectorMap& sectors, int column, int row, int kind) {
  const int own = sectors.KindStrengthAt(kSideOwn, column, row, kind);
  const int enemy = sectors.StrengthAt(kSideOthers, column, row, kind);
  // With an enemy strength of 8, an own strength of 15 is weak (15 < 16); with 7 it is not. An own
  // strength of 9 is weak even without an enemy. Allied strength is not counted on the own side.
  return own < kWeakStrength || own < 2 * enemy;
}

// Bit i + 1 for every other country in play that is hostile to the acting one.
unsigned HostileMask(const KWTCGameState& game, int country) {
  unsigned mask = 0;
  for (int other = 0; other < kCountryCount; ++other) {
    if (other == country) continue;
    const KWTCCountry& record = game.GetCountry(other);
    // A country that is absent or out of play gets no bit, whatever its relation to the acting
    // one.
    if (record.participation == kCountryAbsent || record.inPlayState != 1) continue;
    // Country indexes 1 and 3 give bits 2 and 4, so the mask is 20. Bit 0 is never set here.
    if (game.IsHostile(country, other)) mask |= 1u << (other + 1);
  }
  return mask;
}

int KindOf(const KWTCGameState& game, const KWTCTroop& troop) {
  return GetPrimaryTargetKind(game.GetWeapon(troop.weapon).weaponType);
}

}  // namespace

bool IsEngineeringTroop(const KWTCGameState& game, const KWTCTroop& troop) {
  // Either flag is enough. The demolition and repair searches give up at once for a troop that has
  // neither.
  return (game.GetWeapon(troop.weapon).flags & (kWeaponFlag100 | kWeaponEngineer)) != 0;
}

// ============================== Defend building ==============================

bool KWTCThinkProcActionDefendBuilding::Check() {
  KWTCGameState& game = State();
  const KWTCTroopMission& mission = Troop().mission;
  if (mission.kind != kMissionDefend) return false;
  const KWTCBuilding* building = think_mission::FindBuilding(game, mission.values[2]);
  // The mission lasts as long as the building stays in the country's hands. Strength and the
  // number of defenders count only when the mission is given, so a defender stays even after the
  // place has grown strong.
  return building != nullptr && building->IsOwnedBy(country);
}

// Goes through the garrison buildings within the troop's fuel and takes the first own one that is
// weak against the troop's target kind and still short of defenders of that kind.
bool KWTCThinkProcActionDefendBuilding::Search() {
  KWTCGameState& game = State();
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  KWTCTroop& self = Troop();
  const int kind = KindOf(game, self);
  KWTCGarrisonBuildingSearch garrisons(country, troop, normalMap_, &Game());
  garrisons.reach = self.fuel;
  garrisons.ScanFromTroop();
  for (const KWTCHexResult& result : garrisons.Results()) {
    const int number = think_mission::BuildingNumberAt(game, result.column, result.row);
    // The garrison search also gives radar stations of other countries; only own buildings are
    // defended.
    if (number == 0 || !game.GetBuilding(number - 1).IsOwnedBy(country)) continue;
    if (!IsWeakAt(sectors_, result.column, result.row, kind)) continue;
    if (CountDefenders(number, kind) >= kDefendersPerBuilding[LevelIndex(level)]) continue;
    // The goal words start at -1 because the search settles only which building to defend; Perform
    // picks the hex when it needs one.
    self.mission = KWTCTroopMission(kMissionDefend, kNoRearHex, kNoRearHex, Word(number), 0, 0);
    return true;
  }
  return false;
}

// Picks one hostile country at random and tries the radii 0 to 3 in shuffled order until a rear
// cell turns up. Column -1 means none, which also happens without a movement range or a hostile
// country.
KWTCHexPos KWTCThinkProcActionDefendBuilding::FindRearHex(KWTCHexPos building, int moveType) {
  // The rear-cell search measures routes by low air whatever the troop's movement type.
  static_cast<void>(moveType);
  KWTCGameState& game = State();
  EnsureMaps();
  if (normalMap_ == nullptr) return {-1, -1};
  int radii[kRearRadii] = {0, 1, 2, 3};
  for (int i = 0; i < kRearRadii; ++i) {
    const int j = game.Random(0, kRearRadii - 1);
    // Swapping keeps each radius in the list exactly once, so no ring is scanned twice.
    if (j != i) std::swap(radii[i], radii[j]);
  }
  std::vector<int> hostiles;
  ListHostileCountries(hostiles);
  // Has to come before the draw below, whose upper bound would be -1 for an empty list.
  if (hostiles.empty()) return {-1, -1};
  const int hostile = hostiles[static_cast<std::size_t>(game.Random(0, static_cast<int>(hostiles.size()) - 1))];
  for (const int radius : radii) {
    // Only the ring at the radius: the building's own cell never serves as a rear hex.
    KWTCRearCellSearch rear(hostile, radius, *normalMap_, &Game());
    rear.Scan(building.column, building.row, radius);
    if (rear.bestColumn >= 0) return {rear.bestColumn, rear.bestRow};
  }
  return {-1, -1};
}

void KWTCThinkProcActionDefendBuilding::Perform() {
  if (think_mission::AttackFirst(*this)) return;
  KWTCGameState& game = State();
  KWTCTroop& self = Troop();
  KWTCTroopMission& mission = self.mission;
  // On arrival the goal is cleared and a new rear hex is chosen in the same call, so the defender
  // keeps shifting around its building. Word 0 alone marks a missing goal; word 1 may keep its old
  // row.
  if (self.column == mission.values[0] && self.row == mission.values[1]) mission.values[0] = kNoRearHex;
  if (mission.values[0] == kNoRearHex) {
    const KWTCBuilding* building = think_mission::FindBuilding(game, mission.values[2]);
    if (building == nullptr) return;
    const KWTCHexPos rear = FindRearHex({building->column, building->row}, game.GetWeapon(self.weapon).moveType);
    // When no rear hex is found, word 0 stays -1: the troop does not move now, and the next call
    // searches again.
    if (rear.column >= 0) {
      mission.values[0] = Word(rear.column);
      mission.values[1] = Word(rear.row);
    }
  }
  if (mission.values[0] != kNoRearHex) MoveTo(mission.values[0], mission.values[1], kIntentMove, 0, 0);
}

// ============================== Bombard building ==============================

KWTCThinkProcActionBombardBuilding::KWTCThinkProcActionBombardBuilding(int country, int troop, int level,
                                                                       KWTCAISectorMap& sectors, KWTCGameData* game)
    : KWTCThinkProcAction(country, troop, level, sectors, game), turnMultiplier(2) {}

bool KWTCThinkProcActionBombardBuilding::Check() {
  KWTCGameState& game = State();
  const KWTCTroopMission& mission = Troop().mission;
  if (mission.kind != kMissionBombardBuilding) return false;
  // The mission ends when no weapon slot is usable against the building, for instance, so that the
  // troop is free for other work.
  if (FindUsableWeaponSlot(country, troop, 0, 0, &Game()) < 0) return false;
  const KWTCBuilding* building = think_mission::FindBuilding(game, mission.values[2]);
  if (building == nullptr || !think_mission::IsOwnerlessOrUnallied(game, country, *building)) return false;
  // A building that is no longer intact, or a change from clear weather, also ends the mission.
  return building->IsIntact() && game.IsClearWeather();
}

bool KWTCThinkProcActionBombardBuilding::Search() {
  KWTCGameState& game = State();
  if (!game.IsFeatureOn(kRuleBuildingAttacks) || !game.IsClearWeather()) return false;
  const int slot = FindUsableWeaponSlot(country, troop, 0, 0, &Game());
  if (slot < 0) return false;
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  KWTCTroop& self = Troop();
  const int range = game.GetWeapon(self.weapon).GetArmsRange(slot, &game);
  KWTCDestroyBuildingSearch targets(country, troop, HostileMask(game, country), range, normalMap_, &Game());
  // Two turns of movement, capped by the fuel, plus the firing range: 8 movement points, range 3
  // and fuel 30 give 16 + 3 = 19, while fuel 10 gives 13.
  targets.reach = std::min<int>(self.fuel, 2 * self.GetMovePoints(&game)) + range;
  targets.ScanFromTroop();
  for (const KWTCHexResult& result : targets.Results()) {
    const int number = think_mission::BuildingNumberAt(game, result.column, result.row);
    // A building that another mission means to capture is spared, since shelling it would work
    // against the capture.
    if (number == 0 || HasCaptureMission(number)) continue;
    if (!IsCapturableBuilding(game, country, humanOnAutomatic != 0, number)) continue;
    // Words 0 and 1 stay 0 because no firing cell is stored; Perform looks for one anew on each
    // call.
    self.mission = KWTCTroopMission(kMissionBombardBuilding, 0, 0, Word(number), 0, 0);
    return true;
  }
  return false;
}

void KWTCThinkProcActionBombardBuilding::Perform() {
  KWTCGameState& game = State();
  KWTCTroop& self = Troop();
  const KWTCBuilding* building = think_mission::FindBuilding(game, self.mission.values[2]);
  // The slot is looked up again instead of being kept in the mission, since the usable slot can
  // change between turns.
  const int slot = FindUsableWeaponSlot(country, troop, 0, 0, &Game());
  EnsureMaps();
  if (building == nullptr || slot < 0 || normalMap_ == nullptr) return;
  const int range = game.GetWeapon(self.weapon).GetArmsRange(slot, &game);
  KWTCNearestFreeCellSearch post(*normalMap_, &Game());
  post.secondMap = game.IsFeatureOn(kRuleReactionZones);
  post.permitZone = true;
  post.costLimit = self.GetMovePoints(&game);
  // A range below 2 allows cells from the building's own hex outward. Longer arms stay at least 2
  // hexes away: range 5 searches distances 2 to 5.
  post.minimumRadius = range < 2 ? 0 : 2;
  post.Scan(building->column, building->row, range);
  // A firing cell within this turn's movement gets the destroy command with the slot. Otherwise
  // the troop just moves closer to the building, with no attack attached to the move.
  if (post.bestColumn >= 0) {
    MoveTo(post.bestColumn, post.bestRow, kIntentDestroyWithSlot, PackCell(building->column, building->row), slot);
  } else {
    MoveTo(building->column, building->row, kIntentMove, 0, 0);
  }
}

// ============================== Stage near building ==============================

bool KWTCThinkProcActionStageNearBuilding::Check() {
  KWTCGameState& game = State();
  const KWTCTroopMission& mission = Troop().mission;
  if (mission.kind != kMissionStaging) return false;
  const KWTCBuilding* building = think_mission::FindBuilding(game, mission.values[2]);
  if (building == nullptr || !think_mission::IsOwnerlessOrUnallied(game, country, *building)) return false;
  // The turn was stored as a 16-bit word; the unsigned cast reads turns above 32767 back as
  // positive numbers.
  const int started = static_cast<std::uint16_t>(mission.values[3]);
  // At level 0 a mission begun in turn 10 holds through turn 13 and ends in turn 14.
  if (game.progress->turn >= started + kStagingTurns[LevelIndex(level)]) return false;
  // Looser than the test in Search: at level 0, Search refuses a building that already has 2
  // staging troops, while a running mission ends only above 2. This leaves room for the troop's
  // own mission in the count.
  return CountStagingTroops(mission.values[2]) <= kStagingTroops[LevelIndex(level)];
}

bool KWTCThinkProcActionStageNearBuilding::Search() {
  KWTCGameState& game = State();
  if (!MayLaunchFromCarrier()) return false;
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  KWTCTroop& self = Troop();
  // Remembers the building of the last staging mission so that the troop moves on to another one.
  // Zero excludes nothing, as building number 0 is skipped anyway.
  const int previous = self.mission.kind == kMissionStaging ? self.mission.values[2] : 0;
  const int kind = KindOf(game, self);
  KWTCOwnerBuildingSearch buildings(country, troop, normalMap_, &Game());
  buildings.SelectOwnerlessAndEnemy();
  buildings.reach = 2 * self.GetMovePoints(&game);
  buildings.ScanFromTroop();
  std::vector<KWTCHexResult>& results = buildings.Results();
  const int count = static_cast<int>(results.size());
  if (count > 1) {
    // A partial shuffle: 8 buildings get 2 swaps and 3 get 1, so the search's order largely
    // survives while troops do not all pick the same place. It changes the search's own list,
    // which the loop below then reads.
    for (int swaps = std::max(count / 4, 1); swaps > 0; --swaps) {
      const int a = game.Random(0, count - 1);
      const int b = game.Random(0, count - 1);
      std::swap(results[static_cast<std::size_t>(a)], results[static_cast<std::size_t>(b)]);
    }
  }
  for (const KWTCHexResult& result : results) {
    const int number = think_mission::BuildingNumberAt(game, result.column, result.row);
    if (number == 0 || number == previous || !IsWeakAt(sectors_, result.column, result.row, kind)) continue;
    if (CountStagingTroops(number) >= kStagingTroops[LevelIndex(level)]) continue;
    // The current turn goes into word 3 as the start of the waiting time that Check measures.
    self.mission = KWTCTroopMission(kMissionStaging, 0, 0, Word(number), Word(game.progress->turn), 0);
    return true;
  }
  return false;
}

void KWTCThinkProcActionStageNearBuilding::Perform() {
  KWTCGameState& game = State();
  KWTCTroop& self = Troop();
  const int number = self.mission.values[2];
  const KWTCBuilding* building = think_mission::FindBuilding(game, number);
  EnsureMaps();
  if (building == nullptr || normalMap_ == nullptr) return;
  const KWTCHexPos hex{building->column, building->row};
  // Missions hold building numbers from 1, while this search takes the index from 0, hence number
  // - 1.
  KWTCRetreatCellSearch retreat(country, troop, self.fuel, hex, number - 1, normalMap_, &Game());
  retreat.keepBest = 1;
  retreat.ScanAroundBuilding();
  KWTCHexPos goal{};
  // Without a retreat cell nothing moves, not even a scout, because the spread search comes later.
  if (!retreat.GetResultHex(0, goal.column, goal.row)) return;
  const int type = game.GetWeapon(self.weapon).weaponType;
  if (type >= kFirstScoutType && type <= kLastScoutType) {
    KWTCSpreadCellSearch spread(*normalMap_, country, troop, &Game());
    // Scouts spread around their own position within one turn's movement instead of around the
    // building. If that search finds nothing, the retreat cell stays the goal.
    spread.Scan(self.column, self.row, self.GetMovePoints(&game));
    KWTCHexPos cell{};
    if (spread.GetResultHex(0, cell.column, cell.row)) goal = cell;
  }
  MoveTo(goal.column, goal.row, kIntentAvoidZones, 0, 0);
}

// ============================== Demolish building ==============================

bool KWTCThinkProcActionDemolishBuilding::Check() {
  KWTCGameState& game = State();
  const KWTCTroopMission& mission = Troop().mission;
  if (mission.kind != kMissionDemolishBuilding) return false;
  const KWTCBuilding* building = think_mission::FindBuilding(game, mission.values[2]);
  if (building == nullptr || !building->IsIntact()) return false;
  // Owner 0 means ownerless; other values are the country index plus 1, so the test for 0 must
  // come before the subtraction.
  return building->owner == 0 || game.IsHostile(country, building->owner - 1);
}

bool KWTCThinkProcActionDemolishBuilding::Search() {
  KWTCGameState& game = State();
  KWTCTroop& self = Troop();
  if (!game.IsFeatureOn(kRuleBuildingAttacks) || !IsEngineeringTroop(game, self)) return false;
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  const int movePoints = self.GetMovePoints(&game);
  // The reach is 4, 2 and 3 times the movement points for levels 0, 1 and 2: with 5 points, 20, 10
  // and 15.
  const int extra[] = {2 * movePoints, 0, movePoints};
  KWTCDestroyBuildingSearch targets(country, troop, HostileMask(game, country), 0, normalMap_, &Game());
  targets.reach = 2 * movePoints + extra[LevelIndex(level)];
  targets.ScanFromTroop();
  for (const KWTCHexResult& result : targets.Results()) {
    // The result's own cell is where the engineer stands; the target building is packed in extra
    // as row * 65536 + column. An extra of 458764 gives column 12 and row 7.
    const int number = think_mission::BuildingNumberAt(game, result.extra & 0xFFFF, result.extra >> 16);
    if (number == 0 || HasCaptureMission(number)) continue;
    if (!IsCapturableBuilding(game, country, humanOnAutomatic != 0, number)) continue;
    // Words 0 and 1 are the standing cell, not the building, which is found again through word 2.
    self.mission = KWTCTroopMission(kMissionDemolishBuilding, result.column, result.row, Word(number), 0, 0);
    return true;
  }
  return false;
}

void KWTCThinkProcActionDemolishBuilding::Perform() {
  KWTCGameState& game = State();
  const KWTCTroopMission& mission = Troop().mission;
  const KWTCBuilding* building = think_mission::FindBuilding(game, mission.values[2]);
  if (building == nullptr) return;
  // The building's cell goes packed to the destroy command, with -1 where bombardment passes a
  // weapon slot.
  MoveTo(mission.values[0], mission.values[1], kIntentDestroy, PackCell(building->column, building->row), -1);
}

// ============================== Repair building ==============================

bool KWTCThinkProcActionRepairBuilding::Check() {
  KWTCGameState& game = State();
  const KWTCTroopMission& mission = Troop().mission;
  if (mission.kind != kMissionRepairBuilding) return false;
  const KWTCBuilding* building = think_mission::FindBuilding(game, mission.values[2]);
  if (building == nullptr || building->owner == 0 || !game.IsAllied(country, building->owner - 1)) return false;
  // The building's kind indexes the terrain table, where its full durability is kept, so the index
  // is tested before the comparison.
  if (building->kind >= game.terrains.size()) return false;
  // The mission ends once the building is back at full durability.
  return building->durability < game.terrains[building->kind].durability;
}

// Unlike the other searches, this one considers just the first site in the list; if no building is
// found there, it gives up without trying the next.
bool KWTCThinkProcActionRepairBuilding::Search() {
  KWTCGameState& game = State();
  KWTCTroop& self = Troop();
  if (!game.IsFeatureOn(kRuleBuildingAttacks) || !IsEngineeringTroop(game, self)) return false;
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  KWTCRepairSiteSearch sites(country, troop, normalMap_, &Game());
  sites.reach = 3 * self.GetMovePoints(&game);
  sites.ScanFromTroop();
  if (sites.GetResultCount() == 0) return false;
  const KWTCHexResult& first = sites.Results().front();
  const int number = think_mission::BuildingNumberAt(game, first.column, first.row);
  if (number == 0) return false;
  KWTCHexPos goal{first.column, first.row};
  // A nonzero extra names a separate cell to work from, stored as row * 256 + column + 1 so that 0
  // can mean none. An extra of 1801 becomes 1800, which is column 8, row 7. With 0 the goal is the
  // building's own cell.
  if (first.extra >= 1) goal = {(first.extra - 1) & 0xFF, (first.extra - 1) >> 8};
  self.mission = KWTCTroopMission(kMissionRepairBuilding, Word(goal.column), Word(goal.row), Word(number), 0, 0);
  return true;
}

void KWTCThinkProcActionRepairBuilding::Perform() {
  KWTCGameState& game = State();
  const KWTCTroopMission& mission = Troop().mission;
  const KWTCBuilding* building = think_mission::FindBuilding(game, mission.values[2]);
  if (building == nullptr) return;
  // The repair command takes column and row as two values, not packed into one as for the destroy
  // commands.
  MoveTo(mission.values[0], mission.values[1], kIntentRepair, building->column, building->row);
}

// ============================== Target-list actions ==============================

bool KWTCThinkProcActionDemolish::FindApproach(const KWTCCandidateList& candidates) {
  KWTCGameState& game = State();
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  const int movePoints = Troop().GetMovePoints(&game);
  for (const KWTCHexResult& candidate : candidates.Results()) {
    KWTCApproachCellSearch approach(*normalMap_, sectors_, &Game());
    approach.permitZone = true;
    approach.secondMap = true;
    approach.costLimit = movePoints;
    // A minimum radius of 1 and a scan radius of 1 leave just the ring of cells next to the
    // candidate, and the cost limit keeps them within this turn's movement.
    approach.minimumRadius = 1;
    approach.Scan(candidate.column, candidate.row, 1);
    if (approach.bestColumn < 0) continue;
    // The standing cell and the target are set together, and only on success, so Perform reads a
    // matching pair.
    chosen_ = {approach.bestColumn, approach.bestRow};
    target_ = {candidate.column, candidate.row};
    return true;
  }
  return false;
}

bool KWTCThinkProcActionDemolish::Search() {
  KWTCGameState& game = State();
  const KWTCTroop& self = Troop();
  if (!game.IsFeatureOn(kRuleBuildingAttacks) || !IsEngineeringTroop(game, self)) return false;
  // One more than the movement points because the engineer works from a neighbouring cell: 6
  // points cover a target 7 hexes away.
  const int radius = self.GetMovePoints(&game) + 1;
  // The lists are scanned as they are; nothing adds candidates to them, so no target is found.
  for (const int mode : {0, 1}) {
    KWTCCandidateList candidates(country, self.CountUnits(), mode, &Game());
    candidates.Scan(self.column, self.row, radius);
    if (FindApproach(candidates)) return true;
  }
  return false;
}

void KWTCThinkProcActionDemolish::Perform() {
  // A negative column means that no cell was chosen, so no order is given.
  if (chosen_.column < 0) return;
  MoveTo(chosen_.column, chosen_.row, kIntentDestroy, PackCell(target_.column, target_.row), -1);
}

bool KWTCThinkProcActionBombard::Search() {
  KWTCGameState& game = State();
  if (!game.IsFeatureOn(kRuleBuildingAttacks)) return false;
  const int slot = FindUsableWeaponSlot(country, troop, 0, 0, &Game());
  if (slot < 0) return false;
  const KWTCTroop& self = Troop();
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  // The price counts only under the supply cost rule: a cost of 10 still passes, 11 gives up.
  if (game.IsFeatureOn(kRuleSupplyCosts) && weapon.GetArmsAmmoCost(slot, &game) > kBombardAmmoPriceLimit) return false;
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  const int movePoints = self.GetMovePoints(&game);
  const int range = weapon.GetArmsRange(slot, &game);
  // With range 3 and 5 movement points, arms that may fire after moving search 8 hexes; others
  // search 3.
  const int radius = range + ((weapon.GetArmsFlags(slot, &game) & kArmsFireAfterMove) != 0 ? movePoints : 0);
  // The list is scanned as it is; nothing adds candidates to it, so no target is found.
  KWTCCandidateList candidates(country, weapon.GetArmsBuildingAttack(slot, &game) * self.CountUnits(), 0, &Game());
  candidates.Scan(self.column, self.row, radius);
  for (const KWTCHexResult& candidate : candidates.Results()) {
    KWTCNearestFreeCellSearch post(*normalMap_, &Game());
    post.secondMap = true;
    post.permitZone = true;
    post.costLimit = movePoints;
    post.minimumRadius = 1;
    post.Scan(candidate.column, candidate.row, range);
    if (post.bestColumn < 0) continue;
    chosen_ = {post.bestColumn, post.bestRow};
    target_ = {candidate.column, candidate.row};
    return true;
  }
  return false;
}

void KWTCThinkProcActionBombard::Perform() {
  if (chosen_.column < 0) return;
  // The slot is looked up afresh with the same arguments as in Search, which keeps only the two
  // cells.
  MoveTo(chosen_.column, chosen_.row, kIntentDestroyWithSlot, PackCell(target_.column, target_.row),
         FindUsableWeaponSlot(country, troop, 0, 0, &Game()));
}
