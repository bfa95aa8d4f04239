// Scouting: reconnaissance troops head for the sectors their country sees least and watch ownerless buildings.
#include "ai/think_scout.h"

#include "ai/sector_map.h"
#include "ai/sector_search.h"
#include "ai/think_mission_support.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/building.h"
#include "model/movement/move_range.h"
#include "model/search/search_cells.h"
#include "model/search/search_markers.h"
#include "model/search/search_troops.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/weapons/weapon.h"

using think_mission::Word;

namespace {

// 偵察機 scouts over land; 艦上偵察機 to 飛行艇 over the sea; 哨戒機 and 対潜哨戒機 also attack.
constexpr int kLandScoutType = kWeaponTypeReconnaissance;
// The sea scouts are tested as one closed span of type numbers, so the types between these two
// constants must stay consecutive; the patrol span below works the same way.
constexpr int kFirstSeaScoutType = kWeaponTypeCarrierReconnaissance;
constexpr int kLastSeaScoutType = kWeaponTypeFlyingBoat;
constexpr int kFirstPatrolType = kWeaponTypePatrolAircraft;
constexpr int kLastPatrolType = kWeaponTypeAntiSubmarinePatrol;
// A sector counts as poorly seen below this seen share (of 15).
constexpr int kWellSeenShare = 8;
// A building watcher's cover radius is at most this.
constexpr int kWatchRadiusLimit = 4;
// A watch without enemy sightings lasts the turn of arrival and two more.
constexpr int kQuietWatchTurns = 3;
// Outermost ring of sectors searched by a troop that is not on a carrier.
constexpr int kLastSectorRing = 100;
// Hexes around a building where a watcher may stand.
constexpr int kWatchPostRadius = 8;
// Keeps the watcher at least two hexes away from the building it watches.
constexpr int kWatchPostMinimumRadius = 2;

bool IsSeaScout(int type) { return type >= kFirstSeaScoutType && type <= kLastSeaScoutType; }

}  // namespace

// Goes through the country's other troops for one whose building mission carries this number in
// values[2]. The comparison is by best sight layer and not by weapon type, so two watchers with
// different best layers may share a building.
bool KWTCThinkProcActionScout::IsBuildingScouted(int buildingNumber) const {
  const KWTCGameState& game = State();
  const int layer = game.GetWeapon(Troop().weapon).GetBestSightLayer();
  for (int index = 0; index < game.GetTroopCount(country); ++index) {
    if (index == troop) continue;
    const KWTCTroop& other = game.GetTroop(country, index);
    if (!think_mission::IsPresent(other) || other.mission.kind != kMissionScoutBuilding) continue;
    if (other.mission.values[2] != buildingNumber) continue;
    if (game.GetWeapon(other.weapon).GetBestSightLayer() == layer) return true;
  }
  return false;
}

// Decides whether the present mission still stands. Both mission kinds keep their goal hex in
// values[0] and values[1]; what values[2] and values[3] hold depends on the kind.
bool KWTCThinkProcActionScout::Check() {
  KWTCGameState& game = State();
  const KWTCTroop& self = Troop();
  const KWTCTroopMission& mission = self.mission;
  const bool onGoal = self.column == mission.values[0] && self.row == mission.values[1];
  if (mission.kind == kMissionScoutSector) {
    int sx = 0;
    int sy = 0;
    // The sector is worked out again from the goal hex; the sector numbers stored in the mission
    // are not read here.
    sectors_.SectorOf(mission.values[0], mission.values[1], sx, sy);
    const int layer = game.GetWeapon(self.weapon).GetBestSightLayer();
    // A share of 7 keeps the scout going and 8 ends the mission, as does reaching the goal hex.
    return sectors_.SeenShareAt(sx, sy, layer) < kWellSeenShare && !onGoal;
  }
  if (mission.kind != kMissionScoutBuilding) return false;
  const KWTCBuilding* building = think_mission::FindBuilding(game, mission.values[2]);
  // Owner 0 means ownerless: as soon as a country takes the building there is nothing left to
  // watch.
  if (building == nullptr || building->owner != 0) return false;
  if (!onGoal) return true;
  return CheckBuildingWatch();
}

// The watcher on its post: another scout of its type near by takes over; otherwise it stays while it
// sees enemies, and three turns without.
bool KWTCThinkProcActionScout::CheckBuildingWatch() {
  KWTCGameState& game = State();
  KWTCTroop& self = Troop();
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  const int layer = weapon.GetBestSightLayer();
  // The layer is checked before it indexes the range table; a weapon without a valid best layer
  // gets range 0.
  const int searchRange = layer >= 0 && layer < kLayerCount ? weapon.searchRanges[layer] : 0;
  // A search range of 3 gives radius 3, while 5 or more gives 4.
  const int radius = searchRange < 5 ? searchRange : kWatchRadiusLimit;
  KWTCOwnTypeTroopSearch relief(country, weapon.weaponType, &Game());
  // Leaves out the watcher's own hex, otherwise it would find itself and count as its own relief.
  relief.minimumRadius = 1;
  relief.Scan(self.column, self.row, radius);
  if (relief.found != 0) return false;
  const int turn = game.progress->turn;
  // values[3] is the turn from which the quiet time is counted. SearchSector stores 0 there, so
  // the first check on the post starts the count.
  if (self.mission.values[3] == 0) self.mission.values[3] = Word(turn);
  KWTCEnemyTroopSearch enemies(country, 1u << layer, false, true, true, &Game());
  enemies.Scan(self.column, self.row, self.GetSightRange(layer, &game));
  if (enemies.GetResultCount() > 0) {
    // Each sighting restarts the quiet time from the present turn.
    self.mission.values[3] = Word(turn);
    return true;
  }
  // With values[3] at 10 the watch holds on turns 10, 11 and 12 and ends on 13. The stored word is
  // read back as unsigned so that a turn above 32767 does not turn negative.
  return turn < static_cast<std::uint16_t>(self.mission.values[3]) + kQuietWatchTurns;
}

// Collects the poorly seen sectors around the troop and takes the first one in which SearchSector
// can set a mission. Sectors that offer no hex are passed over.
bool KWTCThinkProcActionScout::Search() {
  const KWTCGameState& game = State();
  const KWTCTroop& self = Troop();
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  const int layer = weapon.GetBestSightLayer();
  int sx = 0;
  int sy = 0;
  sectors_.SectorOf(self.column, self.row, sx, sy);
  // The shares asked for are 0 to 7, matching the limit in Check; a sector chosen at 8 would be
  // dropped again at the next check.
  KWTCSeenShareRingSearch rings(sectors_, 0, kWellSeenShare - 1, layer, &Game());
  rings.landOnly = weapon.weaponType == kLandScoutType;
  rings.seaOnly = IsSeaScout(weapon.weaponType);
  // From a carrier a plane looks only at its own sector and the ones around it.
  if (self.IsAboard() && weapon.layer <= 2) {
    rings.Run(sx, sy, 0, 1);
  } else {
    // Starts at ring 1, so the troop's own sector is not among the results.
    rings.Run(sx, sy, 1, kLastSectorRing);
  }
  for (const KWTCSectorResult& sector : rings.Results()) {
    if (SearchSector(sector.Column(), sector.Row())) return true;
  }
  return false;
}

// Sets the mission itself when it succeeds, and leaves the old one untouched when it answers
// false. Buildings come first; a plain hex of the sector is only the fallback.
bool KWTCThinkProcActionScout::SearchSector(int sx, int sy) {
  KWTCGameState& game = State();
  KWTCTroop& self = Troop();
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  const int layer = weapon.GetBestSightLayer();
  const bool landScout = weapon.weaponType == kLandScoutType;
  const bool seaScout = IsSeaScout(weapon.weaponType);
  const int sight = self.GetSightRange(layer, &game);
  const KWTCMoveRange* baseReach = BaseReachMap();
  if (baseReach == nullptr) return false;
  KWTCSectorBuildingSearch buildings(sectors_, country, true, false, false, false, &Game());
  buildings.Run(sx, sy);
  for (const KWTCSectorResult& result : buildings.Results()) {
    const int number = result.key;
    const KWTCBuilding* building = think_mission::FindBuilding(game, number);
    if (building == nullptr) continue;
    // A sea scout watches only naval bases and ports.
    if (seaScout && building->kind != kTerrainNavalBase && building->kind != kTerrainPort) continue;
    if (IsBuildingScouted(number)) continue;
    KWTCUncoveredCellSearch post(country, *baseReach, &Game());
    post.minimumRadius = kWatchPostMinimumRadius;
    post.weaponType = weapon.weaponType;
    // The post is searched with the troop's own sight range as the cover radius, the same range
    // CheckBuildingWatch later uses to look for enemies.
    post.coverRadius = sight;
    post.landOnly = landScout;
    post.seaOnly = seaScout;
    post.Scan(building->column, building->row, kWatchPostRadius);
    // A negative column means no post was found near this building, so the next one is tried.
    if (post.bestColumn < 0) continue;
    self.mission =
        KWTCTroopMission(kMissionScoutBuilding, Word(post.bestColumn), Word(post.bestRow), Word(number), 0, 0);
    return true;
  }
  KWTCSectorCellSearch cells(sectors_, country, *baseReach, &Game());
  cells.weaponType = weapon.weaponType;
  cells.testRadius = sight;
  cells.landOnly = landScout;
  cells.seaOnly = seaScout;
  cells.Run(sx, sy);
  if (cells.GetResultCount() == 0) return false;
  const KWTCSectorResult& first = cells.Results().front();
  // values[3] holds the sector row here, not a turn as in a building mission, so code that reads
  // it must look at the mission kind first.
  self.mission = KWTCTroopMission(kMissionScoutSector, Word(first.Column()), Word(first.Row()), Word(sx), Word(sy), 0);
  return true;
}

void KWTCThinkProcActionScout::Perform() {
  KWTCGameState& game = State();
  const int type = game.GetWeapon(Troop().weapon).weaponType;
  const bool patrol = type >= kFirstPatrolType && type <= kLastPatrolType;
  // Patrol types try an attack first and move toward the goal only when AttackFirst answers false;
  // the other scouts go straight to the move.
  if (!patrol || !think_mission::AttackFirst(*this)) {
    const KWTCTroop& self = Troop();
    MoveTo(self.mission.values[0], self.mission.values[1], kIntentAvoidZones, 0, 0);
  }
  // Runs after an attack as well as after a move, so that scouts thinking later choose by the new
  // shares.
  sectors_.UpdateSeenShare(country);
}
