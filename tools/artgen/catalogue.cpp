// The picture catalogue: map sheets at the three zooms, unit sheets and icons, marks, faces and strips.
#include "tools/artgen/catalogue.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "tools/artgen/battle_panel_art.h"
#include "tools/artgen/building_art.h"
#include "tools/artgen/develop_art.h"
#include "tools/artgen/evolve_art.h"
#include "tools/artgen/info_window_art.h"
#include "tools/artgen/land_list_art.h"
#include "tools/artgen/marks_art.h"
#include "tools/artgen/menu_dialog_art.h"
#include "tools/artgen/options_art.h"
#include "tools/artgen/pre_game_art.h"
#include "tools/artgen/program_icon_art.h"
#include "tools/artgen/report_art.h"
#include "tools/artgen/results_art.h"
#include "tools/artgen/save_art.h"
#include "tools/artgen/sheet.h"
#include "tools/artgen/terrain_art.h"
#include "tools/artgen/title_art.h"
#include "tools/artgen/troop_info_art.h"
#include "tools/artgen/ui_art.h"
#include "tools/artgen/ui_buttons_art.h"
#include "tools/artgen/unit_art.h"
#include "tools/artgen/weapon_sheet_art.h"

namespace artgen {
namespace {

// Paints one day strip, a cell per base tile, and lets TimeAndFogRows derive the other rows from
// it, so a terrain change is made once and not per row. The grid flag is part of the painting,
// which is why the gridded map has files of its own. Catalogue declares 12 rows of height h for
// the result.
Image BaseSheet(int w, int h, bool grid) {
  const Hex hex{double(w), double(h)};
  const Image day = DrawStrip(kBaseTiles, w, h, kMagenta, [&](cairo_t* cr, int c) { PaintTerrain(cr, hex, c, grid); });
  return TimeAndFogRows(day, kMagenta, false);
}

// Paints the same 27 columns twice: a plain strip, and a strip holding just the pieces that take
// the owner's colour. The two must keep the same column count and cell size, because
// PairedTimeAndFogRows combines them into one sheet, declared in Catalogue as 24 rows where a
// single strip gives 12.
Image BuildingSheet(int w, int h) {
  const Hex hex{double(w), double(h)};
  const Image plain =
      DrawStrip(kBuildingColumns, w, h, kMagenta, [&](cairo_t* cr, int c) { PaintBuilding(cr, hex, c, false); });
  const Image colour =
      DrawStrip(kBuildingColumns, w, h, kMagenta, [&](cairo_t* cr, int c) { PaintBuilding(cr, hex, c, true); });
  // The last argument is false here and true in BridgeSheet: building sheets do not go through the
  // hue rotation as a whole.
  return PairedTimeAndFogRows(plain, colour, kMagenta, false);
}

// Works like BuildingSheet with the 18 bridge columns. The rail flag reaches both strips, so the
// iron bridge's plain part and its colour part stay the same shape.
Image BridgeSheet(int w, int h, bool rail) {
  const Hex hex{double(w), double(h)};
  const Image plain =
      DrawStrip(kBridgeColumns, w, h, kMagenta, [&](cairo_t* cr, int c) { PaintBridge(cr, hex, c, rail, false); });
  const Image colour =
      DrawStrip(kBridgeColumns, w, h, kMagenta, [&](cairo_t* cr, int c) { PaintBridge(cr, hex, c, rail, true); });
  // The whole sheet goes through the hue rotation, so even the plain rows keep their hues at every hour.
  return PairedTimeAndFogRows(plain, colour, kMagenta, true);
}

// Draws a road, rail or river hex for each combination of joined sides. The column number is the
// side mask itself, one bit per side, so six sides give the masks 0-63.
Image LinkSheet(int w, int h, LinkKind kind) {
  const Hex hex{double(w), double(h)};
  // There are 65 columns for 64 masks. The & 63 keeps the extra column in range: column 64 gives
  // 64 & 63 = 0 and repeats the picture of column 0, while column 63 has six bits set and joins
  // all sides.
  const Image day =
      DrawStrip(65, w, h, kMagenta, [&](cairo_t* cr, int mask) { PaintLinks(cr, hex, mask & 63, kind, false); });
  return TimeAndFogRows(day, kMagenta, false);
}

// One column per hex side, 0-5, drawn separately; the rows then come from TimeAndFogRows as for
// the base tiles.
Image BeachSheet(int w, int h) {
  const Hex hex{double(w), double(h)};
  const Image day = DrawStrip(6, w, h, kMagenta, [&](cairo_t* cr, int side) { PaintBeach(cr, hex, side); });
  return TimeAndFogRows(day, kMagenta, false);
}

// Four rows, one per border kind, with a column per hex side. These rows are kinds and not hours:
// no time or fog step is applied, so a border keeps its colours in the sheet whatever the hour.
Image BorderSheet(int w, int h) {
  const Hex hex{double(w), double(h)};
  Image sheet(6 * w, 4 * h, kMagenta);
  for (int kind = 0; kind < 4; ++kind) {
    const Image row = DrawStrip(6, w, h, kMagenta, [&](cairo_t* cr, int side) { PaintBorder(cr, hex, side, kind); });
    sheet.Blit(row, 0, 0, row.width, h, 0, kind * h);
  }
  return sheet;
}

// Unlike the base sheet, which holds its hours as rows, a join sheet covers a single hour given by
// timeRow. Its rows are needed for the six sides: rows 0-5 are the clear view of sides 0-5, rows
// 6-11 the same sides fogged. Side 2, for example, lies in rows 2 and 8.
Image JoinSheet(int timeRow, bool grid) {
  // The 48 × 36 cell is that of the largest zoom; joins are not made for the smaller ones. The 35
  // columns and this cell size are repeated in the hex_mask entries of Catalogue and must change
  // together with them.
  const int w = 48, h = 36, columns = 35;
  const Hex hex{double(w), double(h)};
  Image sheet(columns * w, 12 * h, kMagenta);
  for (int side = 0; side < 6; ++side) {
    Image row =
        DrawStrip(columns, w, h, kMagenta, [&](cairo_t* cr, int tile) { PaintJoin(cr, hex, tile, side, grid); });
    // The strip is recoloured in place, first for the hour and then, after the copy into the clear
    // row, for the fog. The order matters: the fog works on colours already set for the hour, and
    // copying later would put fogged pixels into the clear row too.
    Transform(row, kMagenta, [&](Rgb c) { return TimeOfDay(c, timeRow, false); });
    sheet.Blit(row, 0, 0, row.width, h, 0, side * h);
    Transform(row, kMagenta, [](Rgb c) { return Fogged(c); });
    sheet.Blit(row, 0, 0, row.width, h, 0, (side + 6) * h);
  }
  return sheet;
}

// Ten columns by four rows, each cell painted from its column and row. PaintEffect gets the row as
// its last argument, and no hour or fog is applied afterwards.
Image EffectSheet(int w, int h) {
  const Hex hex{double(w), double(h)};
  Image sheet(10 * w, 4 * h, kMagenta);
  for (int row = 0; row < 4; ++row) {
    const Image strip = DrawStrip(10, w, h, kMagenta, [&](cairo_t* cr, int c) { PaintEffect(cr, hex, c, row); });
    sheet.Blit(strip, 0, 0, strip.width, h, 0, row * h);
  }
  return sheet;
}

// A single row of nine frames of the large explosion. The 9 appears twice, as the strip's cell
// count and as the length PaintExplosion is told, and both must agree for the last frame to end
// the blast.
Image AreaBlastSheet(int w, int h) {
  return DrawStrip(9, w, h, kMagenta, [&](cairo_t* cr, int f) { PaintExplosion(cr, w, h, f, 9, true); });
}

// Stacks six strips of eight frames, a small and a large explosion for each zoom, in one sheet.
// The width 384 is eight frames of 48, so the strips of the smaller zooms end earlier and leave
// magenta to their right.
Image ExplosionSheet() {
  Image sheet(384, 144, kMagenta);
  // Top edge of each strip by zoom, small then large. The cell heights are 12, 24 and 36, so the
  // strips start at 0 and 12, then 24 and 48, then 72 and 108, and the last one ends at 108 + 36 =
  // 144, the sheet's height. A change of cell size means working these out again.
  const int tops[3][2] = {{0, 12}, {24, 48}, {72, 108}};
  for (int zoom = 0; zoom < 3; ++zoom) {
    const int w = 16 * (zoom + 1), h = w * 3 / 4;
    for (int large = 0; large < 2; ++large) {
      const Image strip =
          DrawStrip(8, w, h, kMagenta, [&](cairo_t* cr, int f) { PaintExplosion(cr, w, h, f, 8, large == 1); });
      sheet.Blit(strip, 0, 0, strip.width, h, 0, tops[zoom][large]);
    }
  }
  return sheet;
}

// One column per unit icon, and with actedRow a second row for units that have acted. Catalogue
// asks for that row at the smallest zoom alone and declares the double height by the same test, so
// the two conditions must stay alike.
Image UnitSheet(int w, int h, bool actedRow) {
  Image sheet(kUnitIcons * w, (actedRow ? 2 : 1) * h, kMagenta);
  for (int acted = 0; acted < (actedRow ? 2 : 1); ++acted) {
    Image strip =
        DrawStrip(kUnitIcons, w, h, kMagenta, [&](cairo_t* cr, int icon) { PaintUnit(cr, icon, w, h, acted == 1); });
    // Of the widths in use, 16, 32 and 48, this catches just 16. The outline is added to the
    // finished strip, and it is told which row it works on because the acted units are painted
    // differently.
    if (w < 20) OutlineSprites(strip, w, h, acted == 1);
    sheet.Blit(strip, 0, 0, strip.width, h, 0, acted * h);
  }
  return sheet;
}

// Builds one numbered unit file from its cell list. A cell of -1 is a gap in the weapon table's
// numbering: it is left magenta but keeps its place, since the cells after it are found by
// position.
Image SpriteSheet(const SpriteFile& file, int w, int h) {
  return DrawStrip(int(file.iconOfCell.size()), w, h, kMagenta, [&](cairo_t* cr, int cell) {
    if (file.iconOfCell[size_t(cell)] >= 0) PaintUnit(cr, file.iconOfCell[size_t(cell)], w, h, false);
  });
}

// Icons of 16 × 16: row 0 the grey of troops without a country, row c + 1 country c's colour.
Image CategorySheet() {
  // The unit is drawn 16 × 12 and moved down by 2, which centres it in the 16 × 16 cell with two
  // free pixel rows above and below; the outline added next can use that room.
  Image strip = DrawStrip(kUnitIcons, 16, 16, kMagenta, [](cairo_t* cr, int icon) {
    cairo_translate(cr, 0, 2);
    PaintUnit(cr, icon, 16, 12, false);
  });
  // Outlined once, before the tinting, so that the nine rows are copies of one strip and differ in
  // nothing but colour.
  OutlineSprites(strip, 16, 16, false);
  Image sheet(kUnitIcons * 16, 9 * 16, kMagenta);
  // Each row starts from a fresh copy of the strip. Tinting the previous row's result again would
  // add one hue change to another.
  for (int row = 0; row < 9; ++row) {
    Image tinted = strip;
    if (row == 0)
      Transform(tinted, kMagenta, [](Rgb c) {
        // Grey from the brightest channel at 80 percent, so that a strong blue does not turn
        // nearly black: the owner blue {52, 86, 206} gives 206 * 80 / 100 = 164 in each channel.
        // The product is an int, so it does not overflow the byte.
        const int g = std::max({c.r, c.g, c.b}) * 80 / 100;
        return Rgb{uint8_t(g), uint8_t(g), uint8_t(g)};
      });
    else
      Transform(tinted, kMagenta, [row](Rgb c) { return RotateHue(CountryHue(row - 1), c); });
    sheet.Blit(tinted, 0, 0, tinted.width, 16, 0, row * 16);
  }
  return sheet;
}

// Minimap colours by the terrain table's minimap column; the second row is the muted look of the other pages.
Image MinimapColours(int scale) {
  // The tile whose colour stands for each minimap column. It is not a plain count, for tiles are
  // skipped: column 10 shows tile 11 and column 17 shows tile 20. The last three entries serve as
  // fillers, as columns 25-27 get fixed colours below.
  static const int kTileOfColumn[28] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14,
                                        15, 16, 17, 20, 22, 24, 26, 28, 29, 30, 32, 33, 34, 0};
  const int columns = 32;
  Image image(columns * scale, 2 * scale, kBlack);
  for (int c = 0; c < columns; ++c) {
    // Columns 28-31 lie beyond the table, and the test on c keeps them from reading past its end;
    // they get a plain red.
    Rgb colour = c < 28 ? TerrainColour(kTileOfColumn[c]) : Rgb{200, 60, 60};
    // These three replace the colour just looked up, so they have to come after the lookup.
    if (c == 25) colour = Rgb{200, 180, 140};
    if (c == 26) colour = Rgb{70, 70, 80};
    if (c == 27) colour = Rgb{236, 80, 60};
    for (int row = 0; row < 2; ++row) {
      // Row 1 is the same colour mixed with mid grey, so both looks follow from one choice of
      // colour and cannot drift apart.
      const Rgb shown = row == 0 ? colour : Mix(colour, Rgb{128, 128, 128}, 0.55);
      for (int y = 0; y < scale; ++y)
        for (int x = 0; x < scale; ++x) image.at(c * scale + x, row * scale + y) = shown;
    }
  }
  return image;
}

// Cells 0-7 are the eight country colours, shaded by 1.2 to set them apart from the plain country
// colour; cell 8 is a near white that belongs to no country. Each cell is a square of scale
// pixels, giving 9 × 1 and 18 × 2 pictures.
Image MarkerColours(int scale) {
  Image image(9 * scale, scale, kBlack);
  for (int k = 0; k < 9; ++k) {
    const Rgb c = k == 8 ? Rgb{236, 236, 236} : Shade(CountryColour(k), 1.2);
    for (int y = 0; y < scale; ++y)
      for (int x = 0; x < scale; ++x) image.at(k * scale + x, y) = c;
  }
  return image;
}

// The palette picture: a colour cube with greys, the colours a 256-colour screen would be given.
Image PalettePicture() {
  Image image(16, 16, kBlack);
  for (int i = 0; i < 256; ++i) {
    Rgb c;
    // The first 216 entries are a cube of six steps per channel, 51 apart, with red changing
    // slowest. Entry 100 gives red 100 / 36 = 2, green 16 % 6 = 4 and blue 100 % 6 = 4, so {102,
    // 204, 204}, and sits at x 4, y 6. Entry 215 reaches {255, 255, 255}.
    if (i < 216)
      c = Rgb{uint8_t(i / 36 * 51), uint8_t(i / 6 % 6 * 51), uint8_t(i % 6 * 51)};
    else
      c = Rgb{uint8_t((i - 216) * 6), uint8_t((i - 216) * 6), uint8_t((i - 216) * 6)};
    image.at(i % 16, i / 16) = c;
  }
  return image;
}

}  // namespace

// Reads a tab-separated table and calls row for each data line, in file order. The first line that
// is neither empty nor a # comment is the header. The positions in at follow the order of columns
// and not that of the file, so a caller uses cells[at[0]] for the first column it asked for.
// columns must name at least one. A file without a header ends quietly with no call.
void ForEachWeaponRow(const std::string& weaponTable, const std::vector<std::string>& columns,
                      const std::function<void(const std::string& where, const std::vector<std::string>& cells,
                                               const std::vector<size_t>& at)>& row) {
  std::ifstream in(weaponTable);
  if (!in) throw std::runtime_error(weaponTable + ": cannot read the weapon table");
  std::vector<size_t> at;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before the skip below, so that the number in a message is the line's real place in
    // the file, comments and empty lines included.
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream cellsOfLine(line);
    // An empty cell between two tabs is kept, so later cells hold their position. A tab at the
    // very end of a line adds no empty cell, so a row whose last cells are blank can come out
    // shorter than the header.
    for (std::string cell; std::getline(cellsOfLine, cell, '\t');) cells.push_back(cell);
    // An empty at doubles as the sign that the header has not been read yet; once it is filled,
    // the following lines are data.
    if (at.empty()) {
      // The wanted names are joined before the search, so that the message lists the full set, as
      // in "type and sprite", and not merely the one found missing.
      std::string names;
      for (const std::string& name : columns) names += (names.empty() ? "" : " and ") + name;
      for (const std::string& name : columns) {
        // The first match counts when a header repeats a name. The match is exact, with no
        // trimming or change of case.
        const auto found = std::find(cells.begin(), cells.end(), name);
        if (found == cells.end()) throw std::runtime_error(weaponTable + ": the header names no " + names + " columns");
        at.push_back(size_t(found - cells.begin()));
      }
      continue;
    }
    const std::string where = weaponTable + ": line " + std::to_string(lineNumber);
    // Checked before the call, so a callback may index cells with the values in at without a test
    // of its own. Cells missing from columns nobody asked for are no error.
    for (size_t index : at)
      if (index >= cells.size()) throw std::runtime_error(where + " is short");
    row(where, cells, at);
  }
}

// Gathers the weapon rows into unit files. The sprite number holds both the file and the cell:
// 1203 means file unit12, cell 3, and 3 means file unit00, cell 3. Rows may come in any order,
// since the map groups them by file number.
std::vector<SpriteFile> ReadSpriteFiles(const std::string& weaponTable) {
  std::map<int, SpriteFile> files;
  ForEachWeaponRow(weaponTable, {"type", "sprite"},
                   [&](const std::string& where, const std::vector<std::string>& cells, const std::vector<size_t>& at) {
                     const int type = WeaponTypeOfName(cells[at[0]].c_str());
                     int sprite = 0;
                     try {
                       // stoi throws for text without a leading number and for a number too large
                       // for an int, and both become the same message with the line's place. Text
                       // after the digits is ignored.
                       sprite = std::stoi(cells[at[1]]);
                     } catch (const std::exception&) {
                       throw std::runtime_error(where + " has no sprite number");
                     }
                     const int number = sprite / 100, cell = sprite % 100;
                     // Cells count from 1, so a sprite such as 1200 is refused, as is a negative
                     // one, whose remainder is never above 0. This comes before the test for the
                     // file range, so a bad row stops the run even if its file would be passed
                     // over.
                     if (type < 0 || cell < 1) throw std::runtime_error(where + " has a bad type or sprite");
                     // The game loads the files unit00 to unit56 only; a weapon beyond them shows no picture.
                     if (number > 56) {
                       std::cerr << where << ": sprite " << sprite << " names no unit file (00-56)\n";
                       return;
                     }
                     SpriteFile& file = files[number];
                     file.number = number;
                     // The list grows to the highest cell seen, and new places start as -1, the
                     // mark that SpriteSheet leaves unpainted. With cells 1 and 4 named, the file
                     // has four cells, of which the second and third stay empty.
                     if (int(file.iconOfCell.size()) < cell) file.iconOfCell.resize(size_t(cell), -1);
                     // Two weapons may name the same sprite; the later row then decides the icon.
                     file.iconOfCell[size_t(cell - 1)] = IconOfWeaponType(type);
                   });
  std::vector<SpriteFile> out;
  // The map hands the files out by rising number, so the order of the pictures does not depend on
  // the order of rows in the table.
  for (auto& [number, file] : files) out.push_back(file);
  return out;
}

// Lists the pictures without drawing any: each entry carries its path, size, format, key colour,
// probe cell and a function that makes the image when called. The sizes are written here as well
// as in the builders, so a change to one needs the other. The order is part of the result, because
// probe numbers follow it; a new picture in the middle renumbers those behind it.
std::vector<Picture> Catalogue(const std::vector<SpriteFile>& sprites,
                               const std::vector<WeaponPicture>& weaponPictures) {
  std::vector<Picture> list;
  // The functions are kept in the list and run after this call has returned, so those in the loops
  // capture their variables by value; a reference to zoom, w or n would be dangling by then.
  auto add = [&](std::string path, int w, int h, Format f, Rgb key, bool keyed, int cw, int ch,
                 std::function<Image()> make) {
    list.push_back(Picture{std::move(path), w, h, f, key, keyed, cw, ch, std::move(make)});
  };
  const Format rgb = Format::Rgb24, indexed = Format::Indexed8;
  for (int zoom = 0; zoom < 3; ++zoom) {
    // The three zooms are 16 × 12, 32 × 24 and 48 × 36. The width also goes into the file names,
    // such as land32_base.bmp.
    const int w = 16 * (zoom + 1), h = w * 3 / 4;
    const std::string z = std::to_string(w);
    for (int grid = 0; grid < 2; ++grid) {
      const std::string l = grid ? "_l" : "";
      add("bmp/land" + z + "_base" + l + ".bmp", kBaseTiles * w, 12 * h, rgb, kMagenta, true, w, h,
          [=] { return BaseSheet(w, h, grid == 1); });
      // LinkSheet takes no grid flag, so the link sheets with and without _l are made from the
      // same arguments; both names exist to match the base sheets.
      add("bmp/land" + z + "_road" + l + ".bmp", 65 * w, 12 * h, rgb, kMagenta, true, w, h,
          [=] { return LinkSheet(w, h, LinkKind::Road); });
      add("bmp/land" + z + "_rail" + l + ".bmp", 65 * w, 12 * h, rgb, kMagenta, true, w, h,
          [=] { return LinkSheet(w, h, LinkKind::Rail); });
      const LinkKind rivers[3] = {LinkKind::River, LinkKind::DeepRiver, LinkKind::FrozenRiver};
      for (int k = 0; k < 3; ++k)
        add("bmp/land" + z + "_river" + std::to_string(k + 1) + l + ".bmp", 65 * w, 12 * h, rgb, kMagenta, true, w, h,
            [=] { return LinkSheet(w, h, rivers[k]); });
    }
    // Drawn once per zoom, outside the grid loop, so there is no _l name for buildings and
    // bridges.
    add("bmp/land" + z + "_build.bmp", kBuildingColumns * w, 24 * h, indexed, kMagenta, true, w, h,
        [=] { return BuildingSheet(w, h); });
    add("bmp/land" + z + "_bridge.bmp", kBridgeColumns * w, 24 * h, indexed, kMagenta, true, w, h,
        [=] { return BridgeSheet(w, h, false); });
    add("bmp/land" + z + "_ibridge.bmp", kBridgeColumns * w, 24 * h, indexed, kMagenta, true, w, h,
        [=] { return BridgeSheet(w, h, true); });
    add("bmp/beach" + z + ".bmp", 6 * w, 12 * h, rgb, kMagenta, true, w, h, [=] { return BeachSheet(w, h); });
    add("bmp/border" + z + ".bmp", 6 * w, 4 * h, indexed, kMagenta, true, w, h, [=] { return BorderSheet(w, h); });
    add("bmp/effect_" + z + ".bmp", 10 * w, 4 * h, rgb, kMagenta, true, w, h, [=] { return EffectSheet(w, h); });
    add("bmp/megabomb_" + z + ".bmp", 9 * w, h, rgb, kMagenta, true, w, h, [=] { return AreaBlastSheet(w, h); });
    add("bmp/unit" + z + ".bmp", kUnitIcons * w, (zoom == 0 ? 2 : 1) * h, indexed, kMagenta, true, w, h,
        [=] { return UnitSheet(w, h, zoom == 0); });
  }
  // The file number counts from 1 and the time row from 0: hex_mask03.bmp is made with time row 2.
  for (int n = 1; n <= 6; ++n) {
    for (int grid = 0; grid < 2; ++grid)
      add("bmp/hex_mask0" + std::to_string(n) + (grid ? "_l" : "") + ".bmp", 35 * 48, 12 * 36, rgb, kMagenta, true, 48,
          36, [=] { return JoinSheet(n - 1, grid == 1); });
  }
  // The strips differ in frame size, so the probe cell is 48 × 12: the strip tops are multiples of
  // 12, and no probe cell reaches over two strips.
  add("bmp/bomb.bmp", 384, 144, rgb, kMagenta, true, 48, 12, ExplosionSheet);
  add("bmp/exnum.bmp", 130, 22, rgb, kMagenta, true, 10, 11, MakeDigits);
  add("bmp/maplayer.bmp", 30, 9, rgb, kBlack, true, 5, 9, MakeLayerPips);
  // Pushed directly, because the true at the end sets a further field of Picture that add does not
  // offer. Its key is red and not magenta.
  list.push_back(Picture{"bmp/bridgemask.bmp", 48, 48, rgb, kRed, true, 48, 48, MakeBridgeMask, true});
  add("bmp/quicktroop.bmp", 226, 118, rgb, kMagenta, false, 226, 18, MakeQuickTroop);
  add("bmp/bg.bmp", 64, 64, rgb, kMagenta, false, 64, 64, MakeBackground);
  add("bmp/category.bmp", kUnitIcons * 16, 144, rgb, kMagenta, true, 16, 16, CategorySheet);
  add("bmp/hq1.bmp", 32, 2, rgb, kBlack, false, 1, 1, [] { return MinimapColours(1); });
  add("bmp/hq2.bmp", 64, 4, rgb, kBlack, false, 2, 2, [] { return MinimapColours(2); });
  add("bmp/hqc1.bmp", 9, 1, rgb, kBlack, false, 1, 1, [] { return MarkerColours(1); });
  add("bmp/hqc2.bmp", 18, 2, rgb, kBlack, false, 2, 2, [] { return MarkerColours(2); });
  add("bmp/info_btn.bmp", 1024, 640, rgb, kMagenta, false, 80, 24, MakeInfoButtons);
  for (int large = 0; large < 2; ++large) {
    const std::string n = large ? "20" : "16";
    // The weapon panel below is 16 narrower than this width in both sizes: 264 beside 280 and 328
    // beside 344.
    const int w = large ? 344 : 280;
    add("bmp/panel_bg" + n + ".bmp", w, 768, rgb, kMagenta, false, w, 64, [=] { return MakePanelTop(large); });
    add("bmp/panel_under" + n + ".bmp", w, 64, rgb, kMagenta, false, w, 64, [=] { return MakePanelUnder(large); });
    add("bmp/panel_wpn" + n + ".bmp", large ? 328 : 264, 156, rgb, kMagenta, false, large ? 328 : 264, 26,
        [=] { return MakePanelWeapons(large); });
    add("bmp/panel_btn" + n + ".bmp", large ? 600 : 448, 368, rgb, kMagenta, true, large ? 24 : 16, large ? 24 : 16,
        [=] { return MakePanelButtons(large); });
  }
  add("bmp/tool_bg.bmp", 176, 200, rgb, kMagenta, false, 176, 200, MakeToolFace);
  add("bmp/tool_btn.bmp", 1240, 72, rgb, kMagenta, false, 40, 24, MakeToolButtons);
  add("bmp/com_bg.bmp", 160, 240, rgb, kMagenta, false, 160, 240, MakeCommandFace);
  add("bmp/com_btn.bmp", 608, 72, rgb, kMagenta, false, 24, 24, MakeCommandButtons);
  add("bmp/think.bmp", 680, 240, rgb, kMagenta, false, 4, 4, MakeThinkFace);
  // The dialogs' button strips; the cell grid is the main button size, for the probe's numbering.
  add("bmp/cmark18_14.bmp", 144, 28, rgb, kMagenta, false, 18, 14, MakeCampMarks);
  add("bmp/list_unit.bmp", 944, 68, rgb, kMagenta, false, 36, 24, MakeListUnitHeaders);
  add("bmp/list_weapon.bmp", 700, 68, rgb, kMagenta, false, 40, 24, MakeListWeaponHeaders);
  add("bmp/list_product.bmp", 460, 68, rgb, kMagenta, false, 46, 24, MakeListProductHeaders);
  add("bmp/btn48x16.bmp", 192, 48, rgb, kMagenta, false, 48, 16, MakeSmallButtons);
  add("bmp/env_btn.bmp", 400, 72, rgb, kMagenta, false, 104, 36, MakeEnvButtons);
  add("bmp/panel_fig_btn.bmp", 512, 68, rgb, kMagenta, true, 20, 20, MakePanelFigButtons);
  add("bmp/change_btn.bmp", 1584, 604, rgb, kMagenta, false, 96, 40, MakeChangeButtons);
  add("bmp/income.bmp", 264, 196, rgb, kMagenta, false, 96, 28, MakeIncomeFace);
  add("bmp/filltroop.bmp", 688, 320, rgb, kMagenta, false, 96, 28, MakeFillTroopFace);
  add("bmp/merge.bmp", 656, 360, rgb, kMagenta, false, 96, 28, MakeMergeFace);
  add("bmp/end_btn.bmp", 300, 108, rgb, kMagenta, false, 100, 36, MakeEndButtons);
  add("bmp/automove_sub.bmp", 480, 56, rgb, kMagenta, false, 96, 28, MakeAutoMoveButtons);
  add("bmp/title_btn.bmp", 320, 864, rgb, kMagenta, false, 40, 216, MakeTitleButtons);
  add("bmp/mission_btn.bmp", 720, 160, rgb, kMagenta, false, 96, 32, MakeMissionButtons);
  add("bmp/svld_btn.bmp", 884, 164, rgb, kMagenta, false, 32, 20, MakeSaveLoadButtons);
  // The load faces come before the save faces, as save starts at 0; swapping them would swap their
  // probe numbers.
  for (int save = 0; save < 2; ++save) {
    const std::string verb = save ? "save" : "load";
    add("bmp/" + verb + "_single.bmp", kSaveLoadFaceWidth, kSaveLoadFaceHeight, rgb, kMagenta, false,
        kSaveLoadFaceWidth, kSaveLoadFaceHeight, [=] { return MakeSingleSaveFace(save == 1); });
    add("bmp/" + verb + "_camp.bmp", kSaveLoadFaceWidth, kSaveLoadFaceHeight, rgb, kMagenta, false, kSaveLoadFaceWidth,
        kSaveLoadFaceHeight, [=] { return MakeCampaignSaveFace(save == 1); });
  }
  add("bmp/sel_map_btn.bmp", 576, 320, rgb, kMagenta, false, 24, 24, MakeSelMapButtons);
  add("bmp/develop_btn.bmp", 1200, 568, rgb, kMagenta, false, 24, 24, MakeDevelopButtons);
  add("pal.bmp", 16, 16, indexed, kBlack, false, 1, 1, PalettePicture);
  for (const SpriteFile& file : sprites) {
    char name[32];
    for (int size = 1; size <= 2; ++size) {
      const int w = size == 1 ? 32 : 48, h = w * 3 / 4;
      // The number is at most 56 when the list comes from ReadSpriteFiles, so the name fits
      // easily. add copies the buffer into a string, which lets the next round reuse it.
      std::snprintf(name, sizeof name, "munit/unit%02d_%d.bmp", file.number, size);
      // The file is captured as a copy, so the picture can still be made after the caller's sprite
      // list is gone.
      add(name, int(file.iconOfCell.size()) * w, h, indexed, kMagenta, true, w, h,
          [file, w, h] { return SpriteSheet(file, w, h); });
    }
  }
  // The rules' pop-ups, last so that the probe numbers of the pictures above stay as they were; one probe cell per
  // picture row, so that a screenshot tells the rows apart.
  add("bmp/event_s.bmp", 284, 56, rgb, kMagenta, false, 284, 56, MakeEventFace);
  const std::pair<const char*, ReportKind> reports[4] = {{"occupation", ReportKind::Occupation},
                                                         {"destruction", ReportKind::Destruction},
                                                         {"repair", ReportKind::Repair},
                                                         {"reinforcement", ReportKind::Reinforcement}};
  // The capture kind = kind makes a variable of its own, as a name from a structured binding
  // cannot be captured directly in C++17.
  for (const auto& [name, kind] : reports)
    add(std::string("bmp/") + name + ".bmp", 360, 300 * 17, rgb, kMagenta, false, 360, 300,
        [kind = kind] { return MakeReportPictures(kind); });
  add("bmp/jinei_btn.bmp", 200, 16 * 23, rgb, kMagenta, false, 200, 16, MakeCampBars);
  add("bmp/end_s.bmp", 400, 320 * 3, rgb, kMagenta, false, 400, 320, MakeEndNotice);
  // The fight panels' faces come last, so that the probe numbers of the pictures before them stay as they were.
  add("bmp/panel_fig.bmp", 880, 520, rgb, kMagenta, false, 440, 52, MakeFightArmsFace);
  add("bmp/panel_fig_2.bmp", 880, 400, rgb, kMagenta, false, 440, 40, MakeFightResultFace);
  add("bmp/panel_fig_3.bmp", 848, 140, rgb, kMagenta, false, 424, 28, MakeFightArmStrips);
  // The menu's dialogs: one probe cell per camp column and row.
  add("bmp/changeplayer.bmp", kChangePlayerWidth, kChangePlayerHeight, rgb, kMagenta, false, 124, 69,
      MakeChangePlayerFace);
  // The weapon data sheet: its ground and its three page backgrounds.
  add("bmp/info_back.bmp", 920, 680, rgb, kMagenta, false, 92, 68, MakeWeaponSheetBack);
  add("bmp/info_special.bmp", 756, 188, rgb, kMagenta, false, 84, 47, MakeWeaponFeaturePage);
  add("bmp/info_weapon.bmp", 756, 188, rgb, kMagenta, false, 84, 47, MakeWeaponArmsPage);
  add("bmp/info_move.bmp", 756, 188, rgb, kMagenta, false, 84, 47, MakeWeaponMovePage);
  // The options dialog: one probe cell per group of its face.
  add("bmp/env.bmp", kOptionsWidth, kOptionsHeight, rgb, kMagenta, false, 228, 90, MakeOptionsFace);
  // The refit dialog's weapon panels and the automatic-march face.
  add("bmp/trp_sk.bmp", kTroopSketchWidth, kTroopSketchHeight, rgb, kMagenta, false, kTroopSketchWidth, 129,
      MakeTroopSketch);
  add("bmp/automove.bmp", kAutoMoveWidth, kAutoMoveHeight, rgb, kMagenta, false, 172, 72, MakeAutoMoveFace);
  // The troop detail and arms change faces: one probe cell per arms-set panel and per page row.
  add("bmp/change_bg.bmp", kArmChangeWidth, kArmChangeHeight, rgb, kMagenta, false, 404, 244, MakeArmChangeFace);
  add("bmp/info_unit.bmp", kTroopPageWidth, kTroopPageHeight, rgb, kMagenta, false, 378, 30, MakeTroopPage);
  add("bmp/info_carry.bmp", kTroopPageWidth, kTroopPageHeight, rgb, kMagenta, false, 376, 28, MakeCargoPage);
  // The floating information windows: the results face and the camp table with its row heads and marks.
  add("bmp/senka.bmp", 240, 528, rgb, kMagenta, false, 240, 24, MakeResultsFace);
  add("bmp/jinei.bmp", 1000, 296, rgb, kMagenta, false, 1000, 32, MakeCampInfoFace);
  add("bmp/list_btn.bmp", 386, 224, rgb, kMagenta, true, 20, 20, MakeListButtons);
  // The terrain reference windows: one probe cell per header row and per table part.
  add("bmp/list_land.bmp", 880, 76, rgb, kMagenta, false, 80, 24, MakeLandListFace);
  // The position in this array is the variant handed to MakeLandTableFace, so names and variants
  // must be reordered together.
  const char* tables[3] = {"bmp/list_move.bmp", "bmp/list_avoid.bmp", "bmp/list_carry.bmp"};
  for (int variant = 0; variant < 3; ++variant)
    add(tables[variant], 152, 152, rgb, kMagenta, false, 64, 64, [=] { return MakeLandTableFace(variant); });
  // The screens before a map: the set-up, the single-map choice, the world map and its panel, the briefing.
  add("bmp/map_setup.bmp", kPreGameFaceWidth, kPreGameFaceHeight, rgb, kMagenta, false, 240, 200, MakeMapSetupFace);
  add("bmp/sel_map_bg.bmp", kPreGameFaceWidth, kPreGameFaceHeight, rgb, kMagenta, false, 296, 200,
      MakeSelMapBackground);
  add("bmp/worldmap.bmp", kWorldMapWidth, kWorldMapHeight, rgb, kMagenta, false, 240, 170, MakeWorldMap);
  add("bmp/map_mess_bg.bmp", kMapMessageWidth, kMapMessageHeight, rgb, kMagenta, false, 312, 56, MakeMapMessagePanel);
  add("bmp/mission_bg.bmp", kPreGameFaceWidth, kPreGameFaceHeight, rgb, kMagenta, false, 320, 136, MakeMissionFace);
  // The weapon development's faces: one probe cell per band of rows and per panel.
  add("bmp/develop_list.bmp", kDevelopListWidth, kDevelopListHeight, rgb, kMagenta, false, 114, 80,
      MakeDevelopListFace);
  add("bmp/develop_bg.bmp", kDevelopFaceWidth, kDevelopFaceHeight, rgb, kMagenta, false, 100, 80, MakeDevelopFace);
  // The results report: the comparison table's ground, the backgrounds of the graphs and of the evaluation by
  // result, the evaluation's heading, emblems and grade marks.
  add("bmp/ejinei.bmp", kComparisonWidth, kComparisonHeight, rgb, kMagenta, false, 124, 216, MakeComparisonTable);
  for (int result = 0; result < 4; ++result) {
    const std::string n = std::to_string(result);
    add("bmp/end" + n + "_bg1.bmp", kReportWidth, kReportHeight, rgb, kMagenta, false, 200, 160,
        [=] { return MakeGraphBackground(result); });
    add("bmp/end" + n + "_bg2.bmp", kReportWidth, kReportHeight, rgb, kMagenta, false, 200, 160,
        [=] { return MakeEvaluationBackground(result); });
  }
  add("bmp/evaluation.bmp", 320, 72, rgb, kMagenta, false, 320, 72, MakeEvaluationHeading);
  add("bmp/emblem.bmp", 320, 240 * 6, rgb, kMagenta, false, 320, 240, MakeEmblems);
  add("bmp/rank.bmp", 64, 64 * 6, rgb, kMagenta, false, 64, 64, MakeGradeMarks);
  // The endings: the pictures and text bands of each, the staff roll, the closing picture and the troop roll's
  // title and layer headers.
  const char* endings[4] = {"jw", "jl", "aw", "al"};
  for (int kind = 0; kind < 4; ++kind) {
    const std::string name = std::string("bmp/staff") + endings[kind];
    add(name + "01.bmp", kReportWidth, kReportHeight, rgb, kMagenta, false, 200, 160,
        [=] { return MakeEndingPicture(kind); });
    add(name + "02.bmp", kReportWidth, kEndingBandHeight * EndingBandCount(kind), rgb, kMagenta, false, kReportWidth,
        kEndingBandHeight, [=] { return MakeEndingBands(kind); });
  }
  add("bmp/staff.bmp", 400, 2000, rgb, kMagenta, false, 400, 200, MakeStaffRoll);
  add("bmp/end.bmp", 400, 208, rgb, kMagenta, false, 400, kEndingBandHeight, MakeClosingPicture);
  add("bmp/end_camptitle.bmp", 480, 56, rgb, kMagenta, false, 480, 56, MakeTroopRollTitle);
  add("bmp/end_campt.bmp", 150, 43 * 6, rgb, kMagenta, false, 150, 43, MakeTroopRollHeaders);
  // The title screen's background, one probe cell for its face.
  add("bmp/title_bg01.bmp", kTitleWidth, kTitleHeight, rgb, kMagenta, false, kTitleWidth, kTitleHeight,
      MakeTitleBackground);
  // The weapon pictures of the unit folder come last: their count follows the weapon table, so pictures after them
  // would change their probe numbers whenever a weapon is added.
  for (const WeaponPicture& weapon : weaponPictures) {
    char name[32];
    // Padded to four digits: weapon number 7 becomes unit/0007.bmp.
    std::snprintf(name, sizeof name, "unit/%04d.bmp", weapon.number);
    add(name, kWeaponPictureWidth, kWeaponPictureHeight, rgb, kMagenta, true, kWeaponPictureWidth, kWeaponPictureHeight,
        [icon = weapon.icon] { return MakeWeaponPicture(icon); });
  }
  // The program's icon (the version box and the display's window), after the weapon pictures so that it shifts
  // none of their probe numbers.
  add("bmp/program_icon.bmp", kProgramIconSize, kProgramIconSize, rgb, kMagenta, true, kProgramIconSize,
      kProgramIconSize, MakeProgramIcon);
  return list;
}

}  // namespace artgen
