// The game object's start: options read and written back, save folders, damaged data files, and the music paths.
#include "model/game_data.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "lib/app_core.h"
#include "lib/error.h"
#include "lib/file.h"
#include "model/music_files.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/profile_document.h"
#include "support/test_support.h"

using testing_support::BundledProgramFolder;
using testing_support::TempProgramFolder;

namespace {

// Runs the game object from construction through Init to its end and checks what it leaves in the
// settings file, the folders and the message boxes. The options are written back when the object
// is destroyed, so tests that look at stored values first let the game go out of scope. A failing
// Init shows a message box and throws a tqCError pointer, which the catcher deletes. The last two
// tests examine the write-back itself, against a file that may not be written and against a reader
// running at the same time.
std::string IniPath() {
  std::string ini;
  tqCProfile::GetIniPath(ini);
  return ini;
}

std::string Stored(const char* key) {
  char value[64] = {};
  GetPrivateProfileStringA(kEnvironmentSection, key, "<none>", value, sizeof value, IniPath().c_str());
  return value;
}

}  // namespace

TEST(GameOptions, NoSectionGivesTheDefaultsAndEveryKeyIsWrittenBack) {
  BundledProgramFolder folder;
  {
    // The inner block ends the game before the stored keys are read; until then the options have
    // not been written back.
    KWTCGameData game;
    game.Init();
    EXPECT_EQ(game.options.showFight, 1);
    EXPECT_EQ(game.options.mapOnLabelSize, 0);
    EXPECT_EQ(game.options.troopListOption, -1);
    EXPECT_EQ(game.options.selArmsKind, 3);
    EXPECT_EQ(game.options.showHistoryNavi, 1);
  }
  for (const KWTCOptionInfo& option : kOptionTable) {
    EXPECT_EQ(Stored(option.key), std::to_string(option.defaultValue)) << option.key;
  }
}

TEST(GameOptions, StoredValuesRoundTrip) {
  BundledProgramFolder folder;
  struct Case {
    const char* key;
    const char* stored;
    const char* writtenBack;
  };
  // ShowFight 2 and ShowHistoryNavi -1 come back as 0 although both default to 1: a number that is
  // not 1 means off and does not restore the default. Numeric options such as WaveVolume keep
  // their value and sign, text that is no number ends as 0 for MapOnLabelSize, and the blank
  // before 500 is lost.
  const std::vector<Case> cases = {
      {"ShowFight", "2", "0"},         {"PlayBGM", "0", "0"},         {"HEL", "1", "1"},
      {"MapOnLabelSize", "yes", "0"},  {"SelArmsKind", "7", "7"},     {"WaveVolume", "-3000", "-3000"},
      {"TroopListOption", "12", "12"}, {"MoneyAlarm", " 500", "500"}, {"ShowHistoryNavi", "-1", "0"},
  };
  for (const Case& c : cases) WritePrivateProfileStringA(kEnvironmentSection, c.key, c.stored, IniPath().c_str());
  WritePrivateProfileStringA(kEnvironmentSection, "SaveGamePath", "C:\\保存", IniPath().c_str());
  {
    KWTCGameData game;
    game.Init();
    EXPECT_EQ(game.options.showFight, 0);
    EXPECT_EQ(game.options.selArmsKind, 7);
    EXPECT_EQ(game.options.waveVolume, -3000);
    EXPECT_EQ(game.options.moneyAlarm, 500);
  }
  for (const Case& c : cases) EXPECT_EQ(Stored(c.key), c.writtenBack) << c.key;
  // Keys the game object does not own are left alone.
  EXPECT_EQ(Stored("SaveGamePath"), "C:\\保存");
}

TEST(GameOptions, AFailedStartKeepsThePlayersValues) {
  TempProgramFolder folder;
  WritePrivateProfileStringA(kEnvironmentSection, "PlayBGM", "0", IniPath().c_str());
  { KWTCGameData game; }  // destroyed without Init, as after a start-up that threw early
  EXPECT_EQ(Stored("PlayBGM"), "0");
  // This key was not stored beforehand, so finding its default proves that the write-back ran even
  // without Init. The 0 kept for PlayBGM then shows that the object held the player's value by
  // that time.
  EXPECT_EQ(Stored("ShowFight"), "1");
}

TEST(GameData, InitCreatesTheSaveFoldersAndTheViewState) {
  BundledProgramFolder folder;
  KWTCGameData game;
  game.Init();
  for (const char* sub :
       {"save", "save/SingleMap", "save/Campaign_JPN", "save/Campaign_USA", "save/autosave/single/turn",
        "save/autosave/scenario1/turn", "save/autosave/scenario2/turn"}) {
    EXPECT_TRUE(folder.Exists(sub)) << sub;
  }
  EXPECT_EQ(game.zoom, 1);
  EXPECT_EQ(game.hexGrid, 0);
  EXPECT_EQ(game.borders, 1);
  EXPECT_EQ(game.searchLayerView, 255);
  EXPECT_EQ(game.troopLayerView, 255);
  EXPECT_EQ(game.labelMode, 7);

  // A second start finds every folder and changes nothing.
  KWTCGameData again;
  // The first game is still alive here, and folders that already exist must not count as a
  // failure.
  again.Init();
  EXPECT_TRUE(folder.Exists("save/autosave/scenario2/turn"));
}

TEST(GameData, MusicPaths) {
  TempProgramFolder folder;
  std::string base;
  tqCApp::GetModuleFolder(base);
  struct Case {
    int id;
    const char* want;
  };
  // These ids have fixed files and need no game object. Ids 1 to 8 belong to the countries and
  // depend on the loaded game, so they are left out here.
  for (const Case& c : std::vector<Case>{{0, "wave\\title.wav"},
                                         {9, "wave\\jw.wav"},
                                         {10, "wave\\ending.wav"},
                                         {11, "bgm\\usa.wav"},
                                         {12, "wave\\START.wav"},
                                         {13, "wave\\Operation.wav"},
                                         {14, "wave\\End.wav"}}) {
    std::string path;
    PlayBgm(c.id, path);
    EXPECT_EQ(path, base + c.want) << c.id;
  }
  std::string unchanged = "keep";
  PlayBgm(15, unchanged);
  // An unknown id leaves the caller's string alone instead of emptying it.
  EXPECT_EQ(unchanged, "keep");
}

TEST(GameData, AMissingEssentialFileStopsStartUpWithItsMessage) {
  struct Case {
    const char* file;
    const char* message;
  };
  platform::SetMessageBoxEcho(false);
  for (const Case& c : std::vector<Case>{{"land.dat", "地形データ land.dat が見つかりません"},
                                         {"warm.dat", "兵装データ warm.dat が見つかりません"},
                                         {"weapon.dat", "兵器データ weapon.dat が見つかりません"},
                                         {"weather.dat", "天候データ weather.dat が見つかりません。"},
                                         {"general.dat", "将官データ general.dat が見つかりません。"}}) {
    // Each case gets a fresh folder with the full set of data files, so exactly one file is
    // missing at a time.
    BundledProgramFolder folder;
    std::filesystem::remove(folder.Path() + c.file);
    WritePrivateProfileStringA(kEnvironmentSection, "PlayBGM", "0", IniPath().c_str());
    // Drops boxes left from earlier work, so that the list taken after the game has ended belongs
    // to this case alone.
    platform::TakeShownMessageBoxes();
    {
      KWTCGameData game;
      // The expected error code is 0, so the start value must differ from it to reveal an Init
      // that did not throw.
      int code = -1;
      try {
        game.Init();
      } catch (tqCError* error) {
        code = error->GetCode();
        delete error;
      }
      EXPECT_EQ(code, 0) << c.file;
    }
    std::vector<platform::ShownMessageBox> shown = platform::TakeShownMessageBoxes();
    ASSERT_FALSE(shown.empty()) << c.file;
    EXPECT_EQ(shown.back().text, c.message);
    EXPECT_EQ(shown.back().caption, "警告");
    // The type also carries the button flags; the mask leaves only the icon to compare.
    EXPECT_EQ(shown.back().type & MB_ICONMASK, MB_ICONERROR);
    EXPECT_EQ(shown.back().owner, nullptr);
    // The player's settings survive the failed start, and every key is there afterwards.
    EXPECT_EQ(Stored("PlayBGM"), "0") << c.file;
    EXPECT_EQ(Stored("ShowHistoryNavi"), "1") << c.file;
  }
  platform::SetMessageBoxEcho(true);
}

TEST(GameData, ADamagedDataFileStopsStartUpNamingTheFileAndTheFault) {
  struct Case {
    const char* file;
    std::string bytes;
    const char* fault;  // part of the loader's own text
  };
  const std::vector<Case> cases = {
      {"land.dat", "x\r\n", "項目が足りません"},
      {"warm.dat", "x,y\r\n", "項目が足りません"},
      {"weapon.dat", "x\r\n", "項目が足りません"},
      {"producttype.dat", std::string("\xff\xff\0\0abc", 7), "レコード長 65535"},
      {"weather.dat", "x\r\n", "項目が足りません"},
      {"general.dat", "x,y\r\n", "項目が足りません"},
      {"shipname.dat", "x\r\n", "項目が足りません"},
      {"history.dat", "99999,101\r\n", "年 99999"},
  };
  platform::SetMessageBoxEcho(false);
  for (const Case& c : cases) {
    BundledProgramFolder folder;
    folder.Write(c.file, c.bytes);
    platform::TakeShownMessageBoxes();
    bool stopped = false;
    {
      KWTCGameData game;
      try {
        game.Init();
      } catch (tqCError* error) {
        stopped = true;
        delete error;
      }
    }
    EXPECT_TRUE(stopped) << c.file;
    std::vector<platform::ShownMessageBox> shown = platform::TakeShownMessageBoxes();
    // Exactly one box: the fault is reported once, and ending the half-started game adds no other.
    ASSERT_EQ(shown.size(), 1u) << c.file;
    EXPECT_NE(shown[0].text.find(c.file), std::string::npos) << c.file;
    EXPECT_NE(shown[0].text.find(c.fault), std::string::npos) << c.file;
  }
  platform::SetMessageBoxEcho(true);
}

TEST(GameOptions, AReadOnlySettingsFileIsKeptAndTheLossSaidOnce) {
  TempProgramFolder folder;
  WritePrivateProfileStringA(kEnvironmentSection, "PlayBGM", "0", IniPath().c_str());
  // The settings path is in the Windows manner, while std::filesystem needs the path the host
  // system uses.
  const std::string host = platform::HostPath(IniPath());
  const std::string before = folder.Read(std::filesystem::path(host).filename());
  std::filesystem::permissions(host, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  platform::SetMessageBoxEcho(false);
  platform::TakeShownMessageBoxes();
  { KWTCGameData game; }  // its end writes every option back
  std::vector<platform::ShownMessageBox> shown = platform::TakeShownMessageBoxes();
  platform::SetMessageBoxEcho(true);
  EXPECT_EQ(folder.Read(std::filesystem::path(host).filename()), before);
  // On POSIX systems a file can be replaced by renaming another over it even when it is read-only
  // itself, so unchanged content is not the whole check: the permissions must be the old ones too.
  EXPECT_EQ(std::filesystem::status(host).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find(std::filesystem::path(host).filename().string()), std::string::npos);
}

// A reader that looks at the file while the options are written back sees what a kill at that
// moment would leave: it must be all the old options or all the new ones, never a mixture.
TEST(GameOptions, TheWriteBackIsOneReplacementOfTheFile) {
  TempProgramFolder folder;
  WritePrivateProfileStringA(kEnvironmentSection, "SaveGamePath", "C:\\保存", IniPath().c_str());
  KWTCGameOptions before;
  // Puts every option into the file with its default, the old state in which newValues counts 0.
  ASSERT_TRUE(before.Write());
  KWTCGameOptions after;
  auto* base = reinterpret_cast<unsigned char*>(&after);
  // Gives each option a value other than its default: 1 becomes 0, and a default such as 3 or -1
  // has a byte set to 1. Every key then tells whether it comes from the old or the new file.
  for (const KWTCOptionInfo& option : kOptionTable) base[option.offset] = option.defaultValue == 1 ? 0 : 1;
  // Counts the keys whose text differs from the default. A missing key is not counted, so a file
  // with only some of the new options gives a number between 0 and kOptionCount.
  auto newValues = [&](const std::string& bytes) {
    platform::ProfileDocument document(bytes);
    int changed = 0;
    for (const KWTCOptionInfo& option : kOptionTable) {
      std::optional<std::string> value = document.Value(kEnvironmentSection, option.key);
      if (value && *value != std::to_string(option.defaultValue)) ++changed;
    }
    return changed;
  };
  const std::string name = std::filesystem::path(platform::HostPath(IniPath())).filename();
  std::atomic<bool> done{false};
  // Only the reader thread touches this until the join, after which the main thread may read it
  // without a lock.
  std::vector<int> seen;
  std::thread reader([&] {
    while (!done.load()) {
      std::string bytes = folder.Read(name);
      if (!bytes.empty()) seen.push_back(newValues(bytes));
    }
  });
  EXPECT_TRUE(after.Write());
  done = true;
  reader.join();
  for (int changed : seen) EXPECT_TRUE(changed == 0 || changed == kOptionCount) << changed << " of " << kOptionCount;
  // How many states the reader catches depends on timing, so the finished file is checked
  // separately for all the new values.
  EXPECT_EQ(newValues(folder.Read(name)), kOptionCount);
  EXPECT_EQ(Stored("SaveGamePath"), "C:\\保存");
}
