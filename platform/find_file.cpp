// File searches: FindFirstFileA, FindNextFileA and FindClose over host folders, with wildcards.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/sjis.h"

namespace platform {
namespace {

// The matches of one search, all collected when it starts.
class FileSearch : public KernelObject {
 public:
  std::vector<WIN32_FIND_DATAA> found;
  std::size_t next = 0;
};

// One character of a Shift-JIS text for matching: ASCII letters folded to lower case, a
// double-byte character as its two bytes.
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size()) {
      characters.emplace_back(text.substr(i, 2));
      ++i;
    } else {
      char c = text[i];
      characters.emplace_back(1, c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
  }
  return characters;
}

// '*' matches any run of characters, '?' one character, everything else itself without ASCII case.
bool GlobMatches(std::string_view pattern, std::string_view name) {
  std::vector<std::string> wanted = Characters(pattern);
  std::vector<std::string> given = Characters(name);
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starAt = std::string::npos;
  std::size_t resumeAt = 0;
  while (n < given.size()) {
    if (p < wanted.size() && (wanted[p] == "?" || wanted[p] == given[n])) {
      ++p;
      ++n;
    } else if (p < wanted.size() && wanted[p] == "*") {
      starAt = p++;
      resumeAt = n;
    } else if (starAt != std::string::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < wanted.size() && wanted[p] == "*") ++p;
  return p == wanted.size();
}

// Windows' reading of a pattern: "*.*" and "x.*" also match names without an extension, and a
// pattern ending in "." matches names without one.
bool NameMatches(std::string_view pattern, std::string_view name) {
  if (GlobMatches(pattern, name)) return true;
  bool hasDot = name.find('.') != std::string_view::npos;
  if (hasDot) return false;
  if (pattern.ends_with(".*")) return GlobMatches(pattern.substr(0, pattern.size() - 2), name);
  if (pattern.ends_with(".")) return GlobMatches(pattern.substr(0, pattern.size() - 1), name);
  return false;
}

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// Where the last component of a Shift-JIS path starts (a '\' trail byte is no separator).
std::size_t LastComponentStart(std::string_view path) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size()) {
      ++i;
    } else if (path[i] == '\\' || path[i] == '/') {
      start = i + 1;
    }
  }
  return start;
}

WIN32_FIND_DATAA Describe(const std::string& sjisName, const struct stat& info) {
  WIN32_FIND_DATAA data;
  std::memset(&data, 0, sizeof data);
  data.dwFileAttributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  // The host keeps no creation time everywhere; the last write stands in for it.
  data.ftLastWriteTime = FileTimeFromUnix(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
  data.ftCreationTime = data.ftLastWriteTime;
  data.ftLastAccessTime = FileTimeFromUnix(info.st_atim.tv_sec, info.st_atim.tv_nsec);
  if (!S_ISDIR(info.st_mode)) {
    std::uint64_t size = static_cast<std::uint64_t>(info.st_size);
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
  }
  CopySjisField(data.cFileName, sizeof data.cFileName, sjisName);
  return data;
}

// The game's name of a host entry, or empty when Shift-JIS cannot spell it (the game could not
// open it by that name) or it does not fit the name field.
std::string GameName(const std::string& hostName) {
  std::string sjis = Utf8ToSjis(hostName);
  if (SjisToUtf8(sjis) != hostName || sjis.size() >= MAX_PATH) return {};
  return sjis;
}

HANDLE StartSearch(FileSearch* search) {
  if (search->found.empty()) {
    delete search;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  return RegisterHandle(search);
}

// Every match of a wildcard in the folders (the user data folder's first: its entries win over
// the program folder's of the same name), sorted by name after "." and "..".
void ListFolders(const std::vector<std::string>& folders, std::string_view pattern, FileSearch& search) {
  std::vector<WIN32_FIND_DATAA> entries;
  for (const std::string& folder : folders) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) continue;
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    while (dirent* entry = readdir(dir)) {
      std::string hostName = entry->d_name;
      if (hostName == "." || hostName == "..") continue;
      std::string name = GameName(hostName);
      if (name.empty() || !NameMatches(pattern, name)) continue;
      bool seen = std::any_of(entries.begin(), entries.end(), [&](const WIN32_FIND_DATAA& earlier) {
        return SjisCompareNoCase(earlier.cFileName, name) == 0;
      });
      struct stat info;
      if (seen || stat((prefix + hostName).c_str(), &info) != 0) continue;
      entries.push_back(Describe(name, info));
    }
    closedir(dir);
  }
  std::sort(entries.begin(), entries.end(), [](const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
    return SjisCompareNoCase(a.cFileName, b.cFileName) < 0;
  });
  struct stat folderInfo;
  for (const char* dots : {".", ".."}) {
    if (NameMatches(pattern, dots) && stat(folders.front().empty() ? "." : folders.front().c_str(), &folderInfo) == 0) {
      search.found.push_back(Describe(dots, folderInfo));
    }
  }
  search.found.insert(search.found.end(), entries.begin(), entries.end());
}

bool IsFolder(const std::string& hostPath) {
  struct stat info;
  return stat(hostPath.empty() ? "." : hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace
}  // namespace platform

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* found) {
  using namespace platform;
  if (pattern == nullptr || found == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string_view path = pattern;
  std::size_t nameStart = LastComponentStart(path);
  std::string_view name = path.substr(nameStart);
  auto* search = new FileSearch;
  if (HasWildcard(name)) {
    std::vector<std::string> folders;
    for (const std::string& folder : HostPathCandidates(path.substr(0, nameStart))) {
      if (IsFolder(folder)) folders.push_back(folder);
    }
    if (folders.empty()) {
      delete search;
      SetLastError(ERROR_PATH_NOT_FOUND);
      return INVALID_HANDLE_VALUE;
    }
    ListFolders(folders, name, *search);
  } else if (!name.empty()) {
    // One entry, found case-insensitively; its name is given as the host spells it.
    std::string hostPath = HostPath(path);
    struct stat info;
    std::string gameName = GameName(hostPath.substr(hostPath.rfind('/') + 1));
    if (stat(hostPath.c_str(), &info) == 0 && !gameName.empty()) search->found.push_back(Describe(gameName, info));
  }
  HANDLE handle = StartSearch(search);
  if (handle != INVALID_HANDLE_VALUE) {
    *found = search->found[0];
    search->next = 1;
  }
  return handle;
}

BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* found) {
  auto* search = dynamic_cast<platform::FileSearch*>(platform::LookupHandle(handle));
  if (search == nullptr || found == nullptr) {
    SetLastError(search == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (search->next >= search->found.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *found = search->found[search->next++];
  return TRUE;
}

BOOL FindClose(HANDLE handle) {
  if (dynamic_cast<platform::FileSearch*>(platform::LookupHandle(handle)) == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(handle);
}
