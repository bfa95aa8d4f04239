// Window geometry: non-client insets, coordinates, visible areas in the stores, moving and sizing, z-order,
// window regions, lookups by point and the fixed system metrics.
#include "platform/window_geometry.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/message_queue.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "platform/window_state.h"

namespace platform::windows {
namespace {

// Computes where windows lie, what parts of them show and which one is under a point, and applies
// changes of position, size, order and shape. A child's position is relative to its parent's
// client area and a top-level's to the desktop; offsets and areas are measured from the top-level
// window's outer corner, matching the store that its children share. Sibling lists run from front
// to back, so hit tests take the first match and clipping stops at the window itself. Functions
// ending in Locked leave taking the system lock to their caller, and SetWindowPos releases it
// around its messages.
std::vector<HWND>& SiblingListLocked(const Window& window) {
  if (window.parent != nullptr) {
    if (std::shared_ptr<Window> parent = FindWindowLocked(window.parent)) return parent->children;
  }
  return System().topLevel;
}

// A window's rectangle, shaped by its region, in its top-level's coordinates.
platform::Region WindowAreaLocked(const Window& window) {
  POINT offset = OffsetInTopLocked(window);
  platform::Region area(RECT{offset.x, offset.y, offset.x + window.width, offset.y + window.height});
  if (window.hasShape) {
    // The shape is stored relative to the window's own corner. A copy is shifted, because Offset
    // changes the region in place and the stored one must stay put.
    platform::Region shape = window.shape;
    shape.Offset(offset.x, offset.y);
    area = area.Intersect(shape);
  }
  return area;
}

// The point is relative to the window's outer corner, frame included, as the stored shape is. A
// window with no shape accepts every point, so callers test the rectangle first.
bool ShapeContains(const Window& window, int x, int y) { return !window.hasShape || window.shape.Contains(x, y); }

// The deepest visible, enabled child under a point given in the window's client coordinates.
std::shared_ptr<Window> ChildAtLocked(const std::shared_ptr<Window>& window, POINT point) {
  for (HWND handle : window->children) {
    std::shared_ptr<Window> child = FindWindowLocked(handle);
    // A hidden or disabled child is passed over, so the point falls to a sibling behind it or to
    // the parent.
    if (child == nullptr || !(child->style & WS_VISIBLE) || (child->style & WS_DISABLED)) continue;
    int x = point.x - child->x, y = point.y - child->y;
    // Right and bottom edges are exclusive: in a child 50 wide, x 49 hits and x 50 misses.
    if (x < 0 || y < 0 || x >= child->width || y >= child->height || !ShapeContains(*child, x, y)) continue;
    RECT insets = InsetsLocked(*child);
    // The first hit settles the search, since siblings run front to back. Grandchildren are placed
    // in the child's client area, so its insets come off: with the child at (20, 10) and a border
    // of 1, the point (25, 30) becomes (5, 20) and then (4, 19).
    return ChildAtLocked(child, POINT{x - insets.left, y - insets.top});
  }
  return window;
}

}  // namespace

// Gives the thickness of the non-client area on each side, on which the client rectangle, offsets
// and hit tests all rest. One frame style is chosen, then edges, caption, menu bar and scroll bars
// are added to it.
RECT InsetsLocked(const Window& window) {
  int border = 0;
  // The order matters because styles overlap: WS_CAPTION contains both WS_BORDER and WS_DLGFRAME,
  // so a captioned window without a sizing frame gets the dialog frame and not the 1 pixel border.
  if (window.style & WS_THICKFRAME) {
    border = platform::kSizingBorder;
  } else if ((window.style & WS_DLGFRAME) || (window.exStyle & WS_EX_DLGMODALFRAME)) {
    border = platform::kDialogFrame;
  } else if (window.style & WS_BORDER) {
    border = 1;
  }
  // Edges add to the frame: WS_BORDER with WS_EX_CLIENTEDGE makes 1 + 2 = 3 on each side.
  if (window.exStyle & WS_EX_CLIENTEDGE) border += 2;
  if (window.exStyle & WS_EX_STATICEDGE) border += 1;
  RECT insets{border, border, border, border};
  // Both bits are compared, as a window with just a border shares one of them and has no caption.
  if ((window.style & WS_CAPTION) == WS_CAPTION) {
    insets.top += (window.exStyle & WS_EX_TOOLWINDOW) ? platform::kToolCaptionHeight : platform::kCaptionHeight;
  }
  // For a window that is not a child, a non-zero id means it has a menu bar; a child's id has no
  // effect on its insets.
  if (!(window.style & WS_CHILD) && window.id != 0) insets.top += platform::kMenuBarHeight;
  if (window.style & WS_VSCROLL) insets.right += platform::kScrollBarWidth;
  if (window.style & WS_HSCROLL) insets.bottom += platform::kScrollBarWidth;
  return insets;
}

// The result starts at (0, 0), so right and bottom are the client width and height. A window
// smaller than its own frame gives zero and never a negative size.
RECT ClientRectLocked(const Window& window) {
  RECT insets = InsetsLocked(window);
  return RECT{0, 0, std::max(0, window.width - insets.left - insets.right),
              std::max(0, window.height - insets.top - insets.bottom)};
}

// Adds up each level's position and its parent's left and top insets until it reaches a window
// that is not a child. That window's own desktop position is left out, so a top-level gives (0,
// 0). A child at (10, 20) in a top-level with insets of 3 and 22 gives (13, 42).
POINT OffsetInTopLocked(const Window& window) {
  POINT offset{0, 0};
  const Window* current = &window;
  while ((current->style & WS_CHILD) && current->parent != nullptr) {
    std::shared_ptr<Window> parent = FindWindowLocked(current->parent);
    if (parent == nullptr) break;
    RECT insets = InsetsLocked(*parent);
    offset.x += current->x + insets.left;
    offset.y += current->y + insets.top;
    current = parent.get();
  }
  return offset;
}

// Climbs as long as WS_CHILD is set, so a popup that has a parent counts as its own top-level. If
// a parent can no longer be found, the last window reached is returned; null gives null.
std::shared_ptr<Window> TopLevelLocked(const std::shared_ptr<Window>& window) {
  std::shared_ptr<Window> current = window;
  while (current != nullptr && (current->style & WS_CHILD) && current->parent != nullptr) {
    std::shared_ptr<Window> parent = FindWindowLocked(current->parent);
    if (parent == nullptr) break;
    current = parent;
  }
  return current;
}

// Builds the drawable part of a window in its top-level's coordinates: first its own area, then
// cut by each ancestor in turn. Other top-level windows are not subtracted, since each top-level
// has its own store. The window's own WS_VISIBLE bit is not consulted.
platform::Region VisibleAreaLocked(const Window& window, bool clientOnly) {
  POINT offset = OffsetInTopLocked(window);
  platform::Region area = WindowAreaLocked(window);
  if (clientOnly) {
    RECT insets = InsetsLocked(window);
    area = area.Intersect(
        platform::Region(RECT{offset.x + insets.left, offset.y + insets.top, offset.x + window.width - insets.right,
                              offset.y + window.height - insets.bottom}));
    // Children are cut out just for client drawing, and just when the window asks for it;
    // otherwise it may paint over them.
    if (window.style & WS_CLIPCHILDREN) {
      for (HWND handle : window.children) {
        std::shared_ptr<Window> child = FindWindowLocked(handle);
        if (child != nullptr && (child->style & WS_VISIBLE)) area = area.Subtract(WindowAreaLocked(*child));
      }
    }
  }
  const Window* current = &window;
  while ((current->style & WS_CHILD) && current->parent != nullptr) {
    std::shared_ptr<Window> parent = FindWindowLocked(current->parent);
    if (parent == nullptr) break;
    POINT parentOffset = OffsetInTopLocked(*parent);
    RECT insets = InsetsLocked(*parent);
    // A child cannot show outside its parent's client area, and this holds at each level, so a
    // grandchild is clipped by both windows above it.
    area = area.Intersect(platform::Region(RECT{parentOffset.x + insets.left, parentOffset.y + insets.top,
                                                parentOffset.x + parent->width - insets.right,
                                                parentOffset.y + parent->height - insets.bottom}));
    // The rectangle above already covers an unshaped parent; a shaped one may leave out more.
    if (parent->hasShape) area = area.Intersect(WindowAreaLocked(*parent));
    // The flag is read from the window at the current level, so an ancestor's siblings are cut out
    // according to that ancestor's style.
    if (current->style & WS_CLIPSIBLINGS) {
      for (HWND handle : parent->children) {
        // Siblings listed before this one lie in front of it. Those after it are behind and take
        // nothing away.
        if (handle == current->handle) break;
        std::shared_ptr<Window> sibling = FindWindowLocked(handle);
        if (sibling != nullptr && (sibling->style & WS_VISIBLE)) area = area.Subtract(WindowAreaLocked(*sibling));
      }
    }
    current = parent.get();
  }
  return area;
}

// Gives a window that is not a child a bitmap of its current size, keeping the old picture where
// the two sizes overlap. Children return at once, as they have no store of their own.
void SizeStoreLocked(Window& window) {
  if ((window.style & WS_CHILD) && window.parent != nullptr) return;
  // A window may have zero width or height, but its bitmap is at least 1 by 1.
  int width = std::max(1, window.width), height = std::max(1, window.height);
  if (window.store != nullptr && window.store->Width() == width && window.store->Height() == height) return;
  // The lock is made once and handed on to each later bitmap, so code holding it for the old
  // pixels also keeps out the copy below.
  if (window.storeLock == nullptr) window.storeLock = std::make_shared<std::mutex>();
  auto store = std::make_shared<platform::Bitmap>(width, height, 32, false);
  store->pixelLock = window.storeLock;
  if (window.store != nullptr) {
    std::lock_guard pixels(*window.storeLock);
    int rows = std::min(height, window.store->Height());
    // 32 bits per pixel make 4 bytes. Going from 200x100 to 150x120 copies 100 rows of 600 bytes
    // each.
    int bytes = std::min(width, window.store->Width()) * 4;
    for (int y = 0; y < rows; ++y) std::memcpy(store->Row(y), window.store->Row(y), static_cast<std::size_t>(bytes));
  }
  window.store = std::move(store);
}

void NotePictureChangeLocked() { System().pictureChanges++; }

}  // namespace platform::windows

using namespace platform::windows;

// The desktop never gets smaller than 1024x768: a request for 800x600 yields exactly that minimum,
// while 1280x720 yields 1280x768.
void platform::SetDesktopSize(int width, int height) {
  std::lock_guard lock(System().lock);
  System().desktopWidth = std::max(1024, width);
  System().desktopHeight = std::max(768, height);
  NotePictureChangeLocked();
}

BOOL GetWindowRect(HWND handle, RECT* rect) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr || rect == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  std::shared_ptr<Window> top = TopLevelLocked(window);
  // The offset is relative to the top-level window, so that window's desktop position is added to
  // it. For a top-level itself the offset is zero.
  POINT offset = OffsetInTopLocked(*window);
  *rect =
      RECT{top->x + offset.x, top->y + offset.y, top->x + offset.x + window->width, top->y + offset.y + window->height};
  return TRUE;
}

BOOL GetClientRect(HWND handle, RECT* rect) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr || rect == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = ClientRectLocked(*window);
  return TRUE;
}

namespace {

// The desktop position of a window's client origin.
bool ClientOriginLocked(HWND handle, POINT* origin) {
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr) return false;
  std::shared_ptr<Window> top = TopLevelLocked(window);
  POINT offset = OffsetInTopLocked(*window);
  // The client origin is the sum of three parts: the top-level's desktop position, the window's
  // offset inside it and the window's own frame.
  RECT insets = InsetsLocked(*window);
  *origin = POINT{top->x + offset.x + insets.left, top->y + offset.y + insets.top};
  return true;
}

}  // namespace

// On failure the point keeps its value. ScreenToClient subtracts the same origin, so the two calls
// undo each other.
BOOL ClientToScreen(HWND handle, POINT* point) {
  std::lock_guard lock(System().lock);
  POINT origin;
  if (point == nullptr || !ClientOriginLocked(handle, &origin)) return FALSE;
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND handle, POINT* point) {
  std::lock_guard lock(System().lock);
  POINT origin;
  if (point == nullptr || !ClientOriginLocked(handle, &origin)) return FALSE;
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

// A null window stands for the desktop, with origin (0, 0). With origins (100, 50) and (30, 20)
// each point moves by (70, 30), and the same shift is returned with x in the low word and y in the
// high word. Zero may mean failure or simply that no shift was needed.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  std::lock_guard lock(System().lock);
  POINT fromOrigin{0, 0}, toOrigin{0, 0};
  if ((from != nullptr && !ClientOriginLocked(from, &fromOrigin)) ||
      (to != nullptr && !ClientOriginLocked(to, &toOrigin))) {
    return 0;
  }
  int dx = fromOrigin.x - toOrigin.x, dy = fromOrigin.y - toOrigin.y;
  for (UINT i = 0; points != nullptr && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

// Fills a temporary window record with the styles and asks InsetsLocked, so the answer agrees with
// the frame that real windows get. A rectangle of (0, 0, 200, 100) with a plain WS_BORDER grows to
// (-1, -1, 201, 101).
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (rect == nullptr) return FALSE;
  Window probe;
  // Scroll bars are taken out, so the caller's rectangle is not widened for them.
  probe.style = style & ~(WS_VSCROLL | WS_HSCROLL);
  probe.exStyle = exStyle;
  probe.id = menu ? 1 : 0;
  if (style & WS_CHILD) probe.id = 0;
  RECT insets = InsetsLocked(probe);
  *rect =
      RECT{rect->left - insets.left, rect->top - insets.top, rect->right + insets.right, rect->bottom + insets.bottom};
  return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

// Works in three steps: announce the proposed position, apply what the window's handler left of
// it, then report the result. The lock is held for the lookup and for the change, but not while
// messages are sent.
BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  WINDOWPOS position{handle, insertAfter, x, y, width, height, flags};
  bool topLevel;
  {
    std::lock_guard lock(System().lock);
    std::shared_ptr<Window> window = FindWindowLocked(handle);
    if (window == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    // Under these flags the caller's numbers are meaningless, so the handler is shown the current
    // values instead.
    if (flags & SWP_NOMOVE) position.x = window->x, position.y = window->y;
    if (flags & SWP_NOSIZE) position.cx = window->width, position.cy = window->height;
    topLevel = !(window->style & WS_CHILD);
  }
  // The handler receives a pointer to the local structure and can change position, size, order or
  // flags before they are applied.
  SendMessageA(handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
  {
    std::lock_guard lock(System().lock);
    // The window is looked up again because the handler may have destroyed it.
    std::shared_ptr<Window> window = FindWindowLocked(handle);
    if (window == nullptr) return FALSE;
    // Keeps the flags as the handler left them. The ones added to position.flags below serve the
    // final message, where they tell that position or size did not really change.
    UINT applied = position.flags;
    RECT before{window->x, window->y, window->x + window->width, window->y + window->height};
    bool wasVisible = (window->style & WS_VISIBLE) != 0;
    bool moved = !(applied & SWP_NOMOVE) && (position.x != window->x || position.y != window->y);
    bool sized = !(applied & SWP_NOSIZE) && (position.cx != window->width || position.cy != window->height);
    if (!moved) position.flags |= SWP_NOMOVE;
    if (!sized) position.flags |= SWP_NOSIZE;
    if (moved) window->x = position.x, window->y = position.y;
    if (sized) window->width = std::max(0, position.cx), window->height = std::max(0, position.cy);
    if (applied & SWP_SHOWWINDOW) window->style |= WS_VISIBLE;
    // With both flags set, hiding wins because it is applied last.
    if (applied & SWP_HIDEWINDOW) window->style &= ~WS_VISIBLE;
    bool reordered = false;
    if (!(applied & SWP_NOZORDER)) {
      std::vector<HWND>& siblings = SiblingListLocked(*window);
      HWND after = position.hwndInsertAfter;
      // There is no separate topmost layer in this list, so both values simply mean the front.
      if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) after = HWND_TOP;
      if (after != handle) {
        // The window is removed before the target is searched, as erasing shifts the later
        // entries. Moving A behind C in A, B, C, D leaves B, C, D and then gives B, C, A, D.
        std::erase(siblings, handle);
        auto place = siblings.begin();
        if (after == HWND_BOTTOM) {
          place = siblings.end();
        } else if (after != HWND_TOP) {
          auto found = std::find(siblings.begin(), siblings.end(), after);
          // A target that is not among the siblings puts the window at the front.
          place = found == siblings.end() ? siblings.begin() : found + 1;
        }
        siblings.insert(place, handle);
        reordered = true;
        // Raising a window may have put it above a dialog that blocks it, so the order is
        // corrected at once.
        if (topLevel) KeepModalsAboveLocked();
      }
    }
    bool visible = (window->style & WS_VISIBLE) != 0;
    if (sized) {
      // The store must have its new size before anything repaints into it.
      SizeStoreLocked(*window);
      InvalidateWholeLocked(*window, true);
      // Where the window did not reach before, its children have never been drawn (a grown store holds
      // nothing there): they paint there too.
      platform::Region grown =
          platform::Region(RECT{0, 0, window->width, window->height})
              .Subtract(platform::Region(RECT{0, 0, before.right - before.left, before.bottom - before.top}));
      RECT insets = InsetsLocked(*window);
      // The grown strip was measured from the window's corner, while invalidation takes client
      // coordinates. Widening from 100 to 120 with a left inset of 3 turns the strip 100 to 120
      // into 97 to 117.
      grown.Offset(-insets.left, -insets.top);
      if (!grown.Empty()) InvalidateUncoveredLocked(*window, grown);
    } else if (visible && !wasVisible) {
      InvalidateWholeLocked(*window, true);
      // Direct children are marked too, so that they draw along with a parent that has just
      // appeared.
      for (HWND child : window->children) {
        if (std::shared_ptr<Window> record = FindWindowLocked(child)) InvalidateWholeLocked(*record, true);
      }
    }
    // A child that moves, changes size or order, shows or hides uncovers part of its parent.
    if (!topLevel && (moved || sized || reordered || visible != wasVisible) && !(applied & SWP_NOREDRAW)) {
      // The old rectangle can be passed on unchanged, because a child's position is already in its
      // parent's client coordinates.
      if (std::shared_ptr<Window> parent = FindWindowLocked(window->parent)) {
        // Siblings below show through where the child was, so they repaint there too.
        InvalidateUncoveredLocked(*parent, platform::Region(before));
        if (visible) InvalidateWholeLocked(*window, true);
      }
    }
    NotePictureChangeLocked();
  }
  // Activation follows the caller's original flags, not the handler's edits: it needs a call that
  // may change the order, does not forbid activation and does not hide the window.
  if (topLevel && !(flags & (SWP_NOACTIVATE | SWP_NOZORDER)) && !(flags & SWP_HIDEWINDOW)) SetActiveWindow(handle);
  SendMessageA(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(window, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// The zeros are ignored because of the two flags. Since neither SWP_NOZORDER nor SWP_NOACTIVATE is
// given, a top-level window is also activated.
BOOL BringWindowToTop(HWND window) { return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// A null region removes the shape, and the window is a plain rectangle again. On success the
// handle is used up and the caller must not touch it afterwards; on failure it stays with the
// caller.
int SetWindowRgn(HWND handle, HRGN region, BOOL) {
  platform::Region* shape = platform::FindRegion(region);
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr || (region != nullptr && shape == nullptr)) return 0;
  window->hasShape = shape != nullptr;
  // The shape is copied before the region object is deleted below; the other way round would read
  // freed memory.
  window->shape = shape != nullptr ? *shape : platform::Region();
  if (region != nullptr) delete platform::ReleaseHandle(region);  // the system owns the region now
  if ((window->style & WS_CHILD) && window->parent != nullptr) {
    // Where the new shape leaves out, the parent and the siblings below show again.
    if (std::shared_ptr<Window> parent = FindWindowLocked(window->parent)) {
      InvalidateUncoveredLocked(
          *parent, platform::Region(RECT{window->x, window->y, window->x + window->width, window->y + window->height}));
    }
  }
  NotePictureChangeLocked();
  return 1;
}

// Copies the shape into the caller's region and tells its kind by the number of rectangles: none,
// one or several. A window without a shape gives ERROR and leaves the region as it was.
int GetWindowRgn(HWND handle, HRGN region) {
  platform::Region* out = platform::FindRegion(region);
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(handle);
  if (window == nullptr || out == nullptr || !window->hasShape) return ERROR;
  *out = window->shape;
  return out->Empty() ? NULLREGION : out->Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Walks from the front, so the first window that contains the point wins. A hole in a shaped
// window lets the point through to the one behind. Disabled windows still count here, unlike in
// the search among children.
HWND platform::windows::TopLevelAtLocked(POINT point) {
  for (HWND handle : System().topLevel) {
    std::shared_ptr<Window> window = FindWindowLocked(handle);
    if (window == nullptr || !(window->style & WS_VISIBLE) || (window->style & WS_MINIMIZE)) continue;
    int x = point.x - window->x, y = point.y - window->y;
    if (x < 0 || y < 0 || x >= window->width || y >= window->height || !ShapeContains(*window, x, y)) continue;
    return handle;
  }
  return nullptr;
}

namespace platform::windows {
namespace {

// Whether a top-level window is owned by another, directly or through owners of owners.
bool OwnedByLocked(HWND window, HWND owner) {
  // The owner is compared before climbing, so a direct owner matches in the first round. A window
  // does not count as owned by itself.
  for (std::shared_ptr<Window> up = FindWindowLocked(window); up != nullptr && up->owner != nullptr;
       up = FindWindowLocked(up->owner)) {
    if (up->owner == owner) return true;
  }
  return false;
}

}  // namespace

// Finds a visible modal dialog that keeps the given window from being used, or null. A dialog
// blocks its owner and whatever that owner owns. If a main window owns a dialog and a palette,
// both the main window and the palette get the dialog as answer, while the dialog itself gets
// null.
HWND BlockingModalLocked(HWND top) {
  std::shared_ptr<Window> window = FindWindowLocked(top);
  // Popup menus and tooltips float above everything.
  if (window == nullptr || (window->exStyle & WS_EX_TOPMOST)) return nullptr;
  for (HWND handle : System().topLevel) {
    std::shared_ptr<Window> modal = FindWindowLocked(handle);
    if (modal == nullptr || !modal->modal || !(modal->style & WS_VISIBLE)) continue;
    std::shared_ptr<Window> owner = FindWindowLocked(modal->owner);
    // A dialog blocks just as long as its owner is disabled; once the owner is enabled again, the
    // flag alone has no effect.
    if (owner == nullptr || !(owner->style & WS_DISABLED)) continue;
    // This test must come before the next one: a dialog and the windows it opened also belong to
    // the owner and would otherwise be blocked by the dialog itself.
    if (top == handle || OwnedByLocked(top, handle)) continue;
    if (top == owner->handle || OwnedByLocked(top, owner->handle)) return handle;
  }
  return nullptr;
}

void KeepModalsAboveLocked() {
  std::vector<HWND>& order = System().topLevel;
  // Each pass lifts one dialog; nested dialogs may need one pass each.
  for (std::size_t pass = 0; pass < order.size(); ++pass) {
    bool lifted = false;
    for (std::size_t at = 0; at < order.size() && !lifted; ++at) {
      const HWND blocked = order[at];
      const HWND modal = BlockingModalLocked(blocked);
      if (modal == nullptr) continue;
      // The blocked window is above its dialog: the dialog and what it owns go just above it, in their order.
      std::vector<HWND> group;
      // The group is collected before anything is erased, so its members keep their relative
      // order.
      for (HWND handle : order) {
        if (handle == modal || OwnedByLocked(handle, modal)) group.push_back(handle);
      }
      for (HWND handle : group) std::erase(order, handle);
      // Erasing has shifted the positions, so the blocked window is searched again by handle. It
      // is never part of the group, since a dialog does not block itself or what it owns.
      const auto place = std::find(order.begin(), order.end(), blocked);
      order.insert(place, group.begin(), group.end());
      lifted = true;
    }
    if (!lifted) return;
    NotePictureChangeLocked();
  }
}

}  // namespace platform::windows

// Marking a dialog can raise it right here, provided it is already visible and its owner disabled,
// as BlockingModalLocked requires. Clearing the mark leaves the order as it is.
void platform::SetModalWindow(HWND handle, bool modal) {
  std::lock_guard lock(System().lock);
  if (std::shared_ptr<Window> window = FindWindowLocked(handle)) window->modal = modal;
  if (modal) KeepModalsAboveLocked();
}

HWND platform::windows::WindowAtLocked(POINT point) {
  std::shared_ptr<Window> top = FindWindowLocked(TopLevelAtLocked(point));
  if (top == nullptr) return nullptr;
  RECT insets = InsetsLocked(*top);
  // The desktop point is turned into the top-level's client coordinates. If no child matches, the
  // search returns the top-level itself, so the result here is never null.
  return ChildAtLocked(top, POINT{point.x - top->x - insets.left, point.y - top->y - insets.top})->handle;
}

HWND WindowFromPoint(POINT point) {
  std::lock_guard lock(System().lock);
  return WindowAtLocked(point);
}

// Looks at direct children alone and, unlike WindowFromPoint, also finds hidden and disabled ones.
// A point inside the client area that hits no child gives the parent; a point outside it gives
// null.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
  std::lock_guard lock(System().lock);
  std::shared_ptr<Window> window = FindWindowLocked(parent);
  if (window == nullptr) return nullptr;
  RECT client = ClientRectLocked(*window);
  if (point.x < 0 || point.y < 0 || point.x >= client.right || point.y >= client.bottom) return nullptr;
  for (HWND handle : window->children) {
    std::shared_ptr<Window> child = FindWindowLocked(handle);
    if (child == nullptr) continue;
    int x = point.x - child->x, y = point.y - child->y;
    if (x >= 0 && y >= 0 && x < child->width && y < child->height && ShapeContains(*child, x, y)) return handle;
  }
  return parent;
}

// The frame sizes come from the same constants as InsetsLocked, so layouts computed from them
// match the real frames. An index not listed gives 0.
int GetSystemMetrics(int index) {
  std::lock_guard lock(System().lock);
  const WindowSystem& system = System();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
      return system.desktopWidth;
    case SM_CYSCREEN:
    case SM_CYMAXIMIZED:
      return system.desktopHeight;
    // The height left for a client area under a caption, so the caption comes off; the width above
    // has nothing to lose.
    case SM_CYFULLSCREEN:
      return system.desktopHeight - platform::kCaptionHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return platform::kScrollBarWidth;
    case SM_CYCAPTION:
      return platform::kCaptionHeight;
    case SM_CYSMCAPTION:
      return platform::kToolCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return platform::kDialogFrame;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return platform::kSizingBorder;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CYMENU:
      return platform::kMenuBarHeight;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    default:
      return 0;
  }
}

// The size and flag arguments are ignored. Each query needs a non-null target of the right type
// and answers FALSE without one, as does an unlisted action.
BOOL SystemParametersInfoA(UINT action, UINT, void* value, UINT) {
  switch (action) {
    // No part of the desktop is set aside, so the work area equals the whole screen.
    case SPI_GETWORKAREA: {
      if (value == nullptr) return FALSE;
      std::lock_guard lock(System().lock);
      *static_cast<RECT*>(value) = RECT{0, 0, System().desktopWidth, System().desktopHeight};
      return TRUE;
    }
    case SPI_GETKEYBOARDDELAY:  // 0-3 in quarter seconds past the first: 500 ms
      if (value != nullptr) *static_cast<int*>(value) = 1;
      return value != nullptr;
    case SPI_GETKEYBOARDSPEED:  // 0-31, 31 is about 30 repeats a second
      if (value != nullptr) *static_cast<DWORD*>(value) = 31;
      return value != nullptr;
    case SPI_GETSCREENSAVEACTIVE:
      if (value != nullptr) *static_cast<BOOL*>(value) = FALSE;
      return value != nullptr;
    // The request is accepted but nothing is stored, so the matching query goes on answering
    // FALSE.
    case SPI_SETSCREENSAVEACTIVE:
      return TRUE;
    default:
      return FALSE;
  }
}
