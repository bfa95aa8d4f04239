// The supply troop: a supply vehicle or tanker goes to the own troop that needs supply most.
#pragma once

#include "ai/think_action.h"

// Code 28.
class KWTCThinkProcActionSupplyTroop : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Search() override;
  void Perform() override;
};

// The fuel of the troop's current arms set in its weapon record.
int GetMaximumFuel(const KWTCGameState& game, const KWTCTroop& troop);
