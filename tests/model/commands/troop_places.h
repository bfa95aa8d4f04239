// A check for the action scenarios: every troop in play stands in exactly one place, and every place names a troop.
#pragma once

#include <string>

class KWTCGameState;

namespace command_test {

// The troops in use of the country (in production or off the map included).
int CountUsedTroops(const KWTCGameState& game, int country);

// Every troop on the map is on its layer of its cell, in one garrison of its cell, or in one
// carrier's cargo (and says so by its flags), and nowhere else; every layer entry, garrison slot
// and cargo reference names a troop in use; and the developer's ghost-troop checks agree. Answers
// the faults found, one a line; empty when none.
std::string CheckTroopPlaces(const KWTCGameState& game);

}  // namespace command_test
