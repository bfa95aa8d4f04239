// Scroll bars of windows and scroll-bar controls: their numbers under the window-system lock, their drawing,
// and the loop that turns a held button into WM_HSCROLL/WM_VSCROLL messages.
#include "platform/scroll_bar.h"

#include <algorithm>
#include <mutex>

#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"
#include "platform/window_state.h"

using platform::windows::FindWindowLocked;
using platform::windows::ScrollBarState;
using platform::windows::System;

namespace {

// Timer id that TrackScrollBar sets on the tracked window itself, so a timer of that window with
// the same id would be replaced and then killed when the tracking ends.
constexpr UINT_PTR kRepeatTimer = 0xFEED;
// The first repeat waits longer than the later ones, so a short click on an arrow scrolls one step
// only.
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;

// While a thumb is dragged the picture follows trackPos, although pos still holds the value last
// set through SetScrollInfo. Drawing and hit-testing both go through here, so they agree on where
// the thumb is.
platform::ScrollNumbers NumbersOf(const ScrollBarState& state) {
  return {state.min, state.max, state.page, state.tracking ? state.trackPos : state.pos};
}

// The last position a full page can start at.
int LastPos(const ScrollBarState& state) {
  // A page of 0 or 1 leaves the whole range reachable. With max 99 and page 10 the span is 9 and
  // the last position 90; the result never drops below min, which std::clamp in SetScrollInfo
  // relies on.
  int span = state.page > 0 ? static_cast<int>(state.page) - 1 : 0;
  return std::max(state.min, state.max - span);
}

bool IsWindowBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

bool IsScrollBarControl(HWND window) {
  // The buffer holds the nine letters with room to spare. A longer class name is cut to 15
  // characters and still compares unequal, and a failed call leaves the name empty, so the answer
  // is false.
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  return std::string_view(name) == "ScrollBar";
}

void RedrawBar(HWND window, int bar) {
  if (bar == SB_CTL) {
    InvalidateRect(window, nullptr, TRUE);
    return;
  }
  // A window's own bars belong to its frame, so the whole frame is marked for redrawing and both
  // bars are drawn again, whichever one was named.
  std::lock_guard lock(System().lock);
  if (auto found = FindWindowLocked(window)) {
    found->frameDirty = true;
    platform::windows::NotePictureChangeLocked();
  }
}

// Changes the numbers of a bar; returns the new position, or nullopt-like -1 flag through ok.
template <typename Change>
bool ChangeBar(HWND window, int bar, Change change) {
  // Accepts SB_HORZ, SB_VERT and SB_CTL, which index scrollBars directly; SB_BOTH is refused, so
  // callers must split it. The result only tells whether the window and bar were found. The change
  // runs with the window-system lock held, so it should touch nothing but the state it is given;
  // readers also use it to take a copy.
  if (bar < SB_HORZ || bar > SB_CTL) return false;
  std::lock_guard lock(System().lock);
  auto found = FindWindowLocked(window);
  if (found == nullptr) return false;
  change(found->scrollBars[bar], found->style);
  return true;
}

}  // namespace

int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (info == nullptr) return 0;
  // SB_CTL numbers are stored only for windows whose class name is exactly the one
  // RegisterScrollBarClass registers.
  if (bar == SB_CTL && !IsScrollBarControl(window)) return 0;
  int pos = 0;
  // Only noted inside the lambda and acted on afterwards, because ShowScrollBar changes styles and
  // frame through window calls that must not run under the lock held by ChangeBar.
  bool hide = false, show = false;
  bool ok = ChangeBar(window, bar, [&](ScrollBarState& state, DWORD style) {
    if (info->fMask & SIF_RANGE) {
      state.min = info->nMin;
      // A maximum below the minimum collapses the range to the single value nMin.
      state.max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE) state.page = info->nPage;
    // The order matters: the page is capped by the new range, and the position is then clamped by
    // both. With range 0 to 99, page 10 and a requested position of 95, the stored and returned
    // position is 90. The clamp runs even without SIF_POS, since a smaller range or larger page
    // can push the old position out.
    auto size = static_cast<unsigned>(state.max - state.min + 1);
    state.page = std::min(state.page, size);
    if (info->fMask & SIF_POS) state.pos = info->nPos;
    state.pos = std::clamp(state.pos, state.min, LastPos(state));
    pos = state.pos;
    if (IsWindowBar(bar)) {
      DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
      // Nothing to scroll, as with range 0 to 9 and page 10: the last position is 0, equal to the
      // minimum.
      bool empty = LastPos(state) <= state.min;
      if (info->fMask & SIF_DISABLENOSCROLL) {
        state.arrowsDisabled = empty;
        show = !(style & bit);
      } else if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
        // Visibility is reconsidered only when the range or page is given, so a call with SIF_POS
        // alone never shows or hides the bar. Arrows disabled earlier, also by EnableScrollBar,
        // are enabled again here.
        state.arrowsDisabled = false;
        hide = empty && (style & bit);
        show = !empty && !(style & bit);
      }
    }
  });
  // A failure answers 0, which callers cannot tell apart from a real position of 0.
  if (!ok) return 0;
  // Showing or hiding recalculates the frame, so this happens even when the caller asked for no
  // redraw.
  if (hide || show) {
    ShowScrollBar(window, bar, show ? TRUE : FALSE);
  } else if (redraw) {
    RedrawBar(window, bar);
  }
  return pos;
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
  if (info == nullptr) return FALSE;
  // The numbers are copied under the lock and handed out after it is released. Fields not asked
  // for in fMask keep the caller's values.
  ScrollBarState copy;
  if (!ChangeBar(window, bar, [&](ScrollBarState& state, DWORD) { copy = state; })) return FALSE;
  if (info->fMask & SIF_RANGE) {
    info->nMin = copy.min;
    info->nMax = copy.max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = copy.page;
  if (info->fMask & SIF_POS) info->nPos = copy.pos;
  // Outside a drag there is no track position, so the ordinary one is given. During a drag this is
  // the full int, while the scroll message carries only 16 bits of it.
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = copy.tracking ? copy.trackPos : copy.pos;
  return TRUE;
}

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw) {
  int previous = GetScrollPos(window, bar);
  // Goes through SetScrollInfo, so the position is clamped there and may end up different from the
  // one passed.
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(window, bar, &info, redraw);
  return previous;
}

int GetScrollPos(HWND window, int bar) {
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int min, int max, BOOL redraw) {
  // The page is left out of the mask and so kept, though capped to the new range. For a window's
  // own bar, a range such as 0 to 0 also hides it.
  SCROLLINFO info{sizeof info, SIF_RANGE, min, max, 0, 0, 0};
  SetScrollInfo(window, bar, &info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* min, int* max) {
  SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(window, bar, &info)) return FALSE;
  if (min != nullptr) *min = info.nMin;
  if (max != nullptr) *max = info.nMax;
  return TRUE;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
  // A control is a window of its own, so it is shown or hidden as a whole; the window's own bars
  // exist only as style bits.
  if (bar == SB_CTL) return ShowWindow(window, show ? SW_SHOW : SW_HIDE), TRUE;
  DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL | WS_VSCROLL;
  auto style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  DWORD changed = show ? style | bits : style & ~bits;
  // Leaving early when the bits already match spares the window a needless frame recalculation.
  if (changed == style) return TRUE;
  SetWindowLongA(window, GWL_STYLE, static_cast<LONG_PTR>(changed));
  // Nothing moves or resizes; SWP_FRAMECHANGED alone makes the window work out its client area
  // again with or without the bar.
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows) {
  auto apply = [&](int one) {
    // The arrows share one flag, so a nonzero value disables the whole bar, thumb included.
    return ChangeBar(window, one, [&](ScrollBarState& state, DWORD) { state.arrowsDisabled = arrows != 0; });
  };
  bool ok = bar == static_cast<UINT>(SB_BOTH) ? apply(SB_HORZ) && apply(SB_VERT) : apply(static_cast<int>(bar));
  // One redraw is enough for SB_BOTH, because RedrawBar marks the whole frame.
  if (ok) RedrawBar(window, bar == static_cast<UINT>(SB_BOTH) ? SB_VERT : static_cast<int>(bar));
  return ok ? TRUE : FALSE;
}

platform::ScrollLayout platform::LayOutScrollBar(int length, int thickness, const ScrollNumbers& numbers) {
  ScrollLayout layout;
  layout.length = std::max(0, length);
  // On a bar shorter than two arrows they share its length: length 20 and thickness 16 give two
  // arrows of 10 and no track.
  layout.arrow = std::min(thickness, layout.length / 2);
  int track = layout.length - 2 * layout.arrow;
  int span = numbers.page > 0 ? static_cast<int>(numbers.page) - 1 : 0;
  int last = std::max(numbers.min, numbers.max - span);
  // The thumb stays at length 0 when nothing can scroll or the track is under 8 pixels; the
  // drawing and ScrollPartAt read that as no thumb.
  if (last <= numbers.min || track < 8) return layout;
  long long size = static_cast<long long>(numbers.max) - numbers.min + 1;
  // The thumb takes the page's share of the track. Length 200, thickness 16, range 0 to 99 and
  // page 10 give a track of 168 and a thumb of 168 * 10 / 100 = 16. Without a page it is as long
  // as the bar is thick. The products are computed in 64 bits because large ranges would overflow
  // an int.
  int thumb = numbers.page > 0 ? static_cast<int>(track * static_cast<long long>(numbers.page) / size) : thickness;
  thumb = std::clamp(thumb, std::min(8, track), track);
  int pos = std::clamp(numbers.pos, numbers.min, last);
  layout.thumbLength = thumb;
  // The thumb's free travel is spread over the reachable positions. In the example above, position
  // 45 of 90 gives 16 + 152 * 45 / 90 = 92.
  layout.thumbStart = layout.arrow + static_cast<int>(static_cast<long long>(track - thumb) * (pos - numbers.min) /
                                                      (last - numbers.min));
  return layout;
}

platform::ScrollPart platform::ScrollPartAt(const ScrollLayout& layout, int offset) {
  if (offset < 0 || offset >= layout.length) return ScrollPart::kNone;
  // Arrows are tested before the thumb, so they are found even on a bar without one, whose track
  // then answers kNone. With length 200, arrows of 16 and a thumb of 16 at 92, offsets 16 to 91
  // page up, 92 to 107 hit the thumb and 108 to 183 page down.
  if (offset < layout.arrow) return ScrollPart::kLineUp;
  if (offset >= layout.length - layout.arrow) return ScrollPart::kLineDown;
  if (layout.thumbLength == 0) return ScrollPart::kNone;
  if (offset < layout.thumbStart) return ScrollPart::kPageUp;
  if (offset >= layout.thumbStart + layout.thumbLength) return ScrollPart::kPageDown;
  return ScrollPart::kThumb;
}

int platform::ScrollPosAt(const ScrollLayout& layout, const ScrollNumbers& numbers, int thumbStart) {
  int span = numbers.page > 0 ? static_cast<int>(numbers.page) - 1 : 0;
  int last = std::max(numbers.min, numbers.max - span);
  // Inverse of the thumb placement in LayOutScrollBar. With 152 free pixels and 90 as the last
  // position, a thumb at 92 is offset 76 and gives 45, and one pixel further gives 46. No free
  // travel answers the minimum and avoids a division by zero.
  int free = layout.length - 2 * layout.arrow - layout.thumbLength;
  if (free <= 0 || last <= numbers.min) return numbers.min;
  int offset = std::clamp(thumbStart - layout.arrow, 0, free);
  // Rounded to the nearest position, so the thumb follows the cursor both ways.
  return numbers.min + static_cast<int>((static_cast<long long>(offset) * (last - numbers.min) + free / 2) / free);
}

namespace {

void DrawArrow(HDC dc, const RECT& box, bool vertical, bool forward, bool enabled) {
  FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
  RECT edge = box;
  DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
  int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  // A quarter of the shorter side, at least 1. In a 16 x 16 box at the origin the size is 4, and a
  // down arrow has its tip at (8, 11) and its base from (4, 6) to (12, 6).
  int size = std::max(1, std::min(box.right - box.left, box.bottom - box.top) / 4);
  POINT tip[3];
  if (vertical) {
    int dir = forward ? 1 : -1;
    tip[0] = {cx, cy + dir * size / 2 + (forward ? 1 : -1)};
    tip[1] = {cx - size, cy - dir * size / 2};
    tip[2] = {cx + size, cy - dir * size / 2};
  } else {
    int dir = forward ? 1 : -1;
    tip[0] = {cx + dir * size / 2 + (forward ? 1 : -1), cy};
    tip[1] = {cx - dir * size / 2, cy - size};
    tip[2] = {cx - dir * size / 2, cy + size};
  }
  HBRUSH brush = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  // Without a pen only the filled triangle appears; the old pen and brush go back afterwards so
  // that the caller's context is unchanged.
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Polygon(dc, tip, 3);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
}

}  // namespace

void platform::DrawScrollBar(HDC dc, const RECT& rect, bool vertical, const ScrollNumbers& numbers, bool enabled) {
  int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
  int thickness = vertical ? rect.right - rect.left : rect.bottom - rect.top;
  ScrollLayout layout = LayOutScrollBar(length, thickness, numbers);
  // Turns a stretch along the bar into a rectangle, so that one layout serves both directions.
  auto along = [&](int from, int to) {
    return vertical ? RECT{rect.left, rect.top + from, rect.right, rect.top + to}
                    : RECT{rect.left + from, rect.top, rect.left + to, rect.bottom};
  };
  RECT track = along(layout.arrow, layout.length - layout.arrow);
  FillRect(dc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
  if (layout.arrow > 0) {
    // The arrows are also greyed when there is no thumb, even on an enabled bar.
    DrawArrow(dc, along(0, layout.arrow), vertical, false, enabled && layout.thumbLength > 0);
    DrawArrow(dc, along(layout.length - layout.arrow, layout.length), vertical, true,
              enabled && layout.thumbLength > 0);
  }
  if (enabled && layout.thumbLength > 0) {
    RECT thumb = along(layout.thumbStart, layout.thumbStart + layout.thumbLength);
    FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
  }
}

namespace {

// Where a window's own bar lies, in window coordinates.
bool WindowBarRect(HWND window, int bar, RECT* rect, ScrollBarState* state, bool* enabled) {
  std::lock_guard lock(System().lock);
  auto found = FindWindowLocked(window);
  if (found == nullptr) return false;
  DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  // A bar without its style bit has no place, so it is neither drawn nor tracked; the outputs are
  // then left unset.
  if (!(found->style & bit)) return false;
  RECT insets = platform::windows::InsetsLocked(*found);
  // The insets end where the client area ends, and the bar takes the strip just outside that edge.
  int right = found->width - insets.right, bottom = found->height - insets.bottom;
  *rect = bar == SB_VERT ? RECT{right, insets.top, right + platform::kScrollBarWidth, bottom}
                         : RECT{insets.left, bottom, right, bottom + platform::kScrollBarWidth};
  *state = found->scrollBars[bar];
  *enabled = !(found->style & WS_DISABLED) && !state->arrowsDisabled;
  return true;
}

}  // namespace

void platform::DrawWindowScrollBars(HWND window, HDC windowDc) {
  for (int bar : {SB_VERT, SB_HORZ}) {
    RECT rect;
    ScrollBarState state;
    bool enabled;
    if (WindowBarRect(window, bar, &rect, &state, &enabled))
      DrawScrollBar(windowDc, rect, bar == SB_VERT, NumbersOf(state), enabled);
  }
  auto style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  RECT vertical, horizontal;
  ScrollBarState state;
  bool enabled;
  if ((style & WS_VSCROLL) && (style & WS_HSCROLL) && WindowBarRect(window, SB_VERT, &vertical, &state, &enabled) &&
      WindowBarRect(window, SB_HORZ, &horizontal, &state, &enabled)) {
    // With both bars shown, neither covers the square where they meet, so it is filled here.
    RECT corner{vertical.left, horizontal.top, vertical.right, horizontal.bottom};
    FillRect(windowDc, &corner, GetSysColorBrush(COLOR_BTNFACE));
  }
}

namespace {

struct BarPlace {
  RECT rect;  // window coordinates for a window bar, client coordinates for a control
  bool vertical;
  ScrollBarState state;
  bool enabled;
};

bool PlaceOf(HWND window, int bar, BarPlace* place) {
  if (bar == SB_CTL) {
    GetClientRect(window, &place->rect);
    place->vertical = (GetWindowLongA(window, GWL_STYLE) & SBS_VERT) != 0;
    place->enabled = IsWindowEnabled(window) != FALSE;
    bool ok = ChangeBar(window, bar, [&](ScrollBarState& state, DWORD) { place->state = state; });
    // Must follow the copy of the state, since the flag comes from it.
    place->enabled = place->enabled && !place->state.arrowsDisabled;
    return ok;
  }
  place->vertical = bar == SB_VERT;
  return WindowBarRect(window, bar, &place->rect, &place->state, &place->enabled);
}

// A screen point in the coordinates the bar's rectangle uses.
POINT LocalPoint(HWND window, int bar, POINT screen) {
  if (bar == SB_CTL) {
    ScreenToClient(window, &screen);
    return screen;
  }
  // A window bar's rectangle counts from the window's outer corner, not from its client area.
  RECT whole;
  GetWindowRect(window, &whole);
  return POINT{screen.x - whole.left, screen.y - whole.top};
}

void SetTracking(HWND window, int bar, bool tracking, int trackPos) {
  ChangeBar(window, bar, [&](ScrollBarState& state, DWORD) {
    state.tracking = tracking;
    state.trackPos = trackPos;
  });
  RedrawBar(window, bar);
}

}  // namespace

void platform::TrackScrollBar(HWND window, int bar, POINT screen) {
  BarPlace place;
  // A disabled bar ignores the press and sends nothing, not even SB_ENDSCROLL.
  if (!PlaceOf(window, bar, &place) || !place.enabled) return;
  HWND target = bar == SB_CTL ? GetParent(window) : window;
  LPARAM control = bar == SB_CTL ? reinterpret_cast<LPARAM>(window) : 0;
  UINT message = place.vertical ? WM_VSCROLL : WM_HSCROLL;
  int length = place.vertical ? place.rect.bottom - place.rect.top : place.rect.right - place.rect.left;
  int thickness = place.vertical ? place.rect.right - place.rect.left : place.rect.bottom - place.rect.top;
  auto offsetOf = [&](POINT point) {
    POINT local = LocalPoint(window, bar, point);
    return place.vertical ? local.y - place.rect.top : local.x - place.rect.left;
  };
  auto inBar = [&](POINT point) {
    POINT local = LocalPoint(window, bar, point);
    return PtInRect(&place.rect, local) != FALSE;
  };
  // This snapshot serves the whole drag, so the mapping from pixels to positions stays steady even
  // if the receiver changes the numbers meanwhile.
  ScrollNumbers numbers = NumbersOf(place.state);
  ScrollLayout layout = LayOutScrollBar(length, thickness, numbers);
  ScrollPart part = ScrollPartAt(layout, offsetOf(screen));
  if (part == ScrollPart::kNone) return;
  auto send = [&](WORD code, int pos) {
    // The message holds 16 bits of position: 70000 arrives as 4464. A receiver with a larger range
    // can ask GetScrollInfo for SIF_TRACKPOS during the drag.
    if (target != nullptr) SendMessageA(target, message, MAKEWPARAM(code, static_cast<WORD>(pos)), control);
  };
  WORD code = part == ScrollPart::kLineUp     ? SB_LINEUP
              : part == ScrollPart::kLineDown ? SB_LINEDOWN
              : part == ScrollPart::kPageUp   ? SB_PAGEUP
                                              : SB_PAGEDOWN;
  // Distance from the thumb's start to the cursor, kept through the drag so that the thumb does
  // not jump to the cursor.
  int grab = offsetOf(screen) - layout.thumbStart;
  int trackPos = numbers.pos;
  if (part == ScrollPart::kThumb) {
    SetTracking(window, bar, true, trackPos);
  } else {
    // The first step goes out at once; the timer only supplies the repeats.
    send(code, 0);
  }
  // Capture must be taken before the loop, whose condition ends the tracking as soon as another
  // window takes it.
  SetCapture(window);
  SetTimer(window, kRepeatTimer, kFirstRepeatMs, nullptr);
  MSG msg{};
  while (GetCapture() == window && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && msg.hwnd == window && msg.wParam == kRepeatTimer) {
      // Setting the same timer again replaces the long first delay with the short one.
      SetTimer(window, kRepeatTimer, kRepeatMs, nullptr);
      if (part == ScrollPart::kThumb) continue;
      POINT now;
      GetCursorPos(&now);
      // Leaving the bar only pauses the repeats; they go on when the cursor comes back.
      if (!inBar(now)) continue;
      // Page clicks stop once the thumb has reached the cursor.
      PlaceOf(window, bar, &place);
      ScrollLayout moved = LayOutScrollBar(length, thickness, NumbersOf(place.state));
      ScrollPart under = ScrollPartAt(moved, offsetOf(now));
      if (under == part) send(code, 0);
      continue;
    }
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
      if (part == ScrollPart::kThumb) {
        POINT now;
        GetCursorPos(&now);
        int pos = ScrollPosAt(layout, numbers, offsetOf(now) - grab);
        // A move that stays on the same position sends nothing, but the release is always
        // reported, with tracking switched off first.
        if (pos != trackPos || msg.message == WM_LBUTTONUP) {
          trackPos = pos;
          SetTracking(window, bar, msg.message != WM_LBUTTONUP, trackPos);
          send(msg.message == WM_LBUTTONUP ? SB_THUMBPOSITION : SB_THUMBTRACK, trackPos);
        }
      }
      if (msg.message == WM_LBUTTONUP) break;
      continue;
    }
    // Escape gives up the drag without SB_THUMBPOSITION, and the thumb returns to the stored
    // position.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  KillTimer(window, kRepeatTimer);
  // This loop has consumed the quit message, so it is posted again for the outer message loop to
  // end too.
  if (msg.message == WM_QUIT) PostQuitMessage(static_cast<int>(msg.wParam));
  if (GetCapture() == window) ReleaseCapture();
  // Covers the exits without a release, such as Escape or lost capture; otherwise the bar would
  // stay drawn at the track position.
  if (part == ScrollPart::kThumb) SetTracking(window, bar, false, 0);
  send(SB_ENDSCROLL, 0);
}

namespace {

LRESULT ScrollBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      ChangeBar(window, SB_CTL, [](ScrollBarState& state, DWORD) { state = ScrollBarState{0, 0}; });
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      BarPlace place;
      // BeginPaint and EndPaint run even when no place is found, since otherwise the area would
      // stay invalid and WM_PAINT would keep coming.
      if (PlaceOf(window, SB_CTL, &place))
        DrawScrollBar(dc, place.rect, place.vertical, NumbersOf(place.state), place.enabled);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      // Painting covers the whole client area, so erasing first would only cause flicker.
      return 1;
    case WM_ENABLE:
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The casts to short keep negative coordinates. TrackScrollBar takes a screen point and
      // returns only when the tracking is over.
      POINT point{static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                  static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
      ClientToScreen(window, &point);
      platform::TrackScrollBar(window, SB_CTL, point);
      return 0;
    }
    case SBM_SETPOS:
      return SetScrollPos(window, SB_CTL, static_cast<int>(wParam), static_cast<BOOL>(lParam));
    case SBM_GETPOS:
      return GetScrollPos(window, SB_CTL);
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      // Read before the range changes, because the new range may clamp the position.
      int previous = GetScrollPos(window, SB_CTL);
      SetScrollRange(window, SB_CTL, static_cast<int>(wParam), static_cast<int>(lParam), message == SBM_SETRANGEREDRAW);
      return previous;
    }
    case SBM_GETRANGE:
      return GetScrollRange(window, SB_CTL, reinterpret_cast<int*>(wParam), reinterpret_cast<int*>(lParam));
    case SBM_ENABLE_ARROWS:
      return EnableScrollBar(window, SB_CTL, static_cast<UINT>(wParam));
    case SBM_SETSCROLLINFO:
      return SetScrollInfo(window, SB_CTL, reinterpret_cast<LPCSCROLLINFO>(lParam), static_cast<BOOL>(wParam));
    case SBM_GETSCROLLINFO:
      return GetScrollInfo(window, SB_CTL, reinterpret_cast<LPSCROLLINFO>(lParam));
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

void platform::RegisterScrollBarClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // With this style the second of two quick presses arrives as WM_LBUTTONDBLCLK, which
    // ScrollBarProc handles like a press so that fast clicking loses no steps.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = ScrollBarProc;
    windowClass.lpszClassName = "ScrollBar";
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    platform::RegisterSystemClass(windowClass);
  });
}
