// Device contexts: bitmap copies plain, stretched and with a key colour, edges, lines, rectangles and text.
#include "lib/dc.h"

#include <cstring>

#include "platform/gdi_blit.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_text.h"
#include "platform/window_paint.h"

namespace {

// A memory context holding one bitmap for the length of a copy.
class Selected {
 public:
  // The memory context starts out with a stock one-pixel bitmap, kept in old_ so that the
  // destructor can put it back. GDI lets a bitmap be selected into only one context at a time, so
  // the caller's bitmap must not be selected elsewhere during the copy.
  Selected(HDC compatible, HGDIOBJ bitmap) : dc_(CreateCompatibleDC(compatible)) { old_ = SelectObject(dc_, bitmap); }
  ~Selected() {
    // Puts the first bitmap back before the context goes. The copied bitmap is not deleted here
    // and stays the caller's.
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A monochrome bitmap deleted at the end of the scope, after the context declared later has let it go.
struct MonoBitmap {
  // One plane of one bit per pixel with no initial contents, so the copy from the picture must
  // fill it before it is read.
  MonoBitmap(int width, int height) : bitmap(CreateBitmap(width, height, 1, 1, nullptr)) {}
  ~MonoBitmap() { DeleteObject(bitmap); }
  MonoBitmap(const MonoBitmap&) = delete;
  MonoBitmap& operator=(const MonoBitmap&) = delete;
  HBITMAP bitmap;
};

}  // namespace

void tqCDC::DrawBitmap(int x, int y, HBITMAP bitmap, int left, int top, int right, int bottom) const {
  Selected source(dc_, bitmap);
  // Right and bottom are exclusive: left 10 and right 42 copy 32 columns, 10 to 41.
  BitBlt(dc_, x, y, right - left, bottom - top, source.dc(), left, top, SRCCOPY);
}

void tqCDC::StretchBitmap(const RECT& destination, HBITMAP bitmap, const RECT& source) const {
  Selected from(dc_, bitmap);
  StretchBlt(dc_, destination.left, destination.top, destination.right - destination.left,
             destination.bottom - destination.top, from.dc(), source.left, source.top, source.right - source.left,
             source.bottom - source.top, SRCCOPY);
}

void tqCDC::DrawBitmapTransparent(int x, int y, HBITMAP bitmap, int left, int top, int right, int bottom,
                                  COLORREF key) const {
  int width = right - left, height = bottom - top;
  // An empty or reversed rectangle draws nothing, and the mask below always gets a positive size.
  if (width <= 0 || height <= 0) return;
  Selected source(dc_, bitmap);
  MonoBitmap maskBitmap(width, height);
  Selected mask(dc_, maskBitmap.bitmap);
  // When GDI copies colour to monochrome, pixels equal to the source context's background colour
  // become 1 and the rest 0. Setting the key there makes the copy itself build the mask.
  COLORREF oldSourceBackground = SetBkColor(source.dc(), key);
  BitBlt(mask.dc(), 0, 0, width, height, source.dc(), left, top, SRCCOPY);
  SetBkColor(source.dc(), oldSourceBackground);
  // The mask's 0 bits become the text colour and its 1 bits the background colour: black and white, so
  // that the AND keeps the destination exactly where the key was.
  COLORREF oldText = SetTextColor(dc_, kPaletteBlack);
  COLORREF oldBackground = SetBkColor(dc_, RGB(255, 255, 255));
  if (key == kPaletteBlack) {
    // With a black key two steps do. The AND blackens the destination where the picture shows, and
    // the OR adds the picture: (D & 0) | S = S. At a key pixel the source is 0, so (D & 1s) | 0
    // leaves D.
    BitBlt(dc_, x, y, width, height, mask.dc(), 0, 0, SRCAND);
    BitBlt(dc_, x, y, width, height, source.dc(), left, top, SRCPAINT);
  } else {
    // For other keys the picture is XORed in twice with the mask between. Where it shows, ((D ^ S)
    // & 0) ^ S = S; at a key pixel, ((D ^ K) & 1s) ^ K = D, so the key cancels itself whatever its
    // colour.
    BitBlt(dc_, x, y, width, height, source.dc(), left, top, SRCINVERT);
    BitBlt(dc_, x, y, width, height, mask.dc(), 0, 0, SRCAND);
    BitBlt(dc_, x, y, width, height, source.dc(), left, top, SRCINVERT);
  }
  SetTextColor(dc_, oldText);
  SetBkColor(dc_, oldBackground);
}

// The mask is built at source size and stretched together with the picture. The XOR, AND, XOR
// sequence serves every key here, black included.
void tqCDC::StretchBitmapTransparent(const RECT& destination, HBITMAP bitmap, const RECT& source, COLORREF key) const {
  int width = source.right - source.left, height = source.bottom - source.top;
  if (width <= 0 || height <= 0) return;
  Selected from(dc_, bitmap);
  MonoBitmap maskBitmap(width, height);
  Selected mask(dc_, maskBitmap.bitmap);
  COLORREF oldSourceBackground = SetBkColor(from.dc(), key);
  BitBlt(mask.dc(), 0, 0, width, height, from.dc(), source.left, source.top, SRCCOPY);
  SetBkColor(from.dc(), oldSourceBackground);
  COLORREF oldText = SetTextColor(dc_, kPaletteBlack);
  COLORREF oldBackground = SetBkColor(dc_, RGB(255, 255, 255));
  // When shrinking, this mode ORs dropped pixels into kept ones, so a 1 in the mask is not lost.
  // Both XOR passes need the same mode and rectangles, or they would not cancel at key pixels.
  int oldMode = SetStretchBltMode(dc_, STRETCH_ORSCANS);
  int x = destination.left, y = destination.top;
  int toWidth = destination.right - destination.left, toHeight = destination.bottom - destination.top;
  StretchBlt(dc_, x, y, toWidth, toHeight, from.dc(), source.left, source.top, width, height, SRCINVERT);
  StretchBlt(dc_, x, y, toWidth, toHeight, mask.dc(), 0, 0, width, height, SRCAND);
  StretchBlt(dc_, x, y, toWidth, toHeight, from.dc(), source.left, source.top, width, height, SRCINVERT);
  SetStretchBltMode(dc_, oldMode);
  SetTextColor(dc_, oldText);
  SetBkColor(dc_, oldBackground);
}

void tqCDC::DrawRaisedEdge(const RECT& rect) const {
  RECT edge = rect;
  DrawEdge(dc_, &edge, EDGE_RAISED, BF_RECT);
}

void tqCDC::DrawSunkenEdge(const RECT& rect) const {
  RECT edge = rect;
  DrawEdge(dc_, &edge, EDGE_SUNKEN, BF_RECT);
}

void tqCDC::DrawLine(int x1, int y1, int x2, int y2, COLORREF colour, HPEN pen) const {
  // Only a pen made here is deleted below; a pen passed in stays the caller's.
  HPEN made = pen == nullptr ? CreatePen(PS_SOLID, 1, colour) : nullptr;
  HGDIOBJ old = SelectObject(dc_, pen != nullptr ? pen : made);
  POINT points[2] = {{x1, y1}, {x2, y2}};
  Polyline(dc_, points, 2);
  // Polyline leaves out its last point. From (0, 0) to (5, 0) it draws columns 0 to 4, and this
  // sets column 5.
  SetPixel(dc_, x2, y2, colour);
  SelectObject(dc_, old);
  if (made != nullptr) DeleteObject(made);
}

void tqCDC::FrameRect(int left, int top, int right, int bottom, COLORREF colour) const {
  HBRUSH brush = CreateSolidBrush(colour);
  // GDI excludes right and bottom, hence the added one: left 0 and right 9 frame ten columns.
  RECT rect{left, top, right + 1, bottom + 1};
  ::FrameRect(dc_, &rect, brush);
  DeleteObject(brush);
}

void tqCDC::FillRect(int left, int top, int right, int bottom, COLORREF colour) const {
  HBRUSH brush = CreateSolidBrush(colour);
  RECT rect{left, top, right + 1, bottom + 1};
  ::FillRect(dc_, &rect, brush);
  DeleteObject(brush);
}

void tqCDC::TextOutTransparent(int x, int y, const char* text, COLORREF colour, HFONT font) const {
  // With no font the context's current one is used, and there is nothing to put back at the end.
  HGDIOBJ oldFont = font != nullptr ? SelectObject(dc_, font) : nullptr;
  COLORREF oldColour = SetTextColor(dc_, colour);
  int oldMode = SetBkMode(dc_, TRANSPARENT);
  TextOutA(dc_, x, y, text, static_cast<int>(std::strlen(text)));
  SetBkMode(dc_, oldMode);
  SetTextColor(dc_, oldColour);
  if (oldFont != nullptr) SelectObject(dc_, oldFont);
}

tqCWindowDC::tqCWindowDC(HWND window) : tqCDC(GetDC(window)), window_(window) {}

tqCWindowDC::~tqCWindowDC() { ReleaseDC(window_, GetHandle()); }

tqCMemoryDC::tqCMemoryDC(HDC compatible) : tqCDC(CreateCompatibleDC(compatible)) {}

tqCMemoryDC::~tqCMemoryDC() { DeleteDC(GetHandle()); }

// BeginPaint is called in the body because the base is constructed before paint_; filled any
// earlier, the structure would be cleared by its own initialiser.
tqCPaintDC::tqCPaintDC(HWND window) : window_(window) { SetHandle(BeginPaint(window, &paint_)); }

tqCPaintDC::~tqCPaintDC() { EndPaint(window_, &paint_); }
