// The program's resources, registered in code at start-up (there is no resource section): accelerator
// tables found by LoadAcceleratorsA, the program's icons, and the system's icons for LoadIconA and DrawIcon.
#pragma once

#include <cstdint>
#include <vector>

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
// The system's icons by their IDI_ ids (the handle is the id) and the program's registered icons; other names
// have no icon (null).
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
// Draws a 32 x 32 icon with its top-left corner at the point.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// System and registered icons are shared: destroying one does nothing.
BOOL DestroyIcon(HICON icon);

namespace platform {

// Registers (or replaces) an accelerator table resource of the program.
bool RegisterAcceleratorResource(LPCSTR name, const ACCEL* entries, int count);
// Registers (or replaces) an icon resource of the program: a picture of 32 x 32 pixels (0x00RRGGBB, rows from
// the top) whose pixels of the key colour are transparent; false for a picture of another size.
bool RegisterIconResource(LPCSTR name, const std::vector<std::uint32_t>& pixels, std::uint32_t key);
// The pixels and key of a registered icon; false for any other icon.
bool GetIconPixels(HICON icon, std::vector<std::uint32_t>& pixels, std::uint32_t& key);
// Forgets every registered resource (tests).
void ClearResources();

}  // namespace platform
