// Fitting windows into the work area in each mode, and dragged windows kept within reach.
#include "lib/work_area.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(WorkArea, EachModeFitsAsItSays) {
  const RECT area{0, 20, 1024, 748};
  struct Case {
    int mode, x, y, width, height;
    int wantX, wantY;
    bool moved;
  };
  for (const Case& c : std::vector<Case>{
           // The whole window: pushed in from each side; wider or taller than the area, its top-left wins.
           {kFitWholeWindow, 10, 30, 100, 100, 10, 30, false},
           {kFitWholeWindow, -50, 0, 100, 100, 0, 20, true},
           {kFitWholeWindow, 1000, 700, 100, 100, 924, 648, true},
           {kFitWholeWindow, 300, 40, 1500, 900, 0, 20, true},
           // The top-left corner: the last pixel of the area is still inside.
           {kFitTopLeft, 1023, 747, 100, 100, 1023, 747, false},
           {kFitTopLeft, 1024, 748, 100, 100, 1023, 747, true},
           {kFitTopLeft, -3, -3, 100, 100, 0, 20, true},
           // Some corner: a window hanging out to the left with its right edge inside stays.
           {kFitSomeCorner, -99, 100, 100, 100, -99, 100, false},
           {kFitSomeCorner, -100, 100, 100, 100, 0, 20, true},
           {kFitSomeCorner, 500, -79, 100, 100, 500, -79, false},
           {kFitSomeCorner, 2000, 2000, 100, 100, 0, 20, true},
           // A hand-edited position at the ends of int: the sums do not overflow and the window comes in.
           {kFitWholeWindow, 2147483647, 2147483647, 100, 100, 924, 648, true},
           {kFitWholeWindow, -2147483647 - 1, -2147483647 - 1, 100, 100, 0, 20, true},
           {kFitWholeWindow, 10, 30, 2147483647, 2147483647, 0, 20, true},
           {kFitSomeCorner, 2147483647, 2147483647, 100, 100, 0, 20, true},
           {kFitSomeCorner, 2147483600, 0, 2147483647, 100, 0, 20, true},
           // Any other mode leaves the window where it is.
           {0, -500, -500, 10, 10, -500, -500, false},
           {4, 5000, 5000, 10, 10, 5000, 5000, false},
       }) {
    int x = c.x, y = c.y;
    EXPECT_EQ(FitToWorkArea(area, c.mode, x, y, c.width, c.height), c.moved) << c.mode << " at " << c.x << "," << c.y;
    EXPECT_EQ(x, c.wantX) << c.mode << " at " << c.x << "," << c.y;
    EXPECT_EQ(y, c.wantY) << c.mode << " at " << c.x << "," << c.y;
  }
}

TEST(WorkArea, ADraggedWindowStaysWithinReach) {
  const RECT work{0, 0, 1024, 740};
  struct Case {
    RECT proposed;
    RECT expected;
  };
  const Case cases[] = {
      {{100, 100, 300, 200}, {100, 100, 300, 200}},        // inside: untouched
      {{2000, 1500, 2200, 1600}, {1004, 720, 1204, 820}},  // far right and below: 20 pixels stay inside
      {{-500, -400, -300, -300}, {-170, -80, 30, 20}},     // far left and above: right at 30, bottom at 20
      {{1004, 720, 1204, 820}, {1004, 720, 1204, 820}},    // exactly at the edge
      {{-170, -80, 30, 20}, {-170, -80, 30, 20}},          // exactly at the least right and bottom
      // At the ends of int the moves are taken without overflow.
      {{2147483447, 2147483547, 2147483647, 2147483647}, {1004, 720, 1204, 820}},
      {{-2147483647 - 1, -2147483647 - 1, -2147483448, -2147483548}, {-170, -80, 30, 20}},
  };
  for (const Case& c : cases) {
    RECT rect = c.proposed;
    ClampRectToArea(&rect, work);
    EXPECT_EQ(rect.left, c.expected.left) << c.proposed.left << "," << c.proposed.top;
    EXPECT_EQ(rect.top, c.expected.top) << c.proposed.left << "," << c.proposed.top;
    EXPECT_EQ(rect.right, c.expected.right) << c.proposed.left << "," << c.proposed.top;
    EXPECT_EQ(rect.bottom, c.expected.bottom) << c.proposed.left << "," << c.proposed.top;
  }
  ClampWindowToWorkArea(nullptr);
}

}  // namespace
