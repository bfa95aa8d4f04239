// Block transfers between device contexts: copies with raster operations, stretching, DIB rows and
// colour-key copies.
#pragma once

#include "platform/gdi_dc.h"

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
// Nearest-pixel stretching in every mode; a negative width or height mirrors.
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop);
// Rows laid out as the header says; sourceY counts from the bottom of a bottom-up layout, as on Windows.
int StretchDIBits(HDC destination, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int SetDIBitsToDevice(HDC destination, int x, int y, DWORD width, DWORD height, int sourceX, int sourceY,
                      UINT startScan, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
// Copies every source pixel but those of the key colour, stretching as StretchBlt.
BOOL TransparentBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, UINT keyColour);
