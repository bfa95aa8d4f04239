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

// A rocket that drops from its rail, then speeds away with a smoke trail (kinds 20-22).
class KWTCRocketEffect : public KWTCRealFightEffect {
 public:
  KWTCRocketEffect(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int side, int figure, int target, int kind);
  // Pixels travelled t frames after the drop.
  static int Travel(int t);

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
  void DrawPart(int part, int frame, int row, int x, int y) override;
  int TravelTime(int frame) const override { return Travel(frame); }
};

// A rocket dropped from an aircraft: a longer drop, then the rocket's flight across the canvas (kind 23).
class KWTCDroppedRocketEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
  void DrawPart(int part, int frame, int row, int x, int y) override;
  int TravelTime(int frame) const override { return KWTCRocketEffect::Travel(frame); }
};

// A salvo of rockets from a launcher, with launch flashes and trails (kind 19).
class KWTCRocketSalvoEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
  void DrawPart(int part, int frame, int row, int x, int y) override;
  int TravelTime(int frame) const override;

 private:
  int Speed() const;
};

// A missile that climbs out of view and dives onto the target (kind 31).
class KWTCClimbAndDiveEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
  void DrawPart(int part, int frame, int row, int x, int y) override;
  int TravelTime(int frame) const override { return frame * 960 / 100; }
};

// A heavy missile that climbs steeply from a launch cloud and comes down on the target (kind 56).
class KWTCSteepClimbEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
  int TravelTime(int frame) const override { return 16 * frame; }
};

// A guided missile flying straight at the target with a stepped trail (kind 39).
class KWTCGuidedShotEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
  void DrawPart(int part, int frame, int row, int x, int y) override;
  int TravelTime(int frame) const override { return frame * 880 / 100; }
};

// A missile launched straight up from a cloud that falls onto the target from above (kind 40).
class KWTCVerticalLaunchEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
  int TravelTime(int frame) const override { return Mark() == 2 ? 4 * frame : 8 * frame; }
};

// An aerial torpedo: dropped, a splash, then its run through the water (kinds 17, 18).
class KWTCDropAndRunEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
  int TravelTime(int frame) const override { return Mark() >= 3 ? frame * 32 * 40 / 100 : frame * 16 * 40 / 100; }
};

// A bomb or charge dropped into the water that sinks onto the target below (kind 24).
class KWTCDropAndSinkEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;
  // Pixels sunk at the frame.
  static int SinkTravel(int frame) { return 8 * frame * 40 / 100; }

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
  int TravelTime(int frame) const override { return Mark() == 3 ? SinkTravel(frame) : 16 * frame * 40 / 100; }
};

// A torpedo running on or under the surface (kinds 36, 37).
class KWTCSurfaceRunEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
  int TravelTime(int frame) const override { return 36 * frame * 40 / 100; }
};

// A fast wake running at the target (kind 41).
class KWTCWakeRunEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
  int TravelTime(int frame) const override { return frame * 1280 / 100; }
};

// A depth charge: dropped with a splash, then sinking onto the submarine below (kind 38).
class KWTCSinkingChargeEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
  // It sinks at twice the speed of its drop to the water, so that it reaches a submarine at the bottom of the view
  // in the time the camera shows the sea under water.
  int TravelTime(int frame) const override { return 6 * frame; }
};

// Infantry firing through a sequence of poses of set lengths (kinds 59-61, 65-68).
class KWTCInfantrySequenceEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
};

// Infantry firing in a loop of poses (kinds 62-64).
class KWTCInfantryLoopEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
};

// Infantry throwing a grenade in an arc (kind 69).
class KWTCInfantryThrowEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
};

// Infantry firing a beam (kind 70).
class KWTCInfantryBeamEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
};

// Infantry advancing on the target, then attacking at close quarters (kinds 71-74).
class KWTCInfantryAdvanceEffect : public KWTCRealFightEffect {
 public:
  using KWTCRealFightEffect::KWTCRealFightEffect;

 protected:
  void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX, int& sourceY) override;
};
