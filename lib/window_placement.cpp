// Window placements in the settings file and moves fitted to the desktop's work area.
#include "platform/window_placement.h"

#include <string>

#include "lib/file.h"
#include "lib/window.h"
#include "lib/work_area.h"
#include "platform/window_geometry.h"

namespace {

// Stores a window's placement as six integer keys, reads it back, and moves windows within the
// work area. SavePlacement and RestorePlacement both go through PlacementKey, so their field names
// must match letter for letter.
constexpr const char* kPlacementSection = "WindowInfo";

// One placement key: the window's name followed by the field.
struct PlacementKey {
  // The name "Main" with the field "WindowPosLeft" makes the key "MainWindowPosLeft", so several
  // windows can share the section.
  PlacementKey(const char* name, const char* field) : key(std::string(name) + field) {}
  int Read() const { return tqCProfile(kPlacementSection, key.c_str()).ReadInt(-1); }
  void Write(int value) const { tqCProfile(kPlacementSection, key.c_str()).WriteInt(value); }
  std::string key;
};

}  // namespace

int tqCWindow::MoveInWorkArea(int left, int top, int moveWidth, int moveHeight, BOOL repaint, int mode) {
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  const bool moved = FitToWorkArea(area, mode, left, top, moveWidth, moveHeight);
  // Runs whether or not the fit changed anything; the return value reports only the fit.
  MoveWindow(window, left, top, moveWidth, moveHeight, repaint);
  return moved ? 1 : 0;
}

void tqCWindow::SavePlacement(const char* name) {
  WINDOWPLACEMENT placement{};
  // GetWindowPlacement requires the length to be set beforehand.
  placement.length = sizeof placement;
  GetWindowPlacement(window, &placement);
  PlacementKey(name, "WindowZoomed").Write(placement.showCmd == SW_SHOWMAXIMIZED ? 1 : 0);
  PlacementKey(name, "WindowIconic").Write(placement.showCmd == SW_SHOWMINIMIZED ? 1 : 0);
  // The normal rectangle is the one used when neither zoomed nor iconic, so a window saved
  // maximised still knows its smaller size.
  PlacementKey(name, "WindowPosLeft").Write(placement.rcNormalPosition.left);
  PlacementKey(name, "WindowPosTop").Write(placement.rcNormalPosition.top);
  PlacementKey(name, "WindowPosRight").Write(placement.rcNormalPosition.right);
  PlacementKey(name, "WindowPosBottom").Write(placement.rcNormalPosition.bottom);
}

void tqCWindow::RestorePlacement(const char* name, bool withSize, bool show) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  placement.showCmd = SW_SHOWNORMAL;
  bool allFound = true;
  auto read = [&](const char* field) {
    const int value = PlacementKey(name, field).Read();
    // One missing key is enough to give up the whole stored placement.
    if (value == -1) allFound = false;
    return value;
  };
  if (read("WindowZoomed") == 1) placement.showCmd = SW_SHOWMAXIMIZED;
  // Read after the zoomed key, so iconic wins if both are 1.
  if (read("WindowIconic") == 1) placement.showCmd = SW_SHOWMINIMIZED;
  placement.rcNormalPosition.left = read("WindowPosLeft");
  placement.rcNormalPosition.top = read("WindowPosTop");
  if (withSize) {
    placement.rcNormalPosition.right = read("WindowPosRight");
    placement.rcNormalPosition.bottom = read("WindowPosBottom");
  } else {
    RECT current{};
    GetWindowRect(window, &current);
    // Only the current size is used: a stored left of 100 and a window now spanning 50 to 450 give
    // a right edge of 500.
    placement.rcNormalPosition.right = placement.rcNormalPosition.left + (current.right - current.left);
    placement.rcNormalPosition.bottom = placement.rcNormalPosition.top + (current.bottom - current.top);
  }
  if (allFound) {
    // Hiding replaces a zoomed or iconic state, but the rectangle is still applied.
    if (!show) placement.showCmd = SW_HIDE;
    SetWindowPlacement(window, &placement);
  } else {
    ShowWindow(window, show ? SW_SHOW : SW_HIDE);
  }
}
