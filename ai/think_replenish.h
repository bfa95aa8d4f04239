// Replenishment: a troop that has lost machines goes to a building that can refit it, while the
// country can pay.
#pragma once

#include "ai/think_action.h"

// Mission kind of a troop on its way to be refitted.
constexpr int kMissionReplenish = 18;

// Code 20.
class KWTCThinkProcActionReplenish : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

  // The troop lacks enough machines (below half of them, or any when full) and the country can
  // pay for them.
  bool IsAffordable(bool full) const;

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;
};
