// The start-up checks of the game: the program folder's length, the weapon editor beside it, one copy at a time,
// the DirectX level and the screen size, each refusing with the message the user sees.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win_types.h"

// The names that single the program out. The game uses the defaults; test runs give their own so that
// runs in parallel never see one another.
struct KWTCStartupNames {
  const char* editorMutex = "REZI2DO_DADUZUVARA_DIDOZ";  // held by the weapon editor while it runs
  const char* instanceName = "NRX_MAINWINDOW_CNAME";     // the main window's class and the lock's name
};

// One copy of the game at a time: an advisory lock on a file of the writable data folder, which the
// system drops when the process ends however it ends, so a crashed copy never blocks the next one.
class NRXCInstanceLock {
 public:
  NRXCInstanceLock() = default;
  NRXCInstanceLock(const NRXCInstanceLock&) = delete;
  NRXCInstanceLock& operator=(const NRXCInstanceLock&) = delete;
  ~NRXCInstanceLock() { Release(); }

  enum Result { kTaken, kHeldElsewhere, kUnavailable };
  // Takes the lock <folder>/<name>.lock (folder a host path); kUnavailable when the file cannot be made.
  Result Take(const std::string& folder, const char* name);
  void Release();
  bool IsHeld() const { return file_ >= 0; }

 private:
  int file_ = -1;
};

// The program folder against the longest one whose paths the game keeps whole (tqCApp::GetModuleFolderLimit): its
// path in the game's form without the closing separator, that path's length and the limit, in bytes.
struct KWTCProgramFolderFit {
  std::string folder;
  std::size_t length = 0;
  std::size_t limit = 0;
  bool Fits() const { return length <= limit; }
};
KWTCProgramFolderFit MeasureProgramFolder();

// What a program folder too long to start from says, naming its path as the host writes it, the path's length and
// the limit: the line for standard error (UTF-8, with its newline) and the message box's text (Shift-JIS).
std::string LongProgramFolderLine(const KWTCProgramFolderFit& fit);
std::string LongProgramFolderText(const KWTCProgramFolderFit& fit);

// The folder that keeps the game's own files: the user data folder when there is one, else the program folder.
std::string WritableDataFolder();

// Writes the installed DirectX level: 0 or 0x100 to 0x600. Our surfaces give every service start-up needs,
// so the level is always that of DirectX 6.
void ProbeDirectXVersion(DWORD* level);

// Steps before the game object: false when the program must end now (a message has been shown where the
// user needs one). Otherwise the lock is held until the program ends.
bool ClaimSingleInstance(const KWTCStartupNames& names, const std::string& folder, NRXCInstanceLock& lock);

// Whether a screen of this size can show the game: at least 800 x 600.
bool ScreenIsLargeEnough(int width, int height);

// Steps after the game object: the DirectX level and the screen of at least 800 x 600; false, with the
// message shown, when the machine cannot run the game.
bool CheckMachine();
