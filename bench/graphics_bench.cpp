// Benchmarks of the graphics manager: a blit of every tile of a 128 x 128 map at 48 pixels, keyed, from
// the terrain sheet into the back buffer, on surfaces and in GDI mode.
#include <benchmark/benchmark.h>

#include <string>

#include "lib/graphics.h"
#include "lib/window.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"

namespace {

constexpr int kMapSide = 128;
constexpr int kTile = 48;
constexpr int kScreenWidth = 1024, kScreenHeight = 768;

void BlitEveryTileOfTheMap(benchmark::State& state, bool gdi) {
  WNDCLASSA description{};
  description.lpfnWndProc = DefWindowProcA;
  description.lpszClassName = "HalvoranGraphicsBench";
  RegisterClassA(&description);
  HWND handle = CreateWindowExA(0, "HalvoranGraphicsBench", "", WS_POPUP | WS_VISIBLE, 0, 0, kScreenWidth,
                                kScreenHeight, nullptr, nullptr, nullptr, nullptr);
  tqCWindow window("HalvoranGraphicsBench", nullptr, 0);
  window.window = handle;
  platform::SurfaceDeviceFaults faults;
  faults.noDevice = gdi;
  platform::InjectSurfaceDeviceFaults(faults);
  {
    tqCGraphics graphics(&window, false, false);
    graphics.CreateScreen(&window, 1, kScreenWidth, kScreenHeight);
    std::string sheet = std::string(HALVORAN_GAME_DIR) + "/bmp/land48_base.bmp";
    graphics.AddImageWithKey(sheet.c_str(), 1, RGB(255, 0, 255));
    int columns = graphics.GetImage(1)->GetWidth() / kTile;
    // Hex columns overlap by a quarter of a tile and every other column is half a tile lower; the map is
    // wrapped into the back buffer so that every blit lands whole.
    int across = (kScreenWidth - kTile) / (kTile * 3 / 4), down = (kScreenHeight - kTile * 3 / 2) / kTile;
    for (auto _ : state) {
      for (int row = 0; row < kMapSide; ++row) {
        for (int column = 0; column < kMapSide; ++column) {
          int terrain = (row * 7 + column * 3) % columns;
          RECT cell{terrain * kTile, 0, terrain * kTile + kTile, kTile};
          POINT at{(column % across) * (kTile * 3 / 4), (row % down) * kTile + (column & 1) * (kTile / 2)};
          graphics.BltImage(0, at, 1, cell, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
        }
      }
      benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMapSide * kMapSide);
  }
  platform::InjectSurfaceDeviceFaults({});
  window.window = nullptr;
  DestroyWindow(handle);
  UnregisterClassA("HalvoranGraphicsBench", nullptr);
}

void BlitEveryTileOnSurfaces(benchmark::State& state) { BlitEveryTileOfTheMap(state, false); }
void BlitEveryTileInGdiMode(benchmark::State& state) { BlitEveryTileOfTheMap(state, true); }

}  // namespace

BENCHMARK(BlitEveryTileOnSurfaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BlitEveryTileInGdiMode)->Unit(benchmark::kMillisecond);
