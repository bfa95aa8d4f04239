// Pixel buffers of the picture generator.
#include "tools/artgen/image.h"

#include <algorithm>
#include <stdexcept>

namespace artgen {

// Clips pixel by pixel against both images, so the rectangle may hang over any edge or start at
// negative coordinates. Key-coloured pixels are copied like the rest.
void Image::Blit(const Image& from, int sx, int sy, int w, int h, int dx, int dy) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (sx + x < 0 || sy + y < 0 || sx + x >= from.width || sy + y >= from.height) continue;
      if (dx + x < 0 || dy + y < 0 || dx + x >= width || dy + y >= height) continue;
      at(dx + x, dy + y) = from.at(sx + x, sy + y);
    }
  }
}

Image FromSurface(cairo_surface_t* surface, Rgb key) {
  // Finishes pending drawing before the pixels are read directly.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  Image image(w, h, key);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const unsigned a = p >> 24;
      if (a < 128) continue;
      // Undoes the premultiplication with rounding: alpha 128 and channel 64 give (64 * 255 + 64)
      // / 128 = 128. The test above rules out division by zero.
      auto channel = [a](unsigned c) { return uint8_t(std::min(255u, (c * 255 + a / 2) / a)); };
      Rgb c{channel((p >> 16) & 255), channel((p >> 8) & 255), channel(p & 255)};
      // Only red moves, by one: magenta becomes (254, 0, 255). A red of 0 goes up to 1, as going
      // down would wrap to 255.
      if (c == key) c.r = uint8_t(c.r == 0 ? 1 : c.r - 1);
      image.at(x, y) = c;
    }
  }
  return image;
}

Canvas::Canvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), cr_(cairo_create(surface_)) {
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot make a picture");
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

}  // namespace artgen
