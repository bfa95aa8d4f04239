// The split dialog: the troop's machines shared between what stays and the new troop, starting with the
// larger half leaving.
#include "windows/split_dialog.h"

#include <algorithm>

#include "model/game_state.h"

// Splits one troop's strengths between two copies of its record, upper staying and lower leaving.
// The constructor charges each copy the fuel of its own route, clears both missions, keeps the
// strengths in startStrengths and makes the first split. MoveDown and MoveUp then shift one
// machine at a time by calling Distribute again from startStrengths, which stays unchanged.
KWTCSplitDialog::KWTCSplitDialog(tqCWindow* parent, int countryIndex, int troop, int moveColumn, int moveRow,
                                 int targetColumn, int targetRow)
    : KWTCMergeDialogBase(parent, countryIndex, "分散") {
  KWTCGameState& game = State();
  const KWTCTroop& record = game.GetTroop(countryIndex, troop);
  upper = record;
  lower = record;
  const int toMoveEnd = MergeRouteCost(Game(), record, moveColumn, moveRow);
  const int toTarget = MergeRouteCost(Game(), record, targetColumn, targetRow);
  // Fuel stops at 0 here; a negative difference would wrap round in the 16-bit field.
  upper.fuel = static_cast<std::uint16_t>(std::max(0, record.fuel - toMoveEnd));
  lower.fuel = static_cast<std::uint16_t>(std::max(0, record.fuel - toTarget));
  upper.mission = KWTCTroopMission(0, 0, 0, 0, 0, 0);
  lower.mission = KWTCTroopMission(0, 0, 0, 0, 0, 0);
  PackStrengths(record.strengths, startStrengths);
  // Rounds up in favour of the new troop: of 5 machines, (5 + 1) / 2 = 3 leave and 2 stay.
  Distribute((record.CountUnits() + 1) / 2);
}

// Gives the first lowerMachines strengths to the lower troop and the rest, moved to the front, to
// the upper. With 3, startStrengths[3] becomes upper.strengths[0]. The argument must lie between 0
// and kMaxMachines.
void KWTCSplitDialog::Distribute(int lowerMachines) {
  std::fill(std::begin(upper.strengths), std::end(upper.strengths), 0);
  std::fill(std::begin(lower.strengths), std::end(lower.strengths), 0);
  for (int i = 0; i < lowerMachines; ++i) lower.strengths[i] = static_cast<std::uint8_t>(startStrengths[i]);
  for (int i = lowerMachines; i < kMaxMachines; ++i) {
    upper.strengths[i - lowerMachines] = static_cast<std::uint8_t>(startStrengths[i]);
  }
}

// Refuses to take the upper troop's last machine.
bool KWTCSplitDialog::MoveDown() {
  if (upper.CountUnits() < 2) return false;
  Distribute(lower.CountUnits() + 1);
  EnableButton(kMergeButtonDown, upper.CountUnits() > 1);
  // The lower troop now has at least two machines, so one can go back.
  EnableButton(kMergeButtonUp, true);
  return true;
}

bool KWTCSplitDialog::MoveUp() {
  if (lower.CountUnits() < 2) return false;
  Distribute(lower.CountUnits() - 1);
  EnableButton(kMergeButtonUp, lower.CountUnits() > 1);
  EnableButton(kMergeButtonDown, true);
  return true;
}

void KWTCSplitDialog::EnableStartButtons() {
  EnableButton(kMergeButtonDown, upper.CountUnits() > 1);
  EnableButton(kMergeButtonUp, lower.CountUnits() > 1);
  EnableButton(kMergeButtonOk, true);
}
