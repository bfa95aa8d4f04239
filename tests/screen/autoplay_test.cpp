// The autoplay run: the computer plays every camp, and the same seed gives the same lines.
#include "screen/autoplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/data_path.h"
#include "model/game_data.h"
#include "support/test_support.h"

namespace {

// One autoplay of the map in a fresh game object; answers what it printed.
std::string Autoplay(const char* map, int turns, unsigned seed) {
  testing_support::BundledProgramFolder folder;
  auto game = std::make_unique<KWTCGameData>();
  game->Init();
  SetGameData(game.get());
  game->options.playBgm = 0;
  std::string path;
  MakeDataPath(path, map, kDataPathMap);
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunAutoplay(*game, path, turns, seed), 0);
  std::string lines = testing::internal::GetCapturedStdout();
  game->StopSession();
  SetGameData(nullptr);
  return lines;
}

TEST(Autoplay, TheSameSeedGivesTheSameLinesAndTheComputerProduces) {
  const std::string first = Autoplay("skirmish.map", 4, 9);
  EXPECT_EQ(Autoplay("skirmish.map", 4, 9), first);
  // Both camps start with 7 troops; by the last turn their production has added to them.
  const std::size_t last = first.rfind("turn 4:");
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(first.find("troops 7 ", last), std::string::npos);
  // The line counts what each camp produced against its production limit.
  const std::size_t produced = first.find(" produced ", last);
  ASSERT_NE(produced, std::string::npos) << first;
  EXPECT_NE(first.compare(produced, 12, " produced 0/"), 0) << first;
  // Nobody can win in four turns: the result line calls it a draw and each camp undecided.
  const std::size_t result = first.find("result: game over after turn 4 (stop flag 0), a draw | 0 ");
  ASSERT_NE(result, std::string::npos) << first;
  EXPECT_NE(first.find(" undecided (result 0) in play 1", result), std::string::npos);
}

// The troops of camp 0 on the line of turn 1 of the n-th map (from 1) of an autoplayed campaign; -1 when
// the line is not there.
int TroopsOnFirstTurn(const std::string& lines, int map) {
  std::size_t at = 0;
  for (int n = 0; n < map; ++n) {
    at = lines.find("\nturn 1:", at + 1);
    if (at == std::string::npos) return -1;
  }
  const std::size_t camp = lines.find("| 0 ", at);
  const std::size_t troops = lines.find(" troops ", camp);
  if (camp == std::string::npos || troops == std::string::npos) return -1;
  return std::stoi(lines.substr(troops + 8));
}

TEST(Autoplay, ACampaignCarriesItsArmyOntoTheNextMap) {
  testing_support::BundledProgramFolder folder;
  auto game = std::make_unique<KWTCGameData>();
  game->Init();
  SetGameData(game.get());
  game->options.playBgm = 0;
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunCampaignAutoplay(*game, 1, 3, 5, 1), 0);
  const std::string lines = testing::internal::GetCapturedStdout();
  game->StopSession();
  SetGameData(nullptr);
  // The first map brings the side's own troops; the next one only what it carried from the first.
  const int first = TroopsOnFirstTurn(lines, 1);
  const int next = TroopsOnFirstTurn(lines, 2);
  EXPECT_GT(first, 0) << lines;
  EXPECT_GT(next, 0) << lines;
}

TEST(Autoplay, TheClosingLineCountsTheLastTurnsCaptures) {
  // No building changes owner in the first turn; two do in the second and last, after which the game has cleared
  // its buildings before the closing line is written.
  const std::string lines = Autoplay("skirmish.map", 2, 9);
  const std::size_t second = lines.find("turn 2:");
  ASSERT_NE(second, std::string::npos) << lines;
  const std::string turnLine = lines.substr(second, lines.find('\n', second) - second);
  // Both camps still hold their five buildings when the last turn begins.
  const std::size_t first = turnLine.find("buildings 5 sees");
  ASSERT_NE(first, std::string::npos) << turnLine;
  EXPECT_NE(turnLine.find("buildings 5 sees", first + 1), std::string::npos) << turnLine;
  EXPECT_NE(lines.find("landings: 0 troops landed by transports, 2 buildings changed owner"), std::string::npos)
      << lines;
}

}  // namespace
