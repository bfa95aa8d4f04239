// The faces of the screens before a map: panels, labels and wells on steel, a world map drawn from noise, and
// the briefing's paper.
#include "tools/artgen/pre_game_art.h"

#include <cmath>
#include <string>

#include "tools/artgen/building_heads.h"
#include "tools/artgen/colour.h"
#include "tools/artgen/ui_art.h"
#include "tools/artgen/ui_paint.h"

namespace artgen {
namespace {

constexpr Rgb kInk{24, 22, 20}, kPaper{226, 214, 184}, kPaperLine{150, 132, 100};

// One camp's panel of the set-up face: a frame in the camp's colour and the labels of its fields.
void CampPanel(cairo_t* cr, int camp) {
  const double x = (camp % 4) * 240, y = (camp / 4) * 200;
  const Rgb colour = CountryColour(camp);
  cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, 0.18);
  cairo_rectangle(cr, x + 4, y + 4, 232, 192);
  cairo_fill(cr);
  Frame(cr, x + 4, y + 4, 232, 192, colour, 2);
  Label(cr, "参加", x + 6, y + 14, 38, 18, 12, kGold);
  Label(cr, "国歌", x + 150, y + 14, 44, 18, 12, kGold);
  Label(cr, "名称", x + 6, y + 40, 38, 18, 12, kGold);
  Label(cr, "資金", x + 6, y + 66, 38, 18, 12, kGold);
  Label(cr, "上限", x + 117, y + 66, 36, 18, 12, kGold);
  Label(cr, "燃料", x + 6, y + 92, 38, 18, 12, kGold);
  Label(cr, "上限", x + 117, y + 92, 36, 18, 12, kGold);
  Label(cr, "生産", x + 6, y + 118, 38, 18, 12, kGold);
  Label(cr, "型", x + 74, y + 118, 38, 18, 12, kGold);
  Label(cr, "部隊", x + 6, y + 144, 38, 18, 12, kGold);
  Label(cr, "方針", x + 74, y + 144, 58, 18, 12, kGold);
  Label(cr, "同盟", x + 6, y + 168, 38, 20, 12, kGold);
  const double wells[8][3] = {{45, 14, 72}, {45, 40, 180}, {45, 66, 72},  {153, 66, 72},
                              {45, 92, 72}, {153, 92, 72}, {45, 118, 32}, {45, 144, 32}};
  for (const auto& well : wells) Well(cr, x + well[0] - 1, y + well[1] - 1, well[2] + 2, 20);
}

// A table of camps by building kind: the heads above columns of the width, starting at left.
void BuildingHeads(cairo_t* cr, double left, double step, double top, double px, Rgb colour) {
  for (int k = 0; k < 15; ++k) Label(cr, kBuildingHeads[k], left + step * k, top, 20, 20, px, colour);
}

}  // namespace

Image MakeMapSetupFace() {
  Canvas canvas(kPreGameFaceWidth, kPreGameFaceHeight);
  cairo_t* cr = canvas.cr();
  Steel(cr, kPreGameFaceWidth, kPreGameFaceHeight, 61);
  for (int camp = 0; camp < 8; ++camp) CampPanel(cr, camp);
  // The minimap square and the building table below the panels.
  Well(cr, 10, 410, 260, 260);
  Label(cr, "拠点数", 277, 412, 36, 20, 12, kGold);
  BuildingHeads(cr, 319, 28, 414, 12, kGold);
  for (int row = 0; row < 9; ++row) {
    const Rgb colour = CountryColour(row);
    cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, 0.35);
    cairo_rectangle(cr, 284, 438 + 26 * row, 30, 18);
    cairo_fill(cr);
  }
  // The dates and their pickers.
  // Right of the building table's last column (x 711-729).
  Frame(cr, 736, 404, 216, 160, kGold, 1);
  Label(cr, "開始", 738, 415, 32, 18, 13, kGold);
  Label(cr, "終了", 738, 487, 32, 18, 13, kGold);
  for (double top : {415.0, 487.0}) {
    Well(cr, 771, top - 1, 38, 20);
    Label(cr, "年", 810, top, 30, 18, 13, kText);
    Well(cr, 843, top - 1, 20, 20);
    Label(cr, "月", 864, top, 30, 18, 13, kText);
    Well(cr, 899, top - 1, 20, 20);
    Label(cr, "日", 920, top, 30, 18, 13, kText);
  }
  Label(cr, "天候", 840, 447, 40, 18, 12, kGold);
  Label(cr, "時刻", 738, 447, 32, 18, 12, kGold);
  Label(cr, "時刻", 738, 519, 32, 18, 12, kGold);
  return canvas.ToImage(kMagenta);
}

Image MakeSelMapBackground() {
  Canvas canvas(kPreGameFaceWidth, kPreGameFaceHeight);
  cairo_t* cr = canvas.cr();
  Steel(cr, kPreGameFaceWidth, kPreGameFaceHeight, 67);
  Frame(cr, 1, 1, kPreGameFaceWidth - 2, kPreGameFaceHeight - 2, kGold, 2);
  Label(cr, "シングルゲーム マップ選択", 180, 12, 560, 36, 22, kText);
  for (int slot = 0; slot < 9; ++slot) {
    const double x = 24 + 296 * (slot % 3), y = 60 + 200 * (slot / 3);
    Bevel(cr, x + 2, y + 2, 292, 196, Shade(kFace, 0.9), true);
    Well(cr, x + 8, y + 6, 280, 24);
    Well(cr, x + 10, y + 50, 132, 132);
  }
  Well(cr, 912, 60, 24, 600);
  return canvas.ToImage(kMagenta);
}

Image MakeWorldMap() {
  Image image(kWorldMapWidth, kWorldMapHeight, kBlack);
  // Continents from a few summed waves: height above the sea line is land, shaded by height.
  Noise n{71};
  double phase[6][3];
  for (auto& wave : phase) wave[0] = n.Range(0.002, 0.009), wave[1] = n.Range(0, 6.3), wave[2] = n.Range(0, 6.3);
  for (int y = 0; y < kWorldMapHeight; ++y) {
    for (int x = 0; x < kWorldMapWidth; ++x) {
      double h = 0;
      for (int k = 0; k < 6; ++k)
        h += std::sin(x * phase[k][0] + phase[k][1]) * std::cos(y * phase[5 - k][0] + phase[k][2]) / (1 + k * 0.4);
      Rgb c;
      if (h < 0.25) {
        c = Mix(Rgb{18, 44, 96}, Rgb{44, 92, 150}, std::fmax(0, std::fmin(1, (h + 1.5) / 1.75)));
      } else if (h < 0.32) {
        c = Rgb{196, 184, 140};
      } else {
        c = Mix(Rgb{70, 120, 60}, Rgb{140, 120, 80}, std::fmin(1, (h - 0.32) / 1.2));
      }
      // A faint grid of longitudes and latitudes every 120 pixels.
      if (x % 120 == 0 || y % 120 == 0) c = Mix(c, Rgb{230, 230, 230}, 0.2);
      image.at(x, y) = c;
    }
  }
  return image;
}

Image MakeMapMessagePanel() {
  Canvas canvas(kMapMessageWidth, kMapMessageHeight);
  cairo_t* cr = canvas.cr();
  Clear(cr, 0, 0, kMapMessageWidth, kMapMessageHeight);
  // The panel, and its shadow strips along the right and the bottom.
  SetColour(cr, Rgb{8, 8, 10});
  cairo_rectangle(cr, 8, 8, 928, 160);
  cairo_fill(cr);
  SetColour(cr, Rgb{20, 30, 52});
  cairo_rectangle(cr, 0, 0, 928, 160);
  cairo_fill(cr);
  Frame(cr, 0, 0, 928, 160, kGold, 2);
  Well(cr, 14, 14, 132, 132);
  return canvas.ToImage(kMagenta);
}

Image MakeMissionFace() {
  Canvas canvas(kPreGameFaceWidth, kPreGameFaceHeight);
  cairo_t* cr = canvas.cr();
  Steel(cr, kPreGameFaceWidth, kPreGameFaceHeight, 73);
  // The paper of the briefing below the button row.
  SetColour(cr, kPaper);
  cairo_rectangle(cr, 8, 60, 944, 612);
  cairo_fill(cr);
  Frame(cr, 8, 60, 944, 612, kPaperLine, 2);
  Label(cr, "作 戦 指 令 書", 300, 64, 360, 40, 24, kInk);
  SetColour(cr, Rgb{12, 12, 14});
  cairo_rectangle(cr, 18, 110, 260, 260);
  cairo_fill(cr);
  // Ruled lines under the title, the texts and the dates.
  SetColour(cr, kPaperLine);
  cairo_set_line_width(cr, 1);
  for (double y : {134.5, 256.5, 316.5, 376.5, 402.5, 440.5}) {
    cairo_move_to(cr, y < 400 ? 372 : 20, y);
    cairo_line_to(cr, 940, y);
  }
  cairo_stroke(cr);
  Label(cr, "目的", 300, 112, 70, 20, 14, kInk);
  Label(cr, "概要", 300, 144, 70, 20, 14, kInk);
  Label(cr, "勝利条件", 292, 260, 80, 20, 14, kInk);
  Label(cr, "敗北条件", 292, 320, 80, 20, 14, kInk);
  Label(cr, "作戦名", 20, 380, 80, 20, 14, kInk);
  Label(cr, "開始", 372, 380, 96, 20, 14, kInk);
  Label(cr, "終了", 656, 380, 96, 20, 14, kInk);
  Label(cr, "陣営", 44, 416, 160, 20, 14, kInk);
  // The troop limit of each camp, right-aligned before the building columns.
  Label(cr, "部隊上限", 246, 416, 60, 20, 13, kInk);
  BuildingHeads(cr, 327, 42, 416, 14, kInk);
  for (int camp = 0; camp < 8; ++camp) {
    const Rgb colour = CountryColour(camp);
    cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, 0.35);
    cairo_rectangle(cr, 20, 446 + 28 * camp, 20, 22);
    cairo_fill(cr);
  }
  return canvas.ToImage(kMagenta);
}

}  // namespace artgen
