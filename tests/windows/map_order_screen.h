// A small game with the main window and its map window on a user-interface thread of their own, for the tests
// that order through clicks on the map and the dialogs those open.
#pragma once

#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/list_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "screen/main_window.h"
#include "screen/map_window.h"
#include "screen/map_window_messages.h"
#include "tests/model/support/small_game.h"
#include "tests/screen/map_game_fixture.h"
#include "tests/support/screen_kit.h"

namespace map_order_test {

class MapOrderScreen {
 public:
  explicit MapOrderScreen(const small_game::GameSpec& spec) : g(spec) {
    screen_kit::CopyProbePictures(g.folder.Path());
  }
  ~MapOrderScreen() { CloseMain(); }
  MapOrderScreen(const MapOrderScreen&) = delete;
  MapOrderScreen& operator=(const MapOrderScreen&) = delete;

  // Opens the main window under the class name with its map window and starts the map's game.
  void Open(const char* className) {
    ui.Run([this, className] {
      main = new NRXCMainWindow(g.game.get(), className);
      map_game_test::ShowMainWindow(main);
      main->CreateInfoPanel();
      map = new KWTCMapWindow(main);
      SendMessageA(map->window, KWTM_MapGameStart, 0, 0);
    });
    ASSERT_TRUE(screen_kit::Settle());
  }
  // Closes the main window when it is open; the screens call it before their own state goes.
  void CloseMain() {
    if (main == nullptr) return;
    ui.Run([this] { map_game_test::CloseMainWindow(main); });
    screen_kit::Settle();
    main = nullptr;
  }

  void ClickAt(POINT point, int button = VK_LBUTTON) {
    screen_kit::ClickAt(point, button);
    ASSERT_TRUE(screen_kit::Settle());
  }
  void ClickHex(int column, int row) {
    ClickAt(ui.Run([&] { return map_game_test::HexCentre(map, column, row); }));
  }
  void ClickButton(HWND dialog, int id) { ClickAt(screen_kit::MiddleOf(GetDlgItem(dialog, id))); }
  // A click on row i of a list box of the dialog; twice makes it a double click.
  void ClickRow(HWND dialog, int list, int i, bool twice = false) {
    screen_kit::ClickListRow(ui, dialog, list, i, twice);
    ASSERT_TRUE(screen_kit::Settle());
  }
  // The map's order mode while it waits for an order, else -1.
  int Mode() {
    return ui.Run([this] { return map->orderInputActive ? map->orderMode : -1; });
  }

  small_game::SmallGame g;
  screen_kit::UiThread ui;
  NRXCMainWindow* main = nullptr;
  KWTCMapWindow* map = nullptr;
};

}  // namespace map_order_test
