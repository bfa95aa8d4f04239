// Movement range: marking troops and zones of control, stop marks, and the cell marks of the map.
#include <algorithm>
#include <cstring>

#include "model/game_data.h"
#include "model/map/stacking_layers.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

namespace {
constexpr std::uint16_t kMarksReachable = kMarkFirstMove | kMarkReactionZone | kMarkSecondMove;

bool TakesPartInPlay(const KWTCCountry& record) {
  return record.participation != kCountryAbsent && record.inPlayState == 1;
}

}  // namespace

// What marking the troops of one range needs to know: the rules, each country's relation to the
// mover, and the last answer of whether an enemy can attack the mover.
struct KWTCRangeMarking {
  bool stacking = false;
  bool zones = false;
  bool zonesNeedAttack = false;
  bool reactions = false;
  bool takesPart[kCountryCount] = {};
  std::uint32_t relation[kCountryCount] = {};
  std::uint32_t layerBit[kCountryCount] = {};
  // The strength of a zone depends only on whether the enemy can attack the mover; enemies of
  // the same weapon, loaded slots and exhaustion answer alike, so one answer serves them all.
  int lastCountry = -1;
  int lastWeapon = -1;
  unsigned lastLoaded = 0;
  bool lastRested = false;
  bool lastStrong = false;
};

namespace {

void PrepareMarking(const KWTCGameData& game, int country, KWTCRangeMarking& marking) {
  marking.stacking = IsStackingLayersOn();
  marking.zones = IsRuleSwitchOn(kRuleZonesOfControl);
  marking.zonesNeedAttack = IsRuleSwitchOn(kRuleZoneNeedsAttack);
  marking.reactions = IsRuleSwitchOn(kRuleReactionZones);
  for (int other = 0; other < kCountryCount; ++other) {
    marking.takesPart[other] = TakesPartInPlay(game.GetCountry(other));
    marking.relation[other] = kRangeEnemy;
    marking.layerBit[other] = kRangeEnemyInLayer;
    if (other == country) {
      marking.relation[other] = kRangeOwn;
      marking.layerBit[other] = kRangeOwnInLayer;
    } else if (game.IsAllied(country, other)) {
      marking.relation[other] = kRangeAllied;
      marking.layerBit[other] = kRangeAlliedInLayer;
    }
  }
}

// A troop that stands on the map and is marked (not in production, aboard, stored or off the map).
bool IsStanding(const KWTCTroop& record) {
  return record.IsOnMap() && (record.flags & (kTroopInProduction | kTroopNotStanding)) == 0;
}

}  // namespace

void KWTCMoveRange::MarkTroop(int other, int index, const KWTCTroop& record, KWTCRangeMarking& marking) const {
  const std::uint32_t relation = marking.relation[other];
  const bool enemy = relation == kRangeEnemy;
  if (enemy && !game_->IsTroopVisible(country, other, index)) return;
  const int at = IndexOf(record.column, record.row);
  const KWTCWeapon& weapon = record.GetWeaponRecord(game_);
  const int troopLayer = weapon.GetLayer();
  const std::uint32_t layerBit = marking.layerBit[other];
  const std::uint32_t inLayer = !marking.stacking              ? layerBit
                                : troopLayer < kCellLayerCount ? layerBit << troopLayer
                                                               : 0;
  Touch(at);
  cells_[at].flags |= relation | inLayer;
  if (!enemy) return;
  bool strong = false;
  if (marking.zones) {
    strong = true;
    if (marking.zonesNeedAttack) {
      unsigned loaded = 0;
      for (int slot = 0; slot < kArmsSlotCount; ++slot) {
        if (weapon.HasArms(slot) && record.ammunition[slot] > 0) loaded |= 1u << slot;
      }
      const bool rested = record.IsNotExhausted();
      if (other != marking.lastCountry || record.weapon != marking.lastWeapon || loaded != marking.lastLoaded ||
          rested != marking.lastRested) {
        marking.lastCountry = other;
        marking.lastWeapon = record.weapon;
        marking.lastLoaded = loaded;
        marking.lastRested = rested;
        marking.lastStrong = record.CanAttackKind(targetKind, game_);
      }
      strong = marking.lastStrong;
    }
  }
  const std::uint32_t zone = strong ? kRangeHardZone : kRangeSoftZone;
  for (int direction = 0; direction < kHexDirectionCount; ++direction) {
    const int neighbour = NeighbourIndex(at, direction);
    if (neighbour < 0) continue;
    Touch(neighbour);
    cells_[neighbour].flags |= zone;
  }
  if (marking.stacking && strong) cells_[at].flags |= kRangeHardZone;
  if (marking.reactions && layer >= 0 && layer < kLayerCount && weapon.reactionValues[layer] > 0) {
    int radius = std::min<int>(record.GetMaxRange(layer, false, game_), weapon.reactionValues[layer]);
    if (concealment > 0) radius = std::min(radius, static_cast<int>(concealment));
    MarkReactionRadius(record.column, record.row, radius);
  }
}

void KWTCMoveRange::MarkTroops(int nearDistance, bool far) const {
  KWTCRangeMarking marking;
  PrepareMarking(*game_, country, marking);
  if (nearDistance >= 0 && !far) {
    // Near the start, the cells' occupants find the troops with less reading than a walk over
    // every troop, as long as the cells around the start are fewer than the troops.
    long troops = 0;
    for (int other = 0; other < kCountryCount; ++other) {
      if (marking.takesPart[other]) troops += game_->GetTroopCount(other);
    }
    const long disc = 3L * nearDistance * (nearDistance + 1L) + 1;
    if (disc <= troops) {
      MarkTroopsAround(nearDistance, -1, marking);
      return;
    }
  }
  for (int other = 0; other < kCountryCount; ++other) {
    if (!marking.takesPart[other]) continue;
    const int count = game_->GetTroopCount(other);
    for (int index = 0; index < count; ++index) {
      if (other == country && index == troop) continue;
      const KWTCTroop& record = game_->GetTroop(other, index);
      if (!IsStanding(record) || IndexOf(record.column, record.row) < 0) continue;
      if (nearDistance >= 0) {
        const int rows = record.row - startRow;
        const int columns = record.column - startColumn;
        // Outside the box around the disc the troop is far for certain.
        const bool outside = rows > nearDistance || -rows > nearDistance || columns > nearDistance + 1 ||
                             -columns > nearDistance + 1 ||
                             GetHexDistance(startColumn, startRow, record.column, record.row) > nearDistance;
        if (outside != far) continue;
      }
      MarkTroop(other, index, record, marking);
    }
  }
}

void KWTCMoveRange::MarkNextRing() const {
  KWTCRangeMarking marking;
  PrepareMarking(*game_, country, marking);
  long troops = 0;
  for (int other = 0; other < kCountryCount; ++other) {
    if (marking.takesPart[other]) troops += game_->GetTroopCount(other);
  }
  const int distance = markedRadius_ + 1;
  // A ring of more cells than there are troops: the walk over the troops reads less.
  if (6L * distance > troops) {
    CompleteMarks();
    return;
  }
  MarkTroopsAround(distance, distance - 1, marking);
  markedRadius_ = distance;
}

void KWTCMoveRange::MarkTroopsAround(int nearDistance, int innerDistance, KWTCRangeMarking& marking) const {
  const int firstRow = std::max(0, startRow - nearDistance);
  const int lastRow = std::min(height_ - 1, startRow + nearDistance);
  for (int row = firstRow; row <= lastRow; ++row) {
    // The row's cells within the distance, less those within the inner distance: the columns
    // before the inner span, then those after it.
    const KWTCHexRowSpan outer = GetHexRowSpan(startColumn, startRow, nearDistance, row);
    const KWTCHexRowSpan inner = innerDistance >= 0 ? GetHexRowSpan(startColumn, startRow, innerDistance, row)
                                                    : KWTCHexRowSpan{outer.last + 1, outer.last};
    const KWTCHexRowSpan parts[2] = {{outer.first, std::min(outer.last, inner.first - 1)},
                                     {std::max(outer.first, inner.last + 1), outer.last}};
    for (const KWTCHexRowSpan& part : parts) {
      const int lastColumn = std::min(part.last, width_ - 1);
      for (int column = std::max(part.first, 0); column <= lastColumn; ++column) {
        const int at = IndexOf(column, row);
        if (at < 0) continue;
        const KWTCCellOccupancy& cell = game_->occupancy[static_cast<std::size_t>(at)];
        // Most cells hold no troop: their six layers are tested at once.
        static_assert(sizeof cell.standingCountry == 12);
        std::uint64_t firstLayers = 0;
        std::uint32_t lastLayers = 0;
        std::memcpy(&firstLayers, &cell.standingCountry[0], sizeof firstLayers);
        std::memcpy(&lastLayers, &cell.standingCountry[4], sizeof lastLayers);
        if ((firstLayers | lastLayers) == 0) continue;
        // Every layer as stored, whatever the stacking rule: each troop is taken from its own
        // record, and only where that record places it, so a stale or repeated entry marks nothing new.
        for (int cellLayer = 0; cellLayer < kCellLayerCount; ++cellLayer) {
          const int other = cell.standingCountry[cellLayer] - 1;
          if (other < 0 || other >= kCountryCount || !marking.takesPart[other]) continue;
          const int index = cell.standingTroop[cellLayer];
          if (index >= game_->GetTroopCount(other) || (other == country && index == troop)) continue;
          const KWTCTroop& record = game_->GetTroop(other, index);
          if (IsStanding(record) && record.column == column && record.row == row)
            MarkTroop(other, index, record, marking);
        }
      }
    }
  }
}

void KWTCMoveRange::MarkReactionRadius(int column, int row, int radius) const {
  if (radius < 0) return;
  for (int r = std::max(0, row - radius); r <= std::min(height_ - 1, row + radius); ++r) {
    for (int c = std::max(0, column - radius - 1); c <= std::min(width_ - 1, column + radius + 1); ++c) {
      const int index = IndexOf(c, r);
      if (index < 0 || GetHexDistance(column, row, c, r) > radius) continue;
      Touch(index);
      cells_[static_cast<std::size_t>(index)].flags |= kRangeReactionZone;
    }
  }
}

bool KWTCMoveRange::CanBoardOrStoreAt(int column, int row) const {
  if (troop < 0) return false;
  const KWTCMoveStopTests& tests = GetMoveStopTests();
  if (tests.canBoard != nullptr && tests.canBoard(*game_, country, troop, column, row)) return true;
  return tests.canStore != nullptr && tests.canStore(*game_, country, troop, column, row);
}

void KWTCMoveRange::MarkStopHexes(bool plain) {
  if (cells_ == nullptr) return;
  const int shift = MoverLayerShift();
  const KWTCMoveStopTests& tests = GetMoveStopTests();
  // Every reached cell was written by this range; the list grows while marks are completed, but
  // only by cells that were not reached.
  for (std::size_t k = 0; k < touchedCells_->size(); ++k) {
    const int index = (*touchedCells_)[k];
    const int cost = cells_[static_cast<std::size_t>(index)].cost;
    if (cost < 0) continue;
    // A cell reached below the marked distance lies within it, where the flag word is whole.
    const std::uint32_t word = marksComplete_ || cost < markedRadius_ ? WordAt(index) : FlagAt(index);
    const KWTCHexPos at = PositionOf(index);
    bool stop = false;
    if ((word & kRangeStartCell) != 0) {
      stop = true;
    } else if ((word & (kRangeOwnInLayer << shift)) != 0) {
      stop = plain || CanBoardOrStoreAt(at.column, at.row);
    } else if ((word & (kRangeAlliedInLayer << shift)) != 0) {
      stop = !plain && troop >= 0 && tests.canStore != nullptr &&
             tests.canStore(*game_, country, troop, at.column, at.row);
    } else {
      stop = (word & (kRangeEnemyInLayer << shift)) == 0;
    }
    if (stop) cells_[static_cast<std::size_t>(index)].flags |= kRangeStopMark;
  }
}

void KWTCMoveRange::MarkRange(int low, int high, std::uint16_t mark) {
  game_->ClearCellMarks(mark);
  if (cells_ == nullptr) return;
  for (int index = 0; index < cellCount_; ++index) {
    const int cost = cells_[static_cast<std::size_t>(index)].cost;
    if (cost < low || cost > high) continue;
    const KWTCHexPos at = PositionOf(index);
    game_->SetCellMark(at.column, at.row, mark);
  }
}

void KWTCMoveRange::MarkFirstRange(int low, int high) { MarkRange(low, high, kMarkFirstMove); }

void KWTCMoveRange::MarkSecondRange(int low, int high) { MarkRange(low, high, kMarkSecondMove); }

void KWTCMoveRange::UnmarkBlockedCells() {
  if (cells_ == nullptr) return;
  CompleteMarks();
  const int shift = MoverLayerShift();
  for (int index = 0; index < cellCount_; ++index) {
    const std::uint32_t word = FlagAt(index);
    if ((word & kRangeStartCell) != 0) continue;
    const KWTCHexPos at = PositionOf(index);
    bool blocked = false;
    if ((word & ((kRangeOwnInLayer | kRangeAlliedInLayer) << shift)) != 0) {
      blocked = !CanBoardOrStoreAt(at.column, at.row);
    } else {
      blocked = (word & (kRangeEnemyInLayer << shift)) != 0;
    }
    if (blocked) game_->ClearCellMark(at.column, at.row, kMarksReachable);
  }
}

void KWTCMoveRange::MarkReactionCells() {
  if (cells_ == nullptr) return;
  CompleteMarks();
  for (int index = 0; index < cellCount_; ++index) {
    if ((FlagAt(index) & kRangeReactionZone) == 0) continue;
    const KWTCHexPos at = PositionOf(index);
    if ((game_->GetCellMark(at.column, at.row) & (kMarkFirstMove | kMarkSecondMove)) == 0) continue;
    game_->ClearCellMark(at.column, at.row, kMarkFirstMove | kMarkSecondMove);
    game_->SetCellMark(at.column, at.row, kMarkReactionZone);
  }
}
