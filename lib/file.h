// Files and the settings file: tqCFile over a system file handle, tqCProfile over single settings keys.
#pragma once

#include <string>

#include "platform/win_types.h"

// A file whose every failure throws a new tqCFileError.
class tqCFile {
 public:
  // Open modes: 0 read (others may read; the file must exist), 1 write (emptied or created),
  // 2 write (content kept or created), 3 read and write (content kept or created).
  tqCFile();
  tqCFile(const char* name, int mode);
  ~tqCFile();
  tqCFile(const tqCFile&) = delete;
  tqCFile& operator=(const tqCFile&) = delete;

  void Open(const char* name, int mode);
  // Reads count bytes; an early end of file is no failure (callers size reads from GetSize).
  virtual void* Read(void* buffer, DWORD count);
  virtual const void* Write(const void* buffer, DWORD count);
  virtual DWORD Seek(LONG offset, DWORD origin);
  DWORD GetSize();
  void Close();
  bool IsOpen() const { return handle_ != nullptr; }

 private:
  HANDLE handle_ = nullptr;
};

// The path exists and is not a folder.
bool FileExists(const char* path);

// One key of the settings file; section and key point to texts the caller keeps.
class tqCProfile {
 public:
  tqCProfile(const char* section = nullptr, const char* key = nullptr) : section_(section), key_(key) {}

  void Set(const char* section, const char* key) {
    section_ = section;
    key_ = key;
  }

  // The settings file: the executable's path with its extension replaced by "ini", or with
  // ".ini" appended when its file name has none (the executable has no extension here).
  static void GetIniPath(std::string& path);

  BOOL WriteString(const char* text) const;
  DWORD ReadString(const char* defaultValue, char* buffer, DWORD size) const;
  // Reads into the string, its current text being the default; at most 1022 bytes.
  DWORD ReadText(std::string& text) const;
  BOOL WriteInt(int value) const;
  int ReadInt(int defaultValue) const;
  bool ReadFlag(bool defaultFlag) const;
  BOOL WriteFlag(bool flag) const;
  // The developer switch: the key holds exactly "MOSS".
  bool ReadBoolSetting() const;

 private:
  const char* section_;
  const char* key_;
};
