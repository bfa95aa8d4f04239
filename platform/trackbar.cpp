// Trackbars: the thumb moves itself (by line, page, drag or key) within the range and then tells the parent
// with WM_HSCROLL or WM_VSCROLL; each move by the user ends with TB_ENDTRACK. Positions set by the program
// tell nothing. The background comes from the parent's WM_CTLCOLORSTATIC answer.
#include "platform/trackbar.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/control_support.h"
#include "platform/dialog.h"
#include "platform/gdi_draw.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_paint.h"

namespace platform {
namespace {

// Maps a range of numbers onto pixels and back, keeps the result in a TrackState per window and
// answers the control's messages from it. CentreOf turns a position into a pixel for drawing and
// hit testing, and PosAt turns a mouse pixel back into a position. TrackProc changes the state and
// invalidates; the picture follows when WM_PAINT reaches Paint. Moves by the user go through
// MoveTo before Tell, so a parent that asks TBM_GETPOS inside its scroll handler reads the new
// position. The range messages keep max at or above min, which the clamping relies on.
constexpr int kMargin = 8;       // from the ends of the control to the channel's ends
constexpr int kThumbWidth = 11;  // across the channel: 21
constexpr int kThumbLength = 21;
constexpr int kChannelOffset = 8;  // the channel's top (or left) from the control's edge

// The defaults agree with each other: page is a fifth of the range, the same rule the range
// messages apply.
struct TrackState {
  int min = 0;
  int max = 100;
  int pos = 0;
  int line = 1;
  int page = 20;
  int frequency = 1;
  std::vector<int> tics;
  bool dragging = false;
  int grab = 0;  // where the thumb was taken, from its centre
  bool focused = false;
};

TrackState& StateOf(HWND window) { return controls::StateOf<TrackState>(window); }
DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)); }
bool Vertical(HWND window) { return (StyleOf(window) & TBS_VERT) != 0; }

int Length(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return Vertical(window) ? client.bottom : client.right;
}

// The thumb's centre along the control for a position.
int CentreOf(HWND window, const TrackState& state, int pos) {
  // At least 1, so that PosAt, which uses the same span, never divides by zero in a control
  // shorter than its two margins.
  int span = std::max(1, Length(window) - 2 * kMargin);
  // An empty range would divide by zero below; the thumb then rests at the start of the channel.
  if (state.max <= state.min) return kMargin;
  // With a length of 216 the span is 200, so position 25 of 0..100 lands at 8 + 200 * 25 / 100 =
  // 58. The product is taken in 64 bits because a wide range times the span can pass the int
  // limit.
  return kMargin + static_cast<int>(static_cast<long long>(span) * (pos - state.min) / (state.max - state.min));
}

int PosAt(HWND window, const TrackState& state, int along) {
  int span = std::max(1, Length(window) - 2 * kMargin);
  // A mouse dragged past either end counts as being at that end, so the answer stays within
  // min..max.
  long long offset = std::clamp(along - kMargin, 0, span);
  // Half a span is added to round to the nearest position. With a span of 200 and a range of
  // 0..100, pixel 58 gives (50 * 100 + 100) / 200 = 25 and pixel 59 gives 26.
  return state.min + static_cast<int>((offset * (state.max - state.min) + span / 2) / span);
}

RECT ThumbRect(HWND window, const TrackState& state) {
  int centre = CentreOf(window, state, state.pos);
  // Works out as 8 - 8 + 2 = 2, so the thumb covers 2 to 23 across and overlaps the channel at 8
  // to 12.
  int across = kChannelOffset - (kThumbLength - 4) / 2 + 2;
  return Vertical(window) ? RECT{across, centre - kThumbWidth / 2, across + kThumbLength, centre + kThumbWidth / 2 + 1}
                          : RECT{centre - kThumbWidth / 2, across, centre + kThumbWidth / 2 + 1, across + kThumbLength};
}

RECT ChannelRect(HWND window) {
  int length = Length(window);
  return Vertical(window) ? RECT{kChannelOffset, kMargin, kChannelOffset + 4, length - kMargin}
                          : RECT{kMargin, kChannelOffset, length - kMargin, kChannelOffset + 4};
}

// The parent's handler runs before this returns. Only the two thumb codes carry a position, cut to
// 16 bits (-5 travels as 0xFFFB); for the other codes the parent has to ask with TBM_GETPOS.
void Tell(HWND window, WORD code, int pos) {
  HWND parent = GetParent(window);
  if (parent == nullptr) return;
  bool withPos = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
  SendMessageA(parent, Vertical(window) ? WM_VSCROLL : WM_HSCROLL,
               MAKEWPARAM(code, static_cast<WORD>(withPos ? pos : 0)), reinterpret_cast<LPARAM>(window));
}

void MoveTo(HWND window, TrackState& state, int pos) {
  pos = std::clamp(pos, state.min, state.max);
  if (pos != state.pos) {
    state.pos = pos;
    InvalidateRect(window, nullptr, TRUE);
  }
}

std::vector<int> TicPositions(HWND window, const TrackState& state) {
  std::vector<int> tics;
  DWORD style = StyleOf(window);
  if (style & TBS_NOTICKS) return tics;
  tics.push_back(state.min);
  if (style & TBS_AUTOTICKS) {
    for (int at = state.min + std::max(1, state.frequency); at < state.max; at += std::max(1, state.frequency))
      tics.push_back(at);
  } else {
    for (int at : state.tics) tics.push_back(at);
  }
  if (state.max > state.min) tics.push_back(state.max);
  return tics;
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  TrackState& state = StateOf(window);
  RECT client;
  GetClientRect(window, &client);
  HBRUSH background = controls::AskColours(window, dc, WM_CTLCOLORSTATIC);
  const LOGBRUSH* fill = BrushOf(background);
  // With no brush or a hollow one, the pixels already there are left as the background.
  if (fill != nullptr && fill->lbStyle != BS_NULL) FillRect(dc, &client, background);
  RECT channel = ChannelRect(window);
  FillRect(dc, &channel, GetSysColorBrush(COLOR_WINDOW));
  DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
  bool vertical = Vertical(window);
  RECT thumb = ThumbRect(window, state);
  // The tics hang off the thumb's far edge, so the rectangle is needed even under TBS_NOTHUMB: 2 +
  // 21 + 2 puts them at 25.
  int ticAt = vertical ? thumb.right + 2 : thumb.bottom + 2;
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  for (int tic : TicPositions(window, state)) {
    int centre = CentreOf(window, state, tic);
    if (vertical) {
      MoveToEx(dc, ticAt, centre, nullptr);
      LineTo(dc, ticAt + 3, centre);
    } else {
      MoveToEx(dc, centre, ticAt, nullptr);
      LineTo(dc, centre, ticAt + 3);
    }
  }
  SelectObject(dc, oldPen);
  if (!(StyleOf(window) & TBS_NOTHUMB)) {
    FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
  }
  if (state.focused) FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
  EndPaint(window, &paint);
}

int Along(HWND window, LPARAM lParam) {
  POINT point = controls::PointOfParam(lParam);
  return Vertical(window) ? point.y : point.x;
}

LRESULT TrackProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TrackState& state = StateOf(window);
  auto value = static_cast<int>(lParam);
  switch (message) {
    case TBM_GETPOS:
      return state.pos;
    case TBM_GETRANGEMIN:
      return state.min;
    case TBM_GETRANGEMAX:
      return state.max;
    case TBM_SETPOS:
      MoveTo(window, state, value);
      return 0;
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
      if (message == TBM_SETRANGE) {
        // The words are read as signed, so a range such as -5..5 survives the packing.
        state.min = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        state.max = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
      } else if (message == TBM_SETRANGEMIN) {
        state.min = value;
      } else {
        state.max = value;
      }
      // A minimum set above the maximum drags the maximum up with it, and a maximum set below the
      // minimum is raised to it.
      state.max = std::max(state.min, state.max);
      // Any range message replaces the page size, so TBM_SETPAGESIZE has to come after the range.
      // 0..100 gives 20, 0..3 gives 1.
      state.page = std::max(1, (state.max - state.min) / 5);
      state.pos = std::clamp(state.pos, state.min, state.max);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case TBM_SETTICFREQ:
      state.frequency = std::max(1, static_cast<int>(wParam));
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case TBM_SETTIC:
      // The ends are refused because TicPositions adds them itself.
      if (value <= state.min || value >= state.max) return FALSE;
      state.tics.push_back(value);
      std::sort(state.tics.begin(), state.tics.end());
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case TBM_GETTIC: {
      auto index = static_cast<std::size_t>(wParam);
      // Indexes only the tics set by TBM_SETTIC, in ascending order, while TBM_GETNUMTICS also
      // counts the ends and the automatic ones.
      return index < state.tics.size() ? state.tics[index] : -1;
    }
    case TBM_CLEARTICS:
      state.tics.clear();
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case TBM_GETNUMTICS:
      return static_cast<LRESULT>(TicPositions(window, state).size());
    case TBM_SETPAGESIZE: {
      int previous = state.page;
      state.page = value;
      return previous;
    }
    case TBM_GETPAGESIZE:
      return state.page;
    case TBM_SETLINESIZE: {
      int previous = state.line;
      state.line = value;
      return previous;
    }
    case TBM_GETLINESIZE:
      return state.line;
    case TBM_GETTHUMBRECT:
      if (lParam != 0) *reinterpret_cast<RECT*>(lParam) = ThumbRect(window, state);
      return 0;
    case TBM_GETCHANNELRECT:
      if (lParam != 0) *reinterpret_cast<RECT*>(lParam) = ChannelRect(window);
      return 0;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased; Paint fills it with the parent's brush.
      return 1;
    case WM_SIZE:
    case WM_ENABLE:
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(window);
      int along = Along(window, lParam);
      int centre = CentreOf(window, state, state.pos);
      // Taken for page clicks too, since WM_LBUTTONUP sends TB_ENDTRACK only while this window
      // holds the capture.
      SetCapture(window);
      // Only the distance along the control counts: up to 5 pixels either side of the centre takes
      // the thumb, wherever the press is across it.
      if (std::abs(along - centre) <= kThumbWidth / 2) {
        state.dragging = true;
        state.grab = along - centre;
        return 0;
      }
      bool before = along < centre;
      MoveTo(window, state, state.pos + (before ? -state.page : state.page));
      Tell(window, before ? TB_PAGEUP : TB_PAGEDOWN, 0);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (state.dragging) {
        // Taking off the grab keeps the thumb from jumping: taken 3 pixels past its centre, it
        // still centres 3 pixels behind the mouse.
        int pos = PosAt(window, state, Along(window, lParam) - state.grab);
        // Several pixels can round to one position; the parent hears of it once.
        if (pos != state.pos) {
          MoveTo(window, state, pos);
          Tell(window, TB_THUMBTRACK, state.pos);
        }
      }
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != window) return 0;
      // Copied before the flag is cleared, as it decides whether TB_THUMBPOSITION goes out ahead
      // of TB_ENDTRACK.
      bool dragged = state.dragging;
      state.dragging = false;
      ReleaseCapture();
      if (dragged) Tell(window, TB_THUMBPOSITION, state.pos);
      Tell(window, TB_ENDTRACK, 0);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // When the capture goes elsewhere the drag ends where it stands, and the parent is told
      // nothing.
      state.dragging = false;
      return 0;
    case WM_KEYDOWN: {
      WORD code;
      int pos;
      switch (wParam) {
        case VK_LEFT:
        case VK_UP:
          code = TB_LINEUP;
          pos = state.pos - state.line;
          break;
        case VK_RIGHT:
        case VK_DOWN:
          code = TB_LINEDOWN;
          pos = state.pos + state.line;
          break;
        case VK_PRIOR:
          code = TB_PAGEUP;
          pos = state.pos - state.page;
          break;
        case VK_NEXT:
          code = TB_PAGEDOWN;
          pos = state.pos + state.page;
          break;
        case VK_HOME:
          code = TB_TOP;
          pos = state.min;
          break;
        case VK_END:
          code = TB_BOTTOM;
          pos = state.max;
          break;
        default:
          return 0;
      }
      MoveTo(window, state, pos);
      // Sent even when the thumb already stood at the end and did not move.
      Tell(window, code, 0);
      return 0;
    }
    case WM_KEYUP:
      if (wParam == VK_LEFT || wParam == VK_UP || wParam == VK_RIGHT || wParam == VK_DOWN || wParam == VK_PRIOR ||
          wParam == VK_NEXT || wParam == VK_HOME || wParam == VK_END)
        Tell(window, TB_ENDTRACK, 0);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      state.focused = message == WM_SETFOCUS;
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE:
      // Keeps a dialog from using the arrow keys to move between its controls.
      return DLGC_WANTARROWS;
    case WM_NCDESTROY:
      // The state reference taken at the top is dead from here on, so nothing after this may use
      // it.
      controls::FreeState<TrackState>(window);
      return DefWindowProcA(window, message, wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

void RegisterTrackbarClass() {
  static std::once_flag once;
  std::call_once(once, [] { controls::RegisterControlClass("msctls_trackbar32", TrackProc, 0); });
}

}  // namespace platform
