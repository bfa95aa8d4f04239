// The results report's pictures: steel grounds tinted by the result, wells where the program writes, and the
// grades as letters E to S.
#include "tools/artgen/results_art.h"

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
  SetColour(cr, kMagenta);
  cairo_paint(cr);
  Label(cr, "総合評価", 0, 8, 320, 56, 40, kGold);
  return canvas.ToImage(kMagenta);
}

Image MakeEmblems() {
  Canvas canvas(320, 240 * 6);
  cairo_t* cr = canvas.cr();
  SetColour(cr, kMagenta);
  cairo_paint(cr);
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
  SetColour(cr, kMagenta);
  cairo_paint(cr);
  for (int grade = 0; grade < 6; ++grade) {
    const double top = 64.0 * grade;
    SetColour(cr, Shade(kGradeColours[grade], 0.45));
    cairo_arc(cr, 32, top + 32, 28, 0, 6.2832);
    cairo_fill(cr);
    Label(cr, kGradeLetters[grade], 4, top + 4, 56, 56, 44, kGradeColours[grade]);
  }
  return canvas.ToImage(kMagenta);
}

}  // namespace artgen
