// What the destroy order and the area attack share: a building destroyed, a trench removed and the ground troop of a
// fallen bridge dropped.
#include <vector>

#include "model/commands/command_detail.h"
#include "model/game_data.h"
#include "model/map/map_text.h"
#include "model/rule_switches.h"
#include "model/turns/victory.h"

namespace {

constexpr int kDestroyerNone = 8;  // losses counted, no country credited

}  // namespace

void KWTCGameData::DestroyBuilding(int index, int owner, int country, int troop) {
  if (index < 0 || index >= GetBuildingCount()) return;
  KWTCBuilding& building = GetBuilding(index);
  const int column = building.column;
  const int row = building.row;
  const KWTCTerrain* kind = FindTerrainRecord(terrains, building.kind);
  const int category = kind != nullptr ? kind->category : -1;

  building.durability = 0;
  if (building.IsIntact()) StatsBuildingLost(owner, building.kind);
  building.destroyed = 1;

  if (category == kCategoryBridge || category == kCategoryIronBridge) {
    DestroyGroundTroopAt(column, row, kLayerGround, country, troop);
  }

  // The garrison is read off first: destroying a troop also frees its slot.
  std::vector<KWTCOccupantEntry> garrison;
  for (const KWTCGarrisonSlot& slot : building.garrison) {
    if (slot.country != 0) {
      garrison.push_back({static_cast<std::int16_t>(slot.country - 1), static_cast<std::int16_t>(slot.troop), 0});
    }
  }
  for (const KWTCOccupantEntry& entry : garrison) {
    if (KWTCTroop* member = FindTroop(entry.country, entry.troop)) {
      member->SetUnitStrengths(entry.country, nullptr, kDestroyerNone, this);
      DestroyTroop(entry.country, entry.troop);
    }
    building.RemoveFromGarrison(entry.country, entry.troop);
  }

  // The incomes left with the destruction above, so the change of owner moves none.
  if (IsFeatureOn(kRuleOwnerlessRuins) && category != kCategoryCapital) {
    StatsBuildingChanged(0, building.kind, building.owner, building.IsIntact(), -1);
    building.owner = 0;
  }
  const int label = GetMapLabelAt(column, row);
  if (label > 0 && mapLabels[static_cast<std::size_t>(label - 1)].victory == 1) pendingChecks |= kPendingTroopLost;
  if (category == kCategoryCapital) {
    const KWTCMapCell* cell = FindCell(column, row);
    const int terrainBefore = cell != nullptr ? cell->terrain : building.kind;
    const int formerOwner = building.owner - 1;
    DemoteCapitalCell(column, row);
    StatsBuildingChanged(0, kTerrainLargeCity, building.owner, building.IsIntact(), terrainBefore);
    building.owner = 0;
    if (formerOwner >= 0 && progress->UpdateCapital(formerOwner, this) == 0) pendingChecks |= kPendingBuildingChanged;
  }
}

void KWTCGameData::RemoveTerrainFeature(int column, int row, int terrain) {
  KWTCMapCell* cell = FindCell(column, row);
  const KWTCTerrain* here = command_detail::EffectiveTerrainAt(*this, column, row);
  if (cell == nullptr || here == nullptr || here->category != kCategoryTrench) return;
  cell->terrain = static_cast<std::uint8_t>(terrain);
  cell->startTerrain = cell->terrain;
  if (const KWTCTerrain* wasteland = FindTerrainRecord(terrains, kTerrainWasteland)) cell->tile = wasteland->tile;
  RemoveTrench(column, row);
  cell->ApplyGroundCondition(terrains, progress->wetness, progress->snowCover);
}

void KWTCGameData::DestroyGroundTroopAt(int column, int row, int /*layer*/, int country, int troop) {
  KWTCOccupantEntry entry{};
  if (!GetOccupant(column, row, kLayerGround, entry)) return;
  KWTCTroop* fallen = FindTroop(entry.country, entry.troop);
  if (fallen == nullptr || fallen->GetWeaponRecord(this).layer != kLayerGround) return;
  // Its machines are counted lost either way; the troop that did the work is removed by its order.
  fallen->SetUnitStrengths(entry.country, nullptr, kDestroyerNone, this);
  if (entry.country == country && entry.troop == troop) return;
  SetOccupant(column, row, kLayerGround, 0, 0);
  DestroyTroop(entry.country, entry.troop);
}
