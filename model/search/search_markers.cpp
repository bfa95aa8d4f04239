// Markers, collectors and probes: the hex-area searches that mark maps or stop at the first cell that holds something.
#include "model/search/search_markers.h"

#include <algorithm>
#include <cstdlib>

#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/stacking_layers.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/search/search_rule_tests.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/weapons/weapon.h"

namespace {
// One table shared by the whole program. Its entries are function pointers that may be null, so a
// search has to check an entry before calling it; the searches take a null entry as a "no".
KWTCSearchRuleTests gSearchRuleTests;
}  // namespace

// Replaces the whole table, so an entry left empty in tests also clears the one set before.
void SetSearchRuleTests(const KWTCSearchRuleTests& tests) { gSearchRuleTests = tests; }
const KWTCSearchRuleTests& GetSearchRuleTests() { return gSearchRuleTests; }

// ---- Markers and collectors ----

KWTCByteMapMarker::KWTCByteMapMarker(std::uint8_t* map, KWTCGameData* game) : KWTCHexScanner(game), map(map) {}
void KWTCByteMapMarker::Visit(int column, int row) {
  // Cells are stored row by row: in a map 40 wide, column 3 of row 2 is byte 83. The caller's
  // buffer must hold width × height bytes, since the index is not checked here.
  map[static_cast<std::size_t>(column + row * state_.mapHeader.width)] = 1;
}

KWTCFlagMapMarker::KWTCFlagMapMarker(KWTCMoveRange& range, std::uint32_t flag, KWTCGameData* game)
    : KWTCHexScanner(game), range(range), flag(flag) {}
void KWTCFlagMapMarker::Visit(int column, int row) { range.AddFlags(column, row, flag); }

KWTCZoneBitMarker::KWTCZoneBitMarker(std::uint8_t* bits, KWTCGameData* game) : KWTCHexScanner(game), bits(bits) {}
void KWTCZoneBitMarker::Visit(int column, int row) {
  // The bitmap's rows are 128 cells wide whatever the map's width.
  if (column >= 128 || row >= 128) return;
  // Column 5 of row 2 is bit 261, that is bit 5 of byte 32. The full bitmap takes 128 × 128 / 8 =
  // 2048 bytes.
  const int bit = column + row * 128;
  bits[bit / 8] = static_cast<std::uint8_t>(bits[bit / 8] | (1u << (bit % 8)));
}

KWTCHexCollector::KWTCHexCollector(std::vector<KWTCHexPos>& list, KWTCGameData* game)
    : KWTCHexScanner(game), list(list) {}
// Appends to the caller's list without clearing it, so several scans can gather into one list, and
// overlapping areas then give duplicates. The list must outlive the collector.
void KWTCHexCollector::Visit(int column, int row) { list.push_back({column, row}); }

KWTCSightMarker::KWTCSightMarker(int country, int layer, KWTCGameData* game)
    : KWTCHexScanner(game), country(country), layer(layer) {}
void KWTCSightMarker::Visit(int column, int row) {
  // Without a sight map in the game data the scan leaves no trace.
  if (state_.sightMap != nullptr) state_.sightMap->Set(country, column, row, layer);
}

KWTCDetectionMarker::KWTCDetectionMarker(int country, int troop, int layer, int relation, int visibility,
                                         KWTCGameData* game)
    : KWTCHexScanner(game), country(country), troop(troop), layer(layer), relation(relation), visibility(visibility) {}
void KWTCDetectionMarker::Visit(int column, int row) {
  if (state_.detectionMap != nullptr) state_.detectionMap->Mark(column, row, layer);
}

KWTCCommandHexMarker::KWTCCommandHexMarker(int country, int commandFlag, bool markingMode, KWTCGameData* game)
    : KWTCHexScanner(game), country(country), commandFlag(commandFlag), markingMode(markingMode) {}
void KWTCCommandHexMarker::Visit(int column, int row) {
  // The area-target test belongs to the command checks; without it no cell is a target.
  const auto test = GetSearchRuleTests().isAreaTargetCell;
  if (test == nullptr || !test(game_, country, column, row, commandFlag != 0)) return;
  // Marking needs every target in the area, so this branch never sets stop. The other mode only
  // asks whether a target exists and ends at the first one.
  if (markingMode) {
    state_.SetCellMark(column, row, kMarkCommandTarget);
    return;
  }
  found = 1;
  stop = 1;
}

KWTCDistanceCellCollector::KWTCDistanceCellCollector(KWTCHexPos point, int distanceLimit, const KWTCMoveRange* range,
                                                     KWTCGameData* game)
    : KWTCHexScanner(game), point(point), distanceLimit(distanceLimit), range(range) {}
void KWTCDistanceCellCollector::Visit(int column, int row) {
  // The distance is measured from point, which need not be the scan centre, so the result is the
  // overlap of the scanned area and a circle around point.
  if (GetHexDistance(point.column, point.row, column, row) > distanceLimit) return;
  // A null range leaves out the movement test, and distance alone decides.
  if (range != nullptr && !range->CanStopAt(column, row)) return;
  AddResult(column, row, 0, 0);
}

// ---- Probes ----

KWTCHostileBuildingProbe::KWTCHostileBuildingProbe(int country, KWTCGameData* game)
    : KWTCHexScanner(game), country(country) {}
void KWTCHostileBuildingProbe::Visit(int column, int row) {
  const KWTCBuilding* building = state_.FindBuildingAt(column, row);
  // Owner 0 must be ruled out first, because the owner is country index + 1 and the call below
  // would otherwise ask about country -1.
  if (building == nullptr || building->owner == 0) return;
  if (!state_.IsHostile(country, building->owner - 1)) return;
  found = 1;
  stop = 1;
}

// Gives the same answer as a scan but takes the shorter way: it visits the cells when there are at
// least as many buildings as cells in the area, and otherwise walks the building list.
bool KWTCHostileBuildingProbe::Probe(int column, int row, int scanRadius) {
  const long reach = std::max(scanRadius, 0);
  // Cells in a hex area: the centre plus 6 for each step of every ring. Radius 5 gives 3 × 5 × 6 +
  // 1 = 91, so 60 buildings are walked as a list, while radius 4 with 61 cells is also walked but
  // radius 3 with 37 is scanned.
  const long area = 3 * reach * (reach + 1) + 1;
  if (static_cast<long>(state_.buildings.size()) >= area) {
    Scan(column, row, scanRadius);
    return found != 0;
  }
  // Only a cell that a building stands on refers to one, so the scan finds a building exactly
  // where one of them stands within the area (the centre, and rings 1 to the radius) and the
  // building that cell refers to is owned by a camp hostile to the country.
  found = 0;
  for (const KWTCBuilding& building : state_.buildings) {
    // A cell more rows away than the radius lies beyond it (the radius is not negative here: a
    // negative one leaves an area of one cell, which any building at all outnumbers).
    if (std::abs(building.row - row) > scanRadius) continue;
    // Asks the cell instead of using the list entry directly, so that the result matches Visit
    // even when the cell refers to another building or to none.
    const KWTCBuilding* there = state_.FindBuildingAt(building.column, building.row);
    if (there == nullptr || there->owner == 0 || !state_.IsHostile(country, there->owner - 1)) continue;
    const int distance = GetHexDistance(column, row, building.column, building.row);
    if (distance > scanRadius && distance != 0) continue;
    found = 1;
    break;
  }
  return found != 0;
}

KWTCSameTypeTroopProbe::KWTCSameTypeTroopProbe(int country, int weaponType, int layer, KWTCGameData* game)
    : KWTCHexScanner(game), country(country), weaponType(weaponType), layer(layer) {}
void KWTCSameTypeTroopProbe::Visit(int column, int row) {
  KWTCOccupantEntry entry{};
  // Looks at a single layer, so a matching troop in another layer of the same cell goes unnoticed.
  if (!state_.GetOccupant(column, row, layer, entry)) return;
  if (!state_.IsAllied(country, entry.country)) return;
  const KWTCTroop* other = state_.FindTroop(entry.country, entry.troop);
  if (other == nullptr || state_.GetWeapon(other->weapon).weaponType != weaponType) return;
  found = 1;
  stop = 1;
}

KWTCOwnTypeTroopSearch::KWTCOwnTypeTroopSearch(int country, int weaponType, KWTCGameData* game)
    : KWTCHexScanner(game), country(country), weaponType(weaponType) {}
void KWTCOwnTypeTroopSearch::Visit(int column, int row) {
  std::vector<KWTCOccupantEntry> troops;
  state_.ListTroopsAt(column, row, troops);
  for (const KWTCOccupantEntry& entry : troops) {
    // Only the country's own troops count, unlike the same-type probe, which accepts allies too.
    // The loop goes on after a mismatch because another troop on the cell may still match.
    if (entry.country != country) continue;
    const KWTCTroop* other = state_.FindTroop(entry.country, entry.troop);
    if (other == nullptr || state_.GetWeapon(other->weapon).weaponType != weaponType) continue;
    found = 1;
    stop = 1;
    return;
  }
}

KWTCSpotterSearch::KWTCSpotterSearch(int viewer, int targetCountry, int layer, KWTCGameData* game)
    : KWTCHexScanner(game), viewer(viewer), targetCountry(targetCountry), layer(layer) {}
void KWTCSpotterSearch::Visit(int column, int row) {
  // A camp spots for the viewer only if it is allied with the viewer and not with the target's
  // country; a camp allied with both does not count.
  auto spots = [&](int camp) { return !state_.IsAllied(targetCountry, camp) && state_.IsAllied(viewer, camp); };
  const bool night = state_.IsNight();
  const int weather = state_.progress->weather;
  KWTCOccupantEntry entry{};
  for (int stack = 0; stack < CountStackingLayers(); ++stack) {
    if (!state_.GetOccupant(column, row, stack, entry) || !spots(entry.country)) continue;
    const KWTCTroop* spotter = state_.FindTroop(entry.country, entry.troop);
    // The scan is centred on the target, so the ring number is the spotter's distance from it. A
    // sight range of 3 is enough in ring 3 but not in ring 4. The range is computed for the
    // target's layer and the current night and weather.
    if (spotter != nullptr && spotter->ComputeSightRange(layer, night, weather, &state_) >= ringCounter) {
      found = 1;
      stop = 1;
      return;
    }
  }
  const KWTCBuilding* building = state_.FindBuildingAt(column, row);
  // The owner test must come before the subtraction, and a building that is not intact sees
  // nothing.
  if (building == nullptr || building->owner == 0 || !building->IsIntact() || !spots(building->owner - 1)) return;
  const KWTCTerrain* kind = FindTerrainRecord(state_.terrains, building->kind);
  if (kind == nullptr) return;
  const bool sixLayers = IsRuleSwitchOn(kRuleSixSightLayers);
  // With the six-layer rule the building's sight is the value for the target's layer, or 0 for a
  // layer outside the table. Without it the largest value serves all layers: with values 2, 0 and
  // 5 and zeros after them, layer 1 gets 0 under the rule and 5 without it.
  const int value = sixLayers ? (layer >= 0 && layer < kTerrainLayerCount ? kind->layerValues[layer] : 0)
                              : *std::max_element(kind->layerValues, kind->layerValues + kTerrainLayerCount);
  // A value of 0 still suffices in ring 0, where the building stands on the target's own cell.
  if (value >= ringCounter) {
    found = 1;
    stop = 1;
  }
}

KWTCEnemyStrikerProbe::KWTCEnemyStrikerProbe(int country, int targetKind, KWTCGameData* game)
    : KWTCHexScanner(game), country(country), targetKind(targetKind) {}
void KWTCEnemyStrikerProbe::Visit(int column, int row) {
  std::vector<KWTCOccupantEntry> troops;
  state_.ListTroopsAt(column, row, troops);
  for (const KWTCOccupantEntry& entry : troops) {
    if (!state_.IsHostile(country, entry.country)) continue;
    const KWTCTroop* other = state_.FindTroop(entry.country, entry.troop);
    // A maximum range of 0 or less against this target kind means the troop cannot strike it, so
    // the next troop on the cell is tried.
    if (other == nullptr || other->GetMaxRange(targetKind, false, &state_) <= 0) continue;
    // The striker's id travels in extra, so the caller learns which troop was found and not just
    // that there is one.
    AddResult(column, row, -1, MakeTroopId(entry.country, entry.troop));
    found = 1;
    stop = 1;
    return;
  }
}

KWTCDeploySiteProbe::KWTCDeploySiteProbe(int country, int weaponId, bool seaMode, KWTCGameData* game)
    : KWTCHexScanner(game), country(country), weaponId(weaponId), seaMode(seaMode) {}
void KWTCDeploySiteProbe::Visit(int column, int row) {
  KWTCOccupantEntry entry{};
  // Only the ground layer is examined, and a troop of an allied country counts like an own one.
  if (state_.GetOccupant(column, row, kLayerGround, entry) && state_.IsAllied(country, entry.country)) {
    const KWTCTroop* other = state_.FindTroop(entry.country, entry.troop);
    if (other != nullptr && other->weapon == weaponId) foundTroop = 1;
  }
  if (seaMode) {
    const KWTCMapCell* cell = state_.FindCell(column, row);
    // Sea mode looks for terrain 29 or 30 on a cell without a river.
    if (cell != nullptr && (cell->terrain == 29 || cell->terrain == 30) && !cell->HasRiver()) foundSea = 1;
  }
  // The two findings may come from different cells. With a matching troop in ring 1 and sea in
  // ring 3, sea mode runs on until ring 3, while otherwise the troop alone ends the scan.
  if (foundTroop != 0 && (!seaMode || foundSea != 0)) stop = 1;
}

KWTCReactionProbe::KWTCReactionProbe(int country, int value, KWTCGameData* game)
    : KWTCHexScanner(game), country(country), value(value) {}
void KWTCReactionProbe::Visit(int column, int row) {
  // Asks the detection map with value as its key; without a map, found keeps the value it had.
  if (state_.detectionMap != nullptr && state_.detectionMap->IsDetected(column, row, value)) found = 1;
}
