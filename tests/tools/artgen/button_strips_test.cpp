// The button strips of the program folder against the picture-button classes and scroll bars that read
// them: every cell of every class lies inside its strip, and a press shows as a different picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "lib/image_button_kinds.h"
#include "lib/scroll_bars.h"
#include "tests/tools/artgen/media_files.h"

using media_files::Bitmap;
using media_files::ReadBitmap;

namespace {

// Each cell function is called with the numbers its class uses, and the rectangles it returns are
// held against the strip they name, in the game's art and in the probe pictures alike. Strip loads
// a bitmap once and hands out the kept copy, Inside judges the bounds and SamePicture compares
// pixels. Bounds are tested on both picture sets, but looks (pushed against normal, arrow against
// arrow, the smoothness of a thumb) on the game's art alone. Pixels are compared only after Inside
// has accepted their rectangles.
const std::string kGame = std::string(HALVORAN_GAME_DIR) + "/bmp/";
// The probe folder stands beside the game folder and uses the same strip names, so one strip name
// finds a file in either.
const std::string kProbe = std::string(HALVORAN_GAME_DIR) + "/../probe/bmp/";

// A button class and the cell numbers the game creates it with: 0 to count - 1, or the listed ones.
struct ButtonClass {
  // Used only to label a failure, together with the cell number and the strip.
  const char* name;
  KWTCButtonCells (*cells)(int);
  // Stays 0 for a class with gaps in its numbers; the test joins both sources, so a row that
  // filled in both would have both checked.
  int count;
  // Defaults to empty so that rows with unbroken numbers can leave it out.
  std::vector<int> listed = {};
};

// A cell is tested only if its number is covered here, so a class that gains a cell needs its
// count raised or its list extended.
const ButtonClass kClasses[] = {
    {"CMark", CMarkButtonCells, 8},
    {"ListUnit", ListUnitButtonCells, 10},
    {"ComButton24x24", ComButton24x24Cells, 20},
    {"Button48x16", Button48x16Cells, 4},
    {"ComButton64x24", ComButton64x24Cells, 2},
    {"EnvButton104x36", EnvButton104x36Cells, 2},
    {"EnvButton192x32", EnvButton192x32Cells, 1},
    {"PanelFigButton20x20", PanelFigButton20x20Cells, 10},
    {"ToolButton40x24", ToolButton40x24Cells, 3},
    {"Panel16Button44x20", Panel16Button44x20Cells, 0, {0, 1, 2, 6, 7, 8, 9, 10, 11}},
    {"InfoButton72x32", InfoButton72x32Cells, 4},  // arms sets; the bar and marks lie beside them
    {"Panel16Button48x22", Panel16Button48x22Cells, 2},
    {"Panel20Button48x24", Panel20Button48x24Cells, 0, {0, 1, 2, 6, 7, 8, 9, 10, 11}},
    {"InfoButton80x28", InfoButton80x28Cells, 1},
    {"Panel20Button60x22", Panel20Button60x22Cells, 2},
    {"InfoButton80x24", InfoButton80x24Cells, 5},  // steps and close; the base model follows
    {"PanelFigButton96x32", PanelFigButton96x32Cells, 2},
    {"ToolButton80x24", ToolButton80x24Cells, 9},
    {"InfoButton120x32", InfoButton120x32Cells, 5},  // the five pages
    {"ToolButton160x24", ToolButton160x24Cells, 2},
    {"ChangeButton", ChangeButtonCells, 6},
    {"ListWeapon", ListWeaponButtonCells, 6},
    {"ListProduct", ListProductButtonCells, 3},
    {"Income", IncomeButtonCells, 1},
    {"FillTroopButton96x28", FillTroopButton96x28Cells, 3},
    {"FillTroopButton128x36", FillTroopButton128x36Cells, 2},
    {"EndButton", EndButtonCells, 3},
    {"AutoMoveSub", AutoMoveSubButtonCells, 3},
    {"Merge", MergeButtonCells, 4},
    {"Title", TitleButtonCells, 8},
    {"Mission", MissionButtonCells, 6},
    {"MissionButton120x40", MissionButton120x40Cells, 2},
    {"SaveLoadButton144x36", SaveLoadButton144x36Cells, 1},
    {"SaveLoad", SaveLoadButtonCells, 5},
    {"SelMapImage", SelMapImageButtonCells, 3},
    {"SelMapImage20x20", SelMapImageButton20x20Cells, 9},
    {"SelMapImage24x24", SelMapImageButton24x24Cells, 1},
    {"SelMapText44x22", SelMapTextButton44x22Cells, 7},
    {"SelMapText98x24", SelMapTextButton98x24Cells, 6},
    {"SelMapText93x24", SelMapTextButton93x24Cells, 3},
    {"SelMapImage144x36", SelMapImageButton144x36Cells, 2},
    {"DevelopButton120x40", DevelopButton120x40Cells, 1},
    {"DevelopButton120x36", DevelopButton120x36Cells, 3},
    {"DevelopButton96x32", DevelopButton96x32Cells, 2},
    {"DevelopButton88x24", DevelopButton88x24Cells, 1},
    {"DevelopButton140x24", DevelopButton140x24Cells, 1},
    {"DevelopButton328x24", DevelopButton328x24Cells, 1},
    {"DevelopButton72x24", DevelopButton72x24Cells, 1},
    {"SelMapText162x24", SelMapTextButton162x24Cells, 6},
};

// The key includes the folder, which keeps the game's strip and the probe's strip of the same name
// apart. References stay valid while further strips load, because a std::map does not move its
// elements on insertion.
const Bitmap& Strip(const std::string& folder, const std::string& name) {
  static std::map<std::string, Bitmap> loaded;
  auto found = loaded.find(folder + name);
  if (found == loaded.end()) found = loaded.emplace(folder + name, ReadBitmap(folder + name)).first;
  return found->second;
}

// Right and bottom are exclusive, so they may equal the width and height: in a 48 x 24 strip a
// cell (24, 0)-(48, 24) fits and (25, 0)-(49, 24) does not. Empty and inverted rectangles are
// refused too.
bool Inside(const Bitmap& b, const RECT& r) {
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= b.width &&
         r.bottom <= b.height;
}

// The size comes from the first rectangle and only the corner of the second is used, so both must
// already be known to lie inside the bitmap.
bool SamePicture(const Bitmap& b, const RECT& one, const RECT& other) {
  for (int y = 0; y < one.bottom - one.top; ++y)
    for (int x = 0; x < one.right - one.left; ++x)
      if (!(b.at(one.left + x, one.top + y) == b.at(other.left + x, other.top + y))) return false;
  return true;
}

TEST(ButtonStrips, EveryCellOfEveryButtonClassLiesInItsStrip) {
  for (const ButtonClass& kind : kClasses) {
    std::vector<int> numbers = kind.listed;
    for (int i = 0; i < kind.count; ++i) numbers.push_back(i);
    for (int i : numbers) {
      const KWTCButtonCells cells = kind.cells(i);
      SCOPED_TRACE(std::string(kind.name) + " cell " + std::to_string(i) + " of " + cells.strip);
      for (const std::string& folder : {kGame, kProbe}) {
        const Bitmap& strip = Strip(folder, cells.strip);
        EXPECT_EQ(strip.bits, 24);
        std::vector<RECT> rects = {cells.normal, cells.pushed, cells.disabled};
        // The focus rectangle counts only when the class declares one; otherwise its contents are
        // ignored.
        if (cells.hasFocus) rects.push_back(cells.focus);
        for (const RECT& r : rects) {
          EXPECT_TRUE(Inside(strip, r)) << folder << ": (" << r.left << ", " << r.top << ")-(" << r.right << ", "
                                        << r.bottom << ") outside " << strip.width << " x " << strip.height;
        }
      }
      // A pushed cell kept elsewhere in the strip must look pushed, not repeat the normal picture.
      const Bitmap& art = Strip(kGame, cells.strip);
      // A pushed cell at the same corner as the normal one shares its picture on purpose and is
      // not compared.
      const bool elsewhere = cells.pushed.left != cells.normal.left || cells.pushed.top != cells.normal.top;
      // The bounds are asked again because a failed EXPECT_TRUE above does not stop the test, and
      // the comparison must not read outside the strip.
      if (elsewhere && Inside(art, cells.normal) && Inside(art, cells.pushed)) {
        EXPECT_FALSE(SamePicture(art, cells.normal, cells.pushed));
      }
    }
  }
}

TEST(ButtonStrips, ScrollBarThumbsAndArrowsLieInTheirStrips) {
  const KWTCScrollBarLook* looks[] = {&kSaveLoadScrollLook, &kDevelopScrollLook, &kSetupScrollLook, &kSelMapScrollLook};
  for (const KWTCScrollBarLook* look : looks) {
    SCOPED_TRACE(look->strip);
    for (const std::string& folder : {kGame, kProbe}) {
      const Bitmap& strip = Strip(folder, look->strip);
      EXPECT_TRUE(Inside(strip, look->thumb));
      EXPECT_TRUE(Inside(strip, look->upArrow));
      EXPECT_TRUE(Inside(strip, look->downArrow));
    }
    const Bitmap& art = Strip(kGame, look->strip);
    // As with the buttons, a rectangle reported outside above must not be read here.
    if (Inside(art, look->upArrow) && Inside(art, look->downArrow)) {
      EXPECT_FALSE(SamePicture(art, look->upArrow, look->downArrow)) << "the arrows must point different ways";
    }
  }
}

// The game stretches a thumb's middle rows (between the slices) to its length: a line drawn across them would
// grow into a block, so each middle row must be close to the one above it.
TEST(ButtonStrips, ScrollBarThumbsStretchWithoutGrowingAFeature) {
  const KWTCScrollBarLook* looks[] = {&kSaveLoadScrollLook, &kDevelopScrollLook, &kSetupScrollLook, &kSelMapScrollLook};
  for (const KWTCScrollBarLook* look : looks) {
    SCOPED_TRACE(look->strip);
    const Bitmap& art = Strip(kGame, look->strip);
    const RECT& t = look->thumb;
    // ASSERT rather than EXPECT, since the loops below read every pixel between the slices.
    ASSERT_TRUE(Inside(art, t));
    // The first middle row has no middle row above it, hence the + 1. With a thumb from 0 to 20
    // and a slice of 4, the middle is rows 4 to 15 and y runs from 5 to 15, comparing 4 with 5 up
    // to 14 with 15.
    for (int y = t.top + look->slice + 1; y < t.bottom - look->slice; ++y) {
      for (int x = t.left; x < t.right; ++x) {
        const media_files::Colour a = art.at(x, y - 1), b = art.at(x, y);
        // The largest change of a single channel counts, not the sum: from (100, 100, 100) to
        // (104, 109, 100) the step is 9, which is too much.
        const int step = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        EXPECT_LE(step, 8) << "thumb column " << x - t.left << ", row " << y - t.top;
      }
    }
  }
}

}  // namespace
