// A save from outside the tests loads into a fresh game on the bundled data: the check scripts/hand_play.sh
// runs on the save it makes through the save dialog. Without HALVORAN_CHECK_SAVE there is nothing to check.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "model/game_data.h"
#include "model/saves/save_file.h"
#include "model/ui/screen_port.h"
#include "platform/sjis.h"
#include "support/test_support.h"

namespace {

std::string ReadHostFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// HALVORAN_CHECK_SAVE: the save's host path. HALVORAN_CHECK_OWNER (optional): "COLUMN ROW COUNTRY", a building
// that the loaded game must show owned by that country.
TEST(SaveCheck, TheSaveNamedByTheEnvironmentLoads) {
  const char* path = std::getenv("HALVORAN_CHECK_SAVE");
  if (path == nullptr || *path == '\0') GTEST_SKIP() << "HALVORAN_CHECK_SAVE names no save";
  const std::string bytes = ReadHostFile(path);
  ASSERT_FALSE(bytes.empty()) << path << " is missing or empty";

  testing_support::BundledProgramFolder folder;
  const std::string copy = folder.Write("checked.ggs", bytes);
  SetScreenPort(nullptr);
  auto game = std::make_unique<KWTCGameData>();
  game->Init();
  game->options.playBgm = 0;
  game->options.autoSave = 0;
  SetGameData(game.get());
  ASSERT_TRUE(game->LoadGameFromFile(copy.c_str())) << path << " does not load";
  std::printf("loaded %s: %s, turn %d, phase %d\n", path, platform::SjisToUtf8(game->mapHeader.mapName).c_str(),
              +game->progress->turn, +game->progress->phase);
  EXPECT_GT(+game->progress->turn, 0);

  if (const char* owner = std::getenv("HALVORAN_CHECK_OWNER"); owner != nullptr && *owner != '\0') {
    int column = -1, row = -1, country = -1;
    ASSERT_EQ(std::sscanf(owner, "%d %d %d", &column, &row, &country), 3) << "HALVORAN_CHECK_OWNER: " << owner;
    const KWTCBuilding* building = game->FindBuildingAt(column, row);
    ASSERT_NE(building, nullptr) << "no building at " << column << ", " << row;
    EXPECT_TRUE(building->IsOwnedBy(country))
        << "the building at " << column << ", " << row << " has owner " << +building->owner
        << " (country + 1), durability " << +building->durability << ", occupation points "
        << +building->occupationPoints << (building->IsIntact() ? "" : ", destroyed");
  }
  SetGameData(nullptr);
}
