// The developer's consistency report: the troop records, the building garrisons and the cell occupancy
// checked against one another.
#pragma once

#include <string>

class KWTCGameState;

// One Shift-JIS line per inconsistency ("...幽霊部隊!!" and the like), in the order of the checks:
// the troops of the countries in play against their cells and buildings, the garrisons against their
// troops, the cells' occupants against the troop tables. Empty when all agree.
std::string ListGhostTroops(const KWTCGameState& game);
