// The results report's pictures: steel grounds tinted by the result, wells where the program writes, and the
// grades as letters E to S.
#include "tools/artgen/results_art.h"

#include <cairo.h>

#include "tools/artgen/colour.h"
#include "tools/artgen/ui_art.h"
#include "tools/artgen/ui_paint.h"

namespace artgen {
namespace {

constexpr const char* kGradeLetters[6] = {"E", "D", "C", "B", "A", "S"};
constexpr Rgb kGradeColours[6] = {{120, 120, 128}, {150, 110, 80}, {110, 160, 200},
                                  {90, 190, 120},  {230, 200, 90}, {250, 120, 200}};

// The tint of a result in the order of the files: great victory, victory, defeat, draw.
Rgb ResultTint(int result) {
  constexpr Rgb tints[4] = {{150, 120, 40}, {50, 80, 150}, {140, 40, 40}, {80, 80, 90}};
  return tints[result & 3];
}

const char* ResultName(int result) {
  constexpr const char* names[4] = {"大勝利", "勝利", "敗北", "引き分け"};
  return names[result & 3];
}

void TintedGround(cairo_t* cr, int result, int seed) {
  Steel(cr, kReportWidth, kReportHeight, seed);
  SetColour(cr, ResultTint(result), 0.35);
  cairo_paint(cr);
  Frame(cr, 2, 2, kReportWidth - 4, kReportHeight - 4, kGold, 2);
}

}  // namespace

Image MakeComparisonTable() {
  Canvas canvas(kComparisonWidth, kComparisonHeight);
  cairo_t* cr = canvas.cr();
  Steel(cr, kComparisonWidth, kComparisonHeight, 117);
  for (int half = 0; half < 2; ++half) {
    const double top = 216.0 * half;
    // The label column: the program writes the labels in black on the light face.
    Bevel(cr, 2, top + 2, 104, 212, Shade(kText, 0.8), false);
    for (int camp = 0; camp < 4; ++camp) {
      const double left = 107 + 124 * camp;
      Well(cr, left, top + 2, 122, 212);
      SetColour(cr, CountryColour(4 * half + camp), 0.8);
      cairo_rectangle(cr, left + 2, top + 4, 118, 14);
      cairo_fill(cr);
    }
  }
  return canvas.ToImage(kMagenta);
}

Image MakeGraphBackground(int result) {
  Canvas canvas(kReportWidth, kReportHeight);
  cairo_t* cr = canvas.cr();
  TintedGround(cr, result, 131 + result);
  SetColour(cr, kFaceDark);
  cairo_rectangle(cr, 101, 46, 600, 500);
  cairo_fill(cr);
  Label(cr, ResultName(result), 24, 584, 240, 40, 28, kGold);
  return canvas.ToImage(kMagenta);
}

Image MakeEvaluationBackground(int result) {
  Canvas canvas(kReportWidth, kReportHeight);
  cairo_t* cr = canvas.cr();
  TintedGround(cr, result, 137 + result);
  struct Block {
    const char* title;
    const char* rows[3];
  };
  const Block blocks[5] = {{"ターン", {"制限ターン", "経過ターン", "残りターン"}},
                           {"資金", {"初期資金", "消費資金", "残り資金"}},
                           {"燃料", {"初期燃料", "消費燃料", "残り燃料"}},
                           {"部隊", {"初期機数", "損失機数", "現在機数"}},
                           {"建物", {"建物数", "非保有数", "保有数"}}};
  for (int b = 0; b < 5; ++b) {
    const double top = 96 + 108 * b;
    Frame(cr, 24, top, 312, 104, Shade(kGold, 0.8), 1);
    Label(cr, blocks[b].title, 28, top + 2, 120, 22, 16, kGold);
    for (int row = 0; row < 3; ++row) {
      Label(cr, blocks[b].rows[row], 36, top + 26 + 24 * row, 120, 20, 14, kText);
      Well(cr, 158, top + 24 + 24 * row, 96, 24);
    }
  }
  Label(cr, ResultName(result), 24, 24, 240, 48, 32, kGold);
  return canvas.ToImage(kMagenta);
}

Image MakeEvaluationHeading() {
  Canvas canvas(320, 72);
  cairo_t* cr = canvas.cr();
  Label(cr, "総合評価", 0, 8, 320, 56, 40, kGold);
  return canvas.ToImage(kMagenta);
}

Image MakeEmblems() {
  Canvas canvas(320, 240 * 6);
  cairo_t* cr = canvas.cr();
  for (int grade = 0; grade < 6; ++grade) {
    const double top = 240.0 * grade;
    SetColour(cr, Shade(kGradeColours[grade], 0.5));
    cairo_arc(cr, 160, top + 120, 110, 0, 6.2832);
    cairo_fill(cr);
    SetColour(cr, kGradeColours[grade]);
    cairo_set_line_width(cr, 8);
    cairo_arc(cr, 160, top + 120, 104, 0, 6.2832);
    cairo_stroke(cr);
    Label(cr, kGradeLetters[grade], 60, top + 40, 200, 160, 150, kGradeColours[grade]);
  }
  return canvas.ToImage(kMagenta);
}

Image MakeGradeMarks() {
  Canvas canvas(64, 64 * 6);
  cairo_t* cr = canvas.cr();
  for (int grade = 0; grade < 6; ++grade) {
    const double top = 64.0 * grade;
    SetColour(cr, Shade(kGradeColours[grade], 0.45));
    cairo_arc(cr, 32, top + 32, 28, 0, 6.2832);
    cairo_fill(cr);
    Label(cr, kGradeLetters[grade], 4, top + 4, 56, 56, 44, kGradeColours[grade]);
  }
  return canvas.ToImage(kMagenta);
}

namespace {

struct EndingText {
  Rgb sky;
  const char* lines[11];
};
// Our own closing words of each ending, one line per band.
const EndingText kEndings[4] = {
    {{60, 90, 150},
     {"長い戦いは終わった。", "島々に再び静けさが戻る。", "兵士たちは故郷へ向かう船に乗った。",
      "港では家族が待っている。", "失われたものは多い。", "だが守り抜いたものもある。", "この勝利を忘れない。",
      "そして二度と繰り返さない。", "ハルヴォラン　完"}},
    {{70, 50, 50},
     {"前線は崩れ、部隊は退いた。", "補給は途絶え、港は沈黙した。", "それでも兵士たちは生き延びた。",
      "敗れた者にも明日は来る。", "焼けた町に人々が戻り始める。", "瓦礫の中から新しい家が建つ。",
      "この敗北を胸に刻む。", "いつか再び立ち上がるために。", "戦いの記録はここで閉じる。", "ハルヴォラン　完"}},
    {{90, 120, 70},
     {"大陸に平和が訪れた。", "連合の旗が街に翻る。", "長い冬を越えて春が来た。", "鉄道は再び動き出した。",
      "畑には新しい芽が出ている。", "戦った者たちの名は残る。", "だが語られない名もある。", "そのすべてに感謝を。",
      "次の世代に平和を。", "戦いの記録はここで閉じる。", "ハルヴォラン　完"}},
    {{60, 60, 80},
     {"連合は力尽きた。", "戦線は海の向こうへ遠ざかる。", "残された者は静かに待つ。", "約束の日は来なかった。",
      "それでも人々は生きていく。", "歌は禁じられても消えない。", "記憶は受け継がれる。",
      "いつか真実が語られる日まで。", "戦いの記録はここで閉じる。", "ハルヴォラン　完"}},
};

}  // namespace

int EndingBandCount(int kind) {
  constexpr int counts[4] = {9, 10, 11, 10};
  return counts[kind & 3];
}

Image MakeEndingPicture(int kind) {
  const EndingText& ending = kEndings[kind & 3];
  Canvas canvas(kReportWidth, kReportHeight);
  cairo_t* cr = canvas.cr();
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kReportHeight);
  cairo_pattern_add_color_stop_rgb(sky, 0, ending.sky.r / 255.0, ending.sky.g / 255.0, ending.sky.b / 255.0);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.02, 0.02, 0.05);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // A low shore line and the sea under the text.
  SetColour(cr, Shade(ending.sky, 0.35));
  cairo_move_to(cr, 0, 560);
  for (int x = 0; x <= kReportWidth; x += 40) cairo_line_to(cr, x, 540 + (x / 40 % 3) * 8);
  cairo_line_to(cr, kReportWidth, kReportHeight);
  cairo_line_to(cr, 0, kReportHeight);
  cairo_fill(cr);
  return canvas.ToImage(kMagenta);
}

Image MakeEndingBands(int kind) {
  const EndingText& ending = kEndings[kind & 3];
  const int bands = EndingBandCount(kind);
  Canvas canvas(kReportWidth, kEndingBandHeight * bands);
  cairo_t* cr = canvas.cr();
  for (int band = 0; band < bands; ++band) {
    Label(cr, ending.lines[band], 0, kEndingBandHeight * band, kReportWidth, kEndingBandHeight, 24, kText, false);
  }
  return canvas.ToImage(kMagenta);
}

Image MakeStaffRoll() {
  Canvas canvas(400, 2000);
  cairo_t* cr = canvas.cr();
  struct Line {
    const char* text;
    double px;
    bool role;
  };
  const Line lines[] = {{"ハルヴォラン", 36, false},
                        {"Halvoran", 20, false},
                        {"企画", 16, true},
                        {"ハルヴォラン開発チーム", 22, false},
                        {"ゲームデザイン", 16, true},
                        {"ハルヴォラン開発チーム", 22, false},
                        {"プログラム", 16, true},
                        {"ハルヴォラン開発チーム", 22, false},
                        {"思考ルーチン", 16, true},
                        {"ハルヴォラン開発チーム", 22, false},
                        {"グラフィック", 16, true},
                        {"絵画生成ツール", 22, false},
                        {"音楽・効果音", 16, true},
                        {"音源生成ツール", 22, false},
                        {"マップ・シナリオ", 16, true},
                        {"ハルヴォラン開発チーム", 22, false},
                        {"テスト", 16, true},
                        {"自動テスト一式", 22, false},
                        {"スペシャルサンクス", 16, true},
                        {"遊んでくださったすべての方へ", 22, false}};
  // The roll enters at the screen's foot at once and fills the picture's height, so no long dark wait comes
  // before its first line or after its last.
  double y = 80;
  for (const Line& line : lines) {
    if (line.role) y += 116;
    Label(cr, line.text, 0, y, 400, line.px + 12, line.px, line.role ? kGold : kText, !line.role);
    y += line.px + 18;
  }
  return canvas.ToImage(kMagenta);
}

Image MakeClosingPicture() {
  Canvas canvas(400, 208);
  cairo_t* cr = canvas.cr();
  const char* bands[4] = {"ハルヴォラン", "", "ご協力ありがとうございました", "THE END"};
  for (int band = 0; band < 4; ++band) {
    Label(cr, bands[band], 0, kEndingBandHeight * band, 400, kEndingBandHeight, band == 0 ? 32 : 20, kGold);
  }
  return canvas.ToImage(kMagenta);
}

Image MakeTroopRollTitle() {
  Canvas canvas(480, 56);
  cairo_t* cr = canvas.cr();
  SetColour(cr, kBlack);
  cairo_paint(cr);
  Label(cr, "キャンペーン部隊一覧", 0, 0, 480, 56, 32, kGold);
  return canvas.ToImage(kMagenta);
}

Image MakeTroopRollHeaders() {
  Canvas canvas(150, 43 * 6);
  cairo_t* cr = canvas.cr();
  SetColour(cr, kBlack);
  cairo_paint(cr);
  const char* layers[6] = {"地下部隊", "海中部隊", "水上部隊", "地上部隊", "航空部隊", "高空部隊"};
  for (int layer = 0; layer < 6; ++layer) {
    Label(cr, layers[layer], 0, 43 * layer + 2, 150, 36, 22, kGold);
    SetColour(cr, kGold);
    cairo_rectangle(cr, 4, 43 * layer + 40, 142, 2);
    cairo_fill(cr);
  }
  return canvas.ToImage(kMagenta);
}

}  // namespace artgen
