// The contact sheet: the map art at 48 pixels by day and by night, units in several country colours.
#include <pango/pangocairo.h>

#include <cstdio>
#include <map>
#include <stdexcept>

#include "tools/artgen/battle_catalogue.h"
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
  // The part is first copied to a temporary surface of its own, because cairo cannot leave out a
  // key colour; there key pixels become transparent ones, and the result is painted with whatever
  // scale or mirroring cr has at the time.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  // Cairo gives the stride in bytes and may pad the rows, so it is turned into a count of 32-bit
  // pixels and used instead of w.
  const int stride = cairo_image_surface_get_stride(s) / 4;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      Rgb p = image.at(sx + i, sy + j);
      // The key is tested before the tint, since a tinted key pixel would no longer match and
      // would be painted as a solid colour.
      if (p == key) {
        data[j * stride + i] = 0;
        continue;
      }
      if (tint) p = tint(p);
      // ARGB32 expects colours multiplied by their alpha; with alpha at 255 the channels can go in
      // unchanged.
      data[j * stride + i] = 0xFF000000u | uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b;
    }
  // The pixels were written behind cairo's back, so it must be told before it uses the surface as
  // a source.
  cairo_surface_mark_dirty(s);
  cairo_set_source_surface(cr, s, x, y);
  // Without this filter cairo would blend neighbouring pixels when the picture is enlarged, and
  // transparent pixels would bleed into the edges. It belongs to the source pattern, so it has to
  // be set after each new source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  // This drops our own reference; cr holds another for as long as the surface is its source.
  cairo_surface_destroy(s);
}

void Heading(cairo_t* cr, const std::string& text, double x, double y) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("IPAPGothic Bold 11");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, text.c_str(), -1);
  cairo_set_source_rgb(cr, 0.9, 0.86, 0.7);
  // Pango places the top left corner of the layout here, not the baseline, so callers pass the
  // upper edge of the text and then move down by about 20 pixels.
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
}

// Writes a drawn surface to a PNG, cropped to the height that was used.
void WritePng(cairo_surface_t* surface, int width, int height, const std::string& pngPath) {
  // Callers draw on a surface of generous fixed height and learn the used height at the end, so
  // the picture is copied to a surface of exactly that size before it is saved.
  cairo_surface_t* cropped = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* crop = cairo_create(cropped);
  cairo_set_source_surface(crop, surface, 0, 0);
  cairo_paint(crop);
  cairo_destroy(crop);
  const cairo_status_t status = cairo_surface_write_to_png(cropped, pngPath.c_str());
  // Released before the status is tested, so that the throw does not leak it.
  cairo_surface_destroy(cropped);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(pngPath + ": cannot write the contact sheet");
}

}  // namespace

void WriteContactSheet(const std::string& pngPath) {
  std::map<std::string, Image> sheets;
  for (const Picture& p : Catalogue({})) {
    // Making a picture means drawing it, so just the sheets shown below are made. The list must
    // match the names used below: sheets[...] on a name left out here would quietly add an empty
    // Image instead of reporting it.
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
  // Lays out count cells, 18 to a row, and moves y below them for the next heading. With 20 cells,
  // (20 + 17) / 18 gives 2 rows, so y grows by 2 * 42 + 4 = 88.
  auto grid = [&](int count, const std::function<void(int, double, double)>& cell) {
    for (int i = 0; i < count; ++i) cell(i, 12 + (i % 18) * step, y + (i / 18) * (h + 6));
    y += ((count + 17) / 18) * (h + 6) + 4;
  };
  // References into a std::map stay valid when other entries are added, so these can be held while
  // sheets is still being indexed.
  const Image& base = sheets["bmp/land48_base.bmp"];
  // Rows 0 and 2 of the tile sheets are day and night, in the order that TimeOfDay uses.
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
      // The building sheet has two rows for each time of day: the fixed colours, then the blue
      // parts that take the owner's hue. Night, time row 2, is therefore rows 4 and 5. The fixed
      // row goes first and the turned one over it.
      Put(cr, build, tile * w, 2 * timeRow * h, w, h, x, cy, kMagenta);
      // Tiles 17 and 18 are shown without an owner's layer; tile 17 also serves as the ground
      // below the bridges further down.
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
    // The first nine cells come from one sheet and the other nine from the second, each showing
    // columns 0 to 5 and then 9 to 11. Cell 6 takes column 9 of the first sheet, cell 15 column 9
    // of the second.
    const int column = i < 9 ? (i < 6 ? i : i + 3) : (i - 9 < 6 ? i - 9 : i - 6);
    Put(cr, build, 17 * w, 0, w, h, x, cy, kMagenta);
    Put(cr, sheet, column * w, h, w, h, x, cy, kMagenta,
        [i](Rgb c) { return RotateHue(CountryHue(i < 9 ? 1 : 2), c); });
  });
  // Column numbers in the road, rail and river sheets. Roads and rails show all six, the rivers
  // the first four, and the last two cells of the row are left for the beach.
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
      // Chooses the ground tile below the unit by its icon number: 0 to 16 stand on tile 1, 17 to
      // 39 on tile 9 and the rest on tile 30.
      const int tile = i >= 40 ? 30 : (i < 17 ? 1 : 9);
      Put(cr, base, tile * w, (pass == 0 ? 0 : 2) * h, w, h, x, cy, kMagenta);
      // By day a whole row of 18 units shares one country, matching the row length of grid; by
      // night countries 1, 2 and 3 take turns.
      const int country = pass == 0 ? (i / 18) : 1 + i % 3;
      // Units are taken from the same row of their sheet in both passes, so at night just the
      // ground below them changes.
      Put(cr, units, i * w, 0, w, h, x, cy, kMagenta, [country](Rgb c) { return RotateHue(CountryHue(country), c); });
    });
  }
  Heading(cr, "部隊 16 ピクセル (実寸と4倍)", 12, y);
  y += 20;
  const Image& small = sheets["bmp/unit16.bmp"];
  for (int i = 0; i < kUnitIcons; ++i) {
    // The small sheet has two rows of 12 pixels, shown one above the other at real size and in
    // their undyed colours.
    Put(cr, small, i * 16, 0, 16, 12, 12 + i * 18, y, kMagenta);
    Put(cr, small, i * 16, 12, 16, 12, 12 + i * 18, y + 14, kMagenta);
  }
  y += 34;
  cairo_save(cr);
  cairo_translate(cr, 12, y);
  // From here to the restore, positions and sizes count fourfold: a step of 18 is 72 pixels on the
  // page, and a height of 12 is 48, which the later step of 52 clears.
  cairo_scale(cr, 4, 4);
  // Every fourth icon starting with number 1, so the 13 samples run from column 1 to column 49.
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
  // Shows just a part of this large sheet, cut out at (1096, 472).
  Put(cr, sheets["bmp/change_btn.bmp"], 1096, 472, 288, 120, 664, y, kMagenta);
  y += 128;
  cairo_destroy(cr);
  WritePng(surface, width, int(y) + 8, pngPath);
  cairo_surface_destroy(surface);
}

void WriteBattleContactSheet(const std::string& pngPath, const BattleTables& tables) {
  std::map<std::string, Image> sheets;
  std::map<int, std::string> figureOfMotion;  // the first picture of each motion type
  std::map<int, int> iconOfMotion;            // and the map's unit icon of its weapon
  for (const BattleUnit& unit : tables.units) {
    char name[32];
    std::snprintf(name, sizeof name, "rf/%04d.dat", unit.picture);
    // emplace succeeds for the first unit of a motion type and leaves later ones alone, so the
    // figure and the icon come from the same unit. A negative weapon type is stored as -1, which
    // draws no icon below.
    if (figureOfMotion.emplace(unit.motion, name).second)
      iconOfMotion[unit.motion] = unit.weaponType < 0 ? -1 : IconOfWeaponType(unit.weaponType);
  }
  // As in WriteContactSheet, just the pictures named here are drawn. A new sprite below needs its
  // file in this list, or sheet() throws.
  std::vector<std::string> wanted = {"rf/back01.dat", "rf/back53.dat", "rf/gef19.dat", "rf/gef23.dat", "rf/gef01.dat",
                                     "rf/gef22.dat",  "rf/gwp03.dat",  "rf/gwp21.dat", "rf/gef30.dat", "rf/gwp09.dat",
                                     "rf/efw02.dat",  "rf/efw03.dat",  "rf/gef13.dat", "rf/gef28.dat", "rf/gef08.dat",
                                     "rf/gwp07.dat",  "rf/gwp04.dat",  "rf/gef02.dat", "rf/infa_1.dat"};
  for (const auto& [motion, name] : figureOfMotion) wanted.push_back(name);
  char infantry[32];
  // One infantry set stands for all of them; the same number must build the names again in the
  // infantry rows at the end.
  const int set = tables.infantrySets.empty() ? 1 : tables.infantrySets.front();
  for (int prefix : {1, 11, 12, 13}) {
    std::snprintf(infantry, sizeof infantry, "rf/inf%02d_%d.dat", prefix, set);
    wanted.push_back(infantry);
  }
  for (const Picture& p : BattleCatalogue(tables))
    if (std::find(wanted.begin(), wanted.end(), p.path) != wanted.end()) sheets[p.path] = p.make();
  // Looks up without inserting, so a picture that the catalogue does not offer stops the run with
  // its name instead of appearing as an empty space.
  auto sheet = [&](const std::string& name) -> const Image& {
    const auto found = sheets.find(name);
    if (found == sheets.end()) throw std::runtime_error("battle contact sheet: no picture " + name);
    return found->second;
  };
  const int width = 1784, height = 5200;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.1, 0.12, 0.17);
  cairo_paint(cr);
  // A sprite of side 1 (facing left) or side 0 (mirrored, facing right) with its anchor at (x, y).
  auto sprite = [&](const std::string& name, int sx, int sy, int w, int h, double x, double y, bool mirrored) {
    cairo_save(cr);
    // Clips to the two scenes side by side, 2 * 880 pixels from x = 12, so no sprite spills into
    // the margins. The clip is set before the mirroring, while coordinates are still those of the
    // page.
    cairo_rectangle(cr, 12, 0, 1760, height);
    cairo_clip(cr);
    if (mirrored) {
      // After the move and the flip, a picture column u lands at x - u. For a mirrored sprite x is
      // therefore the right edge, while for the others it is the left edge.
      cairo_translate(cr, x, y);
      cairo_scale(cr, -1, 1);
      Put(cr, sheet(name), sx, sy, w, h, 0, 0, kMagenta);
    } else {
      Put(cr, sheet(name), sx, sy, w, h, x, y, kMagenta);
    }
    cairo_restore(cr);
  };
  double y = 10;
  // Two scenes as the battle window shows them: ground troops under attack from the air, and ships at sea.
  Heading(cr, "戦闘画面の例: 地上戦 (平地) と 海戦 (海)", 12, y);
  y += 22;
  Put(cr, sheet("rf/back01.dat"), 440, 0, 880, 560, 12, y, kMagenta);
  Put(cr, sheet("rf/back53.dat"), 0, 0, 880, 560, 12 + 880, y, kMagenta);
  // Falls back when the tables lack a motion type: the tank becomes the figure with the lowest
  // motion number, light and fighter become the tank, and the bomber becomes the fighter. The
  // first fallback reads begin(), so tables.units must hold at least one unit.
  const std::string tank = figureOfMotion.count(19) ? figureOfMotion[19] : figureOfMotion.begin()->second;
  const std::string light = figureOfMotion.count(17) ? figureOfMotion[17] : tank;
  const std::string fighter = figureOfMotion.count(4) ? figureOfMotion[4] : tank;
  const std::string bomber = figureOfMotion.count(36) ? figureOfMotion[36] : fighter;
  const int gx[10] = {500, 480, 560, 620, 580, 640, 740, 680, 720, 780},
            gy[10] = {480, 430, 390, 480, 430, 390, 480, 430, 390, 430};
  // Depth row of each place, 0 nearest; it has to agree with gy, where 480, 430 and 390 are rows
  // 0, 1 and 2.
  const int rowOf[10] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 1};
  // Far rows first, so that nearer figures stand in front.
  for (int row = 2; row >= 0; --row)
    for (int i = 0; i < 10; ++i) {
      if (rowOf[i] != row) continue;
      // Sizes of the tank's cell from near to far, and the shift that goes with each size. They
      // must match the cells in the sheet: the far one starts at 174, two middle heights of 87
      // down.
      const int w[3] = {300, 262, 225}, h[3] = {100, 87, 75}, off[3] = {-20, -17, -15};
      const int sx = row == 0 ? 0 : 300, sy = row == 0 ? 0 : row == 1 ? 0 : 174;
      if (i < 6) sprite(tank, sx, sy, w[row], h[row], 12 + gx[i], y + gy[i] + off[row], false);
      const int lw[3] = {160, 140, 120}, lh[3] = {80, 70, 60}, lsy[3] = {80, 80, 220};
      // The other side is the same formation reflected. With gx 500 the right edge lies at 12 +
      // 880 - 500 + 100 = 492, so the near figure covers 332 to 492 and faces the tank whose left
      // edge is at 512.
      if (i < 6) sprite(light, row == 0 ? 0 : 160, lsy[row], lw[row], lh[row], 12 + 880 - gx[i] + 100, y + gy[i], true);
    }
  sprite("rf/gwp21.dat", 0, 100, 64, 50, 12 + 480, y + 470, false);
  sprite("rf/gef23.dat", 0, 240, 200, 120, 12 + 250, y + 380, false);
  sprite("rf/gef28.dat", 140, 160, 140, 80, 12 + 120, y + 430, false);
  sprite("rf/gef19.dat", 0, 320, 140, 160, 12 + 420, y + 40, false);
  sprite(fighter, 0, 0, 120, 60, 12 + 560, y + 60, false);
  sprite(fighter, 120, 0, 100, 50, 12 + 680, y + 120, false);
  sprite(bomber, 0, 0, 200, 80, 12 + 200, y + 110, true);
  sprite("rf/gwp04.dat", 40, 40, 40, 40, 12 + 230, y + 200, false);
  sprite("rf/gef30.dat", 144, 72, 72, 72, 12 + 330, y + 60, false);
  sprite("rf/gef30.dat", 72, 144, 72, 72, 12 + 120, y + 150, false);
  // The sea: a battleship and a destroyer of one side, a cruiser of the other, torpedoes and a hit.
  const double sea = 12 + 880;
  auto ship = [&](int motion, double x, double sy, bool mirrored) {
    // Tables without this kind of ship simply leave it out of the scene.
    if (!figureOfMotion.count(motion)) return;
    const FigureLayout l = LayoutOfMotion(motion);
    const std::string wake = motion == 24 ? "rf/efw01.dat" : motion == 25 ? "rf/efw02.dat" : "rf/efw03.dat";
    sprite(figureOfMotion[motion], 0, 0, l.cells[0].w, l.cells[0].h, x, y + sy, mirrored);
    if (motion != 27)
      sprite(wake == "rf/efw01.dat" ? "rf/efw02.dat" : wake, 0, 8, std::min(l.width, 400), 8,
             mirrored ? x - l.width : x, y + sy + l.cells[0].h - 10, false);
  };
  ship(26, sea + 880 - 600, 300, false);
  ship(24, sea + 880 - 260, 240, false);
  ship(25, sea + 20 + 400, 290, true);
  sprite("rf/gwp09.dat", 0, 24, 200, 24, sea + 300, y + 470, false);
  sprite("rf/gef01.dat", 240, 128, 120, 128, sea + 620, y + 300, false);
  sprite("rf/gef22.dat", 0, 176, 156, 88, sea + 240, y + 330, false);
  sprite("rf/gwp03.dat", 12, 24, 12, 12, sea + 300, y + 330, false);
  // The scenes are 560 pixels high; the other 12 are a gap.
  y += 572;
  // Every motion type's figure sheet, with the map's unit icon of its weapon beside it.
  Heading(cr, "戦闘の図形: 動作の種類ごとの一枚 (近, 中, 遠 の三段と 構え; 左向き), 右下は同じ兵器の地図の駒", 12, y);
  y += 22;
  double x = 12, rowHeight = 0;
  for (const auto& [motion, name] : figureOfMotion) {
    const Image& figures = sheet(name);
    // Each figure takes a slot at least 180 pixels wide, leaving room for its caption and map
    // icon. A slot that would pass the right edge starts a new row below the tallest figure of the
    // last one.
    if (x + std::max(figures.width, 180) + 12 > width) {
      x = 12;
      y += rowHeight + 26;
      rowHeight = 0;
    }
    cairo_rectangle(cr, x - 2, y - 2, figures.width + 4, figures.height + 4);
    cairo_set_source_rgb(cr, 0.2, 0.24, 0.3);
    cairo_fill(cr);
    Put(cr, figures, 0, 0, figures.width, figures.height, x, y, kMagenta);
    Heading(cr, name.substr(3) + " (動作 " + std::to_string(motion) + ")", x, y + figures.height + 3);
    if (iconOfMotion[motion] >= 0) {  // the same weapon's piece on the map
      cairo_save(cr);
      // Moves the origin to the right end of the slot, because PaintUnit draws its 48 by 36 icon
      // from the origin and is not given a position.
      cairo_translate(cr, x + std::max(figures.width, 180) - 48, y + figures.height + 4);
      cairo_rectangle(cr, 0, 0, 48, 36);
      cairo_set_source_rgb(cr, 0.36, 0.5, 0.28);
      cairo_fill(cr);
      PaintUnit(cr, iconOfMotion[motion], 48, 36, false);
      cairo_restore(cr);
    }
    x += std::max(figures.width, 180) + 24;
    // The extra 22 pixels cover the caption and part of the icon below the figure; the row step of
    // 26 adds the rest.
    rowHeight = std::max(rowHeight, double(figures.height) + 22);
  }
  y += rowHeight + 30;
  // Effects frame by frame.
  Heading(cr, "効果: 空中爆発, 地上の破壊, 水柱, 艦の爆発, 水中爆発, 対空砲火, 大爆発", 12, y);
  y += 22;
  // These strips hold one frame below the other, so the frame number moves just the source y.
  for (int f = 0; f < 8; ++f) Put(cr, sheet("rf/gef19.dat"), 0, f * 160, 140, 160, 12 + f * 146, y, kMagenta);
  y += 166;
  for (int f = 0; f < 8; ++f) Put(cr, sheet("rf/gef23.dat"), 0, f * 120, 200, 120, 12 + f * 206, y, kMagenta);
  y += 126;
  for (int f = 0; f < 14; ++f)
    Put(cr, sheet("rf/gef01.dat"), (f % 4) * 120, (f / 4) * 128, 120, 128, 12 + f * 124, y, kMagenta);
  y += 134;
  for (int f = 0; f < 8; ++f) Put(cr, sheet("rf/gef22.dat"), 0, f * 88, 156, 88, 12 + f * 162, y, kMagenta);
  y += 94;
  for (int f = 0; f < 20; ++f)
    Put(cr, sheet("rf/gef02.dat"), (f % 4) * 88, (f / 4) * 88, 88, 88, 12 + f * 88, y, kMagenta);
  y += 94;
  for (int f = 0; f < 13; ++f)
    Put(cr, sheet("rf/gef30.dat"), (f % 4) * 72, (f / 4) * 72, 72, 72, 12 + f * 78, y, kMagenta);
  // Shares the line with the frames before it: the last of those ends at 12 + 12 * 78 + 72 = 1020,
  // and these start at 1032.
  for (int f = 0; f < 4; ++f) Put(cr, sheet("rf/gwp21.dat"), 0, f * 100, 64, 50, 12 + 1020 + f * 70, y + 10, kMagenta);
  y += 78;
  for (int f = 0; f < 15; ++f)
    Put(cr, sheet("rf/gef08.dat"), (f % 4) * 160, (f / 4) * 160, 160, 160, 12 + (f % 10) * 170, y + (f / 10) * 164,
        kMagenta);
  y += 332;
  Heading(cr, "弾と航跡: 砲弾と爆弾, ロケット, 魚雷の航跡, 艦の航跡, 煙", 12, y);
  y += 22;
  Put(cr, sheet("rf/gwp04.dat"), 0, 0, 120, 160, 12, y, kMagenta);
  Put(cr, sheet("rf/gwp07.dat"), 0, 0, 64, 144, 150, y, kMagenta);
  Put(cr, sheet("rf/gwp09.dat"), 0, 0, 200, 192, 230, y, kMagenta);
  Put(cr, sheet("rf/efw03.dat"), 0, 0, 560, 32, 450, y, kMagenta);
  Put(cr, sheet("rf/gef13.dat"), 0, 0, 800, 13, 450, y + 50, kMagenta);
  for (int f = 0; f < 18; ++f)
    Put(cr, sheet("rf/gef28.dat"), (f % 3) * 140, (f / 3) * 80, 140, 80, 450 + (f % 9) * 146, y + 70 + (f / 9) * 84,
        kMagenta);
  y += 250;
  Heading(cr, "歩兵: 小銃, 投擲, 火炎放射, 突撃, 倒れる", 12, y);
  y += 22;
  x = 12;
  // These prefixes repeat the numbers 1, 11, 12 and 13 used to fill wanted; the two lists have to
  // change together.
  for (const std::string& name :
       {std::string("rf/inf01_"), std::string("rf/inf11_"), std::string("rf/inf12_"), std::string("rf/inf13_")}) {
    const Image& frames = sheet(name + std::to_string(set) + ".dat");
    // The number of frames follows from the sheet's height at 60 pixels a frame, so sheets of
    // different length need no table here.
    for (int f = 0; f < frames.height / 60; ++f) {
      Put(cr, frames, 0, f * 60, 120, 60, x, y, kMagenta);
      x += 124;
      // x and y carry over from sheet to sheet, so the frames run on as one flow, and the falling
      // figures continue where the last sheet stopped.
      if (x + 124 > width) x = 12, y += 64;
    }
  }
  const Image& fall = sheet("rf/infa_1.dat");
  for (int f = 0; f < fall.height / 60; ++f) {
    Put(cr, fall, 0, f * 60, 120, 60, x, y, kMagenta);
    x += 124;
    if (x + 124 > width) x = 12, y += 64;
  }
  // Clears the last row of 60-pixel frames, so that the final y covers everything drawn when
  // WritePng crops to it.
  y += 70;
  cairo_destroy(cr);
  WritePng(surface, width, int(y) + 8, pngPath);
  cairo_surface_destroy(surface);
}

}  // namespace artgen
