// The map the program opens with: loading the file the player named, the camps' players and the summary of it.
#include "screen/map_start.h"

#include "lib/error.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/scenario/scenario_file.h"
#include "model/turns/game_progress.h"
#include "platform/host_path.h"
#include "platform/sjis.h"

// Loads a named map as a single-map game, gives its camps their players and prints a summary.
// LoadAndReportMap drives the steps in that order and stops at a failed load, before anything is
// assigned or printed. Camps marked absent are passed over in both loops: with camps 0 and 2
// present, the user gets 0, the computer 2.
void AssignStartingCamps(KWTCGameData& game) {
  for (int c = 0; c < kCountryCount; ++c) {
    KWTCCountry& country = game.countries[c];
    if (country.participation != kCountryAbsent) {
      country.participation = c == 0 ? kCountryUserPlayed : kCountryComputerPlayed;
    }
  }
}

std::string ShownMapPath(const std::string& path) { return platform::SjisToUtf8(platform::ShownPath(path)); }

bool LoadNamedMap(KWTCGameData& game, const std::string& path) {
  // Set before loading, and it stays set when the load fails.
  game.progress->gameKind = kGameKindSingleMap;
  bool loaded = false;
  try {
    CheckScenarioMark(path.c_str());
    // Reached only if the mark check has not thrown. The error is thrown as a pointer, so the
    // handler below shows it and then deletes it.
    loaded = game.LoadScenario(path.c_str(), 0);
  } catch (tqCError* error) {
    error->Show(nullptr, nullptr);
    delete error;
  }
  // Both ways of failing, a thrown error and a false result, end in this message.
  if (!loaded) std::fprintf(stderr, "halvoran: the map %s could not be loaded\n", ShownMapPath(path).c_str());
  return loaded;
}

bool LoadAndReportMap(KWTCGameData& game, const std::string& path, bool playing, std::FILE* out) {
  if (!LoadNamedMap(game, path)) return false;
  // The players are given before the summary so that it names the ones who will play.
  if (playing) AssignStartingCamps(game);
  const KWTCMapHeader& header = game.mapHeader;
  const KWTCGameDate start = header.GetStartDate();
  const int width = header.width, height = header.height, turns = header.turnCount;
  std::fprintf(out, "  map: %s (%s), %d x %d cells, %d turns\n", platform::SjisToUtf8(header.mapName).c_str(),
               platform::HostPath(path).c_str(), width, height, turns);
  // The unary plus promotes small integer fields to int, which is what %d expects.
  std::fprintf(out, "  start date: %d-%02d-%02d %02d:00\n", +start.year, +start.month, +start.day, +start.hour);
  for (int c = 0; c < kCountryCount; ++c) {
    const KWTCCountry& country = game.countries[c];
    if (country.participation == kCountryAbsent) continue;
    std::fprintf(out, "  camp %d: %s, %d troops (%s)\n", c, platform::SjisToUtf8(country.name).c_str(),
                 game.GetTroopCount(c), country.participation == kCountryUserPlayed ? "user" : "computer");
  }
  return true;
}
