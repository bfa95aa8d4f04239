// The program-drawn scroll bar: range and position, the thumb window and its drag, clicks and the repeat timer.
#include "lib/scroll_control.h"

#include <algorithm>

#include "lib/bitmap.h"
#include "lib/dc.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_paint.h"

namespace {

// The system's keyboard repeat settings as timer intervals: the delay in four steps of a quarter second
// from 250 ms, the speed in 32 steps from about 2.5 to about 30 repeats a second.
UINT RepeatDelayMs() {
  // This value stands if the system call fails and gives 500 ms. Settings 0 to 3 give 250 to 1000
  // ms.
  UINT setting = 1;
  SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, &setting, 0);
  return (std::min(setting, 3u) + 1) * 250;
}

UINT RepeatIntervalMs() {
  DWORD setting = 31;
  SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &setting, 0);
  // Setting 0 gives 2.5 repeats a second, or 400 ms; setting 31 gives 30, which is cut to 33 ms.
  // Larger values count as 31.
  const double perSecond = 2.5 + std::min<DWORD>(setting, 31) * 27.5 / 31.0;
  return static_cast<UINT>(1000.0 / perSecond);
}

}  // namespace

tqCScrollControl::tqCScrollControl(tqCWindow* parentObject, int controlId, int left, int top, int controlWidth,
                                   int controlHeight, BYTE barOrientation)
    : tqCWindow("TQCSCROLL_CONTROL", parentObject, controlId), orientation(barOrientation) {
  // WS_CLIPCHILDREN keeps the bar's own painting off the thumb, which is a separate window on top
  // of it.
  style = (style & ~(WS_VISIBLE | WS_BORDER)) | WS_CLIPCHILDREN;
  x = left;
  y = top;
  width = controlWidth;
  height = controlHeight;
  tqCWindow::Create();
}

void tqCScrollControl::SetThumb(tqCScrollControlThumb* thumbObject) {
  thumb = thumbObject;
  // No valid position yet: with a range starting at 0, the next SetPos counts as a change and
  // places the thumb.
  position = -1;
  minimum = maximum = page = 0;
}

RECT tqCScrollControl::ThumbRect() const {
  RECT rect{};
  // Without a thumb window the rectangle is empty, so ThumbCoordinate and ThumbLength both give 0.
  if (thumb == nullptr || thumb->window == nullptr) return rect;
  GetWindowRect(thumb->window, &rect);
  POINT topLeft{rect.left, rect.top};
  POINT bottomRight{rect.right, rect.bottom};
  ScreenToClient(window, &topLeft);
  ScreenToClient(window, &bottomRight);
  return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

int tqCScrollControl::ThumbCoordinate() const {
  const RECT rect = ThumbRect();
  return Horizontal() ? rect.left : rect.top;
}

int tqCScrollControl::ThumbLength() const {
  const RECT rect = ThumbRect();
  return Horizontal() ? rect.right - rect.left : rect.bottom - rect.top;
}

// Moves along one axis and pins the other to the track's edge. The thumb must exist; SetPos and
// DragThumb check that before calling.
void tqCScrollControl::MoveThumbTo(int coordinate) {
  const int thumbX = Horizontal() ? coordinate : track.left;
  const int thumbY = Horizontal() ? track.top : coordinate;
  SetWindowPos(thumb->window, nullptr, thumbX, thumbY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void tqCScrollControl::SetRange(int newMinimum, int newMaximum, int newPage) {
  const tqCScrollRange range = MakeScrollRange(newMinimum, newMaximum, newPage);
  // Compared after MakeScrollRange has corrected the values, so different arguments that come to
  // the same range also change nothing.
  if (range.minimum == minimum && range.maximum == maximum && range.page == page) return;
  minimum = range.minimum;
  maximum = range.maximum;
  page = range.page;
  const int length = ScrollThumbLength(range, TrackLength());
  if (thumb != nullptr) {
    // Across the track the edges are subtracted without the 1 that TrackLength adds: a track from
    // 0 to 24 gives a thumb 24 wide.
    const int across = Horizontal() ? track.bottom - track.top : track.right - track.left;
    SetWindowPos(thumb->window, nullptr, 0, 0, Horizontal() ? length : across, Horizontal() ? across : length,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  const int old = position;
  // The old position may lie elsewhere on the new scale. Clearing it first gets SetPos past its
  // test for an unchanged position, and notify 0 keeps the parent from being told.
  position = -1;
  SetPos(old, 0);
}

void tqCScrollControl::SetPos(int newPosition, int notify) {
  const int old = position;
  position = ClampScrollPosition(Range(), newPosition);
  // The position is compared after clamping, so a step beyond either end posts nothing.
  if (notify == 1 && position != old) {
    PostMessageA(GetParent(window), TQM_ScrollPosition, static_cast<WPARAM>(id), position);
  }
  if (thumb == nullptr) return;
  const int coordinate = TrackStart() + ScrollThumbOffset(Range(), position, TrackLength(), ThumbLength());
  // An unchanged position leaves the thumb where it is. After a drag it may stand between the
  // exact places of two positions, and a parent that sets the same position again does not make it
  // jump.
  if (coordinate == ThumbCoordinate() || position == old) return;
  MoveThumbTo(coordinate);
}

// Works from pixels to position, the reverse of SetPos. The thumb follows the pointer pixel by
// pixel, while the parent hears only when the position changes, so on a long track several moves
// can pass without a message.
void tqCScrollControl::DragThumb(int delta) {
  if (thumb == nullptr) return;
  const int length = ThumbLength();
  const int current = ThumbCoordinate();
  const int coordinate = ClampThumbCoordinate(current + delta, TrackStart(), TrackEnd(), length);
  if (coordinate == current) return;
  MoveThumbTo(coordinate);
  const int dragged = ScrollPositionAt(Range(), coordinate, TrackStart(), TrackEnd(), length);
  if (dragged != position) {
    position = dragged;
    PostMessageA(GetParent(window), TQM_ScrollPosition, static_cast<WPARAM>(id), position);
  }
}

int tqCScrollControl::StepOf(int timerId) const {
  const int pageStep = ScrollPageStep(Range());
  switch (timerId) {
    case 1:
      return -1;
    case 2:
      return 1;
    case 3:
      return -pageStep;
    case 4:
      return pageStep;
    default:
      return 0;
  }
}

void tqCScrollControl::StopRepeat() {
  if (repeatTimer != 0) KillTimer(window, static_cast<UINT_PTR>(repeatTimer));
  repeatTimer = 0;
}

void tqCScrollControl::OnLButtonDown(int clickX, int clickY) {
  // Capture brings the button's release here even when the pointer has left the bar, and OnTimer
  // takes it as the sign that the button is still held.
  SetCapture(window);
  StopRepeat();
  const int along = Horizontal() ? clickX : clickY;
  int timerId;
  if (along < TrackStart()) {
    timerId = 1;
  } else if (along > TrackEnd()) {
    // TrackEnd itself still belongs to the track, so only coordinates beyond it count as the
    // arrow.
    timerId = 2;
  } else {
    if (thumb == nullptr) return;
    // A press on the thumb goes to the thumb's own window, so one arriving here lies before or
    // after it.
    timerId = along < ThumbCoordinate() ? 3 : 4;
  }
  // The first step is taken at once; the timer then waits the longer delay before OnTimer goes on
  // at the repeat interval.
  SetPos(position + StepOf(timerId), 1);
  repeatTimer = timerId;
  SetTimer(window, static_cast<UINT_PTR>(timerId), RepeatDelayMs(), nullptr);
}

void tqCScrollControl::OnTimer() {
  // Saved first, because StopRepeat sets repeatTimer to 0. The id also fixes the direction: the
  // pointer's place is not looked at again while the button is held.
  const int timerId = repeatTimer;
  StopRepeat();
  // Ends the repeat when capture has gone, including for a timer message that was already queued
  // when the button came up.
  if (GetCapture() != window) return;
  SetPos(position + StepOf(timerId), 1);
  repeatTimer = timerId;
  SetTimer(window, static_cast<UINT_PTR>(timerId), RepeatIntervalMs(), nullptr);
}

void tqCScrollControl::OnLButtonUp() {
  ReleaseCapture();
  StopRepeat();
}

int tqCScrollControl::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      if (background != nullptr) {
        tqCDC(dc).DrawBitmap(0, 0, *background, 0, 0, client.right, client.bottom);
      } else {
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      }
      EndPaint(window, &paint);
      return 1;
    }
    case WM_ERASEBKGND: {
      RECT update;
      // Without a background the message is left unhandled and WM_PAINT fills the bar black.
      if (background == nullptr || !GetUpdateRect(window, &update, FALSE)) return 0;
      tqCDC(reinterpret_cast<HDC>(message.wParam))
          .DrawBitmap(update.left, update.top, *background, update.left, update.top, update.right, update.bottom);
      // Keeps the area due for WM_PAINT; FALSE asks for no further erasing.
      InvalidateRect(window, &update, FALSE);
      message.result = 1;
      return 1;
    }
    case WM_LBUTTONDOWN:
      // The casts through short keep the sign of coordinates, which are negative left of or above
      // the client area.
      OnLButtonDown(static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam)));
      return 1;
    case WM_TIMER:
      OnTimer();
      return 1;
    case WM_LBUTTONUP:
      OnLButtonUp();
      return 1;
    case WM_DESTROY:
      // The timer is stopped while the window still exists; returning 0 leaves the message open to
      // further handling.
      StopRepeat();
      return 0;
    default:
      return 0;
  }
}

tqCScrollControlThumb::tqCScrollControlThumb(tqCScrollControl* parentObject, int left, int top, int thumbWidth,
                                             int thumbHeight, BYTE thumbOrientation)
    : tqCWindow("TQCSCROLL_CONTROL_THUMB", parentObject, 0), orientation(thumbOrientation) {
  style &= ~WS_BORDER;
  x = left;
  y = top;
  width = thumbWidth;
  height = thumbHeight;
  tqCWindow::Create();
}

void tqCScrollControlThumb::Draw(HDC dc) {
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

int tqCScrollControlThumb::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_LBUTTONDOWN: {
      SetCapture(window);
      POINT point{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
      // Dragging moves this window, so client coordinates would shift under a resting pointer.
      // Screen coordinates do not.
      ClientToScreen(window, &point);
      dragCoordinate = orientation == kScrollHorizontal ? point.x : point.y;
      return 1;
    }
    case WM_MOUSEMOVE:
      // Only a drag that began on the thumb counts: it needs both the capture and the held button.
      if (GetCapture() == window && (message.wParam & MK_LBUTTON) != 0) {
        POINT point{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
        ClientToScreen(window, &point);
        const int now = orientation == kScrollHorizontal ? point.x : point.y;
        const int delta = now - dragCoordinate;
        // Each delta is measured from the last move and not from the press, so DragThumb can add
        // it to the thumb's present place.
        dragCoordinate = now;
        // With a parent of another type the cast gives null and the drag moves nothing.
        if (auto* control = dynamic_cast<tqCScrollControl*>(parent)) control->DragThumb(delta);
      }
      return 1;
    case WM_LBUTTONUP:
      ReleaseCapture();
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      Draw(dc);
      EndPaint(window, &paint);
      return 1;
    }
    case WM_ERASEBKGND: {
      RECT update;
      if (!GetUpdateRect(window, &update, FALSE)) InvalidateRect(window, nullptr, FALSE);
      HDC dc = GetDC(window);
      Draw(dc);
      ReleaseDC(window, dc);
      return 1;
    }
    default:
      return 0;
  }
}
