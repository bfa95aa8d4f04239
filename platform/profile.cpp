// The settings-file functions over host files: reads with defaults, and writes through a temporary file.
#include "platform/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/host_error.h"
#include "platform/host_path.h"
#include "platform/profile_document.h"
#include "platform/sjis.h"

namespace platform {
namespace {

// One call at a time: a write reads, edits and replaces the whole file.
std::mutex& ProfileMutex() {
  static std::mutex* mutex = new std::mutex;  // outlives every static destructor
  return *mutex;
}

// The whole file, or nothing when it is missing; readable is false when it exists but cannot be
// read (so a write must not replace it).
std::optional<std::string> ReadWhole(const std::string& hostPath, bool& readable) {
  readable = true;
  // Not blocking in the open, so that a pipe in the file's place is refused instead of waited on.
  int descriptor = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) {
    readable = errno == ENOENT || errno == ENOTDIR;
    return std::nullopt;
  }
  struct stat info;
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    readable = false;
    close(descriptor);
    return std::nullopt;
  }
  std::string bytes;
  char chunk[4096];
  for (;;) {
    ssize_t part = read(descriptor, chunk, sizeof chunk);
    if (part < 0 && errno == EINTR) continue;
    if (part < 0) {
      readable = false;
      close(descriptor);
      return std::nullopt;
    }
    if (part == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(part));
  }
  close(descriptor);
  return bytes;
}

ProfileDocument LoadDocument(LPCSTR fileName) {
  bool readable;
  std::optional<std::string> bytes = fileName == nullptr ? std::nullopt : ReadWhole(HostPath(fileName), readable);
  return ProfileDocument(bytes.value_or(std::string()));
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t part = write(descriptor, bytes.data(), bytes.size());
    if (part < 0 && errno == EINTR) continue;
    if (part <= 0) {
      if (part == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(part));
  }
  return true;
}

// Writes the file as a temporary file in its folder and renames it into place, so the file is
// always either the old one or the new one.
bool ReplaceFile(const std::string& hostPath, std::string_view bytes) {
  static std::atomic<unsigned> serial{0};
  std::size_t slash = hostPath.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : hostPath.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
  std::string temporary;
  int descriptor = -1;
  for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
    temporary = folder + "." + name + "." + std::to_string(getpid()) + "." + std::to_string(serial++) + ".tmp";
    descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno != EEXIST) break;
  }
  if (descriptor < 0) {
    SetLastErrorFromErrno(errno);
    return false;
  }
  struct stat previous;
  if (stat(hostPath.c_str(), &previous) == 0) fchmod(descriptor, previous.st_mode & 07777);
  bool written = WriteAll(descriptor, bytes) && fsync(descriptor) == 0;
  int hostError = errno;
  if (close(descriptor) != 0 && written) {
    written = false;
    hostError = errno;
  }
  if (written && std::rename(temporary.c_str(), hostPath.c_str()) != 0) {
    written = false;
    hostError = errno;
  }
  if (!written) {
    unlink(temporary.c_str());
    SetLastErrorFromErrno(hostError);
  }
  return written;
}

// Copies a value into the caller's buffer: at most size - 1 bytes, cut at a character boundary.
DWORD CopyValue(std::string_view value, LPSTR buffer, DWORD size) {
  std::size_t length = SjisCutLength(value, size - 1);
  std::memcpy(buffer, value.data(), length);
  buffer[length] = '\0';
  return static_cast<DWORD>(length);
}

// Copies names as a list: each NUL-terminated, a second NUL at the end. A list too long is cut and
// still ends in two NULs, and the answer is size - 2, as Windows does.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
  std::string list;
  for (const std::string& name : names) list += name + '\0';
  if (list.size() + 1 <= size) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    if (list.empty() && size >= 2) buffer[1] = '\0';
    return static_cast<DWORD>(list.size());
  }
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memset(buffer, 0, size);
  std::memcpy(buffer, list.data(), SjisCutLength(list, size - 2));
  return size - 2;
}

std::string WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

// atoi as the settings file reads numbers: blanks, an optional sign, decimal digits; anything
// else ends the number. The arithmetic wraps in 32 bits instead of overflowing.
UINT ParseInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  UINT value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10u + static_cast<UINT>(text[i] - '0');
  return negative ? 0u - value : value;
}

// A file marked read-only (no write permission for anyone) is the user's choice: it is not
// replaced, even where the folder would allow it.
bool IsReadOnlyFile(const std::string& hostPath) {
  struct stat info;
  return stat(hostPath.c_str(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// The file a path names once symbolic links are followed, so that a settings file linked from
// elsewhere is replaced where it lies and the link stays; the path itself when it is no link.
std::string LinkTarget(const std::string& hostPath) {
  struct stat info;
  if (lstat(hostPath.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return hostPath;
  std::error_code error;
  std::filesystem::path target = std::filesystem::weakly_canonical(hostPath, error);
  return error ? hostPath : target.string();
}

// Reads the file, lets edit change it and replaces the file once with the result; a file that
// cannot be read, or that is read-only and would change, is left as it is.
template <typename Edit>
BOOL EditFile(LPCSTR fileName, Edit edit) {
  std::lock_guard lock(ProfileMutex());
  bool readable;
  std::optional<std::string> bytes = ReadWhole(HostPath(fileName), readable);
  if (!readable) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  ProfileDocument document(bytes.value_or(std::string()));
  edit(document);
  std::string text = document.Text();
  // An edit that changes nothing (a deletion that found nothing) leaves the file alone and
  // creates none.
  if (bytes ? text == *bytes : text.empty()) return TRUE;
  const std::string target = LinkTarget(HostPath(fileName, true));
  if (IsReadOnlyFile(target)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return ReplaceFile(target, text) ? TRUE : FALSE;
}

}  // namespace
}  // namespace platform

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR fileName) {
  using namespace platform;
  if (buffer == nullptr || size == 0) return 0;
  std::lock_guard lock(ProfileMutex());
  ProfileDocument document = LoadDocument(fileName);
  if (section == nullptr) return CopyList(document.SectionNames(), buffer, size);
  if (key == nullptr) return CopyList(document.KeyNames(section), buffer, size);
  std::optional<std::string> value = document.Value(section, key);
  if (!value) value = WithoutTrailingBlanks(defaultValue != nullptr ? defaultValue : "");
  return CopyValue(*value, buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  using namespace platform;
  if (section == nullptr || key == nullptr) return static_cast<UINT>(defaultValue);
  std::lock_guard lock(ProfileMutex());
  std::optional<std::string> value = LoadDocument(fileName).Value(section, key);
  // An empty value counts as missing, as on Windows.
  if (!value || value->empty()) return static_cast<UINT>(defaultValue);
  return ParseInteger(*value);
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  using namespace platform;
  if (section == nullptr || fileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return EditFile(fileName, [&](ProfileDocument& document) {
    if (key == nullptr) {
      document.DeleteSection(section);
    } else if (value == nullptr) {
      document.DeleteKey(section, key);
    } else {
      document.SetValue(section, key, value);
    }
  });
}

DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName) {
  using namespace platform;
  if (buffer == nullptr || size == 0) return 0;
  if (section == nullptr) {
    buffer[0] = '\0';
    return 0;
  }
  std::lock_guard lock(ProfileMutex());
  return CopyList(LoadDocument(fileName).KeyLines(section), buffer, size);
}

BOOL WritePrivateProfileSectionA(LPCSTR section, LPCSTR keyLines, LPCSTR fileName) {
  using namespace platform;
  if (section == nullptr || keyLines == nullptr || fileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<std::string> lines;
  for (const char* line = keyLines; *line != '\0'; line += std::strlen(line) + 1) lines.emplace_back(line);
  return EditFile(fileName, [&](ProfileDocument& document) { document.ReplaceKeyLines(section, lines); });
}
