// The pop-up pictures of the rules: the event message face, the report pictures of every building, the
// camps' bars and the three game-end notices, on the window faces' steel.
#include "tools/artgen/report_art.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/building_art.h"
#include "tools/artgen/colour.h"
#include "tools/artgen/terrain_art.h"
#include "tools/artgen/ui_art.h"
#include "tools/artgen/ui_paint.h"

namespace artgen {
namespace {

constexpr int kReportW = 360, kReportH = 300, kReportRows = 17;
constexpr int kEndW = 400, kEndH = 320;

// The building tiles of report rows 0-11 (首都 ... 要塞); rows 13-16 are drawn apart, row 12 is unused.
constexpr int kRowTiles[12] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// A sunken well around the bar band, the band itself dark and the same in every row.
void BarBand(cairo_t* cr, double y0, const char* caption) {
  Label(cr, caption, 20, y0 + 268, 120, 24, 15, kText);
  Well(cr, 146, y0 + 270, 204, 20);
  SetColour(cr, Rgb{12, 14, 20});
  cairo_rectangle(cr, 148, y0 + 272, 200, 16);
  cairo_fill(cr);
}

// The subject of a report row, on a large hex in the middle of the picture.
void ReportSubject(cairo_t* cr, double y0, int row) {
  const Hex hex{192, 144};
  cairo_save(cr);
  cairo_translate(cr, 84, y0 + 70);
  if (row < 12) {
    PaintBuilding(cr, hex, kRowTiles[row], false);
  } else if (row == 13 || row == 14) {
    PaintTerrain(cr, hex, 30, false);
    PaintBridge(cr, hex, 2, row == 14, false);
  } else if (row == 15) {
    PaintTerrain(cr, hex, 31, false);
  } else if (row == 16) {
    PaintTerrain(cr, hex, 32, false);
    PaintLinks(cr, hex, 9, LinkKind::Road, false);
  } else {
    PaintTerrain(cr, hex, 1, false);
  }
  cairo_restore(cr);
}

// The action's mark beside the subject: a flag for an occupation, a blast, a wrench or a shield.
void ActionMark(cairo_t* cr, double y0, ReportKind kind) {
  cairo_save(cr);
  cairo_translate(cr, 300, y0 + 84);
  cairo_set_line_width(cr, 3);
  switch (kind) {
    case ReportKind::Occupation:
      SetColour(cr, kGold);
      cairo_move_to(cr, 0, 50);
      cairo_line_to(cr, 0, 0);
      cairo_stroke(cr);
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, 30, 8);
      cairo_line_to(cr, 0, 18);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case ReportKind::Destruction:
      SetColour(cr, Rgb{236, 120, 40});
      for (int i = 0; i < 10; ++i) {
        const double a = i * M_PI / 5, r = i % 2 ? 10 : 26;
        if (i == 0)
          cairo_move_to(cr, 15 + r * std::cos(a), 24 + r * std::sin(a));
        else
          cairo_line_to(cr, 15 + r * std::cos(a), 24 + r * std::sin(a));
      }
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case ReportKind::Repair:
      SetColour(cr, Rgb{190, 196, 206});
      cairo_set_line_width(cr, 7);
      cairo_move_to(cr, 2, 46);
      cairo_line_to(cr, 26, 14);
      cairo_stroke(cr);
      cairo_arc(cr, 28, 10, 9, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    case ReportKind::Reinforcement:
      SetColour(cr, Rgb{90, 170, 110});
      cairo_move_to(cr, 0, 4);
      cairo_line_to(cr, 30, 4);
      cairo_line_to(cr, 30, 26);
      cairo_curve_to(cr, 30, 40, 15, 50, 15, 50);
      cairo_curve_to(cr, 15, 50, 0, 40, 0, 26);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
  }
  cairo_restore(cr);
}

const char* Title(ReportKind kind) {
  switch (kind) {
    case ReportKind::Occupation:
      return "占領";
    case ReportKind::Destruction:
      return "破壊";
    case ReportKind::Repair:
      return "修復";
    default:
      return "強化";
  }
}

}  // namespace

Image MakeEventFace() {
  Canvas canvas(284, 56);
  cairo_t* cr = canvas.cr();
  Steel(cr, 284, 56, 41);
  SetColour(cr, kFaceDark, 0.55);
  cairo_rectangle(cr, 42, 10, 234, 36);
  cairo_fill(cr);
  Well(cr, 8, 10, 38, 36);
  Frame(cr, 0, 0, 284, 56, kGold, 2);
  return canvas.ToImage(kMagenta);
}

Image MakeReportPictures(ReportKind kind) {
  Canvas canvas(kReportW, kReportH * kReportRows);
  cairo_t* cr = canvas.cr();
  for (int row = 0; row < kReportRows; ++row) {
    const double y0 = row * kReportH;
    cairo_save(cr);
    cairo_rectangle(cr, 0, y0, kReportW, kReportH);
    cairo_clip(cr);
    cairo_translate(cr, 0, y0);
    Steel(cr, kReportW, kReportH, 50 + row);
    cairo_translate(cr, 0, -y0);
    Label(cr, Title(kind), 0, y0 + 12, kReportW, 30, 22, kGold);
    Well(cr, 60, y0 + 52, 240, 196);
    ReportSubject(cr, y0, row);
    ActionMark(cr, y0, kind);
    BarBand(cr, y0, kind == ReportKind::Occupation ? "占領度" : "耐久度");
    Frame(cr, 0, y0, kReportW, kReportH, kGold, 2);
    cairo_restore(cr);
  }
  return canvas.ToImage(kMagenta);
}

Image MakeCampBars() {
  Canvas canvas(200, 16 * 23);
  cairo_t* cr = canvas.cr();
  for (int row = 0; row < 23; ++row) {
    // Rows below 14 are plain gold bars; 14 is the neutral grey, then the camps in their colours.
    const Rgb colour = row < 14 ? kGold : CountryColour(row - 15);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 16 * row, 0, 16 * row + 16);
    const Rgb light = Shade(colour, 1.35), dark = Shade(colour, 0.6);
    cairo_pattern_add_color_stop_rgb(shade, 0, light.r / 255.0, light.g / 255.0, light.b / 255.0);
    cairo_pattern_add_color_stop_rgb(shade, 1, dark.r / 255.0, dark.g / 255.0, dark.b / 255.0);
    cairo_set_source(cr, shade);
    cairo_rectangle(cr, 0, 16 * row, 200, 16);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // Tick marks every tenth.
    SetColour(cr, dark, 0.8);
    for (int x = 20; x < 200; x += 20) {
      cairo_rectangle(cr, x, 16 * row + 12, 1, 4);
      cairo_fill(cr);
    }
  }
  return canvas.ToImage(kMagenta);
}

Image MakeEndNotice() {
  Canvas canvas(kEndW, kEndH * 3);
  cairo_t* cr = canvas.cr();
  const char* titles[3] = {"根拠地陥落", "全部隊壊滅", "勝利"};
  const Rgb skies[3] = {Rgb{120, 40, 30}, Rgb{50, 50, 60}, Rgb{40, 90, 150}};
  for (int row = 0; row < 3; ++row) {
    const double y0 = row * kEndH;
    cairo_save(cr);
    cairo_rectangle(cr, 0, y0, kEndW, kEndH);
    cairo_clip(cr);
    cairo_translate(cr, 0, y0);
    Steel(cr, kEndW, kEndH, 70 + row);
    // A sky over a horizon, darker for a defeat.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 40, 0, 200);
    const Rgb top = Shade(skies[row], 0.5), low = Shade(skies[row], 1.3);
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, low.r / 255.0, low.g / 255.0, low.b / 255.0);
    cairo_set_source(cr, sky);
    cairo_rectangle(cr, 20, 48, 360, 190);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    SetColour(cr, Rgb{40, 52, 36});
    cairo_move_to(cr, 20, 238);
    for (int x = 20; x <= 380; x += 20) cairo_line_to(cr, x, 200 + 14 * std::sin(x * 0.05 + row));
    cairo_line_to(cr, 380, 238);
    cairo_close_path(cr);
    cairo_fill(cr);
    if (row == 2) {
      // A raised flag for the victory.
      SetColour(cr, kGold);
      cairo_rectangle(cr, 196, 96, 4, 110);
      cairo_fill(cr);
      cairo_move_to(cr, 200, 96);
      cairo_line_to(cr, 250, 110);
      cairo_line_to(cr, 200, 126);
      cairo_close_path(cr);
      cairo_fill(cr);
    } else {
      // Smoke over the lost ground.
      for (int i = 0; i < 5; ++i) {
        cairo_arc(cr, 150 + 24 * i, 170 - 12 * i, 18 + 3 * i, 0, 2 * M_PI);
        SetColour(cr, Rgb{70, 70, 74}, 0.7);
        cairo_fill(cr);
      }
    }
    Frame(cr, 20, 48, 360, 190, kGold, 2);
    Label(cr, titles[row], 0, 8, kEndW, 34, 24, kGold);
    // The band the camp's name and the reason are written on.
    Well(cr, 14, 252, 372, 58);
    Frame(cr, 0, 0, kEndW, kEndH, kGold, 2);
    cairo_restore(cr);
  }
  return canvas.ToImage(kMagenta);
}

}  // namespace artgen
