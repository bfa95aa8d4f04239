// The contact sheet: the map art at 48 pixels by day and by night, units in several country colours.
#include <pango/pangocairo.h>

#include <cstdio>
#include <map>
#include <stdexcept>

#include "tools/artgen/building_art.h"
#include "tools/artgen/catalogue.h"
#include "tools/artgen/colour.h"
#include "tools/artgen/terrain_art.h"
#include "tools/artgen/unit_art.h"

namespace artgen {
namespace {

// Paints a part of an image at (x, y), the key colour left out.
void Put(cairo_t* cr, const Image& image, int sx, int sy, int w, int h, double x, double y, Rgb key,
         const std::function<Rgb(Rgb)>& tint = nullptr) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  const int stride = cairo_image_surface_get_stride(s) / 4;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      Rgb p = image.at(sx + i, sy + j);
      if (p == key) {
        data[j * stride + i] = 0;
        continue;
      }
      if (tint) p = tint(p);
      data[j * stride + i] = 0xFF000000u | uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b;
    }
  cairo_surface_mark_dirty(s);
  cairo_set_source_surface(cr, s, x, y);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_surface_destroy(s);
}

void Heading(cairo_t* cr, const std::string& text, double x, double y) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("IPAPGothic Bold 11");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, text.c_str(), -1);
  cairo_set_source_rgb(cr, 0.9, 0.86, 0.7);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
}

}  // namespace

void WriteContactSheet(const std::string& pngPath) {
  std::map<std::string, Image> sheets;
  for (const Picture& p : Catalogue({})) {
    if (p.path == "bmp/land48_base.bmp" || p.path == "bmp/land48_build.bmp" || p.path == "bmp/land48_bridge.bmp" ||
        p.path == "bmp/land48_ibridge.bmp" || p.path == "bmp/land48_road.bmp" || p.path == "bmp/land48_rail.bmp" ||
        p.path == "bmp/land48_river1.bmp" || p.path == "bmp/unit48.bmp" || p.path == "bmp/unit16.bmp" ||
        p.path == "bmp/beach48.bmp" || p.path == "bmp/tool_btn.bmp" || p.path == "bmp/com_btn.bmp" ||
        p.path == "bmp/end_btn.bmp" || p.path == "bmp/mission_btn.bmp" || p.path == "bmp/title_btn.bmp" ||
        p.path == "bmp/svld_btn.bmp" || p.path == "bmp/change_btn.bmp")
      sheets[p.path] = p.make();
  }
  const int w = 48, h = 36, step = w + 4, width = 18 * step + 24;
  const int height = 1900;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.1, 0.12, 0.17);
  cairo_paint(cr);
  double y = 10;
  auto grid = [&](int count, const std::function<void(int, double, double)>& cell) {
    for (int i = 0; i < count; ++i) cell(i, 12 + (i % 18) * step, y + (i / 18) * (h + 6));
    y += ((count + 17) / 18) * (h + 6) + 4;
  };
  const Image& base = sheets["bmp/land48_base.bmp"];
  for (int timeRow : {0, 2}) {
    Heading(cr, timeRow == 0 ? "地形 (昼)" : "地形 (夜)", 12, y);
    y += 20;
    grid(kBaseTiles - 1, [&](int i, double x, double cy) { Put(cr, base, i * w, timeRow * h, w, h, x, cy, kMagenta); });
  }
  const Image& build = sheets["bmp/land48_build.bmp"];
  for (int timeRow : {0, 2}) {
    Heading(cr, timeRow == 0 ? "建物 (昼, 所有国の色)" : "建物 (夜)", 12, y);
    y += 20;
    grid(16, [&](int i, double x, double cy) {
      const int tile = i + 5, country = i % 8;
      Put(cr, build, tile * w, 2 * timeRow * h, w, h, x, cy, kMagenta);
      if (tile != 17 && tile != 18)
        Put(cr, build, tile * w, (2 * timeRow + 1) * h, w, h, x, cy, kMagenta,
            [country](Rgb c) { return RotateHue(CountryHue(country), c); });
    });
  }
  Heading(cr, "橋と鉄橋 (無傷, 破壊), 道路, 線路, 河川, 海岸", 12, y);
  y += 20;
  const Image &bridge = sheets["bmp/land48_bridge.bmp"], &ibridge = sheets["bmp/land48_ibridge.bmp"];
  grid(18, [&](int i, double x, double cy) {
    const Image& sheet = i < 9 ? bridge : ibridge;
    const int column = i < 9 ? (i < 6 ? i : i + 3) : (i - 9 < 6 ? i - 9 : i - 6);
    Put(cr, build, 17 * w, 0, w, h, x, cy, kMagenta);
    Put(cr, sheet, column * w, h, w, h, x, cy, kMagenta,
        [i](Rgb c) { return RotateHue(CountryHue(i < 9 ? 1 : 2), c); });
  });
  const int masks[6] = {9, 18, 36, 7, 42, 63};
  grid(18, [&](int i, double x, double cy) {
    Put(cr, base, 1 * w, 0, w, h, x, cy, kMagenta);
    if (i < 6)
      Put(cr, sheets["bmp/land48_road.bmp"], masks[i] * w, 0, w, h, x, cy, kMagenta);
    else if (i < 12)
      Put(cr, sheets["bmp/land48_rail.bmp"], masks[i - 6] * w, 0, w, h, x, cy, kMagenta);
    else if (i < 16)
      Put(cr, sheets["bmp/land48_river1.bmp"], masks[i - 12] * w, 0, w, h, x, cy, kMagenta);
    else
      Put(cr, sheets["bmp/beach48.bmp"], (i - 16) * w, 0, w, h, x, cy, kMagenta);
  });
  const Image& units = sheets["bmp/unit48.bmp"];
  for (int pass = 0; pass < 2; ++pass) {
    Heading(cr, pass == 0 ? "部隊 48 ピクセル (昼, 国ごとの色)" : "部隊 48 ピクセル (夜)", 12, y);
    y += 20;
    grid(kUnitIcons, [&](int i, double x, double cy) {
      const int tile = i >= 40 ? 30 : (i < 17 ? 1 : 9);
      Put(cr, base, tile * w, (pass == 0 ? 0 : 2) * h, w, h, x, cy, kMagenta);
      const int country = pass == 0 ? (i / 18) : 1 + i % 3;
      Put(cr, units, i * w, 0, w, h, x, cy, kMagenta, [country](Rgb c) { return RotateHue(CountryHue(country), c); });
    });
  }
  Heading(cr, "部隊 16 ピクセル (実寸と4倍)", 12, y);
  y += 20;
  const Image& small = sheets["bmp/unit16.bmp"];
  for (int i = 0; i < kUnitIcons; ++i) {
    Put(cr, small, i * 16, 0, 16, 12, 12 + i * 18, y, kMagenta);
    Put(cr, small, i * 16, 12, 16, 12, 12 + i * 18, y + 14, kMagenta);
  }
  y += 34;
  cairo_save(cr);
  cairo_translate(cr, 12, y);
  cairo_scale(cr, 4, 4);
  for (int i = 0; i < 13; ++i) Put(cr, small, (i * 4 + 1) * 16, 0, 16, 12, i * 18, 0, kMagenta);
  cairo_restore(cr);
  y += 52;
  // Button strips of the windows and dialogs side by side, so they can be seen to share one look.
  Heading(cr, "ボタン (通常, 押下, 無効)", 12, y);
  y += 20;
  Put(cr, sheets["bmp/tool_btn.bmp"], 0, 0, 936, 72, 12, y, kMagenta);
  y += 80;
  Put(cr, sheets["bmp/com_btn.bmp"], 0, 0, 608, 72, 12, y, kMagenta);
  Put(cr, sheets["bmp/end_btn.bmp"], 0, 0, 300, 108, 636, y, kMagenta);
  y += 116;
  Put(cr, sheets["bmp/mission_btn.bmp"], 0, 0, 720, 160, 12, y, kMagenta);
  Put(cr, sheets["bmp/title_btn.bmp"], 0, 0, 160, 216, 748, y, kMagenta);
  y += 224;
  Put(cr, sheets["bmp/svld_btn.bmp"], 0, 0, 644, 108, 12, y, kMagenta);
  Put(cr, sheets["bmp/change_btn.bmp"], 1096, 472, 288, 120, 664, y, kMagenta);
  y += 128;
  cairo_destroy(cr);
  // Crop to what was drawn.
  cairo_surface_t* cropped = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, int(y) + 8);
  cairo_t* crop = cairo_create(cropped);
  cairo_set_source_surface(crop, surface, 0, 0);
  cairo_paint(crop);
  cairo_destroy(crop);
  const cairo_status_t status = cairo_surface_write_to_png(cropped, pngPath.c_str());
  cairo_surface_destroy(cropped);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(pngPath + ": cannot write the contact sheet");
}

}  // namespace artgen
