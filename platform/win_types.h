// Basic types, handles and error codes of the platform layer, with the Windows names the game uses.
#pragma once

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using INT = int;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// A kernel object (file, find search, thread, event, mutex): an opaque number that the handle
// registry maps to a platform object. Numbers are never reused, so a closed handle stays invalid.
using HANDLE = void*;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

// Pointer-wide integers. Window longs are pointer-wide on this layer (see GetWindowLongA), so the
// procedure and user-data slots hold whole pointers.
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// A window; the window manager defines the structure.
struct HWND__;
using HWND = HWND__*;

// A device context; the drawing layer defines the structure.
struct HDC__;
using HDC = HDC__*;

// The program's module; there is one, the executable.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;

constexpr int MAX_PATH = 260;

// Error codes of GetLastError.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_WRITE_FAULT = 29;
constexpr DWORD ERROR_READ_FAULT = 30;
constexpr DWORD ERROR_SHARING_VIOLATION = 32;
constexpr DWORD ERROR_HANDLE_EOF = 38;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_DIRECTORY_NAME_INVALID = 267;
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

DWORD GetLastError();
void SetLastError(DWORD code);

namespace platform {

// Base of every object behind a HANDLE; CloseHandle deletes it.
class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

// Registers a new kernel object and answers its handle.
HANDLE RegisterHandle(KernelObject* object);
// The live object behind a handle, or null for a closed or unknown handle.
KernelObject* LookupHandle(HANDLE handle);
// Unregisters and answers the object of a handle (the caller deletes it), or null.
KernelObject* ReleaseHandle(HANDLE handle);

}  // namespace platform

BOOL CloseHandle(HANDLE handle);
