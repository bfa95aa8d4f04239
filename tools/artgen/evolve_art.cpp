// The weapon panels of the refit dialog: per panel an icon well, a name well and a row of figures with their
// headings (the program writes the figures); the automatic-march face with its name and count places.
#include "tools/artgen/evolve_art.h"

#include "tools/artgen/colour.h"
#include "tools/artgen/ui_paint.h"

namespace artgen {

Image MakeTroopSketch() {
  Canvas canvas(kTroopSketchWidth, kTroopSketchHeight);
  cairo_t* cr = canvas.cr();
  Steel(cr, kTroopSketchWidth, kTroopSketchHeight, 73);
  const char* titles[2] = {"現在の兵器", "変更後の兵器"};
  for (int panel = 0; panel < 2; ++panel) {
    const double top = 129 * panel;
    Frame(cr, 1, top + 1, kTroopSketchWidth - 2, 127, kGold, 2);
    Label(cr, titles[panel], 12, top + 6, 160, 20, 14, kGold);
    // The unit icon, the long name and the figures row.
    Well(cr, 16, top + 30, 56, 56);
    Well(cr, 60, top + 72, 396, 24);
    Well(cr, 60, top + 100, 506, 24);
    Label(cr, "機数", 300, top + 30 + 20, 40, 18, 12, Shade(kGold, 0.8));
    Label(cr, "単価", 370, top + 30 + 20, 60, 18, 12, Shade(kGold, 0.8));
    if (panel == 1) Label(cr, "費用", 500, top + 30 + 20, 60, 18, 12, Shade(kGold, 0.8));
  }
  return canvas.ToImage(kMagenta);
}

Image MakeAutoMoveFace() {
  Canvas canvas(kAutoMoveWidth, kAutoMoveHeight);
  cairo_t* cr = canvas.cr();
  Steel(cr, kAutoMoveWidth, kAutoMoveHeight, 79);
  Frame(cr, 1, 1, kAutoMoveWidth - 2, kAutoMoveHeight - 2, kGold, 2);
  // The program fills the name line black and writes the first selected troop there.
  Well(cr, 10, 12, 324, 24);
  Label(cr, "選択部隊数", 130, 48, 130, 20, 14, kGold);
  Well(cr, 266, 46, 24, 24);
  return canvas.ToImage(kMagenta);
}

}  // namespace artgen
