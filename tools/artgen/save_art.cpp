// The faces of the save and load dialogs: steel with a gold frame, the title, column heads over sunken lists
// and the bars' wells; saving is tinted blue, loading green.
#include "tools/artgen/save_art.h"

#include <string>

#include "tools/artgen/colour.h"
#include "tools/artgen/ui_paint.h"

namespace artgen {
namespace {

constexpr double kListLeft = 24, kListWidth = 884, kBarLeft = 908, kBarWidth = 28;

void Ground(cairo_t* cr, bool save, int seed) {
  Steel(cr, kSaveLoadFaceWidth, kSaveLoadFaceHeight, seed);
  if (save) {
    cairo_set_source_rgba(cr, 0.10, 0.22, 0.55, 0.22);
  } else {
    cairo_set_source_rgba(cr, 0.10, 0.45, 0.25, 0.22);
  }
  cairo_paint(cr);
  Frame(cr, 1, 1, kSaveLoadFaceWidth - 2, kSaveLoadFaceHeight - 2, kGold, 2);
}

// The column heads over a list, at the rows' text positions, and the sunken list with the bar's well.
void List(cairo_t* cr, double headTop, double rowsTop, double rowsHeight, const std::string& title, bool money) {
  if (!title.empty()) Label(cr, title, kListLeft, headTop - 26, 200, 24, 15, kGold);
  Label(cr, "マップ名", kListLeft + 8, headTop, 280, 24, 13, kText, false);
  Label(cr, "日時", kListLeft + 304, headTop, 180, 24, 13, kText, false);
  // Stage saves show the campaign's money where map saves show the camps.
  if (money) {
    Label(cr, "資金", kListLeft + 528, headTop, 100, 24, 13, kText, false);
  } else {
    Label(cr, "参加国", kListLeft + 500, headTop, 160, 24, 13, kText, false);
  }
  Label(cr, "保存日時", kListLeft + 676, headTop, 200, 24, 13, kText, false);
  Well(cr, kListLeft, rowsTop, kListWidth, rowsHeight);
  // Faint lines between the rows.
  SetColour(cr, Shade(kFaceDark, 1.6));
  cairo_set_line_width(cr, 1);
  for (double y = rowsTop + 28; y < rowsTop + rowsHeight; y += 28) {
    cairo_move_to(cr, kListLeft + 4, y + 0.5);
    cairo_line_to(cr, kListLeft + kListWidth - 4, y + 0.5);
  }
  cairo_stroke(cr);
}

void Title(cairo_t* cr, const std::string& text) { Label(cr, text, 300, 12, 480, 36, 22, kText); }

}  // namespace

Image MakeSingleSaveFace(bool save) {
  Canvas canvas(kSaveLoadFaceWidth, kSaveLoadFaceHeight);
  cairo_t* cr = canvas.cr();
  Ground(cr, save, save ? 41 : 43);
  Title(cr, save ? "シングルゲーム保存" : "シングルゲーム再開");
  List(cr, 78, 104, 560, "", false);
  Well(cr, kBarLeft, 76, kBarWidth, 588);
  return canvas.ToImage(kMagenta);
}

Image MakeCampaignSaveFace(bool save) {
  Canvas canvas(kSaveLoadFaceWidth, kSaveLoadFaceHeight);
  cairo_t* cr = canvas.cr();
  Ground(cr, save, save ? 47 : 53);
  Title(cr, save ? "キャンペーンゲーム保存" : "キャンペーンゲーム再開");
  List(cr, 78, 104, 252, "ステージ記録", true);
  List(cr, 390, 416, 252, "マップ記録", false);
  Well(cr, kBarLeft, 76, kBarWidth, 280);
  Well(cr, kBarLeft, 388, kBarWidth, 280);
  return canvas.ToImage(kMagenta);
}

}  // namespace artgen
