// Window faces and button strips: dark steel faces with bevels, gold accents and Japanese labels.
#include "tools/artgen/ui_art.h"

#include <cmath>

#include "tools/artgen/colour.h"
#include "tools/artgen/ui_paint.h"
#include "tools/artgen/unit_art.h"

namespace artgen {
namespace {

Image Finish(Canvas& canvas) { return canvas.ToImage(kMagenta); }

}  // namespace

Rgb CountryColour(int country) {
  if (country < 0 || country > 7) return Rgb{150, 150, 150};
  return RotateHue(CountryHue(country), Rgb{52, 86, 206});
}

Image MakePanelTop(bool large) {
  const int w = large ? 344 : 280, h = 768;
  Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  Steel(cr, w, h, 3);
  Well(cr, 8, 8, 128, 128);                       // minimap
  Well(cr, 144, large ? 120 : 122, w - 152, 40);  // country badges
  Well(cr, 8, 166, w - 16, 100);                  // phase and date
  Well(cr, 8, 274, w - 16, h - 282);              // troop pages
  // The cell section's layer line: each layer's name just left of the place its value is written in
  // (x 79 + 36i, y 587, 16 wide; large 97 + 44i, y 586, 20 wide).
  const char* layers[6] = {"超高", "高空", "低空", "地上", "海上", "海中"};
  const int valueX = large ? 97 : 79, step = large ? 44 : 36, labelW = large ? 24 : 20, top = large ? 586 : 587;
  const int lineH = large ? 20 : 16;
  for (int i = 0; i < 6; ++i) {
    Label(cr, layers[i], valueX + step * i - labelW - 1, top, labelW, lineH, large ? 11 : 9, kGold);
  }
  Frame(cr, 0, 0, w, h, kGold, 2);
  return Finish(canvas);
}

Image MakePanelUnder(bool large) {
  const int w = large ? 344 : 280, h = 64;
  Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  Steel(cr, w, h, 5);
  SetColour(cr, kGold);
  cairo_rectangle(cr, 0, 0, 2, h);
  cairo_rectangle(cr, w - 2, 0, 2, h);
  cairo_fill(cr);
  return Finish(canvas);
}

Image MakePanelWeapons(bool large) {
  const int w = large ? 328 : 264, h = 156;
  Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  Steel(cr, w, h, 9);
  Bevel(cr, 0, 0, w, 22, Shade(kFace, 1.2), false);
  Label(cr, "兵装", 0, 0, w, 22, large ? 16 : 14, kGold);
  for (int i = 0; i < 5; ++i) Well(cr, 6, 28 + 25 * i, w - 12, 21);
  return Finish(canvas);
}

Image MakePanelButtons(bool large) {
  const int w = large ? 600 : 448, h = 368;
  Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  SetColour(cr, kFaceDark);
  cairo_paint(cr);
  const double px = large ? 14 : 12;
  // Country badges: other, current, out of play.
  const int bw = large ? 44 : 30, bh = large ? 18 : 16;
  for (int v = 0; v < 3; ++v) {
    for (int i = 0; i < 8; ++i) {
      const Rgb c = v == 2 ? Rgb{96, 96, 100} : CountryColour(i);
      Bevel(cr, bw * i, bh * v, bw, bh, v == 1 ? Shade(c, 1.1) : Shade(c, 0.75), false);
      if (v == 1) Frame(cr, bw * i, bh * v, bw, bh, Rgb{255, 255, 255}, 2);
      if (v == 2) {
        SetColour(cr, Rgb{40, 40, 44});
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, bw * i + 4, bh * v + 3);
        cairo_line_to(cr, bw * i + bw - 4, bh * v + bh - 3);
        cairo_stroke(cr);
      }
    }
  }
  // Troop page buttons, normal and pressed.
  const int tx = large ? 352 : 240, tw = large ? 60 : 48;
  const char* pages[2] = {"部隊", "兵装"};
  for (int i = 0; i < 2; ++i)
    for (int look = 0; look < 2; ++look) Button(cr, tx + tw * i, 22 * look, tw, 22, pages[i], look, px);
  // Minimap pages and layer buttons.
  const int mw = large ? 48 : 44, mh = large ? 24 : 20, my = large ? 54 : 48, ly = large ? 102 : 88;
  const char* minimap[3] = {"地形", "勢力", "部隊"};
  const char* layers[6] = {"超高", "高空", "低空", "地上", "海上", "海中"};
  for (int look = 0; look < 2; ++look) {
    for (int i = 0; i < 3; ++i) Button(cr, mw * i, my + mh * look, mw, mh, minimap[i], look, px);
    for (int i = 0; i < 6; ++i) Button(cr, mw * i, ly + mh * look, mw, mh, layers[i], look, px);
  }
  // Layer labels on the key colour.
  const int lx = large ? 288 : 264, lw = large ? 30 : 24, lly = large ? 76 : 66;
  Clear(cr, lx, lly, lw * 6, 14);
  for (int i = 0; i < 6; ++i) Label(cr, layers[i], lx + lw * i, lly, lw, 14, large ? 11 : 9, kGold);
  // Movement icons: a boot for the first movement and a double arrow for the second.
  const int iw = large ? 80 : 40, ih = large ? 20 : 16, iy = large ? 92 : 80;
  for (int k = 0; k < 2; ++k) {
    Bevel(cr, lx, iy + ih * k, iw, ih, kFace, false);
    Label(cr, k == 0 ? "移動" : "移動２", lx, iy + ih * k, iw, ih, px * 0.9, kText);
  }
  // Troop frames with a keyed window in the middle.
  const int fs = large ? 56 : 52, fy = large ? 150 : 128;
  for (int l = 0; l < w / fs; ++l) {
    const Rgb c = l == 0 ? Rgb{150, 150, 156} : Mix(kGold, Rgb{250, 250, 250}, l * 0.1);
    Clear(cr, fs * l, fy, fs, fs);
    Frame(cr, fs * l, fy, fs, fs, c, 3);
  }
  // Arms-set tabs, other and own.
  const int aw = large ? 64 : 56, ay = large ? 206 : 180;
  for (int j = 0; j < 4; ++j) {
    for (int own = 0; own < 2; ++own) {
      Bevel(cr, aw * j, ay + 20 * own, aw, 20, own ? Shade(kFace, 1.35) : kFace, own == 0);
      Label(cr, "兵装" + std::to_string(j + 1), aw * j, ay + 20 * own, aw, 20, px * 0.9, own ? kGold : kText);
    }
  }
  // Phase badges, country by phase.
  for (int m = 1; m <= 5; ++m) {
    for (int c = 0; c < 8; ++c) {
      Bevel(cr, 48 * c, 224 + 24 * m, 48, 24, Shade(CountryColour(c), 0.7), false);
      Label(cr, "PHASE " + std::to_string(m), 48 * c, 224 + 24 * m, 48, 24, 9, kText);
    }
  }
  // Experience levels 0-5 from right to left.
  const int es = large ? 20 : 16, ex = large ? 572 : 416;
  for (int level = 0; level < 6; ++level) {
    const double x = ex - es * level;
    SetColour(cr, kFaceDark);
    cairo_rectangle(cr, x, 0, es, es);
    cairo_fill(cr);
    for (int k = 0; k < level; ++k) {
      SetColour(cr, kGold);
      cairo_rectangle(cr, x + 2 + (k % 3) * (es - 4) / 3.0, 2 + (k / 3) * (es - 4) / 2.0, (es - 4) / 3.0 - 1,
                      (es - 4) / 2.0 - 1);
      cairo_fill(cr);
    }
    Frame(cr, x, 0, es, es, Shade(kGold, 0.7), 1);
  }
  // Bars: occupation fill, experience and durability fill, empty.
  const int bx = large ? 472 : 336, bb = large ? 20 : 16, bstep = large ? 14 : 12;
  const Rgb bars[3] = {{226, 150, 60}, {90, 200, 110}, {40, 44, 54}};
  for (int k = 0; k < 3; ++k) {
    SetColour(cr, bars[k]);
    cairo_rectangle(cr, bx, bb + bstep * k, 100, bstep);
    cairo_fill(cr);
    SetColour(cr, Shade(bars[k], 1.3));
    cairo_rectangle(cr, bx, bb + bstep * k + 1, 100, 2);
    cairo_fill(cr);
  }
  return Finish(canvas);
}

Image MakeToolFace() {
  Canvas canvas(176, 200);
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 168, 192);
  cairo_clip(cr);
  Steel(cr, 168, 192, 11);
  Frame(cr, 0, 0, 168, 192, kGold, 2);
  cairo_restore(cr);
  // The shadow bands right and below.
  SetColour(cr, Rgb{16, 16, 20});
  cairo_rectangle(cr, 168, 8, 8, 192);
  cairo_rectangle(cr, 8, 192, 168, 8);
  cairo_fill(cr);
  return Finish(canvas);
}

Image MakeToolButtons() {
  Canvas canvas(1240, 72);
  cairo_t* cr = canvas.cr();
  SetColour(cr, kFaceDark);
  cairo_paint(cr);
  // 80-pixel cells: next troop, next building, then hex grid, labels, weapon list, terrain, troop list,
  // country and condition; 40-pixel zoom cells; 160-pixel end of phase and end of turn.
  const char* wide[9] = {"次の部隊", "次の建物", "ﾍｯｸｽ枠",   "ﾗﾍﾞﾙ",  "兵器一覧",
                         "地形情報", "部隊表",   "陣営情報", "状況表"};
  const char* zoom[3] = {"大", "中", "小"};  // the range shown: 16, 32 and 48 pixels
  for (int look = 0; look < 3; ++look) {
    const double y = 24 * look;
    for (int i = 0; i < 9; ++i) Button(cr, i < 2 ? 80 * i : 80 * i + 120, y, 80, 24, wide[i], look, 12);
    for (int i = 0; i < 3; ++i) Button(cr, 160 + 40 * i, y, 40, 24, zoom[i], look, 12);
    Button(cr, 920, y, 160, 24, "行動ﾌｪｲｽﾞ終了", look, 12);
    Button(cr, 1080, y, 160, 24, "ﾀｰﾝ終了", look, 12);
  }
  return Finish(canvas);
}

Image MakeCommandFace() {
  Canvas canvas(160, 240);
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 152, 232);
  cairo_clip(cr);
  Steel(cr, 152, 232, 13);
  Frame(cr, 0, 0, 152, 232, kGold, 2);
  cairo_restore(cr);
  SetColour(cr, Rgb{16, 16, 20});
  cairo_rectangle(cr, 152, 8, 8, 232);
  cairo_rectangle(cr, 8, 232, 152, 8);
  cairo_fill(cr);
  return Finish(canvas);
}

Image MakeCommandButtons() {
  Canvas canvas(608, 72);
  cairo_t* cr = canvas.cr();
  SetColour(cr, kFaceDark);
  cairo_paint(cr);
  const char* commands[20] = {"戦", "破", "特", "占", "修", "補", "収", "搭", "変", "空",
                              "換", "道", "線", "橋", "塹", "合", "分", "解", "進", "改"};
  for (int look = 0; look < 3; ++look) {
    for (int i = 0; i < 20; ++i) Button(cr, 24 * i, 24 * look, 24, 24, commands[i], look, 14);
    Button(cr, 480, 24 * look, 64, 24, "承認", look, 13);
    Button(cr, 544, 24 * look, 64, 24, "否認", look, 13);
  }
  return Finish(canvas);
}

Image MakeQuickTroop() {
  Canvas canvas(226, 118);
  cairo_t* cr = canvas.cr();
  SetColour(cr, Rgb{20, 24, 36});
  cairo_paint(cr);
  for (int m = 0; m < 6; ++m) {
    cairo_set_source_rgba(cr, 1, 1, 1, m % 2 ? 0.05 : 0.0);
    cairo_rectangle(cr, 2, 2 + 18 * m, 222, 18);
    cairo_fill(cr);
    SetColour(cr, kFaceDark);
    cairo_rectangle(cr, 12, 18 * m + 3, 18, 18);
    cairo_fill(cr);
  }
  Frame(cr, 0, 0, 226, 118, kGold, 2);
  return Finish(canvas);
}

Image MakeBackground() {
  Canvas canvas(64, 64);
  cairo_t* cr = canvas.cr();
  SetColour(cr, Rgb{24, 30, 44});
  cairo_paint(cr);
  // A faint hex pattern that tiles seamlessly at 64 pixels.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
  cairo_set_line_width(cr, 1);
  for (int row = -1; row < 3; ++row) {
    for (int col = -1; col < 3; ++col) {
      const double x = col * 32 + (row % 2 ? 16 : 0), y = row * 28;
      cairo_move_to(cr, x, y + 4);
      cairo_line_to(cr, x + 16, y);
      cairo_line_to(cr, x + 32, y + 4);
      cairo_line_to(cr, x + 32, y + 28);
      cairo_move_to(cr, x, y + 4);
      cairo_line_to(cr, x, y + 28);
    }
  }
  cairo_stroke(cr);
  return Finish(canvas);
}

Image MakeInfoButtons() {
  Canvas canvas(1024, 640);
  cairo_t* cr = canvas.cr();
  SetColour(cr, kFaceDark);
  cairo_paint(cr);
  // The detail dialogs' buttons, in their three looks: steps and close (80 x 24), the base model (80 x 28 at
  // x 400, its pressed look below), the pages (120 x 32) and the arms sets (72 x 32).
  const char* steps[5] = {"前の兵器", "次の兵器", "閉じる", "前の部隊", "次の部隊"};
  const char* pages[5] = {"特性", "兵装", "移動", "部隊", "搭載"};
  for (int look = 0; look < 3; ++look) {
    for (int i = 0; i < 5; ++i) Button(cr, 80 * i, 24 * look, 80, 24, steps[i], look, 12);
    for (int i = 0; i < 5; ++i) Button(cr, 120 * i, 72 + 32 * look, 120, 32, pages[i], look, 14);
    for (int i = 0; i < 4; ++i) Button(cr, 72 * i, 408 + 32 * look, 72, 32, "兵装" + std::to_string(i + 1), look, 13);
  }
  for (int look = 0; look < 2; ++look) Button(cr, 400, 28 * look, 80, 28, "基本型", look, 12);
  // Carry-class labels (80 x 24) and the level marks E to S (20 x 20, level L at x 892 - 20L).
  const char* carry[9] = {"艦載機", "水上機", "小型水上機", "重車両", "車両", "軽車両", "歩兵", "小型艦", "小型潜水艦"};
  for (int j = 0; j < 9; ++j) {
    Bevel(cr, 80 * j, 168, 80, 24, Shade(kFace, 1.1), false);
    Label(cr, carry[j], 80 * j, 168, 80, 24, 11, kText);
  }
  const char* levels = "EDCBAS";
  for (int level = 0; level < 6; ++level) {
    Bevel(cr, 892 - 20 * level, 168, 20, 20, Shade(kGold, 0.45 + 0.1 * level), false);
    Label(cr, std::string(1, levels[level]), 892 - 20 * level, 168, 20, 20, 12, kText);
  }
  // Feature badges, 104 x 36: the night percentages, the two concealment grades, then the features.
  const std::string badges[6][9] = {
      {"夜戦10%", "夜戦20%", "夜戦30%", "夜戦40%", "夜戦50%", "夜戦60%", "夜戦70%", "夜戦75%", "夜戦80%"},
      {"夜戦90%", "秘匿0", "秘匿1", "秘匿2", "秘匿3", "秘匿4", "秘匿5", "秘匿6", "秘匿7"},
      {"秘匿8", "隠蔽0", "隠蔽1", "隠蔽2", "隠蔽3", "隠蔽4", "隠蔽5", "隠蔽6", "隠蔽7"},
      {"隠蔽8", "隠蔽9", "装甲", "非装甲", "輸送", "揚陸", "空挺母機", "母艦収容", "艦載"},
      {"改良型", "", "対潜", "施設攻撃", "補給", "車両補給", "給油", "占領", "破壊"},
      {"修理", "架橋", "道路", "鉄道", "塹壕", "首都配備", "空軍配備", "陸軍配備", "海軍配備"}};
  for (int row = 0; row < 6; ++row) {
    for (int i = 0; i < 9; ++i) {
      Bevel(cr, 104 * i, 192 + 36 * row, 104, 36, Shade(kFace, 1.1), false);
      Label(cr, badges[row][i], 104 * i, 192 + 36 * row, 104, 36, 13, row < 3 ? kGold : kText);
    }
  }
  // The experience bar, full above and empty below.
  SetColour(cr, Rgb{90, 200, 110});
  cairo_rectangle(cr, 320, 408, 100, 16);
  cairo_fill(cr);
  SetColour(cr, Rgb{40, 44, 54});
  cairo_rectangle(cr, 320, 424, 100, 16);
  cairo_fill(cr);
  // Weapon-class marks, 20 x 20: air, ground, sea.
  const char* marks[3] = {"空", "地", "海"};
  for (int k = 0; k < 3; ++k) {
    Bevel(cr, 900 + 20 * k, 408, 20, 20, Shade(kGold, 0.55), false);
    Label(cr, marks[k], 900 + 20 * k, 408, 20, 20, 12, kText);
  }
  // Row highlight strips of the arms table: one 24-pixel strip per arms slot.
  for (int i = 0; i < 5; ++i) Bevel(cr, 0, 504 + 24 * i, 1024, 24, Shade(kFace, 0.9 + 0.05 * (i % 2)), false);
  return Finish(canvas);
}

}  // namespace artgen
