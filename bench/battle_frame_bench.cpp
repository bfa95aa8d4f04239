// Benchmark of the battle film: composing one frame of a laid-out wide scene (two backgrounds on a 3520-pixel
// canvas seen through the moving camera, ten figures a side, the name labels, rain and the fade) on one core.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/real_fight_effect.h"
#include "battle/real_fight_frame.h"
#include "battle/real_fight_layout.h"
#include "battle/real_fight_scene.h"
#include "battle/real_fight_window.h"
#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/lists/real_fight_unit_table.h"
#include "platform/bmp_file.h"
#include "platform/crt_rand.h"
#include "platform/gdi_bitmap.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_font.h"
#include "platform/sync.h"
#include "platform/threads.h"
#include "tests/battle/real_fight_kind_fights.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Background(int width, std::uint32_t base) {
  platform::Bitmap bitmap(width, 560, 24, true);
  for (int y = 0; y < 560; ++y) {
    for (int x = 0; x < width; ++x) bitmap.Set(x, y, base + static_cast<std::uint32_t>((x / 8 + y / 8) % 32));
  }
  return platform::WriteBmp(bitmap);
}

void PutWord(std::string& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<char>(value & 0xFF));
  bytes.push_back(static_cast<char>(value >> 8));
}

// A 160 × 80 tank frame: an opaque ellipse over a transparent ground.
std::string FigureSheet() {
  std::string bytes = "QMRF1" + std::string(7, '\0');
  PutWord(bytes, 160);
  PutWord(bytes, 160);
  auto inside = [](int x, int y) { return (x - 80) * (x - 80) / 64 + (y - 50) * (y - 50) / 9 < 100; };
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 160; ++x) PutWord(bytes, inside(x, y) ? static_cast<std::uint16_t>(0x2000 + x) : 0);
  }
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 160; ++x) PutWord(bytes, inside(x, y) ? 0 : 0x7FFF);
  }
  return bytes;
}

// The rf folder of the benchmarks: two grounds, the flag strip and the tank.
fs::path WriteRfFolder() {
  const fs::path folder = fs::temp_directory_path() / ("halvoran_battle_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  WriteFile(folder / "back01.dat", Background(1760, 0x305020));
  WriteFile(folder / "back02.dat", Background(1760, 0x203050));
  WriteFile(folder / "category.dat", Background(320, 0x800000));
  WriteFile(folder / "0301.dat", FigureSheet());
  return folder;
}

// Two tank companies four hexes apart in the rain: the wide ground scene.
struct TankFight {
  TankFight() {
    unit.weaponId = 301;
    unit.motionType = 17;
    unit.armGroups[0].effectKind = 1;
    unit.pictureId = 301;
    for (int s = 0; s < 2; ++s) {
      KWTCRealFightSide& side = records[s];
      side.country = s;
      side.weapon = 301;
      side.layer = 3;
      side.name = s == 0 ? "第一戦車中隊" : "第二戦車中隊";
      side.slot = 0;
      side.terrain = s + 1;
      side.unitsBefore = 10;
      side.unitsAfter = 7;
      side.distance = 4;
      side.weather = 2;
      side.mounts = 1;
      side.unit = &unit;
    }
  }
  KWTCRealFightUnit unit{};
  KWTCRealFightSide records[2];
};

// The scene's window, font and lock around the tank fight laid out from the folder, as the film's start makes it.
struct LaidOutScene {
  explicit LaidOutScene(const fs::path& rf) : folder(rf), scene(RealFightScene()) {
    InitializeCriticalSection(&scene.lock);
    scene.folder = folder.string() + "/";
    scene.font = CreateFontA(18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "ＭＳ ゴシック");
    KWTCRealFightWindow::RegisterClasses(nullptr);
    scene.window = new KWTCRealFightWindow;
    scene.window->Create(nullptr, nullptr, scene.font);
    real_fight_setup::SetUpSides(scene, fight.records);
    LoadSceneLayout(scene, *scene.window);
    scene.window->SetSideOrigins(scene.sides[0].sceneKind, scene.sides[1].sceneKind);
    scene.currentFrame = 0;
  }
  ~LaidOutScene() {
    scene.currentFrame = -1;
    delete scene.window;
    scene.window = nullptr;
    ReleaseCategoryStrip(scene);
    DeleteObject(scene.font);
    scene.font = nullptr;
    DeleteCriticalSection(&scene.lock);
    fs::remove_all(folder);
  }
  fs::path folder;
  KWTCRealFightScene& scene;
  TankFight fight;
};

void ComposeOneFrameOfALaidOutScene(benchmark::State& state) {
  LaidOutScene laidOut(WriteRfFolder());
  KWTCRealFightScene& scene = laidOut.scene;
  int frame = 90;
  for (auto _ : state) {
    BuildFrame(scene, frame);
    frame = frame < 110 ? frame + 1 : 90;  // the camera crossing the canvas under the fade
    benchmark::ClobberMemory();
  }
  state.counters["scene kind"] = scene.sides[0].sceneKind;
}

// The same scene with every figure of both sides firing: side 0 climbing missiles with their stepped trails and
// launch flashes, side 1 rockets with smoke trails, drawn with the game's own effect pictures. The frame is built
// as above, then the twenty effects add their sprites and the draw list is drawn once more (the figures a second
// time too, so the figure is an upper bound of a frame with many effects alive).
void ComposeOneFrameWithEveryFigureFiring(benchmark::State& state) {
  const fs::path folder = WriteRfFolder();
  for (const auto& entry : fs::directory_iterator(fs::path(HALVORAN_GAME_DIR) / "rf")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("gwp", 0) == 0 || name.rfind("gef", 0) == 0) fs::copy_file(entry.path(), folder / name);
  }
  LaidOutScene laidOut(folder);
  KWTCRealFightScene& scene = laidOut.scene;
  KWTCRealFightWindow& window = *scene.window;
  const struct {
    int kind;
    std::vector<int> extras;
  } effects[2] = {{31, {4, 22, 12}}, {20, {0, 28}}};
  for (int s = 0; s < 2; ++s) {
    KWTCRealFightSideState& side = scene.sides[s];
    side.effectKind = effects[s].kind;
    side.effectPicture = window.pictures.Load(scene.folder, kRealFightEffectPicture, side.effectKind, 0, 0, 100);
    for (std::size_t n = 0; n < effects[s].extras.size(); ++n) {
      side.effectExtras[n] =
          window.pictures.Load(scene.folder, kRealFightExtraPicture, effects[s].extras[n], 0, 0, 100);
    }
    scene.shots[s] = kRealFightFigures;
  }
  BuildFrame(scene, 90);  // the figures take their places and aim positions
  int frame = 90;
  for (auto _ : state) {
    BuildFrame(scene, frame);
    for (int s = 0; s < 2; ++s) {
      KWTCRealFightSideState& side = scene.sides[s];
      for (int j = 0; j < kRealFightFigures; ++j) {
        KWTCRealFightFigure& figure = side.figures[j];
        figure.shotStart = 0;
        figure.impactDone = figure.shotEnded = 0;
        side.shotMarks[j] = 0;
        // In the middle of their flights, each figure a little further than the last.
        DrawWeaponEffect(scene, window, 16 + j, s, j, j, side.positionX[j], side.positionY[j] - 40, j % 3);
      }
    }
    window.drawList.Draw(frame, window);
    frame = frame < 110 ? frame + 1 : 90;
    benchmark::ClobberMemory();
  }
  int sprites = 0;
  for (int layer = 0; layer < kDrawListLayers; ++layer) {
    for (int e = kFirstEffectEntry; e < kDrawListEntries; ++e) sprites += window.drawList.At(layer, e).used;
  }
  state.counters["scene kind"] = scene.sides[0].sceneKind;
  state.counters["effect sprites"] = sprites;
}

// One frame of each scene kind's film with the game's own battle art: the golden films' fight of that kind (the
// argument, their seed too) played frame after frame from its first frame to its end, as the draw thread builds
// them, and set up again for the next play. The figure is the mean frame of the whole film.
void ComposeOneFrameOfEachSceneKind(benchmark::State& state) {
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  real_fight_test::AddMotionWeapons(game);
  const real_fight_test::MotionFightSpec& fight = real_fight_test::kSceneKindFights[state.range(0)];
  KWTCRealFightUnit units[2] = {};
  KWTCRealFightSide records[2];

  KWTCRealFightScene& scene = RealFightScene();
  InitializeCriticalSection(&scene.lock);
  scene.game = &game;
  scene.folder = std::string(HALVORAN_GAME_DIR) + "/rf/";
  scene.font = CreateFontA(18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "ＭＳ ゴシック");
  KWTCRealFightWindow::RegisterClasses(nullptr);
  scene.window = new KWTCRealFightWindow;
  scene.window->Create(nullptr, nullptr, scene.font);
  auto setUp = [&] {
    real_fight_test::MakeFightRecords(fight, units, records);
    platform::CrtSrand(real_fight_test::kFightSeed);
    real_fight_setup::SetUpSides(scene, records);
    LoadSceneLayout(scene, *scene.window);
    scene.window->SetSideOrigins(scene.sides[0].sceneKind, scene.sides[1].sceneKind);
  };
  setUp();
  const int kind = scene.sides[0].sceneKind;
  int frame = 0, frames = 0, films = 0;
  for (auto _ : state) {
    scene.currentFrame = frame;
    BuildFrame(scene, frame);
    benchmark::ClobberMemory();
    ++frame;
    if ((scene.lastFrame > 0 && frame >= scene.lastFrame) || frame >= kRealFightLongestFilm) {
      state.PauseTiming();
      frames = frame;
      ++films;
      frame = 0;
      setUp();
      state.ResumeTiming();
    }
  }
  state.counters["scene kind"] = kind;
  state.counters["film frames"] = frames;
  state.counters["films"] = films;

  scene.currentFrame = -1;
  delete scene.window;
  scene.window = nullptr;
  for (KWTCRealFightSideState& side : scene.sides) side = KWTCRealFightSideState{};
  scene.game = nullptr;
  ReleaseCategoryStrip(scene);
  DeleteObject(scene.font);
  scene.font = nullptr;
  DeleteCriticalSection(&scene.lock);
}

// A second of the film played by the draw thread on the multimedia timer: the process's CPU time against the
// wall clock is the draw thread's share of a core while a film plays.
void PlayOneSecondOfTheFilm(benchmark::State& state) {
  const fs::path folder = WriteRfFolder();
  InitRealFight(nullptr, nullptr);
  KWTCRealFightScene& scene = RealFightScene();
  scene.folder = folder.string() + "/";
  TankFight fight;
  for (auto _ : state) {
    StartRealFightScene(fight.records, false);
    Sleep(1000);
    StopRealFightScene();
  }
  ShutdownRealFight();
  fs::remove_all(folder);
}

}  // namespace

BENCHMARK(ComposeOneFrameOfALaidOutScene)->Unit(benchmark::kMillisecond);
// Two seconds a kind: at least one whole film of the longest, 600 frames.
BENCHMARK(ComposeOneFrameOfEachSceneKind)->DenseRange(0, 24)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(ComposeOneFrameWithEveryFigureFiring)->Unit(benchmark::kMillisecond);
BENCHMARK(PlayOneSecondOfTheFilm)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
