// Benchmark of surface blits between formats and stretched: a 1024 x 768 picture copied whole, plain and keyed.
#include <benchmark/benchmark.h>

#include "platform/gdi_types.h"
#include "platform/surface.h"

namespace {

// The source in the format of the first argument copied into a surface in the format of the second; the
// third asks for the source's colour key.
void BlitBetweenFormats(benchmark::State& state) {
  const auto sourceFormat = static_cast<platform::PixelFormat>(state.range(0));
  const auto targetFormat = static_cast<platform::PixelFormat>(state.range(1));
  const bool keyed = state.range(2) != 0;
  platform::Surface source(1024, 768, sourceFormat), target(1024, 768, targetFormat);
  source.Fill(nullptr, RGB(40, 120, 200));
  const RECT hole{100, 100, 900, 600};
  source.Fill(&hole, RGB(255, 0, 255));
  source.SetColorKey(source.PixelValueOf(RGB(255, 0, 255)));
  for (auto _ : state) {
    target.BltFast(0, 0, source, nullptr, keyed ? platform::kBltFastSrcColorKey : platform::kBltFastNoColorKey);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1024 * 768);
}
BENCHMARK(BlitBetweenFormats)
    ->Args({static_cast<int>(platform::PixelFormat::kRgb565), static_cast<int>(platform::PixelFormat::kXrgb8888), 0})
    ->Args({static_cast<int>(platform::PixelFormat::kRgb565), static_cast<int>(platform::PixelFormat::kXrgb8888), 1})
    ->Args({static_cast<int>(platform::PixelFormat::kXrgb8888), static_cast<int>(platform::PixelFormat::kRgb565), 0})
    ->Unit(benchmark::kMicrosecond);

// The same-format stretched copy: a 512 x 384 source doubled onto the surface.
void StretchedBlit(benchmark::State& state) {
  const auto format = static_cast<platform::PixelFormat>(state.range(0));
  platform::Surface source(512, 384, format), target(1024, 768, format);
  source.Fill(nullptr, RGB(40, 120, 200));
  for (auto _ : state) {
    target.Blt(nullptr, source, nullptr, false);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1024 * 768);
}
BENCHMARK(StretchedBlit)
    ->Arg(static_cast<int>(platform::PixelFormat::kXrgb8888))
    ->Arg(static_cast<int>(platform::PixelFormat::kRgb565))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
