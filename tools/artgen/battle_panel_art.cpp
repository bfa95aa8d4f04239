// The faces of the fight panels, drawn as two halves (attacker left, defender right) on the dialogs' steel,
// with wells where the game writes names, machines, arm rows and rates.
#include "tools/artgen/battle_panel_art.h"

#include <cairo.h>

#include "tools/artgen/colour.h"
#include "tools/artgen/ui_paint.h"

namespace artgen {
namespace {

constexpr int kHalf = 440;
constexpr Rgb kAttackerTint{150, 60, 52}, kDefenderTint{52, 86, 150};

void Tinted(cairo_t* cr, double x, double y, double w, double h, Rgb tint, double alpha) {
  SetColour(cr, tint, alpha);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void Caption(cairo_t* cr, const char* text, double x, double y, double w) {
  Label(cr, text, x, y, w, 14, 11, Shade(kGold, 0.9), false);
}

// One side's half down to the arm rows: its banner, the unit frame, the name wells, the level and the bar,
// the machines grid and the five arm rows with their column heads.
void SideHalf(cairo_t* cr, int side, int seed) {
  const double x0 = kHalf * side;
  cairo_save(cr);
  cairo_translate(cr, x0, 0);
  cairo_rectangle(cr, 0, 0, kHalf, 520);
  cairo_clip(cr);
  Steel(cr, kHalf, 520, seed);
  Tinted(cr, 0, 0, kHalf, 8, side == 0 ? kAttackerTint : kDefenderTint, 0.9);
  Label(cr, side == 0 ? "攻撃側" : "防御側", 4, 10, 56, 20, 13, kGold);
  // The unit picture's frame and the hit mark's place above it.
  Well(cr, 26, 106, 60, 48);
  Well(cr, 106, 126, 60, 24);
  Well(cr, 64, 14, 360, 24);
  Well(cr, 64, 44, 212, 24);
  Well(cr, 64, 74, 140, 22);
  Caption(cr, "経験", 240, 74, 44);
  Well(cr, 286, 70, 24, 24);
  Well(cr, 310, 74, 104, 18);
  // Machines: two rows of five, an icon and its number each.
  Well(cr, 168, 98, 262, 58);
  for (int i = 0; i < 10; ++i) {
    const double x = 176 + 52 * (i % 5), y = 104 + 28 * (i / 5);
    Frame(cr, x - 1, y - 1, 18, 18, Shade(kFace, 1.4), 1);
  }
  Caption(cr, "兵装", 36, 180, 60);
  Caption(cr, "威力", 352, 180, 28);
  Caption(cr, "弾数", 378, 180, 28);
  Caption(cr, "残弾", 402, 180, 28);
  for (int s = 0; s < 5; ++s) Well(cr, 8, 198 + 28 * s, 424, 26);
  Frame(cr, 1, 1, kHalf - 2, 518, kGold, 2);
  cairo_restore(cr);
}

}  // namespace

Image MakeFightResultFace() {
  Canvas canvas(880, 400);
  cairo_t* cr = canvas.cr();
  for (int side = 0; side < 2; ++side) SideHalf(cr, side, 50 + side);
  Frame(cr, 0, 0, 880, 400, kGold, 2);
  // The close button's place.
  Well(cr, 660, 350, 104, 40);
  return canvas.ToImage(kMagenta);
}

Image MakeFightArmsFace() {
  Canvas canvas(880, 520);
  cairo_t* cr = canvas.cr();
  for (int side = 0; side < 2; ++side) {
    SideHalf(cr, side, 52 + side);
    const double x0 = kHalf * side;
    // The rate block: heads above the two rows of numbers.
    Well(cr, x0 + 60, 350, 370, 110);
    const struct {
      const char* text;
      double x, y, w;
    } heads[] = {{"威力", 64, 362, 48},  {"回数", 164, 362, 48}, {"命中率", 258, 362, 56}, {"攻撃", 320, 362, 48},
                 {"経験", 380, 362, 40}, {"回避", 64, 418, 48},  {"基本", 120, 418, 48},   {"経験", 180, 418, 48},
                 {"地形", 240, 418, 48}, {"支援", 300, 418, 48}};
    for (const auto& head : heads) Caption(cr, head.text, x0 + head.x, head.y, head.w);
  }
  Frame(cr, 0, 0, 880, 520, kGold, 2);
  // The question and the two answers.
  Well(cr, 456, 474, 420, 40);
  return canvas.ToImage(kMagenta);
}

Image MakeFightArmStrips() {
  Canvas canvas(848, 140);
  cairo_t* cr = canvas.cr();
  for (int side = 0; side < 2; ++side) {
    const Rgb tint = side == 0 ? kAttackerTint : kDefenderTint;
    for (int s = 0; s < 5; ++s) {
      const double x = 424 * side, y = 28 * s;
      Bevel(cr, x, y, 424, 26, Shade(tint, 0.8), false);
      Tinted(cr, x + 2, y + 2, 420, 10, Shade(tint, 1.3), 0.4);
      Frame(cr, x, y, 424, 26, Shade(kGold, 0.8), 1);
      Tinted(cr, x, y + 26, 424, 2, kFaceDark, 1);
    }
  }
  return canvas.ToImage(kMagenta);
}

}  // namespace artgen
