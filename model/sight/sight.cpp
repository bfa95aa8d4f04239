// Sight of buildings and troops marked into the sight map, its two recomputations, and whether a camp sees a troop
// (concealment and spotters included).
#include "model/sight/sight.h"

#include <algorithm>

#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/hex_geometry.h"
#include "model/map/stacking_layers.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"

namespace {

// Weather 0 and 1 are fair; worse weather halves what buildings see.
bool IsFairWeather(int weather) { return weather == 0 || weather == 1; }

// Marks the country's sight of one place, per layer the given range. With rule 4 off the six
// layers are one, and the disc of the largest range holds the others.
void MarkSightRanges(KWTCSightMap& map, int country, int column, int row, const int (&ranges)[kSightLayerCount]) {
  if (!IsRuleSwitchOn(kRuleSixSightLayers)) {
    map.MarkArea(country, column, row, *std::max_element(ranges, ranges + kSightLayerCount), 0);
    return;
  }
  for (int layer = 0; layer < kSightLayerCount; ++layer) map.MarkArea(country, column, row, ranges[layer], layer);
}

// The troop stands on the map and sees: on the map, and not in production, aboard, stored or off it.
bool IsSightingTroop(const KWTCTroop& troop) {
  return troop.IsOnMap() && !troop.HasFlag(kTroopInProduction | kTroopNotStanding);
}

void MarkTroopSightAt(KWTCGameState& game, int column, int row, int country, const KWTCTroop& troop, bool night,
                      int weather) {
  int ranges[kSightLayerCount];
  for (int layer = 0; layer < kSightLayerCount; ++layer) {
    ranges[layer] = troop.ComputeSightRange(layer, night, weather, &game);
  }
  MarkSightRanges(*game.sightMap, country, column, row, ranges);
}

}  // namespace

void KWTCGameState::RecomputeSight() {
  if (sightMap == nullptr) return;
  if (!IsFeatureOn(kRuleFogOfWar)) {
    for (int layer = 0; layer < kSightLayerCount; ++layer) sightMap->FillLayer(layer);
    return;
  }
  for (int layer = 0; layer < kSightLayerCount; ++layer) sightMap->ClearLayer(layer);
  MarkBuildingsSight();
  for (int slot = 0; slot < kTroopTableCount; ++slot) MarkCountryTroopsSight(slot);
}

void KWTCGameState::RecomputeOthersSight() {
  if (sightMap == nullptr) return;
  if (!IsFeatureOn(kRuleFogOfWar)) {
    for (int layer = 0; layer < kSightLayerCount; ++layer) sightMap->FillLayer(layer);
    return;
  }
  // The current country's troops keep what they marked while moving.
  const int current = progress->currentCountry;
  sightMap->KeepCountry(current);
  MarkBuildingsSight();
  for (int slot = 0; slot < kTroopTableCount; ++slot) {
    if (slot != current) MarkCountryTroopsSight(slot);
  }
}

void KWTCGameState::MarkBuildingsSight() {
  for (int building = 0; building < GetBuildingCount(); ++building) MarkBuildingSight(building);
}

void KWTCGameState::MarkBuildingSight(int building) {
  if (sightMap == nullptr || building < 0 || building >= GetBuildingCount()) return;
  const KWTCBuilding& record = GetBuilding(building);
  if (record.owner == 0 || !record.IsIntact()) return;
  const KWTCTerrain* kind = FindTerrainRecord(terrains, record.kind);
  const bool fair = IsFairWeather(progress->weather);
  int ranges[kSightLayerCount];
  for (int layer = 0; layer < kSightLayerCount; ++layer) {
    int range = kind != nullptr ? kind->layerValues[layer] : 0;
    if (!fair) range /= 2;
    ranges[layer] = range == 0 ? 1 : range;
  }
  MarkSightRanges(*sightMap, record.owner - 1, record.column, record.row, ranges);
}

void KWTCGameState::MarkCountryTroopsSight(int slot) {
  if (sightMap == nullptr || slot < 0 || slot >= kTroopTableCount) return;
  const bool night = IsNight();
  const int weather = progress->weather;
  const int count = GetTroopCount(slot);
  for (int index = 0; index < count; ++index) {
    const KWTCTroop& troop = GetTroop(slot, index);
    if (IsSightingTroop(troop)) MarkTroopSightAt(*this, troop.column, troop.row, slot, troop, night, weather);
  }
}

void KWTCGameState::MarkTroopSight(int column, int row, int country, int troop) {
  const KWTCTroop* record = FindTroop(country, troop);
  if (sightMap == nullptr || record == nullptr) return;
  MarkTroopSightAt(*this, column, row, country, *record, IsNight(), progress->weather);
}

bool KWTCGameState::IsTroopVisible(int viewer, int country, int troop) const {
  const KWTCTroop* record = FindTroop(country, troop);
  // A slot that holds no troop hides nothing.
  if (record == nullptr) return true;
  if (record->HasFlag(kTroopNotStanding)) return IsAllied(viewer, country);
  return IsTroopSeenAt(viewer, country, troop, record->column, record->row);
}

namespace {

// A camp that spots for the viewer against the troop's country: the viewer or its ally, and not
// allied with the troop's country.
bool IsSpotterCountry(const KWTCGameState& game, int viewer, int country, int spotter) {
  return !game.IsAllied(country, spotter) && game.IsAllied(viewer, spotter);
}

// A spotter of the viewer lies within the radius of (column, row): a troop of a spotting camp
// whose sight in the layer reaches its ring, or else an intact building of such a camp whose
// sight value in the layer (its largest with one sight layer; never halved by the weather) does.
// The answer does not depend on the order the cells are looked at, so the disc is walked by rows.
bool HasSpotterWithin(const KWTCGameState& game, int viewer, int country, int layer, int column, int row, int radius) {
  const bool night = game.IsNight();
  const int weather = game.progress->weather;
  const bool sixLayers = IsRuleSwitchOn(kRuleSixSightLayers);
  const int firstRow = std::max(row - radius, 0);
  const int lastRow = std::min(row + radius, game.mapHeader.height - 1);
  for (int spanRow = firstRow; spanRow <= lastRow; ++spanRow) {
    const KWTCHexRowSpan span = GetHexRowSpan(column, row, radius, spanRow);
    const int first = std::max(span.first, 0);
    const int last = std::min(span.last, game.mapHeader.width - 1);
    for (int spanColumn = first; spanColumn <= last; ++spanColumn) {
      const int ring = GetHexDistance(column, row, spanColumn, spanRow);
      bool troopFound = false;
      KWTCOccupantEntry entry{};
      for (int stack = 0; stack < CountStackingLayers() && !troopFound; ++stack) {
        if (!game.GetOccupant(spanColumn, spanRow, stack, entry)) continue;
        if (!IsSpotterCountry(game, viewer, country, entry.country)) continue;
        const KWTCTroop* spotter = game.FindTroop(entry.country, entry.troop);
        if (spotter == nullptr) continue;
        troopFound = spotter->ComputeSightRange(layer, night, weather, &game) >= ring;
      }
      if (troopFound) return true;
      const KWTCBuilding* building = game.FindBuildingAt(spanColumn, spanRow);
      if (building == nullptr || building->owner == 0 || !building->IsIntact()) continue;
      if (!IsSpotterCountry(game, viewer, country, building->owner - 1)) continue;
      const KWTCTerrain* kind = FindTerrainRecord(game.terrains, building->kind);
      if (kind == nullptr) continue;
      const int value = sixLayers ? (layer >= 0 && layer < kTerrainLayerCount ? kind->layerValues[layer] : 0)
                                  : *std::max_element(kind->layerValues, kind->layerValues + kTerrainLayerCount);
      if (value >= ring) return true;
    }
  }
  return false;
}

}  // namespace

bool KWTCGameState::IsTroopSeenAt(int viewer, int country, int troop, int column, int row) const {
  if (!IsFeatureOn(kRuleFogOfWar)) return true;
  if (IsAllied(viewer, country)) return true;
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr || !record->IsSlotUsed()) return true;
  // Without a sight map (no map loaded) nothing is hidden.
  if (sightMap == nullptr) return true;
  const KWTCWeapon& weapon = GetWeapon(record->weapon);
  const int layer = weapon.GetLayer();
  if (!sightMap->Test(viewer, column, row, layer)) return false;
  int radius = 0;
  if (weapon.concealmentRadius1 > 0) {
    radius = weapon.concealmentRadius1;
  } else if (weapon.concealmentRadius2 > 0) {
    radius = weapon.concealmentRadius2;
  } else if (IsFeatureOn(kRuleCoverConcealment) && weapon.concealmentRadius3 > 0) {
    const KWTCMapCell* cell = FindCell(column, row);
    const KWTCTerrain* terrain = cell != nullptr ? FindTerrainRecord(terrains, cell->GetEffectiveTerrain()) : nullptr;
    if (terrain != nullptr && (terrain->flags & kTerrainFlagCover) != 0) radius = weapon.concealmentRadius3;
  }
  if (radius == 0) return true;
  return HasSpotterWithin(*this, viewer, country, layer, column, row, radius);
}

int KWTCGameState::CountSeenEnemyTroops(int viewer) const {
  int count = 0;
  for (int country = 0; country < kTroopTableCount; ++country) {
    if (IsAllied(viewer, country)) continue;
    for (int index = 0; index < GetTroopCount(country); ++index) {
      const KWTCTroop& troop = GetTroop(country, index);
      if (!troop.IsOnMap() || troop.IsInProduction()) continue;
      if (IsTroopVisible(viewer, country, index)) ++count;
    }
  }
  return count;
}

void KWTCGameState::UpdateDetectionMarks() {
  // Under rule 31 every troop's reaction area would be walked into the detection map; that map
  // keeps no marks and the walk draws no random numbers and changes nothing else, so there is
  // nothing to do with the rule on or off.
}

void KWTCGameState::ClearSightLimitBit(int country) {
  if (country < 0 || country >= kCountryCount) return;
  const auto keep = static_cast<std::uint8_t>(~(1u << country));
  for (int slot = 0; slot < kCountryCount; ++slot) {
    const KWTCCountry& camp = GetCountry(slot);
    if (camp.participation == kCountryAbsent || camp.inPlayState != 1) continue;
    const int count = GetTroopCount(slot);
    for (int index = 0; index < count; ++index) {
      KWTCTroop& troop = GetTroop(slot, index);
      if (troop.IsOnMap() && !troop.IsInProduction()) troop.sightLimitBits &= keep;
    }
  }
}
