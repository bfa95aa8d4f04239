// Window moves fitted to the desktop's work area.
#include "lib/window.h"
#include "lib/work_area.h"
#include "platform/window_geometry.h"

int tqCWindow::MoveInWorkArea(int left, int top, int moveWidth, int moveHeight, BOOL repaint, int mode) {
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  const bool moved = FitToWorkArea(area, mode, left, top, moveWidth, moveHeight);
  MoveWindow(window, left, top, moveWidth, moveHeight, repaint);
  return moved ? 1 : 0;
}
