// The information windows' faces on the window steel: the results sections with their wells, the camp
// table's captions and rows, and the row heads and marks of the camp rows.
#include "tools/artgen/info_window_art.h"

#include "tools/artgen/colour.h"
#include "tools/artgen/ui_art.h"
#include "tools/artgen/ui_paint.h"

namespace artgen {
namespace {

constexpr int kResultsW = 240, kResultsH = 528;
// The height holds the caption strip and eight rows of 32 from y 38, which end at 294.
constexpr int kCampW = 1000, kCampH = 296;
// The width ends with the eighth alliance cell, 226 + 20 * 8 = 386, and the height is eight row
// heads of 28. A further camp would need both enlarged.
constexpr int kListW = 386, kListH = 224;
constexpr Rgb kLightWell{214, 218, 226};

// A light sunken well for black numbers.
void LightWell(cairo_t* cr, double x, double y, double w, double h) {
  SetColour(cr, kLightWell);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  Frame(cr, x - 1, y - 1, w + 2, h + 2, kFaceDark, 1);
}

// A person's head and shoulders (the user) or a screen on its foot (the computer), in a 20-pixel cell.
void StateMark(cairo_t* cr, double x, double y, bool user, bool inPlay) {
  const Rgb ground = inPlay ? Rgb{60, 150, 80} : Rgb{90, 90, 96};
  const Rgb figure = inPlay ? Rgb{240, 240, 236} : Rgb{150, 150, 156};
  // The bevel leaves a pixel free on each side of the 20-pixel cell, so neighbouring marks do not
  // touch.
  Bevel(cr, x + 1, y + 1, 18, 18, ground, false);
  SetColour(cr, figure);
  if (user) {
    // 6.2832 is just over two pi, which closes the circle of the head.
    cairo_arc(cr, x + 10, y + 7, 3.5, 0, 6.2832);
    cairo_fill(cr);
    cairo_rectangle(cr, x + 5, y + 12, 10, 5);
    cairo_fill(cr);
  } else {
    cairo_rectangle(cr, x + 4, y + 4, 12, 9);
    cairo_fill(cr);
    // The foot's stem and base are gathered in one path and filled together.
    cairo_rectangle(cr, x + 8, y + 13, 4, 2);
    cairo_rectangle(cr, x + 6, y + 15, 8, 2);
    cairo_fill(cr);
  }
}

}  // namespace

// Each section takes 104 pixels: title, rule at 29, then three rows 24 apart from 34. The last row
// of the last section starts at 416 + 34 + 48 = 498 and its well ends at 518, inside the 528 of
// the face.
Image MakeResultsFace() {
  Canvas canvas(kResultsW, kResultsH);
  cairo_t* cr = canvas.cr();
  Steel(cr, kResultsW, kResultsH, 117);
  Frame(cr, 1, 1, kResultsW - 2, kResultsH - 2, kGold, 2);
  struct Section {
    const char* title;
    const char* rows[3];
  };
  const Section sections[5] = {{"ターン", {"最大ターン", "経過ターン", "残りターン"}},
                               {"軍資金", {"総軍資金", "使用額", "残額"}},
                               {"燃料", {"総燃料", "使用量", "残量"}},
                               {"部隊", {"総部隊数", "損失数", "残存数"}},
                               {"建物", {"総建物数", "敵・中立", "自軍・同盟"}}};
  for (int s = 0; s < 5; ++s) {
    const double top = 104 * s;
    Label(cr, sections[s].title, 8, top + 8, 100, 20, 16, kGold);
    SetColour(cr, kGold, 0.6);
    cairo_rectangle(cr, 8, top + 29, kResultsW - 16, 1);
    cairo_fill(cr);
    for (int r = 0; r < 3; ++r) {
      const double row = top + 34 + 24 * r;
      Label(cr, sections[s].rows[r], 12, row, 120, 20, 14, kText, false);
      // The well's frame lies one pixel outside its 80 × 20 ground, so the rows' pitch of 24
      // leaves 2 pixels between the frames.
      LightWell(cr, 144, row, 80, 20);
    }
  }
  return canvas.ToImage(kMagenta);
}

Image MakeCampInfoFace() {
  Canvas canvas(kCampW, kCampH);
  cairo_t* cr = canvas.cr();
  Steel(cr, kCampW, kCampH, 125);
  Frame(cr, 1, 1, kCampW - 2, kCampH - 2, kGold, 2);
  struct Caption {
    const char* text;
    double left, width;
  };
  // Left edges and widths are set by hand to follow the columns. Each box is drawn 2 pixels
  // narrower than its width, so 収入 at 497 with width 70 ends at 565, and the next caption starts
  // at 567.
  const Caption captions[] = {{"陣営", 6, 207},  {"軍資金", 220, 152},     {"燃料", 358, 138},
                              {"収入", 497, 70}, {"燃料収入", 567, 72},    {"建物", 640, 46},
                              {"部隊", 686, 44}, {"生産タイプ", 729, 128}, {"同盟", 860, 130}};
  for (const Caption& c : captions) {
    Bevel(cr, c.left, 8, c.width - 2, 26, kFace, false);
    Label(cr, c.text, c.left, 8, c.width - 2, 26, 14, kText);
  }
  for (int row = 0; row < 8; ++row) {
    const double top = 38 + 32 * row;
    // Alternate rows take a different shade to guide the eye across. Each band is 30 high in a
    // pitch of 32, which leaves a 2-pixel strip of steel between rows.
    SetColour(cr, row % 2 ? Shade(kFaceDark, 1.3) : kFaceDark);
    cairo_rectangle(cr, 6, top + 1, kCampW - 12, 30);
    cairo_fill(cr);
  }
  return canvas.ToImage(kMagenta);
}

Image MakeListButtons() {
  Canvas canvas(kListW, kListH);
  cairo_t* cr = canvas.cr();
  SetColour(cr, kMagenta);
  cairo_paint(cr);
  for (int camp = 0; camp < 8; ++camp) {
    const Rgb colour = CountryColour(camp);
    // The row head has a shade of the camp's colour as its ground, and the stripe at its left edge
    // shows the colour itself.
    Bevel(cr, 0, 28 * camp, 207, 28, Shade(colour, 0.55), false);
    SetColour(cr, colour);
    cairo_rectangle(cr, 2, 28 * camp + 2, 4, 24);
    cairo_fill(cr);
    // The alliance mark: the camp's colour in a small shield.
    const double x = 226 + 20 * camp;
    // The mark sits 2 pixels inside its 20-pixel cell; camp 7 has x = 366 and its mark covers 368
    // to 384.
    Bevel(cr, x + 2, 2, 16, 16, colour, false);
  }
  for (int inPlay = 0; inPlay < 2; ++inPlay) {
    // The two state rows start below the alliance marks, which take up y 0 to 20 in the same
    // columns.
    const double y = inPlay ? 20 : 40;
    StateMark(cr, 226, y, true, inPlay == 1);
    StateMark(cr, 246, y, false, inPlay == 1);
  }
  return canvas.ToImage(kMagenta);
}

}  // namespace artgen
