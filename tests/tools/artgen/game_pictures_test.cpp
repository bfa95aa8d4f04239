// The generated pictures of the program folder: sizes, depths, key colours, cell layouts and the blue of the
// recoloured pictures, checked against the game's own figures; the probe stand-ins against the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/tools/artgen/media_files.h"

using media_files::Bitmap;
using media_files::Colour;
using media_files::kBlack;
using media_files::kMagenta;
using media_files::kRed;
using media_files::ReadBitmap;

namespace {

// Sheets lists what the game expects of each picture, and the first two tests walk that list for
// size, depth, key and hex shape. The later tests look into particular sheets: the light of the
// time rows, the blue of the recoloured palettes, the filled icon cells and the layout of the
// panels. Light, MeanLight and Opaque do the measuring by reading pixels and leaving out the key
// colour where needed. The probe pictures are compared with the art file by file. Each test reads
// its bitmaps afresh, so the tests do not depend on one another's order.
const std::string kGame = std::string(HALVORAN_GAME_DIR) + "/";
const std::string kProbe = std::string(HALVORAN_GAME_DIR) + "/../probe/";

// Hex makes the corner test walk the sheet's cells; sheets marked None are passed over there.
enum class Cells { None, Hex };

// One expected picture. Rows are filled by position, so a new field has to go at the end or every
// row in Sheets must change.
struct Sheet {
  std::string path;
  // The height follows the same convention as the width, as SizeFits judges both.
  int width, height;  // width 0: any; a negative width: at least that many pixels
  int bits;
  Colour key;
  // When true, at least one pixel must have the key colour; when false, the key is not looked for.
  bool keyed;
  // Read only for Hex sheets, where they divide the picture into cells; elsewhere they have no
  // effect on a test.
  int cellW, cellH;
  Cells cells;
};

std::vector<Sheet> Sheets() {
  std::vector<Sheet> list;
  for (int w : {16, 32, 48}) {
    // Cells are four wide to three high: 16 x 12, 32 x 24 and 48 x 36.
    const int h = w * 3 / 4;
    const std::string z = std::to_string(w);
    for (std::string l : {"", "_l"}) {
      list.push_back({"bmp/land" + z + "_base" + l + ".bmp", 36 * w, 12 * h, 24, kMagenta, true, w, h, Cells::Hex});
      for (std::string kind : {"road", "rail", "river1", "river2", "river3"})
        list.push_back(
            {"bmp/land" + z + "_" + kind + l + ".bmp", 65 * w, 12 * h, 24, kMagenta, true, w, h, Cells::Hex});
    }
    // The small building sheet is read 27 cells wide by the game object, the map reads 21 cells of each.
    list.push_back(
        {"bmp/land" + z + "_build.bmp", -std::max(21 * w, 432), 24 * h, 8, kMagenta, true, w, h, Cells::Hex});
    list.push_back({"bmp/land" + z + "_bridge.bmp", 18 * w, 24 * h, 8, kMagenta, true, w, h, Cells::Hex});
    list.push_back({"bmp/land" + z + "_ibridge.bmp", 18 * w, 24 * h, 8, kMagenta, true, w, h, Cells::Hex});
    list.push_back({"bmp/beach" + z + ".bmp", 6 * w, 12 * h, 24, kMagenta, true, w, h, Cells::Hex});
    list.push_back({"bmp/border" + z + ".bmp", 6 * w, 4 * h, 8, kMagenta, true, w, h, Cells::Hex});
    list.push_back({"bmp/effect_" + z + ".bmp", 10 * w, 4 * h, 24, kMagenta, true, w, h, Cells::None});
    list.push_back({"bmp/megabomb_" + z + ".bmp", 9 * w, h, 24, kMagenta, true, w, h, Cells::None});
  }
  // Each of the three unit sheets holds 54 cells across: 54 * 16 = 864, 54 * 32 = 1728 and 54 * 48
  // = 2592. At 24 high, the smallest has two rows of 12, while the others have a single row. The
  // icon test below relies on this layout.
  list.push_back({"bmp/unit16.bmp", 864, 24, 8, kMagenta, true, 16, 12, Cells::None});
  list.push_back({"bmp/unit32.bmp", 1728, 24, 8, kMagenta, true, 32, 24, Cells::None});
  list.push_back({"bmp/unit48.bmp", 2592, 36, 8, kMagenta, true, 48, 36, Cells::None});
  // Each mask sheet has 35 columns and 12 rows of 48 x 36 cells, as 35 * 48 = 1680 and 12 * 36 =
  // 432.
  for (int n = 1; n <= 6; ++n)
    for (std::string l : {"", "_l"})
      list.push_back(
          {"bmp/hex_mask0" + std::to_string(n) + l + ".bmp", 1680, 432, 24, kMagenta, true, 48, 36, Cells::Hex});
  list.push_back({"bmp/bomb.bmp", 384, 144, 24, kMagenta, true, 48, 36, Cells::None});
  list.push_back({"bmp/exnum.bmp", 130, 22, 24, kMagenta, true, 10, 11, Cells::None});
  list.push_back({"bmp/maplayer.bmp", 30, 9, 24, kBlack, true, 5, 9, Cells::None});
  list.push_back({"bmp/bridgemask.bmp", 48, 48, 24, kRed, true, 48, 48, Cells::None});
  list.push_back({"bmp/quicktroop.bmp", 226, 118, 24, kMagenta, false, 226, 118, Cells::None});
  list.push_back({"bmp/bg.bmp", 0, 0, 24, kMagenta, false, 1, 1, Cells::None});
  list.push_back({"bmp/category.bmp", 864, 144, 24, kMagenta, true, 16, 16, Cells::None});
  list.push_back({"bmp/hq1.bmp", -28, 2, 24, kBlack, false, 1, 1, Cells::None});
  list.push_back({"bmp/hq2.bmp", -56, 4, 24, kBlack, false, 2, 2, Cells::None});
  list.push_back({"bmp/hqc1.bmp", 9, 1, 24, kBlack, false, 1, 1, Cells::None});
  list.push_back({"bmp/hqc2.bmp", 18, 2, 24, kBlack, false, 2, 2, Cells::None});
  list.push_back({"bmp/info_btn.bmp", -960, -504, 24, kMagenta, false, 1, 1, Cells::None});
  list.push_back({"bmp/panel_bg16.bmp", 280, -662, 24, kMagenta, false, 1, 1, Cells::None});
  list.push_back({"bmp/panel_bg20.bmp", 344, -662, 24, kMagenta, false, 1, 1, Cells::None});
  list.push_back({"bmp/panel_under16.bmp", 280, 0, 24, kMagenta, false, 1, 1, Cells::None});
  list.push_back({"bmp/panel_under20.bmp", 344, 0, 24, kMagenta, false, 1, 1, Cells::None});
  list.push_back({"bmp/panel_wpn16.bmp", 264, 156, 24, kMagenta, false, 1, 1, Cells::None});
  list.push_back({"bmp/panel_wpn20.bmp", 328, 156, 24, kMagenta, false, 1, 1, Cells::None});
  list.push_back({"bmp/panel_btn16.bmp", -436, -368, 24, kMagenta, true, 1, 1, Cells::None});
  list.push_back({"bmp/panel_btn20.bmp", -592, -368, 24, kMagenta, true, 1, 1, Cells::None});
  list.push_back({"bmp/tool_bg.bmp", 176, 200, 24, kMagenta, false, 1, 1, Cells::None});
  list.push_back({"bmp/tool_btn.bmp", -1240, 72, 24, kMagenta, false, 1, 1, Cells::None});
  list.push_back({"bmp/com_bg.bmp", 160, 240, 24, kMagenta, false, 1, 1, Cells::None});
  list.push_back({"bmp/com_btn.bmp", -608, 72, 24, kMagenta, false, 1, 1, Cells::None});
  list.push_back({"pal.bmp", 0, 0, 8, kBlack, false, 1, 1, Cells::None});
  return list;
}

// Zero accepts any size, a positive number only itself, and a negative one is a minimum. The
// 16-wide building sheet is listed as -432, since 21 * 16 = 336 is the smaller figure, so 432 and
// 440 pass and 431 fails.
bool SizeFits(int want, int got) { return want == 0 || (want > 0 ? got == want : got >= -want); }

// The weights add up to 100, so the result runs from 0 for black to 25500 for white; a difference
// of 100 is one grey level.
int Light(Colour c) { return c.r * 30 + c.g * 59 + c.b * 11; }

// Mean light of the non-key pixels of a rectangle; -1 when all are key.
double MeanLight(const Bitmap& b, int x0, int y0, int w, int h, Colour key) {
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (!(b.at(x, y) == key)) sum += Light(b.at(x, y)), ++n;
  // The guard avoids a division by zero, and -1 cannot be mistaken for a real mean because black
  // already gives 0.
  return n ? sum / n : -1;
}

// The rectangle is taken as given, without clipping, so callers must pass cells that lie in the
// sheet.
int Opaque(const Bitmap& b, int x0, int y0, int w, int h, Colour key) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += !(b.at(x, y) == key);
  return n;
}

}  // namespace

TEST(GamePictures, EveryPictureHasItsSizeDepthAndKey) {
  for (const Sheet& s : Sheets()) {
    SCOPED_TRACE(s.path);
    const Bitmap b = ReadBitmap(kGame + s.path);
    EXPECT_TRUE(SizeFits(s.width, b.width)) << b.width;
    EXPECT_TRUE(SizeFits(s.height, b.height)) << b.height;
    EXPECT_EQ(b.bits, s.bits);
    if (b.bits == 8) {
      // An 8-bit picture must bring the full palette, not a shortened one.
      EXPECT_EQ(b.palette.size(), 256u);
    }
    if (s.keyed) {
      EXPECT_NE(std::find(b.pixels.begin(), b.pixels.end(), s.key), b.pixels.end()) << "no key pixel";
    }
  }
}

TEST(GamePictures, HexCellsLeaveTheirCornersTransparentAndFillTheirMiddles) {
  for (const Sheet& s : Sheets()) {
    if (s.cells != Cells::Hex) continue;
    SCOPED_TRACE(s.path);
    const Bitmap b = ReadBitmap(kGame + s.path);
    // Rows and columns come from the picture's real size, so a sheet wider than its minimum has
    // its extra cells checked too; a remainder narrower than a cell is dropped by the division.
    for (int row = 0; row < b.height / s.cellH; ++row) {
      for (int col = 0; col < b.width / s.cellW; ++col) {
        const int x = col * s.cellW, y = row * s.cellH;
        // Two opposite corner pixels stand for the hex outline. ASSERT ends the test at the first
        // bad cell, which keeps a wrongly laid out sheet from reporting hundreds of them.
        ASSERT_EQ(b.at(x, y), s.key) << "cell " << row << "," << col;
        ASSERT_EQ(b.at(x + s.cellW - 1, y + s.cellH - 1), s.key) << "cell " << row << "," << col;
      }
    }
    // Every terrain tile but the blank one covers its hex.
    if (s.path.find("_base") == std::string::npos) continue;
    // Rows 0 and 2 are day and night and row 6 is the first fog row, in the order the next test
    // uses. Column 0 is the blank tile, so columns start at 1. In the 32-wide sheet, row 2, column
    // 1 is probed at x 32 + 16 = 48, y 48 + 12 = 60.
    for (int row : {0, 2, 6}) {
      for (int col = 1; col < 36; ++col) {
        EXPECT_NE(b.at(col * s.cellW + s.cellW / 2, row * s.cellH + s.cellH / 2), s.key) << row << "," << col;
      }
    }
  }
}

TEST(GamePictures, LaterHoursAndFogAreDarkerThanDay) {
  for (const std::string path : {"bmp/land32_base.bmp", "bmp/land32_road.bmp", "bmp/land32_build.bmp"}) {
    SCOPED_TRACE(path);
    const Bitmap b = ReadBitmap(kGame + path);
    const bool paired = path.find("build") != std::string::npos;
    // The building sheet gives each time two rows, the others one, and fog follows after six
    // times. Time row 3 in fog is thus sheet row 3 + 6 = 9 on a terrain sheet and 3 * 2 + 12 = 18
    // on the building sheet, where the first row of the pair is measured.
    const int h = 24, rowOf = paired ? 2 : 1, fog = paired ? 12 : 6;
    auto light = [&](int timeRow, bool fogged) {
      return MeanLight(b, 0, (timeRow * rowOf + (fogged ? fog : 0)) * h, b.width, h, kMagenta);
    };
    EXPECT_GT(light(0, false), light(1, false));  // dusk
    EXPECT_GT(light(1, false), light(2, false));  // night
    EXPECT_GT(light(2, false), light(3, false));  // deep night
    EXPECT_GT(light(0, false), light(4, false));  // early morning
    // Time row 5 has no place in the comparisons above; it is only required to be lighter than its
    // own fog.
    for (int r = 0; r < 6; ++r) EXPECT_GT(light(r, false), light(r, true)) << "fog of time row " << r;
  }
}

TEST(GamePictures, RecolouredPicturesAreBlueWithAnExactKeyEntry) {
  std::vector<std::string> paths = {"bmp/unit16.bmp",        "bmp/unit32.bmp",        "bmp/unit48.bmp",
                                    "bmp/border32.bmp",      "bmp/land16_build.bmp",  "bmp/land48_build.bmp",
                                    "bmp/land32_bridge.bmp", "bmp/land32_ibridge.bmp"};
  for (const auto& entry : std::filesystem::directory_iterator(kGame + "munit"))
    paths.push_back("munit/" + entry.path().filename().string());
  // More than the eight fixed paths must be present, otherwise the munit folder gave nothing and
  // its pictures would go unchecked.
  ASSERT_GT(paths.size(), 8u);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const Bitmap b = ReadBitmap(kGame + path);
    ASSERT_EQ(b.bits, 8);
    // Exactly one entry may be the key: a missing one fails, and so does a duplicate.
    EXPECT_EQ(std::count(b.palette.begin(), b.palette.end(), kMagenta), 1);
    int blue = 0, otherHue = 0;
    for (const Colour& c : b.palette) {
      if (c == kMagenta) continue;
      // Equal highest and lowest channels mean a grey. So (255, 255, 255) passes, (254, 0, 0)
      // passes and (255, 200, 200) fails.
      const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
      // A coloured entry at full brightness overflows the hue rotation (and at full saturation can turn into
      // the key), so coloured entries stay below 255; greys are left alone by the rotation.
      EXPECT_FALSE(hi == 255 && lo != hi) << c.r << " " << c.g << " " << c.b;
    }
    // The owner's colour is blue: among coloured pixels, blue leads.
    const bool building = path.find("build") != std::string::npos;
    for (int y = 0; y < b.height; ++y) {
      // The sheet has 24 rows, so height / 24 is the cell height. At 288 high that is 12: y 0 to
      // 11 is row 0 and skipped, y 12 to 23 is row 1 and counted.
      if (building && (y / (b.height / 24)) % 2 == 0) continue;  // the plain rows keep their own colours
      for (int x = 0; x < b.width; ++x) {
        const Colour c = b.at(x, y);
        // A spread under 40 counts as grey and is left out: (100, 120, 135) spreads 35 and is
        // ignored, (90, 100, 140) spreads 50 and counts as blue. Blue must exceed both other
        // channels, so a tie goes to the other hues.
        if (c == kMagenta || std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 40) continue;
        (c.b > c.r && c.b > c.g ? blue : otherHue)++;
      }
    }
    // Blue must be more than twice the rest: with 100 other pixels, 201 are needed. The max with 1
    // makes a picture without any coloured pixels fail, since even then blue must exceed 2.
    EXPECT_GT(blue, 20 * std::max(1, otherHue) / 10) << blue << " blue, " << otherHue << " other";
  }
}

TEST(GamePictures, EveryIconCellHoldsASilhouette) {
  for (const auto& [path, w, h, rows] :
       std::vector<std::tuple<std::string, int, int, int>>{{"bmp/unit16.bmp", 16, 12, 2},
                                                           {"bmp/unit32.bmp", 32, 24, 1},
                                                           {"bmp/unit48.bmp", 48, 36, 1},
                                                           {"bmp/category.bmp", 16, 16, 9}}) {
    SCOPED_TRACE(path);
    const Bitmap b = ReadBitmap(kGame + path);
    for (int row = 0; row < rows; ++row) {
      for (int cell = 0; cell < 54; ++cell) {
        // Over a twelfth of the cell must be drawn: more than 16 of 192 pixels at 16 x 12, and
        // more than 144 of 1728 at 48 x 36.
        EXPECT_GT(Opaque(b, cell * w, row * h, w, h, kMagenta), w * h / 12) << row << "," << cell;
      }
    }
    // The category picture's country rows are the grey row in the countries' colours.
    for (int row = 1; row < rows && rows == 9; ++row) {
      // Only the category sheet has nine rows, so only it comes here. The centre of the first cell
      // stands for its whole row and is compared with the same spot in row 0.
      EXPECT_NE(b.at(8, row * 16 + 8), b.at(8, 8)) << "row " << row;
    }
  }
}

TEST(GamePictures, MaskAndPipPicturesUseTheirOwnKeys) {
  const Bitmap pips = ReadBitmap(kGame + "bmp/maplayer.bmp");
  for (int j = 0; j < 6; ++j) {
    // The pips of the two zooms lie in separate bands, 4 pixels apart near the top and 5 apart
    // below, so the last ones are probed at x 21 and x 27.
    EXPECT_NE(pips.at(4 * j + 1, 1), kBlack) << "zoom 1 pip " << j;
    EXPECT_NE(pips.at(5 * j + 2, 6), kBlack) << "zoom 2 pip " << j;
  }
  // Right of the last zoom 1 pip the upper band must be key again, although the same x holds a pip
  // in the lower band.
  EXPECT_EQ(pips.at(27, 1), kBlack);
  const Bitmap mask = ReadBitmap(kGame + "bmp/bridgemask.bmp");
  std::map<std::string, int> seen;
  // Every pixel falls into one of three groups, so a single blended edge pixel lands in "other"
  // and fails the test.
  for (const Colour& c : mask.pixels) seen[c == kRed ? "red" : c == kMagenta ? "magenta" : "other"]++;
  EXPECT_GT(seen["red"], 0);
  EXPECT_GT(seen["magenta"], 0);
  EXPECT_EQ(seen["other"], 0);
}

TEST(GamePictures, EveryWeaponSpriteHasItsUnitPictureCell) {
  const std::string table = media_files::ReadFile(std::string(HALVORAN_SOURCE_DIR) + "/data/weapon.tsv");
  std::istringstream lines(table);
  // A spriteColumn of -1 means the line of column names has not been read yet.
  int spriteColumn = -1, checked = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    if (spriteColumn < 0) {
      // If no column is called "sprite", find returns the end and the index equals the number of
      // cells, which the next check refuses.
      spriteColumn = int(std::find(cells.begin(), cells.end(), "sprite") - cells.begin());
      ASSERT_LT(spriteColumn, int(cells.size()));
      continue;
    }
    // The number packs file and cell: 1203 is file 12, cell 3. Cells count from 1, so cell 3
    // starts at x (3 - 1) * 32 = 64 in the small picture.
    const int sprite = std::stoi(cells.at(size_t(spriteColumn))), file = sprite / 100, cell = sprite % 100;
    if (file > 56) continue;  // no such file exists for the game to load
    char name[32];
    std::snprintf(name, sizeof name, "munit/unit%02d_1.bmp", file);
    const Bitmap small = ReadBitmap(kGame + name);
    std::snprintf(name, sizeof name, "munit/unit%02d_2.bmp", file);
    const Bitmap large = ReadBitmap(kGame + name);
    SCOPED_TRACE(line.substr(0, 4));
    ASSERT_EQ(small.height, 24);
    ASSERT_EQ(large.height, 36);
    // Both sizes must hold the same number of cells, so the width check on the small picture below
    // covers the large one as well.
    ASSERT_EQ(small.width / 32, large.width / 48);
    // Must come before the pixel counts, which read up to x = cell * 32.
    ASSERT_GE(small.width, cell * 32);
    EXPECT_GT(Opaque(small, (cell - 1) * 32, 0, 32, 24, kMagenta), 40);
    EXPECT_GT(Opaque(large, (cell - 1) * 48, 0, 48, 36, kMagenta), 90);
    ++checked;
  }
  // Keeps the test from passing on a table that is nearly empty or whose rows are nearly all
  // skipped.
  EXPECT_GT(checked, 100);
}

TEST(ProbePictures, MatchEveryPictureInSizeWithFlatDistinctCells) {
  int compared = 0;
  for (const std::string folder : {"bmp", "munit"}) {
    for (const auto& entry : std::filesystem::directory_iterator(kGame + folder)) {
      const std::string path = folder + "/" + entry.path().filename().string();
      SCOPED_TRACE(path);
      const Bitmap art = ReadBitmap(kGame + path), probe = ReadBitmap(kProbe + path);
      EXPECT_EQ(probe.width, art.width);
      EXPECT_EQ(probe.height, art.height);
      EXPECT_EQ(probe.bits, art.bits);
      ++compared;
    }
  }
  EXPECT_GT(compared, 100);
  // Small cells carry no numbers: each is one colour, and neighbours differ.
  const Bitmap probe = ReadBitmap(kProbe + "bmp/land16_base.bmp");
  for (int row = 0; row < 12; ++row) {
    for (int col = 0; col < 36; ++col) {
      // The top left pixel sets the colour that the rest of the cell must repeat.
      const Colour c = probe.at(col * 16, row * 12);
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
          ASSERT_EQ(probe.at(col * 16 + x, row * 12 + y), c) << row << "," << col;
        }
      if (col > 0) {
        // One pixel to the left is enough, as that cell was already found to be flat: for column 3
        // it is x 47, the last of column 2. Only cells that share a side must differ, so colours
        // may return further away.
        ASSERT_NE(probe.at(col * 16 - 1, row * 12), c);
      }
      if (row > 0) {
        ASSERT_NE(probe.at(col * 16, row * 12 - 1), c);
      }
    }
  }
  // Layers over the terrain keep a transparent margin so that the terrain shows in screenshots.
  const Bitmap road = ReadBitmap(kProbe + "bmp/land32_road.bmp");
  for (int col = 0; col < 65; ++col) {
    EXPECT_EQ(road.at(col * 32 + 2, 2), kMagenta) << col;
    EXPECT_NE(road.at(col * 32 + 16, 12), kMagenta) << col;
  }
}

TEST(GamePictures, TheWeaponSheetPagesKeepTheirFrameWhole) {
  // Nothing drawn on a page (the movement page's cost boxes and labels among them) may cover its frame.
  for (const char* page : {"bmp/info_special.bmp", "bmp/info_weapon.bmp", "bmp/info_move.bmp"}) {
    SCOPED_TRACE(page);
    const Bitmap b = ReadBitmap(kGame + page);
    // The colour is sampled from the left edge instead of being fixed here, so a skin may change
    // it, but all four edges must then use that one colour.
    const Colour frame = b.at(0, b.height / 2);
    for (int y = 0; y < b.height; ++y) {
      EXPECT_EQ(b.at(0, y), frame) << "left edge at y " << y;
      EXPECT_EQ(b.at(b.width - 1, y), frame) << "right edge at y " << y;
    }
    for (int x = 0; x < b.width; ++x) {
      EXPECT_EQ(b.at(x, 0), frame) << "top edge at x " << x;
      EXPECT_EQ(b.at(x, b.height - 1), frame) << "bottom edge at x " << x;
    }
  }
}

TEST(GamePictures, TheInformationPanelNamesEachLayerOfTheCellSectionBesideItsValue) {
  // The panel writes the cell's six layer values at fixed places (small 79 + 36i, y 587, 16 wide; large
  // 97 + 44i, y 586, 20 wide); the skin names each layer just left of its place and leaves the place plain.
  struct Skin {
    const char* path;
    // valueX is the left edge of the first value and step the distance to the next one; top and
    // height are shared by all six.
    int valueX, step, valueW, top, height;
  };
  for (const Skin& skin :
       {Skin{"bmp/panel_bg16.bmp", 79, 36, 16, 587, 16}, Skin{"bmp/panel_bg20.bmp", 97, 44, 20, 586, 20}}) {
    SCOPED_TRACE(skin.path);
    const Bitmap b = ReadBitmap(kGame + skin.path);
    // The background sample is taken 8 rows above the first value, at its middle: (87, 579) on the
    // small skin and (107, 578) on the large one.
    const Colour plain = b.at(skin.valueX + skin.valueW / 2, skin.top - 8);
    // Counts pixels lighter than the background by more than 4000 on Light's scale, about 40 of
    // 255 grey levels, so a faint texture is not taken for lettering.
    const auto marked = [&](int x0, int w) {
      int n = 0;
      for (int y = skin.top; y < skin.top + skin.height; ++y)
        for (int x = x0; x < x0 + w; ++x) n += Light(b.at(x, y)) > Light(plain) + 4000 ? 1 : 0;
      return n;
    };
    for (int layer = 0; layer < 6; ++layer) {
      SCOPED_TRACE(layer);
      const int value = skin.valueX + skin.step * layer;
      // The name has the gap between two values, 20 pixels on the small skin and 24 on the large.
      // For layer 2 of the small skin the value starts at 79 + 72 = 151 and the name covers x 131
      // to 150, starting right where the value of layer 1 ends.
      EXPECT_GT(marked(value - (skin.step - skin.valueW), skin.step - skin.valueW), 12) << "the layer's name";
      // Only the left half of the place, 8 or 10 pixels, has to be free of light marks.
      EXPECT_EQ(marked(value, skin.valueW / 2), 0) << "where the value is written";
    }
  }
}
