// The weapon effect class of each effect kind, and the per-frame call through which a figure's shot is drawn.
#include "battle/real_fight_effect.h"
#include "battle/real_fight_effects.h"
#include "battle/real_fight_scene.h"
#include "battle/real_fight_sound.h"

namespace {

// Turns a side's effect kind into an effect object and uses it to draw one frame of a figure's
// shot. DrawWeaponEffect is called for each frame: it gets the object from MakeRealFightEffect,
// lets it draw, drops it, and then sees to the firing sound. Make builds the classes in one
// uniform way, so an effect class must accept these six constructor arguments. As the object is
// gone after the call, whatever an effect has to remember belongs in the scene.
template <class Effect>
std::unique_ptr<KWTCRealFightEffect> Make(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int side, int figure,
                                          int target, int kind) {
  return std::make_unique<Effect>(scene, window, side, figure, target, kind);
}

}  // namespace

// The kinds tested below do not overlap, so the order of the tests does not matter, and a new kind
// must keep it so. The kind is passed on to the object because several kinds share one class.
std::unique_ptr<KWTCRealFightEffect> MakeRealFightEffect(KWTCRealFightScene& scene, KWTCRealFightWindow& window,
                                                         int side, int figure, int target, int kind) {
  // Both ends belong to the range: kind 10 is in the first one, kind 11 is not.
  auto in = [kind](int from, int to) { return kind >= from && kind <= to; };
  if (in(1, 10) || in(45, 55)) return Make<KWTCMuzzleFireEffect>(scene, window, side, figure, target, kind);
  if (in(11, 13)) return Make<KWTCAcceleratingShotEffect>(scene, window, side, figure, target, kind);
  if (kind == 14) return Make<KWTCClusterDropEffect>(scene, window, side, figure, target, kind);
  if (kind == 15) return Make<KWTCBurstShotEffect>(scene, window, side, figure, target, kind);
  if (kind == 16) return Make<KWTCHeavyDropEffect>(scene, window, side, figure, target, kind);
  if (kind == 17 || kind == 18) return Make<KWTCDropAndRunEffect>(scene, window, side, figure, target, kind);
  if (kind == 19) return Make<KWTCRocketSalvoEffect>(scene, window, side, figure, target, kind);
  if (in(20, 22)) return Make<KWTCRocketEffect>(scene, window, side, figure, target, kind);
  if (kind == 23) return Make<KWTCDroppedRocketEffect>(scene, window, side, figure, target, kind);
  if (kind == 24) return Make<KWTCDropAndSinkEffect>(scene, window, side, figure, target, kind);
  if (in(25, 27)) return Make<KWTCArtilleryEffect>(scene, window, side, figure, target, kind);
  if (in(28, 30)) return Make<KWTCHeavyGunFlashEffect>(scene, window, side, figure, target, kind);
  if (kind == 31) return Make<KWTCClimbAndDiveEffect>(scene, window, side, figure, target, kind);
  if (kind == 32) return Make<KWTCBeamEffect>(scene, window, side, figure, target, kind);
  if (kind == 34 || kind == 42) return Make<KWTCFlakEffect>(scene, window, side, figure, target, kind);
  if (kind == 35 || kind == 43) return Make<KWTCSmallArmsEffect>(scene, window, side, figure, target, kind);
  if (kind == 36 || kind == 37) return Make<KWTCSurfaceRunEffect>(scene, window, side, figure, target, kind);
  if (kind == 38) return Make<KWTCSinkingChargeEffect>(scene, window, side, figure, target, kind);
  if (kind == 39) return Make<KWTCGuidedShotEffect>(scene, window, side, figure, target, kind);
  if (kind == 40) return Make<KWTCVerticalLaunchEffect>(scene, window, side, figure, target, kind);
  if (kind == 41) return Make<KWTCWakeRunEffect>(scene, window, side, figure, target, kind);
  if (kind == 56) return Make<KWTCSteepClimbEffect>(scene, window, side, figure, target, kind);
  if (in(59, 61) || in(65, 68)) return Make<KWTCInfantrySequenceEffect>(scene, window, side, figure, target, kind);
  if (in(62, 64)) return Make<KWTCInfantryLoopEffect>(scene, window, side, figure, target, kind);
  if (kind == 69) return Make<KWTCInfantryThrowEffect>(scene, window, side, figure, target, kind);
  if (kind == 70) return Make<KWTCInfantryBeamEffect>(scene, window, side, figure, target, kind);
  if (in(71, 74)) return Make<KWTCInfantryAdvanceEffect>(scene, window, side, figure, target, kind);
  if (IsOneOf(kind, {44, 57, 58})) return Make<KWTCContactEffect>(scene, window, side, figure, target, kind);
  // Reached by 33, by kinds below 1 and by those above 74; each other number has a class, and the
  // caller has to test for null.
  return nullptr;
}

void DrawWeaponEffect(KWTCRealFightScene& scene, KWTCRealFightWindow& window, int frame, int side, int figure,
                      int target, int x, int y, int row) {
  // A negative frame means the shot has not started, so neither picture nor sound may come yet.
  // The figure number is checked because it indexes the side's arrays; the target is left to the
  // effect's constructor, which turns a bad one into -1.
  if (frame < 0 || figure < 0 || figure >= kRealFightFigures) return;
  KWTCRealFightSideState& state = scene.sides[side & 1];
  const int kind = state.effectKind;
  // Kinds without a picture skip only the drawing and still reach the sound below.
  if (kind >= 1 && kind <= kEffectKindLast && kind != kEffectKindNone) {
    if (auto effect = MakeRealFightEffect(scene, window, side & 1, figure, target, kind)) {
      effect->Draw(frame, x, y, row);
    }
  }
  // The test is on the flag and not on frame 0, so the sound still comes, once, if the first call
  // has a later frame. PlaySoundOnce uses the same bit for slot 1, so the two cannot both play it
  // for one figure.
  if ((state.figureFlags[figure] & 1) == 0) {
    state.figureFlags[figure] |= 1;
    PlayBattleSound(scene, side & 1, 1);
  }
}
