// Files and the settings file: tqCFile over a system file handle, tqCProfile over single settings keys.
#include "lib/file.h"

#include <cstring>

#include "lib/app_core.h"
#include "lib/error.h"
#include "platform/files.h"
#include "platform/profile.h"

// Wraps the system's file calls so that failures become thrown tqCFileError objects, and reads or
// writes single keys of the settings file. A tqCFile goes from Open through Read, Write and Seek
// to Close, all sharing one handle whose null value means closed; the destructor closes what is
// left open. The tqCProfile methods work out the settings path anew on each access, and a flag is
// stored as the number 1 or 0, which in turn is written as text.
tqCFile::tqCFile() = default;

tqCFile::tqCFile(const char* name, int mode) { Open(name, mode); }

tqCFile::~tqCFile() {
  if (handle_ == nullptr) return;
  // A destructor must not throw; a failed close of a file being abandoned changes nothing.
  CloseHandle(handle_);
  handle_ = nullptr;
}

void tqCFile::Open(const char* name, int mode) {
  // Mode 0, like a mode outside 1 to 3, keeps these values. The writing modes set share to 0, so
  // the file cannot be opened a second time meanwhile.
  DWORD access = GENERIC_READ;
  DWORD share = FILE_SHARE_READ;
  DWORD disposition = OPEN_EXISTING;
  switch (mode) {
    case 1:
      access = GENERIC_WRITE;
      share = 0;
      disposition = CREATE_ALWAYS;
      break;
    case 2:
      access = GENERIC_WRITE;
      share = 0;
      disposition = OPEN_ALWAYS;
      break;
    case 3:
      access = GENERIC_READ | GENERIC_WRITE;
      share = 0;
      disposition = OPEN_ALWAYS;
      break;
    default:
      break;
  }
  HANDLE handle = CreateFileA(name, access, share, nullptr, disposition,
                              FILE_FLAG_SEQUENTIAL_SCAN | FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    // The system's failure value is not null, so null is stored instead: IsOpen, Close and the
    // destructor test for null.
    handle_ = nullptr;
    throw new tqCFileError(0, name);
  }
  handle_ = handle;
}

void* tqCFile::Read(void* buffer, DWORD count) {
  DWORD read = 0;
  if (!ReadFile(handle_, buffer, count, &read, nullptr)) throw new tqCFileError(1, nullptr);
  return buffer;
}

const void* tqCFile::Write(const void* buffer, DWORD count) {
  DWORD written = 0;
  // A short write counts as a failure too, for example 100 bytes asked for and 60 written.
  if (!WriteFile(handle_, buffer, count, &written, nullptr) || written != count) {
    throw new tqCFileError(2, nullptr);
  }
  return buffer;
}

DWORD tqCFile::Seek(LONG offset, DWORD origin) {
  DWORD position = SetFilePointer(handle_, offset, nullptr, origin);
  if (position == INVALID_SET_FILE_POINTER) throw new tqCFileError(3, nullptr);
  return position;
}

DWORD tqCFile::GetSize() {
  DWORD size = GetFileSize(handle_, nullptr);
  if (size == INVALID_FILE_SIZE) throw new tqCFileError(5, nullptr);
  return size;
}

void tqCFile::Close() {
  if (handle_ == nullptr) return;
  if (!CloseHandle(handle_)) throw new tqCFileError(4, nullptr);
  handle_ = nullptr;
}

bool FileExists(const char* path) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(path, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void tqCProfile::GetIniPath(std::string& path) {
  tqCApp::GetModulePath(path);
  // Only the file name's extension is replaced: a point in a folder name does not count.
  std::size_t nameStart = path.find_last_of("\\/");
  // Without a separator the name starts at 0. For a.b\run the name starts at 4 and the point is at
  // 1, so the result is a.b\run.ini; for a\run.exe the point at 5 lies in the name, which gives
  // a\run.ini.
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  std::size_t point = path.rfind('.');
  if (point == std::string::npos || point < nameStart) {
    path += ".ini";
  } else {
    path.replace(point + 1, std::string::npos, "ini");
  }
}

BOOL tqCProfile::WriteString(const char* text) const {
  std::string ini;
  GetIniPath(ini);
  return WritePrivateProfileStringA(section_, key_, text, ini.c_str());
}

DWORD tqCProfile::ReadString(const char* defaultValue, char* buffer, DWORD size) const {
  std::string ini;
  GetIniPath(ini);
  return GetPrivateProfileStringA(section_, key_, defaultValue, buffer, size, ini.c_str());
}

DWORD tqCProfile::ReadText(std::string& text) const {
  char buffer[1024] = {};
  DWORD count = ReadString(text.c_str(), buffer, 1023);
  // Assigned after the read, because the old text serves as the default during the call.
  text = buffer;
  return count;
}

BOOL tqCProfile::WriteInt(int value) const { return WriteString(std::to_string(value).c_str()); }

int tqCProfile::ReadInt(int defaultValue) const {
  std::string ini;
  GetIniPath(ini);
  return static_cast<int>(GetPrivateProfileIntA(section_, key_, defaultValue, ini.c_str()));
}

// Exactly 1 is true: a stored 2 reads as false. The default goes through ReadInt as 1 or 0, so a
// missing key gives it back.
bool tqCProfile::ReadFlag(bool defaultFlag) const { return ReadInt(defaultFlag ? 1 : 0) == 1; }

BOOL tqCProfile::WriteFlag(bool flag) const { return WriteInt(flag ? 1 : 0); }

bool tqCProfile::ReadBoolSetting() const {
  char buffer[256] = {};
  ReadString("", buffer, 256);
  return std::strcmp(buffer, "MOSS") == 0;
}
