// Game paths on the host: separators, Shift-JIS trail bytes, case-insensitive lookup and the user data overlay.
#include "platform/host_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "tests/platform/path_helpers.h"

using platform_testing::GamePath;
using platform_testing::Utf8;
using testing_support::TempFolder;

TEST(HostPath, TranslatesSeparatorsAndFindsNamesWithoutCase) {
  TempFolder folder;
  folder.Write("bmp/land.bmp", "x");
  folder.Write(Utf8(u8"表/ソ.txt"), "x");
  folder.Write(Utf8(u8"データ/Map.DAT"), "x");
  folder.Write("Case.txt", "x");
  folder.Write("case.txt", "x");
  std::string base = GamePath(folder.Path());

  struct Case {
    std::string gamePath;  // below the folder, as the game writes it (Shift-JIS)
    std::string hostPath;  // below the folder (UTF-8)
  };
  for (const Case& c : std::vector<Case>{
           {"BMP\\Land.BMP", "bmp/land.bmp"},
           {"bmp/land.bmp", "bmp/land.bmp"},
           {"bmp\\\\land.bmp", "bmp/land.bmp"},
           {"表\\ソ.txt", Utf8(u8"表/ソ.txt")},  // 表 and ソ end in 0x5C, which is not a separator
           {"表\\ソ.TXT", Utf8(u8"表/ソ.txt")},
           {"データ\\map.dat", Utf8(u8"データ/Map.DAT")},
           {"bmp\\missing.bmp", "bmp/missing.bmp"},
           {"BMP\\New\\X.bmp", "bmp/New/X.bmp"},  // missing names stay as given
           {"case.txt", "case.txt"},              // an exact name wins
           {"CASE.TXT", "Case.txt"},              // otherwise the first in byte order
           {"bmp\\..\\BMP\\land.bmp", "bmp/land.bmp"},
       }) {
    EXPECT_EQ(platform::HostPath(base + c.gamePath), folder.Path() + c.hostPath) << c.hostPath;
    EXPECT_EQ(platform::HostPath(base + c.gamePath, true), folder.Path() + c.hostPath) << c.hostPath;
  }
}

TEST(HostPath, AFolderShiftJisCannotSpellKeepsEveryCharacterBehindItsStandIn) {
  TempFolder folder;
  // A backslash is a character of a host name, never the game's separator.
  for (const std::string& name :
       {Utf8(u8"josé"), Utf8(u8"año €"), Utf8(u8"🎲"), std::string("lat\xE9n1"), std::string("a\\b")}) {
    const std::string host = folder.Path() + name + "/halvoran/";
    folder.Write(name + "/halvoran/map/" + Utf8(u8"表.map"), "x");
    const std::string game = platform::GamePath(host);
    // The player sees 〓 for what Shift-JIS lacks; the game's names below it reach the host's files.
    EXPECT_NE(game.find("〓"), std::string::npos) << name;
    EXPECT_EQ(game.find('?'), std::string::npos) << name;
    EXPECT_EQ(platform::HostPath(game + "map\\表.map"), host + "map/" + Utf8(u8"表.map")) << name;
    EXPECT_EQ(platform::HostPath(game + "MAP\\表.map"), host + "map/" + Utf8(u8"表.map")) << name;
    EXPECT_EQ(platform::HostPath(game + "new.ini", true), host + "new.ini") << name;
    // Only whole names: a sibling whose name begins like the folder's is not below it.
    EXPECT_EQ(platform::HostPath(game.substr(0, game.size() - 1) + "2\\x").find(name), std::string::npos) << name;
  }
  // A path Shift-JIS spells is its Shift-JIS spelling, as before.
  const std::string spelled = folder.Path() + Utf8(u8"表示/");
  EXPECT_EQ(platform::GamePath(spelled), platform::Utf8ToSjis(spelled));
  // A file path of its own, inside a folder with a stand-in of its own: the longer stand-in wins.
  const std::string file = folder.Path() + Utf8(u8"josé/halvoran/map/café.map");
  folder.Write(Utf8(u8"josé/halvoran/map/café.map"), "x");
  EXPECT_EQ(platform::HostPath(platform::GamePath(file)), file);
  const std::string programFolder = folder.Path() + Utf8(u8"josé/halvoran/");
  EXPECT_EQ(platform::HostPath(platform::GamePath(programFolder) + "map\\x.map"), programFolder + "map/x.map");
}

TEST(HostPath, APathIsShownAsTheHostWritesIt) {
  TempFolder folder;
  struct Case {
    std::string hostFolder;  // below the folder (UTF-8)
    std::string shown;       // the folder as shown (UTF-8)
  };
  for (const Case& c : std::vector<Case>{
           {Utf8(u8"表示/"), Utf8(u8"表示/")},  // 表 ends in 0x5C, which is no separator
           {Utf8(u8"josé ñ/"), Utf8(u8"jos〓 〓/")},
           {"a\\b/", Utf8(u8"a＼b/")},  // the font draws 0x5C as a yen sign
       }) {
    folder.Write(c.hostFolder + "save/x.ggs", "x");
    const std::string game = platform::GamePath(folder.Path() + c.hostFolder) + "SAVE\\x.ggs";
    // The names of the file that is there, '/' between them.
    EXPECT_EQ(platform::SjisToUtf8(platform::ShownPath(game)), folder.Path() + c.shown + "save/x.ggs") << c.shown;
  }
  EXPECT_EQ(platform::ShownPath("bmp\\land.bmp"), "bmp/land.bmp");
}

TEST(HostPath, ProgramFolderFollowsSetProgramFolder) {
  std::string executable = platform::ExecutablePath();
  std::string executableFolder = executable.substr(0, executable.rfind('/') + 1);
  EXPECT_EQ(platform::ProgramFolder(), executableFolder);
  TempFolder folder;
  platform::SetProgramFolder(folder.Path() + "sub/../game");
  EXPECT_EQ(platform::ProgramFolder(), folder.Path() + "game/");
  platform::SetProgramFolder("");
  EXPECT_EQ(platform::ProgramFolder(), executableFolder);
}

class UserDataOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetProgramFolder(program.Path());
    platform::SetUserDataFolder(userData.Path());
  }
  void TearDown() override {
    platform::SetUserDataFolder("");
    platform::SetProgramFolder("");
  }
  std::string Game(const std::string& relative) const { return GamePath(program.Path() + relative); }

  TempFolder program;
  TempFolder userData;
};

TEST_F(UserDataOverlay, ReadsPreferTheUserDataFolder) {
  program.Write("halvoran.ini", "program");
  userData.Write("halvoran.ini", "user");
  program.Write("bmp/land.bmp", "program");
  struct Case {
    std::string relative;
    std::string hostPath;
  };
  for (const Case& c : std::vector<Case>{{"halvoran.ini", userData.Path() + "halvoran.ini"},
                                         {"HALVORAN.INI", userData.Path() + "halvoran.ini"},
                                         {"BMP\\land.bmp", program.Path() + "bmp/land.bmp"},
                                         {"missing.dat", program.Path() + "missing.dat"}}) {
    EXPECT_EQ(platform::HostPath(Game(c.relative)), c.hostPath) << c.relative;
  }
  TempFolder elsewhere;
  EXPECT_EQ(platform::HostPath(GamePath(elsewhere.Path() + "x.txt"), true), elsewhere.Path() + "x.txt");
}

TEST_F(UserDataOverlay, AFileReadFromTheUserDataFolderIsShownThere) {
  program.Write("save/a.ggs", "program");
  userData.Write("save/a.ggs", "user");
  program.Write("save/b.ggs", "program");
  EXPECT_EQ(platform::ShownPath(Game("save\\a.ggs")), userData.Path() + "save/a.ggs");
  EXPECT_EQ(platform::ShownPath(Game("save\\b.ggs")), program.Path() + "save/b.ggs");
}

TEST_F(UserDataOverlay, WritesGoToTheUserDataFolderWithItsFolders) {
  program.Write("save/old.gc2", "program");
  EXPECT_EQ(platform::HostPath(Game("save\\autosave\\Game.gc2"), true), userData.Path() + "save/autosave/Game.gc2");
  EXPECT_TRUE(std::filesystem::is_directory(userData.Path() + "save/autosave"));
  EXPECT_EQ(platform::HostPath(Game("save\\old.gc2"), true), userData.Path() + "save/old.gc2");
  EXPECT_FALSE(userData.Exists("save/old.gc2"));  // mapping a path writes nothing
}

TEST_F(UserDataOverlay, CandidatesListTheUserDataEntryFirst) {
  program.Write("save/a.gc2", "");
  userData.Write("save/b.gc2", "");
  EXPECT_EQ(platform::HostPathCandidates(Game("save")),
            (std::vector<std::string>{userData.Path() + "save", program.Path() + "save"}));
  EXPECT_EQ(platform::HostPathCandidates(Game("bmp")), (std::vector<std::string>{program.Path() + "bmp"}));
}

namespace {

// A folder that access(W_OK) refuses, or empty when the tests run where every folder is writable.
std::string UnwritableFolder(const TempFolder& folder) {
  std::string candidate = folder.Path() + "locked/";
  std::filesystem::create_directories(candidate);
  chmod(candidate.c_str(), 0555);
  if (access(candidate.c_str(), W_OK) != 0) return candidate;
  if (access("/proc/sys/", W_OK) != 0) return "/proc/sys/";  // root writes everywhere else
  return {};
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    const char* previous = std::getenv(name);
    if (previous != nullptr) previous_ = previous;
    hadValue_ = previous != nullptr;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (hadValue_) {
      setenv(name_, previous_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string previous_;
  bool hadValue_ = false;
};

}  // namespace

TEST(ChooseUserDataFolder, WritableProgramFolderNeedsNone) {
  TempFolder program;
  platform::SetProgramFolder(program.Path());
  EXPECT_EQ(platform::ChooseUserDataFolder(), "");
  EXPECT_EQ(platform::UserDataFolder(), "");
  platform::SetProgramFolder("");
}

TEST(ChooseUserDataFolder, UnwritableProgramFolderUsesXdgDataHome) {
  TempFolder home;
  std::string locked = UnwritableFolder(home);
  if (locked.empty()) GTEST_SKIP() << "no folder here refuses writing";
  platform::SetProgramFolder(locked);
  {
    ScopedEnvironment dataHome("XDG_DATA_HOME", home.Path() + "data");
    EXPECT_EQ(platform::ChooseUserDataFolder(), home.Path() + "data/halvoran/");
    EXPECT_EQ(platform::UserDataFolder(), home.Path() + "data/halvoran/");
    EXPECT_TRUE(std::filesystem::is_directory(home.Path() + "data/halvoran"));
  }
  {
    ScopedEnvironment noDataHome("XDG_DATA_HOME", "");
    ScopedEnvironment userHome("HOME", home.Path() + "me");
    EXPECT_EQ(platform::ChooseUserDataFolder(), home.Path() + "me/.local/share/halvoran/");
  }
  platform::SetUserDataFolder("");
  platform::SetProgramFolder("");
  chmod((home.Path() + "locked").c_str(), 0755);
}
