// The development faces: the plan list with its headings' place, the rows' well, the bar's track and the funds
// label (the program writes the rows and the funds); the development window with the first panel's frame.
#include "tools/artgen/develop_art.h"

#include "tools/artgen/colour.h"
#include "tools/artgen/ui_paint.h"

namespace artgen {

Image MakeDevelopListFace() {
  Canvas canvas(kDevelopListWidth, kDevelopListHeight);
  cairo_t* cr = canvas.cr();
  Steel(cr, kDevelopListWidth, kDevelopListHeight, 83);
  Frame(cr, 1, 1, kDevelopListWidth - 2, kDevelopListHeight - 2, kGold, 2);
  Label(cr, "開発予定リスト", 16, 12, 300, 28, 20, kGold);
  // The headers at (16, 48), the 25 rows below them and the scroll bar at (644, 48).
  Well(cr, 14, 46, 632, 528);
  Well(cr, 644, 48, 24, 524);
  Label(cr, "軍資金", 40, 598, 70, 20, 15, kGold);
  Well(cr, 108, 594, 88, 26);
  return canvas.ToImage(kMagenta);
}

Image MakeDevelopFace() {
  Canvas canvas(kDevelopFaceWidth, kDevelopFaceHeight);
  cairo_t* cr = canvas.cr();
  Steel(cr, kDevelopFaceWidth, kDevelopFaceHeight, 89);
  // Panel 0 (the weapon the line starts from) is part of the face; panels 1-3 get their frames from
  // develop_btn.bmp.
  Frame(cr, 2, 6, kDevelopFaceWidth - 4, 140, kGold, 2);
  Well(cr, 16, 36, 56, 44);
  Well(cr, 72, 82, 400, 22);
  Well(cr, 72, 110, 500, 22);
  Label(cr, "機数", 300, 60, 40, 18, 12, Shade(kGold, 0.8));
  Label(cr, "単価", 376, 60, 60, 18, 12, Shade(kGold, 0.8));
  Frame(cr, 2, 584, kDevelopFaceWidth - 4, 50, Shade(kGold, 0.7), 1);
  return canvas.ToImage(kMagenta);
}

}  // namespace artgen
