// The settings-file functions: sections and keys of an initialisation file, with Windows semantics.
//
// Sections and keys compare without ASCII case; values are kept as bytes (Shift-JIS). A missing
// file or key gives the default; a write keeps every other line of the file and replaces the
// file through a temporary file, so a crash never leaves it half written. A read-only file is
// never replaced: its writes answer FALSE.
#pragma once

#include "platform/win_types.h"

// Copies the value (or the default) into buffer, at most size - 1 bytes plus NUL, and answers the
// number of bytes copied. Leading and trailing blanks of the value are dropped, and a value in
// matching quotes loses them. A null key lists the section's keys, a null section the sections,
// each NUL-terminated, the list ending in a second NUL.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR fileName);

// The value read as a decimal integer: an optional sign and digits, text that is not a number gives
// 0; a missing key gives the default. Negative values come back as their two's complement.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);

// Sets a key; a null value deletes the key, a null key deletes the section. Answers FALSE when the
// file cannot be written.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

// The key lines of a section as a list of "key=value" texts, each NUL-terminated, the list ending
// in a second NUL; a list too long for the buffer is cut and answers size - 2.
DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName);

// Replaces every key of the section with the list of "key=value" texts (each NUL-terminated, the
// list ending in a second NUL) in one rewrite of the file; the section's other lines stay.
BOOL WritePrivateProfileSectionA(LPCSTR section, LPCSTR keyLines, LPCSTR fileName);
