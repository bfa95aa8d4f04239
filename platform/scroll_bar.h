// Scroll bars: the SCROLLINFO calls for a window's own bars and for scroll-bar controls, their flat look, and
// the tracking of clicks on arrows, page areas and the thumb, reported as WM_HSCROLL and WM_VSCROLL.
#pragma once

#include "platform/gdi_types.h"
#include "platform/window_types.h"

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_LEFT = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_RIGHT = 7;
constexpr WORD SB_ENDSCROLL = 8;

constexpr UINT SIF_RANGE = 0x1;
constexpr UINT SIF_PAGE = 0x2;
constexpr UINT SIF_POS = 0x4;
constexpr UINT SIF_DISABLENOSCROLL = 0x8;
constexpr UINT SIF_TRACKPOS = 0x10;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

constexpr DWORD SBS_HORZ = 0x0;
constexpr DWORD SBS_VERT = 0x1;

constexpr UINT ESB_ENABLE_BOTH = 0;
constexpr UINT ESB_DISABLE_BOTH = 3;

constexpr UINT SBM_SETPOS = 0x00E0;
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;
constexpr UINT SBM_GETRANGE = 0x00E3;
constexpr UINT SBM_ENABLE_ARROWS = 0x00E4;
constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;
constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
constexpr UINT SBM_GETSCROLLINFO = 0x00EA;

struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// The page is kept within 0 and the range's size, the position within the minimum and the last position a
// full page can start at. A window bar whose range leaves nothing to scroll is hidden, unless
// SIF_DISABLENOSCROLL asks to keep it shown and disabled. Returns the position.
int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
int SetScrollPos(HWND window, int bar, int pos, BOOL redraw);  // the previous position
int GetScrollPos(HWND window, int bar);
BOOL SetScrollRange(HWND window, int bar, int min, int max, BOOL redraw);
BOOL GetScrollRange(HWND window, int bar, int* min, int* max);
BOOL ShowScrollBar(HWND window, int bar, BOOL show);
BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows);

namespace platform {

// The parts of a bar and where they lie along it (pixels from the bar's start).
enum class ScrollPart { kNone, kLineUp, kPageUp, kThumb, kPageDown, kLineDown };
struct ScrollLayout {
  int length = 0;      // the whole bar
  int arrow = 0;       // each arrow's length
  int thumbStart = 0;  // thumbLength 0: no thumb (nothing to scroll)
  int thumbLength = 0;
};
struct ScrollNumbers {
  int min = 0;
  int max = 0;
  unsigned page = 0;
  int pos = 0;
};
ScrollLayout LayOutScrollBar(int length, int thickness, const ScrollNumbers& numbers);
ScrollPart ScrollPartAt(const ScrollLayout& layout, int offset);
// The position a thumb starting at a pixel offset stands for.
int ScrollPosAt(const ScrollLayout& layout, const ScrollNumbers& numbers, int thumbStart);

// Draws a bar into a rectangle of a device context (arrows, track, thumb at the given position).
void DrawScrollBar(HDC dc, const RECT& rect, bool vertical, const ScrollNumbers& numbers, bool enabled);
// Draws the window's own bars into its window device context (called with the frame).
void DrawWindowScrollBars(HWND window, HDC windowDc);
// A press on a bar: repeats arrow and page clicks while the button is held, drags the thumb, and sends
// WM_VSCROLL/WM_HSCROLL (to the window for its own bars, to the parent for a control) ending with
// SB_ENDSCROLL. The screen point is where the button went down.
void TrackScrollBar(HWND window, int bar, POINT screen);
// Registers "ScrollBar" (once).
void RegisterScrollBarClass();

}  // namespace platform
