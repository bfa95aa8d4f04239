// The options face: a flat plate (its corner colour is the ground the program gives the sliders), framed
// groups with gold headings, the label of every box right of where the box sits, and a dithered shadow
// along the right and bottom edges that the window's shape lets through every other pixel.
#include "tools/artgen/options_art.h"

#include <pango/pangocairo.h>

#include <string>

#include "tools/artgen/colour.h"
#include "tools/artgen/ui_art.h"
#include "tools/artgen/ui_paint.h"

namespace artgen {
namespace {

constexpr int kFaceWidth = 448, kFaceHeight = 532;
constexpr Rgb kPlate{52, 62, 84};

// Text from its left edge, vertically centred on a 14-pixel row starting at y.
void Text(cairo_t* cr, const std::string& text, double x, double y, double px = 12, Rgb colour = kText) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("IPAPGothic");
  pango_font_description_set_absolute_size(font, px * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, text.c_str(), -1);
  int tw, th;
  pango_layout_get_pixel_size(layout, &tw, &th);
  cairo_move_to(cr, x, y + (14 - th) / 2.0);
  SetColour(cr, colour);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
}

// A group: an etched frame with its heading on the top edge.
void Group(cairo_t* cr, double x, double y, double w, double h, const std::string& heading) {
  cairo_set_line_width(cr, 1);
  SetColour(cr, Shade(kPlate, 0.6));
  cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  cairo_stroke(cr);
  SetColour(cr, Shade(kPlate, 1.5));
  cairo_rectangle(cr, x + 1.5, y + 1.5, w - 1, h - 1);
  cairo_stroke(cr);
  SetColour(cr, kPlate);
  int characters = 0;
  for (unsigned char byte : heading) characters += (byte & 0xC0) != 0x80 ? 1 : 0;
  cairo_rectangle(cr, x + 8, y - 6, 13.0 * characters + 8, 13);
  cairo_fill(cr);
  Text(cr, heading, x + 12, y - 7, 13, kGold);
}

// A box's label: right of the 13-pixel box of a control at (x, y).
void Box(cairo_t* cr, double x, double y, const std::string& label) { Text(cr, label, x + 17, y); }

}  // namespace

Image MakeOptionsFace() {
  Canvas canvas(kOptionsWidth, kOptionsHeight);
  cairo_t* cr = canvas.cr();
  // The shadow strips; only their even pixels are part of the window.
  SetColour(cr, Rgb{8, 8, 12});
  cairo_rectangle(cr, kFaceWidth, 16, kOptionsWidth - kFaceWidth, kFaceHeight - 16);
  cairo_rectangle(cr, 8, kFaceHeight, kOptionsWidth - 8, kOptionsHeight - kFaceHeight);
  cairo_fill(cr);
  SetColour(cr, kPlate);
  cairo_rectangle(cr, 0, 0, kFaceWidth, kFaceHeight);
  cairo_fill(cr);
  Frame(cr, 2, 2, kFaceWidth - 4, kFaceHeight - 4, kGold, 1);
  Text(cr, "環境設定", 12, 6, 14, kGold);

  // The map display.
  Group(cr, 8, 36, 206, 192, "マップ表示");
  Text(cr, "表示", 24, 49);
  Box(cr, 52, 49, "アイコン");
  Box(cr, 124, 49, "ユニット");
  Box(cr, 24, 67, "部隊数を表示");
  Box(cr, 24, 85, "爆発アニメーション");
  Box(cr, 24, 103, "地形ラベルを表示");
  Text(cr, "文字", 52, 119);
  Box(cr, 124, 119, "小");
  Box(cr, 172, 119, "大");
  Box(cr, 24, 137, "勝敗条件ラベルを表示");
  Text(cr, "文字", 52, 153);
  Box(cr, 124, 153, "小");
  Box(cr, 172, 153, "大");
  Box(cr, 24, 173, "夜間を表示");
  Box(cr, 24, 191, "移動中の戦闘を表示");
  Text(cr, "画面の文字", 24, 209);
  Box(cr, 124, 209, "大");
  Box(cr, 172, 209, "小");

  // The messages of the game.
  Group(cr, 8, 246, 206, 110, "メッセージ");
  Box(cr, 24, 266, "収入を表示");
  Box(cr, 24, 284, "生産画面を表示");
  Box(cr, 24, 302, "回避を表示");
  Box(cr, 24, 320, "ターン終了を表示");
  Box(cr, 24, 338, "歴史ナビを表示");

  // The battles.
  Group(cr, 8, 366, 206, 156, "戦闘");
  Box(cr, 14, 378, "戦闘シーンを表示");
  Text(cr, "表示方法", 36, 394);
  Box(cr, 52, 411, "リアル戦闘");
  Box(cr, 52, 429, "簡易戦闘");
  Text(cr, "表示する戦闘", 36, 448);
  Box(cr, 52, 465, "自軍の戦闘のみ");
  Box(cr, 52, 483, "すべての戦闘");
  Box(cr, 14, 504, "攻撃兵器を選択する");

  // Sounds and volumes.
  Group(cr, 222, 20, 218, 172, "サウンド");
  Box(cr, 232, 31, "BGMを鳴らす");
  Box(cr, 232, 49, "効果音を鳴らす");
  Box(cr, 232, 67, "時報を鳴らす");
  Box(cr, 232, 87, "資金アラームを鳴らす");
  Text(cr, "資金", 280, 109);
  Text(cr, "以下", 390, 109);
  Text(cr, "音量", 232, 132, 12, kGold);
  Text(cr, "BGM", 240, 154);
  Text(cr, "効果音", 240, 172);

  // Play.
  Group(cr, 218, 206, 222, 116, "操作");
  Text(cr, "部隊コマンド", 232, 222);
  Box(cr, 248, 240, "自由");
  Box(cr, 312, 240, "固定");
  Text(cr, "移動アニメーション", 232, 262);
  Box(cr, 248, 280, "通常");
  Box(cr, 312, 280, "高速");
  Box(cr, 376, 280, "なし");
  Box(cr, 222, 302, "表示方法の変更");

  // Saving and the colours.
  Group(cr, 222, 356, 218, 38, "オートセーブ");
  Box(cr, 232, 371, "自動保存");
  Box(cr, 338, 371, "陣営別");
  return canvas.ToImage(kMagenta);
}

}  // namespace artgen
