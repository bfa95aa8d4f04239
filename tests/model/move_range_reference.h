// A movement range computed step by step as the game's rules state it, to check the fast one against.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/stacking_layers.h"
#include "model/movement/move_range.h"
#include "model/troops/troop.h"

namespace move_test {

// Takes its settings from a range that was made but need not be computed.
class ReferenceRange {
 public:
  // Keeps references to both arguments, so they must outlive this object. The map size is copied
  // here, while the settings are read again when Compute runs.
  ReferenceRange(KWTCGameState& game, const KWTCMoveRange& settings) : game_(game), s_(settings) {
    width_ = game.mapHeader.width;
    height_ = game.mapHeader.height;
    n_ = width_ * height_;
  }

  // Must run before TracePathAsWritten or the tables are read. The order matters: bridge exits
  // depend on the final step costs, and both Spread calls depend on costs, exits and troop flags
  // together.
  void Compute() {
    step_.assign(n_, 0);
    flags_.assign(n_, 0);
    exits_.assign(n_, 0xff);
    const int start = Index(s_.startColumn, s_.startRow);
    if (start >= 0) flags_[start] |= kRangeStartCell;
    for (int i = 0; i < n_; ++i) {
      const int column = i % width_;
      const int row = i / width_;
      if (s_.mode == kRangeModeWaterPath) {
        const KWTCMapCell& cell = game_.cells[i];
        const int t = cell.terrain;
        step_[i] = !cell.HasRiver() && (t == 29 || t == 30 || t == 39 || t == 40 || t == 43) ? 1 : 0;
      } else {
        step_[i] = game_.GetMoveCost(column, row, s_.moveType, true);
        if (s_.zoneRestriction != nullptr && !s_.zoneRestriction->InZone(column, row)) step_[i] = 0;
      }
    }
    const KWTCTroop* mover = game_.FindTroop(s_.country, s_.troop);
    if (s_.layer == 3) {
      const int group = mover != nullptr ? mover->GetWeaponRecord(&game_).GetGroundMoveGroup() : -1;
      // A wading troop skips the bridge loop, so a broken or hostile bridge keeps its terrain cost
      // for it instead of closing.
      const bool wades = (group == 3 || group == 4) && s_.weaponType == 35;
      for (const KWTCBuilding& b : game_.buildings) {
        if (!IsBridge(b.kind) || wades) continue;
        const int i = Index(b.column, b.row);
        if (i >= 0 && (!b.IsIntact() || Hostile(b))) step_[i] = 0;
      }
    }
    // In these layers a broken bridge stays open; only a hostile one closes the cell.
    if (s_.layer == 4 || s_.layer == 5) {
      for (const KWTCBuilding& b : game_.buildings) {
        const int i = Index(b.column, b.row);
        if (IsBridge(b.kind) && i >= 0 && Hostile(b)) step_[i] = 0;
      }
    }
    if (s_.layer == 3) {
      for (int k = 0; k < game_.GetBuildingCount(); ++k) {
        const KWTCBuilding& b = game_.buildings[k];
        const int i = Index(b.column, b.row);
        // Bit d opens side d, so 0x09 allows sides 0 and 3 only. Other cells keep 0xff. A bridge
        // closed above needs no exits, because its step of 0 already keeps everyone out.
        if (IsBridge(b.kind) && i >= 0 && step_[i] != 0) exits_[i] = static_cast<std::uint8_t>(game_.GetBridgeSides(k));
      }
    }
    if (s_.markTroops) MarkTroops();
    costs_ = Spread(false);
    if (s_.secondMap) second_ = Spread(true);
  }

  // The rule as written: the lowest-valued admissible neighbour, whatever it costs to come from it.
  bool TracePathAsWritten(int column, int row, std::vector<KWTCHexPos>& path, int limit) const {
    const std::vector<int>* map = &costs_;
    const int target = Index(column, row);
    if (target < 0) return false;
    // The second map is preferred when it reaches the target within the limit; -1 means no limit.
    // With costs 4 and 6, a limit of 5 picks the first map and a limit of 6 the second.
    if (!second_.empty() && second_[target] >= 0 && (limit == -1 || second_[target] <= limit)) map = &second_;
    if ((*map)[target] < 0) return false;
    int step = 0;
    KWTCHexPos current{column, row};
    int e = (*map)[target];
    // Walks backwards from the target to the start, the cell with value 0. The value falls at
    // every step, so the loop ends. A target equal to the start gives true and adds nothing.
    while (e != 0) {
      path.push_back(current);
      bool found = false;
      KWTCHexPos best{};
      for (int i = 0; i < 6; ++i) {
        // Only a strictly lower value replaces the best one, so the first of equal neighbours
        // wins. Reversing the scan on odd steps alternates which side wins ties.
        const int d = step % 2 == 0 ? i : 5 - i;
        const KWTCHexPos n = GetNeighbourHex({width_, height_}, current.column, current.row, d);
        if (n.column < 0) continue;
        const int h = (*map)[Index(n.column, n.row)];
        if (h < 0) continue;
        const int back = (d + 3) % 6;
        if (!CanLeave(n.column, n.row, back)) continue;
        // Spread never continues out of a hard zone cell, so a path can't pass through one. The
        // start, with value 0, is exempt.
        if (h != 0 && (Flags(n) & kRangeHardZone) != 0) continue;
        // e drops to the best value found so far. From 5 with a step of 2, a neighbour at 4 is
        // taken first, then one at 3 replaces it, though 4 + 2 overshoots.
        if (h + StepFrom(n, back, current) >= e && h < e) {
          best = n;
          e = h;
          found = true;
        }
      }
      if (!found) {
        path.clear();
        return false;
      }
      current = best;
      ++step;
    }
    // Cells were collected target first. Reversed, the path runs from the first cell after the
    // start to the target, so it should be passed in empty.
    std::reverse(path.begin(), path.end());
    return true;
  }

  int Index(int column, int row) const {
    return column >= 0 && column < width_ && row >= 0 && row < height_ ? row * width_ + column : -1;
  }
  std::uint32_t Flags(KWTCHexPos at) const { return flags_[Index(at.column, at.row)]; }
  // What the step from a cell across a side into the neighbour costs.
  int StepFrom(KWTCHexPos from, int d, KWTCHexPos to) const {
    const int i = Index(to.column, to.row);
    int s = step_[i];
    // The rail cost holds only if the rails of both cells meet at this side; otherwise the cost
    // without rail applies. A step of 0 stays 0, so a closed cell isn't reopened.
    if (s_.layer == 3 && game_.cells[i].HasRail() && !RailLink(from, d, to) && s != 0) {
      s = game_.GetMoveCost(to.column, to.row, s_.moveType, false);
    }
    return s;
  }

  std::vector<int> step_;
  std::vector<std::uint32_t> flags_;
  std::vector<std::uint8_t> exits_;
  std::vector<int> costs_;
  std::vector<int> second_;

 private:
  bool IsBridge(int kind) const {
    const int category = game_.terrains[kind].category;
    return category == 20 || category == 21;
  }
  bool Hostile(const KWTCBuilding& b) const { return b.owner != 0 && !game_.IsAllied(s_.country, b.owner - 1); }
  int LayerShift() const { return IsStackingLayersOn() ? s_.layer : 0; }
  unsigned RailBits(KWTCHexPos at) const {
    if (game_.FindOccupancy(at.column, at.row)->building != 0) return 0x3f;
    return game_.FindCell(at.column, at.row)->railSides;
  }
  bool RailLink(KWTCHexPos a, int d, KWTCHexPos b) const {
    return (RailBits(a) & (1u << d)) != 0 && (RailBits(b) & (1u << ((d + 3) % 6))) != 0;
  }

  void MarkTroops() {
    const bool stacking = IsStackingLayersOn();
    for (int k = 0; k < 8; ++k) {
      const KWTCCountry& c = game_.countries[k];
      if (c.participation == 0 || c.inPlayState != 1) continue;
      for (int t = 0; t < game_.GetTroopCount(k); ++t) {
        if (k == s_.country && t == s_.troop) continue;
        const KWTCTroop& troop = game_.GetTroop(k, t);
        if (!troop.IsOnMap() || (troop.flags & 0x400a) != 0 || (troop.flags & 0x40) != 0) continue;
        const int at = Index(troop.column, troop.row);
        if (at < 0) continue;
        // The second word gives each relation six layer bits: enemies from bit 0, own troops from
        // 6, allies from 12. An own troop in layer 3 sets 64 << 3, bit 9. Without stacking only
        // the lowest bit of the group is used.
        std::uint32_t relation = 0x02000000, second = 1;
        if (k == s_.country) {
          relation = 0x04000000;
          second = 64;
        } else if (game_.IsAllied(s_.country, k)) {
          relation = 0x08000000;
          second = 4096;
        }
        // An unseen enemy leaves no flag or zone, so the range runs on as if the cell were empty.
        if (relation == 0x02000000 && !game_.IsTroopVisible(s_.country, k, t)) continue;
        const KWTCWeapon& weapon = troop.GetWeaponRecord(&game_);
        flags_[at] |= relation | (stacking ? second << weapon.layer : second);
        if (relation != 0x02000000) continue;
        bool strong = false;
        if (IsRuleSwitchOn(1)) strong = IsRuleSwitchOn(2) ? troop.CanAttackKind(s_.targetKind, &game_) : true;
        for (int d = 0; d < 6; ++d) {
          const KWTCHexPos n = GetNeighbourHex({width_, height_}, troop.column, troop.row, d);
          if (n.column >= 0) flags_[Index(n.column, n.row)] |= strong ? kRangeHardZone : kRangeSoftZone;
        }
        // With stacking on, a mover in another layer may enter the enemy's own cell, so that cell
        // must stop it too.
        if (stacking && strong) flags_[at] |= kRangeHardZone;
        if (IsRuleSwitchOn(31) && weapon.reactionValues[s_.layer] > 0) {
          // The smallest limit wins: maximum range 5, reaction value 3 and concealment 2 give
          // radius 2. Concealment 0 sets no limit.
          int r = std::min<int>(troop.GetMaxRange(s_.layer, false, &game_), weapon.reactionValues[s_.layer]);
          if (s_.concealment > 0) r = std::min<int>(r, s_.concealment);
          for (int i = 0; i < n_; ++i) {
            if (GetHexDistance(troop.column, troop.row, i % width_, i / width_) <= r) flags_[i] |= kRangeReactionZone;
          }
        }
      }
    }
    for (int i = 0; i < n_; ++i) {
      const KWTCMapCell& cell = game_.cells[i];
      if (((cell.reactionMasks[0] | cell.reactionMasks[1]) >> LayerShift() & 1) != 0) flags_[i] |= kRangeReactionZone;
    }
  }

  bool CanLeave(int column, int row, int d) const {
    const KWTCHexPos n = GetNeighbourHex({width_, height_}, column, row, d);
    if (n.column < 0) return false;
    if (!game_.CanCrossSide(column, row, d)) return false;
    if (s_.moveType == 15 && !RailLink({column, row}, d, n)) return false;
    if ((exits_[Index(column, row)] & (1u << d)) == 0 ||
        (exits_[Index(n.column, n.row)] & (1u << ((d + 3) % 6))) == 0) {
      return false;
    }
    const std::uint32_t f = Flags(n);
    // Own and allied troops never block. With stacking on, an enemy blocks only its own layer.
    return (f & kRangeEnemy) == 0 || (IsStackingLayersOn() && (f & (1u << LayerShift())) == 0);
  }

  std::vector<int> Spread(bool second) {
    std::vector<int> value(n_, -1);
    const int start = Index(s_.startColumn, s_.startRow);
    if (start < 0) return value;
    value[start] = 0;
    std::deque<KWTCHexPos> queue{{s_.startColumn, s_.startRow}};
    const int order[6] = {0, 3, 5, 1, 4, 2};
    while (!queue.empty()) {
      const KWTCHexPos c = queue.front();
      queue.pop_front();
      // Read when the cell is taken out, not when queued, so a cell improved while waiting spreads
      // its latest value.
      const int v = value[Index(c.column, c.row)];
      for (const int d : order) {
        if (!CanLeave(c.column, c.row, d)) continue;
        const KWTCHexPos n = GetNeighbourHex({width_, height_}, c.column, c.row, d);
        const int ni = Index(n.column, n.row);
        // Only entering is tested, so a mover that starts inside a reaction zone can still leave
        // it.
        if (second && (flags_[ni] & kRangeReactionZone) != 0) continue;
        const int s = StepFrom(c, d, n);
        if (s == 0) continue;
        const int b = v + s;
        if (b > s_.budget) continue;
        if (value[ni] >= 0 && b >= value[ni]) continue;
        value[ni] = b;
        // A cell that uses up the budget is reached but not spread from. The same goes for a hard
        // zone cell below; the start is queued directly and escapes both tests.
        if (b >= s_.budget) continue;
        if ((flags_[ni] & kRangeHardZone) != 0) continue;
        queue.push_back(n);
      }
    }
    return value;
  }

  KWTCGameState& game_;
  const KWTCMoveRange& s_;
  int width_;
  int height_;
  int n_;
};

}  // namespace move_test
