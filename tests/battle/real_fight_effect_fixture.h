// A battle scene for driving weapon effects directly: two sides at fixed positions in one coordinate system, a
// window that only keeps the draw list, and a film played frame by frame as the figure motions fire a shot.
#pragma once

#include <functional>

#include "battle/real_fight_effect.h"
#include "battle/real_fight_scene.h"
#include "battle/real_fight_window.h"

namespace real_fight_test {

struct EffectBench {
  // Side 0 shoots from (x, y); side 1's figures stand to its left at their aim positions.
  EffectBench(int kind, int ownLayer = 3, int otherLayer = 3) {
    scene.window = &window;
    for (int s = 0; s < 2; ++s) {
      KWTCRealFightSideState& side = scene.sides[s];
      side.ClearSlots();
      side.layer = s == 0 ? ownLayer : otherLayer;
      side.effectPicture = 10 + s;
      for (int n = 0; n < kRealFightEffectExtras; ++n) side.effectExtras[n] = 20 + s * 10 + n;
      for (int j = 0; j < kRealFightFigures; ++j) {
        side.destroyedAt[j] = side.struckAt[j] = -1;
        side.life[j] = 1;
        side.present[j] = 1;
        side.depth[j] = s == 0 ? 5 : 8;
        side.positionX[j] = kTargetX;
        side.positionY[j] = kTargetY;
        side.figures[j].ownIndex = static_cast<std::int16_t>(j);
        side.figures[j].target = static_cast<std::int16_t>(j);
        side.figures[j].hitsScored = 1;
      }
    }
    scene.sides[0].effectKind = kind;
    scene.shots[0] = scene.shots[1] = kRealFightFigures;
  }
  ~EffectBench() { scene.window = nullptr; }

  struct Result {
    int impactFrame = -1;  // film frame at which the hit was delivered
    int endFrame = -1;     // film frame at which the shot ended
  };

  // Plays figure 0's shot from film frame `fire` to `last` as FireShot does (the call stops once the shot has
  // ended); `eachFrame` sees the draw list of every frame.
  Result Play(int last, const std::function<void(int frame)>& eachFrame = nullptr, int fire = 0) {
    Result result;
    KWTCRealFightFigure& figure = scene.sides[0].figures[0];
    for (int f = 0; f <= last; ++f) {
      scene.currentFrame = f;
      window.drawList.Clear();
      if (f >= fire && figure.shotEnded == 0) {
        if (figure.shotStart == -1) figure.shotStart = static_cast<std::int16_t>(f);
        DrawWeaponEffect(scene, window, f - figure.shotStart, 0, 0, figure.target, x, y, row);
      }
      if (result.impactFrame < 0 && figure.impactDone != 0) result.impactFrame = f;
      if (result.endFrame < 0 && figure.shotEnded != 0) result.endFrame = f;
      if (eachFrame) eachFrame(f);
    }
    return result;
  }

  // Sprites of the picture in the layer.
  int Count(int layer, int picture) const {
    int n = 0;
    for (int e = 0; e < kDrawListEntries; ++e) {
      const KWTCRealFightDrawEntry& entry = window.drawList.At(layer, e);
      if (entry.used != 0 && entry.picture == picture) ++n;
    }
    return n;
  }
  const KWTCRealFightDrawEntry* First(int layer, int picture) const {
    for (int e = 0; e < kDrawListEntries; ++e) {
      const KWTCRealFightDrawEntry& entry = window.drawList.At(layer, e);
      if (entry.used != 0 && entry.picture == picture) return &entry;
    }
    return nullptr;
  }

  static constexpr int kTargetX = 200, kTargetY = 300;
  KWTCRealFightScene scene;
  KWTCRealFightWindow window;
  int x = 600, y = 300, row = 0;
};

}  // namespace real_fight_test
