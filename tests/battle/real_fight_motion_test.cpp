// The figure motions of the battle film: each class's figures at chosen frames, the losses of the exchange as
// falling, fading wrecks, and the golden film of every scene kind hashed frame by frame.
#include "battle/real_fight_motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/battle/real_fight_motion_fixture.h"
#include "tests/support/film_clock.h"

namespace {

using namespace real_fight_test;

// Jitters that neither bob the aircraft before frame 198 nor delay a shot.
void Steady(KWTCRealFightScene& scene) {
  for (KWTCRealFightSideState& side : scene.sides) {
    for (int j = 0; j < kRealFightFigures; ++j) {
      side.jitter1[j] = 0;
      side.jitter2[j] = 99;
      side.jitter3[j] = 0;
    }
  }
}

struct PlaceCase {
  const char* what;
  int fight;  // of the scene kinds' fights
  int side, figure, frame, x, y;
};

// The places in the side's coordinates, worked out from the motion tables.
const PlaceCase kPlaces[] = {
    // Fighters meet in the middle formation; side 0 (an effect of the upper set) flies 110 lower.
    {"scene 3, side 0 row 0", 3, 0, 0, 30, 960 - 30 * 2280 / 150, 150 + 110},
    {"scene 3, side 1 row 1", 3, 1, 4, 30, 1060 - 30 * 83 * 2280 / 15000, 210},
    // The dive bomber dives over the last 440 pixels and levels out 186 lower at the target.
    {"scene 7, diving", 7, 0, 0, 30, 960 - 30 * 2280 / 180, 20 + (880 - 580) * 186 / 440},
    {"scene 7, at the bottom", 7, 0, 0, 60, 960 - 60 * 2280 / 180, 20 + 186},
    // Level bombers cross at 8 pixels a frame, 20 lower than the high formation, shrunk by the row's depth.
    {"scene 9, row 0", 9, 0, 0, 50, 960 - 400, 20 + 20 + 190},
    {"scene 9, row 1", 9, 0, 1, 50, 880 - 400, (80 + 20) * 70 / 100 + 190},
    // The flash bomb's carriers come in 800 pixels farther.
    {"scene 10 flash", 10, 0, 0, 100, 960 - 800 + 800, 20 + 20},
    // Strike aircraft against fighters: side 0 at its own speed, side 1 at half of it and 220 nearer.
    {"scene 14, side 0", 14, 0, 0, 60, 960 + 880 - 880, 160 + 40},
    {"scene 14, side 1", 14, 1, 0, 60, 960 + 880 - 440 - 220, 160},
    // The chased lone aircraft's formation flies slower and 40 lower.
    {"scene 2, the formation", 2, 0, 0, 90, 960 - 90 * 1080 / 150, 160 + 40},
    {"scene 1, the lone aircraft after frame 30", 1, 0, 0, 60, 960 - 30 * 2280 / 150, 160},
    // Troops of the close fight stand; the tall variant stands on the same ground line.
    {"scene 15, front row", 15, 0, 0, 100, 500, 480 - 40},
    {"scene 15, middle row", 15, 0, 4, 100, 580, 430 - 35},
    // Tanks drive 440 pixels into the close fight over two seconds.
    {"scene 18, driving in", 18, 0, 0, 30, 500 + 440 - 30 * 440 / 60, 480},
    {"scene 18, in place", 18, 1, 3, 90, 620, 480},
    {"scene 16, the far end", 16, 0, 0, 10, 1380, 480},
    {"scene 17, the distant end", 17, 1, 2, 10, 3200 - 0, 390 - 15},
    // Ships by their size.
    {"scene 20, a small ship", 20, 0, 0, 10, 1480, 360},
    {"scene 21, a cruiser", 21, 0, 0, 10, 3080, 330},
    // Torpedo bombers come in 80 pixels nearer; the ship they attack is seen from above in the middle.
    {"scene 13, the bomber", 13, 0, 0, 50, 960 - 400 - 80, 20 + 20},
    {"scene 13, the ship", 13, 1, 0, 50, (880 - 400) / 2, 840},
    // Bombers without the flash bomb come in 1173 pixels farther over troops seen from above.
    {"scene 10, the bomber", 26, 0, 0, 100, 960 - 800 + 1173, 20 + 20},
    {"scene 10, the troops' front row", 26, 1, 0, 100, 1380, 1040},
    {"scene 10, the troops' back row", 26, 1, 2, 100, 1440, 950},
    {"scene 10, a ship", 27, 1, 0, 100, 1480, 920},
    // Rocket attacks on ships: before the approach time the side comes in from 2960 pixels beyond, the waiting
    // side stands there.
    {"scene 11, coming in", 11, 0, 0, 10, 960 + 2960 - 10 * 2280 / 150, 20 + 186},
    {"scene 5, waiting", 5, 0, 0, 10, 960 + 2960, 20 + 186},
    {"scene 5, coming in", 5, 1, 0, 10, 960 + 2960 - 10 * 2280 / 150, 20 + 186},
    // The aircraft that flies into its target waits 880 further out while the target is not drawn yet; the
    // troops it flies into stand at the far end (only troops with the ramming weapon charge).
    {"scene 12, the aircraft before its target is drawn", 12, 0, 0, 0, 960 + 880, 20},
    {"scene 12, the troops an aircraft flies into", 12, 1, 0, 0, 1380, 480},
    // Troops and ships under attack stand in the near formation; ships by their size at the scene's places.
    {"scene 7, the troops' back row", 7, 1, 5, 10, 640, 390},
    {"scene 7, a ship", 25, 1, 0, 10, 600, 360},
    {"scene 12, a ship", 28, 1, 0, 10, 1480, 360},
    {"scene 23, the hunter", 23, 0, 0, 10, 2360, 360},
    {"scene 23, the submarine", 23, 1, 0, 10, 2320, 350},
    {"scene 24, a submarine", 24, 0, 0, 10, 3200, 350},
    // Infantry stand in one row; their effect draws them.
    {"scene 15, infantry", 15, 1, 1, 10, 480, 430},
};

class MotionPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(MotionPlaces, TheFigureStandsWhereItsClassPutsIt) {
  const PlaceCase& c = GetParam();
  MotionFight fight;
  KWTCRealFightScene& scene = fight.Start(kSceneKindFights[c.fight]);
  Steady(scene);
  fight.Frame(c.frame);
  const KWTCRealFightDrawEntry* sprite = fight.FigureSprite(c.side, c.figure);
  ASSERT_NE(sprite, nullptr) << c.what;
  EXPECT_EQ(sprite->x, c.x) << c.what;
  EXPECT_EQ(sprite->y, c.y) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Classes, MotionPlaces, ::testing::ValuesIn(kPlaces));

TEST(Motions, TheLoneChaserIsNotDrawnBeforeFrameThirtyAndAimedShotsWaitForTheirTarget) {
  MotionFight fight;
  KWTCRealFightScene& scene = fight.Start(FightOfKind(1));
  Steady(scene);
  fight.Frame(10);
  ASSERT_NE(fight.FigureSprite(0, 0), nullptr);
  EXPECT_EQ(fight.FigureSprite(0, 0)->width, 0);
  // Its targets are drawn; it has not fired at them, and the formation does not fire before it comes in view.
  EXPECT_NE(scene.sides[1].positionX[0], kRealFightUnset);
  EXPECT_EQ(scene.sides[0].figures[0].shotStart, -1);
}

TEST(Motions, AnAimedShotStartsOnlyOnceItsTargetHasBeenDrawn) {
  MotionFight fight;
  KWTCRealFightScene& scene = fight.Start(FightOfKind(16));
  Steady(scene);
  // Side 0 is drawn first: its shots find no aim position of side 1 in the first frame they are due.
  scene.sides[0].figures[0].fireFrame = 0;
  fight.Frame(0);
  EXPECT_EQ(scene.sides[0].figures[0].shotStart, -1);
  fight.Frame(1);
  EXPECT_EQ(scene.sides[0].figures[0].shotStart, 1);
  EXPECT_EQ(scene.sides[0].figureFlags[0] & 1, 1);
}

TEST(Motions, AShotDownAircraftFallsEightFramesAfterItsDestruction) {
  MotionFight fight;
  KWTCRealFightScene& scene = fight.Start(FightOfKind(3));
  Steady(scene);
  scene.sides[1].life[0] = 0;
  scene.sides[1].destroyedAt[0] = 0;
  fight.Frame(20);
  EXPECT_EQ(scene.sides[1].destroyedAt[0], 20);
  // The wreck is drawn fading where the aircraft would be, 180 pixels ahead of figure 3 of its row, and from
  // frame 28 on it drifts (8, 4) a frame.
  auto wreck = [&](int frame) -> const KWTCRealFightDrawEntry* {
    fight.Frame(frame);
    for (int entry = kFirstEffectEntry; entry < kDrawListEntries; ++entry) {
      const KWTCRealFightDrawEntry& e = fight.window->drawList.At(scene.sides[1].depth[0], entry);
      if (e.used != 0 && e.blended != 0 && e.side == 1) return &e;
    }
    return nullptr;
  };
  for (int t : {0, 3}) {
    const KWTCRealFightDrawEntry* falling = wreck(28 + t);
    ASSERT_NE(falling, nullptr);
    const KWTCRealFightDrawEntry* beside = fight.FigureSprite(1, 3);
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(falling->x, beside->x - 180 + t * 8);
    EXPECT_EQ(falling->y, beside->y + t * 4);
    EXPECT_EQ(falling->blendLevel, (20 - 28 - t + 32) / 2);
  }
  // Faded out after 32 frames.
  EXPECT_EQ(wreck(52), nullptr);
}

// The figures that fall are the exchange's losses, on both sides.
TEST(Motions, AsManyFiguresFallAsTheExchangeDestroyed) {
  for (int kind : {3, 7, 9, 12, 13, 15, 16, 17, 18, 20, 21, 22}) {
    MotionFight fight;
    KWTCRealFightScene& scene = fight.Start(FightOfKind(kind));
    fight.Frame(0);
    LandEveryShot(scene);
    fight.Frame(1);
    for (int s = 0; s < 2; ++s) {
      KWTCRealFightSideState& side = scene.sides[s];
      if (side.motionType != 18) continue;
      // Armed infantry are drawn and aimed at by their effect: until it has placed them, their death is not shown
      // at a place nobody knows.
      EXPECT_EQ(fight.FallenFigures(s), 0);
      for (int j = 0; j < kRealFightFigures; ++j) {
        side.positionX[j] = 200 + 20 * j;
        side.positionY[j] = 400;
      }
    }
    fight.Frame(2);
    for (int s = 0; s < 2; ++s) {
      const KWTCRealFightSide& record = fight.records[s];
      EXPECT_EQ(fight.FallenFigures(s), record.unitsBefore - record.unitsAfter) << "kind " << kind << " side " << s;
      int standing = 0;
      for (int j = 0; j < kRealFightFigures; ++j) standing += fight.FigureSprite(s, j) != nullptr;
      EXPECT_EQ(standing, record.unitsAfter) << "kind " << kind << " side " << s;
    }
  }
}

// A whole film of a fight whose record gives each side's hits and losses: how many of its figures fire, are struck
// and fall, and how many hit or explosion marks (its own motion pictures) are drawn in its coordinates.
struct ExchangeSeen {
  int fired[2] = {0, 0};
  int struck[2] = {0, 0};
  int fallen[2] = {0, 0};
  int marks[2] = {0, 0};
};

ExchangeSeen PlayExchange(MotionFight& fight, const MotionFightSpec& spec, int hits0, int hits1) {
  MakeFightRecords(spec, fight.units, fight.records);
  fight.records[0].shots = hits0;
  fight.records[1].shots = hits1;
  KWTCRealFightScene& scene = fight.Scene();
  platform::CrtSrand(kFightSeed);
  scene.currentFrame = 0;
  scene.lastDrawn = -1;
  scene.endHandedOver = false;
  real_fight_setup::SetUpSides(scene, fight.records);
  LoadSceneLayout(scene, *fight.window);
  fight.window->SetSideOrigins(scene.sides[0].sceneKind, scene.sides[1].sceneKind);
  ExchangeSeen seen;
  for (int f = 0; f < kRealFightLongestFilm && (scene.lastFrame == 0 || f < scene.lastFrame); ++f) {
    fight.Frame(f);
    for (int layer = 0; layer < kDrawListLayers; ++layer) {
      for (int entry = kFirstEffectEntry; entry < kDrawListEntries; ++entry) {
        const KWTCRealFightDrawEntry& e = fight.window->drawList.At(layer, entry);
        const KWTCRealFightSideState& side = scene.sides[e.side & 1];
        if (e.used != 0 && (e.picture == side.extraPictures[0] || e.picture == side.extraPictures[1])) {
          ++seen.marks[e.side & 1];
        }
      }
    }
  }
  for (int s = 0; s < 2; ++s) {
    const KWTCRealFightSideState& side = scene.sides[s];
    const KWTCRealFightSideState& other = scene.sides[1 - s];
    bool struck[kRealFightFigures] = {};
    for (int j = 0; j < kRealFightFigures; ++j) {
      const int target = other.figures[j].target;
      if (other.struckAt[j] != -1 && target >= 0) struck[target] = true;
    }
    for (int j = 0; j < kRealFightFigures; ++j) {
      seen.fired[s] += side.figures[j].shotStart >= 0;
      seen.struck[s] += struck[j];
      seen.fallen[s] += side.present[j] != 0 && side.life[j] <= 0 && side.destroyedAt[j] != -1;
    }
  }
  return seen;
}

// Each side's shots, hits and losses come from its own record: a side that scores nothing still fires every
// figure, and only the side that was hit shows hits, as many falling as it lost, whoever strikes first.
TEST(Motions, EachSideFiresAndShowsOnlyTheHitsAndLossesItsRecordGives) {
  struct Case {
    const char* what;
    int kind;
    int order;
    int after0, after1;  // of ten figures each
    int hits0, hits1;
  };
  const Case cases[] = {
      {"fighters, neither hits", 3, 0, 10, 10, 0, 0},
      {"fighters, side 1 hits without a loss", 3, 0, 10, 10, 0, 4},
      {"fighters, side 0 hits without a loss", 3, 0, 10, 10, 3, 0},
      {"fighters, both hit, side 1 loses two", 3, 0, 10, 8, 5, 3},
      {"fighters, the attacker strikes first and destroys three", 3, 1, 10, 7, 3, 0},
      {"fighters, the defender strikes first and destroys two", 3, 2, 8, 10, 0, 2},
      {"strike fighters, side 1 hits without a loss", 14, 1, 10, 10, 0, 4},
      {"tanks close by, side 0 hits without a loss", 18, 0, 10, 10, 4, 0},
      {"tanks close by, side 1 loses three", 18, 0, 10, 7, 3, 0},
  };
  for (const Case& c : cases) {
    MotionFight fight;
    MotionFightSpec spec = FightOfKind(c.kind);
    spec.order = c.order;
    spec.sides[0].before = spec.sides[1].before = 10;
    spec.sides[0].after = c.after0;
    spec.sides[1].after = c.after1;
    const ExchangeSeen seen = PlayExchange(fight, spec, c.hits0, c.hits1);
    const int lost[2] = {10 - c.after0, 10 - c.after1};
    const int hits[2] = {c.hits0, c.hits1};
    for (int s = 0; s < 2; ++s) {
      const int o = 1 - s;
      // A side that loses figures before it fires (it strikes second) fires with those that are left.
      const bool second = (c.order == 1 && s == 1) || (c.order == 2 && s == 0);
      EXPECT_EQ(seen.fired[s], second ? 10 - lost[s] : 10) << c.what << ", side " << s;
      EXPECT_EQ(seen.fallen[s], lost[s]) << c.what << ", side " << s;
      const int struck = std::min(std::max(hits[o], lost[s]), 10);
      EXPECT_EQ(seen.struck[s], struck) << c.what << ", side " << s;
      EXPECT_EQ(seen.marks[s] > 0, struck > 0) << c.what << ", side " << s;
    }
  }
}

// A side may destroy more figures than it has shots aimed at them: a few troops with several mounts, a lone
// aircraft, a first striker whose marks fold back. Every loss still falls, with the side's shots.
TEST(Motions, LossesBeyondTheShotsAimedAtThemFallToo) {
  struct Case {
    const char* what;
    MotionFightSpec spec;
  };
  const Case cases[] = {
      {"three tanks destroy five", {18, {{kTank, 11, 3, 3}, {kTank, 11, 10, 5}}}},
      {"two fighters destroy four", {3, {{kFighter, 1, 2, 2}, {kFighter, 1, 10, 6}}}},
      {"a lone aircraft downs four of its chasers", FightOfKind(2)},
      {"a first striker of four destroys six", {18, {{kTank, 11, 4, 4}, {kTank, 11, 10, 4}}, 1, 2}},
  };
  for (const Case& c : cases) {
    MotionFight fight;
    const ExchangeSeen seen = PlayExchange(fight, c.spec, 0, 0);
    for (int s = 0; s < 2; ++s) {
      const MotionSideSpec& side = c.spec.sides[s];
      EXPECT_EQ(seen.fallen[s], side.before - side.after) << c.what << ", side " << s;
    }
  }
}

// A ship's depth charges sink onto the submarine while the camera shows the sea under water, whoever fires first:
// the submarine's loss is seen where it happens.
TEST(Motions, DepthChargesReachTheSubmarineWhileTheViewIsUnderWater) {
  for (int order : {0, 1, 2}) {
    MotionFight fight;
    MotionFightSpec spec = FightOfKind(23);
    spec.order = order;
    KWTCRealFightScene& scene = fight.Start(spec);
    ASSERT_EQ(scene.sides[0].sceneKind, 23);
    int struck = -1, camera = -1, fade = -1;
    for (int f = 0; f < kRealFightLongestFilm && struck < 0; ++f) {
      fight.Frame(f);
      if (scene.sides[0].struckAt[0] >= 0) {
        struck = f;
        camera = fight.window->cameraX;
        fade = fight.window->fade;
      }
    }
    ASSERT_GE(struck, 0) << "order " << order;
    EXPECT_EQ(camera, 1760) << "order " << order << ", struck at frame " << struck;
    EXPECT_LT(fade, 8) << "order " << order << ", struck at frame " << struck;
  }
}

TEST(Motions, ASideOfNoFamilyIsNotDrawnAndNotAimedAt) {
  MotionFight fight;
  KWTCRealFightScene& scene = fight.Start(FightOfKind(0));
  fight.Frame(30);
  EXPECT_EQ(MakeRealFightMotion(scene, *fight.window, 0), nullptr);
  for (int s = 0; s < 2; ++s) EXPECT_EQ(scene.sides[s].positionX[0], kRealFightUnset);
}

// The golden films: for each fight the hash of every frame's draw list as the film clock plays it, folded into
// one value, and the hashes of every 60th frame. One test per fight, so that they run side by side;
// HALVORAN_UPDATE_GOLDEN set stores them all first (Motions.EveryFightHasAGoldenFilm).
std::string GoldenFilmsPath() { return std::string(HALVORAN_SOURCE_DIR) + "/tests/battle/fixtures/motion_films.txt"; }

std::vector<std::string> StoredFilms() {
  std::vector<std::string> stored;
  std::ifstream in(GoldenFilmsPath());
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') stored.push_back(line);
  }
  return stored;
}

std::string FilmOf(std::size_t index) {
  const MotionFightSpec& spec = kSceneKindFights[index];
  screen_kit::FilmClock clock;
  MotionFight fight;
  KWTCRealFightScene& scene = fight.Start(spec);
  EXPECT_EQ(scene.sides[0].sceneKind, spec.kind) << "fight " << index;
  std::uint64_t all = 0;
  std::ostringstream line, samples;
  int frames = 0;
  DWORD elapsed = 0;
  while (!scene.endHandedOver && frames < 1000) {
    RunDrawPass(scene);
    const std::uint64_t hash = fight.DrawListHash();
    all = all * 31 + hash;
    if (frames % 60 == 0) samples << ' ' << std::hex << hash << std::dec;
    ++frames;
    const DWORD next = static_cast<DWORD>((frames * 1000 + 29) / 30);
    clock.Advance(next - elapsed);
    elapsed = next;
  }
  line << spec.kind << ' ' << frames << ' ' << std::hex << all << std::dec << samples.str();
  return line.str();
}

TEST(Motions, EveryFightHasAGoldenFilm) {
  if (std::getenv("HALVORAN_UPDATE_GOLDEN") != nullptr) {
    std::ostringstream fresh;
    fresh << "# scene kind, frames played, hash of every frame, hashes of frames 0, 60, 120, ...\n";
    for (std::size_t index = 0; index < std::size(kSceneKindFights); ++index) fresh << FilmOf(index) << '\n';
    std::ofstream out(GoldenFilmsPath());
    out << fresh.str();
  }
  EXPECT_EQ(StoredFilms().size(), std::size(kSceneKindFights));
}

class GoldenFilm : public testing::TestWithParam<std::size_t> {};

TEST_P(GoldenFilm, PlaysAsStored) {
  const std::vector<std::string> stored = StoredFilms();
  ASSERT_LT(GetParam(), stored.size()) << "HALVORAN_UPDATE_GOLDEN=1 stores the films";
  EXPECT_EQ(stored[GetParam()], FilmOf(GetParam())) << "fight " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(EverySceneKind, GoldenFilm, testing::Range<std::size_t>(0, std::size(kSceneKindFights)));

}  // namespace
