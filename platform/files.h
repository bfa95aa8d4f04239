// Files, folders, file searches and file times, with the Windows semantics the game relies on.
//
// Paths are Shift-JIS and may use '\' as separator: each '\' that is not the second byte of a
// double-byte character is a folder separator, and a component whose exact name is missing is
// found case-insensitively (see platform/host_path.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/win_types.h"

// CreateFileA access, sharing, disposition and flags.
constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;
constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000u;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;

// SetFilePointer origins.
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;

// A time as 100-nanosecond intervals since 1601-01-01.
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  char cFileName[MAX_PATH];
  char cAlternateFileName[14];
};

// Sharing modes are approximated within the process: a file opened without FILE_SHARE_WRITE
// refuses a second writer, and one opened for writing without sharing refuses every other open.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD shareMode, LPVOID security, DWORD disposition, DWORD flags,
                   HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, DWORD* read, LPVOID overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, DWORD* written, LPVOID overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD origin);
DWORD GetFileSize(HANDLE file, DWORD* sizeHigh);
BOOL FlushFileBuffers(HANDLE file);

BOOL DeleteFileA(LPCSTR name);
BOOL CreateDirectoryA(LPCSTR name, LPVOID security);
BOOL RemoveDirectoryA(LPCSTR name);
DWORD GetFileAttributesA(LPCSTR name);
// Renames a file; an existing target is replaced atomically.
BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;

// Searches a folder for names matching the last component, with '*' and '?' wildcards
// (case-insensitive); "." and ".." are listed for a wildcard search as Windows does.
HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* found);
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* found);
BOOL FindClose(HANDLE search);

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* out);
BOOL SystemTimeToFileTime(const SYSTEMTIME* time, FILETIME* out);
LONG CompareFileTime(const FILETIME* a, const FILETIME* b);
void GetLocalTime(SYSTEMTIME* out);
void GetSystemTime(SYSTEMTIME* out);

namespace platform {

// A host time (seconds and nanoseconds since 1970-01-01 UTC) as a FILETIME.
FILETIME FileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds);

}  // namespace platform

// The executable's full path in the game's form: Shift-JIS with '\' separators ("\home\me\game\halvoran"),
// at most size - 1 bytes; answers the length, or size when it was cut. The program folder of
// platform::SetProgramFolder stands in for the executable's folder.
DWORD GetModuleFileNameA(HMODULE module, LPSTR path, DWORD size);

namespace platform {

// The executable's path in the game's form, in its two parts: the program folder (ending in '/' as the host
// writes it) and the executable's file name. GetModuleFileNameA joins them with '\' separators.
struct ModulePath {
  std::string folder;
  std::string name;
};
ModulePath GameModulePath();

}  // namespace platform

// C library path splitting; '\' and '/' both separate folders.
constexpr int _MAX_DRIVE = 3;
constexpr int _MAX_DIR = 256;
constexpr int _MAX_FNAME = 256;
constexpr int _MAX_EXT = 256;
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
