// Mapping of the game's Shift-JIS paths onto host paths, the program folder and the user data overlay.
#include "platform/host_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/sjis.h"

namespace platform {
namespace {

// A path cut into components (UTF-8), "." and ".." already applied to an absolute path.
struct PathParts {
  bool absolute = false;
  std::vector<std::string> names;
};

// A host path that Shift-JIS cannot spell and the stand-in the game knows it by; both without a
// closing separator, the stand-in with '\' for its separators.
struct StandIn {
  std::string game;
  std::string host;
};

struct Folders {
  std::mutex mutex;
  std::string programFolder;   // set by SetProgramFolder, empty for the executable's folder
  std::string userDataFolder;  // empty when there is no overlay
  std::vector<StandIn> standIns;
};

Folders& Settings() {
  static Folders* folders = new Folders;  // outlives every static destructor
  return *folders;
}

bool Exists(const std::string& hostPath) {
  struct stat info;
  return lstat(hostPath.c_str(), &info) == 0;
}

bool EqualNoCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char ca = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char cb = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (ca != cb) return false;
  }
  return true;
}

void AddName(PathParts& parts, std::string name) {
  if (name.empty() || name == ".") return;
  if (name == ".." && parts.absolute) {
    if (!parts.names.empty()) parts.names.pop_back();
    return;
  }
  parts.names.push_back(std::move(name));
}

// Cuts a game path (Shift-JIS) at '\' and '/' onto parts; a '\' that is the trail byte of a
// double-byte character (表 is 0x95 0x5C) belongs to its character.
void SplitGamePathOnto(PathParts& parts, std::string_view gamePath) {
  std::string component;
  for (std::size_t i = 0; i < gamePath.size(); ++i) {
    char c = gamePath[i];
    if (IsDBCSLeadByte(static_cast<BYTE>(c)) && i + 1 < gamePath.size()) {
      component.push_back(c);
      component.push_back(gamePath[++i]);
    } else if (c == '\\' || c == '/') {
      AddName(parts, SjisToUtf8(component));
      component.clear();
    } else {
      component.push_back(c);
    }
  }
  AddName(parts, SjisToUtf8(component));
}

// Cuts a host path (UTF-8) at '/'.
PathParts SplitHostPath(std::string_view hostPath) {
  PathParts parts;
  parts.absolute = !hostPath.empty() && hostPath[0] == '/';
  std::size_t start = 0;
  while (start <= hostPath.size()) {
    std::size_t end = hostPath.find('/', start);
    if (end == std::string_view::npos) end = hostPath.size();
    AddName(parts, std::string(hostPath.substr(start, end - start)));
    start = end + 1;
  }
  return parts;
}

// '/' (0x2F) is never the trail byte of a double-byte character, so each one is a separator.
std::string WithBackslashes(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// Cuts a game path into host names: a path that begins with the stand-in of a host path begins with
// that host path's own names (the longest stand-in that fits), and only the names below it are
// Shift-JIS.
PathParts SplitGamePath(std::string_view gamePath) {
  const std::string normal = WithBackslashes(std::string(gamePath));
  std::string host;
  std::size_t rest = 0;
  {
    Folders& folders = Settings();
    std::lock_guard lock(folders.mutex);
    for (const StandIn& standIn : folders.standIns) {
      const std::size_t length = standIn.game.size();
      if (length <= rest || !normal.starts_with(standIn.game)) continue;
      if (normal.size() > length && normal[length] != '\\') continue;
      host = standIn.host;
      rest = length;
    }
  }
  PathParts parts;
  if (rest == 0) {
    parts.absolute = !gamePath.empty() && (gamePath[0] == '\\' || gamePath[0] == '/');
  } else {
    parts = SplitHostPath(host);
  }
  SplitGamePathOnto(parts, gamePath.substr(rest));
  return parts;
}

// The entry of a folder whose name equals name but for ASCII case; the first in byte order when
// several do, empty when none does.
std::string FindNoCase(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return {};
  std::string best;
  while (dirent* entry = readdir(dir)) {
    std::string_view entryName = entry->d_name;
    if (EqualNoCaseAscii(entryName, name) && (best.empty() || entryName < best)) best = entryName;
  }
  closedir(dir);
  return best;
}

// Appends the names below a host folder ("" for the working folder), each replaced by an existing
// entry differing only in ASCII case when its exact name is missing. Once a name is missing
// nothing below it exists, so the rest is kept as given.
std::string Resolve(std::string folder, const std::vector<std::string>& names, std::size_t first) {
  bool missing = false;
  for (std::size_t i = first; i < names.size(); ++i) {
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    const std::string& name = names[i];
    if (!missing && name != ".." && !Exists(folder + name)) {
      std::string found = FindNoCase(folder, name);
      if (!found.empty()) {
        folder += found;
        continue;
      }
      missing = true;
    }
    folder += name;
  }
  return folder;
}

std::string Root(const PathParts& parts) { return parts.absolute ? "/" : ""; }

// Where a path lies in the user data overlay: inside when an overlay is set and the path is in
// the program folder, whose names end before firstBelow.
struct OverlayPlace {
  std::string overlay;
  std::size_t firstBelow = 0;
  bool inside = false;
};

OverlayPlace PlaceInOverlay(const PathParts& parts) {
  OverlayPlace place;
  place.overlay = UserDataFolder();
  if (place.overlay.empty() || !parts.absolute) return place;
  PathParts program = SplitHostPath(ProgramFolder());
  if (parts.names.size() < program.names.size()) return place;
  for (std::size_t i = 0; i < program.names.size(); ++i) {
    if (!EqualNoCaseAscii(parts.names[i], program.names[i])) return place;
  }
  place.firstBelow = program.names.size();
  place.inside = true;
  return place;
}

// An absolute form of a host folder, ending in '/'.
std::string NormalFolder(const std::string& hostFolder) {
  std::string path = hostFolder;
  if (path.empty() || path[0] != '/') {
    std::error_code error;
    path = std::filesystem::current_path(error).string() + "/" + path;
  }
  PathParts parts = SplitHostPath(path);
  std::string folder = "/";
  for (const std::string& name : parts.names) folder += name + "/";
  return folder;
}

}  // namespace

std::vector<std::string> HostPathCandidates(std::string_view gamePath) {
  PathParts parts = SplitGamePath(gamePath);
  std::vector<std::string> candidates;
  OverlayPlace place = PlaceInOverlay(parts);
  if (place.inside) {
    std::string inOverlay = Resolve(place.overlay, parts.names, place.firstBelow);
    if (Exists(inOverlay)) candidates.push_back(inOverlay);
  }
  candidates.push_back(Resolve(Root(parts), parts.names, 0));
  return candidates;
}

std::string HostPath(std::string_view gamePath, bool forWrite) {
  if (!forWrite) return HostPathCandidates(gamePath).front();
  PathParts parts = SplitGamePath(gamePath);
  OverlayPlace place = PlaceInOverlay(parts);
  std::string inProgram = Resolve(Root(parts), parts.names, 0);
  if (!place.inside) return inProgram;
  // Names new to the user data folder take the program folder's spelling when it has them, so a
  // copied file keeps its name.
  std::string inOverlay = Resolve(place.overlay, SplitHostPath(inProgram).names, place.firstBelow);
  std::filesystem::path above = std::filesystem::path(inOverlay).parent_path();
  std::error_code error;
  std::filesystem::create_directories(above, error);  // a failure shows when the file is written
  return inOverlay;
}

std::string GamePath(const std::string& hostPath) {
  std::string spelled = Utf8ToSjis(hostPath);
  // A host '\' is a character of its name, which the game would read as its separator.
  const bool backslash = hostPath.find('\\') != std::string::npos;
  if (!backslash && SjisToUtf8(spelled) == hostPath) return spelled;
  // 〓 (the geta mark) stands for each character Shift-JIS lacks, and for each '\' of a name.
  std::string marked;
  for (char c : hostPath) {
    if (c == '\\') {
      marked += "\xE3\x80\x93";  // 〓 in UTF-8
    } else {
      marked.push_back(c);
    }
  }
  spelled = Utf8ToSjis(marked, "\x81\xAC");
  StandIn standIn{WithBackslashes(spelled), hostPath};
  while (standIn.game.size() > 1 && standIn.game.back() == '\\') standIn.game.pop_back();
  while (standIn.host.size() > 1 && standIn.host.back() == '/') standIn.host.pop_back();
  Folders& folders = Settings();
  std::lock_guard lock(folders.mutex);
  // One host path per stand-in: the latest comes first in a later lookup of the same stand-in.
  std::erase_if(folders.standIns, [&standIn](const StandIn& known) { return known.game == standIn.game; });
  folders.standIns.push_back(std::move(standIn));
  return spelled;
}

std::string ShownPath(std::string_view gamePath) {
  if (gamePath.empty()) return {};
  // The game's font draws the byte 0x5C as a yen sign: a '\' of a host name is shown as ＼.
  std::string shown;
  for (char c : HostPath(gamePath)) {
    if (c == '\\') {
      shown += "\xEF\xBC\xBC";  // ＼ in UTF-8
    } else {
      shown.push_back(c);
    }
  }
  return Utf8ToSjis(shown, "\x81\xAC");
}

std::string ExecutablePath() {
  std::string path(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0) return {};
  path.resize(static_cast<std::size_t>(length));
  constexpr std::string_view kDeleted = " (deleted)";  // the file was replaced while running
  if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
  return path;
}

std::string ProgramFolder() {
  {
    Folders& folders = Settings();
    std::lock_guard lock(folders.mutex);
    if (!folders.programFolder.empty()) return folders.programFolder;
  }
  static const std::string executableFolder = [] {
    std::string path = ExecutablePath();
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("/") : path.substr(0, slash + 1);
  }();
  return executableFolder;
}

void SetProgramFolder(const std::string& hostFolder) {
  std::string folder = hostFolder.empty() ? std::string() : NormalFolder(hostFolder);
  Folders& folders = Settings();
  std::lock_guard lock(folders.mutex);
  folders.programFolder = folder;
}

std::string UserDataFolder() {
  Folders& folders = Settings();
  std::lock_guard lock(folders.mutex);
  return folders.userDataFolder;
}

void SetUserDataFolder(const std::string& hostFolder) {
  std::string folder = hostFolder.empty() ? std::string() : NormalFolder(hostFolder);
  Folders& folders = Settings();
  std::lock_guard lock(folders.mutex);
  folders.userDataFolder = folder;
}

std::string ChooseUserDataFolder() {
  if (access(ProgramFolder().c_str(), W_OK) == 0) return {};
  std::string base;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') {
    base = dataHome;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    base = std::string(home) + "/.local/share";
  }
  std::string folder = NormalFolder(base + "/halvoran");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || access(folder.c_str(), W_OK) != 0) return {};
  SetUserDataFolder(folder);
  return folder;
}

}  // namespace platform
