// A small fight for the battle panels: a user tank beside an enemy infantry troop (or an enemy town), the probe
// pictures in the program folder, a parent window on a user-interface thread, and the pixel checks of a panel's
// working picture against the probe art and against texts drawn the way the panels draw them.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "battle/fight_panel_face.h"
#include "lib/font.h"
#include "lib/window.h"
#include "model/combat/fight_record.h"
#include "model/game_state.h"
#include "model/pictures/game_pictures.h"
#include "model/rule_switches.h"
#include "model/support/small_game.h"
#include "model/troops/troop_record.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/bmp_file.h"
#include "platform/gdi_bitmap.h"
#include "platform/message_queue.h"
#include "platform/threads.h"
#include "platform/time.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "tests/support/screen_kit.h"

namespace fight_panel_test {

namespace fs = std::filesystem;

using screen_kit::kProbe;

constexpr int kUser = 0, kEnemy = 1;
constexpr int kInfantry = 1, kTank = 2;
// The tank's arms: a gun (adjacent and ranged), a machine gun (adjacent only), a rocket (ranged only), a mortar
// that fires after moving, and an anti-air gun that cannot hurt ground troops.
constexpr int kGunSlot = 0, kMachineGunSlot = 1, kRocketSlot = 2, kMortarSlot = 3, kAntiAirSlot = 4;

using screen_kit::ReadProbePicture;

using screen_kit::PixelOf;

// The rectangle of the picture shows exactly the text drawn over the clean copy as the panels draw it.
inline bool ShowsText(const KWTCFightPictures& pictures, const RECT& rect, const char* text, HFONT font,
                      COLORREF colour, UINT align = DT_LEFT) {
  int width = 0, height = 0;
  pictures.clean->GetSize(width, height);
  tqCBitmap expected(tqCDC(nullptr), width, height);
  expected.DrawFrom(0, 0, *pictures.clean, 0, 0, width, height);
  {
    KWTCFightCanvas canvas(expected, font);
    canvas.Text(rect, text, colour, align);
  }
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      if (PixelOf(*pictures.work, x, y) != PixelOf(expected, x, y)) return false;
    }
  }
  return true;
}

// The rectangle of the working picture is as the clean copy has it: nothing was drawn there.
inline bool IsClean(const KWTCFightPictures& pictures, const RECT& rect) {
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      if (PixelOf(*pictures.work, x, y) != PixelOf(*pictures.clean, x, y)) return false;
    }
  }
  return true;
}

class FightScene {
 public:
  FightScene() : g(small_game::GameSpec{.width = 8, .height = 6}) {
    screen_kit::LinkProbeArt(g.folder.Path(), {"bmp"});
    KWTCGameState& game = g.State();
    screen_kit::CreateGameFonts(game);
    game.LoadBitmaps();
    g.Fill(0);
    g.Terrain(0).tile = 0;
    std::snprintf(g.Terrain(0).name, sizeof g.Terrain(0).name, "平地");
    rules.Set(kRuleFogOfWar, 0);
    g.TakePart({.country = kUser, .participation = kCountryUserPlayed});
    g.TakePart({.country = kEnemy});
    game.SetPlayerCountry(kUser);
    // Hard and soft ground targets alike.
    auto ground = small_game::AttackOn(kTargetGround, 40);
    ground[kTargetSoftGround] = 40;
    const int gun = g.AddArms({.range = 2, .shots = 5, .flags = 0x1B, .attack = ground, .name = "砲"});
    const int machineGun = g.AddArms({.range = 1, .shots = 2, .flags = 0x19, .attack = ground, .name = "機銃"});
    const int rocket = g.AddArms({.range = 3, .shots = 6, .flags = 0x0A, .weaponClass = 1, .attack = ground});
    const int mortar = g.AddArms({.range = 2, .shots = 3, .flags = 0x8B, .weaponClass = 2, .attack = ground});
    const int antiAir = g.AddArms({.range = 2, .shots = 3, .flags = 0x1B, .attack = small_game::AttackOn(1, 50)});
    const int rifle = g.AddArms({.range = 1, .shots = 3, .flags = 0x19, .attack = ground, .name = "小銃"});
    g.AddWeapon({.id = kInfantry, .machines = 5, .strength = 10, .name = "歩兵"});
    g.AddWeapon({.id = kTank, .machines = 3, .strength = 10, .name = "戦車"});
    const int tankArms[5] = {gun, machineGun, rocket, mortar, antiAir};
    const char* const slotNames[5] = {"砲", "機銃", "噴進砲", "迫撃砲", "高射砲"};
    for (int slot = 0; slot < 5; ++slot) {
      g.Arm(kTank, slot, tankArms[slot], 9);
      std::snprintf(g.Weapon(kTank).armsSlots[slot].armsName, sizeof g.Weapon(kTank).armsSlots[slot].armsName, "%s",
                    slotNames[slot]);
    }
    g.Arm(kInfantry, 0, rifle, 9);
    tank = g.AddTroop({.country = kUser, .weapon = kTank, .column = 2, .row = 2});
    ui.Run([this] { EXPECT_TRUE(parent.Create()); });
  }
  ~FightScene() {
    ui.Run([this] { parent.Destroy(); });
  }

  // The record of the tank attacking the troop or the building cell, prepared as an order prepares it.
  KWTCFightRecord Prepare(int defenderCountry, int defender, bool moved = false) {
    KWTCGameData& game = g.Game();
    KWTCFightRecord record{};
    const KWTCTroopRecord& attacker = g.TroopRecord(kUser, tank);
    record.SetAttacker(kUser, tank, attacker.column, attacker.row, moved, &game);
    record.SetDefender(defenderCountry, defender, &game);
    record.ChooseArms(&game);
    record.ComputeRates(&game);
    return record;
  }

  // Waits until the thread has nothing left to do.
  static bool Settle() { return screen_kit::Settle(); }

  // A left or right click at a point of the window's client area, through the real input routing.
  static void ClickAt(HWND window, int x, int y, int button = VK_LBUTTON) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    screen_kit::ClickAt(point, button);
  }

  small_game::SmallGame g;
  KWTCRuleSwitchOverride rules;
  screen_kit::UiThread ui;
  screen_kit::OwnerWindow parent{1000, 700};
  int tank = -1;
};

// Runs a panel modally on the scene's user-interface thread; the test looks at it while it runs and after.
template <typename Panel>
class PanelRun {
 public:
  template <typename Make>
  PanelRun(FightScene& scene, Make make) : scene_(scene) {
    started_ = GetTickCount();
    scene.ui.Post([this, make] {
      make(panel);
      panel->DoModal();
      answer = panel->result;
      elapsed = GetTickCount() - started_;
      done = true;
    });
    FightScene::Settle();
  }
  ~PanelRun() {
    // A panel still open is closed, so that the thread can end.
    if (!done) PostMessageA(Window(), WM_CLOSE, 0, 0);
    WaitDone(60000);
    scene_.ui.Run([this] { panel.reset(); });
  }

  HWND Window() {
    return scene_.ui.Run([this] { return panel.has_value() ? panel->window : nullptr; });
  }
  // Serves until the panel has ended, the test clock moving on to each of its timers.
  bool WaitDone(int timeoutMs) {
    return screen_kit::PumpUntil([this] { return done.load(); }, timeoutMs);
  }

  std::optional<Panel> panel;
  std::atomic<bool> done = false;
  int answer = -1;
  // Milliseconds from the start of the run to the panel's end.
  DWORD elapsed = 0;

 private:
  FightScene& scene_;
  DWORD started_ = 0;
};

}  // namespace fight_panel_test
