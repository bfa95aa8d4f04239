// Movement range: marking troops and zones of control, stop marks, and the cell marks of the map.
#include <algorithm>

#include "model/game_data.h"
#include "model/map/stacking_layers.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

namespace {
constexpr std::uint16_t kMarksReachable = kMarkFirstMove | kMarkReactionZone | kMarkSecondMove;

bool TakesPartInPlay(const KWTCCountry& record) {
  return record.participation != kCountryAbsent && record.inPlayState == 1;
}

}  // namespace

void KWTCMoveRange::MarkTroops(int nearDistance, bool far) const {
  const bool stacking = IsStackingLayersOn();
  const bool zones = IsRuleSwitchOn(kRuleZonesOfControl);
  const bool zonesNeedAttack = IsRuleSwitchOn(kRuleZoneNeedsAttack);
  const bool reactions = IsRuleSwitchOn(kRuleReactionZones);
  std::uint32_t* flags = flags_;
  for (int other = 0; other < kCountryCount; ++other) {
    if (!TakesPartInPlay(game_->GetCountry(other))) continue;
    std::uint32_t relation = kRangeEnemy;
    std::uint32_t layerBit = kRangeEnemyInLayer;
    if (other == country) {
      relation = kRangeOwn;
      layerBit = kRangeOwnInLayer;
    } else if (game_->IsAllied(country, other)) {
      relation = kRangeAllied;
      layerBit = kRangeAlliedInLayer;
    }
    const bool enemy = relation == kRangeEnemy;
    // The strength of a zone depends only on whether the enemy can attack the mover; enemies of
    // the same weapon, loaded slots and exhaustion answer alike, so one answer serves them all.
    int lastWeapon = -1;
    unsigned lastLoaded = 0;
    bool lastRested = false;
    bool lastStrong = false;
    const int count = game_->GetTroopCount(other);
    for (int index = 0; index < count; ++index) {
      if (other == country && index == troop) continue;
      const KWTCTroop& record = game_->GetTroop(other, index);
      if (!record.IsOnMap() || (record.flags & (kTroopInProduction | kTroopNotStanding)) != 0) continue;
      const int at = IndexOf(record.column, record.row);
      if (at < 0) continue;
      if (nearDistance >= 0) {
        const int rows = record.row - startRow;
        const int columns = record.column - startColumn;
        // Outside the box around the disc the troop is far for certain.
        const bool outside = rows > nearDistance || -rows > nearDistance || columns > nearDistance + 1 ||
                             -columns > nearDistance + 1 ||
                             GetHexDistance(startColumn, startRow, record.column, record.row) > nearDistance;
        if (outside != far) continue;
      }
      if (enemy && !game_->IsTroopVisible(country, other, index)) continue;
      const KWTCWeapon& weapon = record.GetWeaponRecord(game_);
      const int troopLayer = weapon.GetLayer();
      const std::uint32_t inLayer = !stacking ? layerBit : troopLayer < kCellLayerCount ? layerBit << troopLayer : 0;
      flags[at] |= relation | inLayer;
      if (!enemy) continue;
      bool strong = false;
      if (zones) {
        strong = true;
        if (zonesNeedAttack) {
          unsigned loaded = 0;
          for (int slot = 0; slot < kArmsSlotCount; ++slot) {
            if (weapon.HasArms(slot) && record.ammunition[slot] > 0) loaded |= 1u << slot;
          }
          const bool rested = record.IsNotExhausted();
          if (record.weapon != lastWeapon || loaded != lastLoaded || rested != lastRested) {
            lastWeapon = record.weapon;
            lastLoaded = loaded;
            lastRested = rested;
            lastStrong = record.CanAttackKind(targetKind, game_);
          }
          strong = lastStrong;
        }
      }
      const std::uint32_t zone = strong ? kRangeHardZone : kRangeSoftZone;
      for (int direction = 0; direction < kHexDirectionCount; ++direction) {
        const int neighbour = NeighbourIndex(at, direction);
        if (neighbour >= 0) flags[neighbour] |= zone;
      }
      if (stacking && strong) flags[at] |= kRangeHardZone;
      if (reactions && layer >= 0 && layer < kLayerCount && weapon.reactionValues[layer] > 0) {
        int radius = std::min<int>(record.GetMaxRange(layer, false, game_), weapon.reactionValues[layer]);
        if (concealment > 0) radius = std::min(radius, static_cast<int>(concealment));
        MarkReactionRadius(record.column, record.row, radius);
      }
    }
  }
}

void KWTCMoveRange::MarkReactionRadius(int column, int row, int radius) const {
  if (radius < 0) return;
  for (int r = std::max(0, row - radius); r <= std::min(height_ - 1, row + radius); ++r) {
    for (int c = std::max(0, column - radius - 1); c <= std::min(width_ - 1, column + radius + 1); ++c) {
      const int index = IndexOf(c, r);
      if (index >= 0 && GetHexDistance(column, row, c, r) <= radius)
        flags_[static_cast<std::size_t>(index)] |= kRangeReactionZone;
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
  if (costs_ == nullptr) return;
  const int shift = MoverLayerShift();
  const KWTCMoveStopTests& tests = GetMoveStopTests();
  for (int index = 0; index < cellCount_; ++index) {
    if (costs_[static_cast<std::size_t>(index)] < 0) continue;
    const std::uint32_t word = FlagAt(index);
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
    if (stop) flags_[static_cast<std::size_t>(index)] |= kRangeStopMark;
  }
}

void KWTCMoveRange::MarkRange(int low, int high, std::uint16_t mark) {
  game_->ClearCellMarks(mark);
  if (costs_ == nullptr) return;
  for (int index = 0; index < cellCount_; ++index) {
    const int cost = costs_[static_cast<std::size_t>(index)];
    if (cost < low || cost > high) continue;
    const KWTCHexPos at = PositionOf(index);
    game_->SetCellMark(at.column, at.row, mark);
  }
}

void KWTCMoveRange::MarkFirstRange(int low, int high) { MarkRange(low, high, kMarkFirstMove); }

void KWTCMoveRange::MarkSecondRange(int low, int high) { MarkRange(low, high, kMarkSecondMove); }

void KWTCMoveRange::UnmarkBlockedCells() {
  if (flags_ == nullptr) return;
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
  if (flags_ == nullptr) return;
  CompleteMarks();
  for (int index = 0; index < cellCount_; ++index) {
    if ((FlagAt(index) & kRangeReactionZone) == 0) continue;
    const KWTCHexPos at = PositionOf(index);
    if ((game_->GetCellMark(at.column, at.row) & (kMarkFirstMove | kMarkSecondMove)) == 0) continue;
    game_->ClearCellMark(at.column, at.row, kMarkFirstMove | kMarkSecondMove);
    game_->SetCellMark(at.column, at.row, kMarkReactionZone);
  }
}
