// A map window on a small game drawn with the probe art, with the source pictures to compare its pixels with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "lib/font.h"
#include "lib/recolor.h"
#include "lib/window.h"
#include "model/game_state.h"
#include "model/map/map_bit_mask.h"
#include "model/pictures/game_pictures.h"
#include "model/rule_switches.h"
#include "model/support/small_game.h"
#include "model/turns/game_progress.h"
#include "platform/bmp_file.h"
#include "platform/gdi_bitmap.h"
#include "platform/message_queue.h"
#include "platform/surface.h"
#include "platform/window_manager.h"
#include "screen/map_window.h"
#include "tests/support/screen_kit.h"

namespace map_window_test {

namespace fs = std::filesystem;

using screen_kit::kProbe;
constexpr std::uint32_t kMagentaPixel = 0xFF00FF;

using screen_kit::ReadProbePicture;

inline std::uint32_t Turned(int hue, std::uint32_t xrgb) {
  const RgbColor c = RotateHue(hue, RgbColor{static_cast<int>(xrgb >> 16) & 0xFF, static_cast<int>(xrgb >> 8) & 0xFF,
                                             static_cast<int>(xrgb) & 0xFF});
  return static_cast<std::uint32_t>(c.red << 16 | c.green << 8 | c.blue);
}

struct MapWindowFixture {
  small_game::SmallGame small;
  KWTCRuleSwitchOverride rules;
  screen_kit::OwnerWindow parent{280 + 420, 320};
  KWTCMapWindow* map = nullptr;

  explicit MapWindowFixture(int zoom = 1, int mapWidth = 12, int mapHeight = 10)
      : small(small_game::GameSpec{.width = mapWidth, .height = mapHeight}) {
    KWTCGameState& game = State();
    // The map window loads its own pictures.
    screen_kit::DrawGameWithProbeArt(game, small.folder.Path(), false);
    // Tiles the probe sheets have: terrain id t shows tile t.
    for (KWTCTerrain& terrain : game.terrains) terrain.tile = static_cast<std::uint16_t>(terrain.id % 20);
    small.Fill(0);
    game.zoom = zoom;
    game.options.mapOnLabel = 0;
    game.options.mapOnWinLabel = 0;
    game.options.showUnitIcon = 0;
    game.progress->date.hour = 11;  // 昼: tile set 2, the sheets' first row
    game.redrawMask = std::make_unique<KWTCMapBitMask>();
    game.redrawMask->Fill();
    rules.Set(kRuleFogOfWar, 0);
    rules.Set(kRuleStackingLayers, 1);
    EXPECT_TRUE(parent.Create());
    map = new KWTCMapWindow(&parent);
  }
  ~MapWindowFixture() {
    parent.Destroy();
    screen_kit::DropMessages();
  }

  KWTCGameState& State() { return small.State(); }
  void Pump() { screen_kit::Pump(); }
  // Shows the game (tiles and units for its camps) and draws every hex.
  void Start() {
    map->OnGameStart();
    Redraw();
  }
  void Redraw() {
    State().redrawMask->Fill();
    map->RedrawAll(false);
  }
  platform::Bitmap& Back() { return map->surfaces->GetScreens(0)->GetBackSurface()->Pixels(); }
  // A pixel of a hex, dx and dy from its top-left corner.
  std::uint32_t HexPixel(int col, int row, int dx, int dy) {
    int x = 0, y = 0;
    map->HexToPoint(col, row, x, y);
    return Back().Get(x + dx, y + dy) & 0xFFFFFF;
  }
  KWTCHexMetrics M() { return map->Metrics(); }
  int CountryHue(int country) { return State().customColors.GetEntry(country + kFirstCountryColor).hue; }
};

}  // namespace map_window_test
