// The program's resources, registered in code at start-up (there is no resource section): accelerator
// tables found by LoadAcceleratorsA; and the system's icons for LoadIconA and DrawIcon.
#pragma once

#include <cstdint>

#include "platform/gdi_types.h"
#include "platform/menu.h"
#include "platform/window_types.h"

inline LPCSTR const IDI_APPLICATION = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32512));
inline LPCSTR const IDI_HAND = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32513));
inline LPCSTR const IDI_QUESTION = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32514));
inline LPCSTR const IDI_EXCLAMATION = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32515));
inline LPCSTR const IDI_ASTERISK = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32516));
inline LPCSTR const IDI_WINLOGO = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32517));
inline LPCSTR const IDI_ERROR = IDI_HAND;
inline LPCSTR const IDI_WARNING = IDI_EXCLAMATION;
inline LPCSTR const IDI_INFORMATION = IDI_ASTERISK;

// The table loaded by number (MAKEINTRESOURCEA) or by name (ASCII case does not count). Every load of one
// resource answers the same handle, which the layer owns; FALSE for an empty or oversized table.
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);
// The system's icons by their IDI_ ids (the handle is the id); other names have no icon (null).
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
// Draws a 32 x 32 icon with its top-left corner at the point.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// System icons are shared: destroying one does nothing.
BOOL DestroyIcon(HICON icon);

namespace platform {

// Registers (or replaces) an accelerator table resource of the program.
bool RegisterAcceleratorResource(LPCSTR name, const ACCEL* entries, int count);
// Forgets every registered resource (tests).
void ClearResources();

}  // namespace platform
