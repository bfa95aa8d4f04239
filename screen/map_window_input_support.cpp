// The map window input's links to the main window and the troop command window.
#include "screen/map_window_input_support.h"

#include "model/ui/screen_port.h"
#include "platform/message_queue.h"
#include "screen/main_window.h"
#include "screen/main_window_messages.h"
#include "screen/map_window.h"
#include "screen/troop_command_window.h"

namespace map_window_input {

namespace {

// Links the map window to the windows around it. The main window is found by a checked cast of the
// map's parent, so with no parent, or a parent of another type, a notice to it is dropped. The
// automatic-march notices are posted as messages, while the order-input notices and the query for
// the shown troop are direct calls.
NRXCMainWindow* MainWindowOf(const KWTCMapWindow& map) { return dynamic_cast<NRXCMainWindow*>(map.parent); }

void PostToMain(const KWTCMapWindow& map, UINT message, WPARAM wParam, LPARAM lParam) {
  if (NRXCMainWindow* main = MainWindowOf(map); main != nullptr && main->window != nullptr) {
    PostMessageA(main->window, message, wParam, lParam);
  }
}

}  // namespace

KWTCScreenPort* Port() { return GetScreenPort(); }

void GetShownTroop(const KWTCMapWindow& map, int& country, int& troop) {
  country = -1;
  troop = -1;
  if (NRXCMainWindow* main = MainWindowOf(map)) main->GetSelectedTroop(country, troop);
}

void PostOrderInput(const KWTCMapWindow& map, bool begin) {
  NRXCMainWindow* main = MainWindowOf(map);
  if (main == nullptr) return;
  if (begin) {
    main->PostOrderInputBegin();
  } else {
    main->PostOrderInputEnd();
  }
}

void PostAutoMarchDone(const KWTCMapWindow& map) { PostToMain(map, KWTM_AutoMarchDone, 0, 0); }

void PostAutoMarchTarget(const KWTCMapWindow& map, bool follow, int country, int troop) {
  // The troop goes into the high 16 bits and the country into the low 16: country 3 with troop 5
  // gives 0x00050003. Without the mask a country of -1 would overwrite the troop with its sign
  // bits.
  const auto packed =
      static_cast<LPARAM>((static_cast<std::uint32_t>(troop) << 16) | (static_cast<std::uint32_t>(country) & 0xFFFFu));
  PostToMain(map, KWTM_AutoMarchTarget, follow ? 1 : 0, packed);
}

tqCWindow* CreateCommandWindow(KWTCMapWindow* map, int x, int y, int country, int troop, int column, int row,
                               bool moved, bool airborne) {
  return new KWTCTroopCommandWindow(map, x, y, country, troop, column, row, moved ? 1 : 0, airborne ? 1 : 0);
}

}  // namespace map_window_input
