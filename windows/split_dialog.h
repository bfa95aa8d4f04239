// The split dialog: how many of a troop's machines leave it as a new troop.
#pragma once

#include "windows/merge_dialog_base.h"

// The upper troop is what stays with the acting troop, the lower the new troop; each keeps at least one
// machine.
class KWTCSplitDialog : public KWTCMergeDialogBase {
 public:
  // The troop moves to (moveColumn, moveRow); the new troop goes to (targetColumn, targetRow).
  KWTCSplitDialog(tqCWindow* parent, int country, int troop, int moveColumn, int moveRow, int targetColumn,
                  int targetRow);

  bool MoveDown() override;
  bool MoveUp() override;

  int startStrengths[kMaxMachines] = {};

 protected:
  void EnableStartButtons() override;

 private:
  void Distribute(int lowerMachines);
};
