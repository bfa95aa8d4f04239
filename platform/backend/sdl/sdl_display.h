// The SDL display: one real window showing the virtual desktop, scaled by whole numbers and letterboxed,
// with mouse, keyboard and text input routed into the window system. SDL stays on the calling thread.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform::sdl {

// True when SDL's video can start here (a display server answers).
bool DisplayAvailable();

struct DisplayOptions {
  const char* title = "Halvoran";
  bool fullscreen = false;
};

// Runs on the process's main thread: opens the window, runs program on a second thread (which becomes the
// program's user-interface thread), pumps events and presents at up to 60 Hz until program returns, and
// answers its exit code. Closing the window, SIGTERM, SIGHUP and SIGINT ask the program: WM_CLOSE goes to its main
// window (the first visible top-level window without an owner). Alt+Enter toggles fullscreen (F1-F12 belong to the
// game's accelerators).
int RunDisplay(const DisplayOptions& options, const std::function<int()>& program);

// Asks the display's window to come to the front of the host's desktop (restored when minimised); from
// any thread, and nothing while no display runs.
void RaiseDisplayWindow();

// Gives the display's window its icon: a square picture (0x00RRGGBB, rows from the top) whose pixels of the key
// colour are transparent; from any thread, kept for a display that starts later.
void SetDisplayIcon(const std::vector<std::uint32_t>& pixels, std::uint32_t key);

}  // namespace platform::sdl
