// Device contexts and the small drawing objects: creation, selection, the drawing state and stock objects.
#include "platform/gdi_dc.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/sjis.h"

namespace platform {
namespace {

// Keeps the drawing state behind device context handles, together with the pens, brushes and stock
// objects that fill it. A new context gets its kind first and then goes through RegisterDc, which
// selects the stock objects; later calls resolve the handle with FindDc and read or replace one
// part of the state. Painting code asks Target for the pixels and DrawableArea for the pixels it
// may touch, and holds a TargetLock while it works. The stock table is built once, on first use,
// and shared by all contexts. The selections count of a bitmap goes up and down as contexts take
// and drop it, so every path that changes the selected bitmap must keep it balanced.
struct StockObjects {
  // Indexed by the stock object number; slots that Stock does not fill stay null, and
  // GetStockObject hands that null on.
  HGDIOBJ objects[20] = {};
  HGDIOBJ sysBrushes[25] = {};
  HBITMAP defaultBitmap = nullptr;  // the 1 x 1 monochrome bitmap of a new memory context
};

// System colours of the flat classic look.
constexpr COLORREF kSysColours[25] = {
    RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225)};

GdiObject* MakeStock(GdiObject* object) {
  object->stock = true;
  return object;
}

// Builds the table inside the initialiser of a function-local static, so it runs once even when
// several threads arrive together. The table is never deleted, so its handles outlast static
// destruction.
StockObjects& Stock() {
  static StockObjects* stock = [] {
    auto* made = new StockObjects;
    auto brush = [](UINT style, COLORREF colour) {
      return RegisterGdiObject(MakeStock(new BrushObject(LOGBRUSH{style, colour, 0})));
    };
    auto pen = [](int style, COLORREF colour) {
      return RegisterGdiObject(MakeStock(new PenObject(LOGPEN{static_cast<UINT>(style), POINT{1, 0}, colour})));
    };
    made->objects[WHITE_BRUSH] = brush(BS_SOLID, RGB(255, 255, 255));
    made->objects[LTGRAY_BRUSH] = brush(BS_SOLID, RGB(192, 192, 192));
    made->objects[GRAY_BRUSH] = brush(BS_SOLID, RGB(128, 128, 128));
    made->objects[DKGRAY_BRUSH] = brush(BS_SOLID, RGB(64, 64, 64));
    made->objects[BLACK_BRUSH] = brush(BS_SOLID, RGB(0, 0, 0));
    // A real object with the BS_NULL style rather than a null handle: BrushOf succeeds on it, and
    // the fill code then skips the painting.
    made->objects[NULL_BRUSH] = brush(BS_NULL, 0);
    made->objects[WHITE_PEN] = pen(PS_SOLID, RGB(255, 255, 255));
    made->objects[BLACK_PEN] = pen(PS_SOLID, RGB(0, 0, 0));
    made->objects[NULL_PEN] = pen(PS_NULL, 0);
    LOGFONTA system{};
    system.lfHeight = 12;
    system.lfWeight = FW_NORMAL;
    system.lfCharSet = SHIFTJIS_CHARSET;
    std::string face = std::string("ＭＳ Ｐゴシック");
    // The copy stops one byte short of the field, and system was zeroed above, so the name ends in
    // a zero even if it had to be cut.
    std::strncpy(system.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    made->objects[SYSTEM_FONT] = CreateStockFont(system);
    made->objects[DEFAULT_GUI_FONT] = made->objects[SYSTEM_FONT];
    for (int i = 0; i < 25; ++i) made->sysBrushes[i] = brush(BS_SOLID, kSysColours[i]);
    auto* bitmap = new Bitmap(1, 1, 1, false);
    // This flag lets SelectObject put the one default bitmap into many memory contexts at once;
    // other bitmaps are refused while they are selected somewhere.
    bitmap->stock = true;
    made->defaultBitmap = RegisterBitmap(bitmap);
    return made;
  }();
  return *stock;
}

// Shared body of the Describe methods. A null buffer asks for the full size; otherwise at most
// size bytes are copied and their count returned, so a 4-byte buffer gets the first 4 bytes of the
// structure. A zero or negative size copies nothing and returns 0.
template <typename Object>
int CopyOut(const Object& value, int size, void* buffer) {
  if (buffer == nullptr) return sizeof value;
  int count = std::min(size, static_cast<int>(sizeof value));
  if (count <= 0) return 0;
  std::memcpy(buffer, &value, static_cast<std::size_t>(count));
  return count;
}

}  // namespace

int PenObject::Describe(int size, void* buffer) const { return CopyOut(pen, size, buffer); }
int BrushObject::Describe(int size, void* buffer) const { return CopyOut(brush, size, buffer); }

// A window context draws into the store it shares; the other kinds look their bitmap handle up
// afresh on each call. The result can be null, which DrawableArea and TargetLock both test for.
Bitmap* DeviceContext::Target() const {
  if (kind == DcKind::kWindow) return store.get();
  return FindBitmap(bitmap);
}

Region DeviceContext::DrawableArea() const {
  Region area;
  if (kind == DcKind::kWindow) {
    area = visible;
  } else if (Bitmap* target = Target()) {
    area = Region(RECT{0, 0, target->Width(), target->Height()});
  }
  // The clip region is stored as it was set and cut to the target here, at the time of use. It may
  // therefore reach beyond the bitmap or the visible area without harm.
  return hasClip ? area.Intersect(clip) : area;
}

namespace {
std::atomic<std::uint64_t> storeWrites{0};
}  // namespace

std::uint64_t StoreWrites() { return storeWrites.load(); }
void NoteStoreWrite() { storeWrites++; }

// Locks and counts a write when the target carries a pixel lock; for other bitmaps it just records
// the target. The mutex is not recursive, so a thread that holds one TargetLock on a store must
// not make a second for the same store. The target pointer owns nothing: the context and its
// bitmap must outlive the lock.
TargetLock::TargetLock(const DeviceContext& dc) : target(dc.Target()) {
  if (target != nullptr && target->pixelLock != nullptr) {
    lock_ = std::unique_lock(*target->pixelLock);
    storeWrites++;
  }
}

// The dynamic cast turns a handle of another kind, such as a pen, into null, so callers need one
// null test for all wrong handles.
DeviceContext* FindDc(HDC dc) { return dynamic_cast<DeviceContext*>(LookupHandle(dc)); }

// The kind must be set before this call, because it decides whether the default bitmap is
// selected. That bitmap has one bit per pixel, so DcDepth gives 1 for a fresh memory context until
// another bitmap is selected.
HDC RegisterDc(DeviceContext* dc) {
  StockObjects& stock = Stock();
  dc->pen = static_cast<HPEN>(stock.objects[BLACK_PEN]);
  dc->brush = static_cast<HBRUSH>(stock.objects[WHITE_BRUSH]);
  dc->font = static_cast<HFONT>(stock.objects[SYSTEM_FONT]);
  if (dc->kind == DcKind::kMemory) {
    dc->bitmap = stock.defaultBitmap;
    // Balances the decrement made when the context is deleted or another bitmap replaces this one.
    FindBitmap(dc->bitmap)->selections++;
  }
  return static_cast<HDC>(RegisterGdiObject(dc));
}

int DcDepth(HDC handle) {
  DeviceContext* dc = FindDc(handle);
  // A null handle stands for the screen here and gives 32; it has to be told apart before the next
  // test, which gives 0 for a handle that names no context.
  if (handle == nullptr) return 32;
  if (dc == nullptr) return 0;
  Bitmap* target = dc->Target();
  return dc->kind == DcKind::kMemory && target != nullptr && target->BitsPerPixel() == 1 ? 1 : 32;
}

HBITMAP DcBitmap(HDC handle) {
  DeviceContext* dc = FindDc(handle);
  return dc != nullptr ? dc->bitmap : nullptr;
}

// The pointer leads into the pen object itself, so it is good for as long as that object lives;
// copy the LOGPEN to keep it longer.
const LOGPEN* PenOf(HPEN pen) {
  auto* object = dynamic_cast<PenObject*>(LookupHandle(pen));
  return object != nullptr ? &object->pen : nullptr;
}

const LOGBRUSH* BrushOf(HBRUSH brush) {
  // A system colour index plus one stands for that colour's brush, as class backgrounds give it.
  auto value = reinterpret_cast<std::uintptr_t>(brush);
  // For example, the value 6 is colour index 5 and becomes sysBrushes[5], the white one. The range
  // is tested before the lookup because these small numbers are not handles of registered objects.
  if (value >= 1 && value <= 25) brush = static_cast<HBRUSH>(Stock().sysBrushes[value - 1]);
  auto* object = dynamic_cast<BrushObject*>(LookupHandle(brush));
  return object != nullptr ? &object->brush : nullptr;
}

}  // namespace platform

using platform::DeviceContext;
using platform::FindDc;

// The argument is ignored: every memory context starts out the same, with the 1 x 1 default
// bitmap.
HDC CreateCompatibleDC(HDC) {
  auto* dc = new DeviceContext;
  dc->kind = platform::DcKind::kMemory;
  return platform::RegisterDc(dc);
}

BOOL DeleteDC(HDC handle) {
  DeviceContext* dc = FindDc(handle);
  if (dc == nullptr) return FALSE;
  // Gives the bitmap back so that another context can select it. This must come before the delete,
  // which takes the bitmap handle away with the context.
  if (platform::Bitmap* bitmap = platform::FindBitmap(dc->bitmap)) bitmap->selections--;
  delete platform::ReleaseHandle(handle);
  return TRUE;
}

// Dispatches on the kind of the object and returns the handle it replaced, so that the caller can
// select it again afterwards. Pens, brushes and fonts are stored as plain handles without a count;
// bitmaps are counted, and regions are passed on to the clipping code.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  DeviceContext* dc = FindDc(handle);
  auto* found = dynamic_cast<platform::GdiObject*>(platform::LookupHandle(object));
  if (dc == nullptr || found == nullptr) return nullptr;
  HGDIOBJ previous = nullptr;
  switch (found->Kind()) {
    case OBJ_PEN:
      previous = dc->pen;
      dc->pen = static_cast<HPEN>(object);
      break;
    case OBJ_BRUSH:
      previous = dc->brush;
      dc->brush = static_cast<HBRUSH>(object);
      break;
    case OBJ_FONT:
      previous = dc->font;
      dc->font = static_cast<HFONT>(object);
      break;
    case OBJ_BITMAP: {
      auto* bitmap = static_cast<platform::Bitmap*>(found);
      // A bitmap lives in one memory context at a time.
      if (dc->kind != platform::DcKind::kMemory || (bitmap->selections > 0 && !bitmap->stock)) return nullptr;
      previous = dc->bitmap;
      // The old bitmap is released only after the checks above have passed, so a refused selection
      // leaves both the context and the counts as they were.
      if (platform::Bitmap* old = platform::FindBitmap(dc->bitmap)) old->selections--;
      bitmap->selections++;
      dc->bitmap = static_cast<HBITMAP>(object);
      // The clip region is kept in pixels of the old bitmap, so it is dropped with it and the
      // whole new bitmap becomes drawable.
      dc->hasClip = false;
      break;
    }
    case OBJ_REGION:
      // Regions are copied into the clip, not held, so there is no previous handle to return; the
      // caller gets the region kind, or ERROR, cast to a handle.
      return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(SelectClipRgn(handle, static_cast<HRGN>(object))));
    default:
      return nullptr;
  }
  return previous;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT kind) {
  DeviceContext* dc = FindDc(handle);
  if (dc == nullptr) return nullptr;
  switch (kind) {
    case OBJ_PEN:
      return dc->pen;
    case OBJ_BRUSH:
      return dc->brush;
    case OBJ_FONT:
      return dc->font;
    case OBJ_BITMAP:
      return dc->bitmap;
    default:
      return nullptr;
  }
}

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index >= 20) return nullptr;
  return platform::Stock().objects[index];
}

HPEN CreatePen(int style, int width, COLORREF colour) {
  // A width of 0 or less becomes 1. CreatePenIndirect keeps the width it is given, so drawing code
  // still has to apply its own minimum.
  LOGPEN pen{static_cast<UINT>(style), POINT{std::max(1, width), 0}, colour};
  return CreatePenIndirect(&pen);
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (pen == nullptr) return nullptr;
  return static_cast<HPEN>(platform::RegisterGdiObject(new platform::PenObject(*pen)));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  LOGBRUSH brush{BS_SOLID, colour, 0};
  return CreateBrushIndirect(&brush);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (brush == nullptr) return nullptr;
  return static_cast<HBRUSH>(platform::RegisterGdiObject(new platform::BrushObject(*brush)));
}

// Opens a setter: it finds the context, returns the fail value if there is none, and leaves dc and
// previous declared for the lines that follow. The enclosing function must call its parameter
// handle, and the macro can be used once per scope.
#define HALVORAN_DC_FIELD(Type, field, fail) \
  DeviceContext* dc = FindDc(handle);        \
  if (dc == nullptr) return fail;            \
  Type previous = dc->field;

// The mask drops the top byte, so a stored colour can never equal CLR_INVALID and a returned
// previous colour cannot be mistaken for a failure.
COLORREF SetTextColor(HDC handle, COLORREF colour) {
  HALVORAN_DC_FIELD(COLORREF, textColour, CLR_INVALID)
  dc->textColour = colour & 0xFFFFFF;
  return previous;
}

COLORREF GetTextColor(HDC handle) {
  DeviceContext* dc = FindDc(handle);
  return dc != nullptr ? dc->textColour : CLR_INVALID;
}

COLORREF SetBkColor(HDC handle, COLORREF colour) {
  HALVORAN_DC_FIELD(COLORREF, backgroundColour, CLR_INVALID)
  dc->backgroundColour = colour & 0xFFFFFF;
  return previous;
}

COLORREF GetBkColor(HDC handle) {
  DeviceContext* dc = FindDc(handle);
  return dc != nullptr ? dc->backgroundColour : CLR_INVALID;
}

// An unknown mode leaves the setting alone but still returns the current one, so the result does
// not show that the mode was refused.
int SetBkMode(HDC handle, int mode) {
  HALVORAN_DC_FIELD(int, backgroundMode, 0)
  if (mode == TRANSPARENT || mode == OPAQUE) dc->backgroundMode = mode;
  return previous;
}

int GetBkMode(HDC handle) {
  DeviceContext* dc = FindDc(handle);
  return dc != nullptr ? dc->backgroundMode : 0;
}

UINT SetTextAlign(HDC handle, UINT align) {
  HALVORAN_DC_FIELD(UINT, textAlign, 0xFFFFFFFF)
  dc->textAlign = align;
  return previous;
}

int SetStretchBltMode(HDC handle, int mode) {
  HALVORAN_DC_FIELD(int, stretchMode, 0)
  dc->stretchMode = mode;
  return previous;
}

int GetStretchBltMode(HDC handle) {
  DeviceContext* dc = FindDc(handle);
  return dc != nullptr ? dc->stretchMode : 0;
}

#undef HALVORAN_DC_FIELD

BOOL SetBrushOrgEx(HDC handle, int x, int y, POINT* previous) {
  DeviceContext* dc = FindDc(handle);
  if (dc == nullptr) return FALSE;
  if (previous != nullptr) *previous = dc->brushOrigin;
  dc->brushOrigin = POINT{x, y};
  return TRUE;
}

BOOL SetViewportOrgEx(HDC handle, int x, int y, POINT* previous) {
  DeviceContext* dc = FindDc(handle);
  if (dc == nullptr) return FALSE;
  // The context's own offset (a window's place in its store) stays under the program's origin.
  static_cast<void>(x);
  static_cast<void>(y);
  if (previous != nullptr) *previous = POINT{0, 0};
  return TRUE;
}

BOOL GetViewportOrgEx(HDC handle, POINT* origin) {
  DeviceContext* dc = FindDc(handle);
  if (dc == nullptr || origin == nullptr) return FALSE;
  *origin = POINT{0, 0};
  return TRUE;
}

namespace {

// Classifies what can really be drawn on, not the clip region alone: a clip that lies wholly
// outside the target gives NULLREGION.
int ClipKind(const DeviceContext& dc) {
  platform::Region area = dc.DrawableArea();
  if (area.Empty()) return NULLREGION;
  return area.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

int SelectClipRgn(HDC handle, HRGN region) { return ExtSelectClipRgn(handle, region, RGN_COPY); }

// Brings the region into target pixels and merges it with the clip by the given mode. A null
// region is accepted with RGN_COPY alone, where it removes the clip; with other modes it is an
// error and changes nothing.
int ExtSelectClipRgn(HDC handle, HRGN region, int mode) {
  DeviceContext* dc = FindDc(handle);
  if (dc == nullptr) return ERROR;
  if (region == nullptr) {
    if (mode != RGN_COPY) return ERROR;
    dc->hasClip = false;
    return ClipKind(*dc);
  }
  platform::Region* area = platform::FindRegion(region);
  if (area == nullptr) return ERROR;
  // Working on a copy keeps the caller's region unmoved and lets the caller delete it straight
  // afterwards, as IntersectClipRect and ExcludeClipRect do.
  platform::Region device = *area;
  device.Offset(dc->origin.x, dc->origin.y);
  if (mode == RGN_COPY || !dc->hasClip) {
    // Without a clip there is nothing to combine with, so the whole drawable area stands in for
    // it. Excluding the left 10 columns from an unclipped 100 x 50 bitmap thus leaves columns 10
    // to 99, where starting from an empty region would leave nothing.
    platform::Region whole = dc->kind == platform::DcKind::kWindow ? dc->visible : dc->DrawableArea();
    dc->clip = mode == RGN_COPY ? device : whole.Combine(device, mode);
  } else {
    dc->clip = dc->clip.Combine(device, mode);
  }
  dc->hasClip = true;
  return ClipKind(*dc);
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  HRGN region = CreateRectRgn(left, top, right, bottom);
  int kind = ExtSelectClipRgn(handle, region, RGN_AND);
  DeleteObject(region);
  return kind;
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
  HRGN region = CreateRectRgn(left, top, right, bottom);
  int kind = ExtSelectClipRgn(handle, region, RGN_DIFF);
  DeleteObject(region);
  return kind;
}

int GetClipBox(HDC handle, RECT* box) {
  DeviceContext* dc = FindDc(handle);
  if (dc == nullptr || box == nullptr) return ERROR;
  *box = dc->DrawableArea().Bounds();
  // Turns target pixels back into logical coordinates, the reverse of the offset in
  // ExtSelectClipRgn. With the origin at (30, 20), bounds of 30, 20, 130, 70 are reported as 0, 0,
  // 100, 50.
  OffsetRect(box, -dc->origin.x, -dc->origin.y);
  return ClipKind(*dc);
}

int GetDeviceCaps(HDC handle, int index) {
  DeviceContext* dc = FindDc(handle);
  platform::Bitmap* target = dc != nullptr ? dc->Target() : nullptr;
  switch (index) {
    case BITSPIXEL:
      // DcDepth gives 0 for an unknown context, and that is reported as 32 here.
      return platform::DcDepth(handle) == 1 ? 1 : 32;
    case PLANES:
      return 1;
    case HORZRES:
      // A memory context reports the size of its selected bitmap; window, screen and unknown
      // contexts get the fixed screen size.
      return target != nullptr && dc->kind == platform::DcKind::kMemory ? target->Width() : 1024;
    case VERTRES:
      return target != nullptr && dc->kind == platform::DcKind::kMemory ? target->Height() : 768;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    case NUMCOLORS:
      return -1;
    case RASTERCAPS:
      return 0;  // no palette
    case SIZEPALETTE:
      return 0;
    case NUMRESERVED:
      return 20;  // the static colours GetSystemPaletteEntries reports
    default:
      return 0;
  }
}

// Hands the same palette back as the previous one, so the usual pattern of selecting a palette and
// later restoring the old one runs through without any state.
HPALETTE SelectPalette(HDC, HPALETTE palette, BOOL) { return palette; }
UINT RealizePalette(HDC) { return 0; }

// An index out of range gives 0, which is also plain black; GetSysColorBrush returns null for the
// same index and so can tell the two apart.
DWORD GetSysColor(int index) { return index >= 0 && index < 25 ? platform::kSysColours[index] : 0; }

HBRUSH GetSysColorBrush(int index) {
  return index >= 0 && index < 25 ? static_cast<HBRUSH>(platform::Stock().sysBrushes[index]) : nullptr;
}
