// The cleared maps of mapclear.dat: names of the campaign maps the player has won.
#pragma once

#include <cstddef>

// A record is the map name: at most 33 bytes and a NUL, the rest zero.
constexpr std::size_t kClearedMapRecordSize = 34;
