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

namespace real_fight_test {

// Weapons of the fights, by the probe picture their battle unit shows.
enum MotionWeapon {
  kFighter = 1001,
  kDiveBomber = 1002,
  kBomber = 1008,
  kLoneAircraft = 1024,
  kTank = 1111,
  kInfantry = 1101,
  kFieldGun = 1112,
  kArmouredCar = 2110,
  kSmallShip = 1201,
  kCruiser = 1203,
  kSubmarine = 1231,
  kOddLayer = 1999,  // a weapon of a layer no view shows
};

struct MotionWeaponSpec {
  int id, layer, type, machines, motion, picture;
};
inline constexpr MotionWeaponSpec kMotionWeapons[] = {
    {kFighter, 1, 1, 10, 4, 1001},      {kDiveBomber, 2, 6, 10, 4, 1001},    {kBomber, 1, 8, 10, 36, 1008},
    {kLoneAircraft, 1, 1, 1, 45, 1024}, {kTank, 3, 17, 10, 17, 1111},        {kInfantry, 3, 10, 10, 18, 1101},
    {kFieldGun, 3, 22, 10, 19, 1112},   {kArmouredCar, 3, 20, 10, 38, 2110}, {kSmallShip, 4, 40, 1, 24, 1201},
    {kCruiser, 4, 41, 1, 25, 1203},     {kSubmarine, 5, 45, 1, 27, 1231},    {kOddLayer, 6, 0, 10, 24, 1201},
};

// One side of a fight: weapon, effect kind, units before and after.
struct MotionSideSpec {
  int weapon, effect, before, after;
};
struct MotionFightSpec {
  int kind;  // the scene kind side 0 gets
  MotionSideSpec sides[2];
  int distance = 1;
  int order = 0;
};

// A fight for every scene kind (1 and 2 with the lone aircraft on either side).
inline constexpr MotionFightSpec kSceneKindFights[] = {
    {0, {{kSmallShip, 45, 1, 1}, {kOddLayer, 45, 10, 10}}},
    {1, {{kLoneAircraft, 1, 1, 1}, {kFighter, 1, 10, 7}}},
    {2, {{kFighter, 1, 10, 6}, {kLoneAircraft, 1, 1, 0}}},
    {3, {{kFighter, 1, 10, 7}, {kFighter, 1, 10, 5}}},
    {4, {{kFighter, 45, 10, 8}, {kFighter, 45, 10, 6}}},
    {5, {{kFighter, 21, 10, 7}, {kFighter, 1, 10, 9}}, 1, 2},
    {6, {{kBomber, 14, 10, 7}, {kFighter, 1, 10, 8}}},
    {7, {{kDiveBomber, 1, 10, 8}, {kTank, 11, 10, 6}}},
    {8, {{kBomber, 19, 10, 9}, {kTank, 11, 10, 7}}},
    {9, {{kBomber, 1, 10, 9}, {kTank, 11, 10, 6}}, 1, 2},
    {10, {{kBomber, 16, 10, 10}, {kTank, 11, 10, 4}}},
    {11, {{kBomber, 17, 10, 8}, {kSmallShip, 45, 1, 0}}},
    {12, {{kLoneAircraft, 44, 1, 0}, {kTank, 11, 10, 9}}},
    {13, {{kBomber, 24, 10, 9}, {kCruiser, 28, 1, 0}}},
    {14, {{kFighter, 45, 10, 8}, {kFighter, 1, 10, 7}}, 1, 1},
    {15, {{kArmouredCar, 13, 10, 7}, {kInfantry, 59, 10, 6}}},
    {16, {{kTank, 11, 10, 8}, {kTank, 11, 10, 7}}, 2},
    {17, {{kTank, 11, 10, 9}, {kFieldGun, 11, 10, 8}}, 4, 2},
    {18, {{kTank, 11, 10, 6}, {kTank, 11, 10, 8}}},
    {19, {{kTank, 11, 10, 9}, {kSmallShip, 45, 1, 0}}},
    {20, {{kSmallShip, 45, 1, 1}, {kCruiser, 28, 1, 0}}},
    {21, {{kCruiser, 28, 1, 0}, {kSmallShip, 45, 1, 1}}, 2},
    {22, {{kSmallShip, 45, 1, 1}, {kSubmarine, 41, 1, 0}}},
    {23, {{kSmallShip, 38, 1, 1}, {kSubmarine, 41, 1, 0}}, 1, 2},
    {24, {{kSubmarine, 41, 1, 1}, {kSubmarine, 41, 1, 0}}},
};

inline const std::string& ProbeRfFolder() {
  static const std::string folder = std::string(HALVORAN_GAME_DIR) + "/../probe/rf/";
  return folder;
}

// The scene of a fight in a battle window of its own, frames built as the draw thread builds them.
class MotionFight {
 public:
  MotionFight() {
    for (const MotionWeaponSpec& spec : kMotionWeapons) {
      small_game::WeaponSpec weapon;
      weapon.id = spec.id;
      weapon.layer = spec.layer;
      weapon.weaponType = spec.type;
      weapon.machines = spec.machines;
      game.AddWeapon(weapon);
    }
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
    for (int s = 0; s < 2; ++s) {
      const MotionSideSpec& spec = fight.sides[s];
      const MotionWeaponSpec* weapon = nullptr;
      for (const MotionWeaponSpec& w : kMotionWeapons) {
        if (w.id == spec.weapon) weapon = &w;
      }
      units[s] = MakeUnit(spec.weapon, weapon->motion, spec.effect, weapon->picture);
      records[s] = MakeSide(s, spec.weapon, weapon->layer, 1 + s, spec.before, spec.after, &units[s]);
      records[s].distance = fight.distance;
      records[s].order = fight.order;
      records[s].mounts = 3;
    }
    KWTCRealFightScene& scene = Scene();
    platform::CrtSrand(37);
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
  // What the effects do when every shot lands: each figure's hits take the life of its target.
  void LandEveryShot() {
    KWTCRealFightScene& scene = Scene();
    for (int s = 0; s < 2; ++s) {
      KWTCRealFightSideState& other = scene.sides[1 - s];
      for (const KWTCRealFightFigure& figure : scene.sides[s].figures) {
        if (figure.target < 0 || figure.hitsScored == 0 || other.life[figure.target] <= 0) continue;
        other.life[figure.target] -= figure.hitsScored;
        other.destroyedAt[figure.target] = 0;
      }
    }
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
