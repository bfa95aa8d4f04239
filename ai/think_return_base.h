// Return to base: a troop at the end of its row goes into an allied building that garrisons its kind.
#pragma once

#include "ai/think_action.h"

// Mission kind of a troop on its way back to a base.
constexpr int kMissionReturnToBase = 17;

// Code 19.
class KWTCThinkProcActionReturnToBase : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;
};
