// The shell's opening of a document: the desktop's default opener started on the file.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

// ShellExecuteA's answers at or below 32 are errors.
constexpr std::intptr_t SE_ERR_FNF = 2;
constexpr std::intptr_t SE_ERR_ACCESSDENIED = 5;
constexpr std::intptr_t SE_ERR_NOASSOC = 31;

// Opens the file (a game path, Shift-JIS with '\' separators) with the desktop's default opener,
// xdg-open found on PATH, started directly with the file's host path as its one argument (never
// through a shell) and left to run on its own. Only the default verb (null or "open") without
// parameters is known. A value above 32 means the opener was started; SE_ERR_NOASSOC when it cannot
// be (none on PATH). A file that does not exist is the opener's to report.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT show);

namespace platform {

// Waits until every opener started so far has ended (their exit is collected by the platform).
void WaitForShellOpeners();

}  // namespace platform
