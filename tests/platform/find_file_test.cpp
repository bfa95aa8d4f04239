// File searches: wildcards without case, single names, what each entry holds, and the overlay merge.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/host_path.h"
#include "support/test_support.h"
#include "tests/platform/path_helpers.h"

using platform_testing::GamePath;
using platform_testing::Utf8;
using testing_support::TempFolder;

namespace {

// Every name a search yields, in order; empty when FindFirstFileA finds nothing.
std::vector<std::string> Search(const std::string& pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  // FindFirstFileA has already filled in the first entry, so the body runs once before
  // FindNextFileA is asked for another; testing first would lose that entry.
  do {
    names.push_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  // Read before FindClose, which may set its own last error. A listing that stopped for another
  // reason than running out of entries fails here.
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(search));
  return names;
}

// Sets both the access and the modification time, to whole seconds. A failed assertion leaves this
// helper but not the test that called it.
void SetWriteTime(const std::string& hostPath, time_t seconds) {
  struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, hostPath.c_str(), times, 0), 0);
}

using Names = std::vector<std::string>;

}  // namespace

TEST(FindFile, WildcardsMatchWithoutCase) {
  TempFolder folder;
  // The names are written in another order than the searches return them. The expected lists sort
  // without case, so ab.gc2x comes before B.GC2, although a plain byte comparison puts capitals
  // first.
  for (const char* name : {"a.gc2", "B.GC2", "c.txt", "noext", "ab.gc2x"}) folder.Write(name, "x");
  folder.Write("sub/inner.gc2", "x");
  // In Shift-JIS the second byte of this character is 0x5C, the same as a backslash, so splitting
  // a path byte by byte would cut the name in two.
  folder.Write(Utf8(u8"表.txt"), "x");
  std::string base = GamePath(folder.Path());
  struct Case {
    std::string pattern;
    Names names;
  };
  // A pattern has to cover the whole name: *.gc2 leaves out ab.gc2x. The pattern *.* also takes
  // names without a dot, such as noext and sub, and a bare * includes the two dot entries. The
  // folder part ignores case as well, as SUB shows.
  for (const Case& c : std::vector<Case>{
           {"*.gc2", {"a.gc2", "B.GC2"}},
           {"*.GC2", {"a.gc2", "B.GC2"}},
           {"?.txt", {"c.txt", "表.txt"}},  // a double-byte character is one character
           {"*.txt", {"c.txt", "表.txt"}},
           {"no*", {"noext"}},
           {"*", {".", "..", "a.gc2", "ab.gc2x", "B.GC2", "c.txt", "noext", "sub", "表.txt"}},
           {"*.*", {".", "..", "a.gc2", "ab.gc2x", "B.GC2", "c.txt", "noext", "sub", "表.txt"}},
           {"a*.gc2*", {"a.gc2", "ab.gc2x"}},
           {"sub\\*.gc2", {"inner.gc2"}},
           {"SUB\\*", {".", "..", "inner.gc2"}},
       }) {
    // The pattern is appended with no separator between, so the result of GamePath has to end in
    // one.
    EXPECT_EQ(Search(base + c.pattern), c.names) << c.pattern;
  }
}

TEST(FindFile, ANameWithoutWildcardsFindsThatEntry) {
  TempFolder folder;
  folder.Write("Save/Game.gc2", "12345");
  std::string base = GamePath(folder.Path());
  EXPECT_EQ(Search(base + "save\\game.GC2"), Names{"Game.gc2"});  // the name as the host spells it
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((base + "SAVE").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(found.cFileName, "Save");
  EXPECT_EQ(found.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);  // so a file test on a folder fails
  // A name without wildcards yields a single entry, so the next step already fails.
  EXPECT_FALSE(FindNextFileA(search, &found));
  EXPECT_TRUE(FindClose(search));
  // The first close ends the handle's life; closing it again has to be reported as an error, not
  // accepted.
  EXPECT_FALSE(FindClose(search));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(FindFile, NothingFoundGivesAnInvalidHandle) {
  TempFolder folder;
  folder.Write("a.txt", "x");
  std::string base = GamePath(folder.Path());
  struct Case {
    std::string pattern;
    DWORD error;
  };
  // The error tells two cases apart: the folder exists but holds no match, or the folder itself is
  // missing. A file name followed by a backslash counts as the first case.
  for (const Case& c : std::vector<Case>{{"*.xyz", ERROR_FILE_NOT_FOUND},
                                         {"b.txt", ERROR_FILE_NOT_FOUND},
                                         {"a.txt\\", ERROR_FILE_NOT_FOUND},
                                         {"nofolder\\*.txt", ERROR_PATH_NOT_FOUND}}) {
    WIN32_FIND_DATAA found;
    EXPECT_EQ(FindFirstFileA((base + c.pattern).c_str(), &found), INVALID_HANDLE_VALUE) << c.pattern;
    // The last error belongs to the search just above, so no other call may come between them.
    EXPECT_EQ(GetLastError(), c.error) << c.pattern;
  }
}

TEST(FindFile, EntriesHoldSizeAttributesAndWriteTime) {
  TempFolder folder;
  std::string file = folder.Write("data.bin", std::string(1234, 'x'));
  SetWriteTime(file, 981173106);  // 2001-02-03 04:05:06 UTC
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((GamePath(folder.Path()) + "*.bin").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  // The entry was copied into the caller's structure, so it can still be read after the search is
  // closed.
  EXPECT_TRUE(FindClose(search));
  EXPECT_EQ(found.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(found.nFileSizeLow, 1234u);
  EXPECT_EQ(found.nFileSizeHigh, 0u);
  SYSTEMTIME written;
  // The conversion stays in UTC, so the expected fields hold in whatever time zone the test runs.
  ASSERT_TRUE(FileTimeToSystemTime(&found.ftLastWriteTime, &written));
  EXPECT_EQ(written.wYear, 2001);
  EXPECT_EQ(written.wMonth, 2);
  EXPECT_EQ(written.wDay, 3);
  EXPECT_EQ(written.wHour, 4);
  EXPECT_EQ(written.wMinute, 5);
  EXPECT_EQ(written.wSecond, 6);
  // Days count from Sunday as 0, whereas wMonth above counts from 1.
  EXPECT_EQ(written.wDayOfWeek, 6);  // a Saturday
}

TEST(FindFile, OverlayListingMergesBothFolders) {
  TempFolder program;
  TempFolder userData;
  // Two names differ in case alone, and their contents differ in length, 7 bytes against 5, so the
  // size found later tells which file was taken.
  program.Write("save/a.gc2", "program");
  program.Write("save/Shared.gc2", "program");
  userData.Write("save/b.gc2", "user");
  userData.Write("save/shared.gc2", "user!");
  platform::SetProgramFolder(program.Path());
  platform::SetUserDataFolder(userData.Path());

  std::string pattern = GamePath(program.Path()) + "save\\*.gc2";
  // The pair gives one entry, spelled as in the user data folder, and the merged list is sorted as
  // a whole.
  EXPECT_EQ(Search(pattern), (Names{"a.gc2", "b.gc2", "shared.gc2"}));
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((GamePath(program.Path()) + "save\\SHARED.gc2").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(FindClose(search));
  EXPECT_EQ(found.nFileSizeLow, 5u);  // the user data folder's file wins
  // This file exists in the user data folder alone, yet a path into the program folder finds it.
  EXPECT_EQ(Search(GamePath(program.Path()) + "save\\b.gc2"), Names{"b.gc2"});

  // The folder settings are not tied to this test's objects, so they are replaced here, before
  // both temporary folders go at the end of the scope.
  platform::SetUserDataFolder("");
  platform::SetProgramFolder("");
}
