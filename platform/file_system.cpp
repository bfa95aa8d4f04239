// Folder-level file operations: deleting, renaming, folders and attributes.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "platform/host_error.h"
#include "platform/host_path.h"

namespace {

// SetLastError for a failed host call on a path, telling a missing file from a missing folder.
void SetPathError(int hostError, const std::string& hostPath) {
  // For "a/b/c.txt" the folder "a/b" is checked: if it exists the file is missing, otherwise the
  // path is. A name without a slash, or directly under the root, counts its folder as present.
  if (hostError == ENOENT) {
    std::size_t slash = hostPath.rfind('/');
    struct stat info;
    bool folderThere = slash == std::string::npos || slash == 0 ||
                       (stat(hostPath.substr(0, slash).c_str(), &info) == 0 && S_ISDIR(info.st_mode));
    SetLastError(folderThere ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
  } else {
    platform::SetLastErrorFromErrno(hostError);
  }
}

// lstat does not follow links, so a link whose target is gone still counts as existing.
bool Exists(const std::string& hostPath) {
  struct stat info;
  return lstat(hostPath.c_str(), &info) == 0;
}

}  // namespace

BOOL DeleteFileA(LPCSTR name) {
  if (name == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string hostPath = platform::HostPath(name);
  if (unlink(hostPath.c_str()) != 0) {
    SetPathError(errno, hostPath);
    return FALSE;
  }
  return TRUE;
}

BOOL CreateDirectoryA(LPCSTR name, LPVOID /*security*/) {
  if (name == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Checked ahead of mkdir, so a file or folder of that name gives ERROR_ALREADY_EXISTS.
  if (Exists(platform::HostPath(name))) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  std::string hostPath = platform::HostPath(name, true);
  if (mkdir(hostPath.c_str(), 0777) != 0) {
    // Saved at once, because later calls may overwrite errno.
    int hostError = errno;
    // For mkdir a missing entry can only be a parent folder, so the file-or-folder test of
    // SetPathError is not needed.
    if (hostError == ENOENT) {
      SetLastError(ERROR_PATH_NOT_FOUND);
    } else {
      platform::SetLastErrorFromErrno(hostError);
    }
    return FALSE;
  }
  return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR name) {
  if (name == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string hostPath = platform::HostPath(name);
  if (rmdir(hostPath.c_str()) != 0) {
    int hostError = errno;
    if (hostError == ENOTDIR) {
      SetLastError(ERROR_DIRECTORY_NAME_INVALID);  // the name is a file's
    } else {
      SetPathError(hostError, hostPath);
    }
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR name) {
  if (name == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  std::string hostPath = platform::HostPath(name);
  struct stat info;
  // stat follows links, so a link to a folder reports as a directory and a broken link as not
  // found.
  if (stat(hostPath.c_str(), &info) != 0) {
    SetPathError(errno, hostPath);
    return INVALID_FILE_ATTRIBUTES;
  }
  return S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  if (from == nullptr || to == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string source = platform::HostPath(from);
  // The source is tested first so that its absence is reported against its own path; errors of the
  // rename below are judged by the target's folder.
  if (!Exists(source)) {
    SetPathError(ENOENT, source);
    return FALSE;
  }
  std::string target = platform::HostPath(to, true);
  // rename would replace the target without asking, so a caller who did not pass
  // MOVEFILE_REPLACE_EXISTING has to be refused here.
  if (!(flags & MOVEFILE_REPLACE_EXISTING) && Exists(target)) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  // rename replaces an existing target atomically: readers see the old file or the new one.
  if (std::rename(source.c_str(), target.c_str()) != 0) {
    SetPathError(errno, target);
    return FALSE;
  }
  return TRUE;
}
