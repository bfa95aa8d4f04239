// Bitmaps: device-dependent (32-bit XRGB, or monochrome) and DIB sections at 1, 4, 8, 16, 24 and 32 bits
// per pixel with colour tables or masks, and the pixel access every drawing call goes through.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gdi_types.h"

namespace platform {

// Pixel values inside the layer are 0x00RRGGBB (the byte order of a 32-bit DIB); COLORREF is 0x00BBGGRR.
constexpr std::uint32_t XrgbOf(COLORREF colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}
constexpr COLORREF ColorrefOf(std::uint32_t xrgb) {
  return ((xrgb & 0xFF) << 16) | (xrgb & 0xFF00) | ((xrgb >> 16) & 0xFF);
}

class Bitmap : public GdiObject {
 public:
  // A blank bitmap (all zero bytes). A top-down layout puts row 0 first in memory.
  Bitmap(int width, int height, int bitsPerPixel, bool bottomUp);

  DWORD Kind() const override { return OBJ_BITMAP; }
  int Describe(int size, void* buffer) const override;
  bool Deletable() const override { return !stock && selections == 0; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bitsPerPixel_; }
  int Stride() const { return stride_; }
  bool BottomUp() const { return bottomUp_; }
  std::uint8_t* Bits() { return bits_.data(); }
  const std::uint8_t* Bits() const { return bits_.data(); }
  std::size_t ByteSize() const { return bits_.size(); }
  std::uint8_t* Row(int y) { return bits_.data() + static_cast<std::size_t>(RowIndex(y)) * stride_; }
  const std::uint8_t* Row(int y) const { return bits_.data() + static_cast<std::size_t>(RowIndex(y)) * stride_; }

  // The pixel as 0x00RRGGBB, through the colour table or the masks.
  std::uint32_t Get(int x, int y) const;
  // Pixels x .. x + count - 1 of row y as Get gives them, converted a row at a time.
  void GetRow(int x, int y, int count, std::uint32_t* out) const;
  // Stores the nearest value the format holds (the nearest table entry for indexed formats).
  void Set(int x, int y, std::uint32_t xrgb);
  std::uint8_t NearestIndex(std::uint32_t xrgb) const;

  std::vector<RGBQUAD> colours;  // indexed formats
  DWORD masks[3] = {0, 0, 0};    // red, green, blue of 16- and 32-bit formats
  bool dibSection = false;
  // Device contexts holding it; the stock bitmap of new memory contexts is shared by every thread.
  std::atomic<int> selections{0};
  // Guards the pixels of a window store against the compositor; null for ordinary bitmaps. Shared with the
  // window, so that a device context that keeps the store after its window has gone still has the lock.
  std::shared_ptr<std::mutex> pixelLock;

 private:
  int RowIndex(int y) const { return bottomUp_ ? height_ - 1 - y : y; }

  int width_, height_, bitsPerPixel_, stride_;
  bool bottomUp_;
  std::vector<std::uint8_t> bits_;
};

// The bitmap behind a handle, or null.
Bitmap* FindBitmap(HGDIOBJ bitmap);
HBITMAP RegisterBitmap(Bitmap* bitmap);
// A bitmap laid out as the header says (colour table and masks copied from info); null for a header the
// layer does not take (checked: sizes, depth, compression, table length against tableBytes).
Bitmap* MakeBitmapFromInfo(const BITMAPINFO* info, std::size_t tableBytes);
// Fills a bitmap from packed rows laid out as the header says.
void CopyBitsFromInfo(Bitmap& bitmap, const BITMAPINFO* info, const void* bits);

}  // namespace platform

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);
// Rows of a bitmap in the format the header asks for (32 or 24 bits); with a null buffer only fills the header.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colours);
UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colours);
