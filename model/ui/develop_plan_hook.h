// The development plan screen of a campaign as the game object runs it; the main screen puts its dialog behind it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win_types.h"

class KWTCGameData;

// This class itself is the headless answer: the plan is not shown and nothing is ordered.
class KWTCDevelopPlanHook {
 public:
  virtual ~KWTCDevelopPlanHook() = default;

  // The development plan dialog, modal over the parent: plan holds the weapon ids that may be
  // developed, an improvement marked by + 0x8000; duringMap tells whether a map is being played.
  virtual void RunDevelopPlan(KWTCGameData& /*game*/, HWND /*parent*/, int /*duringMap*/,
                              const std::vector<std::int32_t>& /*plan*/) {}
};
