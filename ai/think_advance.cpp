// Advance and sea station: combat troops move into sectors where the enemy is strong, warships take station in a
// port or on shallow sea toward a hostile country.
#include <vector>

#include "ai/sector_map.h"
#include "ai/sector_search.h"
#include "ai/think_mission_support.h"
#include "ai/think_scout.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/map_header.h"
#include "model/map/terrain.h"
#include "model/movement/move_range.h"
#include "model/search/search_cells.h"
#include "model/search/search_routes.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

using think_mission::Word;

namespace {

// Rings count outward from the troop's own sector, which is ring 0, so nearer sectors are looked
// at along with far ones up to this ring.
constexpr int kLastSectorRing = 100;
// Sectors with buildings that are not all allied (the share runs 1 for none allied to 15 for all).
constexpr int kLowestBuildingShare = 1;
constexpr int kHighestMixedBuildingShare = 14;
// Shallow sea counts as a station when a vehicle route (車両・甲) from the capital reaches it.
constexpr int kStationRouteMoveType = 7;
// The minimal-route search looks for the hostile country's routes of this movement type.
constexpr int kStationFallbackMoveType = 1;
// Hexes around the troop's own cell, not around a port or the capital.
constexpr int kStationFallbackRadius = 10;
// Hexes around the route cell that the fallback found.
constexpr int kStationSpreadRadius = 3;

int PrimaryKind(const KWTCGameData& game, const KWTCTroop& troop) {
  return GetPrimaryTargetKind(game.GetWeapon(troop.weapon).weaponType);
}

}  // namespace

// ============================== Advance ==============================

bool KWTCThinkProcActionAdvance::Check() {
  const KWTCGameData& game = Game();
  const KWTCTroop& self = Troop();
  const KWTCTroopMission& mission = self.mission;
  if (mission.kind != kMissionAdvance) return false;
  // Arrival ends the mission, so a troop standing on its goal looks for a new sector.
  if (self.column == mission.values[0] && self.row == mission.values[1]) return false;
  // Word 2 packs the sector as column + 256 * row: sector (5, 3) is stored as 773, and 773 & 0xFF
  // gives 5, 773 >> 8 gives 3. The unsigned cast keeps a row of 128 or more from turning negative
  // in the shift.
  const auto sector = static_cast<std::uint16_t>(mission.values[2]);
  const int sx = sector & 0xFF;
  const int sy = sector >> 8;
  // Kind 6 (other weapons) has no strength and no layer of its own.
  const int kind = PrimaryKind(game, self);
  if (kind < 0 || kind >= kSectorKindCount) return false;
  const int enemy = sectors_.SectorStrength(kSideOthers, sx, sy, kind);
  const int own = sectors_.SectorKindStrength(kSideOwnAndAllied, sx, sy, kind);
  // The advance goes on while enemies remain and the own and allied side is at most twice as
  // strong: with an enemy strength of 10, an own strength of 20 keeps the mission and 21 ends it.
  return enemy > 0 && 2 * enemy >= own;
}

// Tries sectors in the order the ring search lists them and takes the first that offers an
// approach cell. Sectors with enemy strength come first; those with mixed building ownership are
// searched only when that list is empty, not when its sectors turn out to be unapproachable.
bool KWTCThinkProcActionAdvance::Search() {
  KWTCGameData& game = Game();
  if (!MayLaunchFromCarrier()) return false;
  KWTCTroop& self = Troop();
  const int kind = PrimaryKind(game, self);
  int sx = 0;
  int sy = 0;
  sectors_.SectorOf(self.column, self.row, sx, sy);
  KWTCEnemyStrengthRingSearch strong(sectors_, kind, &game);
  strong.Run(sx, sy, 0, kLastSectorRing);
  KWTCBuildingShareRingSearch mixed(sectors_, kLowestBuildingShare, kHighestMixedBuildingShare, &game);
  // Points into the result list of one of the two searches, so both objects have to outlive the
  // loop below.
  const std::vector<KWTCSectorResult>* sectors = &strong.Results();
  if (sectors->empty()) {
    mixed.Run(sx, sy, 0, kLastSectorRing);
    sectors = &mixed.Results();
  }
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  for (const KWTCSectorResult& sector : *sectors) {
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = 0;
    int lastRow = 0;
    sectors_.SectorBounds(sector.Column(), sector.Row(), firstColumn, firstRow, lastColumn, lastRow);
    KWTCApproachCellSearch approach(*normalMap_, sectors_, &game);
    approach.permitZone = true;
    // The scan is centred on the middle of the sector, rounded down: columns 10 to 19 give 14. The
    // troop's fuel bounds how far from there it looks.
    approach.Scan((firstColumn + lastColumn) / 2, (firstRow + lastRow) / 2, self.fuel);
    if (approach.bestColumn < 0) continue;
    // Words 0 and 1 hold the cell to move to and word 2 the packed sector; Check unpacks the
    // sector to compare strengths again, so both places must use the same packing.
    self.mission = KWTCTroopMission(kMissionAdvance, Word(approach.bestColumn), Word(approach.bestRow),
                                    Word(sector.Column() + 256 * sector.Row()), 0, 0);
    return true;
  }
  return false;
}

void KWTCThinkProcActionAdvance::Perform() {
  if (think_mission::AttackFirst(*this)) return;
  const KWTCTroop& self = Troop();
  MoveTo(self.mission.values[0], self.mission.values[1], kIntentMove, 0, 0);
}

// ============================== Sea station ==============================

bool KWTCThinkProcActionSeaStation::Check() {
  const KWTCTroop& self = Troop();
  if (self.mission.kind != kMissionSeaStation) return false;
  // Words 2 and 3 are the station. Reaching it ends the mission; who holds the port by then is not
  // looked at again.
  return self.column != self.mission.values[2] || self.row != self.mission.values[3];
}

// Answers a cell to move to, not the station itself: a random candidate is drawn from the whole
// map and the troop gets a cell along its route there. Column -1 means that no station was found.
// The normal range must exist before the call, because it is dereferenced here without a test.
KWTCHexPos KWTCThinkProcActionSeaStation::FindStation(int hostile) {
  KWTCGameData& game = Game();
  // Ports held by the hostile country or by this one, and shallow sea without a building that a
  // route from the capital reaches.
  std::vector<KWTCHexPos> candidates;
  for (int row = 0; row < game.mapHeader.height; ++row) {
    for (int column = 0; column < game.mapHeader.width; ++column) {
      const KWTCMapCell* cell = game.FindCell(column, row);
      if (cell == nullptr) continue;
      const auto terrain = static_cast<std::size_t>(cell->GetEffectiveTerrain());
      // The terrain number indexes the table below, so a number past its end skips the cell.
      if (terrain >= game.terrains.size()) continue;
      const int category = game.terrains[terrain].category;
      const KWTCBuilding* building = game.FindBuildingAt(column, row);
      if (building != nullptr) {
        if (category == kCategoryPort && (building->IsOwnedBy(hostile) || building->IsOwnedBy(country))) {
          candidates.push_back({column, row});
        }
      } else if (category == kCategoryShoal &&
                 game.GetSupplyDistance(country, kStationRouteMoveType, column, row) >= 0) {
        candidates.push_back({column, row});
      }
    }
  }
  if (!candidates.empty()) {
    // The list is known to hold something here; an empty one would make the upper bound -1.
    const int pick = game.Random(0, static_cast<int>(candidates.size()) - 1);
    const KWTCHexPos goal = candidates[static_cast<std::size_t>(pick)];
    // Country -1 switches off the test that the cell must lie nearer a capital.
    return StepAlongRoute(*normalMap_, troop, goal, -1);
  }
  const KWTCTroop& self = Troop();
  // Without a candidate the troop looks near itself for the hostile country's routes, then takes a
  // random reachable cell around the one found, so ships sent to the same place spread out.
  KWTCMinRouteCellSearch nearest(hostile, kStationFallbackMoveType, *normalMap_, &game);
  nearest.Scan(self.column, self.row, kStationFallbackRadius);
  if (nearest.answer.column < 0) return {-1, -1};
  KWTCRandomReachableCellSearch spread(*normalMap_, &game);
  spread.Scan(nearest.answer.column, nearest.answer.row, kStationSpreadRadius);
  return spread.answer;
}

bool KWTCThinkProcActionSeaStation::Search() {
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  std::vector<int> hostiles;
  ListHostileCountries(hostiles);
  // The list comes shuffled and the first country with a station decides. Own ports and shallow
  // sea are candidates whichever country is tried; the hostile ports and the fallback differ.
  for (const int hostile : hostiles) {
    const KWTCHexPos station = FindStation(hostile);
    if (station.column < 0) continue;
    // The station is written to both word pairs; Check and Perform read the second pair.
    Troop().mission = KWTCTroopMission(kMissionSeaStation, Word(station.column), Word(station.row),
                                       Word(station.column), Word(station.row), 0);
    return true;
  }
  return false;
}

void KWTCThinkProcActionSeaStation::Perform() {
  if (think_mission::AttackFirst(*this)) return;
  const KWTCTroop& self = Troop();
  MoveTo(self.mission.values[2], self.mission.values[3], kIntentAvoidZones, 0, 0);
}
