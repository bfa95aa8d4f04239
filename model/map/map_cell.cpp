// The cell record's own rules: side kinds, the terrain classes, the seasons and the devastation of an area attack.
#include "model/map/map_cell.h"

#include "model/game_types.h"
#include "model/map/side_kinds.h"

namespace {

// Terrain ids an area attack changes (the rest stay).
int DevastatedTerrain(int terrain) {
  // None of the results is itself a case here, so a second attack on the same cell changes its
  // terrain no further.
  switch (terrain) {
    case kTerrainBush:
    case kTerrainWoods:
    case kTerrainForest:
    case kTerrainJungle:
    case kTerrainSnowField:
    case kTerrainSnowBush:
    case kTerrainSnowWoods:
    case kTerrainSnowForest:
    case kTerrainSnowWaste:
    case kTerrainTown:
      return kTerrainWasteland;
    case kTerrainSnowHills:
      return kTerrainHills;
    case kTerrainSnowMountain:
      return kTerrainMountain;
    case kTerrainSnowHighMountain:
      return kTerrainHighMountain;
    case kTerrainFrozenMarsh:
      return kTerrainMarsh;
    case kTerrainFrozenLake:
      return kTerrainLake;
    default:
      return terrain;
  }
}

}  // namespace

bool IsSeaTerrain(int terrain) {
  switch (terrain) {
    case kTerrainShoal:
    case kTerrainShallowSea:
    case kTerrainSea:
    case kTerrainNavalBase:
    case kTerrainPort:
      return true;
    default:
      return false;
  }
}

bool IsLandRegionTerrain(int terrain) {
  // Ids outside the table have to be turned away first, because the switch answers true for
  // whatever it does not list.
  if (terrain < 1 || terrain >= kTerrainCount) return false;
  switch (terrain) {
    case kTerrainJungle:
    case kTerrainMountain:
    case kTerrainHighMountain:
    case kTerrainRiver:
    case kTerrainDeepRiver:
    case kTerrainLake:
    case kTerrainSnowMountain:
    case kTerrainSnowHighMountain:
    case kTerrainFrozenRiver:
    case kTerrainFrozenLake:
    case kTerrainShallowSea:
    case kTerrainSea:
      return false;
    default:
      return true;
  }
}

// Both links are judged from this record alone and are not chained. A link or threshold of 0
// switches that link off; without the threshold test a counter of 0 would already meet it. The
// second link is tested last and so wins when both apply: with thresholds 3 and 5 and counters 4
// and 6 the result is link2.
int KWTCTerrain::GetSeasonalTerrain(int groundCounter1, int groundCounter2) const {
  int result = id;
  if (link1 != 0 && link1Threshold != 0 && groundCounter1 >= link1Threshold) result = link1;
  if (link2 != 0 && link2Threshold != 0 && groundCounter2 >= link2Threshold) result = link2;
  return result;
}

int KWTCMapCell::GetSurfaceClass() const {
  if (HasRoad()) return kTerrainRoad;
  if (HasRail()) return kTerrainRail;
  return GetEffectiveTerrain();
}

int KWTCMapCell::GetEdgeKind(int side) const { return UnpackSideKind(sideKinds, side); }

void KWTCMapCell::SetSideKind(int side, int kind) {
  // Side 6 would already fall in a fourth byte, past the three of sideKinds.
  if (side < 0 || side >= 6) return;
  std::uint8_t& packed = sideKinds[side / 2];
  // Cut to four bits so that a larger kind cannot spill into the other side of the byte. Side 3
  // with kind 5 turns a byte 1 of 0x02 into 0x52, and side 2 keeps its 2.
  const unsigned nibble = static_cast<unsigned>(kind) & 0x0fu;
  if (side % 2 == 0) {
    packed = static_cast<std::uint8_t>((packed & 0xf0u) | nibble);
  } else {
    packed = static_cast<std::uint8_t>((packed & 0x0fu) | (nibble << 4));
  }
}

void KWTCMapCell::ClearTerritory() {
  territory = 0;
  for (std::uint8_t& packed : sideKinds) packed = 0;
}

void KWTCMapCell::ApplyGroundCondition(const std::vector<KWTCTerrain>& terrains, int groundCounter1,
                                       int groundCounter2) {
  const KWTCTerrain* start = FindTerrainRecord(terrains, startTerrain);
  // Buildings, trenches and bridges keep their terrain whatever the season.
  if (start == nullptr || start->durability != 0) return;
  // Taken from the starting terrain and not the current one, so repeated calls do not add up and
  // the cell returns to its start once the counters fall below the thresholds.
  const int shownId = start->GetSeasonalTerrain(groundCounter1, groundCounter2);
  // Terrain and tile change together or not at all, so the picture keeps matching the id.
  if (const KWTCTerrain* shown = FindTerrainRecord(terrains, shownId)) {
    terrain = static_cast<std::uint8_t>(shownId);
    tile = shown->tile;
  }
  if (!HasRiver()) return;
  // The river kind is turned into a river terrain id so that the same seasonal links can serve it,
  // and is turned back into a kind below. A starting kind other than deep or frozen counts as a
  // plain river.
  int startRiver = kTerrainRiver;
  if (startRiverKind == kRiverKindDeep) startRiver = kTerrainDeepRiver;
  if (startRiverKind == kRiverKindFrozen) startRiver = kTerrainFrozenRiver;
  const KWTCTerrain* river = FindTerrainRecord(terrains, startRiver);
  const int shownRiver = river != nullptr ? river->GetSeasonalTerrain(groundCounter1, groundCounter2) : startRiver;
  if (shownRiver == kTerrainDeepRiver) {
    riverKind = kRiverKindDeep;
  } else if (shownRiver == kTerrainFrozenRiver) {
    riverKind = kRiverKindFrozen;
  } else {
    riverKind = kRiverKindRiver;
  }
}

void KWTCMapCell::Devastate(const std::vector<KWTCTerrain>& terrains) {
  // Works on the terrain byte, not the effective terrain, so woods on a river cell burn too.
  const int devastated = DevastatedTerrain(terrain);
  if (devastated != terrain) {
    terrain = static_cast<std::uint8_t>(devastated);
    // The start must change as well, or the next ApplyGroundCondition would bring the old cover
    // back.
    startTerrain = static_cast<std::uint8_t>(devastated);
    if (const KWTCTerrain* record = FindTerrainRecord(terrains, devastated)) tile = record->tile;
  }
  // The ice is broken for good: later thaws start from a deep river.
  if (HasRiver() && riverKind == kRiverKindFrozen) {
    // This also holds for a river that started plain and froze with the season.
    riverKind = kRiverKindDeep;
    startRiverKind = kRiverKindDeep;
  }
  roadSides = 0;
  railSides = 0;
}
