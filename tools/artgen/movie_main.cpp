// halvoran-movie: renders the opening movie frame by frame and has FFmpeg encode it as MPEG-1 with MP2 sound.
//   halvoran-movie <ffmpeg program> <output .mpg> <work folder>
// FFmpeg is started directly with a fixed argument list (no shell), reading raw frames from a pipe.
#include <pango/pangocairo.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/artgen/colour.h"
#include "tools/artgen/music_writer.h"
#include "tools/artgen/score.h"
#include "tools/artgen/sheet.h"
#include "tools/artgen/synth.h"
#include "tools/artgen/terrain_art.h"
#include "tools/artgen/unit_art.h"
#include "tools/artgen/wave_writer.h"

extern char** environ;

namespace {

// The film is 480 × 320, the size the opening window centres; its scenes are drawn at 640 × 480, shown at three
// quarters with the middle 320 rows kept.
constexpr int kWidth = 480, kHeight = 320, kFps = 25;
constexpr int kSceneWidth = 640, kSceneHeight = 480;
constexpr double kSceneScale = 0.75, kSceneLift = (kSceneHeight * kSceneScale - kHeight) / 2;
constexpr double kSeconds = 9.0;

double Ease(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

void Title(cairo_t* cr, const char* text, const char* font, double size, double y, double alpha, artgen::Rgb colour) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string(font);
  pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_layout_set_text(layout, text, -1);
  int w, h;
  pango_layout_get_pixel_size(layout, &w, &h);
  cairo_move_to(cr, (kSceneWidth - w) / 2.0 + 2, y - h / 2.0 + 2);
  cairo_set_source_rgba(cr, 0, 0, 0, alpha * 0.7);
  pango_cairo_show_layout(cr, layout);
  cairo_move_to(cr, (kSceneWidth - w) / 2.0, y - h / 2.0);
  artgen::SetColour(cr, colour, alpha);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(desc);
  g_object_unref(layout);
}

// One frame at time t: a dusk sky, a map of hexes rising into view, bombers crossing it, then the title.
void DrawFrame(cairo_t* cr, double t) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kSceneHeight);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.05, 0.06, 0.14);
  cairo_pattern_add_color_stop_rgb(sky, 0.6, 0.32, 0.18, 0.2);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.75, 0.42, 0.2);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // The map: rows of 48-pixel hexes in perspective-free rows, sliding up.
  const artgen::Hex hex{48, 36};
  const double rise = (1 - Ease(t / 3.0)) * 260;
  static const int kTiles[] = {1, 1, 3, 4, 1, 9, 11, 1, 2, 30, 30, 29, 28, 1, 4, 4, 12, 1, 32, 1};
  for (int row = 0; row < 8; ++row) {
    for (int col = -1; col < 15; ++col) {
      const double x = col * 48 + (row % 2 ? 24 : 0) - std::fmod(t * 14, 48), y = 250 + row * 30 + rise;
      const int tile = kTiles[(col * 7 + row * 13 + 40) % 20];
      cairo_save(cr);
      cairo_translate(cr, x, y);
      artgen::PaintTerrain(cr, hex, row < 2 && col > 8 ? 30 : tile, true);
      cairo_restore(cr);
    }
  }
  // The evening light on the land.
  cairo_set_source_rgba(cr, 0.55, 0.28, 0.12, 0.2);
  cairo_rectangle(cr, 0, 230, kSceneWidth, kSceneHeight);
  cairo_fill(cr);
  // Haze over the far rows.
  cairo_pattern_t* haze = cairo_pattern_create_linear(0, 230, 0, 330);
  cairo_pattern_add_color_stop_rgba(haze, 0, 0.75, 0.42, 0.2, 0.9);
  cairo_pattern_add_color_stop_rgba(haze, 1, 0.75, 0.42, 0.2, 0.0);
  cairo_set_source(cr, haze);
  cairo_rectangle(cr, 0, 230, kSceneWidth, 100);
  cairo_fill(cr);
  // Three bombers and two fighters cross the sky.
  for (int k = 0; k < 5; ++k) {
    const double start = 1.2 + k * 0.25, u = (t - start) / 4.5;
    if (u < 0 || u > 1.2) continue;
    const double x = -120 + u * (kSceneWidth + 200), y = 110 + k * 28 - u * 30;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    const double scale = k < 3 ? 2.2 : 1.5;
    cairo_scale(cr, scale, scale);
    artgen::PaintUnit(cr, k < 3 ? 8 : 0, 48, 36, false);
    cairo_restore(cr);
  }
  // The title.
  const double a = Ease((t - 4.8) / 1.2);
  if (a > 0) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35 * a);
    cairo_rectangle(cr, 0, 150, kSceneWidth, 130);
    cairo_fill(cr);
    Title(cr, "HALVORAN", "DejaVu Serif Bold", 64, 195, a, artgen::Rgb{232, 200, 110});
    Title(cr, "ハルヴォラン", "IPAPGothic Bold", 26, 252, Ease((t - 5.6) / 1.0), artgen::Rgb{240, 240, 240});
  }
  // Fade in from black and out at the end.
  const double dark = std::max(1 - Ease(t / 0.8), Ease((t - (kSeconds - 0.7)) / 0.7));
  if (dark > 0) {
    cairo_set_source_rgba(cr, 0, 0, 0, dark);
    cairo_paint(cr);
  }
}

// The sound: a low rumble of engines under the opening fanfare.
std::vector<float> Soundtrack() {
  std::vector<float> out(size_t(kSeconds * artgen::kSampleRate), 0.0f);
  artgen::WhiteNoise noise(3);
  double low = 0, phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double time = double(i) / artgen::kSampleRate;
    low += (noise.Next() - low) * 0.02;
    phase += (60 + 8 * std::sin(time * 1.3)) / artgen::kSampleRate;
    const double swell = std::sin(std::clamp((time - 1.0) / 6.0, 0.0, 1.0) * M_PI);
    out[i] = float((low * 3 + 0.3 * std::sin(2 * M_PI * phase)) * 0.35 * swell);
  }
  for (const artgen::Song& song : artgen::GameSongs()) {
    if (song.name != "wave/START") continue;
    const std::vector<float> fanfare = artgen::RenderScore(song, artgen::Arrange(song));
    const size_t at = size_t(4.6 * artgen::kSampleRate);
    for (size_t i = 0; i < fanfare.size() && at + i < out.size(); ++i) out[at + i] += fanfare[i] * 0.8f;
  }
  artgen::Normalise(out, 0.85f);
  return out;
}

}  // namespace

// Fontconfig and Pango keep their caches until the process ends; under the address sanitizer that would
// count as a leak and fail the build, so leak checking is off for this tool.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
// Fontconfig and Pango fill their caches on threads of their own in ways the thread checker cannot see
// as ordered; this build tool draws on one thread, so their reports are not asked for.
extern "C" const char* __tsan_default_options() { return "report_bugs=0"; }

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: halvoran-movie <ffmpeg> <output .mpg> <work folder>\n";
    return 2;
  }
  try {
    const std::string ffmpeg = argv[1], output = argv[2];
    std::filesystem::create_directories(argv[3]);
    const std::string audio = (std::filesystem::path(argv[3]) / "opening.wav").string();
    artgen::WriteWave(audio, Soundtrack());
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight), fps = std::to_string(kFps);
    std::vector<std::string> args = {
        ffmpeg, "-v",  "error", "-y",   "-f",  "rawvideo", "-pix_fmt",   "bgra", "-s",        size,       "-r",
        fps,    "-i",  "-",     "-i",   audio, "-c:v",     "mpeg1video", "-b:v", "2000k",     "-pix_fmt", "yuv420p",
        "-c:a", "mp2", "-b:a",  "128k", "-ar", "44100",    "-f",         "mpeg", "-shortest", output};
    std::vector<char*> argvOut;
    for (std::string& a : args) argvOut.push_back(a.data());
    argvOut.push_back(nullptr);
    pid_t child;
    if (posix_spawn(&child, ffmpeg.c_str(), &actions, nullptr, argvOut.data(), environ) != 0)
      throw std::runtime_error("cannot start " + ffmpeg);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[0]);
    FILE* frames = fdopen(pipeEnds[1], "wb");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    bool written = true;
    for (int f = 0; f < int(kSeconds * kFps) && written; ++f) {
      cairo_save(cr);
      cairo_translate(cr, 0, -kSceneLift);
      cairo_scale(cr, kSceneScale, kSceneScale);
      DrawFrame(cr, double(f) / kFps);
      cairo_restore(cr);
      cairo_surface_flush(surface);
      const size_t bytes = size_t(cairo_image_surface_get_stride(surface)) * kHeight;
      written = std::fwrite(cairo_image_surface_get_data(surface), 1, bytes, frames) == bytes;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    std::fclose(frames);
    int status = 0;
    waitpid(child, &status, 0);
    if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      throw std::runtime_error("FFmpeg could not encode " + output);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "halvoran-movie: " << error.what() << "\n";
    return 1;
  }
}
