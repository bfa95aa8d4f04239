// The acting troop: the three ways of making a troop acting, its movement range marks and the end of its order.
#include "model/game_data.h"
#include "model/map/map_bit_mask.h"
#include "model/map/map_cell.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/turns/victory.h"
#include "model/ui/screen_port.h"
#include "model/ui/ui_messages.h"

namespace {

// Cell marks of an order that go when it ends (all but flashing, 0x0080, 0x1000 and the march choice).
constexpr std::uint16_t kOrderMarks = 0xcf3f;
// Wiped and set anew by each RefreshMoveRange; IsMoveRangeCell accepts a cell with at least one of
// these bits. They are also part of kOrderMarks, so the end of an order removes them.
constexpr std::uint16_t kMoveRangeMarks = 0x000b;
// Likewise contained in kOrderMarks; RefreshMoveRange leaves these bits alone.
constexpr std::uint16_t kTargetMarks = 0x0c04;

// The range test comes first, as actingCountry may hold a number that is no country and must not
// reach GetCountry.
bool TakesPartInPlay(const KWTCGameData& game, int country) {
  if (country < 0 || country >= kCountryCount) return false;
  const KWTCCountry& record = game.GetCountry(country);
  std::uint16_t inPlay = record.inPlayState;
  return record.participation != kCountryAbsent && inPlay == 1;
}

}  // namespace

// Shared start of all three ways of making a troop acting. It drops the former order's route,
// reactions and pending checks but leaves cell marks, both range pointers and actingFlag to the
// callers.
void KWTCGameData::ResetOrderState(int country, int troop) {
  reactedTroops.clear();
  orderEffects.lossesChanged = 0;
  pendingChecks = 0;
  battleCountry = kNoBattleCountry;
  ambushStop = KWTCAmbushStop{};
  interception = KWTCInterceptionState{};
  routeCells.clear();
  waypoints.clear();
  marchCells.clear();
  actingCountry = country;
  actingTroop = troop;
}

void KWTCGameData::SelectTroop(int country, int troop, bool fromSelection) {
  if (fromSelection) {
    // Nothing to select from an empty selection list.
    if (selectionList.empty() || progress == nullptr) return;
    // The selection replaces both arguments: the country whose turn it is and the first troop in
    // the list.
    country = progress->currentCountry;
    troop = selectionList.front();
  }
  ResetOrderState(country, troop);
  gameUnchanged = 0;
  computerOrder = 0;
  actingFlag = 1;
  if (KWTCScreenPort* port = GetScreenPort()) port->PostSelectTroop(country, troop);

  // The previous order's range is replaced, whether or not that order was finished.
  moveRange = nullptr;
  // Frees the range of the previous order, which is why moveRange, a plain pointer that may refer
  // to it, is cleared before.
  actingRange = std::make_unique<KWTCMoveRange>(country, troop, this);
  if (IsFeatureOn(kRuleReactionZones)) actingRange->secondMap = true;

  KWTCTroop& record = GetTroop(country, troop);
  const bool canMove = CanTroopMove(country, troop, 0);
  if (marchSelectionMode != 0) {
    actingRange->markTroops = false;
    // While a march is being chosen, all the fuel counts as allowance, not just the move points of
    // one turn.
    firstAllowance = record.fuel;
  } else {
    actingRange->markTroops = true;
    // A troop that cannot move still gets a range, with allowance 0.
    firstAllowance = canMove ? record.GetMovePoints(this) : 0;
  }
  secondAllowance =
      (marchSelectionMode == 0 && IsFeatureOn(kRuleSecondMove) && canMove) ? record.GetAltMovePoints(this) : 0;

  const int column = record.column;
  const int row = record.row;
  SetCellMark(column, row, kMarkActingTroop);
  // Asks whether at least one of the three lowest bits is set.
  if ((record.keyTroopBits & 0x07) != 0) {
    // The key troop's banner spills over the cells of its row (and, zoomed out, the rows beside).
    for (int c = 0; c < mapHeader.width; ++c) {
      MarkCellForRedraw(c, row);
      if (zoom == 0) {
        if (row > 0) MarkCellForRedraw(c, row - 1);
        if (row + 1 < mapHeader.height) MarkCellForRedraw(c, row + 1);
      }
    }
  }
  if (record.marching == 1) MarkMarchRoute();

  moveRange = actingRange.get();
  SetCellMark(column, row, kMarkRouteEnd);
  // Comes last because it reads actingRange, both allowances and the acting troop set above.
  RefreshMoveRange(0);
}

// Only names the troop: no range is built, and actingFlag and moveRange keep their values.
void KWTCGameData::SetActingTroop(int country, int troop) {
  ResetOrderState(country, troop);
  computerOrder = 0;
}

// The range stays the caller's: only a plain pointer is kept, so the object must live until
// EndOrderCommon clears it. RefreshMoveRange works on actingRange and does not use this one.
void KWTCGameData::SetComputerActingTroop(int country, int troop, KWTCMoveRange* range) {
  ResetOrderState(country, troop);
  computerOrder = 1;
  actingFlag = 1;
  computerStopMode = 0;
  moveRange = range;
}

// Marks what is left after spending part of both allowances. With allowances 6 and 10 and 4 spent,
// the first range covers 0 to 2 and the second 3 to 6.
void KWTCGameData::RefreshMoveRange(int spent) {
  int first = firstAllowance - spent;
  // Used up is -1, not 0, so the second range can start at first + 1 = 0: with 7 spent of 6 and 10
  // it covers 0 to 3.
  if (first < 0) first = -1;
  int second = secondAllowance - spent;
  if (second < 0) second = 0;
  // Done before the test for a range, so old marks vanish even when there is nothing new to mark.
  ClearCellMarks(kMoveRangeMarks);
  if (actingRange == nullptr) return;

  KWTCMoveRange& range = *actingRange;
  if (CanAirDrop(actingCountry, actingTroop)) {
    range.budget = 0;
    range.Compute();
    range.MarkFirstRange(0, 0);
  } else {
    // One computation with the larger budget serves both ranges.
    range.budget = first > second ? first : second;
    range.Compute();
    if (secondAllowance > firstAllowance) {
      if (first >= 0) range.MarkFirstRange(0, first);
      range.MarkSecondRange(first + 1, second);
    } else {
      range.MarkFirstRange(0, first);
    }
  }
  range.MarkReactionCells();
  // Runs after the marking calls, since it takes away marks they may have set.
  range.UnmarkBlockedCells();
  PostMapRefresh();
}

void KWTCGameData::ResetMoveRange() { RefreshMoveRange(0); }

void KWTCGameData::PostMapRefresh() {
  KWTCScreenPort* port = GetScreenPort();
  HWND mapWindow = port != nullptr ? port->GetMapWindow() : nullptr;
  if (mapWindow != nullptr) PostRequest(mapWindow, KWTM_MapRefresh, 0, 0, nullptr);
}

// Common end of both finishing ways. Elimination is checked only if the order left something
// pending, and its result joins the flags that decide whether the other camps' sight is computed
// again.
void KWTCGameData::EndOrderCommon(std::uint8_t pending) {
  std::uint8_t found = pending;
  if (pending != 0) found |= CheckElimination(true);
  // Troops lost or weakened: the other camps see no longer what those troops saw.
  if ((found & kPendingTroopLossTest) != 0) RecomputeOthersSight();
  ClearCellMarks(kOrderMarks);
  // Cleared before the range is freed, as it may point to that same object.
  moveRange = nullptr;
  actingRange.reset();
  UpdateDetectionMarks();
  if (redrawMask != nullptr) redrawMask->Fill();
}

// Both change flags are cleared even without a screen port, so they do not carry over to the next
// order.
void KWTCGameData::PostResultsIfChanged(KWTCScreenPort* port, std::uint8_t pending) {
  if (orderEffects.lossesChanged != 0 || pending != 0) {
    if (port != nullptr) port->PostResultsRefresh();
    orderEffects.lossesChanged = 0;
  }
  statisticsChanged = 0;
}

void KWTCGameData::EndOrderTurnCheck() {
  // A user whose country the order put out of the game leaves the action phase.
  if (IsStopRequested() || !TakesPartInPlay(*this, actingCountry)) SignalHumanTurnEnd(1);
  // Cleared only after the turn check above, in every case.
  actingFlag = 0;
}

// The pending checks are read once at the start, so clean-up and results refresh go by the same
// value. The turn check stays last, after marks, ranges and panels are dealt with.
void KWTCGameData::FinishTroopAction() {
  const std::uint8_t pending = pendingChecks;
  EndOrderCommon(pending);
  KWTCScreenPort* port = GetScreenPort();
  if (port != nullptr) {
    port->PostInfoPanelReset();
  }
  PostMapRefresh();
  if (port != nullptr) {
    port->PostPanelTroopRefresh();
    port->PostTroopListRefresh();
    port->PostPanelHexRefresh();
    if (!IsStopRequested()) port->PostPanelTerrainEffect(1);
    port->PostCountryInfoRefresh();
  }
  PostResultsIfChanged(port, pending);
  if (port != nullptr) port->PostConditionRefresh();
  EndOrderTurnCheck();
}

void KWTCGameData::FinishListTroopAction() { FinishTroopAction(); }

// Makes the same state changes and turn check as FinishTroopAction, but calls RedrawView in place
// of most of the single panel requests.
void KWTCGameData::FinishTroopActionQuiet() {
  const std::uint8_t pending = pendingChecks;
  EndOrderCommon(pending);
  KWTCScreenPort* port = GetScreenPort();
  if (port != nullptr) {
    port->RedrawView();
    if (!IsStopRequested()) port->PostPanelTerrainEffect(1);
  }
  PostResultsIfChanged(port, pending);
  EndOrderTurnCheck();
}

// Only the latest struck troop is remembered, while marks set on earlier cells remain.
void KWTCGameData::SetExplosionMark(int column, int row, int country, int troop) {
  SetCellMark(column, row, kMarkExplosion);
  struckCountry = country;
  struckTroop = troop;
}

bool KWTCGameData::IsMoveRangeCell(int column, int row) const {
  return (GetCellMark(column, row) & kMoveRangeMarks) != 0;
}

bool KWTCGameData::IsTargetMarkCell(int column, int row) const {
  return (GetCellMark(column, row) & kTargetMarks) != 0;
}

void KWTCGameData::ClearMenuTroops() { menuTroops.clear(); }

int KWTCGameData::AddMenuTroop(int country, int troop) {
  const int index = static_cast<int>(menuTroops.size());
  // Packs the troop above the country: troop 5 of country 2 becomes 5 × 65536 + 2 = 327682. The
  // returned index is valid until ClearMenuTroops.
  menuTroops.push_back(static_cast<std::int32_t>((static_cast<std::uint32_t>(troop) << 16) |
                                                 (static_cast<std::uint32_t>(country) & 0xffffu)));
  return index;
}

bool KWTCGameData::GetMenuTroop(int index, int& country, int& troop) const {
  if (index < 0 || index >= static_cast<int>(menuTroops.size())) return false;
  // Unpacked as unsigned, so the shift brings in zeros and a troop number with its top bit set
  // does not turn negative.
  const std::uint32_t entry = static_cast<std::uint32_t>(menuTroops[static_cast<std::size_t>(index)]);
  country = static_cast<int>(entry & 0xffffu);
  troop = static_cast<int>(entry >> 16);
  return true;
}
