// Pixel buffers of the picture generator: plain RGB images with a colour key, made from Cairo surfaces.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kMagenta{255, 0, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlack{0, 0, 0};

// An opaque picture; pixels that Cairo left transparent hold the key colour.
struct Image {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  Image() = default;
  Image(int w, int h, Rgb fill) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
  Rgb& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  const Rgb& at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  // Copies the rectangle (sx, sy, w, h) of another image to (dx, dy).
  void Blit(const Image& from, int sx, int sy, int w, int h, int dx, int dy);
};

// Converts an ARGB surface: alpha of at least half becomes the un-premultiplied colour, less becomes the key.
// Opaque pixels that happen to equal the key are moved one step off it, so that only intended pixels are keyed.
Image FromSurface(cairo_surface_t* surface, Rgb key);

// A Cairo ARGB surface with its context, released together.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  Image ToImage(Rgb key) const { return FromSurface(surface_, key); }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace artgen
