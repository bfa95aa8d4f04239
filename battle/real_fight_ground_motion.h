// The ground troops of a battle film: formations that stand, advance, recoil on firing and run into their target;
// the infantry hand their figures to their weapon effect.
#pragma once

#include <memory>

#include "battle/real_fight_motion.h"

class KWTCRealFightGroundMotion : public KWTCRealFightMotion {
 public:
  using KWTCRealFightMotion::KWTCRealFightMotion;

 protected:
  void Layout(int figure, int frame) override;
  void DrawDestruction(int figure, int frame) override;
  void DrawHit(int figure, int frame) override;

  // The figure's place from a formation table (x, y by figure index), the single figure's place and the place of
  // the wide variants (trains), with the row offsets of the tall variants.
  void PlaceFrom(int figure, const int* xs, const int* ys, int singleX, int singleY, int wideX, int wideY,
                 int tallWideY);
};

// The side's ground motion class for its scene kind; null when the side is not ground or the kind has none.
std::unique_ptr<KWTCRealFightMotion> MakeGroundMotion(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int side);
