// The battle scene's layout: the canvas, backgrounds and weather region of every scene kind, the approach time,
// and the camera and fade schedule frame by frame.
#include "battle/real_fight_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/real_fight_scene.h"

namespace {

using Draw = KWTCBackgroundDraw;

// The two sides get different numbers so that an expected draw shows whose background was taken;
// the 59 and 60 in the tables come from neither side.
constexpr int kB0 = 10, kB1 = 20;

// A scene of side 0's kind k0 and side 1's kind k1, both ground sides on backgrounds kB0 and kB1.
std::unique_ptr<KWTCRealFightScene> Scene(int k0, int k1, int first = 0, int e0 = 1, int e1 = 1) {
  auto scene = std::make_unique<KWTCRealFightScene>();
  scene->sides[0].sceneKind = k0;
  scene->sides[1].sceneKind = k1;
  scene->sides[0].background = kB0;
  scene->sides[1].background = kB1;
  // Layer 3 on both sides is the default; tests that need a side in the air, at sea or under water
  // change the layer afterwards.
  scene->sides[0].layer = scene->sides[1].layer = 3;
  scene->sides[0].effectKind = e0;
  scene->sides[1].effectKind = e1;
  scene->firstStrike = first;
  // Worked out last because it depends on the kind, first strike and effect set above. A test that
  // changes a side after this call keeps the time computed here.
  scene->approachTime = ApproachTimeOf(*scene);
  return scene;
}

// The fields of a draw are background number, canvas x and y, first source column, width, and a
// last value that in these expectations is non-zero just where a second picture covers the same
// canvas area as the first.
const std::vector<Draw> kCloseView = {{kB0, 0, 0, 440, 880, 0}, {kB1, 0, 0, 440, 880, 1}};

TEST(RealFightLayout, CanvasOfEverySceneKind) {
  // Weather regions as wide as the three common canvas widths. The comparisons read maxX and maxY
  // here, so the minimum corner goes unchecked in this test.
  const KWTCCanvasRect wide{0, 0, 3520, 560}, full{0, 0, 880, 560}, double_{0, 0, 1760, 560};
  // Kinds 1 and 2 give the double-width canvas when they face each other, while kind 1 against
  // itself falls back to the close view; hence separate kinds for the two sides.
  const struct Case {
    int k0, k1, first;
    int width, height;
    std::vector<Draw> draws;
    int cameraX, cameraY;
    KWTCCanvasRect weather;
  } cases[] = {
      {0, 0, 0, 880, 560, kCloseView, 0, 0, full},
      {1, 2, 0, 1760, 560, {{59, 0, 0, 0, 1760, 0}}, 0, 0, double_},
      {2, 1, 0, 1760, 560, {{59, 0, 0, 0, 1760, 0}}, 0, 0, double_},
      {1, 1, 0, 880, 560, kCloseView, 0, 0, full},
      {3, 3, 0, 880, 560, {{59, 0, 0, 0, 880, 0}}, 0, 0, full},
      {4, 4, 0, 880, 560, {{59, 0, 0, 0, 880, 0}}, 0, 0, full},
      {7, 7, 0, 880, 560, kCloseView, 0, 0, full},
      {9, 9, 0, 880, 560, kCloseView, 0, 0, full},
      {8, 8, 0, 1760, 560, {{kB0, 0, 0, 0, 1760, 0}, {kB1, 0, 0, 0, 1760, 2}}, 0, 0, double_},
      {16, 16, 2, 1760, 560, {{kB0, 0, 0, 0, 1760, 0}, {kB1, 0, 0, 0, 1760, 2}}, 880, 0, double_},
      {20, 20, 1, 1760, 560, {{kB0, 0, 0, 0, 1760, 0}, {kB1, 0, 0, 0, 1760, 2}}, 0, 0, double_},
      {10, 10, 0, 1760, 1120, {{60, 0, 0, 0, 1760, 0}, {kB1, 0, 560, 0, 1760, 0}}, 880, 560, {0, 0, 1760, 1120}},
      {12, 12, 0, 1760, 560, {{kB0, 0, 0, 0, 1760, 0}}, 0, 0, double_},
      {13, 13, 0, 880, 1120, {{kB0, 0, 0, 0, 880, 0}, {kB1, 0, 560, 0, 880, 0}}, 0, 0, full},
      {14, 14, 0, 1760, 560, {{59, 0, 0, 0, 1760, 0}}, 0, 0, double_},
      {15, 15, 0, 880, 560, kCloseView, 0, 0, full},
      {18, 18, 0, 880, 560, kCloseView, 0, 0, full},
      {23, 23, 2, 2640, 560, {{kB0, 0, 0, 0, 1760, 0}, {kB1, 1760, 0, 880, 880, 0}}, 1760, 0, {}},
  };
  for (const Case& c : cases) {
    auto scene = Scene(c.k0, c.k1, c.first);
    const KWTCSceneCanvasPlan plan = PlanSceneCanvas(*scene);
    EXPECT_EQ(plan.width, c.width) << c.k0;
    EXPECT_EQ(plan.height, c.height) << c.k0;
    EXPECT_EQ(plan.draws, c.draws) << c.k0;
    EXPECT_EQ(plan.cameraX, c.cameraX) << c.k0;
    EXPECT_EQ(plan.cameraY, c.cameraY) << c.k0;
    EXPECT_EQ(plan.weather.maxX, c.weather.maxX) << c.k0;
    EXPECT_EQ(plan.weather.maxY, c.weather.maxY) << c.k0;
  }
  // These kinds put two backgrounds of 1760 columns side by side. With first strike 2 the camera
  // starts at 3520 - 880 = 2640, so an 880-column view shows the right end.
  for (int kind : {5, 6, 11, 17, 19, 21, 22, 24}) {
    for (int first : {0, 2}) {
      auto scene = Scene(kind, kind, first);
      const KWTCSceneCanvasPlan plan = PlanSceneCanvas(*scene);
      EXPECT_EQ(plan.width, 3520) << kind;
      EXPECT_EQ(plan.draws, (std::vector<Draw>{{kB0, 0, 0, 0, 1760, 0}, {kB1, 1760, 0, 0, 1760, 0}})) << kind;
      EXPECT_EQ(plan.cameraX, first == 2 ? 2640 : 0) << kind;
      EXPECT_EQ(plan.weather.maxX, wide.maxX) << kind;
    }
  }
}

TEST(RealFightLayout, BridgesSeaSidesAndUnderwaterViews) {
  {
    // A side on a bridge in a close ground fight: the bridge alone, from column 440.
    auto scene = Scene(18, 18);
    scene->sides[1].background = kBackgroundIronBridge;
    EXPECT_EQ(PlanSceneCanvas(*scene).draws, (std::vector<Draw>{{kBackgroundIronBridge, 0, 0, 440, 880, 0}}));
    // Side 1 still stands on the iron bridge, so this also checks that side 0's bridge wins when
    // both sides have one.
    scene->sides[0].background = kBackgroundBridge;
    EXPECT_EQ(PlanSceneCanvas(*scene).draws, (std::vector<Draw>{{kBackgroundBridge, 0, 0, 440, 880, 0}}));
  }
  {
    auto scene = Scene(9, 9);
    // In kind 9 a side in layer 4 or 5 replaces the close view with its own background from column
    // 0. Side 1 keeps layer 4 when side 0 gets layer 5, so side 0 takes precedence.
    scene->sides[1].layer = 4;
    EXPECT_EQ(PlanSceneCanvas(*scene).draws, (std::vector<Draw>{{kB1, 0, 0, 0, 880, 0}}));
    scene->sides[0].layer = 5;
    EXPECT_EQ(PlanSceneCanvas(*scene).draws, (std::vector<Draw>{{kB0, 0, 0, 0, 880, 0}}));
  }
  // Weather stays out of the under-water part: in kind 22 with side 0 under water it covers
  // columns 1760 to 3520, side 1's half, and with both sides under water the range is empty (0 to
  // 0).
  const struct Case {
    int kind, b0, b1, minX, maxX;
  } cases[] = {{22, kBackgroundUnderWater, kB1, 1760, 3520},
               {22, kB0, kBackgroundUnderWater, 0, 1760},
               {24, kBackgroundUnderWater, kBackgroundUnderWater, 0, 0},
               {23, kBackgroundUnderWater, kB1, 880, 2640},
               {23, kB0, kBackgroundUnderWater, 0, 1760}};
  for (const Case& c : cases) {
    auto scene = Scene(c.kind, c.kind);
    scene->sides[0].background = c.b0;
    scene->sides[1].background = c.b1;
    const KWTCSceneCanvasPlan plan = PlanSceneCanvas(*scene);
    EXPECT_EQ(plan.weather.minX, c.minX) << c.kind << " " << c.b0;
    EXPECT_EQ(plan.weather.maxX, c.maxX) << c.kind << " " << c.b0;
  }
  {
    // Kind 12 depends on the effects. With effect 1 on both sides the canvas table expects kB0
    // alone; effect 58 on either side adds kB1 over it, with a last field that tells the sides
    // apart, and effect 57 on side 0 leaves kB1 alone.
    auto scene = Scene(12, 12, 0, 58, 1);
    const KWTCSceneCanvasPlan plan = PlanSceneCanvas(*scene);
    EXPECT_EQ(plan.draws, (std::vector<Draw>{{kB0, 0, 0, 0, 1760, 0}, {kB1, 0, 0, 0, 1760, 2}}));
    EXPECT_EQ(plan.cameraX, 880);
    auto other = Scene(12, 12, 0, 1, 58);
    EXPECT_EQ(PlanSceneCanvas(*other).draws, (std::vector<Draw>{{kB0, 0, 0, 0, 1760, 0}, {kB1, 0, 0, 0, 1760, 1}}));
    auto ram = Scene(12, 12, 0, 57, 1);
    EXPECT_EQ(PlanSceneCanvas(*ram).draws, (std::vector<Draw>{{kB1, 0, 0, 0, 1760, 0}}));
  }
  {
    // The flash: side 0 high in the air, the ground below it is side 1's; the camera starts on side 1's half.
    auto scene = Scene(10, 10, 0, 16, 0);
    scene->sides[0].layer = 1;
    const KWTCSceneCanvasPlan plan = PlanSceneCanvas(*scene);
    EXPECT_EQ(plan.draws[1].number, kB1);
    EXPECT_EQ(plan.cameraX, 0);
    EXPECT_EQ(plan.cameraY, 0);
  }
}

TEST(RealFightLayout, ApproachTimes) {
  // Rows of one kind show what each input adds: kind 11 goes from 195 to 255 with first strike 2,
  // and kind 8 from 60 to 90 with effect 32 or to 105 with effect 26.
  const struct Case {
    int kind, first, e0, time;
  } cases[] = {{5, 0, 1, 195},   {11, 0, 1, 195}, {11, 2, 1, 255}, {24, 0, 1, 225},  {8, 0, 1, 60},
               {20, 0, 1, 120},  {16, 1, 1, 165}, {8, 0, 32, 90},  {16, 2, 25, 150}, {8, 0, 26, 105},
               {20, 1, 32, 165}, {15, 0, 1, 60},  {3, 2, 1, 60}};
  for (const Case& c : cases) {
    auto scene = Scene(c.kind, c.kind, c.first, c.e0);
    EXPECT_EQ(ApproachTimeOf(*scene), c.time) << c.kind << " " << c.first << " " << c.e0;
  }
}

// A checkpoint after the given frame: camera corner, fade from 0 to 16, and the approach side,
// which is -1 except near the middle of the return in kinds 5 and 17.
struct Step {
  int frame, x, y, fade, approachSide;
};

// Runs the schedule from the layout's camera frame by frame and checks the frames listed.
void ExpectSchedule(const KWTCRealFightScene& scene, const std::vector<Step>& steps, const char* what) {
  const KWTCSceneCanvasPlan plan = PlanSceneCanvas(scene);
  KWTCCameraState state{plan.cameraX, plan.cameraY, 0, -1};
  std::size_t next = 0;
  for (int frame = 0; frame <= 600 && next < steps.size(); ++frame) {
    // Each call receives the state of the frame before, so the frames run from 0 without gaps even
    // where nothing is checked.
    state = CameraAt(scene, frame, state);
    if (frame != steps[next].frame) continue;
    const Step& s = steps[next++];
    EXPECT_EQ(state.x, s.x) << what << " frame " << frame;
    EXPECT_EQ(state.y, s.y) << what << " frame " << frame;
    EXPECT_EQ(state.fade, s.fade) << what << " frame " << frame;
    EXPECT_EQ(state.approachSide, s.approachSide) << what << " frame " << frame;
  }
  // Steps must be in ascending order and no later than frame 600; one that is never reached leaves
  // the count short and fails here.
  EXPECT_EQ(next, steps.size()) << what;
}

TEST(RealFightLayout, CameraAndFadeScheduleOfEverySceneKind) {
  // Each half of the move lasts 45 frames. At frame 82, 22 frames in, x is 880 * 22 / 45 = 430 and
  // the fade 16 * 22 / 45 = 7, both rounded down; at full fade the view cuts from side 0's half to
  // 1760.
  ExpectSchedule(*Scene(5, 5),
                 {{0, 0, 0, 0, -1},
                  {60, 0, 0, 0, -1},
                  {82, 430, 0, 7, -1},
                  {105, 1760, 0, 16, -1},
                  {149, 2620, 0, 1, -1},
                  {150, 2640, 0, 0, -1},
                  {200, 2640, 0, 0, -1},
                  {250, 2152, 0, 8, -1},
                  {270, 880, 0, 16, 0},
                  {315, 0, 0, 0, -1}},
                 "kind 5");
  ExpectSchedule(*Scene(17, 17, 2),
                 {{60, 2640, 0, 0, -1},
                  {105, 880, 0, 16, -1},
                  {150, 0, 0, 0, -1},
                  {255, 0, 0, 0, -1},
                  {300, 1760, 0, 16, 1},
                  {345, 2640, 0, 0, -1}},
                 "kind 17, side 0 first");
  ExpectSchedule(*Scene(6, 6, 0, 1, 14), {{315, 0, 0, 0, -1}, {330, 220, 0, 0, -1}, {400, 440, 0, 0, -1}},
                 "kind 6 with effect 14");
  ExpectSchedule(*Scene(11, 11), {{60, 0, 0, 0, -1}, {150, 2640, 0, 0, -1}, {255, 2640, 0, 0, -1}}, "kind 11");
  // With effect 0 on side 1 the camera stays on the right end; there is no return by frame 400.
  ExpectSchedule(*Scene(19, 19, 0, 1, 0), {{150, 2640, 0, 0, -1}, {400, 2640, 0, 0, -1}}, "kind 19 one side unarmed");
  // The same 45-frame pan without a fade. The way back starts at 90: ten frames later x is 880 -
  // 195 = 685.
  ExpectSchedule(*Scene(8, 8),
                 {{30, 0, 0, 0, -1},
                  {52, 430, 0, 0, -1},
                  {75, 880, 0, 0, -1},
                  {90, 880, 0, 0, -1},
                  {100, 685, 0, 0, -1},
                  {135, 0, 0, 0, -1}},
                 "kind 8");
  ExpectSchedule(
      *Scene(16, 16, 2),
      {{60, 880, 0, 0, -1}, {105, 0, 0, 0, -1}, {209, 0, 0, 0, -1}, {210, 0, 0, 0, -1}, {255, 880, 0, 0, -1}},
      "kind 16, side 0 first");
  {
    auto flash = Scene(10, 10, 0, 16, 1);
    // The flash moves diagonally for 60 frames from frame 90, fades over the last 30 of them and
    // then stays at 16.
    flash->sides[0].layer = 1;
    ExpectSchedule(*flash,
                   {{90, 0, 0, 0, -1},
                    {120, 440, 280, 0, -1},
                    {135, 660, 420, 8, -1},
                    {150, 880, 560, 16, -1},
                    {600, 880, 560, 16, -1}},
                   "kind 10 flash");
  }
  {
    auto dive = Scene(10, 10);
    dive->sides[1].layer = 1;
    ExpectSchedule(
        *dive,
        {{30, 0, 560, 0, -1}, {52, 430, 287, 0, -1}, {75, 880, 0, 0, -1}, {165, 880, 0, 0, -1}, {210, 0, 560, 0, -1}},
        "kind 10");
  }
  // The way back stops at 30, not 0: frame 149 gives 880 - 850, and frame 150 keeps that position.
  ExpectSchedule(*Scene(12, 12),
                 {{60, 0, 0, 0, -1},
                  {75, 440, 0, 0, -1},
                  {90, 880, 0, 0, -1},
                  {135, 440, 0, 0, -1},
                  {149, 30, 0, 0, -1},
                  {150, 30, 0, 0, -1}},
                 "kind 12");
  ExpectSchedule(*Scene(12, 12, 0, 58), {{0, 880, 0, 0, -1}, {90, 0, 0, 0, -1}, {135, 440, 0, 0, -1}},
                 "kind 12 with a ram");
  // No pan here: the view drops to the lower half at frame 120, just when the fade reaches 16, so
  // the cut is hidden.
  ExpectSchedule(*Scene(13, 13),
                 {{90, 0, 0, 0, -1},
                  {105, 0, 0, 8, -1},
                  {119, 0, 0, 15, -1},
                  {120, 0, 560, 16, -1},
                  {135, 0, 560, 8, -1},
                  {150, 0, 560, 0, -1}},
                 "kind 13");
  ExpectSchedule(
      *Scene(14, 14),
      {{60, 0, 0, 0, -1}, {90, 440, 0, 0, -1}, {120, 880, 0, 0, -1}, {150, 440, 0, 0, -1}, {180, 0, 0, 0, -1}},
      "kind 14");
  ExpectSchedule(*Scene(23, 23),
                 {{60, 0, 0, 0, -1},
                  {75, 0, 0, 8, -1},
                  {90, 1760, 0, 16, -1},
                  {105, 1760, 0, 8, -1},
                  {120, 1760, 0, 0, -1},
                  {180, 1760, 0, 0, -1},
                  {195, 1760, 0, 8, -1},
                  {210, 0, 0, 16, -1},
                  {240, 0, 0, 0, -1}},
                 "kind 23");
  // Both sides get the same kind, so kind 1 is the 880-column close view here, with no room for
  // the camera to move.
  for (int kind : {0, 1, 2, 3, 4, 7, 9, 15, 18}) {
    ExpectSchedule(*Scene(kind, kind), {{0, 0, 0, 0, -1}, {300, 0, 0, 0, -1}, {600, 0, 0, 0, -1}}, "still kinds");
  }
}

}  // namespace
