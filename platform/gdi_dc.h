// Device contexts (memory, window and screen), pens, brushes, stock objects and the drawing state.
#pragma once

#include <memory>
#include <mutex>

#include "platform/gdi_bitmap.h"
#include "platform/gdi_types.h"
#include "platform/region.h"

namespace platform {

class PenObject : public GdiObject {
 public:
  explicit PenObject(const LOGPEN& description) : pen(description) {}
  DWORD Kind() const override { return OBJ_PEN; }
  int Describe(int size, void* buffer) const override;
  LOGPEN pen;
};

class BrushObject : public GdiObject {
 public:
  explicit BrushObject(const LOGBRUSH& description) : brush(description) {}
  DWORD Kind() const override { return OBJ_BRUSH; }
  int Describe(int size, void* buffer) const override;
  LOGBRUSH brush;
};

enum class DcKind { kMemory, kWindow, kScreen };

// The drawing state of one device context. Coordinates given to drawing calls are logical; adding origin
// gives the pixel of the target bitmap. visible is the area a window context may touch, in target pixels.
class DeviceContext : public GdiObject {
 public:
  DWORD Kind() const override { return kind == DcKind::kMemory ? OBJ_MEMDC : OBJ_DC; }
  int Describe(int, void*) const override { return 0; }

  // The pixels drawn into: the selected bitmap of a memory context, the store of a window context.
  Bitmap* Target() const;
  // The area drawing may touch, in target pixels: the visible area cut by the clip region.
  Region DrawableArea() const;

  DcKind kind = DcKind::kMemory;
  HWND window = nullptr;
  std::shared_ptr<Bitmap> store;  // window contexts keep their top-level's store alive
  HBITMAP bitmap = nullptr;       // memory contexts
  POINT origin{0, 0};
  Region visible;
  bool hasClip = false;
  Region clip;  // in target pixels
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  COLORREF textColour = 0;
  COLORREF backgroundColour = 0xFFFFFF;
  int backgroundMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int stretchMode = BLACKONWHITE;
  POINT penPosition{0, 0};
  POINT brushOrigin{0, 0};
};

DeviceContext* FindDc(HDC dc);
// Registers a context with the stock pen, brush and font selected.
HDC RegisterDc(DeviceContext* dc);
// The bits per pixel a compatible bitmap of the context gets (1 or 32); 0 for an unknown context.
int DcDepth(HDC dc);
HBITMAP DcBitmap(HDC dc);
const LOGPEN* PenOf(HPEN pen);
const LOGBRUSH* BrushOf(HBRUSH brush);

// Counts drawing calls on window stores, so displays see pictures change without a release.
std::uint64_t StoreWrites();
void NoteStoreWrite();

// Holds the target's pixel lock (a window store's) for one drawing call.
class TargetLock {
 public:
  explicit TargetLock(const DeviceContext& dc);
  Bitmap* target;

 private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace platform

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);
HGDIOBJ GetStockObject(int index);
HPEN CreatePen(int style, int width, COLORREF colour);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetViewportOrgEx(HDC dc, POINT* origin);
// Clipping: a copy of the region (logical coordinates), or null to drop the clip region.
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, RECT* box);
int GetDeviceCaps(HDC dc, int index);
// Palettes stay off on the true-colour screen; these keep the calls working.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background);
UINT RealizePalette(HDC dc);
DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);
