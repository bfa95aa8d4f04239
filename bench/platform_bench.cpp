// Benchmarks of the display's hot paths: compositing a full desktop and colour-keyed sprite blits.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/gdi_draw.h"
#include "platform/message_queue.h"
#include "platform/surface.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"

namespace {

LRESULT FilledProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongA(window, GWL_USERDATA)));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Ten top-level windows over the whole 1024 x 768 desktop: one covering it, nine overlapping ones with
// frames and captions, one of them shaped by a region; each frame composites all of them and copies the
// result into a presentation buffer, as the display hands it to the screen.
void ComposeAndPresentDesktop(benchmark::State& state) {
  WNDCLASSA description{};
  description.lpfnWndProc = FilledProc;
  description.lpszClassName = "HalvoranBenchWindow";
  RegisterClassA(&description);
  std::vector<HWND> windows;
  windows.push_back(CreateWindowExA(0, "HalvoranBenchWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr,
                                    nullptr, nullptr, nullptr));
  for (int i = 0; i < 9; ++i) {
    windows.push_back(CreateWindowExA(0, "HalvoranBenchWindow", "window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40 + i * 60,
                                      30 + i * 45, 420, 320, nullptr, nullptr, nullptr, nullptr));
  }
  for (std::size_t i = 0; i < windows.size(); ++i) {
    SetWindowLongA(windows[i], GWL_USERDATA, static_cast<LONG_PTR>(RGB(20 * i, 255 - 20 * i, 128)));
  }
  SetWindowRgn(windows[5], CreateEllipticRgn(0, 0, 420, 320), FALSE);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  platform::Bitmap desktop(1024, 768, 32, false);
  std::vector<std::uint8_t> presented(desktop.ByteSize());
  for (auto _ : state) {
    platform::ComposeDesktop(desktop);
    std::memcpy(presented.data(), desktop.Bits(), presented.size());
    benchmark::DoNotOptimize(presented.data());
  }
  state.SetItemsProcessed(state.iterations());
  for (HWND window : windows) DestroyWindow(window);
  UnregisterClassA("HalvoranBenchWindow", nullptr);
}
BENCHMARK(ComposeAndPresentDesktop)->Unit(benchmark::kMicrosecond);

// 2000 sprites of 48 x 36 with a magenta key (a border and a hole) drawn into a 1024 x 768 surface.
void ColourKeyedSprites(benchmark::State& state) {
  auto format = static_cast<platform::PixelFormat>(state.range(0));
  platform::Surface target(1024, 768, format);
  platform::Surface sprite(48, 36, format);
  sprite.Fill(nullptr, RGB(255, 0, 255));
  RECT body{4, 4, 44, 32};
  sprite.Fill(&body, RGB(40, 120, 200));
  RECT hole{20, 14, 28, 22};
  sprite.Fill(&hole, RGB(255, 0, 255));
  sprite.SetColorKey(sprite.PixelValueOf(RGB(255, 0, 255)));
  std::vector<POINT> places;
  unsigned seed = 12345;
  for (int i = 0; i < 2000; ++i) {
    seed = seed * 1103515245u + 12345u;
    int x = static_cast<int>((seed >> 8) % (1024 + 48)) - 24;
    seed = seed * 1103515245u + 12345u;
    int y = static_cast<int>((seed >> 8) % (768 + 36)) - 18;
    places.push_back(POINT{x, y});
  }
  for (auto _ : state) {
    for (const POINT& place : places) target.BltFast(place.x, place.y, sprite, nullptr, platform::kBltFastSrcColorKey);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(ColourKeyedSprites)
    ->Arg(static_cast<int>(platform::PixelFormat::kXrgb8888))
    ->Arg(static_cast<int>(platform::PixelFormat::kRgb565))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
