// The start-up checks: weapon editor, single instance, DirectX level and screen size.
#include "screen/startup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/common_controls.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "platform/sync.h"
#include "platform/window_geometry.h"
#include "screen/instance_door.h"

namespace {

constexpr DWORD kDirectX6 = 0x600;
constexpr int kLeastScreenWidth = 800;
constexpr int kLeastScreenHeight = 600;

}  // namespace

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
