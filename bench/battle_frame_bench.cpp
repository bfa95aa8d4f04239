// Benchmark of the battle film: composing one frame of a laid-out wide scene (two backgrounds on a 3520-pixel
// canvas seen through the moving camera, ten figures a side, the name labels, rain and the fade) on one core.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "battle/real_fight_frame.h"
#include "battle/real_fight_layout.h"
#include "battle/real_fight_scene.h"
#include "battle/real_fight_window.h"
#include "model/lists/real_fight_unit_table.h"
#include "platform/bmp_file.h"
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

void ComposeOneFrameOfALaidOutScene(benchmark::State& state) {
  const fs::path folder = WriteRfFolder();

  KWTCRealFightScene& scene = RealFightScene();
  InitializeCriticalSection(&scene.lock);
  scene.folder = folder.string() + "/";
  scene.font = CreateFontA(18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "ＭＳ ゴシック");
  KWTCRealFightWindow::RegisterClasses(nullptr);
  scene.window = new KWTCRealFightWindow;
  scene.window->Create(nullptr, nullptr, scene.font);

  TankFight fight;
  real_fight_setup::SetUpSides(scene, fight.records);
  LoadSceneLayout(scene, *scene.window);
  scene.window->SetSideOrigins(scene.sides[0].sceneKind, scene.sides[1].sceneKind);
  scene.currentFrame = 0;
  int frame = 90;
  for (auto _ : state) {
    BuildFrame(scene, frame);
    frame = frame < 110 ? frame + 1 : 90;  // the camera crossing the canvas under the fade
    benchmark::ClobberMemory();
  }
  state.counters["scene kind"] = scene.sides[0].sceneKind;

  scene.currentFrame = -1;
  delete scene.window;
  scene.window = nullptr;
  ReleaseCategoryStrip(scene);
  DeleteObject(scene.font);
  scene.font = nullptr;
  DeleteCriticalSection(&scene.lock);
  fs::remove_all(folder);
}

// One frame of each scene kind's film with the game's own battle art: a fight of that kind (the argument), its
// figures moving through the film's first six seconds, the losses of the exchange falling.
void ComposeOneFrameOfEachSceneKind(benchmark::State& state) {
  KWTCGameData game;
  real_fight_test::AddMotionWeapons(game);
  const real_fight_test::MotionFightSpec& fight = real_fight_test::kSceneKindFights[state.range(0)];
  KWTCRealFightUnit units[2] = {};
  KWTCRealFightSide records[2];
  real_fight_test::MakeFightRecords(fight, units, records);

  KWTCRealFightScene& scene = RealFightScene();
  InitializeCriticalSection(&scene.lock);
  scene.game = &game;
  scene.folder = std::string(HALVORAN_GAME_DIR) + "/rf/";
  scene.font = CreateFontA(18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "ＭＳ ゴシック");
  KWTCRealFightWindow::RegisterClasses(nullptr);
  scene.window = new KWTCRealFightWindow;
  scene.window->Create(nullptr, nullptr, scene.font);
  real_fight_setup::SetUpSides(scene, records);
  LoadSceneLayout(scene, *scene.window);
  scene.window->SetSideOrigins(scene.sides[0].sceneKind, scene.sides[1].sceneKind);
  // Every shot of the exchange lands at once: the wrecks fall and fade while the others fly on.
  real_fight_test::LandEveryShot(scene);
  int frame = 0;
  for (auto _ : state) {
    scene.currentFrame = frame;
    BuildFrame(scene, frame);
    frame = frame < 179 ? frame + 1 : 0;
    benchmark::ClobberMemory();
  }
  state.counters["scene kind"] = scene.sides[0].sceneKind;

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
BENCHMARK(ComposeOneFrameOfEachSceneKind)->DenseRange(0, 24)->Unit(benchmark::kMillisecond);
BENCHMARK(PlayOneSecondOfTheFilm)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
