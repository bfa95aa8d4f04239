// Start-up: the program folder's length, one copy at a time through a lock the system drops with the process, the
// weapon editor refusal, and the machine checks.
#include "screen/startup.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lib/app_core.h"
#include "lib/file.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "platform/sync.h"
#include "screen/instance_door.h"

namespace {

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "halvoran-startup-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    const std::string suffix = std::to_string(getpid());
    instanceName_ = "TEST_INSTANCE_" + suffix;
    editorName_ = "TEST_EDITOR_" + suffix;
    names_.instanceName = instanceName_.c_str();
    names_.editorMutex = editorName_.c_str();
    platform::SetMessageBoxEcho(false);
    platform::TakeShownMessageBoxes();
  }
  void TearDown() override {
    platform::SetMessageBoxEcho(true);
    std::filesystem::remove_all(folder_);
  }

  std::string folder_, instanceName_, editorName_;
  KWTCStartupNames names_;
};

TEST_F(Startup, TheLockIsOneCopysAndGoesWithAProcessThatEndsWithoutLettingGo) {
  int toChild[2], toParent[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(toParent), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    NRXCInstanceLock lock;
    char taken = lock.Take(folder_, names_.instanceName) == NRXCInstanceLock::kTaken ? 'y' : 'n';
    if (write(toParent[1], &taken, 1) != 1) _exit(2);
    char go;
    if (read(toChild[0], &go, 1) != 1) _exit(2);
    _exit(0);  // ends holding the lock: no destructor runs
  }
  char taken = 0;
  ASSERT_EQ(read(toParent[0], &taken, 1), 1);
  EXPECT_EQ(taken, 'y');

  NRXCInstanceLock second;
  EXPECT_EQ(second.Take(folder_, names_.instanceName), NRXCInstanceLock::kHeldElsewhere);
  EXPECT_FALSE(second.IsHeld());
  EXPECT_FALSE(ClaimSingleInstance(names_, folder_, second));
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty()) << "a second copy ends without a message";

  char go = 'x';
  ASSERT_EQ(write(toChild[1], &go, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  for (int end : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(end);

  EXPECT_TRUE(ClaimSingleInstance(names_, folder_, second));
  EXPECT_TRUE(second.IsHeld());
  // Within one process too a second lock on the name is refused, and a released one can be taken again.
  NRXCInstanceLock third;
  EXPECT_EQ(third.Take(folder_, names_.instanceName), NRXCInstanceLock::kHeldElsewhere);
  second.Release();
  EXPECT_EQ(third.Take(folder_, names_.instanceName), NRXCInstanceLock::kTaken);
}

TEST_F(Startup, ASecondCopyAsksTheRunningOneToComeForwardAndSaysSoOnStandardError) {
  // The running copy: the lock and its door, here in the same process (a second lock on the name is
  // refused within one process as well).
  NRXCInstanceLock running;
  ASSERT_EQ(running.Take(folder_, names_.instanceName), NRXCInstanceLock::kTaken);
  // A socket left behind by a copy that ended without closing its door is replaced.
  ASSERT_TRUE(std::filesystem::exists(folder_ + "/" + instanceName_ + ".lock"));
  std::ofstream(folder_ + "/" + instanceName_ + ".sock") << "left behind";
  std::atomic<int> raised{0};
  NRXCInstanceDoor door;
  ASSERT_TRUE(door.Open(folder_, names_.instanceName, [&raised] { ++raised; }));

  // A visitor that leaves without knocking changes nothing.
  const std::string socketPath = folder_ + "/" + instanceName_ + ".sock";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(connect(silent, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(silent);

  NRXCInstanceLock second;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ClaimSingleInstance(names_, folder_, second));
  const std::string said = testing::internal::GetCapturedStderr();
  // The knock is answered once the running copy has come forward.
  EXPECT_EQ(raised, 1);
  EXPECT_NE(said.find("the game is already running in " + folder_), std::string::npos) << said;
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty()) << "the screen shows no message";

  // A closed door answers nobody, and the copy still ends.
  door.Close();
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/" + instanceName_ + ".sock"));
  EXPECT_FALSE(NRXCInstanceDoor::Knock(folder_, names_.instanceName));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ClaimSingleInstance(names_, folder_, second));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("already running"), std::string::npos);
  EXPECT_EQ(raised, 1);
}

TEST_F(Startup, TheDoorOpensInAFolderWhosePathIsLongerThanASocketAddress) {
  const std::string deep = folder_ + "/" + std::string(100, 'd') + "/" + std::string(100, 'e');
  std::filesystem::create_directories(deep);
  std::atomic<int> raised{0};
  NRXCInstanceDoor door;
  ASSERT_TRUE(door.Open(deep, names_.instanceName, [&raised] { ++raised; }));
  EXPECT_TRUE(NRXCInstanceDoor::Knock(deep, names_.instanceName));
  EXPECT_EQ(raised, 1);
}

TEST_F(Startup, TheWeaponEditorStopsTheGameEvenWhenNoOtherCopyRuns) {
  HANDLE editor = CreateMutexA(nullptr, FALSE, names_.editorMutex);
  ASSERT_NE(editor, nullptr);
  NRXCInstanceLock lock;
  EXPECT_FALSE(ClaimSingleInstance(names_, folder_, lock));
  EXPECT_FALSE(lock.IsHeld());
  auto shown = platform::TakeShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].owner, nullptr);
  EXPECT_EQ(shown[0].caption, "中止");
  EXPECT_EQ(shown[0].text,
            "ゲーム、マップエディタは、兵器エディタと同時に起動する事は出来ません。\n"
            "兵器エディタを終了させてから、再起動してください。");
  EXPECT_EQ(shown[0].type, MB_ICONERROR | MB_SYSTEMMODAL);
  CloseHandle(editor);
  EXPECT_TRUE(ClaimSingleInstance(names_, folder_, lock));
}

TEST_F(Startup, AFolderWithoutRoomForTheLockLetsTheGameRun) {
  NRXCInstanceLock lock;
  const std::string missing = folder_ + "/no-such-folder";
  EXPECT_EQ(lock.Take(missing, names_.instanceName), NRXCInstanceLock::kUnavailable);
  EXPECT_TRUE(ClaimSingleInstance(names_, missing, lock));
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
}

TEST_F(Startup, TheMachineChecks) {
  DWORD level = 0;
  ProbeDirectXVersion(&level);
  EXPECT_EQ(level, 0x600u);
  ProbeDirectXVersion(nullptr);

  struct Case {
    int width, height;
    bool enough;
  };
  for (const Case& c : {Case{800, 600, true}, Case{1024, 768, true}, Case{1024, 500, false}, Case{640, 800, false},
                        Case{799, 600, false}, Case{800, 599, false}}) {
    EXPECT_EQ(ScreenIsLargeEnough(c.width, c.height), c.enough) << c.width << " x " << c.height;
  }
  EXPECT_TRUE(CheckMachine());
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
}

// A folder path of the given length in ASCII bytes: names of "a" below /h (the folder need not exist).
std::string FolderOfLength(std::size_t length) {
  std::string folder = "/h";
  while (folder.size() < length) {
    const std::size_t name = std::min<std::size_t>(length - folder.size() - 1, 100);
    folder += "/" + std::string(std::max<std::size_t>(name, 1), 'a');
  }
  return folder;
}

std::string Backslashed(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// The executable's path must fit in MAX_PATH bytes and its folder in _MAX_DIR: the limit is exactly the longest
// folder whose module path, module folder and settings file come out whole.
TEST(ProgramFolderLength, TheLimitIsTheLongestFolderWhosePathsComeOutWhole) {
  const std::string name = platform::GameModulePath().name;
  const std::size_t limit = tqCApp::GetModuleFolderLimit();
  EXPECT_EQ(limit, std::min<std::size_t>(MAX_PATH - 2 - name.size(), _MAX_DIR - 2));
  for (const std::size_t length : {limit - 1, limit, limit + 1, std::size_t{300}}) {
    const std::string folder = FolderOfLength(length);
    ASSERT_EQ(folder.size(), length);
    platform::SetProgramFolder(folder);
    const KWTCProgramFolderFit fit = MeasureProgramFolder();
    EXPECT_EQ(fit.folder, folder);
    EXPECT_EQ(fit.length, length);
    EXPECT_EQ(fit.limit, limit);
    EXPECT_EQ(fit.Fits(), length <= limit) << length;
    std::string path, base, ini;
    tqCApp::GetModulePath(path);
    tqCApp::GetModuleFolder(base);
    tqCProfile::GetIniPath(ini);
    const std::string game = Backslashed(folder) + "\\";
    EXPECT_EQ(path == game + name && base == game && ini == game + name + ".ini", fit.Fits()) << length;
  }
  platform::SetProgramFolder("");
}

// Bytes are counted as the game spells the path: 漢 takes two bytes, é its two-byte stand-in 〓.
TEST(ProgramFolderLength, TheMessagesNameTheWholePathItsLengthAndTheLimit) {
  const std::size_t limit = tqCApp::GetModuleFolderLimit();
  const std::string ascii = FolderOfLength(300);
  const std::string accented = FolderOfLength(290) + "/\xE6\xBC\xA2\xE5\xAD\x97\xC3\xA9";  // UTF-8 漢字é
  struct Case {
    std::string folder;
    std::size_t length;
    std::string line;
  };
  const Case cases[] = {
      {ascii, 300,
       "halvoran: the program folder's path is too long: 300 bytes, at most " + std::to_string(limit) + ": " + ascii +
           "\n"},
      {accented, 297,
       "halvoran: the program folder's path is too long: 297 bytes in Shift-JIS, at most " + std::to_string(limit) +
           ": " +
           platform::SjisToUtf8(FolderOfLength(290) + "/漢字"
                                                      "\x81\xAC") +
           "\n"},
  };
  for (const Case& c : cases) {
    platform::SetProgramFolder(c.folder);
    const KWTCProgramFolderFit fit = MeasureProgramFolder();
    EXPECT_EQ(fit.length, c.length);
    EXPECT_FALSE(fit.Fits());
    EXPECT_EQ(LongProgramFolderLine(fit), c.line);
    // The box breaks the path after a '/' into lines that keep it within the desktop.
    std::vector<std::string> lines;
    const std::string text = LongProgramFolderText(fit);
    for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
      end = text.find('\n', start);
      lines.push_back(text.substr(start, end - start));
    }
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "プログラムフォルダのパスが長すぎるため、起動できません。");
    EXPECT_EQ(lines.back(),
              "パスの長さ: " + std::to_string(c.length) + " バイト（" + std::to_string(limit) + " バイトまで）");
    std::string path;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
      EXPECT_LE(lines[i].size(), 80u) << lines[i];
      if (i + 2 < lines.size() && lines[i].size() < 80) {
        EXPECT_EQ(lines[i].back(), '/') << lines[i];
      }
      path += lines[i];
    }
    EXPECT_EQ(path, platform::ShownPath(fit.folder));
  }
  platform::SetProgramFolder("");
}

}  // namespace
