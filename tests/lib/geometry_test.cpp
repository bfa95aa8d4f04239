// Points and rectangles: distance, interpolation, the curve's end points, containment and offsets.
#include "lib/geometry.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Geometry, DistanceIsTheTruncatedEuclideanDistance) {
  struct Case {
    tqCPoint from, to;
    int want;
  };
  // The inexact cases tell truncation from rounding: (0, 0) to (-2, 2) is the square root of 8,
  // about 2.83, and must give 2.
  for (const Case& c : std::vector<Case>{{{0, 0}, {3, 4}, 5},
                                         {{0, 0}, {1, 1}, 1},
                                         {{10, 10}, {7, 6}, 5},
                                         {{0, 0}, {-2, 2}, 2},
                                         {{5, 5}, {5, 5}, 0}}) {
    EXPECT_EQ(c.from.DistanceTo(c.to), c.want) << c.to.x << "," << c.to.y;
  }
}

TEST(Geometry, InterpolateMultipliesFirstAndTruncatesTowardZero) {
  tqCPoint start(0, 10);
  tqCPoint out;
  start.Interpolate(out, tqCPoint(10, -10), 1, 3);
  EXPECT_EQ(out, tqCPoint(3, 4));  // 10 / 3 = 3; 10 + (-20) / 3 = 10 - 6
  // Two thirds of the way from 0 to -10 is -20 / 3, which truncates to -6; rounding down would
  // give -7.
  start.Interpolate(out, tqCPoint(-10, 10), 2, 3);
  EXPECT_EQ(out, tqCPoint(-6, 10));
  start.Interpolate(out, tqCPoint(7, 8), 3, 3);
  EXPECT_EQ(out, tqCPoint(7, 8));
}

TEST(Geometry, InterpolateAndCurveWithZeroStepsGiveTheEnd) {
  // The odd starting value shows that out is really written. With zero steps there is nothing to
  // divide by, so both methods must answer the end whatever the step is.
  tqCPoint out(99, 99);
  tqCPoint(1, 2).Interpolate(out, tqCPoint(30, 40), 5, 0);
  EXPECT_EQ(out, tqCPoint(30, 40));
  tqCPoint(1, 2).CurvePoint(out, tqCPoint(0, 0), tqCPoint(30, 40), 5, 0);
  EXPECT_EQ(out, tqCPoint(30, 40));
}

TEST(Geometry, CurvePointStartsAtTheStartAndEndsAtTheEnd) {
  // The control point shares its y with the start, so on the y axis only the end term contributes,
  // while on x both terms do.
  tqCPoint start(100, 300), control(-300, 300), end(-300, 860);
  tqCPoint out;
  start.CurvePoint(out, control, end, 0, 60);
  EXPECT_EQ(out, start);
  start.CurvePoint(out, control, end, 60, 60);
  EXPECT_EQ(out, end);
  // Halfway, t = 500: start + (end - start) / 4 + (control - start) / 2.
  start.CurvePoint(out, control, end, 30, 60);
  EXPECT_EQ(out, tqCPoint(100 - 100 - 200, 300 + 140 + 0));
  // t = 16 at step 1 of 60: each quotient truncated toward zero on its own.
  start.CurvePoint(out, control, end, 1, 60);
  // Here t * t is 256 and 2 * t * (1000 - t) is 31488. On x the quotients are 0 and -12, giving
  // 88; on y 143360 / 1000000 is 0, so y stays 300.
  EXPECT_EQ(out, tqCPoint(100 + (-400 * 256) / 1000000 + (-400 * 2 * 16 * 984) / 1000000, 300 + (560 * 256) / 1000000));
}

TEST(Geometry, ContainsIncludesEdgesInEitherOrientation) {
  struct Case {
    tqCPoint point;
    bool want;
  };
  // The same square is given with both axes reversed, with none reversed and with only y reversed,
  // so one table of answers holds for all three.
  for (const tqCRect& rect : {tqCRect(10, 10, 0, 0), tqCRect(0, 0, 10, 10), tqCRect(0, 10, 10, 0)}) {
    for (const Case& c : std::vector<Case>{{{0, 0}, true},
                                           {{5, 5}, true},
                                           {{10, 10}, true},
                                           {{0, 10}, true},
                                           {{11, 5}, false},
                                           {{5, -1}, false},
                                           {{-1, -1}, false}}) {
      EXPECT_EQ(rect.Contains(c.point), c.want) << rect.left << "," << rect.top << " " << c.point.x << "," << c.point.y;
      EXPECT_EQ(PointInRect(c.point, rect), c.want);
    }
  }
}

TEST(Geometry, OffsetsMoveBothEdgesOfOneAxis) {
  tqCRect rect(1, 2, 3, 4);
  // Left and right move together, so the width stays 2; top and bottom are untouched until
  // OffsetY.
  rect.OffsetX(10);
  EXPECT_EQ(rect, tqCRect(11, 2, 13, 4));
  rect.OffsetY(-5);
  EXPECT_EQ(rect, tqCRect(11, -3, 13, -1));
}
