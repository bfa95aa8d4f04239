// The system's wave player: one sound at a time played straight from a file, as PlaySoundA does.
#pragma once

#include "platform/win_types.h"

constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_LOOP = 0x0008;
constexpr DWORD SND_PURGE = 0x0040;
constexpr DWORD SND_FILENAME = 0x00020000;

// SND_FILENAME plays the named wave file (SND_LOOP repeats it), stopping the one before; a null name or
// SND_PURGE stops whatever plays. Only asynchronous play is offered: SND_SYNC plays asynchronously too.
// FALSE when the file cannot be read.
BOOL PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags);
