// Device-dependent bitmaps read from BMP files or memory, with the colour-table hooks that recolouring uses.
#include "lib/bitmap.h"

#include <algorithm>
#include <cstdint>

#include "lib/dc.h"
#include "lib/dib.h"
#include "lib/error.h"
#include "lib/file.h"
#include "platform/gdi_dc.h"
#include "platform/window_paint.h"

// Turns BMP pictures into device bitmaps, with one owned handle per object. The loading methods
// fill a tqCDib, and CreateDib passes its header through the two filters before GDI makes the
// bitmap, so a derived class can change colours in between. Take is where the handle changes,
// deleting the one it replaces. The drawing methods select bitmap_ into a memory context of their
// own, so it must not be selected into another context at that time.
tqCBitmap::tqCBitmap(const tqCDC& dc, int width, int height) { CreateCompatible(dc.GetHandle(), width, height); }

tqCBitmap::~tqCBitmap() { Release(); }

void tqCBitmap::FilterColorTable(BITMAPINFO* /*header*/) {}

void tqCBitmap::FilterHeader(BITMAPINFO* /*header*/) {}

void tqCBitmap::Release() { Take(nullptr); }

void tqCBitmap::Take(HBITMAP bitmap) {
  if (bitmap_ != nullptr && bitmap_ != bitmap) DeleteObject(bitmap_);
  bitmap_ = bitmap;
}

void tqCBitmap::CreateCompatible(HDC dc, int width, int height) {
  Release();
  Take(CreateCompatibleBitmap(dc, width, height));
}

void tqCBitmap::GetSize(int& width, int& height) const {
  // Zeroed first, so an object without a bitmap reports 0 by 0.
  BITMAP description{};
  GetObjectA(bitmap_, sizeof(description), &description);
  width = description.bmWidth;
  height = description.bmHeight;
}

void tqCBitmap::CreateDib(tqCDib& dib) {
  if (dib.Empty()) {
    Release();
    return;
  }
  // Palette mode stays off on the true-colour screen, so no palette is selected into the screen context.
  HDC screen = GetDC(nullptr);
  FilterColorTable(dib.Info());
  FilterHeader(dib.Info());
  HBITMAP made = CreateDIBitmap(screen, &dib.Header(), CBM_INIT, dib.Rows(), dib.Info(), DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  // The screen context is already released, and Take has not run, so a failure leaves the former
  // bitmap in place.
  if (made == nullptr) throw new tqCBitmapError(0, nullptr);
  Take(made);
}

void tqCBitmap::Load(const char* fileName) {
  tqCDib dib;
  {
    tqCFile file(fileName, 0);
    dib.Read(file, fileName);
  }
  CreateDib(dib);
}

void tqCBitmap::LoadPart(const char* fileName, int left, int top, int right, int bottom) {
  tqCDib dib;
  {
    tqCFile file(fileName, 0);
    dib.Read(file, fileName);
  }
  if (dib.Empty()) {
    Release();
    return;
  }
  tqCBitmap whole;
  // This is a plain tqCBitmap, so the base filters run on it, not those of a derived class.
  whole.CreateDib(dib);
  BITMAPINFOHEADER& header = dib.Header();
  LONG width = header.biWidth, height = header.biHeight;
  header.biWidth = std::max(right - left, 0);
  // A negative height marks rows stored top-down, and the part keeps that sign: top 10 and bottom
  // 50 give -40 for a top-down picture and 40 for a bottom-up one.
  header.biHeight = height < 0 ? top - bottom : bottom - top;
  // The part starts blank: the rows of the block are those of the whole picture.
  HDC screen = GetDC(nullptr);
  HBITMAP part = CreateDIBitmap(screen, &header, 0, nullptr, nullptr, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  header.biWidth = width;
  header.biHeight = height;
  if (part == nullptr) throw new tqCBitmapError(0, fileName);
  // The part must be held before DrawFrom, which draws into bitmap_.
  Take(part);
  DrawFrom(0, 0, whole, left, top, right, bottom);
}

void tqCBitmap::CreateFromPackedDib(const void* block, std::size_t size) {
  tqCDib dib;
  dib.Parse(static_cast<const std::uint8_t*>(block), size, nullptr);
  CreateDib(dib);
}

void tqCBitmap::DrawFrom(int x, int y, HBITMAP source, int left, int top, int right, int bottom) {
  tqCMemoryDC dc(nullptr);
  HGDIOBJ old = SelectObject(dc.GetHandle(), bitmap_);
  dc.DrawBitmap(x, y, source, left, top, right, bottom);
  SelectObject(dc.GetHandle(), old);
}

void tqCBitmap::DrawFromTransparent(int x, int y, HBITMAP source, int left, int top, int right, int bottom,
                                    COLORREF key) {
  tqCMemoryDC dc(nullptr);
  HGDIOBJ old = SelectObject(dc.GetHandle(), bitmap_);
  dc.DrawBitmapTransparent(x, y, source, left, top, right, bottom, key);
  SelectObject(dc.GetHandle(), old);
}
