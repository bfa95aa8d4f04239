// The merge dialog: the partner's machines after the merge and its fuel, experience and fatigue weighted by
// the machines of both troops.
#include "windows/merge_dialog.h"

#include <algorithm>

#include "model/game_state.h"
#include "model/weapons/weapon.h"

namespace {

// Works out how two troops look as machines are moved one at a time from the upper troop to the
// lower one, its partner. The constructor copies both troops, charges the route cost and records
// their starting values. Each button step calls Distribute, which recomputes everything from those
// starting values, so stepping back and forth gathers no rounding errors. The button states follow
// from the resulting counts.
KWTCMergeDialog::KWTCMergeStart StartOf(const KWTCTroop& troop) {
  KWTCMergeDialog::KWTCMergeStart start{};
  start.machines = troop.CountUnits();
  start.fuel = troop.fuel;
  start.experience = troop.experience;
  start.levelExperience = troop.levelExperience;
  start.fatigue = troop.fatigue;
  PackStrengths(troop.strengths, start.strengths);
  return start;
}

}  // namespace

KWTCMergeDialog::KWTCMergeDialog(tqCWindow* parent, int countryIndex, int troop, int partner, int column, int row)
    : KWTCMergeDialogBase(parent, countryIndex, "合流") {
  KWTCGameState& game = State();
  upper = game.GetTroop(countryIndex, troop);
  lower = game.GetTroop(countryIndex, partner);
  const int toMoveEnd = MergeRouteCost(Game(), upper, column, row);
  // The route to the partner counts as at least the route to the move's end. With costs 5 and 8, a
  // fuel of 40 drops to 35 and costDifference is 3.
  const int toPartner = std::max(toMoveEnd, MergeRouteCost(Game(), upper, lower.column, lower.row));
  // The clamp comes before the cast, since a negative value would wrap to a large unsigned one.
  upper.fuel = static_cast<std::uint16_t>(std::max(0, upper.fuel - toMoveEnd));
  costDifference = toPartner - toMoveEnd;
  upper.mission = KWTCTroopMission(0, 0, 0, 0, 0, 0);
  lower.mission = KWTCTroopMission(0, 0, 0, 0, 0, 0);
  // The starting values are taken after the fuel is charged, so Distribute must not charge that
  // part again.
  upperStart = StartOf(upper);
  lowerStart = StartOf(lower);
  // A full troop of the weapon is the most the partner may hold, never fewer than it has already.
  const int full = std::min<int>(upper.GetWeaponRecord(&game).machines, kMaxMachines);
  // With 7 machines in the partner, 5 in the other troop and a full troop of 10, the limit is 10.
  limit_ = std::max(lowerStart.machines, std::min(lowerStart.machines + upperStart.machines, full));
  Distribute(lowerStart.machines);
}

// Takes the partner's wanted total, which must not be below its starting count b; m is the number
// moved.
void KWTCMergeDialog::Distribute(int lowerMachines) {
  const int b = lowerStart.machines;
  const int m = lowerMachines - b;
  std::fill(std::begin(upper.strengths), std::end(upper.strengths), 0);
  std::fill(std::begin(lower.strengths), std::end(lower.strengths), 0);
  for (int i = 0; i < b; ++i) lower.strengths[i] = static_cast<std::uint8_t>(lowerStart.strengths[i]);
  for (int i = 0; i < m; ++i) lower.strengths[b + i] = static_cast<std::uint8_t>(upperStart.strengths[i]);
  // The first m machines have left, so the rest close up to the front: with m = 2, entry 2 goes to
  // entry 0.
  for (int i = m; i < kMaxMachines; ++i) upper.strengths[i - m] = static_cast<std::uint8_t>(upperStart.strengths[i]);

  const int n = lowerMachines;
  // An empty partner would make the averages below divide by zero.
  if (n <= 0) return;
  // Each moved machine first pays the remaining way. With b = 4 at fuel 30 and m = 2 at 35 less 3,
  // the result is (120 + 64) / 6 = 30, rounded down.
  const int movedFuel = std::max(0, m * (upperStart.fuel - costDifference));
  lower.fuel = static_cast<std::uint16_t>((b * lowerStart.fuel + movedFuel) / n);
  lower.levelExperience =
      static_cast<std::uint16_t>((b * lowerStart.levelExperience + m * upperStart.levelExperience) / n);
  lower.ClampExperience((b * lowerStart.experience + m * upperStart.experience) / n);
  lower.fatigue = static_cast<std::uint16_t>((b * lowerStart.fatigue + m * upperStart.fatigue) / n);
}

bool KWTCMergeDialog::MoveDown() {
  const int lowerMachines = lower.CountUnits();
  if (lowerMachines >= limit_ || upper.CountUnits() == 0) return false;
  Distribute(lowerMachines + 1);
  EnableButton(kMergeButtonOk, true);
  EnableButton(kMergeButtonUp, true);
  EnableButton(kMergeButtonDown, lower.CountUnits() < limit_ && upper.CountUnits() > 0);
  return true;
}

bool KWTCMergeDialog::MoveUp() {
  // Only machines that came from the upper troop can go back.
  if (Moved() <= 0) return false;
  Distribute(lower.CountUnits() - 1);
  EnableButton(kMergeButtonOk, Moved() > 0);
  EnableButton(kMergeButtonUp, Moved() > 0);
  EnableButton(kMergeButtonDown, true);
  return true;
}

void KWTCMergeDialog::EnableStartButtons() {
  // A merge moves at least one machine.
  EnableButton(kMergeButtonOk, false);
  EnableButton(kMergeButtonUp, false);
  EnableButton(kMergeButtonDown, lower.CountUnits() < limit_ && upper.CountUnits() > 0);
}
