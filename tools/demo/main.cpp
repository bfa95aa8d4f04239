// halvoran-demo: the platform layer's demonstration window on the SDL display, and the check of an X server
// screenshot of it.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/backend/sdl/sdl_display.h"
#include "tools/demo/demo_window.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--check-xwd") == 0) {
    std::string problems = CheckDemoScreenshot(argv[2]);
    if (!problems.empty()) {
      std::fprintf(stderr, "halvoran-demo: the screenshot is wrong:\n%s", problems.c_str());
      return 1;
    }
    std::printf("halvoran-demo: the screenshot shows the window correctly\n");
    return 0;
  }
  if (argc != 3 || std::strcmp(argv[1], "--report") != 0) {
    std::fprintf(stderr, "usage: halvoran-demo --report FILE | --check-xwd FILE\n");
    return 2;
  }
  if (!platform::sdl::DisplayAvailable()) {
    std::fprintf(stderr, "halvoran-demo: no display\n");
    return 1;
  }
  std::string report = argv[2];
  return platform::sdl::RunDisplay(platform::sdl::DisplayOptions{}, [&] { return RunDemoProgram(report); });
}
