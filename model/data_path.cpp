// Paths of the game's data files: the program folder, a subfolder by kind, and a file name.
#include "model/data_path.h"

#include <cstdio>

#include "lib/app_core.h"
#include "platform/threads.h"

// Each named folder ends in a backslash so the file name can follow directly. An unlisted kind
// gives an empty string, which leaves the file in the program folder itself.
const char* DataPathSubfolder(int kind) {
  switch (kind) {
    case kDataPathBitmap:
      return "bmp\\";
    case kDataPathUnit:
      return "unit\\";
    case kDataPathWave:
      return "wave\\";
    case kDataPathMap:
      return "map\\";
    case kDataPathBattle:
      return "rf\\";
    case kDataPathMapUnit:
      return "munit\\";
    case kDataPathMusic:
      return "bgm\\";
    default:
      return "";
  }
}

void MakeDataPath(std::string& path, const char* fileName, int kind) {
  tqCApp::GetModuleFolder(path);
  // Adds the separator only where it is missing: C:\game with kDataPathMap and a.dat becomes
  // C:\game\map\a.dat.
  if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
  path += DataPathSubfolder(kind);
  path += fileName;
}

std::string MakeTemporaryPath(const char* path) {
  char suffix[24];
  // The process id in hex keeps two running processes from sharing a name; id 4660 gives
  // .1234.tmp. Repeated calls in one process give the same name.
  std::snprintf(suffix, sizeof suffix, ".%lx.tmp", static_cast<unsigned long>(GetCurrentProcessId()));
  return std::string(path) + suffix;
}
