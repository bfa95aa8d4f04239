// The weapon data sheet's pictures on the window faces' steel: header wells and labels, the weapon's stage, the
// page frame with the page backgrounds, and the arms table's column headings.
#include "tools/artgen/weapon_sheet_art.h"

#include <array>
#include <set>
#include <stdexcept>

#include "tools/artgen/colour.h"
#include "tools/artgen/ui_paint.h"
#include "tools/artgen/unit_art.h"

namespace artgen {
namespace {

constexpr int kSheetW = 920, kSheetH = 680;
constexpr int kPageW = 756, kPageH = 188;
// Where the pages lie on the sheet.
constexpr int kPageX = 156, kPageY = 300;
const Rgb kHeading = Shade(kGold, 0.85);

Image Finish(Canvas& canvas) { return canvas.ToImage(kMagenta); }

// A small gold heading, left-aligned by centring it in its own narrow box.
void Heading(cairo_t* cr, const char* text, double x, double y, double w, double h = 18) {
  Label(cr, text, x, y, w, h, 12, kHeading);
}

// A page background: steel with a frame, for the page's own wells and headings.
void PageGround(cairo_t* cr, int seed) {
  Steel(cr, kPageW, kPageH, seed);
  Frame(cr, 0, 0, kPageW, kPageH, kGold, 2);
}

// Terrain names of the movement page's ids 0-48 (ids above stay unnamed).
constexpr std::array<const char*, 49> kTerrainLabels = {
    "空白", "平地",     "藪",     "林",     "森",     "密林",     "砂漠",     "砂浜",     "荒地", "丘陵",
    "砂丘", "山",       "山岳",   "湿地",   "河川",   "深河川",   "湖",       "雪原",     "雪藪", "雪林",
    "雪森", "雪荒地",   "雪丘",   "雪山",   "雪山岳", "凍結湿地", "凍結河川", "凍結湖",   "浅瀬", "浅い海",
    "海",   "首都",     "大都市", "中都市", "小都市", "空軍基地", "空港",     "陸軍基地", "工場", "海軍基地",
    "港",   "レーダー", "要塞",   "橋",     "鉄橋",   "塹壕",     "市街地",   "道路",     "線路",
};
constexpr std::array<int, 50> kMoveOrder = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                            18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 50, 28, 29, 30, 31, 32, 33,
                                            34, 35, 36, 37, 38, 39, 40, 41, 42, 49, 43, 44, 45, 46, 47, 48};

}  // namespace

Image MakeWeaponSheetBack() {
  Canvas canvas(kSheetW, kSheetH);
  cairo_t* cr = canvas.cr();
  Steel(cr, kSheetW, kSheetH, 61);
  Frame(cr, 0, 0, kSheetW, kSheetH, kGold, 2);
  // The header: name, types, product type and prices, with the close and step buttons above at the right.
  Well(cr, 64, 8, 576, 28);
  Heading(cr, "兵器種別", 4, 40, 60);
  Well(cr, 64, 38, 120, 24);
  Heading(cr, "移動", 218, 40, 44);
  Well(cr, 264, 38, 104, 24);
  Heading(cr, "搭載", 398, 40, 44);
  Well(cr, 444, 38, 104, 24);
  Heading(cr, "生産", 4, 68, 60);
  Well(cr, 64, 66, 120, 24);
  Heading(cr, "機数", 218, 68, 44);
  Well(cr, 264, 66, 24, 24);
  Heading(cr, "価格", 314, 68, 50);
  Well(cr, 364, 66, 48, 24);
  Heading(cr, "生産期間", 460, 68, 84);
  Well(cr, 544, 66, 24, 24);
  // The weapon's stage, where its picture stands on the line of its layer.
  Well(cr, 132, 96, 384, 196);
  // Search and avoidance of the six layers.
  Heading(cr, "索敵", 646, 68, 44);
  Heading(cr, "回避", 702, 68, 44);
  const std::array<const char*, 6> layers = {"超", "高", "低", "地", "海", "潜"};
  for (int i = 0; i < 6; ++i) {
    Heading(cr, layers[static_cast<std::size_t>(i)], 616, 92 + 32 * i, 36, 20);
    Well(cr, 652, 90 + 32 * i, 28, 24);
    Well(cr, 708, 90 + 32 * i, 28, 24);
  }
  // The carry-capacity table: a label and a count per class row.
  Heading(cr, "搭載能力", 760, 42, 152);
  for (int j = 0; j < 9; ++j) Well(cr, 758, 62 + 24 * j, 152, 24);
  // The page frame and the arms table with its column headings.
  Well(cr, kPageX - 2, kPageY - 2, kPageW + 4, kPageH + 4);
  Well(cr, 6, 522, 908, 148);
  struct Column {
    const char* text;
    double x, w;
  };
  const std::array<Column, 19> columns = {{{"兵装", 16, 120},
                                           {"弾", 344, 28},
                                           {"射程", 380, 40},
                                           {"超", 426, 28},
                                           {"高", 458, 28},
                                           {"低", 490, 28},
                                           {"地", 522, 28},
                                           {"軟", 554, 28},
                                           {"海", 586, 28},
                                           {"潜", 618, 28},
                                           {"攻防", 650, 36},
                                           {"対潜", 686, 36},
                                           {"直", 716, 20},
                                           {"間", 736, 20},
                                           {"移", 760, 28},
                                           {"範", 796, 28},
                                           {"建", 830, 32},
                                           {"弾価", 864, 44},
                                           {"", 0, 0}}};
  for (const Column& column : columns) {
    if (column.w > 0) Heading(cr, column.text, column.x, 526, column.w);
  }
  // Under the page frame, the page buttons' column stays plain steel.
  return Finish(canvas);
}

Image MakeWeaponFeaturePage() {
  Canvas canvas(kPageW, kPageH);
  cairo_t* cr = canvas.cr();
  PageGround(cr, 62);
  // The badge places: three rows of seven from (168, 332) of the sheet and the base row of four.
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; i < 7; ++i) Well(cr, 10 + 104 * i, 30 + 36 * row, 104, 36);
  }
  Heading(cr, "配備基地", 220, 148, 100, 24);
  for (int i = 0; i < 4; ++i) Well(cr, 322 + 104 * i, 142, 104, 36);
  Heading(cr, "特性", 10, 6, 80);
  return Finish(canvas);
}

Image MakeWeaponArmsPage() {
  Canvas canvas(kPageW, kPageH);
  cairo_t* cr = canvas.cr();
  PageGround(cr, 63);
  Heading(cr, "兵装", 8, 20, 100);
  Heading(cr, "門数", 326, 20, 40);
  Heading(cr, "弾数", 366, 20, 60);
  Heading(cr, "分類", 414, 20, 44);
  for (int k = 0; k < 5; ++k) Well(cr, 6, 38 + 28 * k, 446, 26);
  const std::array<const char*, 4> footer = {"耐久", "燃料", "移動", "移動2"};
  for (int r = 0; r < 4; ++r) {
    Heading(cr, footer[static_cast<std::size_t>(r)], 484, 66 + 28 * r, 80, 24);
    Well(cr, 564, 64 + 28 * r, 86, 26);
  }
  return Finish(canvas);
}

Image MakeWeaponMovePage() {
  Canvas canvas(kPageW, kPageH);
  cairo_t* cr = canvas.cr();
  PageGround(cr, 64);
  for (int n = 0; n < 50; ++n) {
    const int id = kMoveOrder[static_cast<std::size_t>(n)];
    const double x = 172 - kPageX + 44 * (n % 17), y = 332 - kPageY + 64 * (n / 17);
    // The cost is at most 20 wide at (x + 2, y + 2); the box and its label stay inside the 44-pixel column,
    // so that the last column ends inside the page's frame.
    Well(cr, x - 2, y - 2, 28, 24);
    if (id < static_cast<int>(kTerrainLabels.size())) {
      Label(cr, kTerrainLabels[static_cast<std::size_t>(id)], x - 10, y - 18, 44, 16, 9, kHeading, false);
    }
  }
  return Finish(canvas);
}

Image MakeWeaponPicture(int icon) {
  Canvas canvas(kWeaponPictureWidth, kWeaponPictureHeight);
  PaintUnit(canvas.cr(), icon, kWeaponPictureWidth, kWeaponPictureHeight, false);
  return Finish(canvas);
}

std::vector<WeaponPicture> ReadWeaponPictures(const std::string& weaponTable) {
  std::set<int> seen;
  std::vector<WeaponPicture> pictures;
  ForEachWeaponRow(weaponTable, {"type", "picture"},
                   [&](const std::string& where, const std::vector<std::string>& cells, const std::vector<size_t>& at) {
                     const int type = WeaponTypeOfName(cells[at[0]].c_str());
                     int number = -1;
                     try {
                       number = std::stoi(cells[at[1]]);
                     } catch (const std::exception&) {
                       throw std::runtime_error(where + " has no picture number");
                     }
                     if (type < 0 || number < 0 || number > 9999)
                       throw std::runtime_error(where + " has a bad type or picture");
                     if (seen.insert(number).second) pictures.push_back(WeaponPicture{number, IconOfWeaponType(type)});
                   });
  return pictures;
}

}  // namespace artgen
