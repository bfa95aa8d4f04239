// The per-thread last error code and its translation from host errno values.
#include <cerrno>

#include "platform/host_error.h"
#include "platform/win_types.h"

namespace {

// Each thread has its own copy, so a failure on one thread cannot overwrite the code another is
// about to read.
thread_local DWORD lastError = ERROR_SUCCESS;

}  // namespace

// Reading does not clear the code; it stays until the same thread sets another.
DWORD GetLastError() { return lastError; }

void SetLastError(DWORD code) { lastError = code; }

namespace platform {

DWORD ErrorFromErrno(int hostError) {
  switch (hostError) {
    case 0:
      return ERROR_SUCCESS;
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return ERROR_ACCESS_DENIED;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ERROR_DISK_FULL;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case EXDEV:
      return ERROR_NOT_SAME_DEVICE;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    // An unlisted errno still gives a nonzero code, so a failure is never reported as success.
    default:
      return ERROR_ACCESS_DENIED;
  }
}

// Takes the errno value as an argument, so a caller can save it before cleanup calls change errno.
// Passing 0 resets the code to ERROR_SUCCESS.
void SetLastErrorFromErrno(int hostError) { SetLastError(ErrorFromErrno(hostError)); }

}  // namespace platform
