// Logical palettes and the system palette. The screen is true-colour, so palettes never change a pixel, but
// they are made, read and selected as on a palette screen and the system palette holds the 20 static colours.
#pragma once

#include "platform/gdi_object.h"
#include "platform/gdi_types.h"

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];  // palNumEntries of them
};

constexpr DWORD OBJ_PAL = 5;
constexpr BYTE PC_RESERVED = 0x01;
constexpr BYTE PC_EXPLICIT = 0x02;
constexpr BYTE PC_NOCOLLAPSE = 0x04;

// The entries follow the header in memory; at most 1024 of them.
HPALETTE CreatePalette(const LOGPALETTE* description);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);
// Entries 0-9 and 246-255 are the static colours, the rest black; answers the number of entries copied.
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);
