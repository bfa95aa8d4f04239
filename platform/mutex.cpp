// Mutexes, the process's table of named ones, and the single-instance lock files that show names to other processes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/sync.h"
#include "platform/wait_objects.h"

namespace platform {
namespace {

// A lock on the whole file by open file description.
struct flock WholeFileLock(short type) {
  // F_OFD_ requests need l_pid to be zero, which the empty braces ensure.
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  // A length of zero reaches to the end of the file however far it grows, so an empty lock file is
  // covered too.
  lock.l_len = 0;
  return lock;
}

bool IsFolder(const char* path) {
  struct stat info {};
  return path != nullptr && *path != '\0' && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// Processes agree on a name only if they build the same path, so the folder choice depends on both
// seeing the same environment. The user id keeps the names of different users apart.
std::string LockFilePath(const char* name) {
  const char* folder = std::getenv("XDG_RUNTIME_DIR");
  if (!IsFolder(folder)) folder = std::getenv("TMPDIR");
  if (!IsFolder(folder)) folder = "/tmp";
  std::string path = std::string(folder) + "/halvoran-" + std::to_string(getuid()) + "-";
  for (const char* at = name; *at != '\0'; ++at) {
    // Unsigned, so that a byte such as 0x82 prints as %82 and not as a sign-extended number cut to
    // fit.
    unsigned char byte = static_cast<unsigned char>(*at);
    bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                 byte == '-' || byte == '_';
    if (plain) {
      path += static_cast<char>(byte);
    } else {
      // Room for the percent sign, two digits and the NUL. A name "My App/1" becomes
      // "My%20App%2F1", and a percent sign is itself escaped, so two names never share a file.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      path += escaped;
    }
  }
  return path + ".lock";
}

// Even a mere query creates the file, so its presence means nothing; only a lock on it marks the
// name as taken. O_CLOEXEC keeps a started program from inheriting the description and holding the
// lock on.
int OpenLockFile(const char* name) { return open(LockFilePath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); }

// A recursive mutex: owner_ is 0 while it is free, and entries_ counts how often the owner has
// taken it. The functions below touch it under KernelLock.
class MutexObject : public waits::Waitable {
 public:
  ~MutexObject() override {
    if (instanceLock_ >= 0) ReleaseSingleInstanceLock(instanceLock_);
  }

  bool IsSignalledFor(DWORD threadId) const override { return owner_ == 0 || owner_ == threadId; }
  void Acquire(DWORD threadId) override {
    owner_ = threadId;
    ++entries_;
  }
  // FALSE when the thread does not own the mutex.
  bool Release(DWORD threadId) {
    if (owner_ != threadId || entries_ == 0) return false;
    // Two acquisitions need two releases; only the second frees the mutex and wakes its waiters.
    if (--entries_ == 0) {
      owner_ = 0;
      waits::WakeWaiters(*this);
    }
    return true;
  }
  void HoldInstanceLock(int lock) { instanceLock_ = lock; }

 private:
  DWORD owner_ = 0;
  int entries_ = 0;
  // Held for the object's whole life, not just while a thread owns the mutex, since it shows that
  // the name exists; -1 when there is none.
  int instanceLock_ = -1;
};

// Named mutexes of this process; an entry expires with the last handle and wait of its mutex.
std::map<std::string, std::weak_ptr<MutexObject>>& Names() {
  // Never deleted, so the table stays usable while static objects are destroyed.
  static auto* names = new std::map<std::string, std::weak_ptr<MutexObject>>;
  return *names;
}

}  // namespace

int AcquireSingleInstanceLock(const char* name) {
  if (name == nullptr) return -1;
  int file = OpenLockFile(name);
  if (file < 0) return -1;
  struct flock lock = WholeFileLock(F_WRLCK);
  // Does not wait: a conflicting lock fails at once, even one this process holds through another
  // descriptor. The caller gets the same -1 when the file cannot be opened.
  if (fcntl(file, F_OFD_SETLK, &lock) != 0) {
    close(file);
    return -1;
  }
  return file;
}

void ReleaseSingleInstanceLock(int lock) {
  if (lock >= 0) close(lock);  // the last close of the description drops its lock
}

bool IsSingleInstanceLockHeld(const char* name) {
  if (name == nullptr) return false;
  int file = OpenLockFile(name);
  if (file < 0) return false;
  struct flock lock = WholeFileLock(F_WRLCK);
  // F_OFD_GETLK sets l_type to F_UNLCK when the lock could be placed, otherwise it describes the
  // one in the way. Closing this descriptor leaves a lock taken through another one in place.
  bool held = fcntl(file, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  close(file);
  return held;
}

}  // namespace platform

HANDLE CreateMutexA(LPVOID, BOOL initialOwner, LPCSTR name) {
  using platform::MutexObject;
  DWORD self = platform::waits::CurrentThreadId();
  std::lock_guard guard(platform::waits::KernelLock());
  bool named = name != nullptr && *name != '\0';
  if (named) {
    std::shared_ptr<MutexObject> existing = platform::Names()[name].lock();
    // A second creation shares the first object, and initialOwner is ignored: the caller must wait
    // to own it.
    if (existing != nullptr) {
      HANDLE handle = platform::waits::CreateHandleLocked(existing);
      SetLastError(handle == nullptr ? ERROR_NOT_ENOUGH_MEMORY : ERROR_ALREADY_EXISTS);
      return handle;
    }
  }
  auto mutex = std::make_shared<MutexObject>();
  bool existsElsewhere = false;
  if (named) {
    int lock = platform::AcquireSingleInstanceLock(name);
    if (lock >= 0) {
      mutex->HoldInstanceLock(lock);
    } else {
      // A failed lock alone does not prove another holder, as the folder may refuse the file; then
      // the mutex simply works within this process.
      existsElsewhere = platform::IsSingleInstanceLockHeld(name);
    }
    platform::Names()[name] = mutex;
  }
  if (initialOwner && !existsElsewhere) mutex->Acquire(self);
  HANDLE handle = platform::waits::CreateHandleLocked(mutex);
  // With no handle the mutex dies on return, which expires its table entry and closes its instance
  // lock.
  if (handle == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  SetLastError(existsElsewhere ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

HANDLE OpenMutexA(DWORD, BOOL, LPCSTR name) {
  using platform::MutexObject;
  if (name == nullptr || *name == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard guard(platform::waits::KernelLock());
  std::shared_ptr<MutexObject> mutex = platform::Names()[name].lock();
  if (mutex == nullptr) {
    if (!platform::IsSingleInstanceLockHeld(name)) {
      // The lookup above has just added an empty entry for the name, so it is taken out again.
      platform::Names().erase(name);
      SetLastError(ERROR_FILE_NOT_FOUND);
      return nullptr;
    }
    // Another process holds the name: a mutex of this process stands for it.
    mutex = std::make_shared<MutexObject>();
    platform::Names()[name] = mutex;
  }
  HANDLE handle = platform::waits::CreateHandleLocked(mutex);
  SetLastError(handle == nullptr ? ERROR_NOT_ENOUGH_MEMORY : ERROR_SUCCESS);
  return handle;
}

BOOL ReleaseMutex(HANDLE handle) {
  DWORD self = platform::waits::CurrentThreadId();
  std::lock_guard guard(platform::waits::KernelLock());
  auto mutex = platform::waits::FindAsLocked<platform::MutexObject>(handle);
  if (mutex == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!mutex->Release(self)) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  return TRUE;
}
