// The settings-file functions against Windows' semantics: defaults, parsing, listing and rewriting.
#include "platform/profile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/host_path.h"
#include "support/test_support.h"
#include "tests/platform/path_helpers.h"

// g++ 12 at -O3 takes some joined strings of this file for overlapping copies (a false -Wrestrict).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

using platform_testing::GamePath;
using testing_support::TempFolder;
using namespace std::string_literals;

namespace {

// Every test runs on its own fixture object and so in a fresh folder, which has no settings file
// until the test makes one. Ini() spells the file's name "Halvoran.INI" while WriteIni() creates
// "halvoran.ini", so the tests that use both also depend on the host file being found without
// regard to case.
class Profile : public ::testing::Test {
 protected:
  // The settings file's path as the game passes it.
  std::string Ini() const { return GamePath(folder.Path()) + "Halvoran.INI"; }
  void WriteIni(const std::string& bytes) const { folder.Write("halvoran.ini", bytes); }
  // Reads the host file directly, so what the write functions leave on disk is checked without the
  // read functions under test.
  std::string IniBytes() const { return folder.Read("halvoran.ini"); }

  // Calls the function with a buffer one byte larger than it is told and checks that this last
  // byte survives. The size must be at least 1, since strlen needs the closing NUL, and the lists
  // asked for with null names do not fit here because they hold NULs inside.
  std::string Read(const char* section, const char* key, const char* defaultValue = "def", DWORD size = 256) const {
    std::vector<char> buffer(size + 1, '#');
    DWORD copied = GetPrivateProfileStringA(section, key, defaultValue, buffer.data(), size, Ini().c_str());
    EXPECT_EQ(buffer[size], '#') << "wrote past the buffer";
    EXPECT_EQ(copied, std::strlen(buffer.data()));
    return std::string(buffer.data(), copied);
  }

  // The files of the folder: a write must leave no temporary file behind.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted to make comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder;
};

// The first section ends its lines with CR LF and the second with LF alone, so a rewrite shows
// whether each line keeps its own ending. Several tests build their expected text from these exact
// bytes, so a change here reaches them too.
const std::string kSample =
    "; settings\r\n"
    "[Environment]\r\n"
    "  Volume = -3000  \r\n"
    "Name=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Mismatch=\"x'\r\n"
    "Empty=\r\n"
    "Folder=C:\\表示\\ソフト\r\n"
    "not a key line\r\n"
    "\r\n"
    "[WindowInfo]\n"
    "Left=12abc\n"
    "Top=abc\n"
    "Plus=+7\n";

}  // namespace

TEST_F(Profile, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(Read("Environment", "Volume"), "def");  // no file yet
  // Trailing blanks are taken off the default as well, not only off values in the file.
  EXPECT_EQ(Read("Environment", "Volume", "with blanks   "), "with blanks");
  EXPECT_EQ(Read("Environment", "Volume", nullptr), "");
  // The function answers an unsigned number, so a default of -1 comes back as 0xFFFFFFFF.
  EXPECT_EQ(GetPrivateProfileIntA("Environment", "Volume", -1, Ini().c_str()), static_cast<UINT>(-1));
  WriteIni(kSample);
  EXPECT_EQ(Read("Nothing", "Volume"), "def");
  EXPECT_EQ(Read("Environment", "Nothing"), "def");
  EXPECT_EQ(Read("Environment", "not a key line"), "def");
  EXPECT_EQ(Read("Environment", "Empty"), "");  // present but empty is not missing
}

TEST_F(Profile, ValuesLoseBlanksAndMatchingQuotes) {
  WriteIni(kSample);
  struct Case {
    const char* section;
    const char* key;
    std::string value;
  };
  // Blanks around the value go first, then one pair of equal quotes; the blanks inside the quotes
  // of Name therefore survive, and the unequal pair of Mismatch stays. In Folder, 表 and ソ end in
  // the byte 0x5C, which must pass through like any other.
  for (const Case& c : std::vector<Case>{{"Environment", "Volume", "-3000"},
                                         {"Environment", "Name", "  spaced  "},
                                         {"Environment", "Single", "x"},
                                         {"Environment", "Mismatch", "\"x'"},
                                         {"Environment", "Folder", "C:\\表示\\ソフト"},  // byte for byte
                                         {"ENVIRONMENT", "volume", "-3000"},
                                         {"environment", "FOLDER", "C:\\表示\\ソフト"},
                                         {"WindowInfo", "Left", "12abc"}}) {
    EXPECT_EQ(Read(c.section, c.key), c.value) << c.section << "/" << c.key;
  }
}

TEST_F(Profile, IntegersReadLikeAtoi) {
  WriteIni(kSample);
  struct Case {
    const char* section;
    const char* key;
    INT defaultValue;
    UINT value;
  };
  // A key whose text is no number gives 0, while an empty or missing one gives the default.
  // Reading stops at the first character that is no digit, so "12abc" is 12. The -3000 comes back
  // as 4294964296 in the unsigned result.
  for (const Case& c : std::vector<Case>{{"Environment", "Volume", 5, static_cast<UINT>(-3000)},
                                         {"WindowInfo", "Left", 5, 12},
                                         {"WindowInfo", "Top", 5, 0},  // not a number
                                         {"WindowInfo", "Plus", 5, 7},
                                         {"Environment", "Empty", 5, 5},
                                         {"Environment", "Missing", -1, static_cast<UINT>(-1)},
                                         {"Missing", "Volume", 3, 3}}) {
    EXPECT_EQ(GetPrivateProfileIntA(c.section, c.key, c.defaultValue, Ini().c_str()), c.value) << c.key;
  }
}

TEST_F(Profile, LinesEndingInCrAloneOrLfAloneReadAsLines) {
  for (const std::string ending : {"\r", "\n", "\r\n"}) {
    SCOPED_TRACE(testing::Message() << "ending of " << ending.size() << " bytes, first " << int(ending[0]));
    WriteIni("[A]" + ending + "x=1" + ending + "y=表" + ending + "[B]" + ending + "x=2" + ending);
    EXPECT_EQ(Read("A", "x"), "1");
    EXPECT_EQ(Read("A", "y"), "表");
    EXPECT_EQ(Read("B", "x"), "2");
    // The rewritten line must take over the ending it had, so the file never mixes two kinds.
    ASSERT_TRUE(WritePrivateProfileStringA("A", "x", "3", Ini().c_str()));
    EXPECT_EQ(IniBytes(), "[A]" + ending + "x=3" + ending + "y=表" + ending + "[B]" + ending + "x=2" + ending);
  }
}

TEST_F(Profile, NamesCompareWithoutAsciiCaseOnly) {
  WriteIni("[ア]\r\nキー=1\r\n[Other]\r\nKEY=2\r\n[ゾーン]\r\nA=3\r\n");
  EXPECT_EQ(Read("ア", "キー"), "1");
  EXPECT_EQ(Read("ゾーン", "a"), "3");  // ゾ is 0x83 0x5D: its trail byte is no ']'

  // 0x83 0x61 differs from ア (0x83 0x41) only by the case of its trail byte: another character.
  EXPECT_EQ(Read("\x83\x61", "キー"), "def");
  // With plain ASCII names, section and key are both found in another case.
  EXPECT_EQ(Read("other", "key"), "2");
}

TEST_F(Profile, LongValuesAreCutInsideTheBuffer) {
  WriteIni("[S]\r\nText=abcdef\r\nJapanese=表ソ表\r\n");
  // A size of 4 leaves room for three bytes and the NUL.
  EXPECT_EQ(Read("S", "Text", "", 4), "abc");
  // Each character takes two bytes, so the third free byte could hold only half of ソ and is left
  // unused.
  EXPECT_EQ(Read("S", "Japanese", "", 4), "表");  // ソ would not fit whole
  EXPECT_EQ(Read("S", "Text", "", 1), "");
  // The default is cut by the same rule as a value from the file.
  EXPECT_EQ(Read("S", "Missing", "default", 4), "def");
  char untouched = '#';
  // With size 0 there is no room even for the NUL, so nothing may be written. Called directly
  // because the Read helper needs at least one byte.
  EXPECT_EQ(GetPrivateProfileStringA("S", "Text", "", &untouched, 0, Ini().c_str()), 0u);
  EXPECT_EQ(untouched, '#');
}

TEST_F(Profile, NullNamesListSectionsAndKeys) {
  WriteIni(kSample);
  char buffer[256];
  DWORD copied = GetPrivateProfileStringA(nullptr, nullptr, "def", buffer, sizeof buffer, Ini().c_str());
  // The answer counts each name with its NUL but not the final one that closes the list: 12 + 11 =
  // 23, so copied + 1 takes in all 24 bytes. The explicit length is needed because the literal
  // holds NULs.
  EXPECT_EQ(std::string(buffer, copied + 1), std::string("Environment\0WindowInfo\0\0", 24));
  copied = GetPrivateProfileStringA("windowinfo", nullptr, "def", buffer, sizeof buffer, Ini().c_str());
  EXPECT_EQ(std::string(buffer, copied + 1), std::string("Left\0Top\0Plus\0\0", 15));
  copied = GetPrivateProfileStringA("Missing", nullptr, "def", buffer, sizeof buffer, Ini().c_str());
  // When keys are listed, a missing section gives an empty list; the default text is not used.
  EXPECT_EQ(copied, 0u);
  EXPECT_EQ(buffer[0], '\0');

  // Too small: the list is cut, ends in two NULs, and the answer is size - 2.
  char small[9];
  std::memset(small, '#', sizeof small);
  copied = GetPrivateProfileStringA("WindowInfo", nullptr, "", small, 8, Ini().c_str());
  EXPECT_EQ(copied, 6u);
  // Of the 8 bytes, "Left", its NUL and "T" take 6 and the two closing NULs the rest.
  EXPECT_EQ(std::string(small, 8), std::string("Left\0T\0\0", 8));
  EXPECT_EQ(small[8], '#');
}

TEST_F(Profile, RewritingAKeyKeepsEveryOtherLine) {
  WriteIni(kSample);
  ASSERT_TRUE(WritePrivateProfileStringA("environment", "VOLUME", "-500", Ini().c_str()));
  std::string expected = kSample;
  // The whole line of 18 characters is replaced: the blanks around name and value disappear, but
  // the key keeps the spelling of the file, not the "VOLUME" of the caller.
  expected.replace(expected.find("  Volume = -3000  "), 18, "Volume=-500");
  EXPECT_EQ(IniBytes(), expected);
  EXPECT_EQ(GetPrivateProfileIntA("Environment", "Volume", 0, Ini().c_str()), static_cast<UINT>(-500));

  ASSERT_TRUE(WritePrivateProfileStringA("WindowInfo", "Top", "", Ini().c_str()));  // "\n" stays "\n"
  // An empty value leaves the key in place with nothing after the '='; only a null value deletes
  // it.
  expected.replace(expected.find("Top=abc\n"), 8, "Top=\n");
  EXPECT_EQ(IniBytes(), expected);
  EXPECT_EQ(Files(), std::vector<std::string>{"halvoran.ini"});
}

TEST_F(Profile, NewKeysFollowTheSectionsLastKeyAndNewSectionsGoLast) {
  // Two awkward places: section A ends in a comment and a blank line, and z must go before them,
  // right after x=1. The last line, y=2, has no line ending, so one must be added before w=4 can
  // follow.
  WriteIni("[A]\r\nx=1\r\n; trailing comment\r\n\r\n[B]\r\ny=2");
  ASSERT_TRUE(WritePrivateProfileStringA("a", "z", "3", Ini().c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("B", "w", "4", Ini().c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("C", "v", "5", Ini().c_str()));
  EXPECT_EQ(IniBytes(), "[A]\r\nx=1\r\nz=3\r\n; trailing comment\r\n\r\n[B]\r\ny=2\r\nw=4\r\n[C]\r\nv=5\r\n");
  EXPECT_EQ(Read("A", "z"), "3");
  EXPECT_EQ(Read("C", "v"), "5");
}

TEST_F(Profile, WritingCreatesTheFile) {
  ASSERT_TRUE(WritePrivateProfileStringA("Environment", "SaveGamePath", "D:\\保存\\ソフト", Ini().c_str()));
  // Read back under the exact spelling given to the write, because that is the name a new file
  // receives. Its lines end in CR LF.
  EXPECT_EQ(folder.Read("Halvoran.INI"), "[Environment]\r\nSaveGamePath=D:\\保存\\ソフト\r\n");
  EXPECT_EQ(Read("Environment", "SaveGamePath"), "D:\\保存\\ソフト");
  // The name is found without case on the host: the file was created as given, then found again.
  EXPECT_EQ(Files(), std::vector<std::string>{"Halvoran.INI"});
}

TEST_F(Profile, DeletingKeysAndSections) {
  WriteIni(kSample);
  // A null value deletes the key's line, and a null key, as below, deletes the whole section.
  ASSERT_TRUE(WritePrivateProfileStringA("Environment", "Single", nullptr, Ini().c_str()));
  EXPECT_EQ(Read("Environment", "Single"), "def");
  EXPECT_EQ(Read("Environment", "Volume"), "-3000");
  ASSERT_TRUE(WritePrivateProfileStringA("ENVIRONMENT", nullptr, nullptr, Ini().c_str()));
  // Everything from the section's header up to the next header is gone, including the blank line
  // and the line that is no key. The comment stays because it stands before the first header.
  EXPECT_EQ(IniBytes(), "; settings\r\n[WindowInfo]\nLeft=12abc\nTop=abc\nPlus=+7\n");
  // Deleting what is not there counts as success and leaves the file's bytes alone.
  EXPECT_TRUE(WritePrivateProfileStringA("Missing", nullptr, nullptr, Ini().c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("WindowInfo", "Missing", nullptr, Ini().c_str()));
  EXPECT_EQ(IniBytes(), "; settings\r\n[WindowInfo]\nLeft=12abc\nTop=abc\nPlus=+7\n");
  std::string other = GamePath(folder.Path()) + "other.ini";
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", nullptr, other.c_str()));
  EXPECT_FALSE(folder.Exists("other.ini"));  // deleting from nothing creates no file
}

TEST_F(Profile, AFolderThatCannotBeWrittenAnswersFalse) {
  folder.Write("file", "a file, not a folder");
  // In the first place a plain file stands where a folder is needed; in the second the folder does
  // not exist, and writing must not create it.
  std::vector<std::string> places = {GamePath(folder.Path()) + "file\\halvoran.ini",
                                     GamePath(folder.Path()) + "missing\\halvoran.ini"};
  if (access("/proc/sys/", W_OK) != 0) places.push_back("\\proc\\sys\\halvoran.ini");  // refused even to root
  for (const std::string& place : places) {
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", place.c_str())) << place;
    EXPECT_NE(GetLastError(), ERROR_SUCCESS) << place;
  }
}

// Runs the write in a child process whose files may not grow past limit bytes (the signal of an
// oversized write ignored, so the write fails instead); answers whether the write reported success.
bool WriteUnderFileSizeLimit(rlim_t limit, const std::function<bool()>& write) {
  // The limit and the signal setting belong to the whole process, and a lowered hard limit cannot
  // be raised again without privilege, so they are applied in a child. What the child does to
  // files is seen by the parent; what it changes in memory is not.
  pid_t child = fork();
  if (child == 0) {
    // By default this signal ends the process. Ignored, it lets the write call return an error,
    // which is the case to be tested.
    signal(SIGXFSZ, SIG_IGN);
    rlimit cap{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &cap) != 0) _exit(2);
    // _exit skips destructors and exit handlers, so the child neither cleans up what the parent
    // still uses nor reports test results. The code is 1 for a write that reported success, 0 for
    // one that failed and 2 when the limit could not be set.
    _exit(write() ? 1 : 0);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 2) << "setrlimit refused";
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

// A write cut short (a full disk, a quota, a crash) leaves the previous file whole: the new text
// goes to a temporary file first. The file-size limit holds for root too.
TEST_F(Profile, AWriteCutShortKeepsTheOldFile) {
  // The old file is 214 bytes and fits under the limit of 1024; the new text, over 4000 bytes,
  // does not. The limit can therefore stop only the new text.
  const std::string old = "[S]\r\nk=old\r\n" + std::string(200, ';') + "\r\n";
  const std::string large(4000, 'v');
  const rlim_t limit = 1024;

  // The check sees the damage a writer that rewrites the file in place would do.
  WriteIni(old);
  const std::string host = folder.Path() + "halvoran.ini";
  WriteUnderFileSizeLimit(limit, [&] {
    // O_TRUNC empties the file at once, and the write then stops at the limit, so the old text is
    // lost.
    int descriptor = open(host.c_str(), O_WRONLY | O_TRUNC);
    std::string text = "[S]\r\nk=" + large + "\r\n";
    bool written = descriptor >= 0 && write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (descriptor >= 0) close(descriptor);
    return written;
  });
  // Proves that the limit really takes effect; without this, the checks below could pass because
  // nothing was ever cut short.
  EXPECT_NE(IniBytes(), old);

  WriteIni(old);
  EXPECT_FALSE(WriteUnderFileSizeLimit(
      limit, [&] { return WritePrivateProfileStringA("S", "k", large.c_str(), Ini().c_str()) != FALSE; }));
  EXPECT_EQ(IniBytes(), old);
  EXPECT_EQ(Files(), std::vector<std::string>{"halvoran.ini"});

  // A folder that refuses new files (for a user without the rights to write into it) does the same.
  chmod(folder.Path().c_str(), 0555);
  // Root may write whatever the mode says. In that case the attempt below is skipped, written
  // stays false and the remaining checks still hold.
  const bool folderRefuses = access(folder.Path().c_str(), W_OK) != 0;
  const BOOL written = folderRefuses && WritePrivateProfileStringA("S", "k", "new", Ini().c_str());
  // The rights come back before anything is checked, because files in a folder without write
  // permission cannot be removed by an ordinary user.
  chmod(folder.Path().c_str(), 0755);
  EXPECT_FALSE(written);
  EXPECT_EQ(IniBytes(), old);
  EXPECT_EQ(Files(), std::vector<std::string>{"halvoran.ini"});
}

TEST_F(Profile, ASectionsKeysAreListedAndReplacedInOneRewrite) {
  WriteIni(kSample);
  std::vector<char> list(256, '#');
  // Unlike a read of a single value, this list keeps the quotes: Name still has both of its own.
  // Blanks around name and value are gone, and the line without '=' is left out.
  DWORD length = GetPrivateProfileSectionA("environment", list.data(), static_cast<DWORD>(list.size()), Ini().c_str());
  const std::string keys =
      "Volume=-3000\0Name=\"  spaced  \"\0Single='x'\0Mismatch=\"x'\0Empty=\0Folder=C:\\表示\\ソフト\0"s;
  EXPECT_EQ(std::string(list.data(), length), keys);
  EXPECT_EQ(list[length], '\0');
  // Ten characters and two closing NULs fill the 12 bytes, and the answer is again the size minus
  // 2.
  EXPECT_EQ(GetPrivateProfileSectionA("environment", list.data(), 12, Ini().c_str()), 10u);  // cut, as Windows
  EXPECT_EQ(std::string(list.data(), 12), "Volume=-30\0\0"s);

  // The keys go where the first one stood; the section's other lines and the other sections stay.
  ASSERT_TRUE(WritePrivateProfileSectionA("Environment", "Volume=1\0New=2\0", Ini().c_str()));
  EXPECT_EQ(IniBytes(),
            "; settings\r\n[Environment]\r\nVolume=1\r\nNew=2\r\nnot a key line\r\n\r\n"
            "[WindowInfo]\nLeft=12abc\nTop=abc\nPlus=+7\n");
  ASSERT_TRUE(WritePrivateProfileSectionA("Added", "k=v\0", Ini().c_str()));
  EXPECT_EQ(Read("Added", "k"), "v");
  EXPECT_EQ(Files(), std::vector<std::string>{"halvoran.ini"});

  // The header is the file's last line and has no ending, so one must be put in before the first
  // key.
  WriteIni("[Last]");
  ASSERT_TRUE(WritePrivateProfileSectionA("Last", "a=1\0", Ini().c_str()));
  EXPECT_EQ(IniBytes(), "[Last]\r\na=1\r\n");
}

// A file the user marked read-only is kept, even by a writer (such as root) whom the folder lets
// replace it.
TEST_F(Profile, AReadOnlyFileIsNeverReplaced) {
  WriteIni("[S]\r\nk=old\r\n");
  const std::string host = folder.Path() + "halvoran.ini";
  // The mode is the only obstacle here: the folder still accepts new files, so a temporary file
  // could be renamed over this one.
  chmod(host.c_str(), 0444);
  struct stat before;
  ASSERT_EQ(stat(host.c_str(), &before), 0);
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "new", Ini().c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(WritePrivateProfileSectionA("S", "k=new\0", Ini().c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "old", Ini().c_str()));  // nothing to change
  struct stat after;
  ASSERT_EQ(stat(host.c_str(), &after), 0);
  // A file renamed into place would have another inode, so an equal number shows that even the
  // successful call above did not replace the file.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 0777, 0444u);
  EXPECT_EQ(IniBytes(), "[S]\r\nk=old\r\n");
  EXPECT_EQ(Read("S", "k"), "old");
  chmod(host.c_str(), 0644);
  // The same write succeeds once the mode allows it, so the refusals above came from the mode
  // alone.
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "new", Ini().c_str()));
}

TEST_F(Profile, APipeInTheFilesPlaceIsNotWaitedOn) {
  // Opening a pipe for reading normally blocks until a writer appears, so a plain open would hang
  // here. Reads must treat the pipe as a missing file, and the write must fail.
  ASSERT_EQ(mkfifo((folder.Path() + "halvoran.ini").c_str(), 0600), 0);
  EXPECT_EQ(Read("S", "k"), "def");
  EXPECT_EQ(GetPrivateProfileIntA("S", "k", 5, Ini().c_str()), 5u);
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", Ini().c_str()));
}

// Each write reads the file, changes one key and puts back the whole text. If two of them
// overlapped, the later one would restore a text without the other's key. Six threads with 20 keys
// each make 120 keys that must all survive.
TEST_F(Profile, ConcurrentWritersLoseNoKey) {
  std::vector<std::thread> writers;
  for (int t = 0; t < 6; ++t) {
    // t is captured by value because the loop goes on changing it while the threads run.
    writers.emplace_back([this, t] {
      for (int i = 0; i < 20; ++i) {
        std::string key = "k" + std::to_string(t) + "_" + std::to_string(i);
        WritePrivateProfileStringA("S", key.c_str(), std::to_string(i).c_str(), Ini().c_str());
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  for (int t = 0; t < 6; ++t) {
    for (int i = 0; i < 20; ++i) {
      std::string key = "k" + std::to_string(t) + "_" + std::to_string(i);
      // The stored values run from 0 to 19, so the default of -1 cannot be mistaken for one of
      // them.
      EXPECT_EQ(GetPrivateProfileIntA("S", key.c_str(), -1, Ini().c_str()), static_cast<UINT>(i)) << key;
    }
  }
}

TEST_F(Profile, WithAnOverlayWritesGoToTheUserDataFolder) {
  TempFolder userData;
  // Both folders are settings of the whole process. The user data folder is a local object that
  // goes away with this test, so the settings must be replaced at the end, or later tests would be
  // sent to a folder that is gone.
  platform::SetProgramFolder(folder.Path());
  platform::SetUserDataFolder(userData.Path());
  WriteIni("[S]\r\nk=program\r\nother=1\r\n");
  EXPECT_EQ(Read("S", "k"), "program");
  ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "user", Ini().c_str()));
  EXPECT_EQ(Read("S", "k"), "user");
  EXPECT_EQ(Read("S", "other"), "1");  // the program folder's file was the starting point
  // The program folder's copy keeps its bytes: the changed text, with the untouched key carried
  // over, exists only in the user data folder.
  EXPECT_EQ(IniBytes(), "[S]\r\nk=program\r\nother=1\r\n");
  EXPECT_EQ(userData.Read("halvoran.ini"), "[S]\r\nk=user\r\nother=1\r\n");
  platform::SetUserDataFolder("");
  platform::SetProgramFolder("");
}

TEST_F(Profile, AByteOrderMarkBeforeTheFirstSectionIsSkippedAndKept) {
  // These three bytes are the UTF-8 byte order mark. Taken as part of the line, they would stand
  // before the '[' and hide the first section.
  WriteIni("\xEF\xBB\xBF[Environment]\r\nVolume=-3000\r\n");
  EXPECT_EQ(Read("Environment", "Volume"), "-3000");
  ASSERT_TRUE(WritePrivateProfileStringA("Environment", "Volume", "-500", Ini().c_str()));
  EXPECT_EQ(IniBytes(), "\xEF\xBB\xBF[Environment]\r\nVolume=-500\r\n");
}

TEST_F(Profile, ALinkedFileIsReplacedWhereItLiesAndTheLinkStays) {
  TempFolder elsewhere;
  elsewhere.Write("settings.ini", "[S]\r\nk=old\r\n");
  const std::string link = folder.Path() + "halvoran.ini";
  ASSERT_EQ(symlink((elsewhere.Path() + "settings.ini").c_str(), link.c_str()), 0);
  // A file renamed onto the link's own path would take the link's place and leave the target old,
  // so the link must be followed before the file is replaced.
  ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "new", Ini().c_str()));
  struct stat info;
  // lstat describes the link itself; stat would follow it and report the plain file behind it.
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(elsewhere.Read("settings.ini"), "[S]\r\nk=new\r\n");
  EXPECT_EQ(Read("S", "k"), "new");
  // The replacement is made beside the target and leaves no temporary file in either folder.
  EXPECT_EQ(Files(), std::vector<std::string>{"halvoran.ini"});
  std::vector<std::string> targets;
  for (const auto& entry : std::filesystem::directory_iterator(elsewhere.Path())) {
    targets.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(targets, std::vector<std::string>{"settings.ini"});
}
