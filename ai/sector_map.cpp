// The computer player's sector map: its full update for a country, its queries and the updates after a move.
#include "ai/sector_map.h"

#include <algorithm>
#include <cstring>

#include "ai/sector_search.h"
#include "model/campaign/campaign_data.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/map_header.h"
#include "model/map/terrain.h"
#include "model/search/search_markers.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/weapons/producible_list.h"
#include "model/weapons/weapon.h"

namespace {

// Saturating byte arithmetic: the tables stay within 0-255.
void AddSaturated(std::uint8_t& value, int amount) {
  // The sum is formed as an int, so nothing wraps before the clamp: 250 + 10 gives 255 and 3 - 5
  // gives 0.
  value = static_cast<std::uint8_t>(std::clamp(value + amount, 0, 255));
}

// Borders of allied ground widen the attack zone by this many hexes.
constexpr int kBorderAttackRadius = 5;

}  // namespace

// Both zones get their 2048 bytes here (128 × 128 bits) and keep that size, so a query before the
// first Update is valid and answers false. The region map receives the same pointer, null
// included, and looks the game up for itself.
KWTCAISectorMap::KWTCAISectorMap(KWTCGameData* game)
    : game_(game), moveZone_(kZoneBytes), attackZone_(kZoneBytes), regions_(game) {}

KWTCAISectorMap::~KWTCAISectorMap() = default;

KWTCGameData& KWTCAISectorMap::Game() const { return game_ != nullptr ? *game_ : *GetGameData(); }

// ============================== Geometry ==============================

void KWTCAISectorMap::UpdateGrid() {
  const KWTCGameData& game = Game();
  // The clamp to 128 cells keeps the grid within 16 × 16 sectors, the size of the fixed tables;
  // cells beyond it get no sector.
  width_ = std::clamp<int>(game.mapHeader.width, 0, kZoneRowCells);
  height_ = std::clamp<int>(game.mapHeader.height, 0, kZoneRows);
  // Rounded up, so that a rest of fewer than 8 cells still gets a sector: width 20 gives (20 + 7)
  // / 8 = 3 columns, the last one 4 cells wide.
  gridColumns_ = (width_ + kSectorCells - 1) / kSectorCells;
  gridRows_ = (height_ + kSectorCells - 1) / kSectorCells;
}

void KWTCAISectorMap::GridSize(int& columns, int& rows) const {
  columns = gridColumns_;
  rows = gridRows_;
}

// Plain division without a range check. It truncates toward zero, so column -1 also gives sector
// 0; a caller with doubtful cells has to test them first.
void KWTCAISectorMap::SectorOf(int column, int row, int& sx, int& sy) const {
  sx = column / kSectorCells;
  sy = row / kSectorCells;
}

void KWTCAISectorMap::SectorBounds(int sx, int sy, int& firstColumn, int& firstRow, int& lastColumn,
                                   int& lastRow) const {
  firstColumn = kSectorCells * sx;
  firstRow = kSectorCells * sy;
  // With width 20, sector 2 runs from column 16 to 19 instead of 23. A sector off the grid is not
  // caught here and can end before it begins.
  lastColumn = std::min(firstColumn + kSectorCells - 1, width_ - 1);
  lastRow = std::min(firstRow + kSectorCells - 1, height_ - 1);
}

bool KWTCAISectorMap::IsOnGrid(int sx, int sy) const {
  return sx >= 0 && sx < gridColumns_ && sy >= 0 && sy < gridRows_;
}

// At least 1 for a sector on the grid, because the grid is rounded up from the map's size.
// UpdateSeenShare and UpdateMeasures divide by it, so they may only pass such sectors.
int KWTCAISectorMap::CellsOf(int sx, int sy) const {
  int firstColumn = 0;
  int firstRow = 0;
  int lastColumn = 0;
  int lastRow = 0;
  SectorBounds(sx, sy, firstColumn, firstRow, lastColumn, lastRow);
  return (lastColumn - firstColumn + 1) * (lastRow - firstRow + 1);
}

// Two sectors share a byte, an even sx in the low half and an odd one in the high half. Each
// sector row starts a new byte: 5 columns take 3 bytes, so sector (3, 2) is the high half of byte
// 2 × 3 + 1 = 7. SetNibble relies on the same layout.
int KWTCAISectorMap::NibbleAt(const std::uint8_t* table, int sx, int sy) const {
  const std::uint8_t byte = table[sy * ((gridColumns_ + 1) / 2) + sx / 2];
  return (sx % 2 == 0 ? byte : byte >> 4) & 0x0F;
}

// Replaces one half of the byte and leaves the neighbouring sector's half alone. The value must be
// 0-15, since higher bits are cut off: 16 would be stored as 0.
void KWTCAISectorMap::SetNibble(std::uint8_t* table, int sx, int sy, int value) {
  std::uint8_t& byte = table[sy * ((gridColumns_ + 1) / 2) + sx / 2];
  if (sx % 2 == 0) {
    byte = static_cast<std::uint8_t>((byte & 0xF0) | (value & 0x0F));
  } else {
    byte = static_cast<std::uint8_t>((byte & 0x0F) | ((value & 0x0F) << 4));
  }
}

// ============================== Queries ==============================

int KWTCAISectorMap::SeenShareAt(int sx, int sy, int layer) const {
  if (!IsOnGrid(sx, sy) || layer < 0 || layer >= kLayerCount) return 0;
  return NibbleAt(seenShares_[layer], sx, sy);
}

int KWTCAISectorMap::BuildingShareAt(int sx, int sy) const {
  return IsOnGrid(sx, sy) ? NibbleAt(buildingShares_, sx, sy) : 0;
}

int KWTCAISectorMap::SectorStrength(int side, int sx, int sy, int layer) const {
  if (!IsOnGrid(sx, sy) || side < 0 || side >= kSectorSideCount || layer < 0 || layer >= kLayerCount) return 0;
  return layerStrengths_[side][layer][SectorIndex(sx, sy)];
}

int KWTCAISectorMap::SectorKindStrength(int side, int sx, int sy, int kind) const {
  if (!IsOnGrid(sx, sy) || side < 0 || side >= kSectorSideCount || kind < 0 || kind >= kSectorKindCount) return 0;
  return kindStrengths_[side][kind][SectorIndex(sx, sy)];
}

int KWTCAISectorMap::StrengthAt(int side, int column, int row, int layer) const {
  // Has to come before the division: -3 / 8 is 0 in C++, so a cell left of the map would otherwise
  // answer with the strength of sector column 0.
  if (column < 0 || row < 0) return 0;
  return SectorStrength(side, column / kSectorCells, row / kSectorCells, layer);
}

int KWTCAISectorMap::KindStrengthAt(int side, int column, int row, int kind) const {
  if (column < 0 || row < 0) return 0;
  return SectorKindStrength(side, column / kSectorCells, row / kSectorCells, kind);
}

int KWTCAISectorMap::CapitalRingAt(int sx, int sy) const {
  return IsOnGrid(sx, sy) ? capitalRings_[SectorIndex(sx, sy)] : 0;
}

int KWTCAISectorMap::SeaMeasureAt(int sx, int sy) const {
  return IsOnGrid(sx, sy) ? seaMeasures_[SectorIndex(sx, sy)] : 0;
}

int KWTCAISectorMap::LandMeasureAt(int sx, int sy) const {
  return IsOnGrid(sx, sy) ? landMeasures_[SectorIndex(sx, sy)] : 0;
}

bool KWTCAISectorMap::InZone(int column, int row) const {
  if (column < 0 || column >= kZoneRowCells || row < 0 || row >= kZoneRows) return false;
  // Bits are counted along rows of 128 whatever the map's width, lowest bit of a byte first:
  // column 10, row 1 is bit 138, which is bit 2 of byte 17. UpdateZones writes with the same
  // formula.
  const int bit = column + row * kZoneRowCells;
  return (moveZone_[static_cast<std::size_t>(bit / 8)] >> (bit % 8) & 1) != 0;
}

bool KWTCAISectorMap::IsMoveZoneWhole() const {
  const KWTCGameData& game = Game();
  // The size test is needed besides the flag because InZone answers false from column or row 128
  // on, even when all bits are set.
  return moveZoneFull_ && game.mapHeader.width <= kZoneRowCells && game.mapHeader.height <= kZoneRows;
}

bool KWTCAISectorMap::InAttackZone(int column, int row) const {
  if (column < 0 || column >= kZoneRowCells || row < 0 || row >= kZoneRows) return false;
  const int bit = column + row * kZoneRowCells;
  return (attackZone_[static_cast<std::size_t>(bit / 8)] >> (bit % 8) & 1) != 0;
}

// ============================== Update ==============================

void KWTCAISectorMap::Update(int country) {
  country_ = country;
  // The grid comes first, since the steps below index their tables by its columns and skip cells
  // outside its width and height.
  UpdateGrid();
  UpdateSeenShare(country);
  UpdateBuildingShare(country);
  UpdateStrengths(country);
  UpdateCapitalRings(country);
  UpdateMeasures();
  regions_.Relabel(country);
  UpdateZones(country);
}

void KWTCAISectorMap::UpdateSeenShare(int country) {
  // Repeated here because this update can also be called on its own, without Update before it.
  UpdateGrid();
  std::memset(seenShares_, 0, sizeof seenShares_);
  const KWTCGameData& game = Game();
  const KWTCSightMap* sight = game.sightMap.get();
  for (int sy = 0; sy < gridRows_; ++sy) {
    for (int sx = 0; sx < gridColumns_; ++sx) {
      int firstColumn = 0;
      int firstRow = 0;
      int lastColumn = 0;
      int lastRow = 0;
      SectorBounds(sx, sy, firstColumn, firstRow, lastColumn, lastRow);
      const int cells = CellsOf(sx, sy);
      for (int layer = 0; layer < kLayerCount; ++layer) {
        int seen = 0;
        // Without a sight map the count stays 0, so every share is written as 0.
        if (sight != nullptr) {
          for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
              if (sight->Test(country, column, row, layer)) ++seen;
            }
          }
        }
        // Rounded down, so 15 means that the whole sector is seen: 32 of 64 cells give 480 / 64 =
        // 7, 63 give 14, and up to 4 give 0 like an unseen sector.
        SetNibble(seenShares_[layer], sx, sy, seen * 15 / cells);
      }
    }
  }
}

void KWTCAISectorMap::UpdateBuildingShare(int country) {
  std::memset(buildingShares_, 0, sizeof buildingShares_);
  const KWTCGameData& game = Game();
  int all[kSectorLimit] = {};
  int allied[kSectorLimit] = {};
  for (const KWTCBuilding& building : game.buildings) {
    // A position outside the map would index past the sector counts, so such a building is left
    // out.
    if (building.column < 0 || building.column >= width_ || building.row < 0 || building.row >= height_) continue;
    const int sector = SectorIndex(building.column / kSectorCells, building.row / kSectorCells);
    ++all[sector];
    // Owners are stored as country + 1 with 0 for none, hence the - 1. An ownerless building
    // counts in the total only and so lowers the share.
    if (building.owner != 0 && game.IsAllied(building.owner - 1, country)) ++allied[sector];
  }
  for (int sy = 0; sy < gridRows_; ++sy) {
    for (int sx = 0; sx < gridColumns_; ++sx) {
      const int sector = SectorIndex(sx, sy);
      // The + 1 keeps 0 free for sectors without buildings; 1 means buildings but none allied, 15
      // all allied. With 1 allied of 3 it is 14 / 3 + 1 = 5.
      SetNibble(buildingShares_, sx, sy, all[sector] == 0 ? 0 : allied[sector] * 14 / all[sector] + 1);
    }
  }
}

// Layer and kind are checked separately, so a weapon of kind 6 still counts in its layer. A
// negative amount takes strength away, down to 0 at the lowest.
void KWTCAISectorMap::AddStrength(int side, int sector, int layer, int kind, int amount) {
  if (layer >= 0 && layer < kLayerCount) AddSaturated(layerStrengths_[side][layer][sector], amount);
  if (kind >= 0 && kind < kSectorKindCount) AddSaturated(kindStrengths_[side][kind][sector], amount);
}

void KWTCAISectorMap::UpdateStrengths(int country) {
  std::memset(layerStrengths_, 0, sizeof layerStrengths_);
  std::memset(kindStrengths_, 0, sizeof kindStrengths_);
  const KWTCGameData& game = Game();
  for (int other = 0; other < kCountryCount; ++other) {
    const KWTCCountry& record = game.GetCountry(other);
    if (record.participation == kCountryAbsent || record.inPlayState != 1) continue;
    // Own troops go to side 0 only at this stage and allied ones to side 1; the loops at the end
    // add the own sums to side 1.
    const int side = other == country ? kSideOwn : game.IsAllied(country, other) ? kSideOwnAndAllied : kSideOthers;
    const int count = game.GetTroopCount(other);
    for (int index = 0; index < count; ++index) {
      const KWTCTroop& troop = game.GetTroop(other, index);
      if (!troop.IsOnMap() || troop.IsInProduction()) continue;
      // Troops of other countries count only while the country can see them, so side 2 holds its
      // knowledge and not the true strength.
      if (side == kSideOthers && !game.IsTroopVisible(country, other, index)) continue;
      if (troop.column >= width_ || troop.row >= height_) continue;
      const KWTCWeapon& weapon = game.GetWeapon(troop.weapon);
      const int sector = SectorIndex(troop.column / kSectorCells, troop.row / kSectorCells);
      // Half the strength level, rounded up, so that level 1 still counts 1 and level 5 counts 3.
      // MoveTroop has to halve in the same way, or its subtraction would not match what was added
      // here.
      AddStrength(side, sector, weapon.layer, GetPrimaryTargetKind(weapon.weaponType),
                  (troop.GetStrengthLevel(&game) + 1) / 2);
    }
  }
  // Runs once after all countries are counted; adding the own sums earlier or twice would distort
  // side 1.
  for (int layer = 0; layer < kLayerCount; ++layer) {
    for (int sector = 0; sector < kSectorLimit; ++sector) {
      AddSaturated(layerStrengths_[kSideOwnAndAllied][layer][sector], layerStrengths_[kSideOwn][layer][sector]);
    }
  }
  for (int kind = 0; kind < kSectorKindCount; ++kind) {
    for (int sector = 0; sector < kSectorLimit; ++sector) {
      AddSaturated(kindStrengths_[kSideOwnAndAllied][kind][sector], kindStrengths_[kSideOwn][kind][sector]);
    }
  }
}

void KWTCAISectorMap::UpdateCapitalRings(int country) {
  std::memset(capitalRings_, 0, sizeof capitalRings_);
  const KWTCGameData& game = Game();
  // A country without a capital keeps ring 0 everywhere; only the buildings' rectangle counts then.
  const KWTCHexPos capital = game.GetCapitalPos(country);
  if (capital.column >= 0 && capital.column < width_ && capital.row >= 0 && capital.row < height_) {
    KWTCSectorRingFill fill(*this, capitalRings_, gridColumns_, game_);
    // The limit of 100 is never reached: the walk ends at the grid's far edge, ring 15 at most.
    // Ring numbers therefore stay below the 100 that marks sectors outside the buildings'
    // rectangle.
    fill.Run(capital.column / kSectorCells, capital.row / kSectorCells, 0, 100);
  }
  // Starts as an empty rectangle, so that the first building sets all four sides.
  int firstColumn = width_;
  int firstRow = height_;
  int lastColumn = -1;
  int lastRow = -1;
  for (const KWTCBuilding& building : game.buildings) {
    // Copied out of the packed record before use.
    const int column = building.column;
    const int row = building.row;
    firstColumn = std::min(firstColumn, column);
    firstRow = std::min(firstRow, row);
    lastColumn = std::max(lastColumn, column);
    lastRow = std::max(lastRow, row);
  }
  for (int sy = 0; sy < gridRows_; ++sy) {
    for (int sx = 0; sx < gridColumns_; ++sx) {
      // The test of lastColumn covers a map without buildings, where all sectors count as outside.
      // The divisions alone would not do: -1 / 8 is 0, so sector 0 of a very small map would pass
      // as inside.
      const bool inside = lastColumn >= 0 && sx >= firstColumn / kSectorCells && sx <= lastColumn / kSectorCells &&
                          sy >= firstRow / kSectorCells && sy <= lastRow / kSectorCells;
      // Added to the ring and not put in its place, so both can be read back: 103 is ring 3
      // outside the rectangle.
      if (!inside) AddSaturated(capitalRings_[SectorIndex(sx, sy)], 100);
    }
  }
}

void KWTCAISectorMap::UpdateMeasures() {
  std::memset(seaMeasures_, 0, sizeof seaMeasures_);
  std::memset(landMeasures_, 0, sizeof landMeasures_);
  const KWTCGameData& game = Game();
  for (int sy = 0; sy < gridRows_; ++sy) {
    for (int sx = 0; sx < gridColumns_; ++sx) {
      int firstColumn = 0;
      int firstRow = 0;
      int lastColumn = 0;
      int lastRow = 0;
      SectorBounds(sx, sy, firstColumn, firstRow, lastColumn, lastRow);
      int sea = 0;
      int land = 0;
      for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
          // Two separate tests, so the two percentages need not add up to 100.
          if (game.IsSeaCell(column, row)) ++sea;
          if (game.IsLandRegionCell(column, row)) ++land;
        }
      }
      const int cells = CellsOf(sx, sy);
      // Rounded down and at most 100, so it fits the byte: 20 sea cells of 64 give 31.
      seaMeasures_[SectorIndex(sx, sy)] = static_cast<std::uint8_t>(sea * 100 / cells);
      landMeasures_[SectorIndex(sx, sy)] = static_cast<std::uint8_t>(land * 100 / cells);
    }
  }
}

void KWTCAISectorMap::UpdateZones(int country) {
  KWTCGameData& game = Game();
  // Set ahead of the early returns, which fill both zones completely; only the cell by cell path
  // below clears it.
  moveZoneFull_ = true;
  if (country < 0 || country >= kCountryCount) {
    std::fill(moveZone_.begin(), moveZone_.end(), 0xFF);
    std::fill(attackZone_.begin(), attackZone_.end(), 0xFF);
    return;
  }
  // A user country played by the computer keeps to its own, ownerless and allied ground, and may
  // go onto hostile ground, but never onto the ground of a country it is at peace with.
  const bool userRule = game.IsHumanCountry(country);
  const int mode = userRule ? kZoneModeOwnGround : game.GetCountry(country).zoneMode;
  if (mode != kZoneModeOwnGround && mode != kZoneModeAlliedGround) {
    std::fill(moveZone_.begin(), moveZone_.end(), 0xFF);
    std::fill(attackZone_.begin(), attackZone_.end(), 0xFF);
    return;
  }
  moveZoneFull_ = false;
  std::fill(moveZone_.begin(), moveZone_.end(), 0);
  std::fill(attackZone_.begin(), attackZone_.end(), 0);
  // Writes straight into the attack zone's bytes, so the vector must not be resized while the
  // marker is in use.
  KWTCZoneBitMarker borderMarker(attackZone_.data(), &game);
  for (int row = 0; row < height_; ++row) {
    for (int column = 0; column < width_; ++column) {
      const int owner = game.FindCell(column, row)->territory;
      bool inZone;
      // The order of the tests matters: ownerless and own ground is settled before owner - 1 is
      // used as a country, and allied ground before hostile ground.
      if (owner == 0 || owner == country + 1) {
        inZone = true;
      } else if (game.IsAllied(owner - 1, country) || owner == kCiviliansCountry + 1) {
        // The civilians' ground is treated like allied ground: closed in the own-ground mode,
        // unless the rule for user countries applies.
        inZone = mode == kZoneModeAlliedGround || userRule;
      } else if (game.IsHostile(country, owner - 1)) {
        inZone = userRule;
      } else {
        inZone = false;
      }
      if (!inZone) continue;
      const int bit = column + row * kZoneRowCells;
      // Bits are only ever added in this loop, so what the border marker has set around an earlier
      // cell survives.
      moveZone_[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(1u << (bit % 8));
      attackZone_[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(1u << (bit % 8));
      // Only cells that are in the zone themselves spread, and only in the allied-ground mode;
      // otherwise the attack zone equals the move zone.
      if (mode == kZoneModeAlliedGround && game.FindOccupancy(column, row)->borderBits != 0) {
        borderMarker.Scan(column, row, kBorderAttackRadius);
      }
    }
  }
}

// ============================== After a move ==============================

void KWTCAISectorMap::MoveTroop(int country, int troop, int oldColumn, int oldRow, int oldLevel, int layer, int kind) {
  const KWTCGameData& game = Game();
  if (country < 0 || country >= kCountryCount || troop < 0 || troop >= kTroopSlotCount) return;
  const KWTCTroop& record = game.GetTroop(country, troop);
  // The caller passes the level from before the move, while the troop's record must already hold
  // the new position and strength. Layer and kind have to be those it was counted under.
  const int before = (oldLevel + 1) / 2;
  int after = 0;
  // Stays -1 when the troop has left the map or is in production; then its old share is removed
  // and nothing is added.
  int newSector = -1;
  if (record.IsOnMap() && !record.IsInProduction() && record.column < width_ && record.row < height_) {
    after = (record.GetStrengthLevel(&game) + 1) / 2;
    newSector = SectorIndex(record.column / kSectorCells, record.row / kSectorCells);
  }
  int oldSector = -1;
  if (oldColumn >= 0 && oldColumn < width_ && oldRow >= 0 && oldRow < height_) {
    oldSector = SectorIndex(oldColumn / kSectorCells, oldRow / kSectorCells);
  }
  // Within one sector only the difference is booked: level 9 falling to 6 gives 3 - 5 = -2. If
  // both sectors are -1, the test of newSector below stops the update.
  if (newSector == oldSector) {
    after -= before;
  } else if (oldSector >= 0) {
    AddStrength(kSideOwn, oldSector, layer, kind, -before);
    AddStrength(kSideOwnAndAllied, oldSector, layer, kind, -before);
  }
  if (after != 0 && newSector >= 0) {
    // Side 1 includes the own troops, so each change goes to both sides to keep them in step.
    AddStrength(kSideOwn, newSector, layer, kind, after);
    AddStrength(kSideOwnAndAllied, newSector, layer, kind, after);
  }
}
