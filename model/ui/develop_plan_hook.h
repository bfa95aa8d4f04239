// The development plan screen of a campaign as the game object runs it; the main screen puts its dialog behind it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win_types.h"

class KWTCGameData;

// The bits of a plan entry: the weapon id in bits 0-13, and these two.
constexpr std::int32_t kDevelopOrdered = 0x4000;
constexpr std::int32_t kDevelopImprovement = 0x8000;

// This class itself is the headless answer: the plan is not shown, and it is closed as the dialog
// closes it when nothing was ordered.
class KWTCDevelopPlanHook {
 public:
  virtual ~KWTCDevelopPlanHook() = default;

  // The development plan dialog, modal over the parent: plan holds the weapon ids that may be
  // developed, an improvement marked by kDevelopImprovement; duringMap tells whether a map is
  // being played.
  virtual void RunDevelopPlan(KWTCGameData& game, HWND parent, int duringMap, const std::vector<std::int32_t>& plan);
};
