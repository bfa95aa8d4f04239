// The merge dialog: how many machines of the acting troop go over to the partner troop it joins.
#pragma once

#include "windows/merge_dialog_base.h"

// The upper troop is the acting troop after its move, the lower the partner; the partner keeps its own
// machines and takes the acting troop's one at a time, at most as many as the weapon's troops hold.
class KWTCMergeDialog : public KWTCMergeDialogBase {
 public:
  // The acting troop moves to (column, row) and joins the partner troop of the same country.
  KWTCMergeDialog(tqCWindow* parent, int country, int troop, int partner, int column, int row);

  bool MoveDown() override;
  bool MoveUp() override;

  // The most machines the partner can end with.
  int GetLowerLimit() const { return limit_; }

  // Starting values of the upper and lower troop.
  struct KWTCMergeStart {
    int machines, fuel, experience, levelExperience, fatigue;
    int strengths[kMaxMachines];
  };
  KWTCMergeStart upperStart{};
  KWTCMergeStart lowerStart{};
  // The route cost to the partner less that to the move end.
  int costDifference = 0;

 protected:
  void EnableStartButtons() override;

 private:
  void Distribute(int lowerMachines);
  int Moved() const { return lower.CountUnits() - lowerStart.machines; }

  int limit_ = 0;
};
