// The application object's services that need no window: the executable's path and folder, and the main window.
#pragma once

#include <string>

#include "platform/win_types.h"

class tqCApp {
 public:
  // The executable's full path (at most 259 bytes).
  static void GetModulePath(std::string& path);
  // Drive and folder of the executable's path, ending with a separator.
  static void GetModuleFolder(std::string& folder);

  // The main window that ownerless message boxes are modal to; null until one exists.
  static HWND GetMainWindowHandle();
  static void SetMainWindowHandle(HWND window);
};
