// The weapon effect of one figure's shot in a frame of the battle film: the common frame routine, aiming,
// flight, impact and hit, and the flak bursts and trails several effects share. An effect object is made for
// one figure and frame; what must last from frame to frame lives in the figure record and the side's shot marks.
#pragma once

#include <memory>

#include "lib/geometry.h"

struct KWTCRealFightScene;
struct KWTCRealFightSideState;
struct KWTCRealFightFigure;
class KWTCRealFightWindow;

// Effect kinds that the scene's other parts name.
constexpr int kEffectKindNone = 33;  // only the firing sound
constexpr int kEffectKindLast = 74;

class KWTCRealFightEffect {
 public:
  KWTCRealFightEffect(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int side, int figure, int target,
                      int kind);
  virtual ~KWTCRealFightEffect() = default;

  // The frame routine: the start point from the origin (x, y) and the muzzle, the effect's main sprite and its
  // extra parts for effect frame a (film frame minus the shot start) in the figure's row 0-2.
  void Draw(int frame, int x, int y, int row);
  // Where the shot goes: the target's aim position in this side's coordinates, moved by up to 40 pixels when
  // two figures aim at one.
  tqCPoint Aim() const;
  // The projectile TravelTime(frame) along the line from `from` to the aim; on arrival a hit ends the shot (and
  // a miss too unless keepFlying, which carries the projectile on past the target).
  tqCPoint FlyTo(int frame, const tqCPoint& from, bool keepFlying);
  // As FlyTo, but the shot always ends on arrival.
  tqCPoint FlyToAndStop(int frame, const tqCPoint& from);
  // Delivers the figure's hits, once: true when a hit was delivered now.
  bool Impact(int frame);
  void ApplyHit(int frame);
  // Anti-aircraft bursts around an air target, `since` frames after they began.
  void FlakBurst(int since);
  // A fading smoke trail of `length` pixels behind a projectile at (x, y).
  void SmokeTrail(int frame, int x, int y, int length, int row);
  // A diagonal trail of blended pieces from the start point up to a climbing projectile at (x, y).
  void StepTrail(int frame, int x, int y, const tqCPoint& step, const tqCPoint& source, const tqCPoint& offset,
                 bool flag);

  const tqCPoint& StartPoint() const { return start_; }

 protected:
  // Moves (x, y) and chooses the sprite of the effect picture for the frame (no sprite: width or height 0).
  virtual void ComputeFrame(int frame, int row, int& x, int& y, int& width, int& height, int& sourceX,
                            int& sourceY) = 0;
  // Extra sprites, parts 0-3.
  virtual void DrawPart(int /*part*/, int /*frame*/, int /*row*/, int /*x*/, int /*y*/) {}
  // The distance the projectile has travelled at the frame.
  virtual int TravelTime(int /*frame*/) const { return 0; }

  KWTCRealFightSideState& Own() const;
  KWTCRealFightSideState& Other() const;
  KWTCRealFightFigure& Figure() const;
  // Per cent of the size of a figure in the row: air sides shrink faster with distance than the others.
  int RowScale(int row) const;
  static int GroundRowScale(int row);
  static int AirRowScale(int row);
  // The origin plus the side's muzzle point (or its second point) at the scale in per cent.
  tqCPoint MuzzlePoint(bool second, int scale) const;
  // The first strike and the single-figure air side of the scene's strike rules.
  bool StrikesFirst() const;
  bool AirSideIsSingle() const;
  // The shot position, which becomes the start point at effect frame 0: where a projectile flies from.
  tqCPoint ShotFromStart(int frame);
  // The second mark of the figure: the effect's phase.
  int Mark() const;
  void SetMark(int mark);
  // A new phase: the effect frame starts again at 0 from this frame.
  int Restart(int frame);
  // The side's sound slot 2 or 3, played once per figure.
  void PlaySoundOnce(int slot);
  int CurrentFrame() const;
  int OwnSceneKind() const;
  int Side0SceneKind() const;
  // The layers of the figure and of its target.
  int OwnLayer() const;
  int TargetLayer() const;
  // The effect picture and the first to third effect extras (1-3).
  int EffectPicture() const;
  int Extra(int number) const;
  // A beam 32 high drawn leftward from `right` to `left` in 128-pixel pieces.
  void DrawBeam(int layer, int picture, int right, int left, int y, int sourceY);
  // An infantry figure of the effect's first extra, 120 × 60, while it has life; the other side aims at its
  // middle.
  void DrawInfantry(int x, int y, int sourceY);
  void AddEffect(int layer, int picture, int x, int y, int width, int height, int sourceX, int sourceY);
  void AddBlended(int layer, int picture, int x, int y, int width, int height, int sourceX, int sourceY, int level);

  KWTCRealFightScene& scene_;
  KWTCRealFightWindow& window_;
  int side_, figure_, target_, kind_;
  tqCPoint origin_, start_;
  bool flip_ = false;
  int classValue_ = 0;
};

// The effect class of the kind (1-74) for the figure's shot at its target; null for kind 33 and unknown kinds.
std::unique_ptr<KWTCRealFightEffect> MakeRealFightEffect(KWTCRealFightScene& scene, KWTCRealFightWindow& window,
                                                         int side, int figure, int target, int kind);
// The per-frame call of a figure whose shot has started: nothing for a negative effect frame; draws the side's
// effect, then plays the firing sound the first time for the figure.
void DrawWeaponEffect(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int frame, int side, int figure,
                      int target, int x, int y, int row);
