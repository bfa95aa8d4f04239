// The terrain reference windows' pictures, light faces so that the windows' black texts read on them.
#include "tools/artgen/land_list_art.h"

#include <cairo.h>

#include <string>

#include "tools/artgen/colour.h"
#include "tools/artgen/ui_paint.h"

namespace artgen {
namespace {

constexpr Rgb kPaper{232, 226, 208}, kPaperDark{206, 198, 176}, kRule{150, 138, 112};

void Fill(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  SetColour(cr, c);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// A heading strip: raised face with a label.
void Heading(cairo_t* cr, double x, double y, double w, double h, const std::string& text, double px) {
  Bevel(cr, x, y, w, h, kFace, false);
  Label(cr, text, x, y, w, h, px, kGold);
}

}  // namespace

Image MakeLandListFace() {
  Canvas canvas(880, 76);
  cairo_t* cr = canvas.cr();
  // Group headings above, column headings below, over the columns the rows fill.
  Heading(cr, 0, 0, 40, 48, "", 12);
  Heading(cr, 40, 0, 104, 48, "地形", 13);
  Heading(cr, 144, 0, 116, 24, "収入", 12);
  Heading(cr, 144, 24, 52, 24, "資金", 11);
  Heading(cr, 196, 24, 64, 24, "燃料", 11);
  Heading(cr, 260, 0, 124, 24, "索敵", 12);
  const char* layers[6] = {"超", "高", "低", "地", "海", "中"};
  for (int i = 0; i < 6; ++i) Heading(cr, 260 + 124.0 * i / 6, 24, 124.0 / 6, 24, layers[i], 10);
  Heading(cr, 384, 0, 48, 48, "占領", 11);
  Heading(cr, 432, 0, 52, 48, "耐久", 11);
  Heading(cr, 484, 0, 36, 48, "駐留", 10);
  Heading(cr, 520, 0, 160, 24, "区分", 12);
  const char* masks[4] = {"補給", "配置", "格納", "進入"};
  for (int i = 0; i < 4; ++i) Heading(cr, 520 + 40 * i, 24, 40, 24, masks[i], 11);
  Heading(cr, 680, 0, 200, 24, "地形特性", 12);
  const char* flags[5] = {"隠蔽", "降下", "塹壕", "道路", "予備"};
  for (int i = 0; i < 5; ++i) Heading(cr, 680 + 40 * i, 24, 40, 24, flags[i], 11);
  // The row: paper with faint column rules and a rule at the bottom.
  Fill(cr, 0, 48, 880, 28, kPaper);
  SetColour(cr, kPaperDark);
  for (int x : {40, 144, 196, 260, 384, 432, 484, 520, 560, 600, 640, 680, 720, 760, 800, 840}) {
    cairo_rectangle(cr, x, 48, 1, 28);
  }
  cairo_fill(cr);
  Fill(cr, 0, 75, 880, 1, kRule);
  return canvas.ToImage(kMagenta);
}

Image MakeLandTableFace(int variant) {
  Canvas canvas(152, 152);
  cairo_t* cr = canvas.cr();
  const char* corner[3] = {"移動コスト", "回避率", "搭載・発進"};
  const char* rows[3] = {"移動タイプ", "移動タイプ", "輸送兵器"};
  // The label head: the table's name and what its rows and columns are.
  Bevel(cr, 0, 0, 128, 128, kFace, false);
  Label(cr, corner[variant], 0, 8, 128, 24, 14, kGold);
  SetColour(cr, Shade(kGold, 0.7));
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 8, 44.5);
  cairo_line_to(cr, 120, 120.5);
  cairo_stroke(cr);
  Label(cr, "地形", 64, 44, 60, 24, 12, kText);
  Label(cr, rows[variant], 4, 96, 72, 24, 12, kText);
  // The label row and the column head.
  Fill(cr, 0, 128, 128, 24, kPaperDark);
  Fill(cr, 0, 151, 128, 1, kRule);
  Fill(cr, 128, 0, 24, 128, kPaper);
  Fill(cr, 128, 108, 24, 1, kRule);
  Fill(cr, 151, 0, 1, 128, kRule);
  // The cell.
  Fill(cr, 128, 128, 24, 24, kPaper);
  Fill(cr, 128, 151, 24, 1, kRule);
  Fill(cr, 151, 128, 1, 24, kRule);
  return canvas.ToImage(kMagenta);
}

}  // namespace artgen
