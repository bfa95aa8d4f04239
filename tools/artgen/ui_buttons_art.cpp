// The dialogs' button strips: every look of every picture button at the place its button class reads it.
#include "tools/artgen/ui_buttons_art.h"

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/artgen/colour.h"
#include "tools/artgen/ui_art.h"
#include "tools/artgen/ui_paint.h"

namespace artgen {
namespace {

// Tops of a button's looks in its strip; -1 = the look is not there.
struct Looks {
  int normal, pushed, disabled, focus = -1;
};

// The focus look of the hover buttons: a lit face with a gold rim.
void Lit(cairo_t* cr, double x, double y, double w, double h, const std::string& text, double px) {
  Bevel(cr, x, y, w, h, Shade(kFace, 1.35), false);
  Frame(cr, x, y, w, h, kGold, 1);
  Label(cr, text, x, y, w, h, px, kGold);
}

// One button in all its looks. Where two looks share a place the normal one wins, then pushed, then focus.
void Cells(cairo_t* cr, int x, int w, int h, Looks at, const std::string& text, double px) {
  if (at.disabled >= 0) Button(cr, x, at.disabled, w, h, text, 2, px);
  if (at.focus >= 0) Lit(cr, x, at.focus, w, h, text, px);
  if (at.pushed >= 0) Button(cr, x, at.pushed, w, h, text, 1, px);
  Button(cr, x, at.normal, w, h, text, 0, px);
}

// A dialog ground for the parts of a strip that are not buttons (dialog faces drawn on by the game).
void Ground(cairo_t* cr, double x, double y, double w, double h, int seed) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  Steel(cr, w, h, seed);
  Frame(cr, 0, 0, w, h, kGold, 2);
  cairo_restore(cr);
}

void Dark(cairo_t* cr) {
  SetColour(cr, kFaceDark);
  cairo_paint(cr);
}

// A scroll arrow cell: a bevelled square with a gold triangle pointing up or down.
void Arrow(cairo_t* cr, double x, double y, double w, double h, bool up) {
  Bevel(cr, x, y, w, h, kFace, false);
  const double cx = x + w / 2, cy = y + h / 2, s = w * 0.25;
  SetColour(cr, kGold);
  cairo_move_to(cr, cx - s, up ? cy + s / 2 : cy - s / 2);
  cairo_line_to(cr, cx + s, up ? cy + s / 2 : cy - s / 2);
  cairo_line_to(cr, cx, up ? cy - s / 2 - 1 : cy + s / 2 + 1);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// A scroll thumb: a raised bar with a gold rim. The game stretches the middle rows to the thumb's length, so
// everything across the bar (the rim's top and bottom) stays in the end rows and the middle rows are alike.
void Thumb(cairo_t* cr, double x, double y, double w, double h) {
  Bevel(cr, x, y, w, h, Shade(kFace, 1.2), false);
  Frame(cr, x + 2, y + 2, w - 4, h - 4, Shade(kGold, 0.8), 1);
}

// A dark track for the scroll bars' backgrounds between the arrows.
void Track(cairo_t* cr, double x, double y, double w, double h) {
  SetColour(cr, Shade(kFaceDark, 0.8));
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// A camp's mark: a small flag in the camp's colour, bright when on.
void CampMark(cairo_t* cr, double x, double y, double w, double h, int camp, bool on) {
  const Rgb c = CountryColour(camp);
  Bevel(cr, x, y, w, h, on ? Shade(c, 1.1) : Shade(c, 0.45), !on);
  SetColour(cr, on ? Rgb{250, 250, 250} : Rgb{110, 110, 118});
  cairo_arc(cr, x + w / 2, y + h / 2, h / 4.5, 0, 6.2832);
  cairo_fill(cr);
}

// Vertical text, one character under the other.
void VerticalLabel(cairo_t* cr, const std::vector<std::string>& chars, double x, double y, double w, double h,
                   double px, Rgb colour) {
  const double step = px + 4, top = y + (h - step * double(chars.size())) / 2;
  for (size_t k = 0; k < chars.size(); ++k) Label(cr, chars[k], x, top + step * double(k), w, step, px, colour);
}

// Header cells of a list: normal above, pressed (selected column) below, then a row strip whose pixel
// (2, 50) gives the list's background colour; a light strip is cut into its columns by thin lines.
Image ListHeaders(int width, const std::vector<std::pair<int, std::string>>& columns, bool lightStrip = false) {
  Canvas canvas(width, 68);
  cairo_t* cr = canvas.cr();
  Dark(cr);
  for (size_t k = 0; k < columns.size(); ++k) {
    const int x = columns[k].first;
    const int w = (k + 1 < columns.size() ? columns[k + 1].first : width) - x;
    Button(cr, x, 0, w, 24, columns[k].second, 0, 13);
    Bevel(cr, x, 24, w, 24, kPressed, true);
    Label(cr, w >= 72 ? columns[k].second + " ▼" : columns[k].second, x + 1, 25, w, 24, 13, kGold);
  }
  SetColour(cr, lightStrip ? Rgb{208, 232, 240} : Rgb{18, 22, 32});
  cairo_rectangle(cr, 0, 48, width, 20);
  cairo_fill(cr);
  if (lightStrip) {
    SetColour(cr, Rgb{160, 184, 196});
    for (size_t k = 1; k < columns.size(); ++k) cairo_rectangle(cr, columns[k].first - 1, 48, 1, 20);
    cairo_fill(cr);
  }
  SetColour(cr, Shade(kFace, 1.2));
  cairo_rectangle(cr, 0, 67, width, 1);
  cairo_fill(cr);
  return canvas.ToImage(kMagenta);
}

}  // namespace

Image MakeCampMarks() {
  Canvas canvas(144, 28);
  cairo_t* cr = canvas.cr();
  for (int camp = 0; camp < 8; ++camp) {
    CampMark(cr, 18 * camp, 14, 18, 14, camp, true);
    CampMark(cr, 18 * camp, 0, 18, 14, camp, false);
  }
  return canvas.ToImage(kMagenta);
}

Image MakeListUnitHeaders() {
  // The troop list draws black text on its rows: they lie on a light strip.
  return ListHeaders(944,
                     {{0, "番号"},
                      {36, "型"},
                      {72, "状態"},
                      {128, "座標"},
                      {192, "兵器名"},
                      {520, "部隊名"},
                      {784, "ﾚﾍﾞﾙ"},
                      {824, "機数"},
                      {864, "燃料"},
                      {904, "疲労"}},
                     true);
}

Image MakeListWeaponHeaders() {
  // The weapon list draws black text on its rows too.
  return ListHeaders(700, {{0, "種別"}, {140, "兵器名"}, {468, "機数"}, {508, "燃料"}, {548, "価格"}, {596, "生産型"}},
                     true);
}

Image MakeListProductHeaders() { return ListHeaders(460, {{0, "種別"}, {140, "兵器名"}, {412, "価格"}}); }

Image MakeSmallButtons() {
  Canvas canvas(192, 48);
  cairo_t* cr = canvas.cr();
  const char* labels[4] = {"詳細", "改名", "位置", "解散"};
  for (int i = 0; i < 4; ++i) Cells(cr, 48 * i, 48, 16, {0, 16, 32}, labels[i], 11);
  return canvas.ToImage(kMagenta);
}

Image MakeEnvButtons() {
  Canvas canvas(400, 72);
  cairo_t* cr = canvas.cr();
  Dark(cr);
  const char* labels[2] = {"決定", "取消"};
  for (int i = 0; i < 2; ++i) Cells(cr, 104 * i, 104, 36, {0, 36, 36}, labels[i], 16);
  Cells(cr, 208, 192, 32, {0, 32, 0}, "色のカスタマイズ", 15);
  return canvas.ToImage(kMagenta);
}

Image MakePanelFigButtons() {
  Canvas canvas(512, 68);
  cairo_t* cr = canvas.cr();
  Dark(cr);
  const char* labels[2] = {"はい", "いいえ"};
  for (int i = 0; i < 2; ++i) Cells(cr, 96 * i, 96, 32, {0, 32, 0}, labels[i], 15);
  // Experience levels 0-5 from right to left at 292 - 20 level, each with as many stars.
  for (int level = 0; level < 6; ++level) {
    const double x = 292 - 20 * level;
    SetColour(cr, kFaceDark);
    cairo_rectangle(cr, x, 0, 20, 20);
    cairo_fill(cr);
    for (int k = 0; k < level; ++k) {
      SetColour(cr, kGold);
      cairo_rectangle(cr, x + 2 + (k % 3) * 5.5, 3 + (k / 3) * 8, 4.5, 6);
      cairo_fill(cr);
    }
    Frame(cr, x, 0, 20, 20, Shade(kGold, 0.7), 1);
  }
  // The hit mark shown blinking and the destroyed mark (magenta around it is transparent).
  Bevel(cr, 192, 20, 56, 20, Rgb{170, 40, 36}, false);
  Label(cr, "命中", 192, 20, 56, 20, 12, kText);
  Clear(cr, 248, 20, 16, 16);
  SetColour(cr, Rgb{230, 60, 40});
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, 251, 23);
  cairo_line_to(cr, 261, 33);
  cairo_move_to(cr, 261, 23);
  cairo_line_to(cr, 251, 33);
  cairo_stroke(cr);
  // Experience bar: full above, empty below.
  SetColour(cr, Rgb{90, 200, 110});
  cairo_rectangle(cr, 192, 40, 100, 14);
  cairo_fill(cr);
  SetColour(cr, Rgb{40, 44, 54});
  cairo_rectangle(cr, 192, 54, 100, 14);
  cairo_fill(cr);
  // Arm-class icons as 20 x 20 buttons: normal, chosen (disabled) and pushed.
  const char* arms[10] = {"砲", "機", "弾", "爆", "雷", "空", "対", "噴", "銃", "他"};
  for (int k = 0; k < 10; ++k) Cells(cr, 312 + 20 * k, 20, 20, {0, 40, 20}, arms[k], 11);
  return canvas.ToImage(kMagenta);
}

Image MakeChangeButtons() {
  Canvas canvas(1584, 604);
  cairo_t* cr = canvas.cr();
  Dark(cr);
  // Arms-set panels, other sets above and the chosen one below.
  for (int a = 0; a < 4; ++a) {
    for (int chosen = 0; chosen < 2; ++chosen) {
      Ground(cr, 396 * a, 236 * chosen, 396, 236, 20 + a);
      Label(cr, "兵装" + std::to_string(a + 1), 396 * a, 236 * chosen + 8, 396, 28, 18, chosen ? kGold : kText);
      for (int k = 0; k < 5; ++k) Well(cr, 396 * a + 10, 236 * chosen + 48 + 26 * k, 376, 22);
    }
  }
  // Row highlight strips of the arms table: one 24-pixel strip per arms slot.
  for (int i = 0; i < 5; ++i) Bevel(cr, 0, 472 + 24 * i, 904, 24, Shade(kFace, 0.9 + 0.05 * (i % 2)), false);
  const char* labels[6] = {"兵装1", "兵装2", "兵装3", "兵装4", "決定", "取消"};
  for (int i = 0; i < 6; ++i) Cells(cr, 904 + 96 * i, 96, 40, {472, 512, 472}, labels[i], 15);
  // Weapon-class marks, 20 x 20 each.
  const char* marks[3] = {"空", "地", "海"};
  for (int k = 0; k < 3; ++k) {
    Bevel(cr, 1480 + 20 * k, 472, 20, 20, Shade(kGold, 0.55), false);
    Label(cr, marks[k], 1480 + 20 * k, 472, 20, 20, 12, kText);
  }
  return canvas.ToImage(kMagenta);
}

Image MakeIncomeFace() {
  Canvas canvas(264, 196);
  cairo_t* cr = canvas.cr();
  Dark(cr);
  Ground(cr, 0, 0, 264, 168, 31);
  // The report writes its four figures right-aligned at x 208: the incomes from x 148, the totals from x 88.
  const char* labels[4] = {"資金収入", "資金", "燃料収入", "燃料"};
  const int tops[4] = {12, 40, 68, 96};
  for (int line = 0; line < 4; ++line) {
    const int left = line % 2 == 0 ? 144 : 84;
    Label(cr, labels[line], 8, tops[line], left - 12, 20, 13, Shade(kGold, 0.85));
    Well(cr, left, tops[line], 212 - left, 22);
  }
  Button(cr, 0, 168, 96, 28, "決定", 0, 15);
  Button(cr, 96, 168, 96, 28, "決定", 1, 15);
  return canvas.ToImage(kMagenta);
}

Image MakeFillTroopFace() {
  Canvas canvas(688, 320);
  cairo_t* cr = canvas.cr();
  Dark(cr);
  Ground(cr, 0, 0, 400, 320, 33);
  // The dialog writes the troop's name, its weapon and its machines above the choice buttons, and the machines
  // after replenishment, the cost and the money left below them.
  const Rgb label = Shade(kGold, 0.85);
  Label(cr, "部隊", 4, 12, 60, 20, 13, label);
  Well(cr, 64, 10, 320, 24);
  Label(cr, "兵器", 4, 40, 60, 20, 13, label);
  Well(cr, 64, 38, 320, 24);
  Label(cr, "現在", 4, 70, 60, 20, 13, label);
  Well(cr, 64, 66, 320, 62);
  Label(cr, "補充後", 4, 178, 60, 20, 13, label);
  Well(cr, 64, 174, 320, 56);
  Label(cr, "費用", 4, 234, 60, 20, 13, label);
  Well(cr, 64, 232, 68, 24);
  Label(cr, "残金", 200, 234, 60, 20, 13, label);
  Well(cr, 264, 232, 68, 24);
  const char* choices[3] = {"回復", "補充", "両方"};
  for (int i = 0; i < 3; ++i) Cells(cr, 400 + 96 * i, 96, 28, {108, 136, 164}, choices[i], 15);
  const char* answers[2] = {"決定", "取消"};
  for (int i = 0; i < 2; ++i) Cells(cr, 400 + 128 * i, 128, 36, {0, 36, 72}, answers[i], 16);
  return canvas.ToImage(kMagenta);
}

Image MakeMergeFace() {
  Canvas canvas(656, 360);
  cairo_t* cr = canvas.cr();
  Dark(cr);
  Ground(cr, 0, 0, 400, 360, 35);
  // The dialog's caption names it (merge or split): the face carries no title, only places for both troops'
  // names and their status, with the fuel and fatigue columns named beside the figures.
  for (int top : {12, 180}) {
    Well(cr, 64, top, 326, 52);
    Well(cr, 64, top + 58, 326, 56);
    Label(cr, "燃料", 200, top + 60, 56, 20, 13, Shade(kGold, 0.8));
    Label(cr, "疲労", 300, top + 60, 56, 20, 13, Shade(kGold, 0.8));
  }
  const char* moves[2] = {"▼", "▲"};
  for (int i = 0; i < 2; ++i) Cells(cr, 400 + 96 * i, 96, 28, {108, 136, 164}, moves[i], 16);
  const char* answers[2] = {"決定", "取消"};
  for (int i = 2; i < 4; ++i) Cells(cr, 144 + 128 * i, 128, 36, {0, 36, 72}, answers[i - 2], 16);
  // Experience levels 0-5 right to left from 500, and the progress bar with its empty row.
  for (int level = 0; level < 6; ++level) {
    const double x = 500 - 20 * level;
    SetColour(cr, kFaceDark);
    cairo_rectangle(cr, x, 192, 20, 20);
    cairo_fill(cr);
    for (int k = 0; k < level; ++k) {
      SetColour(cr, kGold);
      cairo_rectangle(cr, x + 2 + (k % 3) * 5.5, 195 + (k / 3) * 8, 4.5, 6);
      cairo_fill(cr);
    }
    Frame(cr, x, 192, 20, 20, Shade(kGold, 0.7), 1);
  }
  SetColour(cr, Rgb{90, 200, 110});
  cairo_rectangle(cr, 400, 212, 100, 16);
  cairo_fill(cr);
  SetColour(cr, Rgb{40, 44, 54});
  cairo_rectangle(cr, 400, 228, 100, 16);
  cairo_fill(cr);
  return canvas.ToImage(kMagenta);
}

Image MakeEndButtons() {
  Canvas canvas(300, 108);
  cairo_t* cr = canvas.cr();
  const char* labels[3] = {"前へ", "次へ", "終了"};
  for (int i = 0; i < 3; ++i) Cells(cr, 100 * i, 100, 36, {0, 36, 72}, labels[i], 16);
  return canvas.ToImage(kMagenta);
}

Image MakeAutoMoveButtons() {
  Canvas canvas(480, 56);
  cairo_t* cr = canvas.cr();
  // Select, route, confirm, run and finish.
  const char* labels[5] = {"選択", "経路", "確定", "実行", "終了"};
  for (int i = 0; i < 5; ++i) Cells(cr, 96 * i, 96, 28, {0, 28, 0}, labels[i], 15);
  return canvas.ToImage(kMagenta);
}

Image MakeTitleButtons() {
  Canvas canvas(320, 864);
  cairo_t* cr = canvas.cr();
  // Cells from the left: quit, options, load and new single map, load and new of both campaigns.
  const std::vector<std::vector<std::string>> labels = {{"終", "了"},
                                                        {"設", "定"},
                                                        {"単", "独", "再", "開"},
                                                        {"単", "独", "開", "始"},
                                                        {"戦", "役", "二", "再", "開"},
                                                        {"戦", "役", "二", "開", "始"},
                                                        {"戦", "役", "一", "再", "開"},
                                                        {"戦", "役", "一", "開", "始"}};
  for (int i = 0; i < 8; ++i) {
    const double x = 40 * i;
    const std::pair<int, int> looks[4] = {{648, 2}, {216, 3}, {432, 1}, {0, 0}};
    for (const auto& [top, look] : looks) {
      if (look == 3) {
        Bevel(cr, x, top, 40, 216, Shade(kFace, 1.35), false);
        Frame(cr, x, top, 40, 216, kGold, 1);
      } else {
        Bevel(cr, x, top, 40, 216, look == 1 ? kPressed : kFace, look == 1);
      }
      const Rgb colour = look == 2 ? Rgb{120, 124, 136} : look == 0 ? kText : kGold;
      VerticalLabel(cr, labels[size_t(i)], x + (look == 1 ? 1 : 0), top + (look == 1 ? 1 : 0), 40, 216, 18, colour);
    }
  }
  return canvas.ToImage(kMagenta);
}

Image MakeMissionButtons() {
  Canvas canvas(720, 160);
  cairo_t* cr = canvas.cr();
  Dark(cr);
  // The briefing's buttons: save, load, map details, organisation and start.
  const char* labels[5] = {"保存", "読込", "詳細", "編成", "開始"};
  for (int i = 0; i < 5; ++i) Cells(cr, 96 * i, 96, 32, {0, 64, 96, 32}, labels[i], 15);
  Cells(cr, 480, 120, 40, {0, 80, 0, 40}, "開始", 17);
  Cells(cr, 600, 120, 40, {0, 80, 120, 40}, "戻る", 17);
  return canvas.ToImage(kMagenta);
}

Image MakeSaveLoadButtons() {
  Canvas canvas(884, 164);
  cairo_t* cr = canvas.cr();
  Dark(cr);
  Cells(cr, 0, 144, 36, {0, 72, 0, 36}, "戻る", 17);
  // Scroll arrows over their track, and the thumb.
  Track(cr, 144, 28, 56, 56);
  Arrow(cr, 144, 0, 28, 28, true);
  Arrow(cr, 172, 0, 28, 28, false);
  Thumb(cr, 203, 0, 21, 48);
  // Camp marks, on above and off below.
  for (int camp = 0; camp < 8; ++camp) {
    CampMark(cr, 228 + 20 * camp, 0, 20, 20, camp, true);
    CampMark(cr, 228 + 20 * camp, 20, 20, 20, camp, false);
  }
  const char* wide[3] = {"記録", "自動", "全削除"};
  for (int i = 0; i < 3; ++i) Cells(cr, 388 + 64 * i, 64, 20, {0, 20, 0}, wide[i], 12);
  const char* narrow[2] = {"選", "削"};
  for (int i = 3; i < 5; ++i) Cells(cr, 484 + 32 * i, 32, 20, {0, 20, 0}, narrow[i - 3], 12);
  // The list rows: idle and chosen.
  for (int row = 0; row < 2; ++row) {
    Bevel(cr, 0, 108 + 28 * row, 884, 28, row ? Shade(kFace, 1.3) : Shade(kFace, 0.85), false);
    if (row == 1) Frame(cr, 0, 136, 884, 28, kGold, 1);
  }
  return canvas.ToImage(kMagenta);
}

Image MakeSelMapButtons() {
  Canvas canvas(576, 320);
  cairo_t* cr = canvas.cr();
  Dark(cr);
  Cells(cr, 0, 144, 36, {0, 72, 0, 36}, "戻る", 17);
  // A map slot's two buttons: the map chosen, or chosen with its explanations skipped.
  const char* slotButtons[2] = {"選択", "説明省略"};
  for (int i = 1; i < 3; ++i) Cells(cr, 24 + 120 * i, 120, 32, {0, 64, 96, 32}, slotButtons[i - 1], 15);
  // The marks of the camps that take part in a map, camp j at x = 384 + 20j.
  for (int camp = 0; camp < 8; ++camp) CampMark(cr, 384 + 20 * camp, 0, 20, 20, camp, true);
  const char* answers[2] = {"取消", "決定"};
  for (int i = 0; i < 2; ++i) Cells(cr, 144 * i, 144, 36, {128, 200, 128, 164}, answers[i], 17);
  // The picker openers: cell 0 apart, then a row of them.
  Cells(cr, 288, 20, 20, {128, 168, 188, 148}, "▼", 10);
  for (int i = 1; i <= 8; ++i) Cells(cr, 20 * i - 20, 20, 20, {236, 276, 296, 256}, "▼", 10);
  // The time-of-day picker's button: normal, pushed and focus in one column, disabled beside it.
  Button(cr, 471, 69, 24, 24, "◆", 2, 12);
  Lit(cr, 432, 92, 24, 24, "◆", 12);
  Button(cr, 432, 68, 24, 24, "◆", 0, 12);
  // Plain faces of the text buttons (the buttons write their own text): normal rows and the pushed row.
  for (int i = 0; i < 6; ++i) {
    Bevel(cr, 348, 170 + 24 * i, 162, 24, kFace, false);
    Bevel(cr, 532, 186 + 22 * i, 44, 22, kFace, false);
  }
  for (int i = 0; i < 3; ++i) Bevel(cr, 160, 242 + 24 * i, 93, 24, kFace, false);
  Bevel(cr, 384, 116, 162, 24, Shade(kFace, 1.35), true);
  Frame(cr, 384, 116, 162, 24, kGold, 1);
  Bevel(cr, 348, 140, 93, 24, Shade(kFace, 1.35), true);
  Frame(cr, 348, 140, 93, 24, kGold, 1);
  Bevel(cr, 532, 162, 44, 22, Shade(kFace, 1.35), true);
  Frame(cr, 532, 162, 44, 22, kGold, 1);
  // The two scroll bars: the setup dialogs' narrow one and the map list's.
  Track(cr, 308, 148, 40, 80);
  Arrow(cr, 308, 128, 20, 20, true);
  Arrow(cr, 328, 128, 20, 20, false);
  Thumb(cr, 309, 188, 18, 32);
  Track(cr, 384, 44, 48, 24);
  Arrow(cr, 384, 20, 24, 24, true);
  Arrow(cr, 408, 20, 24, 24, false);
  Thumb(cr, 435, 20, 19, 48);
  return canvas.ToImage(kMagenta);
}

Image MakeDevelopButtons() {
  Canvas canvas(1200, 568);
  cairo_t* cr = canvas.cr();
  Dark(cr);
  Ground(cr, 0, 0, 1200, 432, 37);
  // The development window's frames of panels 1-3, a line's weapon at the left and the one being decided at
  // the right.
  for (int column = 0; column < 2; ++column) {
    for (int k = 0; k < 3; ++k) {
      Frame(cr, 600 * column + 2, 144 * k + 2, 596, 140, column == 1 ? kGold : Shade(kGold, 0.6), 2);
      Well(cr, 600 * column + 16, 144 * k + 32, 56, 44);
      Well(cr, 600 * column + 72, 144 * k + 78, 400, 22);
      Well(cr, 600 * column + 72, 144 * k + 106, 500, 22);
    }
  }
  // The plan's row strip: the normal row above, the pressed one below.
  Bevel(cr, 0, 480, 628, 20, kFace, false);
  Bevel(cr, 0, 500, 628, 20, kPressed, true);
  // Column headers, normal above and the selected column below.
  const std::pair<int, const char*> headers[4] = {{0, "日付"}, {88, "種別"}, {228, "兵器名"}, {556, "費用"}};
  const int widths[4] = {88, 140, 328, 72};
  for (int k = 0; k < 4; ++k) {
    Button(cr, headers[k].first, 432, widths[k], 24, headers[k].second, 0, 13);
    Bevel(cr, headers[k].first, 456, widths[k], 24, kPressed, true);
    Label(cr, std::string(headers[k].second) + " ▼", headers[k].first + 1, 457, widths[k], 24, 13, kGold);
  }
  Track(cr, 628, 456, 48, 48);
  Arrow(cr, 628, 432, 24, 24, true);
  Arrow(cr, 652, 432, 24, 24, false);
  Thumb(cr, 676, 432, 24, 48);
  Cells(cr, 700, 120, 40, {432, 472, 512}, "完了", 17);
  const char* steps[3] = {"開発", "中止", "戻る"};
  for (int i = 0; i < 3; ++i) Cells(cr, 820 + 120 * i, 120, 36, {432, 468, 432}, steps[i], 16);
  const char* panels[2] = {"選択", "変更"};
  for (int i = 0; i < 2; ++i) Cells(cr, 820 + 96 * i, 96, 32, {504, 536, 504}, panels[i], 15);
  return canvas.ToImage(kMagenta);
}

}  // namespace artgen
