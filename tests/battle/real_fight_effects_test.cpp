// The weapon effects driven directly on fixed positions: each kind's hit frame and the end of its shot, its
// flight and trails, the hits it applies to the other side's figures and the layers it draws into.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/real_fight_effect.h"
#include "battle/real_fight_scene.h"
#include "model/support/small_game.h"
#include "tests/battle/real_fight_effect_fixture.h"
#include "tests/battle/real_fight_fixture.h"

namespace {

using real_fight_test::EffectBench;

struct TimingCase {
  std::string name;
  int kind;
  int ownLayer, otherLayer;
  std::function<void(EffectBench&)> setUp;
  int impactFrame, endFrame;  // -1: never within the film
};

TEST(RealFightEffects, EachKindHitsAndEndsAtItsFrame) {
  auto kinds = [](int k0, int k1) {
    return [=](EffectBench& b) {
      b.scene.sides[0].sceneKind = k0;
      b.scene.sides[1].sceneKind = k1;
    };
  };
  const std::vector<TimingCase> cases = {
      {"muzzle fire", 1, 3, 3, nullptr, 30, -1},
      {"muzzle fire at long range", 8, 0, 3, kinds(5, 6), 150, -1},
      {"heavy gun", 28, 3, 3, nullptr, 20, -1},
      {"heavy gun, artillery scene", 29, 3, 3, kinds(16, 16), 50, -1},
      {"heavy gun, shore scene", 30, 3, 3, kinds(17, 17), 80, -1},
      {"artillery", 25, 3, 3, nullptr, 60, -1},
      {"artillery, artillery scene", 26, 3, 3, kinds(16, 16), 90, -1},
      {"artillery, shore scene", 27, 3, 3, kinds(19, 19), 120, -1},
      // approach time 60: T - 30, and T + 60 when nobody strikes first in scene kind 10
      {"flak", 34, 3, 0, nullptr, 30, -1},
      {"flak, kind 10", 42, 3, 0, kinds(10, 10), 120, -1},
      {"small arms", 35, 3, 0, nullptr, 60, 60},
      {"small arms, kind 19", 43, 3, 0, kinds(19, 19), 120, 120},
      {"contact", 44, 4, 4, nullptr, 0, -1},
      {"ramming", 57, 4, 4, nullptr, 0, -1},
      // the beam reaches the target 400 pixels away at a² = 400, retracts from 36 frames later by (e - 36)²
      {"beam", 32, 3, 3, nullptr, 76, 76},
      // 400 pixels at int(0.3 a²) × 40 / 100: 403 at a = 58
      {"bomb", 11, 0, 3, nullptr, 58, 58},
      {"heavy bomb", 16, 0, 3, nullptr, 58, 58},
      {"bursting shell", 15, 0, 3, nullptr, 58, 58},
      // thrown for 90 frames, falls from 600 above the target to 240 above it in 45, then the middle bomblet
      // (no bomblet has an odd jitter) lands 30 frames later
      // dropped 4 pixels in 8 frames, then t² up to t = 17 and 18 a frame: 414 at t = 23
      {"rocket", 20, 0, 3, nullptr, 31, 31},
      {"small rocket", 21, 0, 3, nullptr, 31, 31},
      // after its drop the rocket comes in from 880 further away: 1296 of 1280 pixels at t = 72
      {"dropped rocket", 23, 0, 3, nullptr, 88, 88},
      {"rocket salvo", 19, 3, 3, nullptr, 17, 17},
      {"rocket salvo, kind 11", 19, 3, 3, kinds(11, 11), 23, 23},
      // climbs 9.6 a frame out of view (frame 52), dives 458 pixels from (524, -24) in 48, explodes for 24
      {"climb and dive", 31, 3, 3, nullptr, 100, 124},
      // climbs 8 a frame above -39 (frame 43), comes down 480 pixels at 16 a frame
      {"steep climb", 56, 3, 3, nullptr, 73, 73},
      {"guided shot", 39, 4, 4, nullptr, 46, 46},
      // up out of view in 43 frames, then falls from (200, -60) at 4 a frame
      {"vertical launch", 40, 4, 4, nullptr, 133, 133},
      // dropped from (3000, 100) at 6.4 a frame to 40 above the target in 25 frames; the run from 80 right of the
      // splash passes x 2200 at a = 82 and goes on from 880 nearer, 2160 pixels at 12.8 a frame
      {"aerial torpedo", 17, 0, 4, [](EffectBench& b) { b.x = 3000, b.y = 100; }, 194, 194},
      // dropped from y 100 to the surface at 420 in 50 frames, a splash of 24, sinks 120 at 3.2 a frame
      {"dropped charge", 24, 0, 5, [](EffectBench& b) { b.y = 100; }, 112, 112},
      // 200 pixels from 200 left of the muzzle at 14.4 and at 12.8 a frame
      {"surface torpedo", 36, 4, 4, nullptr, 14, 14},
      {"wake", 41, 4, 4, nullptr, 16, 16},
      // falls 3 a frame from y 300 to the view's bottom at 560 (frame 87), sinks 344 from y -44 at 6 a frame
      {"depth charge", 38, 4, 5, nullptr, 145, 145},
      // infantry shows its last pose and fires at effect frame 60, whatever its sequence
      {"infantry sequence", 59, 3, 3, nullptr, 60, -1},
      {"infantry sequence with a long pose", 68, 3, 3, nullptr, 60, -1},
      {"infantry loop", 62, 3, 3, nullptr, 60, -1},
      // the grenade's arc: (a × 880 - 10560) / 60 steps of 400, 410 at a = 40
      {"grenade", 69, 3, 3, nullptr, 40, -1},
      // the beam reaches 400 pixels at (a - 8)² = 400
      {"infantry beam", 70, 3, 3, nullptr, 28, -1},
      // the walk, 11 a frame, reaches the raised aim 401 pixels away at a = 37
      {"infantry charge", 73, 3, 3, nullptr, 37, -1},
      // arrived at 37: the close attack's last pose (remainder a - 18, (a - 18 - 37) / 6 = 6) at 91
      {"infantry close attack", 71, 3, 3, nullptr, 91, -1},
      {"infantry short close attack", 72, 3, 3, nullptr, 73, -1},
      {"cluster bomb", 14, 0, 3, nullptr, 165, -1},
      {"cluster bomb, first bomblet strikes", 14, 0, 3, [](EffectBench& b) { b.scene.sides[0].jitter3[0] = 1; }, 170,
       -1},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench(c.kind, c.ownLayer, c.otherLayer);
    if (c.setUp) c.setUp(bench);
    const EffectBench::Result result = bench.Play(300);
    EXPECT_EQ(result.impactFrame, c.impactFrame);
    EXPECT_EQ(result.endFrame, c.endFrame);
  }
}

TEST(RealFightEffects, HitsMarkTheTargetAsTheExchangeSays) {
  {
    SCOPED_TRACE("a hit destroys the target and records the strike");
    EffectBench bench(1);
    bench.Play(40);
    EXPECT_EQ(bench.scene.sides[1].life[0], 0);
    EXPECT_EQ(bench.scene.sides[1].destroyedAt[0], 0);
    EXPECT_EQ(bench.scene.sides[0].struckAt[0], 30);
    EXPECT_EQ(bench.scene.sides[0].blinkStart, 31);
    EXPECT_EQ(bench.scene.sides[1].life[1], 1);
  }
  {
    SCOPED_TRACE("no hits scored: the figure is done, the target untouched");
    EffectBench bench(1);
    bench.scene.sides[0].figures[0].hitsScored = 0;
    bench.Play(40);
    EXPECT_EQ(bench.scene.sides[0].figures[0].impactDone, 1);
    EXPECT_EQ(bench.scene.sides[1].life[0], 1);
    EXPECT_EQ(bench.scene.sides[1].destroyedAt[0], -1);
    EXPECT_EQ(bench.scene.sides[0].struckAt[0], -1);
  }
  {
    SCOPED_TRACE("a struck figure that has not fired still deals its blow, but never the last one");
    EffectBench bench(1);
    bench.scene.sides[1].life[0] = 3;
    bench.scene.sides[0].life[0] = 2;
    bench.Play(40);
    EXPECT_EQ(bench.scene.sides[1].life[0], 2);
    EXPECT_EQ(bench.scene.sides[1].destroyedAt[0], 0);
    EXPECT_EQ(bench.scene.sides[0].life[0], 1);
    EffectBench last(1);
    last.scene.sides[1].life[0] = 3;
    last.Play(40);
    EXPECT_EQ(last.scene.sides[0].life[0], 1);
  }
}

TEST(RealFightEffects, EveryShotPlayedLeavesAsManyFallenAsTheExchangeLost) {
  struct Exchange {
    int before0, after0, before1, after1;
  };
  for (const Exchange& e : std::vector<Exchange>{{10, 10, 10, 7}, {10, 9, 10, 0}, {6, 6, 4, 1}, {10, 10, 3, 3}}) {
    SCOPED_TRACE(::testing::Message() << e.before1 << " to " << e.after1);
    small_game::SmallGame game;
    small_game::WeaponSpec tank;
    tank.id = 301;
    tank.layer = 3;
    tank.weaponType = 17;
    tank.machines = 10;
    game.AddWeapon(tank);
    const KWTCRealFightUnit unit = real_fight_test::MakeUnit(301, 17, 1);
    KWTCRealFightSide records[2] = {real_fight_test::MakeSide(0, 301, 3, 1, e.before0, e.after0, &unit),
                                    real_fight_test::MakeSide(1, 301, 3, 1, e.before1, e.after1, &unit)};
    EffectBench bench(1);
    real_fight_setup::SetUpSides(bench.scene, records);
    for (int s = 0; s < 2; ++s) {
      for (int j = 0; j < kRealFightFigures; ++j) {
        bench.scene.sides[s].positionX[j] = EffectBench::kTargetX;
        bench.scene.sides[s].positionY[j] = EffectBench::kTargetY;
      }
    }
    // Both sides fire every figure that has a target, the attacker first.
    for (int s = 0; s < 2; ++s) {
      for (int j = 0; j < kRealFightFigures; ++j) {
        KWTCRealFightFigure& figure = bench.scene.sides[s].figures[j];
        if (figure.target < 0) continue;
        figure.shotStart = 0;
        for (int a = 0; a <= 30; ++a) {
          bench.scene.currentFrame = a;
          DrawWeaponEffect(bench.scene, bench.window, a, s, j, figure.target, bench.x, bench.y, 0);
        }
      }
    }
    int fallen[2] = {};
    for (int s = 0; s < 2; ++s) {
      for (int j = 0; j < kRealFightFigures; ++j)
        fallen[s] += bench.scene.sides[s].present[j] && bench.scene.sides[s].life[j] <= 0;
    }
    EXPECT_EQ(fallen[0], e.before0 - e.after0);
    EXPECT_EQ(fallen[1], e.before1 - e.after1);
  }
}

TEST(RealFightEffects, AMissFliesOnPastTheTarget) {
  EffectBench bench(20, 0, 3);
  bench.scene.sides[0].figures[0].hitsScored = 0;
  int pastX = 0;
  const EffectBench::Result result = bench.Play(40, [&](int) {
    if (const KWTCRealFightDrawEntry* rocket = bench.First(5, 10)) pastX = rocket->x;
  });
  EXPECT_EQ(result.impactFrame, 31);
  EXPECT_EQ(result.endFrame, -1);
  EXPECT_LT(pastX, EffectBench::kTargetX - 100);
  EXPECT_EQ(bench.scene.sides[1].life[0], 1);
}

TEST(RealFightEffects, FlakBurstsAroundAnAircraftInItsLayer) {
  EffectBench bench(34, 3, 0);
  bench.scene.sides[0].jitter2[0] = 150;
  bench.Play(9);
  // Four frames into the bursts: around the aim, moved by the jitters (150 - 100, 0 - 100), frame 2 of the sheet.
  const KWTCRealFightDrawEntry* burst = bench.First(8, 20);
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->x, EffectBench::kTargetX + 50 - 36);
  EXPECT_EQ(burst->y, EffectBench::kTargetY - 100 - 36);
  EXPECT_EQ(burst->sourceX, 2 * 72);
  EffectBench ground(34, 3, 3);
  ground.Play(9);
  EXPECT_EQ(ground.First(8, 20), nullptr);
}

TEST(RealFightEffects, MuzzleIsScaledByRowButNotForASingleAircraft) {
  small_game::SmallGame game;
  small_game::WeaponSpec lone;
  lone.id = 106;
  lone.layer = 1;
  lone.machines = 1;
  game.AddWeapon(lone);
  struct Case {
    int weapon, layer, row, wantX;
  };
  // Muzzle x 30: row 1 of an aircraft (30 × 83 + 50) / 100 = 25, of a tank (30 × 87 + 50) / 100 = 26.
  for (const Case& c : std::vector<Case>{{106, 1, 1, 30}, {107, 1, 1, 25}, {107, 3, 1, 26}, {107, 3, 0, 30}}) {
    SCOPED_TRACE(::testing::Message() << c.weapon << " row " << c.row);
    EffectBench bench(35, c.layer, 0);
    bench.scene.sides[0].weaponId = c.weapon;
    bench.scene.sides[0].muzzleX = 30;
    auto effect = MakeRealFightEffect(bench.scene, bench.window, 0, 0, 0, 35);
    bench.scene.window->drawList.Clear();
    effect->Draw(0, 100, 100, c.row);
    EXPECT_EQ(effect->StartPoint().x, 100 + c.wantX);
  }
}

TEST(RealFightEffects, AllFiguresDoneFinishesTheSideOnce) {
  EffectBench bench(35, 3, 0);
  KWTCRealFightSideState& own = bench.scene.sides[0];
  for (int j = 1; j < kRealFightFigures; ++j) own.figures[j].ownIndex = -1;
  bench.scene.sides[1].finished = 1;
  bench.Play(100);
  EXPECT_EQ(own.finished, 1);
  // The end is reckoned at the impact (frame 60), not pushed on by the frames after it.
  EXPECT_EQ(bench.scene.lastFrame, 120);
}

TEST(RealFightEffects, AimOfASecondFigureAtOneTargetIsJittered) {
  EffectBench bench(1);
  bench.scene.sides[1].jitter2[3] = 95;  // 95 mod 80 - 40 = -25
  KWTCRealFightFigure& figure = bench.scene.sides[0].figures[3];
  figure.target = 0;
  figure.shotStart = 0;
  for (int a = 0; a <= 30; ++a) {
    bench.scene.currentFrame = a;
    DrawWeaponEffect(bench.scene, bench.window, a, 0, 3, 0, bench.x, bench.y, 0);
  }
  auto effect = MakeRealFightEffect(bench.scene, bench.window, 0, 3, 0, 1);
  const tqCPoint aim = effect->Aim();
  EXPECT_EQ(aim.x, EffectBench::kTargetX - 25);
  EXPECT_EQ(aim.y, EffectBench::kTargetY);
}

TEST(RealFightEffects, FlashesGoToTheFigureAndExplosionsToTheTarget) {
  EffectBench bench(1, 3, 3);
  bench.Play(0);
  // Muzzle flash of the effect picture in the figure's layer, from the effects' first entry.
  const KWTCRealFightDrawEntry* flash = bench.First(5, 10);
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->width, 12);
  EXPECT_EQ(flash->sourceY, 24);
  EXPECT_EQ(flash->x, bench.x + 2);
  EXPECT_EQ(&bench.window.drawList.At(5, kFirstEffectEntry), flash);
  EffectBench late(1, 3, 3);
  late.Play(20);
  // From 15 frames before the hit: the ground explosion at the target, in its layer.
  const KWTCRealFightDrawEntry* blast = late.First(8, 20);
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->x, EffectBench::kTargetX - 70);
  EXPECT_EQ(blast->y, EffectBench::kTargetY - 50);
  EXPECT_EQ(blast->width, 140);
}

// The projectile's sprite in the figure's layer at chosen frames of its flight.
struct FlightCase {
  std::string name;
  int kind;
  int frame;
  int picture;  // 10 the effect picture, 20-23 the extras
  int x, y, width, sourceY;
};

TEST(RealFightEffects, ProjectilesStandWhereTheirFlightPutsThem) {
  const std::vector<FlightCase> cases = {
      // travel int(0.3 × 900) × 40 / 100 = 108
      {"bomb at frame 30", 12, 30, 10, 600 - 108, 300, 40, 120},
      {"bomb at frame 5", 13, 5, 10, 600 - 2, 300, 40, 0},
      // the shell's sprite stands 20 left of its point
      {"bursting shell at frame 12", 15, 12, 10, 600 - 17 - 20, 300, 40, 3 * 40},
      // the cluster bomb's curve: t = 500 thousandths, (-400) × 0.25 + (-400) × 0.5 = -300, 560 × 0.25 = 140
      {"cluster bomb in its curve", 14, 30, 10, 600 - 300, 300 + 140, 40, 120},
  };
  for (const FlightCase& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench(c.kind, 0, 3);
    bench.Play(c.frame);
    const KWTCRealFightDrawEntry* sprite = bench.First(5, c.picture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->x, c.x);
    EXPECT_EQ(sprite->y, c.y);
    EXPECT_EQ(sprite->width, c.width);
    EXPECT_EQ(sprite->sourceY, c.sourceY);
  }
}

TEST(RealFightEffects, TrailsFollowTheProjectile) {
  {
    SCOPED_TRACE("the rocket's smoke trail, twice t squared long, from 42 right of the rocket");
    EffectBench bench(20, 0, 3);
    bench.Play(18);
    const KWTCRealFightDrawEntry* smoke = bench.First(5, 20);
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->blended, 1);
    EXPECT_EQ(smoke->blendLevel, 16);
    EXPECT_EQ(smoke->width, 200);
    EXPECT_EQ(smoke->sourceX, 600);
    EXPECT_EQ(smoke->x, 500 + 42);
    EXPECT_EQ(smoke->y, 303 + 8);
  }
  {
    SCOPED_TRACE("the climbing missile's stepped trail: 50 pixels in pieces of 24, 24 and 2");
    EffectBench bench(31, 3, 3);
    bench.Play(10);
    EXPECT_EQ(bench.Count(5, 20), 3);
    const KWTCRealFightDrawEntry* piece = bench.First(5, 20);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->x, 504 + 24);
    EXPECT_EQ(piece->y, 204 - 10 + 24);
    EXPECT_EQ(piece->sourceX, 680 - 24);
    EXPECT_EQ(piece->height, 25);
    // The launch flash of the third extra.
    EXPECT_EQ(bench.Count(5, 22), 1);
  }
  {
    SCOPED_TRACE("the vertical launch: the cloud in front, the missile behind it");
    EffectBench bench(40, 4, 4);
    bench.Play(10);
    EXPECT_EQ(bench.Count(0, 21), 1);
    EXPECT_EQ(bench.Count(1, 20), 1);
  }
}

TEST(RealFightEffects, ClusterBombletsFanOutAndExplodeInTheTargetsLayer) {
  EffectBench bench(14, 0, 3);
  bench.scene.sides[0].jitter3[3] = 1;
  bench.Play(135 + 10);
  // Eight bomblets and the carrier in the figure's layer.
  EXPECT_EQ(bench.Count(5, 20), 8);
  EXPECT_EQ(bench.Count(5, 10), 1);
  EffectBench landed(14, 0, 3);
  landed.scene.sides[0].jitter3[3] = 1;
  landed.Play(135 + 31);
  EXPECT_EQ(landed.Count(8, 21), 1);
  EXPECT_EQ(landed.scene.sides[1].life[0], 0);
}

TEST(RealFightEffects, InfantryDrawsItselfAndIsAimedAtWhereItStands) {
  EffectBench bench(59);
  bench.Play(10);
  // 3 frames a pose: pose 3 at a = 10, of the first extra.
  const KWTCRealFightDrawEntry* infantry = bench.First(5, 20);
  ASSERT_NE(infantry, nullptr);
  EXPECT_EQ(infantry->sourceY, 3 * 60);
  EXPECT_EQ(infantry->width, 120);
  EXPECT_EQ(bench.scene.sides[0].positionX[0], bench.x + 60);
  EXPECT_EQ(bench.scene.sides[0].positionY[0], bench.y + 30);
  EffectBench fallen(59);
  fallen.scene.sides[0].life[0] = 0;
  fallen.Play(70);
  EXPECT_EQ(fallen.Count(5, 20), 0);
  EXPECT_EQ(fallen.scene.sides[0].figures[0].impactDone, 0);
}

TEST(RealFightEffects, KindWithoutPictureStillSoundsItsShot) {
  EffectBench bench(kEffectKindNone);
  bench.Play(10);
  EXPECT_EQ(bench.scene.sides[0].figureFlags[0] & 1, 1);
  for (int layer = 0; layer < kDrawListLayers; ++layer) EXPECT_EQ(bench.Count(layer, 10), 0);
}

}  // namespace
