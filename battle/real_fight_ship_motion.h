// The ships of a battle film: one figure on the water with its wake, firing broadsides, ramming or sinking.
#pragma once

#include <memory>

#include "battle/real_fight_motion.h"

class KWTCRealFightShipMotion : public KWTCRealFightMotion {
 public:
  using KWTCRealFightMotion::KWTCRealFightMotion;

 protected:
  void Layout(int figure, int frame) override;
  void DrawDestruction(int figure, int frame) override;
  void DrawHit(int figure, int frame) override;

  // The ship's place for variants 14-17 from a table of four.
  void PlaceAt(const int (*places)[2]);

 private:
  // The sinking explosion under water, the water column and the fire on deck.
  void DrawUnderWater(int figure, int frame);
  void DrawWaterColumn(int figure, int t);
  void DrawDeckFire(int figure, int t);
};

// The side's ship motion class for its scene kind; null when the side is no ship or the kind has none.
std::unique_ptr<KWTCRealFightMotion> MakeShipMotion(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int side);
