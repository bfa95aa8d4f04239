// The aircraft of a battle film: formations that fly in, pass, dive, strike and bob; shot-down aircraft fall.
#pragma once

#include <memory>

#include "battle/real_fight_motion.h"

class KWTCRealFightAirMotion : public KWTCRealFightMotion {
 public:
  using KWTCRealFightMotion::KWTCRealFightMotion;

 protected:
  void Layout(int figure, int frame) override;
  void DestroyedDrift(int figure, int frame) override;
  void DrawDestruction(int figure, int frame) override;
  void DrawHit(int figure, int frame) override;

  // The figure's index in the formation tables: 0 for a single figure.
  int Index(int figure) const { return Single() ? 0 : figure; }
  // The row scale of the figure's row in percent.
  int RowScale() const;
};

// The side's air motion class for its scene kind; null when the side is not air or the kind has none.
std::unique_ptr<KWTCRealFightMotion> MakeAirMotion(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int side);
