// Fights of the battle film with the probe art: the weapons and battle units of every family, a fight of two side
// records for each scene kind, and a scene built frame by frame on the film's own clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/real_fight_frame.h"
#include "battle/real_fight_layout.h"
#include "battle/real_fight_scene.h"
#include "battle/real_fight_window.h"
#include "model/lists/real_fight_unit_table.h"
#include "model/support/small_game.h"
#include "platform/crt_rand.h"
#include "platform/gdi_font.h"
#include "platform/sync.h"
#include "tests/battle/real_fight_fixture.h"
#include "tests/battle/real_fight_kind_fights.h"
#include "tests/support/probe_pictures.h"

namespace real_fight_test {

inline const std::string& ProbeRfFolder() {
  static const std::string folder = (screen_kit::kProbe / "rf").string() + "/";
  return folder;
}

// The scene of a fight in a battle window of its own, frames built as the draw thread builds them.
class MotionFight {
 public:
  MotionFight() {
    AddMotionWeapons(game.State());
    KWTCRealFightScene& scene = Scene();
    InitializeCriticalSection(&scene.lock);
    scene.folder = ProbeRfFolder();
    scene.font = CreateFontA(18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "ＭＳ ゴシック");
    KWTCRealFightWindow::RegisterClasses(nullptr);
    window = std::make_unique<KWTCRealFightWindow>();
    window->Create(nullptr, nullptr, scene.font);
    scene.window = window.get();
  }
  ~MotionFight() {
    KWTCRealFightScene& scene = Scene();
    scene.currentFrame = -1;
    window.reset();
    scene.window = nullptr;
    for (KWTCRealFightSideState& side : scene.sides) side = KWTCRealFightSideState{};
    ReleaseCategoryStrip(scene);
    DeleteObject(scene.font);
    scene.font = nullptr;
    DeleteCriticalSection(&scene.lock);
  }
  static KWTCRealFightScene& Scene() { return RealFightScene(); }

  // Sets the fight up as a film starts: side states, pictures, origins; the jitters come from a fixed seed.
  KWTCRealFightScene& Start(const MotionFightSpec& fight) {
    MakeFightRecords(fight, units, records);
    KWTCRealFightScene& scene = Scene();
    platform::CrtSrand(kFightSeed);
    scene.currentFrame = 0;
    scene.lastDrawn = -1;
    scene.clockStart = -1;
    scene.endHandedOver = false;
    real_fight_setup::SetUpSides(scene, records);
    LoadSceneLayout(scene, *window);
    window->SetSideOrigins(scene.sides[0].sceneKind, scene.sides[1].sceneKind);
    return scene;
  }
  // Builds frame f as the draw thread does.
  void Frame(int f) {
    Scene().currentFrame = f;
    BuildFrame(Scene(), f);
  }
  // A hash of the draw list's entries, layer by layer.
  std::uint64_t DrawListHash() const {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](int value) {
      hash ^= static_cast<std::uint32_t>(value);
      hash *= 1099511628211ull;
    };
    for (int layer = 0; layer < kDrawListLayers; ++layer) {
      for (int entry = 0; entry < kDrawListEntries; ++entry) {
        const KWTCRealFightDrawEntry& e = window->drawList.At(layer, entry);
        if (e.used == 0) continue;
        for (int value : {layer, entry, int{e.picture}, int{e.x}, int{e.y}, int{e.width}, int{e.height}, int{e.sourceX},
                          int{e.sourceY}, int{e.side}, int{e.blendLevel}, int{e.blended}, int{e.flip}})
          mix(value);
      }
    }
    return hash;
  }
  // The figure sprite of a side's figure in the frame's draw list; null when it is not drawn.
  const KWTCRealFightDrawEntry* FigureSprite(int side, int figure) const {
    const KWTCRealFightSideState& state = Scene().sides[side];
    for (int entry = 0; entry < kFirstEffectEntry; ++entry) {
      const KWTCRealFightDrawEntry& e = window->drawList.At(state.depth[figure], entry);
      if (e.used != 0 && e.side == side && e.picture == state.figurePicture && e.blended == 0) {
        return &e;
      }
    }
    return nullptr;
  }
  // The number of the side's figures drawn fallen in the frame: wrecks fading, or infantry in their death frames.
  int FallenFigures(int side) const {
    const KWTCRealFightSideState& state = Scene().sides[side];
    const bool infantry = state.motionType == 18;
    int count = 0;
    for (int layer = 0; layer < kDrawListLayers; ++layer) {
      for (int entry = kFirstEffectEntry; entry < kDrawListEntries; ++entry) {
        const KWTCRealFightDrawEntry& e = window->drawList.At(layer, entry);
        if (e.used == 0 || e.side != side) continue;
        count += infantry ? e.picture == state.effectExtras[3] : e.blended != 0 && e.picture == state.figurePicture;
      }
    }
    return count;
  }

  small_game::SmallGame game;
  std::unique_ptr<KWTCRealFightWindow> window;
  KWTCRealFightUnit units[2] = {};
  KWTCRealFightSide records[2];
};

}  // namespace real_fight_test
