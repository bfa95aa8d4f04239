// The executable's path in the game's form, and _splitpath with both separators and Shift-JIS names.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/host_path.h"
#include "support/test_support.h"
#include "tests/platform/path_helpers.h"

using platform_testing::GamePath;
using platform_testing::Utf8;

// The kernel's own link to the running binary, resolved to a real path, is the source of the
// expected text, so the check does not depend on where the tests are built. The answered length
// leaves out the closing NUL.
TEST(ModuleFileName, IsTheExecutableWithBackslashes) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string expected = GamePath(std::filesystem::canonical("/proc/self/exe").string());
  EXPECT_EQ(std::string(path), expected);
  EXPECT_EQ(length, expected.size());
  EXPECT_EQ(path[0], '\\');
}

TEST(ModuleFileName, TheProgramFolderStandsInForTheExecutablesFolder) {
  testing_support::TempFolder folder;
  // The folder's last character is 表, whose second Shift-JIS byte is 0x5C, so the expected path
  // holds that byte directly before a real backslash.
  std::string game = folder.Path() + Utf8(u8"ゲーム表");
  platform::SetProgramFolder(game);
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string executable = platform::ExecutablePath();
  // The substring starts at the last '/', so it brings the separator that the folder name lacks.
  EXPECT_EQ(std::string(path), GamePath(game + executable.substr(executable.rfind('/'))));
  EXPECT_EQ(length, std::strlen(path));
  platform::SetProgramFolder("");
}

TEST(ModuleFileName, ACutPathAnswersTheSize) {
  char full[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, full, MAX_PATH);
  // Guards the test itself: with a shorter path, a size of 6 would cut nothing.
  ASSERT_GT(length, 6u);
  char cut[8];
  std::memset(cut, '#', sizeof cut);
  // Six bytes hold five characters and the NUL, yet the answer is the full size 6, not 5. The
  // untouched '#' at index 6 shows that nothing was written past the size given.
  EXPECT_EQ(GetModuleFileNameA(nullptr, cut, 6), 6u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::string(cut), std::string(full, 5));
  EXPECT_EQ(cut[6], '#');
  EXPECT_EQ(GetModuleFileNameA(nullptr, cut, 0), 0u);
}

TEST(SplitPath, CutsFolderNameAndExtension) {
  struct Case {
    std::string path, dir, fname, ext;
  };
  // The last separator of either kind ends the folder and the last dot after it starts the
  // extension: "a/b\c.d.e" gives "a/b\", "c.d" and ".e", while the dot in "dir.d\file" belongs to
  // the folder.
  for (const Case& c : std::vector<Case>{
           {"\\home\\me\\game\\halvoran.exe", "\\home\\me\\game\\", "halvoran", ".exe"},
           {"\\home\\me\\game\\halvoran", "\\home\\me\\game\\", "halvoran", ""},
           {"a/b\\c.d.e", "a/b\\", "c.d", ".e"},
           {"dir.d\\file", "dir.d\\", "file", ""},
           {"表\\ソ", "表\\", "ソ", ""},  // the trail byte 0x5C of 表 and ソ is no separator
           {"ソ.ini", "", "ソ", ".ini"},
           {".ini", "", "", ".ini"},
           {"folder\\", "folder\\", "", ""},
           {"", "", "", ""},
       }) {
    // Filled beforehand, so an empty drive afterwards proves that the function wrote one.
    char drive[_MAX_DRIVE] = "x";
    char dir[_MAX_DIR];
    char fname[_MAX_FNAME];
    char ext[_MAX_EXT];
    _splitpath(c.path.c_str(), drive, dir, fname, ext);
    EXPECT_STREQ(drive, "") << c.path;
    EXPECT_EQ(std::string(dir), c.dir) << c.path;
    EXPECT_EQ(std::string(fname), c.fname) << c.path;
    EXPECT_EQ(std::string(ext), c.ext) << c.path;
  }
}

TEST(SplitPath, AnyPartMayBeLeftOutAndLongPartsAreCut) {
  char dir[_MAX_DIR];
  _splitpath("\\a\\b.c", nullptr, dir, nullptr, nullptr);
  EXPECT_STREQ(dir, "\\a\\");
  // Longer than the name buffer: the name is cut to _MAX_FNAME - 1 characters plus the NUL, and
  // the extension behind it must still be found.
  std::string longName(300, 'n');
  char fname[_MAX_FNAME];
  char ext[_MAX_EXT];
  _splitpath(("\\" + longName + ".ext").c_str(), nullptr, nullptr, fname, ext);
  EXPECT_EQ(std::string(fname), std::string(_MAX_FNAME - 1, 'n'));
  EXPECT_STREQ(ext, ".ext");
}
