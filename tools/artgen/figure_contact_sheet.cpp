// The contact sheet of the battle figures by nation and class: the nearest figure of every weapon's sheet, over
// the sky, the ground or the sea where the films show it, with the weapon's id, class and name.
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "tools/artgen/battle_catalogue.h"
#include "tools/artgen/colour.h"

namespace artgen {
namespace {

// Draws one line of text with its layout's top left corner at (x, y). A text wider than `width`
// pixels is cut with an ellipsis instead of running into the next tile.
void Text(cairo_t* cr, const std::string& text, double x, double y, double width, const char* font, Rgb colour) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* description = pango_font_description_from_string(font);
  pango_layout_set_font_description(layout, description);
  // Pango counts widths in 1/PANGO_SCALE of a pixel. The ellipsis depends on this width, because a
  // layout without one has no limit to cut at.
  pango_layout_set_width(layout, int(width * PANGO_SCALE));
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  pango_layout_set_text(layout, text.c_str(), -1);
  SetColour(cr, colour);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(description);
  g_object_unref(layout);
}

// Paints the rectangle (sx, sy, w, h) of a keyed image scaled by `scale` at (x, y).
void PutScaled(cairo_t* cr, const Image& image, int sx, int sy, int w, int h, double x, double y, double scale) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  // Cairo gives the stride in bytes; divided by 4 it steps in 32-bit pixels, and it may exceed
  // `w`.
  const int stride = cairo_image_surface_get_stride(s) / 4;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // `at` does no range check, so the rectangle must lie wholly inside the image.
      const Rgb p = image.at(sx + i, sy + j);
      // The key colour becomes fully transparent. Every other pixel gets alpha 255, where
      // premultiplied and plain colour are the same, so no multiplication is needed.
      data[j * stride + i] = p == kMagenta ? 0 : 0xFF000000u | uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b;
    }
  // Cairo must be told that the pixels were written directly, or it may paint from stale content.
  cairo_surface_mark_dirty(s);
  cairo_save(cr);
  // The move comes before the scaling, so that x and y stay in sheet pixels and are not scaled
  // themselves.
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, s, 0, 0);
  // The filter belongs to the source pattern, so it can only be set after the surface has become
  // the source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(s);
}

struct Named {
  std::string name, kind;
};

}  // namespace

// Lays the sheet out in two passes over the same groups: the first adds up the height the surface
// needs, the second draws and advances `y` by the same amounts. A change to a spacing in one pass
// must be made in the other. Throws if the PNG cannot be written.
void WriteFigureContactSheet(const std::string& pngPath, const std::string& weaponTable, const BattleTables& tables) {
  std::map<int, Named> names;
  ForEachWeaponRow(weaponTable, {"id", "type", "second", "name"},
                   [&](const std::string&, const std::vector<std::string>& cells, const std::vector<size_t>& at) {
                     // A lone "-" in the table stands for an empty cell.
                     auto cell = [&](size_t k) { return cells[at[k]] == "-" ? std::string() : cells[at[k]]; };
                     // The name joins the "second" and "name" cells. A later row with the same id
                     // replaces the earlier one.
                     names[std::atoi(cells[at[0]].c_str())] = {cell(2) + cell(3), cell(1)};
                   });
  const char* nations[7] = {"",
                            "1000番台 帝国",
                            "2000番台 合衆国",
                            "3000番台 英連邦",
                            "4000番台 ソ連",
                            "5000番台 ドイツ",
                            "6000番台 中華民国"};
  const char* groups[3] = {"航空機", "地上部隊", "艦艇"};
  const int columns = 10, tileW = 172, tileH = 104, margin = 12;
  const int width = margin * 2 + columns * tileW;
  // Weapons by nation and group (aircraft, ground troops, ships by their ids), in id order.
  std::map<int, std::vector<const BattleUnit*>> byGroup;
  for (const BattleUnit& unit : tables.units) {
    // Nations outside 1 to 6 have no heading, and a motion without cells would leave nothing for
    // `cells[0]` to read below.
    if (unit.nation < 1 || unit.nation > 6 || LayoutOfMotion(unit.motion).cells.empty()) continue;
    // The key packs nation and group. Unit 2315 of nation 2 has the hundreds digit 3, capped to
    // group 2, and gets key 22; the drawing loop takes it apart with / 10 and % 10.
    byGroup[unit.nation * 10 + std::min(2, unit.id % 1000 / 100)].push_back(&unit);
  }
  int height = margin;
  // Rows are rounded up: 23 units in 10 columns take 3 rows, so the group needs 26 + 3 * 104 = 338
  // pixels.
  for (const auto& [key, units] : byGroup) height += 26 + int((units.size() + columns - 1) / columns) * tileH;
  // Room for all six nation headings; a nation without units leaves its 40 pixels as plain ground
  // at the bottom.
  height += 40 * 6;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.1, 0.12, 0.17);
  cairo_paint(cr);
  double y = margin;
  int nation = 0;
  for (const auto& [key, units] : byGroup) {
    // The map runs in key order, so a nation's groups are adjacent and its heading is drawn once,
    // before the first of them.
    if (key / 10 != nation) {
      nation = key / 10;
      Text(cr, nations[nation], margin, y + 6, 600, "IPAPGothic Bold 16", Rgb{236, 220, 170});
      y += 40;
    }
    const int group = key % 10;
    Text(cr, groups[group], margin, y + 2, 300, "IPAPGothic Bold 11", Rgb{200, 196, 180});
    y += 26;
    const Rgb grounds[3][2] = {
        {{128, 168, 214}, {198, 216, 236}}, {{120, 140, 84}, {164, 170, 112}}, {{40, 84, 128}, {70, 116, 156}}};
    for (size_t i = 0; i < units.size(); ++i) {
      const BattleUnit& unit = *units[i];
      // Unit 13 falls in column 3 of row 1: x = 12 + 3 * 172 = 528, and top = y + 104.
      const double x = margin + double(i % columns) * tileW, top = y + double(i / columns) * tileH;
      cairo_pattern_t* ground = cairo_pattern_create_linear(0, top, 0, top + tileH - 26);
      for (int k = 0; k < 2; ++k)
        cairo_pattern_add_color_stop_rgb(ground, k, grounds[group][k].r / 255.0, grounds[group][k].g / 255.0,
                                         grounds[group][k].b / 255.0);
      cairo_rectangle(cr, x + 2, top + 2, tileW - 4, tileH - 28);
      cairo_set_source(cr, ground);
      cairo_fill(cr);
      cairo_pattern_destroy(ground);
      const FigureLayout layout = LayoutOfMotion(unit.motion);
      const FigureCell& cell = layout.cells[0];
      const Image sheet = FigureSheet(unit);
      // The smaller ratio fits the whole cell into 164 × 72 without distortion. A cell of 82 × 72
      // allows 2 across but 1 down, so it is drawn at 1.
      const double scale = std::min((tileW - 8.0) / cell.w, (tileH - 32.0) / cell.h);
      PutScaled(cr, sheet, cell.x, cell.y, cell.w, cell.h, x + (tileW - cell.w * scale) / 2,
                top + 4 + (tileH - 32 - cell.h * scale) / 2, scale);
      // A unit that the weapon table lacks still gets its tile, with the id alone as caption.
      const auto found = names.find(unit.id);
      const Named named = found == names.end() ? Named{} : found->second;
      Text(cr, std::to_string(unit.id) + " " + named.kind, x + 3, top + tileH - 26, tileW - 6, "IPAPGothic 8",
           Rgb{170, 176, 190});
      Text(cr, named.name, x + 3, top + tileH - 14, tileW - 6, "IPAPGothic 8", Rgb{230, 230, 230});
    }
    y += double((units.size() + columns - 1) / columns) * tileH;
  }
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
  cairo_surface_destroy(surface);
  // The status was saved before the surface was released, so throwing here leaks nothing.
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(pngPath + ": cannot write the contact sheet");
}

}  // namespace artgen
