// What the map window's input needs from the windows around it: the main window's notices, the troop command
// window, and the mark masks of the order state machine.
#pragma once

#include <cstdint>

#include "model/map/map_cell.h"

class KWTCMapWindow;
class KWTCScreenPort;
class tqCWindow;

namespace map_window_input {

// A target hex of an order, and a hex of the movement range.
constexpr std::uint16_t kTargetMarks = kMarkCommandTarget | kMarkOrderTarget1 | kMarkOrderTarget2;
constexpr std::uint16_t kRangeMarks = kMarkFirstMove | kMarkReactionZone | kMarkSecondMove;

KWTCScreenPort* Port();
// The troop the information panel shows; (-1, -1) without one.
void GetShownTroop(const KWTCMapWindow& map, int& country, int& troop);
// The order input began or ended: the tool window and the automatic-march window are told.
void PostOrderInput(const KWTCMapWindow& map, bool begin);
void PostAutoMarchDone(const KWTCMapWindow& map);
// A troop to follow (country, troop) or, without follow, the route's end.
void PostAutoMarchTarget(const KWTCMapWindow& map, bool follow, int country, int troop);

// The troop command window beside the ordered hex (it deletes itself with its window).
tqCWindow* CreateCommandWindow(KWTCMapWindow* map, int x, int y, int country, int troop, int column, int row,
                               bool moved, bool airborne);

}  // namespace map_window_input
