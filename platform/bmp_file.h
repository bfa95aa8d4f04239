// BMP pictures: reading (Windows and OS/2 headers, 1 to 32 bits per pixel, every size checked against the
// file) into DIB sections, and writing a bitmap back as a BMP file.
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi_bitmap.h"

namespace platform {

// A DIB section of the picture, or null with error saying what is wrong (prefixed by the name).
Bitmap* ReadBmp(std::string_view bytes, std::string_view name, std::string* error);
// The bytes of a BMP file holding the bitmap at its own depth, colour table and row order.
std::string WriteBmp(const Bitmap& bitmap);

}  // namespace platform

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;

// Only pictures from files (LR_LOADFROMFILE), as DIB sections; a damaged file answers null.
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags);
