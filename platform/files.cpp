// Open files behind HANDLE values: CreateFileA with in-process sharing modes, reads, writes and seeks.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/host_error.h"
#include "platform/host_path.h"

namespace platform {
namespace {

// The opens of one host file, for the sharing check.
struct OpenRecord {
  DWORD access;
  DWORD shareMode;
};

struct SharingTable {
  std::mutex mutex;
  std::multimap<std::string, OpenRecord> opens;
};

SharingTable& Sharing() {
  static SharingTable* table = new SharingTable;  // outlives every static destructor
  return *table;
}

// Windows lets an open through when every earlier open shares what it asks for and it shares
// what every earlier open holds.
bool SharingAllows(const std::multimap<std::string, OpenRecord>& opens, const std::string& hostPath, DWORD access,
                   DWORD shareMode) {
  auto [first, last] = opens.equal_range(hostPath);
  for (auto open = first; open != last; ++open) {
    const OpenRecord& held = open->second;
    if ((access & GENERIC_READ) && !(held.shareMode & FILE_SHARE_READ)) return false;
    if ((access & GENERIC_WRITE) && !(held.shareMode & FILE_SHARE_WRITE)) return false;
    if ((held.access & GENERIC_READ) && !(shareMode & FILE_SHARE_READ)) return false;
    if ((held.access & GENERIC_WRITE) && !(shareMode & FILE_SHARE_WRITE)) return false;
  }
  return true;
}

class OpenFile : public KernelObject {
 public:
  OpenFile(int descriptor, std::string hostPath, DWORD access, DWORD shareMode)
      : descriptor_(descriptor), hostPath_(std::move(hostPath)), access_(access), shareMode_(shareMode) {}

  ~OpenFile() override {
    close(descriptor_);
    SharingTable& table = Sharing();
    std::lock_guard lock(table.mutex);
    auto [first, last] = table.opens.equal_range(hostPath_);
    for (auto open = first; open != last; ++open) {
      if (open->second.access == access_ && open->second.shareMode == shareMode_) {
        table.opens.erase(open);
        break;
      }
    }
  }

  int Descriptor() const { return descriptor_; }
  bool CanRead() const { return (access_ & GENERIC_READ) != 0; }
  bool CanWrite() const { return (access_ & GENERIC_WRITE) != 0; }

 private:
  int descriptor_;
  std::string hostPath_;
  DWORD access_;
  DWORD shareMode_;
};

OpenFile* LookupFile(HANDLE handle) {
  OpenFile* file = dynamic_cast<OpenFile*>(LookupHandle(handle));
  if (file == nullptr) SetLastError(ERROR_INVALID_HANDLE);
  return file;
}

bool Exists(const std::string& hostPath) {
  struct stat info;
  return stat(hostPath.c_str(), &info) == 0;
}

// Missing file or missing folder above it, as Windows tells them apart.
DWORD NotFoundError(const std::string& hostPath) {
  std::filesystem::path above = std::filesystem::path(hostPath).parent_path();
  if (above.empty()) return ERROR_FILE_NOT_FOUND;
  std::error_code error;
  return std::filesystem::is_directory(above, error) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

// The host file an open works on. An open that may write goes to the user data folder when there
// is an overlay; a file that only the program folder holds counts as existing, and is copied
// there first when the open needs it.
std::string HostPathForOpen(const char* name, DWORD access, DWORD disposition) {
  bool creates = disposition == CREATE_NEW || disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
  std::string readPath = HostPath(name, false);
  if (!(access & GENERIC_WRITE) && !creates) return readPath;
  std::string writePath = HostPath(name, true);
  if (writePath == readPath || !Exists(readPath) || Exists(writePath)) return writePath;
  if (disposition == CREATE_NEW) return readPath;  // fails there as existing
  if (disposition != CREATE_ALWAYS) {
    std::error_code error;
    std::filesystem::copy_file(readPath, writePath, error);
  }
  return writePath;
}

}  // namespace
}  // namespace platform

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD shareMode, LPVOID /*security*/, DWORD disposition, DWORD /*flags*/,
                   HANDLE /*templateFile*/) {
  using namespace platform;
  if (name == nullptr || disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING ||
      (disposition == TRUNCATE_EXISTING && !(access & GENERIC_WRITE))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string hostPath = HostPathForOpen(name, access, disposition);

  // Not blocking in the open, so that a pipe or a device in a file's place is refused below
  // instead of waited on.
  int flags = O_CLOEXEC | O_NONBLOCK;
  if ((access & GENERIC_READ) && (access & GENERIC_WRITE)) {
    flags |= O_RDWR;
  } else if (access & GENERIC_WRITE) {
    flags |= O_WRONLY;
  } else {
    flags |= O_RDONLY;
  }
  switch (disposition) {
    case CREATE_NEW:
      flags |= O_CREAT | O_EXCL;
      break;
    case CREATE_ALWAYS:
      flags |= O_CREAT;
      break;
    case OPEN_ALWAYS:
      flags |= O_CREAT;
      break;
    default:
      break;
  }

  SharingTable& table = Sharing();
  std::lock_guard lock(table.mutex);
  bool existed = Exists(hostPath);
  if (existed && !SharingAllows(table.opens, hostPath, access, shareMode)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  int descriptor = open(hostPath.c_str(), flags, 0666);
  if (descriptor < 0) {
    int hostError = errno;
    if (hostError == ENOENT) {
      SetLastError(NotFoundError(hostPath));
    } else if (hostError == EEXIST) {
      SetLastError(ERROR_FILE_EXISTS);
    } else {
      SetLastErrorFromErrno(hostError);
    }
    return INVALID_HANDLE_VALUE;
  }
  struct stat info;
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(descriptor);  // a folder, a pipe or a device cannot be opened as a file
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  // Emptied only now, after the sharing check and the folder test let the open through.
  // A read-only handle may still be opened with CREATE_ALWAYS, which empties the file as well; the host
  // refuses ftruncate on a read-only descriptor, so the file is emptied through its name instead.
  bool empty = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
  if (empty && (access & GENERIC_WRITE) ? ftruncate(descriptor, 0) != 0 : empty && truncate(hostPath.c_str(), 0) != 0) {
    int hostError = errno;
    close(descriptor);
    SetLastErrorFromErrno(hostError);
    return INVALID_HANDLE_VALUE;
  }
  table.opens.emplace(hostPath, OpenRecord{access, shareMode});
  auto* file = new OpenFile(descriptor, hostPath, access, shareMode);
  // Windows reports an existing file that CREATE_ALWAYS or OPEN_ALWAYS found.
  bool reportExisting = existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS);
  SetLastError(reportExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return RegisterHandle(file);
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD count, DWORD* read, LPVOID /*overlapped*/) {
  if (read != nullptr) *read = 0;
  platform::OpenFile* file = platform::LookupFile(handle);
  if (file == nullptr) return FALSE;
  if (!file->CanRead()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (buffer == nullptr && count > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The end of the file ends the read early; that is success with fewer bytes.
  DWORD done = 0;
  while (done < count) {
    ssize_t part = ::read(file->Descriptor(), static_cast<char*>(buffer) + done, count - done);
    if (part < 0 && errno == EINTR) continue;
    if (part < 0) {
      if (read != nullptr) *read = done;
      platform::SetLastErrorFromErrno(errno);
      return FALSE;
    }
    if (part == 0) break;
    done += static_cast<DWORD>(part);
  }
  if (read != nullptr) *read = done;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD count, DWORD* written, LPVOID /*overlapped*/) {
  if (written != nullptr) *written = 0;
  platform::OpenFile* file = platform::LookupFile(handle);
  if (file == nullptr) return FALSE;
  if (!file->CanWrite()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (buffer == nullptr && count > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD done = 0;
  while (done < count) {
    ssize_t part = ::write(file->Descriptor(), static_cast<const char*>(buffer) + done, count - done);
    if (part < 0 && errno == EINTR) continue;
    if (part <= 0) {
      if (written != nullptr) *written = done;
      platform::SetLastErrorFromErrno(part < 0 ? errno : ENOSPC);
      return FALSE;
    }
    done += static_cast<DWORD>(part);
  }
  if (written != nullptr) *written = done;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distanceHigh, DWORD origin) {
  platform::OpenFile* file = platform::LookupFile(handle);
  if (file == nullptr) return INVALID_SET_FILE_POINTER;
  // Without a high part the distance is a signed 32-bit number, with one a signed 64-bit number.
  std::int64_t move = distance;
  if (distanceHigh != nullptr) {
    move = static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<DWORD>(*distanceHigh)) << 32) |
                                     static_cast<DWORD>(distance));
  }
  std::int64_t base = 0;
  if (origin == FILE_CURRENT) {
    base = lseek(file->Descriptor(), 0, SEEK_CUR);
  } else if (origin == FILE_END) {
    struct stat info;
    base = fstat(file->Descriptor(), &info) == 0 ? info.st_size : -1;
  } else if (origin != FILE_BEGIN) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (base < 0) {
    platform::SetLastErrorFromErrno(errno);
    return INVALID_SET_FILE_POINTER;
  }
  std::int64_t position = base + move;
  if (position < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh == nullptr && position > 0xFFFFFFFFll) {
    SetLastError(ERROR_INVALID_PARAMETER);  // the new position would not fit the answer
    return INVALID_SET_FILE_POINTER;
  }
  if (lseek(file->Descriptor(), position, SEEK_SET) < 0) {
    platform::SetLastErrorFromErrno(errno);
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh != nullptr) *distanceHigh = static_cast<LONG>(position >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(position);
}

DWORD GetFileSize(HANDLE handle, DWORD* sizeHigh) {
  platform::OpenFile* file = platform::LookupFile(handle);
  if (file == nullptr) return INVALID_FILE_SIZE;
  struct stat info;
  if (fstat(file->Descriptor(), &info) != 0) {
    platform::SetLastErrorFromErrno(errno);
    return INVALID_FILE_SIZE;
  }
  std::uint64_t size = static_cast<std::uint64_t>(info.st_size);
  if (sizeHigh != nullptr) *sizeHigh = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

BOOL FlushFileBuffers(HANDLE handle) {
  platform::OpenFile* file = platform::LookupFile(handle);
  if (file == nullptr) return FALSE;
  if (!file->CanWrite()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (fsync(file->Descriptor()) != 0) {
    platform::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}
