// Window contexts, the paint cycle, the flat non-client look and the compositor.
#include "platform/window_paint.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_text.h"
#include "platform/menu.h"
#include "platform/message_queue.h"
#include "platform/scroll_bar.h"
#include "platform/sjis.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "platform/window_state.h"

using namespace platform::windows;

namespace {

// Builds a context on a window's part of its top-level store: the client area or the whole window,
// cut by what is visible and, for painting, by the invalid region (client coordinates).
HDC MakeWindowDc(HWND handle, bool clientOnly, const platform::Region* paintArea) {
  // Owned by this function until RegisterDc takes it over, so the failure path below has to delete
  // it.
  auto* dc = new platform::DeviceContext;
  {
    std::lock_guard lock(System().lock);
    std::shared_ptr<Window> window = FindWindowLocked(handle);
    if (window == nullptr) {
      delete dc;
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    std::shared_ptr<Window> top = TopLevelLocked(window);
    // A top-level window may not have a store yet. Making it here gives the context pixels to draw
    // into before the window's first composition.
    if (top->store == nullptr) SizeStoreLocked(*top);
    dc->kind = platform::DcKind::kWindow;
    dc->window = handle;
    dc->store = top->store;
    POINT offset = OffsetInTopLocked(*window);
    RECT insets = clientOnly ? InsetsLocked(*window) : RECT{0, 0, 0, 0};
    // The origin is where the context's (0, 0) lies in the top-level store. A child at offset (20,
    // 30) with 2-pixel insets gets (22, 32) for its client area and (20, 30) for its whole
    // rectangle.
    dc->origin = POINT{offset.x + insets.left, offset.y + insets.top};
    dc->visible = VisibleAreaLocked(*window, clientOnly);
    // Null means no further cut, whereas an empty region leaves nothing drawable. The area is
    // moved by the origin first so that both regions are in store coordinates: with origin (22,
    // 32), the rectangle (0, 0, 10, 10) becomes (22, 32, 32, 42).
    if (paintArea != nullptr) {
      platform::Region area = *paintArea;
      area.Offset(dc->origin.x, dc->origin.y);
      dc->visible = dc->visible.Intersect(area);
    }
    // A hidden window still gets a valid context, but with an empty clip, so its drawing reaches
    // no pixel.
    if (!IsVisibleLocked(*window)) dc->visible = platform::Region();
    if (std::shared_ptr<WindowClass> windowClass = window->windowClass) {
      static_cast<void>(windowClass);
    }
  }
  return platform::RegisterDc(dc);
}

HFONT CaptionFont() {
  // Made on the first call and kept; DrawFrameIfNeeded selects it, puts the old font back and
  // never deletes it.
  static HFONT font = [] {
    LOGFONTA description{};
    description.lfHeight = 12;
    description.lfWeight = FW_BOLD;
    description.lfCharSet = SHIFTJIS_CHARSET;
    std::string face = std::string("ＭＳ Ｐゴシック");
    // The description starts zeroed and at most LF_FACESIZE - 1 bytes are copied, so the name
    // stays terminated even when it is cut.
    std::strncpy(description.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return platform::CreateStockFont(description);
  }();
  return font;
}

HFONT MenuFont() {
  static HFONT font = [] {
    LOGFONTA description{};
    description.lfHeight = 12;
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = SHIFTJIS_CHARSET;
    std::string face = std::string("ＭＳ Ｐゴシック");
    std::strncpy(description.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return platform::CreateStockFont(description);
  }();
  return font;
}

// The brush lives for this one call and is passed to FillRect directly, so nothing has to be
// selected into the context or restored.
void FillColour(HDC dc, RECT rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace

HDC GetDC(HWND window) {
  if (window == nullptr) {
    // The screen: a context for capabilities and compatible objects; drawing on it draws nothing.
    auto* dc = new platform::DeviceContext;
    dc->kind = platform::DcKind::kScreen;
    return platform::RegisterDc(dc);
  }
  return MakeWindowDc(window, true, nullptr);
}

HDC GetWindowDC(HWND window) {
  if (window == nullptr) return GetDC(nullptr);
  return MakeWindowDc(window, false, nullptr);
}

// The window argument is ignored, since the context alone identifies what to free. Memory contexts
// are refused with 0; window and screen contexts are both released here.
int ReleaseDC(HWND, HDC handle) {
  platform::DeviceContext* dc = platform::FindDc(handle);
  if (dc == nullptr || dc->kind == platform::DcKind::kMemory) return 0;
  delete platform::ReleaseHandle(handle);
  std::lock_guard lock(System().lock);
  // Drawing through the context may have altered a store, so giving it back counts as a picture
  // change and prompts a new composition.
  NotePictureChangeLocked();
  return 1;
}

// Takes the invalid region away from the window, builds a context clipped to it, then lets the
// window erase its background through that context. A null result means a missing record or
// window, or a context that could not be made.
HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
  if (paint == nullptr) return nullptr;
  platform::DrawFrameIfNeeded(handle);
  platform::Region area;
  bool erase;
  {
    std::lock_guard lock(System().lock);
    std::shared_ptr<Window> window = FindWindowLocked(handle);
    if (window == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    // The region is taken and cleared under one lock, before any window code runs, so whatever is
    // invalidated during the erase or the painting stays pending for the next WM_PAINT.
    area = window->update;
    erase = window->updateErase;
    window->update = platform::Region();
    window->updateErase = false;
  }
  *paint = PAINTSTRUCT{};
  paint->hdc = MakeWindowDc(handle, true, &area);
  // This is only the bounding box. Invalid parts (0, 0, 10, 10) and (50, 50, 60, 60) give (0, 0,
  // 60, 60), while the context still clips to the two parts.
  paint->rcPaint = area.Bounds();
  paint->fErase = FALSE;
  if (erase && paint->hdc != nullptr) {
    // The send runs the window's procedure, so the system lock must be free by now. A zero answer
    // means the background was not erased, and fErase passes that duty on to the painter.
    paint->fErase = SendMessageA(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) == 0 ? TRUE : FALSE;
  }
  return paint->hdc;
}

// Only gives the context back; BeginPaint has already validated the window.
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return FALSE;
  ReleaseDC(window, paint->hdc);
  return TRUE;
}

// Copies what it needs under the lock, then draws without it, because GetWindowDC takes the same
// non-recursive lock. The drawing goes from the outside in: border, caption, menu bar, client
// edge, scroll bars, with inner holding the space that is left.
void platform::DrawFrameIfNeeded(HWND handle) {
  DWORD style, exStyle;
  RECT insets;
  int width, height;
  std::string text;
  bool active;
  HMENU menu = nullptr;
  {
    std::lock_guard lock(System().lock);
    std::shared_ptr<Window> window = FindWindowLocked(handle);
    if (window == nullptr || !window->frameDirty) return;
    // Cleared before drawing, so a change that sets it again meanwhile leads to another pass. A
    // window without insets is marked as done too, as it has nothing to draw.
    window->frameDirty = false;
    insets = InsetsLocked(*window);
    if (insets.left == 0 && insets.top == 0 && insets.right == 0 && insets.bottom == 0) return;
    style = window->style;
    exStyle = window->exStyle;
    width = window->width;
    height = window->height;
    text = window->text;
    // Compared through the top-level window, so a child with a caption shows the active colour
    // along with the window that contains it.
    active = System().active == TopLevelLocked(window)->handle;
    // The id field holds a menu only for a window without WS_CHILD; for a child it is a plain
    // number and must not be used as a handle.
    if (!(style & WS_CHILD)) menu = reinterpret_cast<HMENU>(window->id);
    NotePictureChangeLocked();
  }
  HDC dc = GetWindowDC(handle);
  if (dc == nullptr) return;
  // Cut the client area out so the frame never draws over it.
  ExcludeClipRect(dc, insets.left, insets.top, width - insets.right, height - insets.bottom);
  RECT whole{0, 0, width, height};
  RECT inner = whole;
  int border = 0;
  // The widest frame wins. WS_CAPTION contains WS_DLGFRAME, so a captioned window without
  // WS_THICKFRAME gets the dialog frame, not the 1-pixel border.
  if (style & WS_THICKFRAME) {
    border = platform::kSizingBorder;
  } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
    border = platform::kDialogFrame;
  } else if (style & WS_BORDER) {
    border = 1;
  }
  if (border == 1) {
    FrameRect(dc, &whole, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  } else if (border > 1) {
    FillColour(dc, whole, GetSysColor(COLOR_BTNFACE));
    FrameRect(dc, &whole, GetSysColorBrush(COLOR_3DDKSHADOW));
  }
  InflateRect(&inner, -border, -border);
  // WS_CAPTION is two bits, and both must be set; a plain non-zero test would give a caption to a
  // window that has only WS_BORDER.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    int captionHeight = (exStyle & WS_EX_TOOLWINDOW) ? platform::kToolCaptionHeight : platform::kCaptionHeight;
    RECT caption{inner.left, inner.top, inner.right, inner.top + captionHeight};
    FillColour(dc, caption, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    HGDIOBJ oldFont = SelectObject(dc, CaptionFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    // Stops 4 pixels short of the close box, whose left edge is at caption.right - captionHeight +
    // 2.
    RECT textRect{caption.left + 4, caption.top, caption.right - captionHeight - 2, caption.bottom};
    DrawTextA(dc, text.c_str(), -1, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    if (style & WS_SYSMENU) {
      // The close box: a raised square with a cross.
      RECT box{caption.right - captionHeight + 2, caption.top + 2, caption.right - 2, caption.bottom - 2};
      FillColour(dc, box, GetSysColor(COLOR_BTNFACE));
      DrawEdge(dc, &box, EDGE_RAISED, BF_RECT);
      HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
      // LineTo leaves out its end point, so both strokes cover columns box.left + 4 to box.right -
      // 5 and mirror each other.
      MoveToEx(dc, box.left + 4, box.top + 3, nullptr);
      LineTo(dc, box.right - 4, box.bottom - 3);
      MoveToEx(dc, box.right - 5, box.top + 3, nullptr);
      LineTo(dc, box.left + 3, box.bottom - 3);
      SelectObject(dc, oldPen);
    }
    inner.top = caption.bottom;
  }
  if (menu != nullptr) {
    RECT bar{inner.left, inner.top, inner.right, inner.top + platform::kMenuBarHeight};
    FillColour(dc, bar, GetSysColor(COLOR_MENU));
    HGDIOBJ oldFont = SelectObject(dc, MenuFont());
    platform::DrawMenuBarItems(dc, menu, bar);
    SelectObject(dc, oldFont);
    inner.top = bar.bottom;
  }
  if (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) {
    DrawEdge(dc, &inner, (exStyle & WS_EX_CLIENTEDGE) ? EDGE_SUNKEN : BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  }
  if (style & (WS_VSCROLL | WS_HSCROLL)) platform::DrawWindowScrollBars(handle, dc);
  ReleaseDC(handle, dc);
}

std::uint64_t platform::PictureChanges() {
  std::lock_guard lock(System().lock);
  // A change in either counter moves the sum, so a reading is useful only when compared with an
  // earlier one.
  return System().pictureChanges + platform::StoreWrites();
}

void platform::ComposeDesktop(Bitmap& desktop) {
  struct Layer {
    std::shared_ptr<Bitmap> store;
    std::shared_ptr<std::mutex> lock;
    RECT rect;
    bool hasShape;
    Region shape;
  };
  // The handles are collected first because DrawFrameIfNeeded takes the system lock itself and
  // cannot be called while it is held.
  std::vector<HWND> frames;
  {
    std::lock_guard lock(System().lock);
    for (HWND handle : System().topLevel) {
      std::shared_ptr<Window> window = FindWindowLocked(handle);
      if (window != nullptr && window->frameDirty && (window->style & WS_VISIBLE)) frames.push_back(handle);
    }
  }
  for (HWND handle : frames) DrawFrameIfNeeded(handle);
  std::vector<Layer> layers;
  {
    std::lock_guard lock(System().lock);
    const std::vector<HWND>& order = System().topLevel;
    // The list is topmost first, so walking it backwards puts the lowest window first and lets
    // later layers cover earlier ones.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      std::shared_ptr<Window> window = FindWindowLocked(*it);
      if (window == nullptr || !(window->style & WS_VISIBLE) || (window->style & WS_MINIMIZE)) continue;
      if (window->store == nullptr) continue;
      // The shared pointers keep the store and its lock alive after the system lock is released,
      // even if the window is destroyed before its pixels are copied.
      layers.push_back(Layer{window->store, window->storeLock,
                             RECT{window->x, window->y, window->x + window->width, window->y + window->height},
                             window->hasShape, window->shape});
    }
  }
  RECT screen{0, 0, desktop.Width(), desktop.Height()};
  FillTargetRect(desktop, Region(screen), screen, kDesktopColour);
  for (const Layer& layer : layers) {
    std::lock_guard pixels(*layer.lock);
    Region area(IntersectRects(layer.rect, screen));
    RECT storeRect{layer.rect.left, layer.rect.top, layer.rect.left + layer.store->Width(),
                   layer.rect.top + layer.store->Height()};
    // The store may differ in size from the window rectangle, and this cut keeps the row copies
    // inside its pixels.
    area = area.Intersect(Region(storeRect));
    if (layer.hasShape) {
      Region shape = layer.shape;
      shape.Offset(layer.rect.left, layer.rect.top);
      area = area.Intersect(shape);
    }
    for (const RECT& part : area.Rects()) {
      for (int y = part.top; y < part.bottom; ++y) {
        // Pixels are 4 bytes wide, and the layer's corner is subtracted to find the source. For a
        // window at x = -10, a part starting at desktop column 0 reads from store column 10, byte
        // 40.
        std::memcpy(desktop.Row(y) + part.left * 4,
                    layer.store->Row(y - layer.rect.top) + (part.left - layer.rect.left) * 4,
                    static_cast<std::size_t>(part.right - part.left) * 4);
      }
    }
  }
}

// The caller owns the returned bitmap. Given a child window, it copies the whole store of the
// top-level window above it.
platform::Bitmap* platform::CopyWindowPicture(HWND handle) {
  DrawFrameIfNeeded(handle);
  std::shared_ptr<Bitmap> store;
  std::shared_ptr<std::mutex> storeLock;
  {
    std::lock_guard lock(System().lock);
    std::shared_ptr<Window> window = FindWindowLocked(handle);
    if (window == nullptr) return nullptr;
    std::shared_ptr<Window> top = TopLevelLocked(window);
    if (top->store == nullptr) SizeStoreLocked(*top);
    store = top->store;
    storeLock = top->storeLock;
  }
  std::lock_guard pixels(*storeLock);
  auto* copy = new Bitmap(store->Width(), store->Height(), 32, false);
  std::memcpy(copy->Bits(), store->Bits(), store->ByteSize());
  return copy;
}
