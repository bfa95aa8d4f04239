// Tests of the music of a country: its anthem or its entry of the bgm\ folder's music list, by its music byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/app_core.h"
#include "model/game_data.h"
#include "model/music_files.h"
#include "support/test_support.h"

using testing_support::TempProgramFolder;

namespace {

// The game object of the program for the length of a test.
class ScopedGameData {
 public:
  explicit ScopedGameData(KWTCGameData* game) { SetGameData(game); }
  ~ScopedGameData() { SetGameData(nullptr); }
};

}  // namespace

TEST(GameDataMusic, CountryIdsPlayTheAnthemOrTheListedMusicOfTheCountry) {
  TempProgramFolder folder;
  std::string base;
  tqCApp::GetModuleFolder(base);
  auto game = std::make_unique<KWTCGameData>();
  ScopedGameData current(game.get());
  game->anthemFiles = {"bgm\\first.wav", "bgm\\second.wav"};
  game->musicPaths = {"bgm\\march.mid"};
  const std::uint8_t bytes[kCountryCount] = {1, 7, 50, 51, 255, 0, 49, 1};
  for (int country = 0; country < kCountryCount; ++country) game->countries[country].anthem = bytes[country];

  struct Case {
    int id;
    const char* want;  // null: the path is left as it was
  };
  const std::vector<Case> cases = {
      {1, "bgm\\second.wav"}, {2, "bgm\\second.wav"},  // past the end of the anthem list: its last entry
      {3, "bgm\\march.mid"},                           // byte 50: the first entry of the music list
      {4, nullptr},                                    // byte 51: the list has no such entry
      {5, nullptr},           {6, "bgm\\first.wav"},  {8, "bgm\\second.wav"},  // country 7
  };
  for (const Case& c : cases) {
    std::string path = "keep";
    PlayBgm(c.id, path);
    EXPECT_EQ(path, c.want != nullptr ? base + c.want : std::string("keep")) << c.id;
  }

  // Without an anthem list every anthem byte gives the fallback anthem.
  game->anthemFiles.clear();
  std::string path;
  PlayBgm(1, path);
  EXPECT_EQ(path, base + "Japan1.wav");
}

TEST(GameDataMusic, WithoutAGameObjectCountryMusicLeavesThePath) {
  TempProgramFolder folder;
  ASSERT_EQ(GetGameData(), nullptr);
  std::string path = "keep";
  PlayBgm(1, path);
  EXPECT_EQ(path, "keep");
}
