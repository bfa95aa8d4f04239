// The cell record's own rules: side kinds, the terrain classes, the seasons and the devastation of an area attack.
#include "model/map/map_cell.h"

#include "model/map/side_kinds.h"

namespace {

// Terrain ids an area attack changes (the rest stay).
int DevastatedTerrain(int terrain) {
  switch (terrain) {
    case 2:   // 藪
    case 3:   // 林
    case 4:   // 森
    case 5:   // 密林
    case 17:  // 雪原
    case 18:  // 雪藪
    case 19:  // 雪林
    case 20:  // 雪森
    case 21:  // 雪荒地
    case 46:  // 市街地
      return kTerrainWasteland;
    case 22:      // 雪丘
      return 9;   // 丘陵
    case 23:      // 雪山
      return 11;  // 山
    case 24:      // 雪山岳
      return 12;  // 山岳
    case 25:      // 凍結湿地
      return 13;  // 湿地
    case 27:      // 凍結湖
      return 16;  // 湖
    default:
      return terrain;
  }
}

}  // namespace

bool IsSeaTerrain(int terrain) {
  switch (terrain) {
    case 28:  // 浅瀬
    case 29:  // 浅い海
    case 30:  // 海
    case 39:  // 海軍基地
    case 40:  // 港
      return true;
    default:
      return false;
  }
}

bool IsLandRegionTerrain(int terrain) {
  if (terrain < 1 || terrain >= kTerrainCount) return false;
  switch (terrain) {
    case 5:   // 密林
    case 11:  // 山
    case 12:  // 山岳
    case 14:  // 河川
    case 15:  // 深河川
    case 16:  // 湖
    case 23:  // 雪山
    case 24:  // 雪山岳
    case 26:  // 凍結河川
    case 27:  // 凍結湖
    case 29:  // 浅い海
    case 30:  // 海
      return false;
    default:
      return true;
  }
}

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
  if (side < 0 || side >= 6) return;
  std::uint8_t& packed = sideKinds[side / 2];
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
  const int shownId = start->GetSeasonalTerrain(groundCounter1, groundCounter2);
  if (const KWTCTerrain* shown = FindTerrainRecord(terrains, shownId)) {
    terrain = static_cast<std::uint8_t>(shownId);
    tile = shown->tile;
  }
  if (!HasRiver()) return;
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
  const int devastated = DevastatedTerrain(terrain);
  if (devastated != terrain) {
    terrain = static_cast<std::uint8_t>(devastated);
    startTerrain = static_cast<std::uint8_t>(devastated);
    if (const KWTCTerrain* record = FindTerrainRecord(terrains, devastated)) tile = record->tile;
  }
  // The ice is broken for good: later thaws start from a deep river.
  if (HasRiver() && riverKind == kRiverKindFrozen) {
    riverKind = kRiverKindDeep;
    startRiverKind = kRiverKindDeep;
  }
  roadSides = 0;
  railSides = 0;
}
