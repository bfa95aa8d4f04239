// The weapon effect classes, one per family of effect kinds; the factory picks them by kind.
#pragma once

#include "battle/real_fight_effect.h"

// Muzzle flashes of guns and cannon, and the explosion they raise at a ground or sea target (kinds 1-10, 45-55).
class KWTCMuzzleFireEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
};

// The flash of a heavy gun (kinds 28-30).
class KWTCHeavyGunFlashEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
};

// The muzzle blast of artillery, with flak bursts for anti-aircraft guns (kinds 25-27).
class KWTCArtilleryEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
};

// Anti-aircraft fire: a flash, then bursts around the aircraft (kinds 34, 42).
class KWTCFlakEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
};

// Small arms fire at aircraft (kinds 35, 43).
class KWTCSmallArmsEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
};

// Ramming and contact weapons: the blow lands as the figure arrives; nothing is drawn (kinds 44, 57, 58).
class KWTCContactEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
};

// A beam that grows to the target, explodes there and retracts (kind 32).
class KWTCBeamEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
  void DrawPart(int part, int frame, int row, int x, int y) override;

 private:
  int beamFrom_ = 0, beamTo_ = 0;  // the beam's right and left ends this frame
};

// A bomb or shell that speeds up on its way to the target (kinds 11-13).
class KWTCAcceleratingShotEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;
  // Pixels travelled at the effect frame.
  static int Travel(int frame);

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
  int TravelTime(int frame) const override { return Travel(frame); }
};

// The large bomb of the flash effect, falling as the accelerating shot (kind 16).
class KWTCHeavyDropEffect : public KWTCAcceleratingShotEffect {
 public:
  using KWTCAcceleratingShotEffect::KWTCAcceleratingShotEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
};

// A cluster bomb: thrown in a curve, falling onto the target, opening into eight bomblets (kind 14).
class KWTCClusterDropEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;

 private:
  void DrawBomblets(int frame, int x, int y0, const tqCPoint& aim);
};

// A shell that bursts into a spray of pieces on its way (kind 15).
class KWTCBurstShotEffect : public KWTCAcceleratingShotEffect {
 public:
  using KWTCAcceleratingShotEffect::KWTCAcceleratingShotEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
};
