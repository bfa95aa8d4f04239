// The start-up checks: program folder length, weapon editor, single instance, DirectX level and screen size.
#include "screen/startup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "lib/app_core.h"
#include "platform/common_controls.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "platform/sync.h"
#include "platform/window_geometry.h"
#include "screen/instance_door.h"

namespace {

constexpr DWORD kDirectX6 = 0x600;
constexpr int kLeastScreenWidth = 800;
constexpr int kLeastScreenHeight = 600;
// The longest line of a path in a message box: about 560 pixels of the box's font.
constexpr std::size_t kPathLineBytes = 80;

// A shown path (Shift-JIS) in lines of at most kPathLineBytes bytes, each broken after its last '/' (never a trail
// byte), or at a character's end when it holds none, so that the box keeps within the desktop.
std::string PathInLines(std::string_view path) {
  std::string lines;
  while (path.size() > kPathLineBytes) {
    std::size_t cut = platform::SjisCutLength(path, kPathLineBytes);
    const std::size_t slash = path.substr(0, cut).rfind('/');
    if (slash != std::string_view::npos && slash > 0) cut = slash + 1;
    lines.append(path.substr(0, cut)).push_back('\n');
    path.remove_prefix(cut);
  }
  return lines.append(path);
}

}  // namespace

KWTCProgramFolderFit MeasureProgramFolder() {
  KWTCProgramFolderFit fit;
  fit.folder = platform::GameModulePath().folder;
  if (!fit.folder.empty() && fit.folder.back() == '/') fit.folder.pop_back();
  fit.length = fit.folder.size();
  fit.limit = tqCApp::GetModuleFolderLimit();
  return fit;
}

std::string LongProgramFolderLine(const KWTCProgramFolderFit& fit) {
  // Bytes are counted as the game spells the path; a path outside ASCII takes another number of bytes on the host.
  const bool spelledAlike = platform::HostPath(fit.folder).size() == fit.length;
  return "halvoran: the program folder's path is too long: " + std::to_string(fit.length) + " bytes" +
         (spelledAlike ? "" : " in Shift-JIS") + ", at most " + std::to_string(fit.limit) + ": " +
         platform::SjisToUtf8(platform::ShownPath(fit.folder)) + "\n";
}

std::string LongProgramFolderText(const KWTCProgramFolderFit& fit) {
  return "プログラムフォルダのパスが長すぎるため、起動できません。\n" + PathInLines(platform::ShownPath(fit.folder)) +
         "\nパスの長さ: " + std::to_string(fit.length) + " バイト（" + std::to_string(fit.limit) + " バイトまで）";
}

NRXCInstanceLock::Result NRXCInstanceLock::Take(const std::string& folder, const char* name) {
  Release();
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  path += ".lock";
  int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (file < 0) return kUnavailable;
  // The lock belongs to this open file, so a second Take in the same process is refused as well.
  while (flock(file, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const bool held = errno == EWOULDBLOCK;
    close(file);
    return held ? kHeldElsewhere : kUnavailable;
  }
  file_ = file;
  return kTaken;
}

void NRXCInstanceLock::Release() {
  if (file_ < 0) return;
  close(file_);  // the last close drops the lock; the file stays for the next copy
  file_ = -1;
}

std::string WritableDataFolder() {
  std::string folder = platform::UserDataFolder();
  return folder.empty() ? platform::ProgramFolder() : folder;
}

void ProbeDirectXVersion(DWORD* level) {
  if (level != nullptr) *level = kDirectX6;
}

bool ClaimSingleInstance(const KWTCStartupNames& names, const std::string& folder, NRXCInstanceLock& lock) {
  HANDLE editor = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, names.editorMutex);
  if (editor != nullptr) {
    CloseHandle(editor);
    MessageBoxA(nullptr,
                "ゲーム、マップエディタは、兵器エディタと同時に起動する事は出来ません。\n"
                "兵器エディタを終了させてから、再起動してください。",
                "中止", MB_ICONERROR | MB_SYSTEMMODAL);
    return false;
  }
  switch (lock.Take(folder, names.instanceName)) {
    case NRXCInstanceLock::kTaken:
      break;
    case NRXCInstanceLock::kHeldElsewhere:
      // The running copy is asked through its door to come to the front. The screen shows no message;
      // a script learns of the refusal from standard error and the exit status.
      NRXCInstanceDoor::Knock(folder, names.instanceName);
      std::fprintf(stderr, "halvoran: the game is already running in %s\n", folder.c_str());
      return false;
    case NRXCInstanceLock::kUnavailable:
      // A folder we cannot write to proves nothing about another copy: the game runs unguarded.
      std::fprintf(stderr, "halvoran: no single-instance lock could be made in %s\n", folder.c_str());
      break;
  }
  InitCommonControls();
  return true;
}

bool ScreenIsLargeEnough(int width, int height) { return width >= kLeastScreenWidth && height >= kLeastScreenHeight; }

bool CheckMachine() {
  DWORD level = 0;
  ProbeDirectXVersion(&level);
  if (level < kDirectX6) {
    MessageBoxA(nullptr, "DirectXのバージョンを新しくしてください。", "警告", MB_ICONEXCLAMATION);
    return false;
  }
  if (!ScreenIsLargeEnough(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN))) {
    MessageBoxA(nullptr,
                "このゲームの実行に必要な画面サイズは、800×600以上です。\n"
                "画面サイズを800×600以上に変更してこのゲームを起動してください。",
                "警告", MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}
