// The map the program opens with: loaded as a new single-map game, its camps given their players, and
// summed up on the terminal.
#pragma once

#include <cstdio>
#include <string>

class KWTCGameData;

// Until the title screen exists the map is played at once: camp 0 by the user, every other camp by the computer.
void AssignStartingCamps(KWTCGameData& game);

// A map's path as the command line's messages name it: as the host writes it, in UTF-8 (platform::ShownPath).
std::string ShownMapPath(const std::string& path);

// Loads the map file the player named (--map, --autoplay) as a new single-map game. A file that is no map at all
// (empty, too short, without a map's magic) is refused with a message naming it and what is wrong, as the
// reader's other refusals are; every failure then says on stderr that the map could not be loaded.
bool LoadNamedMap(KWTCGameData& game, const std::string& path);

// Loads the map at path as a new single-map game (LoadNamedMap), gives its camps their players when they are to
// play it, and writes its summary (name, size, start date, each camp with its troops and who plays it) to out.
// False, with a message on stderr, when the map cannot be loaded.
bool LoadAndReportMap(KWTCGameData& game, const std::string& path, bool playing, std::FILE* out);
