// The application object's services that need no window: the executable's path and folder, and the main window.
#include "lib/app_core.h"

#include <atomic>

#include "platform/files.h"

namespace {
std::atomic<HWND> mainWindow{nullptr};
}

void tqCApp::GetModulePath(std::string& path) {
  char buffer[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, buffer, MAX_PATH - 1);
  path = buffer;
}

void tqCApp::GetModuleFolder(std::string& folder) {
  std::string path;
  GetModulePath(path);
  char drive[_MAX_DRIVE] = {};
  char dir[_MAX_DIR] = {};
  _splitpath(path.c_str(), drive, dir, nullptr, nullptr);
  folder = std::string(drive) + dir;
}

HWND tqCApp::GetMainWindowHandle() { return mainWindow.load(); }

void tqCApp::SetMainWindowHandle(HWND window) { mainWindow.store(window); }
