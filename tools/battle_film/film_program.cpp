// The battle film tool's program: the owner window, the two plays of the film and the hold at its middle.
#include "tools/battle_film/film_program.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "battle/real_fight_scene.h"
#include "battle/real_fight_window.h"
#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/lists/real_fight_unit_table.h"
#include "model/ui/ui_messages.h"
#include "model/weapons/weapon.h"
#include "platform/crt_rand.h"
#include "platform/gdi_draw.h"
#include "platform/message_queue.h"
#include "platform/sync.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"
#include "tests/battle/real_fight_kind_fights.h"
#include "tools/battle_film/film_clock.h"

namespace {

constexpr UINT_PTR kWatchTimer = 1;
constexpr UINT kWatchMs = 10;

enum class Stage { kMeasuring, kPlaying, kHeld, kEnded };

struct Film {
  int fight = 0, kind = 0;
  const KWTCFilmOfWeapons* weapons = nullptr;  // a fight of the game's own weapons instead of a golden film's
  int hold = -1;                               // the frame held, -1 the middle
  Stage stage = Stage::kMeasuring;
  int length = 0, middle = 0, ended = 0;  // frames of the first play, its middle, the end of the second
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  KWTCRealFightUnit units[2] = {};
  KWTCRealFightSide records[2];
  KWTCFilmToolClock clock;
};

Film* film = nullptr;

// The two sides of the game's weapons as the battle execution hands them over: their chosen arm, their icons and
// battle units, on the sea for ships and on plain ground for the others, named as the weapons.
void MakeRecordsOfWeapons(const KWTCFilmOfWeapons& fight, const KWTCGameState& game, KWTCRealFightSide* records) {
  for (int s = 0; s < 2; ++s) {
    const KWTCFilmOfWeapons::Side& spec = fight.sides[s];
    const KWTCWeapon& weapon = game.GetWeapon(spec.weapon);
    KWTCRealFightSide& record = records[s];
    record = KWTCRealFightSide{};
    record.country = s;
    record.icon = weapon.GetIconIndex(&game);
    record.weapon = spec.weapon;
    record.layer = weapon.layer;
    record.name = weapon.displayName;
    record.slot = spec.slot;
    record.terrain = weapon.layer == kLayerSea || weapon.layer == kLayerUnderSea ? kTerrainSea : kTerrainPlain;
    record.unitsBefore = spec.before;
    record.unitsAfter = spec.after;
    record.shots = spec.hits;
    record.order = fight.order;
    record.distance = fight.distance;
    record.mounts = spec.slot >= 0 ? weapon.GetArmsMountCount(spec.slot) : 0;
    record.unit = &game.realFightUnits.GetRecord(spec.weapon);
  }
}

// Milliseconds from the film's start to frame n at 30 frames a second, rounded up.
long FrameTime(int frame) { return (static_cast<long>(frame) * 1000 + kRealFightFrameRate - 1) / kRealFightFrameRate; }

// The fight's film from its first frame, the set-up's jitters from the golden films' seed.
bool StartFilm() {
  if (film->weapons != nullptr) {
    MakeRecordsOfWeapons(*film->weapons, film->game, film->records);
  } else {
    real_fight_test::MakeFightRecords(real_fight_test::kSceneKindFights[film->fight], film->units, film->records);
  }
  platform::CrtSrand(real_fight_test::kFightSeed);
  return StartRealFightScene(film->records, false);
}

// The frame the film ends at: its last frame once its shots are over, else the longest film's.
int EndFrame() {
  const KWTCRealFightScene& scene = RealFightScene();
  return scene.lastFrame > 0 ? std::min(scene.lastFrame, kRealFightLongestFilm) : kRealFightLongestFilm;
}

void FilmEnded(HWND owner) {
  if (film->stage == Stage::kMeasuring) {
    film->length = EndFrame();
    film->middle = film->hold >= 0 ? std::min(film->hold, film->length - 1) : film->length / 2;
    std::printf("film of scene kind %d: %d frames\n", film->kind, film->length);
    std::fflush(stdout);
    film->stage = Stage::kPlaying;
    film->clock.Restart(FrameTime(film->middle));
    if (!StartFilm()) DestroyWindow(owner);
    SetTimer(owner, kWatchTimer, kWatchMs, nullptr);
    return;
  }
  film->ended = EndFrame();
  film->stage = Stage::kEnded;
  std::printf("ended at frame %d (the first play at %d)\n", film->ended, film->length);
  std::fflush(stdout);
  DestroyWindow(owner);
}

// Once the middle frame is built, the window paints it at once and the hold is reported; the standard input then
// lets the film go on.
void Watch(HWND owner) {
  KWTCRealFightScene& scene = RealFightScene();
  EnterCriticalSection(&scene.lock);
  const int drawn = scene.lastDrawn;
  LeaveCriticalSection(&scene.lock);
  if (film->stage != Stage::kPlaying || drawn != film->middle) return;
  KillTimer(owner, kWatchTimer);
  film->stage = Stage::kHeld;
  HWND battle = scene.window->Handle();
  UpdateWindow(battle);
  RECT rect{};
  GetWindowRect(battle, &rect);
  std::printf("held at frame %d: window %ld %ld %ld %ld\n", film->middle, static_cast<long>(rect.left),
              static_cast<long>(rect.top), static_cast<long>(rect.right - rect.left),
              static_cast<long>(rect.bottom - rect.top));
  std::fflush(stdout);
  // The reader may still wait when the tool is closed during the hold; the process's end takes it.
  std::thread([clock = &film->clock] {
    std::string line;
    std::getline(std::cin, line);
    clock->Release();
  }).detach();
}

LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case KWTM_RealFightDone:
      FilmEnded(window);
      return 1;
    case WM_TIMER:
      if (wParam == kWatchTimer) Watch(window);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      FillRect(dc, &client, GetSysColorBrush(COLOR_BACKGROUND));
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int RunBattleFilmProgram(int fight, const KWTCFilmOfWeapons* weapons, int hold) {
  static Film theFilm;  // the draw thread reads its records and clock until the program's end
  film = &theFilm;
  film->fight = fight;
  film->weapons = weapons;
  film->hold = hold;
  if (weapons != nullptr) {
    film->kind = -1;
    film->game.Init();
    film->game.realFightUnits.Load(0, &film->game);
    for (const KWTCFilmOfWeapons::Side& side : weapons->sides) {
      if (!film->game.HasWeapon(side.weapon)) {
        std::fprintf(stderr, "halvoran-battle-film: the program folder has no weapon %d\n", side.weapon);
        return 1;
      }
    }
  } else {
    film->kind = real_fight_test::kSceneKindFights[fight].kind;
    real_fight_test::AddMotionWeapons(film->game);
  }
  SetRealFightClock(&film->clock);
  // The first play's clock stops at the longest film's end, so that the draw thread does not rebuild the last
  // frame again and again while the window ends the film.
  film->clock.Restart(FrameTime(kRealFightLongestFilm));

  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = OwnerProc;
  windowClass.lpszClassName = "HalvoranBattleFilm";
  RegisterClassA(&windowClass);
  HWND owner =
      CreateWindowExA(0, "HalvoranBattleFilm", "Halvoran battle film", WS_POPUP | WS_VISIBLE, 0, 0,
                      GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
  if (owner == nullptr || !InitRealFight(nullptr, owner)) {
    std::fprintf(stderr, "halvoran-battle-film: the battle window could not be made\n");
    return 1;
  }
  RealFightScene().game = &film->game;
  if (!StartFilm()) {
    std::fprintf(stderr, "halvoran-battle-film: the film did not start\n");
    ShutdownRealFight();
    return 1;
  }
  EnterCriticalSection(&RealFightScene().lock);
  const int chosen = RealFightScene().sides[0].sceneKind;
  LeaveCriticalSection(&RealFightScene().lock);
  // A fight of the game's weapons takes the kind the set-up chooses.
  if (film->kind < 0) film->kind = chosen;
  if (chosen != film->kind) {
    std::fprintf(stderr, "halvoran-battle-film: the fight of scene kind %d chose scene kind %d\n", film->kind, chosen);
    ShutdownRealFight();
    return 1;
  }
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  ShutdownRealFight();
  SetRealFightClock(nullptr);
  RealFightScene().game = nullptr;
  return film->stage == Stage::kEnded ? 0 : 1;
}
