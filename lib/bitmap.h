// Device-dependent bitmaps read from BMP files or memory, with the colour-table hooks that recolouring uses.
#pragma once

#include <cstddef>

#include "platform/gdi_types.h"

class tqCDC;
class tqCDib;

class tqCBitmap {
 public:
  tqCBitmap() = default;
  // A bitmap compatible with the context, of that size.
  tqCBitmap(const tqCDC& dc, int width, int height);
  virtual ~tqCBitmap();
  tqCBitmap(const tqCBitmap&) = delete;
  tqCBitmap& operator=(const tqCBitmap&) = delete;

  // Changes the colour table of the read picture before the device bitmap is made (nothing here).
  virtual void FilterColorTable(BITMAPINFO* header);
  // Called right after FilterColorTable with the same header (nothing here).
  virtual void FilterHeader(BITMAPINFO* header);

  HBITMAP GetHandle() const { return bitmap_; }
  operator HBITMAP() const { return bitmap_; }

  // Deletes the bitmap held and makes a compatible one of that size.
  void CreateCompatible(HDC dc, int width, int height);
  void GetSize(int& width, int& height) const;

  // Reads a BMP file and makes the device bitmap, replacing the one held. A missing or unreadable file
  // throws the file's tqCFileError; a damaged picture a tqCBitmapError (code 0) with the file name as
  // caption. A header of an unknown size leaves no bitmap and no error.
  void Load(const char* fileName);
  // Loads the file and keeps the rectangle (right and bottom exclusive).
  void LoadPart(const char* fileName, int left, int top, int right, int bottom);
  // From a whole BMP file image in memory (its 14-byte file header first); size bytes are there.
  void CreateFromPackedDib(const void* block, std::size_t size);

  // Copies a rectangle of the source into this bitmap at (x, y), plainly or leaving out the key colour.
  void DrawFrom(int x, int y, HBITMAP source, int left, int top, int right, int bottom);
  void DrawFromTransparent(int x, int y, HBITMAP source, int left, int top, int right, int bottom, COLORREF key);

  // Deletes the bitmap held.
  void Release();

 protected:
  // Runs the filters and makes the device bitmap from the picture; an empty picture gives no bitmap.
  void CreateDib(tqCDib& dib);

 private:
  void Take(HBITMAP bitmap);

  HBITMAP bitmap_ = nullptr;
};
