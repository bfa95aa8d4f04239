// The map the program opens with: loaded as a new single-map game, its camps given their players, and
// summed up on the terminal.
#pragma once

#include <cstdio>
#include <string>

class KWTCGameData;

// Until the title screen exists the map is played at once: camp 0 by the user, every other camp by the computer.
void AssignStartingCamps(KWTCGameData& game);

// Loads the map at path as a new single-map game, gives its camps their players when they are to play it, and
// writes its summary (name, size, start date, each camp with its troops and who plays it) to out. False, with
// a message on stderr, when the map cannot be loaded.
bool LoadAndReportMap(KWTCGameData& game, const std::string& path, bool playing, std::FILE* out);
