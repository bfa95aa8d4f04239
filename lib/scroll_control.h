// The scroll bar the program draws itself: a window with a track, arrows and a separate thumb window that
// the user drags; every change of position is posted to the parent.
#pragma once

#include "lib/scroll_geometry.h"
#include "lib/window.h"
#include "platform/gdi_types.h"

class tqCBitmap;
class tqCScrollControlThumb;

// Posted to the parent: wParam the control's id, lParam the new position.
constexpr UINT TQM_ScrollPosition = WM_USER + 104;

constexpr BYTE kScrollHorizontal = 1;

class tqCScrollControl : public tqCWindow {
 public:
  // Made at once, hidden: its owner sets the track, range and position and then shows it.
  tqCScrollControl(tqCWindow* parent, int id, int left, int top, int controlWidth, int controlHeight, BYTE orientation);

  void SetThumb(tqCScrollControlThumb* thumbObject);
  void SetRange(int minimum, int maximum, int page);
  void SetPos(int position, int notify);
  // Moves the thumb by delta pixels along the track, as a drag does, and reports a changed position.
  void DragThumb(int delta);
  int GetPos() const { return position; }

  int OnMessage(tqCMessage& message) override;

  tqCBitmap* background = nullptr;  // not owned; null draws black
  tqCScrollControlThumb* thumb = nullptr;
  RECT track{};  // the thumb's travel in client coordinates, both edges included
  int minimum = 0;
  int maximum = 0;
  int page = 0;
  int position = -1;
  int repeatTimer = 0;  // 1 back one, 2 on one, 3 back a page, 4 on a page; 0 when none runs
  BYTE orientation;

 private:
  bool Horizontal() const { return orientation == kScrollHorizontal; }
  int TrackStart() const { return Horizontal() ? track.left : track.top; }
  int TrackEnd() const { return Horizontal() ? track.right : track.bottom; }
  int TrackLength() const { return TrackEnd() - TrackStart() + 1; }
  tqCScrollRange Range() const { return tqCScrollRange{minimum, maximum, page}; }
  // The thumb's rectangle in the control's client coordinates.
  RECT ThumbRect() const;
  int ThumbCoordinate() const;
  int ThumbLength() const;
  void MoveThumbTo(int coordinate);
  // The step of a repeat timer's id.
  int StepOf(int timerId) const;
  void StopRepeat();
  void OnLButtonDown(int clickX, int clickY);
  void OnTimer();
  void OnLButtonUp();
};

class tqCScrollControlThumb : public tqCWindow {
 public:
  tqCScrollControlThumb(tqCScrollControl* parent, int left, int top, int thumbWidth, int thumbHeight, BYTE orientation);

  int OnMessage(tqCMessage& message) override;
  // Paints the thumb; the base fills it black.
  virtual void Draw(HDC dc);

  int dragCoordinate = 0;  // the pointer's last screen coordinate along the axis
  BYTE orientation;
};
