// Files over the host: open dispositions, short reads, seeks, sizes, sharing and folder operations.
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
using platform_testing::Utf8;
using testing_support::TempFolder;

namespace {

// Checks the Windows-style file calls against real files on the host. The fixture gives a test its
// own folder, and the tests work on it from two sides: the calls under test get names in the
// game's form through Game and Open, while folder reads and writes the same files directly, so a
// result is not judged by the code that produced it. Many checks read GetLastError, which has to
// happen before another call replaces it. The later tests cover the user data overlay, the handle
// registry and the error code kept per thread.
class Files : public ::testing::Test {
 protected:
  // A path below the folder, given in the game's form.
  std::string Game(const std::string& relative) const { return GamePath(folder.Path()) + relative; }

  // Passes the sharing mode on as given, so a handle left open can make a later Open of the same
  // file fail. The caller closes the handle.
  HANDLE Open(const std::string& relative, DWORD access, DWORD share, DWORD disposition) const {
    return CreateFileA(Game(relative).c_str(), access, share, nullptr, disposition,
                       FILE_FLAG_SEQUENTIAL_SCAN | FILE_ATTRIBUTE_NORMAL, nullptr);
  }

  TempFolder folder;
};

// Reads from the current position, not from the start, and with a single call, so it answers at
// most 1024 bytes.
std::string ReadAll(HANDLE file) {
  std::string bytes(1024, '\0');
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr));
  bytes.resize(read);
  return bytes;
}

}  // namespace

// The error tells which part of the path is missing: the file itself, or a folder on the way to
// it. Even CREATE_ALWAYS does not make missing folders.
TEST_F(Files, OpeningAMissingFileFails) {
  EXPECT_EQ(Open("missing.dat", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Open("nofolder\\missing.dat", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(Open("nofolder\\new.dat", GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(Files, DispositionsCreateEmptyOrKeep) {
  struct Case {
    DWORD disposition;
    bool exists;
    bool opens;
    std::string content;  // after the open
    DWORD error;
  };
  // An open that succeeds has an error code too: CREATE_ALWAYS and OPEN_ALWAYS report
  // ERROR_ALREADY_EXISTS when the file was there, and the other successes must reset the code,
  // because the row before may have left a failure behind.
  for (const Case& c : std::vector<Case>{
           {CREATE_NEW, false, true, "", ERROR_SUCCESS},
           {CREATE_NEW, true, false, "old", ERROR_FILE_EXISTS},
           {CREATE_ALWAYS, false, true, "", ERROR_SUCCESS},
           {CREATE_ALWAYS, true, true, "", ERROR_ALREADY_EXISTS},
           {OPEN_EXISTING, false, false, "", ERROR_FILE_NOT_FOUND},
           {OPEN_EXISTING, true, true, "old", ERROR_SUCCESS},
           {OPEN_ALWAYS, false, true, "", ERROR_SUCCESS},
           {OPEN_ALWAYS, true, true, "old", ERROR_ALREADY_EXISTS},
           {TRUNCATE_EXISTING, false, false, "", ERROR_FILE_NOT_FOUND},
           {TRUNCATE_EXISTING, true, true, "", ERROR_SUCCESS},
       }) {
    // Read-only access opens with every creating mode too (truncation needs write access).
    for (DWORD access : {GENERIC_READ | GENERIC_WRITE, GENERIC_READ}) {
      if (c.disposition == TRUNCATE_EXISTING && access == GENERIC_READ) continue;
      SCOPED_TRACE(testing::Message() << "disposition " << c.disposition << (c.exists ? " existing" : " missing")
                                      << (access == GENERIC_READ ? " read-only" : " read-write"));
      // Disposition, prior state and access all go into the name, so no case meets a file that an
      // earlier one created.
      std::string name = "d" + std::to_string(c.disposition) + (c.exists ? "e" : "m") + std::to_string(access) + ".dat";
      if (c.exists) folder.Write(name, "old");
      HANDLE file = Open(name, access, 0, c.disposition);
      EXPECT_EQ(GetLastError(), c.error);
      ASSERT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
      if (file != INVALID_HANDLE_VALUE) {
        EXPECT_TRUE(CloseHandle(file));
      }
      // Checked apart from the content, because the table expects an empty string both for a
      // missing file and for an emptied one.
      EXPECT_EQ(folder.Exists(name), c.opens || c.exists);
      EXPECT_EQ(folder.Read(name), c.content);
    }
  }
}

TEST_F(Files, ReadingPastTheEndIsAShortRead) {
  folder.Write("data.bin", std::string(100, 'x') + "0123456789");
  HANDLE file = Open("data.bin", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileSize(file, nullptr), 110u);
  // Ten bytes before the end of 110 is position 100, so the read below asks for 100 bytes and gets
  // the last 10.
  EXPECT_EQ(SetFilePointer(file, -10, nullptr, FILE_END), 100u);
  char buffer[100] = {};
  // Starts with a wrong number, so that the check also proves the call stored its count.
  DWORD read = 12345;
  EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 10u);
  EXPECT_EQ(std::string(buffer, read), "0123456789");
  // At the end of the file a read still succeeds, and the count of 0 is the only sign that nothing
  // is left.
  EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 0u);
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(Files, SeeksFromEachOrigin) {
  folder.Write("data.bin", std::string(100, 'x'));
  HANDLE file = Open("data.bin", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  struct Case {
    LONG distance;
    DWORD origin;
    DWORD position;  // the answer; INVALID_SET_FILE_POINTER leaves the position alone
    DWORD error;
  };
  // The rows share one handle and build on each other: 10, then 10 - 5 = 5, then 5 - 6 would be -1
  // and is refused, so the next row still finds 5. Reordering them changes the expected positions.
  for (const Case& c : std::vector<Case>{{10, FILE_BEGIN, 10, ERROR_SUCCESS},
                                         {-5, FILE_CURRENT, 5, ERROR_SUCCESS},
                                         {-6, FILE_CURRENT, INVALID_SET_FILE_POINTER, ERROR_NEGATIVE_SEEK},
                                         {0, FILE_CURRENT, 5, ERROR_SUCCESS},
                                         {-1, FILE_END, 99, ERROR_SUCCESS},
                                         {0, FILE_END, 100, ERROR_SUCCESS},
                                         {50, FILE_END, 150, ERROR_SUCCESS},  // past the end is allowed
                                         {-1, FILE_BEGIN, INVALID_SET_FILE_POINTER, ERROR_NEGATIVE_SEEK},
                                         {0, FILE_CURRENT, 150, ERROR_SUCCESS},
                                         {0, 7, INVALID_SET_FILE_POINTER, ERROR_INVALID_PARAMETER}}) {
    EXPECT_EQ(SetFilePointer(file, c.distance, nullptr, c.origin), c.position) << c.distance << " " << c.origin;
    // INVALID_SET_FILE_POINTER can also be the low half of a real position, so callers rely on the
    // error code to tell the two apart. That is why a successful seek must reset it to
    // ERROR_SUCCESS.
    EXPECT_EQ(GetLastError(), c.error) << c.distance << " " << c.origin;
  }
  EXPECT_EQ(GetFileSize(file, nullptr), 100u);  // seeking never grows the file
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(Files, WritesGrowTheFileAndReadBack) {
  HANDLE file = Open("out.bin", GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, "hello world", 11, &written, nullptr));
  EXPECT_EQ(written, 11u);
  // Starts as 7 to show that the call stores the upper half of the size even when it is zero.
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(file, &high), 11u);
  EXPECT_EQ(high, 0u);
  // Position 6 is the w of world; the one-byte write there replaces it and leaves the length at
  // 11.
  EXPECT_EQ(SetFilePointer(file, 6, nullptr, FILE_BEGIN), 6u);
  EXPECT_TRUE(WriteFile(file, "W", 1, &written, nullptr));
  EXPECT_TRUE(FlushFileBuffers(file));
  // The last write left the position at 7, from where ReadAll would answer only "orld".
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);
  EXPECT_EQ(ReadAll(file), "hello World");
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(folder.Read("out.bin"), "hello World");
}

// The access asked for at the open decides what a handle may do, even though the file itself
// allows both. A refused call must also reset the count, here from 9 to 0, so that a caller who
// looks only at the count sees nothing written.
TEST_F(Files, AccessIsCheckedPerHandle) {
  folder.Write("data.bin", "abc");
  HANDLE reader = Open("data.bin", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  DWORD written = 9;
  EXPECT_FALSE(WriteFile(reader, "x", 1, &written, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(written, 0u);
  // The reader has to go first: the writer below shares nothing and would be refused while it is
  // open.
  EXPECT_TRUE(CloseHandle(reader));
  HANDLE writer = Open("data.bin", GENERIC_WRITE, 0, OPEN_EXISTING);
  char byte;
  DWORD read = 9;
  EXPECT_FALSE(ReadFile(writer, &byte, 1, &read, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(CloseHandle(writer));
  EXPECT_EQ(folder.Read("data.bin"), "abc");
}

TEST_F(Files, SharingModesRefuseConflictingOpens) {
  folder.Write("shared.dat", "abc");
  struct Case {
    DWORD firstAccess, firstShare, secondAccess, secondShare;
    bool allowed;
  };
  // Both directions must agree: the first handle's share mode has to cover the second's access,
  // and the second's share mode the first's access. In the second last row the first shares
  // reading and writing, and the writer shares the reading the first one does, so both may stay
  // open.
  for (const Case& c : std::vector<Case>{
           {GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ, true},
           {GENERIC_WRITE, 0, GENERIC_WRITE, 0, false},
           {GENERIC_WRITE, 0, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, false},
           {GENERIC_READ, FILE_SHARE_READ, GENERIC_WRITE, FILE_SHARE_READ, false},       // the reader shares no writing
           {GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, GENERIC_WRITE, 0, false},  // nor does the writer reading
           {GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, GENERIC_WRITE, FILE_SHARE_READ, true},
           {GENERIC_WRITE, FILE_SHARE_WRITE, GENERIC_WRITE, FILE_SHARE_WRITE, true},
       }) {
    SCOPED_TRACE(testing::Message() << c.firstAccess << "/" << c.firstShare << " then " << c.secondAccess << "/"
                                    << c.secondShare);
    HANDLE first = Open("shared.dat", c.firstAccess, c.firstShare, OPEN_EXISTING);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    // The other spelling shows that the conflict is found by the file and not by the text of its
    // name.
    HANDLE second = Open("SHARED.DAT", c.secondAccess, c.secondShare, OPEN_EXISTING);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.allowed);
    if (second == INVALID_HANDLE_VALUE) {
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    } else {
      EXPECT_TRUE(CloseHandle(second));
    }
    // Closed before the next row, whose first open would otherwise meet this handle.
    EXPECT_TRUE(CloseHandle(first));
  }
  // A refused CREATE_ALWAYS must not have emptied the file.
  HANDLE writer = Open("shared.dat", GENERIC_WRITE, 0, OPEN_EXISTING);
  EXPECT_EQ(Open("shared.dat", GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(writer));
  EXPECT_EQ(folder.Read("shared.dat"), "abc");
  HANDLE again = Open("shared.dat", GENERIC_WRITE, 0, OPEN_EXISTING);  // closing released the file
  EXPECT_NE(again, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(again));
}

TEST_F(Files, AFolderCannotBeOpenedAsAFile) {
  // Writing the file also makes the folder sub that the test tries to open.
  folder.Write("sub/x.txt", "");
  EXPECT_EQ(Open("sub", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

// A pipe named like a map or data file is refused at once instead of waited on. The test holds
// the pipe's other end open, so that an open that did not refuse it would succeed, not hang.
TEST_F(Files, APipeOrADeviceCannotBeOpenedAsAFile) {
  const std::string pipe = folder.Path() + "pipe.map";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Opening a pipe for both reading and writing does not wait for a partner on Linux, and this one
  // descriptor then serves as the other end for the reading and the writing case.
  int otherEnd = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(otherEnd, 0);
  for (DWORD access : {GENERIC_READ, GENERIC_WRITE}) {
    HANDLE file = Open("pipe.map", access, FILE_SHARE_READ, OPEN_EXISTING);
    EXPECT_EQ(file, INVALID_HANDLE_VALUE) << access;
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << access;
  }
  close(otherEnd);
  // The same rule for a character device, which exists and can be read but is no regular file.
  EXPECT_EQ(CreateFileA("\\dev\\null", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
}

TEST_F(Files, JapaneseNamesBecomeUtf8OnTheHost) {
  // In Shift-JIS the second byte of 表 and of ソ is 0x5C, the code of the backslash. Splitting the
  // path byte by byte would cut both characters in half, so separators have to be searched for by
  // whole characters.
  HANDLE file = Open("表示\\ソート.dat", GENERIC_WRITE, 0, CREATE_ALWAYS);
  EXPECT_EQ(file, INVALID_HANDLE_VALUE);  // the folder is missing
  ASSERT_TRUE(CreateDirectoryA(Game("表示").c_str(), nullptr));
  file = Open("表示\\ソート.dat", GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // Neither a count nor an overlapped structure is given; the write must manage without a place to
  // store the count.
  EXPECT_TRUE(WriteFile(file, "x", 1, nullptr, nullptr));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(folder.Read(Utf8(u8"表示/ソート.dat")), "x");
}

TEST_F(Files, FolderOperations) {
  std::string sub = Game("Sub");
  EXPECT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
  // Names ignore case, so SUB is the folder Sub that already exists.
  EXPECT_FALSE(CreateDirectoryA(Game("SUB").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // Only the last folder of a path is created; the missing parent a is an error.
  EXPECT_FALSE(CreateDirectoryA(Game("a\\b").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  folder.Write("Sub/file.txt", "abc");

  EXPECT_EQ(GetFileAttributesA(sub.c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA(Game("sub\\FILE.TXT").c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributesA(Game("sub\\none.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  // A folder with something in it is kept, so the file has to be deleted before the same call
  // succeeds further down.
  EXPECT_FALSE(RemoveDirectoryA(sub.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
  EXPECT_FALSE(DeleteFileA(sub.c_str()));  // a folder is no file
  EXPECT_TRUE(DeleteFileA(Game("sub\\file.txt").c_str()));
  EXPECT_FALSE(DeleteFileA(Game("sub\\file.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(RemoveDirectoryA(sub.c_str()));
  EXPECT_EQ(GetFileAttributesA(sub.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Files, MoveReplacesOnlyWhenAsked) {
  folder.Write("new.ini", "new");
  folder.Write("old.ini", "old");
  // The refused move must leave both files in place, since the next call moves the same source
  // again.
  EXPECT_FALSE(MoveFileExA(Game("new.ini").c_str(), Game("old.ini").c_str(), 0));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(MoveFileExA(Game("new.ini").c_str(), Game("old.ini").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(folder.Read("old.ini"), "new");
  EXPECT_FALSE(folder.Exists("new.ini"));
  // The source is gone after the successful move.
  EXPECT_FALSE(MoveFileExA(Game("new.ini").c_str(), Game("other.ini").c_str(), 0));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// Files are looked up in the program folder, but changes land in the user data folder. An open
// that keeps the content must copy the file there first, one that discards it needs no copy, and
// the program folder must stay unchanged in both cases.
TEST(FilesWithOverlay, KeptContentIsCopiedIntoTheUserDataFolder) {
  TempFolder program;
  TempFolder userData;
  program.Write("mapclear.dat", "program");
  program.Write("other.dat", "program");
  platform::SetProgramFolder(program.Path());
  platform::SetUserDataFolder(userData.Path());
  std::string base = GamePath(program.Path());

  HANDLE file =
      CreateFileA((base + "MAPCLEAR.DAT").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // The seven bytes of "program" are already in the opened file, so the text written next is
  // appended to them.
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_END), 7u);
  EXPECT_TRUE(WriteFile(file, "+user", 5, nullptr, nullptr));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(userData.Read("mapclear.dat"), "program+user");
  EXPECT_EQ(program.Read("mapclear.dat"), "program");  // the installed copy stays as it was

  file = CreateFileA((base + "other.dat").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  EXPECT_EQ(file, INVALID_HANDLE_VALUE);  // the program folder's file counts as existing
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  file = CreateFileA((base + "other.dat").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(file));
  // The new empty file in the user data folder stands in front of the program's file, which keeps
  // its content.
  EXPECT_EQ(userData.Read("other.dat"), "");
  EXPECT_EQ(program.Read("other.dat"), "program");

  EXPECT_TRUE(CreateDirectoryA((base + "save").c_str(), nullptr));
  EXPECT_TRUE(userData.Exists("save"));
  EXPECT_FALSE(program.Exists("save"));
  // The folders are set outside the test's own objects, so they are reset to keep later tests from
  // being redirected.
  platform::SetUserDataFolder("");
  platform::SetProgramFolder("");
}

TEST(Handles, AClosedHandleStaysInvalid) {
  TempFolder folder;
  folder.Write("a.txt", "a");
  std::string name = GamePath(folder.Path() + "a.txt");
  HANDLE file = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(file));
  // Opens the same file again right after the close, when a reused number would be most likely.
  // With reuse, the stale handle below would reach this new file instead of failing.
  HANDLE next = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(next, file);  // handle numbers are not reused
  char byte;
  DWORD read;
  EXPECT_FALSE(ReadFile(file, &byte, 1, &read, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // Values that were never handles are refused in the same way as closed ones.
  for (HANDLE bogus : {INVALID_HANDLE_VALUE, static_cast<HANDLE>(nullptr)}) {
    EXPECT_FALSE(CloseHandle(bogus));
    EXPECT_EQ(GetFileSize(bogus, nullptr), INVALID_FILE_SIZE);
  }
  EXPECT_TRUE(CloseHandle(next));
}

TEST(Handles, RegistryAnswersTheLiveObject) {
  struct Probe : platform::KernelObject {};
  auto* probe = new Probe;
  HANDLE handle = platform::RegisterHandle(probe);
  EXPECT_EQ(platform::LookupHandle(handle), probe);
  // Releasing gives the object back without destroying it, so the caller owns it again and deletes
  // it below. A second release answers null, which keeps two callers from both taking the object.
  EXPECT_EQ(platform::ReleaseHandle(handle), probe);
  EXPECT_EQ(platform::LookupHandle(handle), nullptr);
  EXPECT_EQ(platform::ReleaseHandle(handle), nullptr);
  delete probe;
}

TEST(LastError, IsKeptPerThread) {
  SetLastError(ERROR_DISK_FULL);
  // Starts as something other than ERROR_SUCCESS, so that the check fails if the worker never
  // stores its value.
  DWORD seenByWorker = 1;
  std::thread worker([&] {
    seenByWorker = GetLastError();
    SetLastError(ERROR_ACCESS_DENIED);
  });
  // After the join the worker's value can be read without a lock, and its own SetLastError has
  // certainly run before this thread's code is checked.
  worker.join();
  EXPECT_EQ(seenByWorker, ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
}
