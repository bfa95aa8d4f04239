// Merging: a weak troop joins another own troop of its kind from a free hex beside it.
#pragma once

#include <cstdint>

#include "ai/think_action.h"

// Code 33: looks for a partner within two turns' movement.
class KWTCThinkProcActionMerge : public KWTCThinkProcAction {
 public:
  KWTCThinkProcActionMerge(int country, int troop, int level, KWTCAISectorMap& sectors, KWTCGameData* game = nullptr,
                           int radiusTurns = 2)
      : KWTCThinkProcAction(country, troop, level, sectors, game), radiusTurns_(radiusTurns) {}

 protected:
  bool Search() override;
  void Perform() override;

 private:
  int radiusTurns_;
  KWTCHexPos hex_{-1, -1};
  std::int32_t partner_ = 0;
  std::int32_t machines_ = 0;
};

// Code 34: the same within one turn's movement.
class KWTCThinkProcActionMergeNear : public KWTCThinkProcActionMerge {
 public:
  KWTCThinkProcActionMergeNear(int country, int troop, int level, KWTCAISectorMap& sectors,
                               KWTCGameData* game = nullptr)
      : KWTCThinkProcActionMerge(country, troop, level, sectors, game, 1) {}
};
