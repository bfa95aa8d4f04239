// The map the program opens with: the summary names who plays each camp of it.
#include "screen/map_start.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/country.h"
#include "model/data_path.h"
#include "model/game_holder.h"
#include "model/game_state.h"
#include "support/test_support.h"

namespace {

// What LoadAndReportMap writes for the bundled skirmish.
std::string Summary(KWTCGameData& game, bool playing) {
  char* text = nullptr;
  std::size_t size = 0;
  // The stream allocates the buffer and sets text and size only when it is flushed or closed. The
  // string must therefore be built after fclose, and the buffer released with free.
  std::FILE* out = open_memstream(&text, &size);
  std::string path;
  MakeDataPath(path, "skirmish.map", kDataPathMap);
  EXPECT_TRUE(LoadAndReportMap(game, path, playing, out));
  std::fclose(out);
  std::string summary(text, size);
  std::free(text);
  return summary;
}

TEST(MapStart, TheSummaryNamesTheUserForCampZeroWhenTheMapIsPlayed) {
  testing_support::BundledProgramFolder folder;
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.Init();
  const std::string summary = Summary(*holder.Game(), true);
  int camps = 0;
  for (int c = 0; c < kCountryCount; ++c) {
    const KWTCCountry& country = game.countries[c];
    if (country.participation == kCountryAbsent) continue;
    ++camps;
    EXPECT_EQ(country.participation, c == 0 ? kCountryUserPlayed : kCountryComputerPlayed) << c;
    // The colon is part of the search, so the line of camp 1 cannot be found in that of a camp
    // numbered 10 or more.
    const std::string line = "  camp " + std::to_string(c) + ":";
    const std::size_t at = summary.find(line);
    ASSERT_NE(at, std::string::npos) << summary;
    // Cutting at the line's end keeps another camp's "(user)" from satisfying the check; on a last
    // line without a newline, substr stops at the end of the text.
    const std::string rest = summary.substr(at, summary.find('\n', at) - at);
    EXPECT_NE(rest.find(c == 0 ? "(user)" : "(computer)"), std::string::npos) << rest;
  }
  // The loop skips absent camps, so without this count a map that loaded no camps would pass
  // unnoticed.
  EXPECT_GE(camps, 2);
  EXPECT_NE(game.countries[0].participation, kCountryAbsent);
}

}  // namespace
