// The arms change face (steel with four sunken panel places, the button column and the arms table under its
// column heads) and the troop and cargo pages of the troop detail sheet, whose wells take the program's white
// texts.
#include "tools/artgen/troop_info_art.h"

#include <string>

#include "tools/artgen/colour.h"
#include "tools/artgen/ui_paint.h"

namespace artgen {
namespace {

const Rgb kLabel = Shade(kGold, 0.85);

// A page ground: dark steel inside a gold frame.
void PageGround(cairo_t* cr, int seed) {
  Steel(cr, kTroopPageWidth, kTroopPageHeight, seed);
  SetColour(cr, kFaceDark, 0.45);
  cairo_rectangle(cr, 0, 0, kTroopPageWidth, kTroopPageHeight);
  cairo_fill(cr);
  Frame(cr, 1, 1, kTroopPageWidth - 2, kTroopPageHeight - 2, kGold, 2);
}

// The arms table under its column heads, from y 520 to 666.
void ArmsTable(cairo_t* cr) {
  const struct {
    int left, width;
    const char* text;
  } heads[] = {{16, 320, "兵装名"}, {346, 40, "弾"}, {386, 40, "射"}, {426, 224, "攻撃力"},
               {652, 36, "対"},     {688, 28, "迎"}, {716, 22, "直"}, {736, 26, "間"},
               {762, 36, "移"},     {798, 36, "建"}, {834, 30, "破"}, {864, 48, "単価"}};
  Bevel(cr, 8, 520, 904, 24, Shade(kFace, 0.7), false);
  for (const auto& head : heads) Label(cr, head.text, head.left, 522, head.width, 20, 13, kLabel);
  Well(cr, 8, 546, 904, 120);
}

}  // namespace

Image MakeArmChangeFace() {
  Canvas canvas(kArmChangeWidth, kArmChangeHeight);
  cairo_t* cr = canvas.cr();
  Steel(cr, kArmChangeWidth, kArmChangeHeight, 71);
  Frame(cr, 1, 1, kArmChangeWidth - 2, kArmChangeHeight - 2, kGold, 2);
  // The panels of the four sets cover these places; a set that cannot be loaded leaves its place sunken.
  for (int set = 0; set < 4; ++set) {
    const int x = 404 * (set % 2) + 8, y = 8 + 244 * (set / 2);
    Well(cr, x, y, 396, 236);
    Label(cr, "兵装" + std::to_string(set + 1), x, y + 100, 396, 36, 22, Shade(kFaceDark, 2.2));
  }
  Bevel(cr, 812, 8, 104, 530, Shade(kFace, 0.8), true);
  ArmsTable(cr);
  return canvas.ToImage(kMagenta);
}

Image MakeTroopPage() {
  Canvas canvas(kTroopPageWidth, kTroopPageHeight);
  cairo_t* cr = canvas.cr();
  PageGround(cr, 73);
  // Page places are the sheet's less (156, 300).
  const struct {
    int top;
    const char* text;
  } labels[] = {{6, "部隊名"}, {36, "経験"}, {66, "機数"}, {96, "位置"}, {130, "機体"}};
  for (const auto& label : labels) Label(cr, label.text, 8, label.top, 72, 22, 14, kLabel);
  Well(cr, 82, 4, 420, 24);    // name
  Well(cr, 80, 34, 26, 24);    // level mark
  Well(cr, 180, 34, 64, 24);   // experience points
  Well(cr, 266, 38, 104, 20);  // progress bar
  Well(cr, 80, 64, 52, 24);    // machines
  Label(cr, "燃料", 176, 66, 52, 22, 14, kLabel);
  Well(cr, 230, 64, 64, 24);  // fuel
  Label(cr, "疲労", 330, 66, 52, 22, 14, kLabel);
  Well(cr, 384, 64, 24, 24);    // fatigue
  Well(cr, 82, 94, 110, 24);    // position
  Well(cr, 302, 90, 84, 28);    // layer mark
  Well(cr, 82, 126, 322, 56);   // machines one by one
  Well(cr, 480, 60, 272, 124);  // unit pictures
  return canvas.ToImage(kMagenta);
}

Image MakeCargoPage() {
  Canvas canvas(kTroopPageWidth, kTroopPageHeight);
  cairo_t* cr = canvas.cr();
  PageGround(cr, 79);
  Label(cr, "積載", 4, 4, 72, 22, 14, kLabel);
  // Twelve cargo rows: five in each column and the last two on a sixth row.
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < 6; ++row) Well(cr, 4 + 376 * column, 12 + 28 * row, 364, 26);
  }
  return canvas.ToImage(kMagenta);
}

}  // namespace artgen
